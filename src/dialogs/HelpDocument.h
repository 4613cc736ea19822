// The help guides StakoraHelp.pdf (Chinese) and StakoraHelp_en.pdf
// (English): where they are and opening them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CUserPrompt;

// Hands the found guide to a viewer; true when one opened it.
using CHelpOpener = std::function<bool(const QString& strPath)>;

// File name of the guide in a language: "en" (also "en_GB" and the like) the
// English one, anything else (empty: the program's default) the Chinese one.
QString HelpDocumentName(const QString& strLanguage = QString());

// Where the guides are looked for, in order: the working directory, the
// folder of the running program (the build tree, or a copy of the program
// with its guides beside it), then the data folder of an installed program,
// share/stakora beside its bin folder. The second form gives the folders for
// a program in strProgramDir.
QStringList HelpDocumentFolders();
QStringList HelpDocumentFolders(const QString& strProgramDir);

// Full path of the guide in a language, from the first of the folders that
// holds it; when no folder holds it, the Chinese guide the same way; empty
// when there is neither. Without folders: HelpDocumentFolders().
QString FindHelpDocument(const QStringList& arrFolders, const QString& strLanguage = QString());
QString FindHelpDocument();

// True when the desktop has a program that opens PDF files: a desktop entry
// that lists application/pdf (Hidden ones do not count), or one named for it
// in a mimeapps.list. Always true where the desktop is not the freedesktop.org
// kind (Windows, macOS).
bool HasPdfViewer();

// Opens the guide in a language with fnOpen, or with the desktop's viewer
// when none is given. Says so through pPrompt and returns false when the
// guide is nowhere, when the desktop has no PDF viewer (naming the guide's
// path), or when the viewer does not open it.
bool OpenHelpDocument(CUserPrompt* pPrompt, const CHelpOpener& fnOpen = CHelpOpener(),
                      const QString& strLanguage = QString());
