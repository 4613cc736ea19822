/*
 * Each undo command pairs a document operation with its reverse. A move swaps from and to, and a
 * delete keeps the taken row to put back. An insert makes the row once and later restores the
 * snapshot taken on undo, and a property edit snapshots the row before writing. Sorts record a
 * reorder undo on their first redo and replay it afterwards, while a merge exchanges whole
 * document states. Cost estimates the bytes each command keeps, which the history adds up.
 */
#include "commands/EditCommands.h"

#include "export/PointSort.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString RowName(const CStakoraDoc& doc, int nRow)
{
    return doc.List().GetItemText(nRow, COL_NAME);
}

// Counts the struct plus two bytes per UTF-16 unit of each text. For example, a row with texts of
// 3 and 5 characters costs sizeof(CRowSnapshot) + 16.
qsizetype SnapshotCost(const CRowSnapshot& snap)
{
    qsizetype n = qsizetype(sizeof(CRowSnapshot));
    for (const QString& s : snap.arrTexts)
        n += s.size() * 2;
    return n;
}

} // namespace

// The label is built at construction, so it names the row before the move; a lower nTo means a
// move up.
CMoveRowCommand::CMoveRowCommand(CStakoraDoc& doc, int nFrom, int nTo)
    : CEditCommand(doc, (nTo < nFrom ? QCoreApplication::translate("CEditCommand", "上移 ") : QCoreApplication::translate("CEditCommand", "下移 ")) + RowName(doc, nFrom)),
      m_nFrom(nFrom), m_nTo(nTo)
{
}

void CMoveRowCommand::redo()
{
    m_doc.MoveRow(m_nFrom, m_nTo);
}

void CMoveRowCommand::undo()
{
    m_doc.MoveRow(m_nTo, m_nFrom);
}

// The row name is read now, while the row still exists.
CDeleteRowCommand::CDeleteRowCommand(CStakoraDoc& doc, int nRow)
    : CEditCommand(doc, QCoreApplication::translate("CEditCommand", "删除 ") + RowName(doc, nRow)), m_nRow(nRow)
{
}

void CDeleteRowCommand::redo()
{
    // The snapshot taken here is what undo puts back at the same index.
    m_row = m_doc.TakeRow(m_nRow);
}

void CDeleteRowCommand::undo()
{
    m_doc.PutRow(m_nRow, m_row);
}

qsizetype CDeleteRowCommand::Cost() const
{
    return SnapshotCost(m_row);
}

CInsertRowCommand::CInsertRowCommand(CStakoraDoc& doc, int nRow)
    : CEditCommand(doc, QCoreApplication::translate("CEditCommand", "插入")), m_nRow(nRow)
{
}

void CInsertRowCommand::redo()
{
    // The first time the row is made (its 序号 is the row count then); after
    // an undo the same row comes back.
    if (!m_bDone) {
        m_doc.InsertEmptyRow(m_nRow);
        m_bDone = true;
    } else {
        m_doc.PutRow(m_nRow, m_row);
    }
}

void CInsertRowCommand::undo()
{
    // Taking the row keeps its contents, so the next redo puts back this same row rather than a
    // new empty one.
    m_row = m_doc.TakeRow(m_nRow);
}

CSetRowCommand::CSetRowCommand(CStakoraDoc& doc, int nRow, const QString (&arrTexts)[LIST_COLUMN_COUNT],
                               quint16 nMask)
    : CEditCommand(doc, QCoreApplication::translate("CEditCommand", "属性 ") + RowName(doc, nRow)), m_nRow(nRow), m_nMask(nMask)
{
    for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
        m_arrTexts[c] = arrTexts[c];
}

void CSetRowCommand::redo()
{
    // The snapshot is taken again on every redo, so undo restores the row exactly as it was just
    // before this write.
    m_before = m_doc.RowSnapshot(m_nRow);
    m_doc.SetRowTexts(m_nRow, m_arrTexts, m_nMask);
}

void CSetRowCommand::undo()
{
    m_doc.RestoreRow(m_nRow, m_before);
}

// Counts the saved row plus the new texts, at two bytes per character.
qsizetype CSetRowCommand::Cost() const
{
    qsizetype n = SnapshotCost(m_before);
    for (const QString& s : m_arrTexts)
        n += s.size() * 2;
    return n;
}

CSortCommand::CSortCommand(CStakoraDoc& doc)
    : CEditCommand(doc, QCoreApplication::translate("CEditCommand", "排序"))
{
}

void CSortCommand::redo()
{
    if (!m_bDone) {
        // Only this first run sorts and records the previous order in m_undo, so the sort's
        // messages come from here alone. Later redos apply the recorded order.
        RunSortCommand(m_doc, &m_undo);
        m_bDone = true;
    } else {
        m_doc.ApplyOrder(m_undo.order.Unpack(), &m_undo, false);
    }
}

void CSortCommand::undo()
{
    m_doc.RevertOrder(m_undo);
}

namespace {

QString ColumnSortText(int nColumn)
{
    switch (nColumn) {
    case COL_NAME: return QCoreApplication::translate("CEditCommand", "按点名排序");
    case COL_X: return QCoreApplication::translate("CEditCommand", "按X排序");
    case COL_Y: return QCoreApplication::translate("CEditCommand", "按Y排序");
    case COL_H: return QCoreApplication::translate("CEditCommand", "按H排序");
    default: return QCoreApplication::translate("CEditCommand", "排序");
    }
}

} // namespace

// When the document's toggle is set at construction, the command is labelled as a reversal instead
// of a column sort.
CColumnSortCommand::CColumnSortCommand(CStakoraDoc& doc, int nColumn)
    : CEditCommand(doc, doc.m_bSortToggle ? QCoreApplication::translate("CEditCommand", "倒序") : ColumnSortText(nColumn)), m_nColumn(nColumn)
{
}

void CColumnSortCommand::redo()
{
    if (!m_bDone) {
        // The toggle is recorded on both sides of the sort so that undo and redo restore it along
        // with the order.
        m_bToggleBefore = m_doc.m_bSortToggle;
        RunColumnSortCommand(m_doc, m_nColumn, &m_undo);
        m_bToggleAfter = m_doc.m_bSortToggle;
        m_bDone = true;
    } else {
        m_doc.ApplyOrder(m_undo.order.Unpack(), &m_undo, false);
        m_doc.m_bSortToggle = m_bToggleAfter;
    }
}

void CColumnSortCommand::undo()
{
    m_doc.RevertOrder(m_undo);
    m_doc.m_bSortToggle = m_bToggleBefore;
}

CMergeCommand::CMergeCommand(CStakoraDoc& doc, const QString& strPath, CDocState&& before)
    : CEditCommand(doc, QCoreApplication::translate("CEditCommand", "导入合并 ") + QFileInfo(strPath).fileName()), m_state(std::move(before))
{
}

// m_bSkipRedo starts true, so the redo run by the push does nothing. After that, each undo and
// redo swaps the kept state with the document's, which alternates between the states before and
// after the merge.
void CMergeCommand::redo()
{
    // The merge itself was done before the command was pushed.
    if (m_bSkipRedo) {
        m_bSkipRedo = false;
        return;
    }
    m_doc.SwapState(m_state);
}

void CMergeCommand::undo()
{
    m_doc.SwapState(m_state);
}
