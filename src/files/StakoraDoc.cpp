#include "files/StakoraDoc.h"

#include "files/PointFile.h"
#include "model/PointName.h"
#include "model/TextHash.h"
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

namespace {

bool IsAsciiText(QStringView str)
{
    for (QChar c : str)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

inline char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// FNV-1a over the UTF-16 code units of a text that is already upper case.
quint32 HashUpper(QStringView str)
{
    quint32 h = 2166136261u;
    for (QChar c : str) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// The same for an ASCII text, upper-cased on the fly.
quint32 HashAsciiUpper(QStringView str)
{
    quint32 h = 2166136261u;
    for (QChar c : str) {
        h ^= AsciiUpper(c.unicode());
        h *= 16777619u;
    }
    return h;
}

bool EqualsAsciiUpper(QStringView strUpper, QStringView str)
{
    if (strUpper.size() != str.size())
        return false;
    for (qsizetype i = 0; i < str.size(); ++i)
        if (strUpper[i].unicode() != AsciiUpper(str[i].unicode()))
            return false;
    return true;
}


size_t TableSize(qsizetype nKeys)
{
    size_t n = 16;
    while (n < size_t(nKeys) * 2)
        n <<= 1;
    return n;
}

// The stake name of a point name, as a view into it (see StakeNameOf).
QStringView StakeNameView(QStringView name)
{
    const qsizetype p = name.indexOf(u'-');
    if (p < 0)
        return name.size() <= 4 ? name : QStringView();
    QStringView s = name.left(p);
    if (s.size() >= 7) {
        const qsizetype u = s.indexOf(u'_');
        if (u >= 0)
            s = s.left(u);
    }
    return s;
}

} // namespace

QString CStakoraDoc::StakeNameOf(const QString& strName)
{
    return StakeNameView(strName).toString();
}

void CStakoraDoc::BuildStakeIndex()
{
    // The walk over the stakes adds the distance from the previous stake
    // whenever that stake has a name; the first stake whose upper-case name
    // matches ends it. The running lengths reproduce that walk exactly.
    const qsizetype n = m_arrStakeProp.size();
    m_arrStakeLength.assign(size_t(n), 0.0);
    m_arrStakeUpper.clear();
    m_arrStakeUpper.reserve(n);
    m_arrStakeSlots.assign(TableSize(n), -1);
    const size_t nMask = m_arrStakeSlots.size() - 1;
    double L = 0;
    const POWSTAKE_PNT_PROP* pPrev = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        const POWSTAKE_PNT_PROP& st = m_arrStakeProp[i];
        if (pPrev && !pPrev->strName.isEmpty()) {
            const double dx = st.dX - pPrev->dX;
            const double dy = st.dY - pPrev->dY;
            const double dh = st.dH - pPrev->dH;
            L += std::sqrt(dx * dx + dy * dy + dh * dh);
        }
        m_arrStakeLength[size_t(i)] = L;
        pPrev = &st;
        m_arrStakeUpper.append(st.strName.toUpper());
        const QString& strUpper = m_arrStakeUpper.last();
        for (size_t k = HashUpper(strUpper) & nMask;; k = (k + 1) & nMask) {
            const qint32 j = m_arrStakeSlots[k];
            if (j < 0) {
                m_arrStakeSlots[k] = qint32(i);
                break;
            }
            if (m_arrStakeUpper[j] == strUpper)
                break; // an earlier stake of the same name wins
        }
    }
    m_dStakeLineLength = L;
    m_bStakeIndexValid = true;
}

int CStakoraDoc::FindStake(QStringView strStake) const
{
    const size_t nMask = m_arrStakeSlots.size() - 1;
    if (IsAsciiText(strStake)) {
        for (size_t k = HashAsciiUpper(strStake) & nMask;; k = (k + 1) & nMask) {
            const qint32 j = m_arrStakeSlots[k];
            if (j < 0)
                return -1;
            if (EqualsAsciiUpper(m_arrStakeUpper[j], strStake))
                return j;
        }
    }
    const QString strUpper = strStake.toString().toUpper();
    for (size_t k = HashUpper(strUpper) & nMask;; k = (k + 1) & nMask) {
        const qint32 j = m_arrStakeSlots[k];
        if (j < 0)
            return -1;
        if (m_arrStakeUpper[j] == strUpper)
            return j;
    }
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
    return PointMileageAt(rec, FindStake(strStake));
}

double CStakoraDoc::PointMileageAt(const POWSTAKE_PNT_PROP& rec, int i)
{
    if (i < 0) {
        if (m_bWarning)
            Message(QStringLiteral("%1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实...").arg(rec.strName));
        return m_dStakeLineLength;
    }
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
        const QStringView s = StakeNameView(rec.strName);
        if (s.isEmpty()) {
            if (m_bWarning)
                Message(QStringLiteral("第%1行点%2的桩名有误，请核实...")
                            .arg(QString::number(i), rec.strName));
            continue;
        }
        rec.dMileage = PointMileageAt(rec, FindStake(s));
        DecodePointName(rec, m_bWarning, m_pPrompt);
    }
}

void CStakoraDoc::MarkOrientationPoints()
{
    // Only records that were not detail points before the pass can be
    // matched, so the first such record of each feature is all we need: an
    // open-addressing table of (hash, record index) pairs.
    qsizetype nDetail = 0;
    for (const POWSTAKE_PNT_PROP& rec : std::as_const(m_arrPntProp))
        if (rec.nType == PT_DETAIL)
            ++nDetail;
    if (nDetail == 0)
        return;
    const CStakePntArray& arr = std::as_const(m_arrPntProp);
    std::vector<quint64> arrSlots(TableSize(arr.size() - nDetail), ~quint64(0));
    const size_t nMask = arrSlots.size() - 1;
    for (qsizetype j = 0; j < arr.size(); ++j) {
        const POWSTAKE_PNT_PROP& rec = arr[j];
        if (rec.nType == PT_DETAIL)
            continue;
        const quint32 h = HashText(rec.strFeature);
        for (size_t k = h & nMask;; k = (k + 1) & nMask) {
            const quint64 v = arrSlots[k];
            if (v == ~quint64(0)) {
                arrSlots[k] = (quint64(h) << 32) | quint64(j);
                break;
            }
            if (quint32(v >> 32) == h && arr[qsizetype(quint32(v))].strFeature == rec.strFeature)
                break;
        }
    }
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        if (arr[i].nType != PT_DETAIL)
            continue;
        const QString& strFeature = arr[i].strFeature;
        const quint32 h = HashText(strFeature);
        for (size_t k = h & nMask;; k = (k + 1) & nMask) {
            const quint64 v = arrSlots[k];
            if (v == ~quint64(0))
                break;
            const POWSTAKE_PNT_PROP& feature = arr[qsizetype(quint32(v))];
            if (quint32(v >> 32) == h && feature.strFeature == strFeature) {
                POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
                rec.nType = feature.nType;
                rec.strTypeName = feature.strTypeName + QStringLiteral("定向点");
                break;
            }
        }
    }
}

void CStakoraDoc::FillPointList()
{
    m_listPoints.BeginFill(m_arrPntProp);
    double dPrev = 0;
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = std::as_const(m_arrPntProp)[i];
        CPointListRow row;
        row.nRecord = int(i);
        row.crBack = TypeRowColor(rec.nType);
        row.dDiff = rec.dMileage - dPrev;
        dPrev = rec.dMileage;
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

void CStakoraDoc::ReportUndecodedNames(const QList<int>& arrLines)
{
    Message(UndecodedNamesMessage(arrLines));
}

CPointFileReport CStakoraDoc::OpenFile(const QString& strPath)
{
    CPointFileReport report = Graph().vReadDHPTArray(strPath, 0);
    if (!report.bOk)
        return report;
    m_strFilePath = strPath;
    if (!report.arrBadLines.isEmpty())
        ReportUnreadLines(report.arrBadLines);
    if (!report.arrUndecodedLines.isEmpty())
        ReportUndecodedNames(report.arrUndecodedLines);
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
    if (!report.arrUndecodedLines.isEmpty())
        ReportUndecodedNames(report.arrUndecodedLines);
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
