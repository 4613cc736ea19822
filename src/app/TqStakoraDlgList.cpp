// The main window's list commands: move, delete, insert, the property
// dialog, the sorts, undo and redo, the row menu.
#include "app/TqStakoraDlg.h"

#include "app/CommandTable.h"
#include "app/FindBar.h"
#include "commands/EditCommands.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/PntPropRow.h"
#include "dialogs/UserPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <memory>

namespace {

QString Text(const char* psz)
{
    return QCoreApplication::translate("CTqStakoraDlg", psz);
}

} // namespace

// List editing -----------------------------------------------------------------------
// List edits (move, delete, insert, properties) change the list rows only; the
// records and the graph stay as last loaded until a save rebuilds them. Sorts
// reorder the records and refill the list. Every edit goes into the history.

void CTqStakoraDlg::OnListMoveUp()
{
    const int r = m_wndList.GetSelectionMark();
    if (r <= 0 || r >= m_doc.List().GetItemCount())
        return;
    Push(new CMoveRowCommand(m_doc, r, r - 1));
    m_wndList.SetSelectionMark(r - 1);
}

void CTqStakoraDlg::OnListMoveDown()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r + 1 >= m_doc.List().GetItemCount())
        return;
    Push(new CMoveRowCommand(m_doc, r, r + 1));
    m_wndList.SetSelectionMark(r + 1);
}

void CTqStakoraDlg::OnListDelete()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_doc.List().GetItemCount())
        return;
    const QString strAsk = tr("确认删除数据") + m_doc.List().GetItemText(r, COL_NAME);
    if (m_pPrompt->MessageBox(strAsk, tr("删除提示"), MB_OKCANCEL) != IDOK)
        return;
    Push(new CDeleteRowCommand(m_doc, r));
    // The row that took its place (the new last row at the end) is selected.
    m_wndList.SetSelectionMark(qMin(r, m_doc.List().GetItemCount() - 1));
}

void CTqStakoraDlg::OnListInsert()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_doc.List().GetItemCount())
        return;
    // An empty row before the selected one, numbered with the row count; the
    // selected row keeps the selection. Filled through the property dialog.
    Push(new CInsertRowCommand(m_doc, r));
}

void CTqStakoraDlg::OnListProperties()
{
    ShowPointProperties(m_wndList.GetSelectionMark());
}

void CTqStakoraDlg::ShowPointProperties(int nRow)
{
    if (nRow < 0 || nRow >= m_doc.List().GetItemCount())
        return;
    CPntPropDlg dlg(this);
    // The row's texts, and the type, stake, sub-type and feature number of
    // the row's own name (also for rows inserted or moved since the load).
    FillPntPropDlg(dlg, m_doc, nRow);
    m_nCurType = dlg.m_nCurType;
    m_nCurStake = dlg.m_nCurStake;
    m_nCurSubType = dlg.m_nCurSubType;
    m_strCurFeatureNo = dlg.m_strCurFeatureNo;
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString strDuplicate = DuplicateNameMessage(m_doc.List(), dlg.m_strName, nRow);
    if (!strDuplicate.isEmpty())
        m_pPrompt->MessageBox(strDuplicate);
    const CPointRowTexts texts = PntPropDlgTexts(dlg);
    Push(new CSetRowCommand(m_doc, nRow, texts.arrTexts, texts.nMask));
    m_nCurType = dlg.m_nType;
    m_nCurStake = dlg.m_nStake;
    m_nCurSubType = dlg.m_nSubType;
    m_strCurFeatureNo = dlg.m_strFeatureNo;
}

void CTqStakoraDlg::OnListSort()
{
    if (!AskSortQuestion())
        return;
    Push(new CSortCommand(m_doc));
}

void CTqStakoraDlg::OnUndo()
{
    m_history.Undo();
}

void CTqStakoraDlg::OnRedo()
{
    m_history.Redo();
}

void CTqStakoraDlg::OnListColumnClick(int nColumn)
{
    CMessageBatch batch(*this);
    if (nColumn == COL_MILEAGE) {
        OnListSort();
        return;
    }
    if (nColumn >= COL_NAME && nColumn <= COL_H)
        Push(new CColumnSortCommand(m_doc, nColumn));
}

void CTqStakoraDlg::OnListDblClick(int nRow)
{
    if (nRow < 0)
        return;
    m_wndList.SetSelectionMark(nRow);
    ShowPointProperties(nRow);
}

QMenu* CTqStakoraDlg::CreateListMenu(QWidget* pParent)
{
    auto* pMenu = new QMenu(pParent);
    pMenu->setObjectName(QStringLiteral("menu197"));
    for (int nId : ListMenuLayout()) {
        if (nId == 0) {
            pMenu->addSeparator();
            continue;
        }
        const CCommand* pCommand = FindCommand(nId);
        QString strText = pCommand && pCommand->pszMenu ? Text(pCommand->pszMenu) : QString();
        if (nId == ID_EDIT_UNDO)
            strText = HistoryEntryText(strText, m_history.Stack().undoText());
        else if (nId == ID_EDIT_REDO)
            strText = HistoryEntryText(strText, m_history.Stack().redoText());
        QAction* pAction = pMenu->addAction(strText);
        pAction->setData(nId);
        pAction->setEnabled(IsCommandEnabled(nId));
    }
    return pMenu;
}

void CTqStakoraDlg::OnListRClick(int nRow, const QPoint& ptGlobal)
{
    // A right click on empty space shows nothing.
    if (nRow < 0 || nRow >= m_doc.List().GetItemCount())
        return;
    // The clicked row is the one the menu's commands act on.
    if (m_wndList.GetSelectionMark() != nRow)
        m_wndList.SetSelectionMark(nRow);
    std::unique_ptr<QMenu> pMenu(CreateListMenu(this));
    QAction* pChosen = pMenu->exec(ptGlobal);
    if (pChosen)
        OnCommand(pChosen->data().toInt());
}


// Find and go to ----------------------------------------------------------------------

void CTqStakoraDlg::OnFind()
{
    m_pFindBar->Open();
}

void CTqStakoraDlg::OnFindNext()
{
    FindName(true);
}

void CTqStakoraDlg::OnFindPrevious()
{
    FindName(false);
}

void CTqStakoraDlg::FindName(bool bForward)
{
    const QString strText = m_pFindBar->Text().trimmed();
    if (strText.isEmpty()) {
        m_pFindBar->Open();
        return;
    }
    const int nRow = m_doc.List().FindName(strText, m_wndList.GetSelectionMark(), bForward);
    m_pFindBar->SetNotFound(nRow < 0);
    if (nRow < 0)
        return;
    m_wndList.SetSelectionMark(nRow);
    m_wndList.EnsureRowVisible(nRow);
}

void CTqStakoraDlg::OnGotoRow()
{
    const int nCurrent = m_wndList.GetSelectionMark();
    const QString strSeqNo =
        m_pPrompt->AskText(tr("转到行"), tr("序号:"),
                           nCurrent >= 0 ? m_doc.List().GetItemText(nCurrent, COL_SEQNO) : QString());
    if (strSeqNo.trimmed().isEmpty())
        return;
    const int nRow = m_doc.List().FindSeqNo(strSeqNo);
    if (nRow < 0) {
        m_pPrompt->MessageBox(tr("没有序号为%1的点").arg(strSeqNo.trimmed()), tr("转到行"),
                              MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_wndList.SetSelectionMark(nRow);
    m_wndList.EnsureRowVisible(nRow);
}
