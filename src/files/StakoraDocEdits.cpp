// The edits of the document: list rows moved, taken, put back, inserted and
// rewritten; records reordered; whole states exchanged. Each has a reverse,
// so the window's history can undo and redo it exactly.
#include "files/StakoraDoc.h"

#include "model/PointName.h"
#include "model/Vocabulary.h"

// Orders ------------------------------------------------------------------------

CPackedOrder::CPackedOrder(const COrder& order)
    : m_nSize(qsizetype(order.size()))
{
    // Runs of consecutive positions, as (start, length) pairs, when that is
    // smaller than the order itself.
    std::vector<qint32> arrRuns;
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && order[j] == order[j - 1] + 1)
            ++j;
        arrRuns.push_back(order[i]);
        arrRuns.push_back(qint32(j - i));
        if (arrRuns.size() >= order.size())
            break;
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
    for (size_t k = 0; k + 1 < m_arrRuns.size(); k += 2)
        for (qint32 i = 0; i < m_arrRuns[k + 1]; ++i)
            order.push_back(m_arrRuns[k] + i);
    return order;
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

// The records in a new order, moved when the array is not shared, else copied.
CStakePntArray Reordered(CStakePntArray& arr, const COrder& order)
{
    CStakePntArray out;
    out.reserve(qsizetype(order.size()));
    if (arr.isDetached()) {
        for (int k : order)
            out.append(std::move(arr[k]));
    } else {
        const CStakePntArray& src = arr;
        for (int k : order)
            out.append(src[k]);
    }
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
        std::vector<CPointListRow> arrOld = m_listPoints.TakeAllRows();
        m_arrPntProp = Reordered(m_arrPntProp, order);
        std::vector<CPointListRow> arrRows;
        arrRows.reserve(order.size());
        double dPrev = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            CPointListRow row = std::move(arrOld[size_t(order[i])]);
            row.nRecord = int(i);
            const double dMileage = std::as_const(m_arrPntProp)[qsizetype(i)].dMileage;
            row.dDiff = dMileage - dPrev;
            dPrev = dMileage;
            arrRows.push_back(std::move(row));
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
        pUndo->pBefore.reset();
    }
    if (RowsMatchRecords()) {
        PermuteRecordsAndRows(order);
    } else {
        // The list has edits that the refill drops: keep the rows and the
        // records as they are for the undo.
        if (pUndo) {
            pUndo->pBefore = std::make_unique<CDocState>();
            pUndo->pBefore->arrRows = m_listPoints.TakeAllRows();
            pUndo->pBefore->arrPntProp = m_arrPntProp;
            pUndo->pBefore->nUnreadLines = m_nUnreadLines;
        } else {
            m_listPoints.DeleteAllItems();
        }
        m_arrPntProp = Reordered(m_arrPntProp, order);
        FillPointList(false);
    }
    // The refilled list reports the house kinds it cannot name, in list order.
    if (CMessageSink* pSink = bReport ? Sink() : nullptr)
        for (qsizetype i = 0; i < m_arrPntProp.size(); ++i)
            if (HasHouseKindFault(m_arrPntProp.at(i)))
                ReportCheck(pSink, ECheckKind::HouseKind, int(i), m_arrPntProp.at(i).strName,
                            QStringLiteral("房屋类型有误"));
    emit pointsReordered();
}

void CStakoraDoc::RevertOrder(CReorderUndo& undo)
{
    if (undo.pBefore) {
        m_listPoints.DeleteAllItems();
        m_arrPntProp = std::move(undo.pBefore->arrPntProp);
        m_listPoints.SetAllRows(std::move(undo.pBefore->arrRows));
        undo.pBefore.reset();
    } else {
        const COrder order = undo.order.Unpack();
        if (!IsOrderOf(order, m_arrPntProp.size()))
            return;
        COrder inverse(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            inverse[size_t(order[i])] = int(i);
        PermuteRecordsAndRows(inverse);
    }
    emit pointsReordered();
}
