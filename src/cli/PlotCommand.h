// The plot command of stakora-cli: the plan or the profile as a PNG, SVG or
// PDF file, drawn offscreen (no display needed).
//
//   plot FILE.dat --view plan|profile -o OUT.png|svg|pdf [--scale 1:2000]
//        [--vscale 1:200] [--size WxH | --page A3-landscape] [--no-warnings]
#pragma once

#include <QString>
#include <QStringList>

// Whether argv asks for the plot command (it needs a GUI application object
// on the offscreen platform).
bool IsPlotCommand(int argc, char* argv[]);

// Loads FILE as the open command does and writes the plot. Returns the exit
// status: 0 done, 1 the point file could not be read or the plot not
// written, 2 a usage error (*pUsageError says what).
int RunPlotCommand(const QStringList& arrArgs, QString* pUsageError);
