// The DaoHeng export: the plan-and-profile data file (*.org) and its label
// file (*.ind), written from the sorted point records in one walk down the
// list (DaoHengWalk.h), record by record (DaoHengRecords.h), with the
// geometry of DaoHengGeometry.h.
#pragma once

#include "files/StakoraSettings.h"
#include "model/CheckMessage.h"
#include "model/StakePoint.h"
#include "outside/TextCodec.h"

#include <QString>

// Why the export refuses a line before anything is done (an empty point
// list, fewer than two stakes); empty when it does not. The window and the
// command line ask this before they sort.
QString DaoHengExportRefusal(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes);

// The exporter, on the points as sorted by the sort command (the caller
// sorts first; when the user refuses the sort's question the export goes on
// with the points as they are). Derives the file names from strChosenPath and
// writes the data file and, with settings.bOutIND, the label file, both in
// format; InitVal, TypePos and NotePos come from settings. Names it cannot
// place ("点名不识别:%s") go to pSink (may be null).
//
// Returns false with the reason in *pError (when given) when the export is
// refused or a file cannot be created or written. Both files are written to
// temporary files beside their targets and put in place only when everything
// was written: a failed export leaves any earlier export untouched, and
// nothing is created or truncated when the export is refused.
bool ExportDaoHeng(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                   const CStakoraSettings& settings, const CTextFormat& format, const QString& strChosenPath,
                   CMessageSink* pSink, QString* pError = nullptr);

// File names: the chosen path without the extension of its file name, then
// ".org" or ".ind". The extension is the file name's last "." and what
// follows, when that dot is not the file name's first character; a dot in a
// folder name never counts ("/x/survey.2024/line1" gives
// "/x/survey.2024/line1.org"). Folders are separated by "/" (on Windows also
// by "\").
QString DaoHengBasePath(const QString& strChosenPath);
QString DaoHengDataPath(const QString& strChosenPath);
QString DaoHengLabelPath(const QString& strChosenPath);
