/*
 * Writes the SiWei text of the line graph, either into one string or to a file, through one
 * builder that hands finished text to a sink. The header gives the point count before the stake
 * count, and is followed by the Z stake records, the P point records and END.
 */
#include "export/SiWeiExport.h"

#include "files/PointFile.h"
#include "outside/DaoHengData.h"
#include "outside/StdioFileEx.h"

namespace {

// "<kind>,<no>," and then the point as a point file line.
void AppendRecord(QString& str, QChar chKind, qsizetype nNo, const XYHPT& pt)
{
    str += chKind;
    str += u',';
    str += QString::number(nNo);
    str += u',';
    AppendPointLine(str, pt);
}

// Builds the records in chunks and hands each full chunk on.
template <typename TSink>
void BuildSiWei(const CDaoHengData& graph, TSink sink)
{
    QString str;
    str.reserve(1 << 16);
    str += QStringLiteral("MED,1,%1,%2\n").arg(graph.m_arrDHPT.size()).arg(graph.m_arrStakePT.size());
    for (qsizetype k = 0; k < graph.m_arrStakePT.size(); ++k) {
        AppendRecord(str, u'Z', k + 1, graph.m_arrStakePT[k]);
        // The piece is handed on once it comes within 512 characters of 65536, so a large graph
        // reaches the sink in pieces instead of as one string.
        if (str.size() >= (1 << 16) - 512) {
            sink(str);
            str.clear();
        }
    }
    for (qsizetype i = 0; i < graph.m_arrDHPT.size(); ++i) {
        AppendRecord(str, u'P', i + 1, graph.m_arrDHPT[i]);
        if (str.size() >= (1 << 16) - 512) {
            sink(str);
            str.clear();
        }
    }
    str += QStringLiteral("END\n");
    // The last piece, holding END, is always handed on, even when it is the only one.
    sink(str);
}

} // namespace

QString SiWeiText(const CDaoHengData& graph)
{
    QString strAll;
    BuildSiWei(graph, [&strAll](const QString& s) { strAll += s; });
    return strAll;
}

bool ExportSiWei(const CDaoHengData& graph, const QString& strPath, const CTextFormat& format,
                 QString* pError)
{
    CStdioFileEx file;
    if (!file.Open(strPath, format)) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    BuildSiWei(graph, [&file](const QString& s) { file.WriteString(s); });
    // Close can fail after the writes have gone through, so its result also decides the return
    // value.
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    return true;
}
