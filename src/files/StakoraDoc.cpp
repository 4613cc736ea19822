/*
 * Keeps a survey line's points in three forms and moves data between them: the file's points in
 * m_data, the point records made from them, and the list rows filled from the records. Opening,
 * merging, LoadPoints and RebuildFromList first replace or extend the file's points, then run
 * RunLoadSequence. That sequence copies the points into records, finds each point's stake and
 * mileage through a hashed stake index, marks orientation points and refills the list. The stake
 * index is built on demand and dropped whenever the records are replaced, and a generation number
 * names each new set of records. TakeState and SwapState move the whole state out and back for
 * undo.
 */
#include "files/StakoraDoc.h"

#include "files/PointFile.h"
#include "model/PointName.h"
#include "model/TextHash.h"
#include "model/Vocabulary.h"
#include "outside/LineArray.h"
#include "outside/StdioFileEx.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <sys/stat.h>

CStakoraDoc::CStakoraDoc(QObject* pParent)
    : QObject(pParent)
{
    // The list model gets the address of the record array. Both are members, so later loads change
    // the array's contents while its address stays the same.
    m_listPoints.SetRecords(&m_arrPntProp);
}

CStakoraDoc::~CStakoraDoc() = default;

void CStakoraDoc::Report(CCheckMessage&& msg)
{
    emit messageReported(msg);
}

void CStakoraDoc::SetFilePath(const QString& strPath)
{
    // Signals go out only on a real change, so listeners never see a repeated value.
    if (strPath == m_strFilePath)
        return;
    m_strFilePath = strPath;
    emit filePathChanged(m_strFilePath);
}

void CStakoraDoc::SetModified(bool bModified)
{
    // Same rule as SetFilePath: no signal when the flag already has this value.
    if (bModified == m_bModified)
        return;
    m_bModified = bModified;
    emit modifiedChanged(m_bModified);
}

void CStakoraDoc::CopyGraphPoints()
{
    // The rows refer to the records about to be replaced.
    if (m_listPoints.GetItemCount() > 0)
        m_listPoints.DeleteAllItems();
    // The records go next. The stake index built from them becomes invalid, and a new generation
    // tells kept rows that they no longer refer to these records.
    m_arrPntProp.clear();
    m_arrPntProp.squeeze();
    m_arrStakeProp.clear();
    m_arrStakeProp.squeeze();
    m_bStakeIndexValid = false;
    m_nGeneration = ++m_nLastGeneration;

    const CDaoHengData& graph = m_data;
    // Each record starts empty and takes its point's name and coordinates.
    m_arrPntProp.resize(graph.m_arrDHPT.size());
    for (qsizetype i = 0; i < graph.m_arrDHPT.size(); ++i) {
        POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        rec = graph.m_arrDHPT[i];
        // 序号 is the point's position in file order, from 0.
        rec.nSeqNo = int(i);
    }
    // The stake records carry the 序号 of the last point.
    POWSTAKE_PNT_PROP work;
    if (!graph.m_arrDHPT.isEmpty())
        work.nSeqNo = int(graph.m_arrDHPT.size() - 1);
    m_arrStakeProp.reserve(graph.m_arrStakePT.size());
    for (qsizetype j = 0; j < graph.m_arrStakePT.size(); ++j) {
        work = graph.m_arrStakePT[j];
        m_arrStakeProp.append(work);
    }
    if (!m_bKeepFilePoints) {
        // Fresh empty arrays are assigned instead of clearing, so a large line's storage is
        // released and not held twice.
        m_data.m_arrDHPT = CXYHPTArray();
        m_data.m_arrStakePT = CXYHPTArray();
    }
}

namespace {

// Picks the allocation-free look-up path in FindStake.
bool IsAsciiText(QStringView str)
{
    for (QChar c : str)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

inline char16_t AsciiUpper(char16_t c)
{
    // Only a to z change, so for example u'é' stays as it is.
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


// Smallest power of two that is at least 16 and at least twice the key count, e.g. 20 keys give
// 64. Keeping each table at most half full leaves an empty slot, so every probe loop below ends,
// and the power of two lets a mask replace the modulo.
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
    // Examples: "AB12-3" gives "AB12"; "ABCDEFG_1-2" has a part of 9 characters before the dash,
    // which is cut at its underscore to "ABCDEFG"; "J12" has no dash and is short, so it is kept
    // whole; "J1234" gives an empty view, which callers treat as a malformed name.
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
    // Example: stakes A at (0,0,0) and B at (3,4,0) with A named give lengths 0 and 5, and the
    // line is 5 long. If A had an empty name, B would also stay at 0.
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
        // Linear probing. A later stake that repeats an upper-case name still gets its running
        // length but is never found by FindStake.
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
    // From here the look-ups may skip the rebuild until CopyGraphPoints, SetRecords, TakeState or
    // SwapState clears the flag.
    m_bStakeIndexValid = true;
}

int CStakoraDoc::FindStake(QStringView strStake) const
{
    const size_t nMask = m_arrStakeSlots.size() - 1;
    // For an ASCII query, the hash and compare upper-case it unit by unit, with no temporary
    // string. The result equals the general path below, because ASCII upper-casing gives the same
    // units as toUpper.
    if (IsAsciiText(strStake)) {
        for (size_t k = HashAsciiUpper(strStake) & nMask;; k = (k + 1) & nMask) {
            const qint32 j = m_arrStakeSlots[k];
            if (j < 0)
                return -1;
            // The table stores upper-case names, so this compare ignores the query's case.
            if (EqualsAsciiUpper(m_arrStakeUpper[j], strStake))
                return j;
        }
    }
    // For non-ASCII text, toUpper may change the length, so a real upper-case copy is hashed and
    // compared.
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
    // Callers outside the load sequence may come after the records were replaced, so the index is
    // rebuilt on demand.
    if (!m_bStakeIndexValid)
        BuildStakeIndex();
    return m_dStakeLineLength;
}

double CStakoraDoc::PointMileage(const POWSTAKE_PNT_PROP& rec, const QString& strStake)
{
    if (!m_bStakeIndexValid)
        BuildStakeIndex();
    return PointMileageAt(rec, FindStake(strStake), -1);
}

bool CStakoraDoc::IsOnLine(const QString& strName)
{
    if (!m_bStakeIndexValid)
        BuildStakeIndex();
    const QStringView s = StakeNameView(strName);
    // An empty stake name is never on the line, even if a stake with an empty name exists.
    return !s.isEmpty() && FindStake(s) >= 0;
}

double CStakoraDoc::PointMileageAt(const POWSTAKE_PNT_PROP& rec, int i, int nRow)
{
    if (i < 0) {
        // nRow is -1 when called from PointMileage. The point is reported and placed at the end of
        // the line.
        ReportCheck(Sink(), ECheckKind::NotOnLine, nRow, rec.strName,
                    QCoreApplication::translate("CStakoraDoc", "%1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实...").arg(rec.strName));
        return m_dStakeLineLength;
    }
    const double L = m_arrStakeLength[size_t(i)];
    const POWSTAKE_PNT_PROP& si = m_arrStakeProp[i];
    if (i + 1 < m_arrStakeProp.size()) {
        const POWSTAKE_PNT_PROP& sj = m_arrStakeProp[i + 1];
        // A point within 0.005 in both X and Y of stake i or of the next stake gets stake i's
        // running length. This holds even when the point sits on the next stake.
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
        // The point is projected in the plane onto the segment from stake i to stake i+1. The
        // mileage adds the plane distance from stake i to the foot, so heights are ignored here.
        // For example, with L 100, stakes at (0,0) and (10,0), and a foot of (4,0), the result is
        // 104.
        CLineArray::bPt2Line(a, b, p, foot);
        const double dx = foot.X - si.dX;
        const double dy = foot.Y - si.dY;
        return L + std::sqrt(dx * dx + dy * dy);
    }
    // After the last stake there is no segment, so the straight 3D distance from it is added.
    const double dx = rec.dX - si.dX;
    const double dy = rec.dY - si.dY;
    const double dh = rec.dH - si.dH;
    return L + std::sqrt(dx * dx + dy * dy + dh * dh);
}

void CStakoraDoc::ValidatePoints()
{
    // Always rebuilt, because CopyGraphPoints has just replaced the stakes.
    BuildStakeIndex();
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        const QStringView s = StakeNameView(rec.strName);
        if (s.isEmpty()) {
            ReportCheck(Sink(), ECheckKind::MalformedName, int(i), rec.strName,
                        QCoreApplication::translate("CStakoraDoc", "第%1行点%2的桩名有误，请核实...").arg(QString::number(i), rec.strName));
            // A malformed name keeps its old mileage and is not decoded.
            continue;
        }
        rec.dMileage = PointMileageAt(rec, FindStake(s), int(i));
        DecodePointName(rec, Sink(), int(i));
        // The points of a feature follow one another: they share one text
        // of the feature instead of holding a copy each.
        if (i > 0) {
            const QString& strPrev = std::as_const(m_arrPntProp)[i - 1].strFeature;
            // Assigning the equal previous text makes both strings share one buffer (Qt implicit
            // sharing). MarkOrientationPoints and the isSharedWith test here rely on it to skip
            // work for runs of one feature.
            if (!rec.strFeature.isSharedWith(strPrev) && rec.strFeature == strPrev)
                rec.strFeature = strPrev;
        }
    }
}

void CStakoraDoc::MarkOrientationPoints()
{
    // Only records that were not detail points before the pass can be
    // matched, so the first such record of each feature is all we need: an
    // open-addressing table of (hash, record index) pairs. The hashes are
    // made in one sequential pass, so that the table's slots can be fetched
    // from memory a few records ahead of their use.
    const CStakePntArray& arr = std::as_const(m_arrPntProp);
    const qsizetype n = arr.size();
    std::vector<quint32> arrHash(static_cast<size_t>(n));
    std::vector<qint32> arrDetail;
    for (qsizetype i = 0; i < n; ++i) {
        const POWSTAKE_PNT_PROP& rec = arr[i];
        // Hashes for every record are taken before the table exists, so the prefetches below can
        // use them ahead of the probes.
        arrHash[size_t(i)] = HashText(rec.strFeature);
        if (rec.nType == PT_DETAIL)
            arrDetail.push_back(qint32(i));
    }
    const qsizetype nDetail = qsizetype(arrDetail.size());
    if (nDetail == 0)
        return;
    constexpr size_t AHEAD = 16;
    // Only non-detail records are keys, so the table is sized from their count and stays at most
    // half full.
    std::vector<quint64> arrSlots(TableSize(n - nDetail), ~quint64(0));
    const size_t nMask = arrSlots.size() - 1;
    // arrDetail holds ascending indexes, so one cursor walking with j skips each detail record
    // exactly once.
    size_t d = 0; // the next detail record, skipped here
    // The points of a feature share its text: a record whose text is the
    // last one's is already in the table.
    const QString* pLast = nullptr;
    for (qsizetype j = 0; j < n; ++j) {
        if (size_t(j) + AHEAD < size_t(n))
            __builtin_prefetch(&arrSlots[arrHash[size_t(j) + AHEAD] & nMask]);
        if (d < arrDetail.size() && arrDetail[d] == j) {
            ++d;
            continue;
        }
        const POWSTAKE_PNT_PROP& rec = arr[j];
        if (pLast && rec.strFeature.isSharedWith(*pLast))
            continue;
        pLast = &rec.strFeature;
        const quint32 h = arrHash[size_t(j)];
        for (size_t k = h & nMask;; k = (k + 1) & nMask) {
            const quint64 v = arrSlots[k];
            if (v == ~quint64(0)) {
                // The slot packs the hash in the high 32 bits and the record index in the low 32
                // bits. The all-ones value marks an empty slot.
                arrSlots[k] = (quint64(h) << 32) | quint64(j);
                break;
            }
            // Found an earlier record of the same feature, so the first one stays.
            if (quint32(v >> 32) == h && arr[qsizetype(quint32(v))].strFeature == rec.strFeature)
                break;
        }
    }
    // Orientation points of one kind share one text of their type.
    QString strBase, strOrientation;
    bool bHaveOrientation = false;
    // A detail record whose text is the last one's finds what it found.
    const QString* pLastDetail = nullptr;
    qsizetype nLastFound = -1;
    for (size_t t = 0; t < arrDetail.size(); ++t) {
        if (t + AHEAD < arrDetail.size())
            __builtin_prefetch(&arrSlots[arrHash[size_t(arrDetail[t + AHEAD])] & nMask]);
        const qsizetype i = arrDetail[t];
        const QString& strFeature = arr[i].strFeature;
        qsizetype nFound = -1;
        // Consecutive detail points of one feature share their text through ValidatePoints, so the
        // previous look-up's result is reused.
        if (pLastDetail && strFeature.isSharedWith(*pLastDetail)) {
            nFound = nLastFound;
        } else {
            const quint32 h = arrHash[size_t(i)];
            for (size_t k = h & nMask;; k = (k + 1) & nMask) {
                const quint64 v = arrSlots[k];
                if (v == ~quint64(0))
                    break;
                if (quint32(v >> 32) == h && arr[qsizetype(quint32(v))].strFeature == strFeature) {
                    nFound = qsizetype(quint32(v));
                    break;
                }
            }
            pLastDetail = &strFeature;
            nLastFound = nFound;
        }
        if (nFound < 0)
            continue;
        const POWSTAKE_PNT_PROP& feature = arr[nFound];
        // The orientation text is rebuilt only when the base type name changes, so records with
        // one base type share one string.
        if (!bHaveOrientation || feature.strTypeName != strBase) {
            strBase = feature.strTypeName;
            strOrientation = strBase + QStringLiteral("定向点");
            bHaveOrientation = true;
        }
        POWSTAKE_PNT_PROP& rec = m_arrPntProp[i];
        // Changing nType here cannot affect the table, which was built from the types as they were
        // before the pass.
        rec.nType = feature.nType;
        rec.strTypeName = strOrientation;
    }
}

void CStakoraDoc::FillPointList(bool bReport)
{
    // Without bReport, RemarkText gets no sink.
    CMessageSink* pSink = bReport ? Sink() : nullptr;
    m_listPoints.BeginFill(m_arrPntProp.size());
    double dPrev = 0;
    // Rows in a row with the same remark share one text of it.
    QString strPrevRemark;
    for (qsizetype i = 0; i < m_arrPntProp.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = std::as_const(m_arrPntProp)[i];
        CPointListRow row;
        row.nRecord = int(i);
        row.crBack = TypeRowColor(rec.nType);
        // Example: mileages 10, 25 and 25 give differences 10, 15 and 0. The first row's
        // difference is its own mileage.
        row.dDiff = rec.dMileage - dPrev;
        dPrev = rec.dMileage;
        row.strRemark = RemarkText(rec, pSink, int(i));
        // An equal remark is replaced by the previous row's string, so a run of equal remarks
        // holds one shared buffer.
        if (row.strRemark == strPrevRemark)
            row.strRemark = strPrevRemark;
        else
            strPrevRemark = row.strRemark;
        m_listPoints.AppendRow(std::move(row));
    }
    m_listPoints.EndFill();
}

void CStakoraDoc::RunLoadSequence()
{
    // Each step depends on the one before it. ValidatePoints needs the records and stakes that
    // CopyGraphPoints makes. MarkOrientationPoints relies on the feature texts that ValidatePoints
    // shares. FillPointList needs the mileages.
    StartCheck();
    CopyGraphPoints();
    ValidatePoints();
    MarkOrientationPoints();
    FillPointList();
}

// Files ----------------------------------------------------------------------

CFileStamp CFileStamp::Of(const QString& strPath)
{
    CFileStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return stamp;
    stamp.bValid = true;
    stamp.strPath = strPath;
    stamp.nSize = qint64(st.st_size);
    // Seconds and nanoseconds of the modification time are joined into one nanosecond count.
    stamp.nModified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    stamp.nDevice = quint64(st.st_dev);
    stamp.nInode = quint64(st.st_ino);
    return stamp;
}

bool CStakoraDoc::FileChangedOnDisk() const
{
    // No check when no file is open, or when the stamp was taken for a different path (a save
    // under another name stamps that path).
    if (m_strFilePath.isEmpty() || !m_fileStamp.bValid || m_fileStamp.strPath != m_strFilePath)
        return false;
    return !(CFileStamp::Of(m_strFilePath) == m_fileStamp);
}

void CStakoraDoc::ReportUnreadLines(const CPointFileReport& report)
{
    // Unread lines are reported whatever the setting Warning says.
    for (qsizetype i = 0; i < report.arrBadLines.size(); ++i) {
        CCheckMessage msg;
        msg.nKind = ECheckKind::UnreadLine;
        msg.nLine = i < report.arrBadLineNos.size() ? report.arrBadLineNos.at(i) : 0;
        msg.strText = report.arrBadLines.at(i);
        // "第N行数据无法读取:" and the start of the line.
        const qsizetype nColon = msg.strText.indexOf(u':');
        if (nColon >= 0)
            msg.strName = msg.strText.mid(nColon + 1);
        Report(std::move(msg));
    }
    for (qsizetype i = 0; i < report.arrUndecodedLines.size(); ++i) {
        CCheckMessage msg;
        msg.nKind = ECheckKind::UndecodedName;
        msg.nLine = report.arrUndecodedLines.at(i);
        // QList::value gives an empty name when the names list is shorter than the line list.
        msg.strName = report.arrUndecodedNames.value(i);
        msg.strText = UndecodedNameMessage(msg.nLine, msg.strName);
        Report(std::move(msg));
    }
}

CPointFileReport CStakoraDoc::OpenFile(const QString& strPath)
{
    CPointFileReport report = m_data.vReadDHPTArray(strPath, 0);
    // A failed read returns before any member changes.
    if (!report.bOk)
        return report;
    m_fileStamp = CFileStamp::Of(strPath);
    // An open replaces the count of unread lines; a merge adds to it.
    m_nUnreadLines = report.arrBadLines.size();
    SetFilePath(strPath);
    ReportUnreadLines(report);
    RunLoadSequence();
    emit pointsReloaded();
    return report;
}

void CStakoraDoc::TakeState(CDocState& state, bool bWithData)
{
    state.bHasData = bWithData;
    if (bWithData) {
        // The file's arrays are copied, which with Qt's implicit sharing costs no deep copy until
        // one side changes.
        state.arrDHPT = m_data.m_arrDHPT;
        state.arrStakePT = m_data.m_arrStakePT;
    }
    state.arrRows = m_listPoints.TakeAllRows();
    state.arrPntProp = std::move(m_arrPntProp);
    state.arrStakeProp = std::move(m_arrStakeProp);
    // The moved-from arrays are given a definite empty state before anything reads them again.
    m_arrPntProp = CStakePntArray();
    m_arrStakeProp = CStakePntArray();
    state.nUnreadLines = m_nUnreadLines;
    state.nGeneration = m_nGeneration;
    // The records are gone, so the stake index must be rebuilt before its next use.
    m_bStakeIndexValid = false;
}

CPointFileReport CStakoraDoc::MergeFile(const QString& strPath, CDocState* pBefore)
{
    CDocState before;
    // Kept before the read: the file's arrays are shared with the kept
    // state, so appending copies them once instead of changing the kept ones.
    if (pBefore) {
        before.bHasData = true;
        before.arrDHPT = m_data.m_arrDHPT;
        before.arrStakePT = m_data.m_arrStakePT;
    }
    CPointFileReport report = m_data.vReadDHPTArray(strPath, 1);
    // On failure pBefore is left untouched and the records stay in place. Only a copy of the file
    // arrays was taken, and it is dropped here.
    if (!report.bOk)
        return report;
    if (pBefore) {
        // The records and rows are moved out only now, after the read succeeded, and are then
        // rebuilt by the load sequence.
        before.arrRows = m_listPoints.TakeAllRows();
        before.arrPntProp = std::move(m_arrPntProp);
        before.arrStakeProp = std::move(m_arrStakeProp);
        m_arrPntProp = CStakePntArray();
        m_arrStakeProp = CStakePntArray();
        before.nUnreadLines = m_nUnreadLines;
        before.nGeneration = m_nGeneration;
        *pBefore = std::move(before);
    }
    m_nUnreadLines += report.arrBadLines.size();
    ReportUnreadLines(report);
    RunLoadSequence();
    emit pointsReloaded();
    return report;
}

void CStakoraDoc::SwapState(CDocState& state)
{
    CDocState now;
    // The current state is taken with the same bHasData as the incoming one. When it is false, the
    // file's points stay in place and only the records and rows are exchanged.
    TakeState(now, state.bHasData);
    if (state.bHasData) {
        m_data.m_arrDHPT = std::move(state.arrDHPT);
        m_data.m_arrStakePT = std::move(state.arrStakePT);
        // The type and note texts belong to the replaced points, so they are cleared.
        m_data.m_arrTypeText.clear();
        m_data.m_arrNoteText.clear();
    }
    m_arrPntProp = std::move(state.arrPntProp);
    m_arrStakeProp = std::move(state.arrStakeProp);
    m_nUnreadLines = state.nUnreadLines;
    m_nGeneration = state.nGeneration;
    m_bStakeIndexValid = false;
    m_listPoints.SetAllRows(std::move(state.arrRows));
    // The state now holds what was current, so a second call swaps back. This makes the same call
    // serve as both undo and redo.
    state = std::move(now);
    if (state.bHasData)
        emit pointsReloaded();
    else
        emit pointsReordered();
}

void CStakoraDoc::LoadPoints(CXYHPTArray arrPoints)
{
    m_data.m_arrDHPT = std::move(arrPoints);
    // The stakes are derived again from the new points before the records are made.
    m_data.RebuildStakes();
    m_data.m_arrTypeText.clear();
    m_data.m_arrNoteText.clear();
    RunLoadSequence();
    emit pointsReloaded();
}

void CStakoraDoc::SetRecords(CStakePntArray arrPoints, CStakePntArray arrStakes)
{
    // The rows are deleted before the arrays are replaced, because the rows refer to the old
    // records.
    m_listPoints.DeleteAllItems();
    m_arrPntProp = std::move(arrPoints);
    m_arrStakeProp = std::move(arrStakes);
    m_bStakeIndexValid = false;
    m_nGeneration = ++m_nLastGeneration;
    // There is no CopyGraphPoints or validation here: the records are taken as they come and only
    // the list is refilled, with its check messages.
    StartCheck();
    FillPointList();
    emit pointsReordered();
}

void CStakoraDoc::RebuildFromList()
{
    CDaoHengData& graph = m_data;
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
        // A name left as it was read keeps the bytes it was read from.
        const int nRecord = m_listPoints.Row(r).nRecord;
        // pt is reused across rows, so the raw bytes are reset for each row.
        pt.raw = CRawName();
        if (nRecord >= 0 && nRecord < m_arrPntProp.size()) {
            const POWSTAKE_PNT_PROP& rec = std::as_const(m_arrPntProp)[nRecord];
            // The raw bytes are kept only when the row's record exists and its name still equals
            // the row's name. An edited or inserted row loses them.
            if (rec.rawName && rec.strName == pt.name)
                pt.raw = rec.rawName;
        }
        pt.X = m_listPoints.GetItemValue(r, COL_X);
        pt.Y = m_listPoints.GetItemValue(r, COL_Y);
        pt.H = m_listPoints.GetItemValue(r, COL_H);
        graph.m_arrDHPT.append(pt);
    }
    for (const XYHPT& p : std::as_const(graph.m_arrDHPT))
        if (CDaoHengData::IsStake(p.name.trimmed()))
            graph.m_arrStakePT.append(p);

    RunLoadSequence();
    emit pointsReloaded();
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
    WritePointLines(file, m_data.m_arrDHPT);
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    // The written file holds every loaded point, so nothing remains unread. The new stamp keeps
    // FileChangedOnDisk from reporting this save as an outside change.
    m_nUnreadLines = 0;
    m_fileStamp = CFileStamp::Of(strPath);
    return true;
}

void CStakoraDoc::TrimToStartStake(int nStart)
{
    ::TrimToStartStake(m_data, nStart);
    emit pointsReloaded();
}
