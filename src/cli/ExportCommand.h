// The export command of stakora-cli, twin of the window's DaoHeng export:
//
//   export FILE.dat -o OUT [--init-val N] [--ind] [--type-pos N] [--note-pos N]
//          [--no-warnings] [--encoding gb18030|utf-8] [--eol crlf|lf]
#pragma once

#include <QString>
#include <QStringList>

// Loads FILE as the open command does, then runs the exporter with the chosen
// path OUT and the settings (defaults: InitVal 1, OutIND off, TypePos -90,
// NotePos -100, warnings on). Messages go to standard error. Returns the exit
// status: 0 done, 1 the point file could not be read or the export failed
// (the reason on standard error), 2 a usage error (*pUsageError says what).
int RunExportCommand(const QStringList& arrArgs, QString* pUsageError);
