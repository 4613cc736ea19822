// The file commands of stakora-cli, twins of the window's Save, merge import
// and SiWei export:
//
//   save FILE.dat -o OUT.dat [--encoding NAME] [--eol crlf|lf] [--no-warnings]
//   merge FILE.dat OTHER.dat -o OUT.dat [--encoding NAME] [--eol crlf|lf] [--no-warnings]
//   siwei FILE.dat -o OUT.med [--encoding NAME] [--eol crlf|lf] [--no-warnings]
#pragma once

#include <QString>
#include <QStringList>

// True for save, merge and siwei.
bool IsFileCommand(const QString& strCommand);

// Runs one of them on its arguments (everything after the command's name).
// Messages go to standard error. Returns the exit status: 0 done, 1 a file
// could not be read or written, 2 a usage error (*pUsageError says what).
int RunFileCommand(const QString& strCommand, const QStringList& arrArgs, QString* pUsageError);
