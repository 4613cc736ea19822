#include "files/StakoraDoc.h"

#include "files/PointFile.h"
#include "model/PointName.h"
#include "model/Vocabulary.h"
#include "outside/LineArray.h"
#include "outside/StdioFileEx.h"
#include "outside/UserPrompt.h"

#include <cmath>

CStakoraDoc::CStakoraDoc(CUserPrompt* pPrompt)
    : m_pPrompt(pPrompt)
{
}

void CStakoraDoc::Message(const QString& strText)
{
    if (m_pPrompt)
        m_pPrompt->MessageBox(strText);
}

void CStakoraDoc::CopyGraphPoints()
{
    m_arrPntProp.clear();
    m_arrPntProp.squeeze();
    m_arrStakeProp.clear();
    m_arrStakeProp.squeeze();
    m_bStakeIndexValid = false;

    const CDaoHengData& graph = Graph();
    POWSTAKE_PNT_PROP work;
    m_arrPntProp.reserve(graph.m_arrDHPT.size());
    for (qsizetype i = 0; i < graph.m_arrDHPT.size(); ++i) {
        work = graph.m_arrDHPT[i];
        work.nSeqNo = int(i);
        m_arrPntProp.append(work);
    }
    m_arrStakeProp.reserve(graph.m_arrStakePT.size());
    for (qsizetype j = 0; j < graph.m_arrStakePT.size(); ++j) {
        work = graph.m_arrStakePT[j];
        m_arrStakeProp.append(work);
    }
}

QString CStakoraDoc::StakeNameOf(const QString& strName)
{
    const qsizetype p = strName.indexOf(u'-');
    if (p < 0)
        return strName.size() <= 4 ? strName : QString();
    QString s = strName.left(p);
    if (s.size() >= 7) {
        const qsizetype u = s.indexOf(u'_');
        if (u >= 0)
            s.truncate(u);
    }
    return s;
}

void CStakoraDoc::BuildStakeIndex()
{
    // The walk over the stakes adds the distance from the previous stake
    // whenever that stake has a name; the first stake whose upper-case name
    // matches ends it. The running lengths reproduce that walk exactly.
    m_mapStakeIndex.clear();
    m_arrStakeLength.assign(size_t(m_arrStakeProp.size()), 0.0);
    double L = 0;
    const POWSTAKE_PNT_PROP* pPrev = nullptr;
    for (qsizetype i = 0; i < m_arrStakeProp.size(); ++i) {
        const POWSTAKE_PNT_PROP& st = m_arrStakeProp[i];
        if (pPrev && !pPrev->strName.isEmpty()) {
            const double dx = st.dX - pPrev->dX;
            const double dy = st.dY - pPrev->dY;
            const double dh = st.dH - pPrev->dH;
            L += std::sqrt(dx * dx + dy * dy + dh * dh);
        }
        m_arrStakeLength[size_t(i)] = L;
        pPrev = &st;
        const QString strKey = st.strName.toUpper();
        if (!m_mapStakeIndex.contains(strKey))
            m_mapStakeIndex.insert(strKey, int(i));
    }
    m_dStakeLineLength = L;
    m_bStakeIndexValid = true;
}

double CStakoraDoc::StakeLineLength()
{
    if (!m_bStakeIndexValid)
        BuildStakeIndex();
    return m_dStakeLineLength;
}

double CStakoraDoc::PointMileage(const POWSTAKE_PNT_PROP& rec, const QString& strStake)
{
    if (!m_bStakeIndexValid)
        BuildStakeIndex();
    const auto it = m_mapStakeIndex.constFind(strStake.toUpper());
    if (it == m_mapStakeIndex.cend()) {
        if (m_bWarning)
            Message(QStringLiteral("%1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实...").arg(rec.strName));
        return m_dStakeLineLength;
    }
    const int i = it.value();
    const double L = m_arrStakeLength[size_t(i)];
    const POWSTAKE_PNT_PROP& si = m_arrStakeProp[i];
    if (i + 1 < m_arrStakeProp.size()) {
        const POWSTAKE_PNT_PROP& sj = m_arrStakeProp[i + 1];
        if ((std::fabs(rec.dX - si.dX) < 0.005 && std::fabs(rec.dY - si.dY) < 0.005)
            || (std::fabs(rec.dX - sj.dX) < 0.005 && std::fabs(rec.dY - sj.dY) < 0.005))
            return L;
        XYH a, b, p, foot;
        a.X = si.dX;
        a.Y = si.dY;
        b.X = sj.dX;
        b.Y = sj.dY;
        p.X = rec.dX;
        p.Y = rec.dY;
        CLineArray::bPt2Line(a, b, p, foot);
        const double dx = foot.X - si.dX;
        const double dy = foot.Y - si.dY;
        return L + std::sqrt(dx * dx + dy * dy);
    }
    const double dx = rec.dX - si.dX;
    const double dy = rec.dY - si.dY;
    const double dh = rec.dH - si.dH;
    return L + std::sqrt(dx * dx + dy * dy + dh * dh);
}

void CStakoraDoc::ValidatePoints()
{
    BuildStakeIndex();
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        const QString s = StakeNameOf(rec.strName);
        if (s.isEmpty()) {
            if (m_bWarning)
                Message(QStringLiteral("第%1行点%2的桩名有误，请核实...")
                            .arg(QString::number(i), rec.strName));
            continue;
        }
        rec.dMileage = PointMileage(rec, s);
        DecodePointName(rec, m_bWarning, m_pPrompt);
    }
}

void CStakoraDoc::MarkOrientationPoints()
{
    // Only records that were not detail points before the pass can be
    // matched, so the first such record of each feature is all we need.
    QHash<QString, int> mapFeature;
    mapFeature.reserve(m_arrPntProp.size() / 4 + 16);
    bool bAnyDetail = false;
    for (qsizetype j = 0; j < m_arrPntProp.size(); ++j) {
        const POWSTAKE_PNT_PROP& rec = m_arrPntProp[j];
        if (rec.nType == PT_DETAIL)
            bAnyDetail = true;
        else if (!mapFeature.contains(rec.strFeature))
            mapFeature.insert(rec.strFeature, int(j));
    }
    if (!bAnyDetail)
        return;
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        if (rec.nType != PT_DETAIL)
            continue;
        const auto it = mapFeature.constFind(rec.strFeature);
        if (it == mapFeature.cend())
            continue;
        const POWSTAKE_PNT_PROP& feature = m_arrPntProp[it.value()];
        rec.nType = feature.nType;
        rec.strTypeName = feature.strTypeName + QStringLiteral("定向点");
    }
}

void CStakoraDoc::FillPointList()
{
    m_listPoints.BeginFill(int(m_arrPntProp.size()));
    double dPrev = 0;
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        CPointListRow row;
        row.crBack = TypeRowColor(rec.nType);
        row.nSeqNo = rec.nSeqNo;
        row.strName = rec.strName;
        row.dX = rec.dX;
        row.dY = rec.dY;
        row.dH = rec.dH;
        row.dMileage = rec.dMileage;
        row.dDiff = rec.dMileage - dPrev;
        dPrev = rec.dMileage;
        row.strTypeName = rec.strTypeName;
        row.strRemark = RemarkText(rec, m_bWarning, m_pPrompt);
        m_listPoints.AppendRow(std::move(row));
    }
    m_listPoints.EndFill();
}

void CStakoraDoc::RunLoadSequence()
{
    CopyGraphPoints();
    ValidatePoints();
    MarkOrientationPoints();
    FillPointList();
}

void CStakoraDoc::ReportUnreadLines(const QStringList& arrLines)
{
    for (const QString& s : arrLines)
        Message(s);
}

CPointFileReport CStakoraDoc::OpenFile(const QString& strPath)
{
    CPointFileReport report = Graph().vReadDHPTArray(strPath, 0);
    if (!report.bOk)
        return report;
    m_strFilePath = strPath;
    if (!report.arrBadLines.isEmpty())
        ReportUnreadLines(report.arrBadLines);
    RunLoadSequence();
    m_bModified = 0;
    return report;
}

CPointFileReport CStakoraDoc::MergeFile(const QString& strPath)
{
    CPointFileReport report = Graph().vReadDHPTArray(strPath, 1);
    if (!report.bOk)
        return report;
    if (!report.arrBadLines.isEmpty())
        ReportUnreadLines(report.arrBadLines);
    RunLoadSequence();
    m_bModified = 0;
    return report;
}

void CStakoraDoc::RebuildFromList()
{
    CDaoHengData& graph = Graph();
    graph.m_arrDHPT.clear();
    graph.m_arrDHPT.squeeze();
    graph.m_arrStakePT.clear();
    graph.m_arrStakePT.squeeze();
    graph.m_arrTypeText.clear();
    graph.m_arrNoteText.clear();

    const int nRows = m_listPoints.GetItemCount();
    graph.m_arrDHPT.reserve(nRows);
    XYHPT pt;
    for (int r = 0; r < nRows; ++r) {
        pt.name = m_listPoints.GetItemText(r, COL_NAME);
        pt.X = m_listPoints.GetItemValue(r, COL_X);
        pt.Y = m_listPoints.GetItemValue(r, COL_Y);
        pt.H = m_listPoints.GetItemValue(r, COL_H);
        graph.m_arrDHPT.append(pt);
    }
    for (const XYHPT& p : std::as_const(graph.m_arrDHPT))
        if (CDaoHengData::IsStake(p.name.trimmed()))
            graph.m_arrStakePT.append(p);

    RunLoadSequence();
    graph.vRedraw(0);
}

bool CStakoraDoc::SaveFile(const QString& strPath, const CTextFormat& format, QString* pError)
{
    CStdioFileEx file;
    if (!file.Open(strPath, format)) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    RebuildFromList();
    WritePointLines(file, Graph().m_arrDHPT);
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    m_bModified = 0;
    return true;
}
