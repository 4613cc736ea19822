// The DaoHeng export: the plan-and-profile data file (*.org) and its label
// file (*.ind), written from the sorted point records in one walk down the
// list (DaoHengWalk.h), record by record (DaoHengRecords.h), with the
// geometry of DaoHengGeometry.h.
#pragma once

#include "outside/TextCodec.h"

#include <QString>

class CStakoraDoc;

// Settings of the export (the main window's InitVal, OutIND, TypePos and
// NotePos) and the encoding and line end of both files.
struct CDaoHengSettings
{
    int nInitVal = 1;    // first record number
    int bOutIND = 0;     // also write the label file
    int nTypePos = -90;  // label row of the type labels
    int nNotePos = -100; // label row of the note labels
    CTextFormat format;
};

// The exporter. Sorts the records first with RunSortCommand (when the user
// refuses the sort's question the export goes on with the list as it is),
// derives the file names from strChosenPath, and writes the data file and,
// with bOutIND, the label file. Warnings ("点名不识别:%s") follow
// doc.m_bWarning and go through doc.Prompt().
//
// Returns false with the reason in *pError (when given) when the point list
// is empty, the line has fewer than two stakes, or a file cannot be created
// or written. Both files are written to temporary files beside their targets
// and put in place only when everything was written: a failed export leaves
// any earlier export untouched, and nothing is created or truncated when the
// export is refused.
bool ExportDaoHeng(CStakoraDoc& doc, const CDaoHengSettings& settings, const QString& strChosenPath,
                   QString* pError = nullptr);

// File names: the chosen path without the extension of its file name, then
// ".org" or ".ind". The extension is the file name's last "." and what
// follows, when that dot is not the file name's first character; a dot in a
// folder name never counts ("/x/survey.2024/line1" gives
// "/x/survey.2024/line1.org"). Folders are separated by "/" (on Windows also
// by "\").
QString DaoHengBasePath(const QString& strChosenPath);
QString DaoHengDataPath(const QString& strChosenPath);
QString DaoHengLabelPath(const QString& strChosenPath);
