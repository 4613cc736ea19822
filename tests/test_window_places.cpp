// What the window remembers and how the user gets around, offscreen: recent
// files, dropped files, the folder file dialogs start in, the window's size
// and layout, find and go to row.
#include "app/FindBar.h"
#include "app/TqStakoraDlg.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Helpers that reach the recent-files menu and deliver a file to the window by drag and drop.
class PlacesTest : public CWindowFixture
{
protected:
    // Finds the menu by object name and emits aboutToShow, so its items are built as they would be
    // when opened; a missing menu returns null without the signal being emitted.
    QMenu* RecentMenu()
    {
        auto* pMenu = Dlg().menuBar()->findChild<QMenu*>(QStringLiteral("recentfiles"));
        if (pMenu)
            emit pMenu->aboutToShow();
        return pMenu;
    }

    // Sends drag-enter and then drop with the same URL and modifiers; the Ctrl modifier is what
    // turns an open into a merge. The ASSERT returns only from this helper when the enter is
    // refused, so the drop is never sent.
    void Drop(const QString& strPath, Qt::KeyboardModifiers modifiers)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(strPath)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_pDlg.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_pDlg.get(), &drop);
    }
};

} // namespace

TEST_F(PlacesTest, RecentFilesAreRememberedWithFullPathsAndMissingOnesGreyed)
{
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    const QString strGone = Write(QStringLiteral("gone.dat"), OTHER_DAT);
    for (const QString& s : {strGone, strOther, m_strLine})
        Open(s);
    QFile::remove(strGone);
    EXPECT_EQ(Dlg().m_arrRecent, QStringList({m_strLine, strOther, strGone}));

    // Remembered by the next window; the menu names each file with its path as tooltip.
    NewWindow();
    QMenu* pMenu = RecentMenu();
    ASSERT_NE(pMenu, nullptr);
    const QList<QAction*> arrItems = pMenu->actions();
    ASSERT_GE(arrItems.size(), 3);
    EXPECT_EQ(arrItems[0]->text(), QStringLiteral("&1 line.dat"));
    EXPECT_EQ(arrItems[0]->toolTip(), m_strLine);
    EXPECT_TRUE(arrItems[1]->isEnabled());
    EXPECT_FALSE(arrItems[2]->isEnabled()) << "a file that is gone is greyed";

    // Chosen: it opens; the missing ones can be removed.
    arrItems[1]->trigger();
    EXPECT_EQ(Dlg().Doc().FilePath(), strOther);
    EXPECT_EQ(Dlg().m_arrRecent.first(), strOther);
    // The clean-up item is found by its text and drops only the entry whose file no longer exists.
    for (QAction* pAction : RecentMenu()->actions())
        if (pAction->text() == QStringLiteral("移除不存在的文件"))
            pAction->trigger();
    EXPECT_EQ(Dlg().m_arrRecent, QStringList({strOther, m_strLine}));

    // Nine at most.
    for (int i = 0; i < 12; ++i)
        Open(Write(QStringLiteral("f%1.dat").arg(i), OTHER_DAT));
    EXPECT_EQ(Dlg().m_arrRecent.size(), CTqStakoraDlg::RECENT_COUNT);
    EXPECT_EQ(Dlg().m_arrRecent.first(), Path(QStringLiteral("f11.dat")));
}

// A plain drop opens the file's 8 rows; a Ctrl drop adds the other file's 2 points for 10 rows and
// keeps the current path. Neither shows a file dialog.
TEST_F(PlacesTest, ADroppedFileOpensAndWithCtrlMerges)
{
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    Drop(m_strLine, Qt::NoModifier);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    Drop(strOther, Qt::ControlModifier);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine) << "a merge keeps the current file";
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 10);
    EXPECT_TRUE(m_prompt.m_arrFileDialogs.empty());

    // Dropped over unsaved edits, a file to open asks first.
    m_prompt.m_arrAnswers = {IDCANCEL};
    Drop(strOther, Qt::NoModifier);
    EXPECT_EQ(Dlg().Doc().FilePath(), m_strLine);
    EXPECT_EQ(m_prompt.m_arrMessages.back().strCaption, QStringLiteral("系统提示"));
}

// An empty file answer cancels the dialog. Before any file is opened the dialog's start folder is
// empty; after opening sub/a.dat it is that file's folder.
TEST_F(PlacesTest, FileDialogsStartInTheCurrentFilesFolderElseTheLastOne)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    const QString strSub = Write(QStringLiteral("sub/a.dat"), OTHER_DAT);
    m_prompt.m_arrFileAnswers.push_back(QString());
    Dlg().OnCommand(ID_FILE_OPEN); // cancelled: no folder yet
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strFolder, QString());
    Open(strSub);
    m_prompt.m_arrFileAnswers.push_back(QString());
    Dlg().OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strFolder, Path(QStringLiteral("sub")));

    // A new window without a file starts where the last dialog went.
    NewWindow();
    m_prompt.m_arrFileAnswers.push_back(QString());
    Dlg().OnCommand(ID_FILE_MERGE);
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strFolder, Path(QStringLiteral("sub")));
}

// Events are processed so the resize and move take effect before the size is read. The new
// window's layout flag is already 0 before RestorePlacement, which must report success for the
// size check to mean anything.
TEST_F(PlacesTest, TheWindowComesBackAsItWasLeft)
{
    Dlg().OnCommand(ID_VIEW_SWITCH_LAYOUT);
    Dlg().resize(900, 640);
    Dlg().move(40, 30);
    QApplication::processEvents();
    const QSize size = Dlg().size();
    NewWindow();
    EXPECT_EQ(Dlg().m_bGraphAbove, 0);
    ASSERT_TRUE(Dlg().RestorePlacement());
    QApplication::processEvents();
    EXPECT_EQ(Dlg().size(), size);
    // A graph taller than it is wide is taken as the side-by-side layout.
    EXPECT_TRUE(Dlg().m_graph.geometry().height() > Dlg().m_graph.geometry().width())
        << "the graph stands left of the list";
}

// Ctrl+F shows the find bar with focus in its box. The lowercase "a002-0" matches a name
// containing "A002-0", so the search matches part of a name and ignores case.
TEST_F(PlacesTest, FindAndGoToRow)
{
    Open(QStringLiteral(STAKORA_EXAMPLE_LINE));
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    QTest::keyClick(m_pDlg.get(), Qt::Key_F, Qt::ControlModifier);
    CFindBar& bar = *Dlg().m_pFindBar;
    ASSERT_TRUE(bar.isVisible());
    ASSERT_TRUE(bar.m_edtFind->hasFocus());
    QTest::keyClicks(bar.m_edtFind, QStringLiteral("a002-0"));
    QTest::keyClick(bar.m_edtFind, Qt::Key_Return);
    const int nFirst = Dlg().m_wndList.GetSelectionMark();
    ASSERT_GE(nFirst, 0);
    EXPECT_TRUE(Dlg().Doc().List().GetItemText(nFirst, COL_NAME).contains(QStringLiteral("A002-0")))
        << "part of the name, any case";
    // F3 moves to a later match and Shift+F3 goes back to the first one.
    QTest::keyClick(m_pDlg.get(), Qt::Key_F3);
    const int nSecond = Dlg().m_wndList.GetSelectionMark();
    EXPECT_GT(nSecond, nFirst);
    QTest::keyClick(m_pDlg.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), nFirst);
    // Esc in the box closes the bar, not the window.
    QTest::keyClick(bar.m_edtFind, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    // A text with no match shows "未找到" in the bar and leaves the selection where it was.
    bar.m_edtFind->setText(QStringLiteral("no such point"));
    Dlg().OnCommand(ID_EDIT_FIND_NEXT);
    EXPECT_EQ(bar.m_lblNote->text(), QStringLiteral("未找到"));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), nFirst);

    // Go to row by 序号, also after a sort has put the rows in another order.
    Dlg().OnListColumnClick(COL_NAME);
    m_prompt.m_arrTextAnswers = {QStringLiteral("123")};
    QTest::keyClick(m_pDlg.get(), Qt::Key_G, Qt::ControlModifier);
    const int nRow = Dlg().m_wndList.GetSelectionMark();
    EXPECT_EQ(Dlg().Doc().List().GetItemText(nRow, COL_SEQNO), QStringLiteral("123"));
    m_prompt.m_arrTextAnswers = {QStringLiteral("99999")};
    Dlg().OnCommand(ID_EDIT_GOTO);
    EXPECT_EQ(m_prompt.m_arrMessages.back().strText, QStringLiteral("没有序号为99999的点"));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), nRow);
}

// For i = 0 the name is "K1-000a1" and for i = 999999 it is "K1000-999a1"; row 999998 is renamed
// "needle". Warnings are turned off before loading.
TEST(FindOnABigList, NamesAndRowNumbersAreFoundAcrossAMillionRows)
{
    CStakoraDoc doc;
    CXYHPTArray arrPoints(1000000);
    for (int i = 0; i < arrPoints.size(); ++i)
        arrPoints[i].name = QStringLiteral("K%1-%2a1").arg(i / 1000 + 1).arg(i % 1000, 3, 10, QLatin1Char('0'));
    arrPoints[999998].name = QStringLiteral("needle");
    doc.Settings().bWarning = 0;
    doc.LoadPoints(arrPoints);
    const CPointListModel& list = doc.List();
    // "NEEDLE" finds "needle" regardless of case. A start of 5 with the flag false still finds row
    // 999998. "K1000-999" is part of the last row's name.
    EXPECT_EQ(list.FindName(QStringLiteral("NEEDLE"), 0, true), 999998);
    EXPECT_EQ(list.FindName(QStringLiteral("needle"), 5, false), 999998) << "round the start";
    EXPECT_EQ(list.FindName(QStringLiteral("K1000-999"), -1, true), 999999);
    EXPECT_EQ(list.FindName(QStringLiteral("nothing"), 0, true), -1);
    // The row with 序号 777777 is row 777777, so "1000000" is one past the last row and is not
    // found.
    EXPECT_EQ(list.FindSeqNo(QStringLiteral("777777")), 777777);
    EXPECT_EQ(list.FindSeqNo(QStringLiteral("1000000")), -1);
}
