// The help document StakoraHelp.pdf: where it is and opening it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CUserPrompt;

// Hands the found document to a viewer; true when one opened it.
using CHelpOpener = std::function<bool(const QString& strPath)>;

// File name of the help document.
QString HelpDocumentName();

// Where the help document is looked for, in order: the working directory,
// then the folder of the running program.
QStringList HelpDocumentFolders();

// Full path of the help document in the first of the folders that holds it;
// empty when none does. Without folders: HelpDocumentFolders().
QString FindHelpDocument(const QStringList& arrFolders);
QString FindHelpDocument();

// Opens the help document with the desktop's viewer. When it is nowhere, or
// no viewer opens it, says so through pPrompt and returns false.
bool OpenHelpDocument(CUserPrompt* pPrompt);
// The same with another viewer (none given: the desktop's).
bool OpenHelpDocument(CUserPrompt* pPrompt, const CHelpOpener& fnOpen);
