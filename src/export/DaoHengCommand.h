// The DaoHeng export command on a document, as the command line runs it and
// the window after its question: a line the export refuses is left as it
// is; otherwise the points are sorted as the sort command sorts them (unless
// the caller sorted them already or the user kept their order) and exported
// with the document's settings. Messages go to doc.Sink().
#pragma once

#include "outside/TextCodec.h"

#include <QString>

class CStakoraDoc;

bool ExportDaoHengDocument(CStakoraDoc& doc, const CTextFormat& format, const QString& strChosenPath,
                           QString* pError = nullptr, bool bSort = true);
