// The help document StakoraHelp.pdf: where it is and opening it.
#pragma once

#include <QString>

class CUserPrompt;

// File name of the help document.
QString HelpDocumentName();

// Full path of the help document: the working directory first, then the
// folder of the running program. Empty when it is in neither.
QString FindHelpDocument();

// Opens the help document with the desktop's viewer. When it is nowhere, or
// no viewer opens it, says so through pPrompt and returns false.
bool OpenHelpDocument(CUserPrompt* pPrompt);
