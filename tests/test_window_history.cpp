// The window and its history of edits, offscreen with scripted answers: undo
// and redo by key, menu, row menu and toolbar, and the questions that keep
// work from being lost (an open over unsaved edits, lines that a save would
// drop, a file changed on disk since it was read).
#include "app/TqStakoraDlg.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Helpers over the fixture's window that read rows from the document's list and drive edits
// through OnCommand, with answers queued in m_prompt before each command runs.
class HistoryTest : public CWindowFixture
{
protected:
    // Collects the name column of every row in list order, so one comparison catches both a
    // missing row and rows in a changed order; an empty list gives an empty list.
    QStringList Names()
    {
        QStringList lst;
        for (int r = 0; r < Dlg().Doc().List().GetItemCount(); ++r)
            lst << Dlg().Doc().List().GetItemText(r, COL_NAME);
        return lst;
    }

    // Puts the selection mark on the row, then queues IDOK before sending the delete, so that the
    // confirmation the delete raises finds its answer already waiting.
    void Delete(int nRow)
    {
        Dlg().m_wndList.SetSelectionMark(nRow);
        m_prompt.m_arrAnswers.push_back(IDOK);
        Dlg().OnCommand(ID_LIST_DELETE);
    }

    // The action text includes the tab and shortcut, so expectations on it carry the "\tCtrl+Z" or
    // "\tCtrl+Y" tail.
    QString MenuText(int nId) { return Dlg().CommandAction(nId)->text(); }
};

} // namespace

// A freshly opened file has nothing to undo or redo. Deleting row 2 makes the undo label "删除
// A001-002f1w10h5t0", which is the name of that row in the loaded file.
TEST_F(HistoryTest, KeysMenusAndToolbarUndoAndRedo)
{
    Open(m_strLine);
    const QStringList arrLoaded = Names();
    EXPECT_FALSE(Dlg().CommandAction(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(Dlg().CommandAction(ID_EDIT_REDO)->isEnabled());
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QStringLiteral("撤销\tCtrl+Z"));

    Delete(2);
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), QStringLiteral("撤销 删除 A001-002f1w10h5t0\tCtrl+Z"));
    EXPECT_TRUE(Dlg().CommandAction(ID_EDIT_UNDO)->isEnabled());
    EXPECT_TRUE(Dlg().Doc().IsModified());
    // The toolbar buttons are found by object name, "tool" followed by the command id; ASSERT ends
    // the test instead of using a null button.
    auto* pUndoButton = Dlg().m_pToolBar->findChild<QToolButton*>(QStringLiteral("tool%1").arg(ID_EDIT_UNDO));
    auto* pRedoButton = Dlg().m_pToolBar->findChild<QToolButton*>(QStringLiteral("tool%1").arg(ID_EDIT_REDO));
    ASSERT_NE(pUndoButton, nullptr);
    ASSERT_NE(pRedoButton, nullptr);
    // The tooltip carries the same label as the menu item but without the shortcut part.
    EXPECT_EQ(pUndoButton->toolTip(), QStringLiteral("撤销 删除 A001-002f1w10h5t0"));
    EXPECT_FALSE(pUndoButton->icon().isNull());

    // The row menu names the edit too.
    std::unique_ptr<QMenu> pMenu(Dlg().CreateListMenu(nullptr));
    QStringList arrItems;
    for (QAction* pAction : pMenu->actions())
        if (pAction->data().toInt() == ID_EDIT_UNDO || pAction->data().toInt() == ID_EDIT_REDO)
            arrItems << pAction->text() + (pAction->isEnabled() ? QString() : QStringLiteral("(off)"));
    EXPECT_EQ(arrItems, QStringList({QStringLiteral("撤销 删除 A001-002f1w10h5t0"), QStringLiteral("重做(off)")}));

    // The test waits until the window is active before sending keys to the list, and stops if that
    // never happens.
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    Dlg().m_wndList.setFocus();
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Names(), arrLoaded);
    // Undoing the only edit clears the modified flag, so the history knows which point matches the
    // file on disk.
    EXPECT_FALSE(Dlg().Doc().IsModified()) << "undone back to the file as opened";
    EXPECT_EQ(MenuText(ID_EDIT_REDO), QStringLiteral("重做 删除 A001-002f1w10h5t0\tCtrl+Y"));
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Names().size(), arrLoaded.size() - 1);
    // Ctrl+Z followed by Ctrl+Shift+Z leaves one row fewer again, so the Shift form redoes just as
    // Ctrl+Y does.
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Names().size(), arrLoaded.size() - 1);
    QTest::mouseClick(pUndoButton, Qt::LeftButton);
    EXPECT_EQ(Names(), arrLoaded);
    QTest::mouseClick(pRedoButton, Qt::LeftButton);
    EXPECT_EQ(Names().size(), arrLoaded.size() - 1);
}

// Eight edits in all, each expected to leave exactly one history entry: move up, move down,
// insert, delete, two column sorts, the sort command and the merge. Rows: 8 loaded, plus 1
// inserted, minus 1 deleted, plus 2 merged, gives 10.
TEST_F(HistoryTest, EveryListEditCanBeUndone)
{
    Open(m_strLine);
    const QStringList arrLoaded = Names();
    Dlg().m_wndList.SetSelectionMark(3);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    Dlg().OnCommand(ID_LIST_MOVE_DOWN);
    Dlg().OnCommand(ID_POPUP_INSERT);
    Delete(5);
    Dlg().OnListColumnClick(COL_NAME);
    Dlg().OnListColumnClick(COL_X);
    Dlg().OnCommand(ID_LIST_SORT); // asks first: the edits are unsaved
    // The merge takes its file from the file-answer queue and its save question from the answer
    // queue, so both are queued before the command is sent.
    m_prompt.m_arrFileAnswers.push_back(Write(QStringLiteral("other.dat"), OTHER_DAT));
    m_prompt.m_arrAnswers.push_back(IDNO); // merge without saving
    Dlg().OnCommand(ID_FILE_MERGE);
    EXPECT_EQ(Names().size(), 10);
    EXPECT_EQ(Dlg().History().Stack().count(), 8);

    // Undo is repeated until its action turns disabled, which happens once the stack is used up.
    while (Dlg().CommandAction(ID_EDIT_UNDO)->isEnabled())
        Dlg().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Names(), arrLoaded);
    EXPECT_FALSE(Dlg().Doc().IsModified());
    // The sort toggle returns to 0 with the rows, and the point data drops back to the 8 loaded
    // points, so undoing the merge also removes the merged points from the data and not only from
    // the list.
    EXPECT_EQ(Dlg().Doc().m_bSortToggle, 0);
    EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 8) << "the merged points went with the merge";
}

TEST_F(HistoryTest, OpenWithUnsavedEditsAsksFirst)
{
    Open(m_strLine);
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    Delete(1);
    // Clears what the delete recorded, so only the open's own question is counted.
    m_prompt.m_arrMessages.clear();

    // Cancel: nothing changes, no file is asked for.
    m_prompt.m_arrAnswers = {IDCANCEL};
    m_prompt.m_arrFileAnswers = {strOther};
    Dlg().OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
              QStringLiteral("文件%1已编辑，\r\n打开其他文件前是否保存修改？").arg(m_strLine));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Names().size(), 7);
    EXPECT_EQ(m_prompt.m_arrFileAnswers.size(), 1u);

    // Yes: saved, then the other file opens with a history of its own.
    m_prompt.m_arrAnswers = {IDYES};
    Dlg().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Dlg().Doc().FilePath(), strOther);
    EXPECT_EQ(Read(m_strLine).count('\n'), 7);
    EXPECT_FALSE(Dlg().CommandAction(ID_EDIT_UNDO)->isEnabled());

    // No: the edits are given up.
    Delete(0);
    m_prompt.m_arrAnswers = {IDNO};
    m_prompt.m_arrFileAnswers = {m_strLine};
    Dlg().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Read(strOther), QByteArray(OTHER_DAT));
    EXPECT_FALSE(Dlg().Doc().IsModified());

    // The command line's file asks the same, with the full path in the title.
    Delete(0);
    const QString strCwd = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    m_prompt.m_arrMessages.clear();
    m_prompt.m_arrAnswers = {IDNO};
    EXPECT_TRUE(Dlg().OpenPointFile(QStringLiteral("other.dat")));
    QDir::setCurrent(strCwd);
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(Dlg().Doc().FilePath(), strOther);
    EXPECT_EQ(Dlg().windowTitle(), QStringLiteral("泰启电力数据转换软件 V2.01 -- ") + strOther);
}

// The file has one extra line that cannot be read as a point, so saving warns that one line will
// not be written.
TEST_F(HistoryTest, SaveSaysWhichLinesItWillNotWrite)
{
    const QString strPath = Write(QStringLiteral("bad.dat"), QByteArray(LINE_DAT) + "not a point\n");
    Open(strPath);
    Delete(1);
    m_prompt.m_arrMessages.clear();

    // Cancelling the warning leaves the file, bad line included, untouched on disk and the
    // document still modified.
    m_prompt.m_arrAnswers = {IDCANCEL};
    Dlg().OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_TRUE(m_prompt.m_arrMessages[0].strText.startsWith(QStringLiteral("打开的文件中有1行数据无法读取")));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_TRUE(Read(strPath).contains("not a point"));
    EXPECT_TRUE(Dlg().Doc().IsModified());

    m_prompt.m_arrAnswers = {IDOK};
    Dlg().OnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(Read(strPath).contains("not a point"));
    EXPECT_FALSE(Dlg().Doc().IsModified());
    // Once written, the file has no such lines: no more questions.
    m_prompt.m_arrMessages.clear();
    Delete(1);
    // The second clear drops the delete's confirmation, so an empty record means the save itself
    // asked nothing.
    m_prompt.m_arrMessages.clear();
    Dlg().OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
}

// The file is replaced on disk after it was opened, so the save must notice the change and ask
// first.
TEST_F(HistoryTest, SaveAsksBeforeOverwritingAFileChangedOnDisk)
{
    Open(m_strLine);
    Delete(1);
    // Another program writes the file.
    Write(QStringLiteral("line.dat"), OTHER_DAT);
    m_prompt.m_arrMessages.clear();

    // Cancelling leaves the other program's content in place. Confirming then writes the 7
    // remaining lines over it.
    m_prompt.m_arrAnswers = {IDCANCEL};
    Dlg().OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
              QStringLiteral("文件%1在打开后已被其他程序修改或替换，\r\n保存将覆盖它。\r\n是否继续保存？").arg(m_strLine));
    EXPECT_EQ(Read(m_strLine), QByteArray(OTHER_DAT));

    m_prompt.m_arrAnswers = {IDOK};
    Dlg().OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(Read(m_strLine).count('\n'), 7);
    // Written by the window itself: the next save asks nothing.
    m_prompt.m_arrMessages.clear();
    Delete(1);
    m_prompt.m_arrMessages.clear();
    Dlg().OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
}
