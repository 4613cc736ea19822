/*
 * Asks for a refusal first, so a refused document is neither sorted nor written; otherwise it
 * optionally sorts and passes the document's points, stakes, settings and sink to ExportDaoHeng.
 */
#include "export/DaoHengCommand.h"

#include "export/DaoHengExport.h"
#include "export/PointSort.h"
#include "files/StakoraDoc.h"

bool ExportDaoHengDocument(CStakoraDoc& doc, const CTextFormat& format, const QString& strChosenPath,
                           QString* pError, bool bSort)
{
    const QString strRefusal = DaoHengExportRefusal(doc.Points(), doc.Stakes());
    if (!strRefusal.isEmpty()) {
        if (pError)
            *pError = strRefusal;
        return false;
    }
    if (bSort)
        RunSortCommand(doc);
    return ExportDaoHeng(doc.Points(), doc.Stakes(), doc.Settings(), format, strChosenPath, doc.Sink(), pError);
}
