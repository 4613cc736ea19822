// The edits of the document: list rows moved, taken, put back, inserted and
// rewritten; records reordered; whole states exchanged. Each has a reverse,
// so the window's history can undo and redo it exactly.
#include "files/StakoraDoc.h"

#include "model/PointName.h"
#include "model/Vocabulary.h"

#include <QCoreApplication>

// Orders ------------------------------------------------------------------------

CPackedOrder::CPackedOrder(const COrder& order)
    : m_nSize(qsizetype(order.size()))
{
    // Runs of consecutive positions, as (start, length) pairs, a negative
    // length for a run that goes down (a reversed order is one run), when
    // that is smaller than the order itself.
    std::vector<qint32> arrRuns;
    for (size_t i = 0; i < order.size() && arrRuns.size() < order.size();) {
        size_t j = i + 1;
        if (j < order.size() && order[j] == order[i] - 1) {
            while (j < order.size() && order[j] == order[j - 1] - 1)
                ++j;
            arrRuns.push_back(order[i]);
            arrRuns.push_back(-qint32(j - i));
        } else {
            while (j < order.size() && order[j] == order[j - 1] + 1)
                ++j;
            arrRuns.push_back(order[i]);
            arrRuns.push_back(qint32(j - i));
        }
        i = j;
    }
    if (arrRuns.size() < order.size()) {
        m_bRuns = true;
        m_arrRuns = std::move(arrRuns);
    } else {
        m_arrRuns.assign(order.begin(), order.end());
    }
    m_arrRuns.shrink_to_fit();
}

COrder CPackedOrder::Unpack() const
{
    if (!m_bRuns)
        return COrder(m_arrRuns.begin(), m_arrRuns.end());
    COrder order;
    order.reserve(size_t(m_nSize));
    for (size_t k = 0; k + 1 < m_arrRuns.size(); k += 2) {
        const qint32 nStart = m_arrRuns[k];
        const qint32 nLength = m_arrRuns[k + 1];
        if (nLength >= 0)
            for (qint32 i = 0; i < nLength; ++i)
                order.push_back(nStart + i);
        else
            for (qint32 i = 0; i < -nLength; ++i)
                order.push_back(nStart - i);
    }
    return order;
}

CPackedRows::CPackedRows(std::vector<CPointListRow>&& arrRows)
    : m_nRows(qsizetype(arrRows.size()))
{
    for (size_t i = 0; i < arrRows.size(); ++i) {
        CPointListRow& row = arrRows[i];
        if (row.nRecord < 0 || row.pEdits) {
            m_arrRuns.push_back(-1 - qint32(m_arrWhole.size()));
            m_arrRuns.push_back(1);
            m_arrWhole.push_back(std::move(row));
        } else if (m_arrRuns.size() >= 2 && m_arrRuns[m_arrRuns.size() - 2] >= 0
                   && m_arrRuns[m_arrRuns.size() - 2] + m_arrRuns.back() == row.nRecord) {
            ++m_arrRuns.back();
        } else {
            m_arrRuns.push_back(row.nRecord);
            m_arrRuns.push_back(1);
        }
    }
    m_arrRuns.shrink_to_fit();
    m_arrWhole.shrink_to_fit();
}

qsizetype CPackedRows::Cost() const
{
    qsizetype n = qsizetype(m_arrRuns.capacity() * sizeof(qint32) + m_arrWhole.capacity() * sizeof(CPointListRow));
    for (const CPointListRow& row : m_arrWhole)
        if (row.pEdits)
            n += qsizetype(sizeof(CPointRowEdits));
    return n;
}

qsizetype CDocState::Cost() const
{
    return (bHasData ? (arrDHPT.size() + arrStakePT.size()) * qsizetype(sizeof(XYHPT)) : 0)
        + (arrPntProp.size() + arrStakeProp.size()) * qsizetype(sizeof(POWSTAKE_PNT_PROP))
        + qsizetype(arrRows.size() * sizeof(CPointListRow));
}

// Rows ----------------------------------------------------------------------------

void CStakoraDoc::MoveRow(int nFrom, int nTo)
{
    m_listPoints.MoveItem(nFrom, nTo);
}

CRowSnapshot CStakoraDoc::RowSnapshot(int nRow) const
{
    CRowSnapshot snap;
    if (nRow < 0 || nRow >= m_listPoints.GetItemCount())
        return snap;
    snap.row = m_listPoints.Row(nRow);
    for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
        snap.arrTexts[c] = m_listPoints.GetItemText(nRow, c);
    snap.nGeneration = m_nGeneration;
    return snap;
}

CRowSnapshot CStakoraDoc::TakeRow(int nRow)
{
    CRowSnapshot snap = RowSnapshot(nRow);
    m_listPoints.TakeRow(nRow);
    return snap;
}

namespace {

// A row that shows the kept texts, whatever the records hold now.
CPointListRow RowOfTexts(const CRowSnapshot& snap)
{
    CPointListRow row;
    row.crBack = snap.row.crBack;
    row.pEdits = std::make_unique<CPointRowEdits>();
    for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
        row.pEdits->arrTexts[c] = snap.arrTexts[c];
    row.pEdits->nMask = (1u << LIST_COLUMN_COUNT) - 1;
    return row;
}

} // namespace

void CStakoraDoc::PutRow(int nRow, const CRowSnapshot& snap)
{
    // Within the generation it was taken in the row itself goes back (it
    // refers to its record); after the records were rebuilt, its texts.
    m_listPoints.PutRow(nRow, snap.nGeneration == m_nGeneration ? CPointListRow(snap.row) : RowOfTexts(snap));
}

void CStakoraDoc::RestoreRow(int nRow, const CRowSnapshot& snap)
{
    m_listPoints.ReplaceRow(nRow, snap.nGeneration == m_nGeneration ? CPointListRow(snap.row) : RowOfTexts(snap));
}

void CStakoraDoc::InsertEmptyRow(int nRow)
{
    m_listPoints.InsertEmptyRow(nRow);
}

void CStakoraDoc::SetRowTexts(int nRow, const QString (&arrTexts)[LIST_COLUMN_COUNT], quint16 nMask)
{
    for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
        if (nMask & (1u << c))
            m_listPoints.SetItemText(nRow, c, arrTexts[c]);
}

// Records -----------------------------------------------------------------------------

bool CStakoraDoc::RowsMatchRecords() const
{
    const std::vector<CPointListRow>& arrRows = m_listPoints.Rows();
    if (qsizetype(arrRows.size()) != m_arrPntProp.size())
        return false;
    for (size_t i = 0; i < arrRows.size(); ++i)
        if (arrRows[i].nRecord != int(i) || arrRows[i].pEdits)
            return false;
    return true;
}

namespace {

// Puts the elements in a new order in place, one cycle of the order at a
// time: position i takes the element at order[i].
template <class T>
void PermuteInPlace(T* pItems, const COrder& order)
{
    std::vector<bool> arrDone(order.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
        if (arrDone[i] || size_t(order[i]) == i)
            continue;
        T held = std::move(pItems[i]);
        size_t j = i;
        for (;;) {
            arrDone[j] = true;
            const size_t k = size_t(order[j]);
            if (k == i) {
                pItems[j] = std::move(held);
                break;
            }
            pItems[j] = std::move(pItems[k]);
            j = k;
        }
    }
}

// The records in a new order, moved when the array is not shared, else copied.
CStakePntArray Reordered(CStakePntArray& arr, const COrder& order)
{
    if (arr.isDetached()) {
        PermuteInPlace(arr.data(), order);
        return std::move(arr);
    }
    CStakePntArray out;
    out.reserve(qsizetype(order.size()));
    const CStakePntArray& src = arr;
    for (int k : order)
        out.append(src[k]);
    return out;
}

bool IsOrderOf(const COrder& order, qsizetype n)
{
    if (qsizetype(order.size()) != n)
        return false;
    std::vector<bool> arrSeen(order.size(), false);
    for (int k : order) {
        if (k < 0 || qsizetype(k) >= n || arrSeen[size_t(k)])
            return false;
        arrSeen[size_t(k)] = true;
    }
    return true;
}

} // namespace

void CStakoraDoc::PermuteRecordsAndRows(const COrder& order)
{
    if (RowsMatchRecords()) {
        // Every row shows its record: the rows move with the records, their
        // colours and remarks with them; only the mileage differences are new.
        std::vector<CPointListRow> arrRows = m_listPoints.TakeAllRows();
        m_arrPntProp = Reordered(m_arrPntProp, order);
        PermuteInPlace(arrRows.data(), order);
        const CStakePntArray& arrRecords = m_arrPntProp;
        double dPrev = 0;
        for (size_t i = 0; i < arrRows.size(); ++i) {
            CPointListRow& row = arrRows[i];
            row.nRecord = int(i);
            const double dMileage = arrRecords[qsizetype(i)].dMileage;
            row.dDiff = dMileage - dPrev;
            dPrev = dMileage;
        }
        m_listPoints.SetAllRows(std::move(arrRows));
    } else {
        m_listPoints.DeleteAllItems();
        m_arrPntProp = Reordered(m_arrPntProp, order);
        FillPointList(false);
    }
}

void CStakoraDoc::ApplyOrder(const COrder& order, CReorderUndo* pUndo, bool bReport)
{
    if (!IsOrderOf(order, m_arrPntProp.size()))
        return;
    if (pUndo) {
        pUndo->order = CPackedOrder(order);
        pUndo->pRowsBefore.reset();
    }
    if (RowsMatchRecords()) {
        PermuteRecordsAndRows(order);
    } else {
        // The list has edits that the refill drops: keep the rows as they
        // are for the undo.
        std::vector<CPointListRow> arrRows = m_listPoints.TakeAllRows();
        if (pUndo)
            pUndo->pRowsBefore = std::make_unique<CPackedRows>(std::move(arrRows));
        m_arrPntProp = Reordered(m_arrPntProp, order);
        FillPointList(false);
    }
    // The refilled list reports the house kinds it cannot name, in list order.
    if (CMessageSink* pSink = bReport ? Sink() : nullptr)
        for (qsizetype i = 0; i < m_arrPntProp.size(); ++i)
            if (HasHouseKindFault(m_arrPntProp.at(i)))
                ReportCheck(pSink, ECheckKind::HouseKind, int(i), m_arrPntProp.at(i).strName,
                            QCoreApplication::translate("CStakoraDoc", "房屋类型有误"));
    emit pointsReordered();
}

void CStakoraDoc::RevertOrder(CReorderUndo& undo)
{
    const COrder order = undo.order.Unpack();
    if (!IsOrderOf(order, m_arrPntProp.size()))
        return;
    COrder inverse(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        inverse[size_t(order[i])] = int(i);
    if (!undo.pRowsBefore) {
        PermuteRecordsAndRows(inverse);
        emit pointsReordered();
        return;
    }
    // The rows as they were: a row that showed record k unedited shows it
    // again, with the colour and remark the list holds for it now and the
    // 里程差 of its place in the records' order.
    std::vector<CPointListRow> arrNow = m_listPoints.TakeAllRows();
    m_arrPntProp = Reordered(m_arrPntProp, inverse);
    const bool bNowMatch = arrNow.size() == order.size();
    const CStakePntArray& arrRecords = m_arrPntProp;
    std::vector<CPointListRow> arrRows = undo.pRowsBefore->Unpack([&](int k) {
        CPointListRow row;
        row.nRecord = k;
        const POWSTAKE_PNT_PROP& rec = arrRecords[k];
        row.dDiff = rec.dMileage - (k > 0 ? arrRecords[k - 1].dMileage : 0.0);
        if (bNowMatch && arrNow[size_t(inverse[size_t(k)])].nRecord == inverse[size_t(k)]) {
            const CPointListRow& now = arrNow[size_t(inverse[size_t(k)])];
            row.crBack = now.crBack;
            row.strRemark = now.strRemark;
        } else {
            row.crBack = TypeRowColor(rec.nType);
            row.strRemark = RemarkText(rec);
        }
        return row;
    });
    undo.pRowsBefore.reset();
    m_listPoints.SetAllRows(std::move(arrRows));
    emit pointsReordered();
}
