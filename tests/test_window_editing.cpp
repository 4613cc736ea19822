// The editing commands of the main window, offscreen, with scripted answers
// and the real dialogs: move up and down, delete, insert, the property
// dialog, the sorts, the context menu, the settings with DH.ini, help, and
// the merge that must not lose unsaved edits.
#include "app/TqStakoraDlg.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/StakoraSetup.h"
#include "export/PointSort.h"
#include "model/Vocabulary.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Points out of mileage order, and the three points of one house (numbers 3, 1, 2).
const char* const UNSORTED_DAT =
    "0.000,0.000,1.000,A001\n"
    "60.000,0.000,1.000,A002_A003-004\n"
    "30.000,1.000,1.000,A001-002f3h5t50\n"
    "10.000,0.000,1.000,A001_A002-001\n"
    "20.000,1.000,1.000,A001-002f1h5t50\n"
    "50.000,0.000,1.000,A002\n"
    "25.000,1.000,1.000,A001-002f2h5t50\n"
    "100.000,0.000,1.000,A003\n";

const QString SAVE_ERROR = QStringLiteral("Save file Open Error, for Test");
const QString SORT_QUESTION = QStringLiteral("先前未保存的编辑将无法恢复,是否继续?");

class EditingTest : public CWindowFixture
{
protected:
    // The open command; the file must open.
    void Open(const QString& strPath)
    {
        // Any history left from an earlier opening is cleared, so each Open starts from an empty
        // history whatever the test did before.
        m_pDlg->History().Clear();
        // The path is queued as the answer that the file dialog raised by ID_FILE_OPEN takes, so
        // no real dialog is shown.
        m_prompt.m_arrFileAnswers.push_back(strPath);
        Dlg().OnCommand(ID_FILE_OPEN);
        // The document must report exactly the path that was given; a failed open stops the helper
        // here.
        ASSERT_EQ(Dlg().Doc().FilePath(), strPath);
    }

    CPointListModel& List() { return m_pDlg->Doc().List(); }

    // Collects the text of one column for each row in display order. A whole column can then be
    // compared in one step with a QStringList such as LINE_NAMES.
    QStringList Column(int nCol)
    {
        QStringList arr;
        for (int i = 0; i < List().GetItemCount(); ++i)
            arr << List().GetItemText(i, nCol);
        return arr;
    }

    // Reads the names from the document's record array and not from the list. Tests compare this
    // with Column(COL_NAME) to tell an edit that changed only the list from one that changed the
    // records.
    QStringList RecordNames() const
    {
        QStringList arr;
        for (const POWSTAKE_PNT_PROP& rec : m_pDlg->Doc().Points())
            arr << rec.strName;
        return arr;
    }

    // Runs a command that may open a modal dialog of type TDialog; fnAnswer
    // gets the dialog on screen and closes it (a dialog it leaves open is
    // cancelled). True when the dialog came up.
    template <class TDialog>
    bool RunWithDialog(const std::function<void()>& fnCommand, const std::function<void(TDialog&)>& fnAnswer)
    {
        // Stays false unless the timer finds a modal widget of type TDialog.
        bool bShown = false;
        // A zero timer fires inside the event loop of the first modal dialog that fnCommand opens,
        // because exec() blocks until that dialog closes. The lambda captures by reference, which
        // works only because processEvents below runs the timer before this function returns.
        QTimer::singleShot(0, [&]() {
            // qobject_cast gives null when no modal widget is up or when it is of another type, so
            // a dialog of the wrong kind counts as not shown.
            auto* pDlg = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            if (!pDlg)
                return;
            bShown = true;
            fnAnswer(*pDlg);
            // A dialog that fnAnswer left open is rejected so its modal loop ends and fnCommand
            // can return.
            if (pDlg->isVisible())
                pDlg->reject();
        });
        fnCommand();
        // When no dialog came up, the timer has not fired yet. Running it here keeps it from
        // firing later, after the captured locals are gone.
        QApplication::processEvents(); // the timer runs also when no dialog came
        return bShown;
    }

    bool RunProperties(int nId, const std::function<void(CPntPropDlg&)>& fnAnswer)
    {
        return RunWithDialog<CPntPropDlg>([&]() { Dlg().OnCommand(nId); }, fnAnswer);
    }

    bool RunSettings(const std::function<void(CStakoraSetup&)>& fnAnswer)
    {
        return RunWithDialog<CStakoraSetup>([&]() { Dlg().OnCommand(ID_SETTINGS); }, fnAnswer);
    }

    // Clicks a button of a dialog by its id (1 OK, 2 Cancel).
    static void Click(QDialog& dlg, int nId)
    {
        // Buttons are found by an object name that is their numeric id, as the ids 1 and 2 the
        // tests pass here.
        QPushButton* pButton = dlg.findChild<QPushButton*>(QString::number(nId));
        ASSERT_NE(pButton, nullptr) << nId;
        QTest::mouseClick(pButton, Qt::LeftButton);
    }

};

// The point names of the line file m_strLine, in the order the file holds them. Each test that
// opens that file expects this order from both the list and the records as long as nothing has
// changed them.
const QStringList LINE_NAMES = {
    QStringLiteral("A001"),          QStringLiteral("A001_A002-001"), QStringLiteral("A001-002f1w10h5t0"),
    QStringLiteral("A001-002f2w10h5t0"), QStringLiteral("A001-003g1"), QStringLiteral("A002"),
    QStringLiteral("A002_A003-004"), QStringLiteral("A003"),
};

// Moving, deleting and inserting rows ---------------------------------------------

TEST_F(EditingTest, ListCommandsWithoutASelectionDoNothing)
{
    Open(m_strLine);
    // A selection mark of -1 means no row is selected.
    Dlg().m_wndList.SetSelectionMark(-1);
    ASSERT_EQ(Dlg().m_wndList.GetSelectionMark(), -1);
    // Each command that needs a row must leave the list exactly as loaded when nothing is
    // selected.
    for (int nId : {ID_LIST_MOVE_UP, ID_POPUP_MOVE_UP, ID_LIST_MOVE_DOWN, ID_POPUP_MOVE_DOWN, ID_LIST_DELETE,
                    ID_POPUP_DELETE, ID_POPUP_INSERT}) {
        Dlg().OnCommand(nId);
        EXPECT_EQ(Column(COL_NAME), LINE_NAMES) << nId;
    }
    // Without a selection, neither properties command may bring up the dialog.
    for (int nId : {ID_LIST_PROPERTIES, ID_POPUP_PROPERTIES})
        EXPECT_FALSE(RunProperties(nId, [](CPntPropDlg&) {})) << nId;
    // A double click reported on row -1 must be ignored as well.
    Dlg().OnListDblClick(-1);
    // Nothing may ask or report anything, and the document must stay unmodified.
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);
}

// One move to check: a command, the row selected before it, and the row where that row's content
// should end up.
struct CMoveCase
{
    int nId;
    int nRow;      // selected row
    // The two are equal at the edges: row 0 moved up, and row 7, the last of eight, moved down.
    int nNewRow;   // where it ends (nRow: nothing happens)
};

TEST_F(EditingTest, MovesSwapWholeRowsFollowTheSelectionAndLeaveTheRecords)
{
    // Each command runs at both edges, where nothing happens, and on a middle row, where the row
    // moves by one, for example row 3 up to 2.
    const CMoveCase cases[] = {
        {ID_LIST_MOVE_UP, 0, 0},   {ID_POPUP_MOVE_UP, 0, 0},   {ID_LIST_MOVE_UP, 3, 2},
        {ID_POPUP_MOVE_UP, 7, 6},  {ID_LIST_MOVE_DOWN, 7, 7},  {ID_POPUP_MOVE_DOWN, 7, 7},
        {ID_LIST_MOVE_DOWN, 3, 4}, {ID_POPUP_MOVE_DOWN, 0, 1},
    };
    for (const CMoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << c.nId << " on row " << c.nRow);
        // The file is reopened for each case, so every case starts from the loaded order with
        // nothing modified.
        Open(m_strLine);
        // The numbers and remarks are saved before the move so the test can check that they travel
        // with the name and are not renumbered.
        const QStringList arrSeq = Column(COL_SEQNO);
        const QStringList arrRemarks = Column(COL_REMARK);
        // The colour of the moved row must follow it to its new position.
        const unsigned crMoved = List().GetRowColor(c.nRow);
        Dlg().m_wndList.SetSelectionMark(c.nRow);
        Dlg().OnCommand(c.nId);

        QStringList arrNames = LINE_NAMES;
        QStringList arrSeqMoved = arrSeq;
        QStringList arrRemarksMoved = arrRemarks;
        // For rows next to each other, QStringList::move is the same as a swap: moving 3 to 2
        // gives the order 0, 1, 3, 2, 4, and so on.
        arrNames.move(c.nRow, c.nNewRow);
        arrSeqMoved.move(c.nRow, c.nNewRow); // 序号 moves with its row
        arrRemarksMoved.move(c.nRow, c.nNewRow);
        EXPECT_EQ(Column(COL_NAME), arrNames);
        EXPECT_EQ(Column(COL_SEQNO), arrSeqMoved);
        EXPECT_EQ(Column(COL_REMARK), arrRemarksMoved);
        EXPECT_EQ(List().GetRowColor(c.nNewRow), crMoved);
        EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), c.nNewRow);
        // Only a move that really changed the order marks the document as modified.
        EXPECT_EQ(Dlg().Doc().IsModified(), c.nNewRow != c.nRow ? 1 : 0);
        // A list edit: the records and the graph stay as loaded.
        EXPECT_EQ(RecordNames(), LINE_NAMES);
        // The graph data is also left alone: index nRow still holds the name that was loaded
        // there.
        EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.at(c.nRow).name, LINE_NAMES.at(c.nRow));
    }
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
}

TEST_F(EditingTest, MovedRowsAreSavedInTheirNewOrder)
{
    Open(m_strLine);
    // Row 4 (A001-003g1) goes above row 3 (A001-002f2w10h5t0).
    Dlg().m_wndList.SetSelectionMark(4);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    Dlg().OnCommand(ID_FILE_SAVE);
    QByteArray expected = LINE_DAT;
    // The expected file is the original with just those two lines swapped, so no other line may
    // change.
    expected.replace("1021.000,2020.000,51.000,A001-002f2w10h5t0\n1030.000,2012.000,50.000,A001-003g1\n",
                     "1030.000,2012.000,50.000,A001-003g1\n1021.000,2020.000,51.000,A001-002f2w10h5t0\n");
    EXPECT_EQ(Read(m_strLine), expected);
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);
    // Before the save, row 3 still showed the number that the moved row brought with it. The save
    // numbers the rows again from their position, so row 3 shows 3.
    EXPECT_EQ(List().GetItemText(3, COL_SEQNO), QStringLiteral("3")); // renumbered by the save
}

TEST_F(EditingTest, DeleteAsksWithThePointsNameAndCancelKeepsTheRow)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(2);
    // The scripted answers are used in order: the first delete gets Cancel and the second gets OK.
    m_prompt.m_arrAnswers = {IDCANCEL, IDOK};
    Dlg().OnCommand(ID_LIST_DELETE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    // The question names the point of the selected row, here row 2.
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, QStringLiteral("确认删除数据A001-002f1w10h5t0"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCaption, QStringLiteral("删除提示"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OKCANCEL));
    EXPECT_EQ(Column(COL_NAME), LINE_NAMES);
    EXPECT_EQ(Dlg().Doc().IsModified(), 0);

    // The popup command asks the same question and, with OK, removes row 2.
    Dlg().OnCommand(ID_POPUP_DELETE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, QStringLiteral("确认删除数据A001-002f1w10h5t0"));
    QStringList arrNames = LINE_NAMES;
    arrNames.removeAt(2);
    EXPECT_EQ(Column(COL_NAME), arrNames);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
    // Deleting is a list edit: the records keep all eight names.
    EXPECT_EQ(RecordNames(), LINE_NAMES);
    // The row that took its place is selected; at the end the new last row.
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 2);
    // Row 6 is the last of the seven rows left. After it is deleted, the selection moves back to
    // the new last row, 5.
    Dlg().m_wndList.SetSelectionMark(6);
    Dlg().OnCommand(ID_LIST_DELETE);
    EXPECT_EQ(List().GetItemCount(), 6);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 5);
}

// A new empty row is inserted at the selected index, and the row that was selected moves down by
// one.
TEST_F(EditingTest, InsertPutsAnEmptyNumberedRowBeforeTheSelection)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(3);
    Dlg().OnCommand(ID_POPUP_INSERT);
    ASSERT_EQ(List().GetItemCount(), 9);
    // The new row's number is the row count before the insert (8), not its position.
    EXPECT_EQ(List().GetItemText(3, COL_SEQNO), QStringLiteral("8")); // rows before the insertion
    // Column 0 holds the number, so every later column of the new row is empty.
    for (int c = 1; c < LIST_COLUMN_COUNT; ++c)
        EXPECT_EQ(List().GetItemText(3, c), QString()) << c;
    EXPECT_EQ(List().GetItemText(4, COL_NAME), LINE_NAMES.at(3));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 4); // the selected row keeps the selection
    EXPECT_EQ(Dlg().Doc().IsModified(), 1) << "an inserted row is an unsaved edit";
    EXPECT_EQ(RecordNames(), LINE_NAMES);
}

TEST_F(EditingTest, KeysRunTheListCommands)
{
    Open(m_strLine);
    // The window has to be active and the list has to have focus, or the key clicks would not
    // reach the list's shortcuts.
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    Dlg().m_wndList.setFocus();
    Dlg().m_wndList.SetSelectionMark(3);
    // Ctrl+Up moves row 3 to row 2, and two presses of Ctrl+Down then take it to row 4.
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(List().GetItemText(2, COL_NAME), LINE_NAMES.at(3));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 2);
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(List().GetItemText(4, COL_NAME), LINE_NAMES.at(3));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 4);

    // Delete asks its usual question, and the scripted OK removes the selected row, which leaves 7
    // rows.
    m_prompt.m_arrAnswers = {IDOK};
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_Delete);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, QStringLiteral("确认删除数据") + LINE_NAMES.at(3));
    EXPECT_EQ(List().GetItemCount(), 7);

    // F4 runs the sort. The delete left an unsaved edit, so the sort asks first, and Cancel keeps
    // the list as it is.
    m_prompt.m_arrAnswers = {IDCANCEL};
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_F4);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, SORT_QUESTION);
}

// The property dialog ---------------------------------------------------------------

TEST_F(EditingTest, PropertiesShowTheRowAndOkWritesItBack)
{
    Open(m_strLine);
    // A remark is written straight into the list. Because the dialog shows it, the dialog reads
    // the row from the list and not from the records.
    List().SetItemText(2, COL_REMARK, QStringLiteral("旧备注"));
    Dlg().m_wndList.SetSelectionMark(2);
    // The difference column is saved here so the test can check that OK does not change it.
    const QString strDiff = List().GetItemText(2, COL_DIFF);
    const bool bShown = RunProperties(ID_LIST_PROPERTIES, [](CPntPropDlg& dlg) {
        EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("A001-002f1w10h5t0"));
        EXPECT_EQ(dlg.m_edtX->text(), QStringLiteral("1020.000"));
        EXPECT_EQ(dlg.m_edtRemark->toPlainText(), QStringLiteral("旧备注"));
        EXPECT_EQ(dlg.m_cbFeatureType->currentIndex(), int(PT_HOUSE));
        EXPECT_EQ(dlg.m_cbStake->currentText(), QStringLiteral("A001"));
        EXPECT_EQ(dlg.m_edtFeatureNo->text(), QStringLiteral("002"));
        EXPECT_TRUE(dlg.m_cbMethod->isEnabled());
        // The width and height of the name: Apply composes the same name again.
        EXPECT_EQ(dlg.m_edtWidth->text(), QStringLiteral("10"));
        EXPECT_EQ(dlg.m_edtHeight->text(), QStringLiteral("5"));
        // Apply rebuilds the name from the feature fields. It must give back the same name, so the
        // width and height read from the name go into it again.
        QTest::mouseClick(dlg.m_btnApply, Qt::LeftButton);
        EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("A001-002f1w10h5t0"));
        dlg.m_edtName->setText(QStringLiteral("A001-007f1w10h5t0"));
        dlg.m_edtX->setText(QStringLiteral("1020.500"));
        dlg.m_edtY->setText(QStringLiteral("2010.500"));
        dlg.m_edtH->setText(QStringLiteral("51.500"));
        dlg.m_edtFeatureNo->setText(QStringLiteral("007"));
        dlg.m_edtRemark->setPlainText(QStringLiteral("新备注"));
        // OK writes the edited fields back into row 2.
        Click(dlg, 1);
    });
    ASSERT_TRUE(bShown);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_EQ(List().GetItemText(2, COL_NAME), QStringLiteral("A001-007f1w10h5t0"));
    EXPECT_EQ(List().GetItemText(2, COL_X), QStringLiteral("1020.500"));
    EXPECT_EQ(List().GetItemText(2, COL_Y), QStringLiteral("2010.500"));
    EXPECT_EQ(List().GetItemText(2, COL_H), QStringLiteral("51.500"));
    EXPECT_EQ(List().GetItemText(2, COL_REMARK), QStringLiteral("新备注"));
    // The row keeps its number 2, and the difference column keeps its old text.
    EXPECT_EQ(List().GetItemText(2, COL_SEQNO), QStringLiteral("2"));
    EXPECT_EQ(List().GetItemText(2, COL_DIFF), strDiff);
    // The dialog's memory; a list edit that leaves the records alone and
    // counts as unsaved.
    EXPECT_EQ(Dlg().m_nCurType, int(PT_HOUSE));
    EXPECT_EQ(Dlg().m_nCurStake, 0);
    EXPECT_EQ(Dlg().m_strCurFeatureNo, QStringLiteral("007"));
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
    EXPECT_EQ(RecordNames(), LINE_NAMES);
    // The marked point follows the row's new coordinates.
    EXPECT_EQ(Dlg().m_graph.CurX(), 1020.5);
}

TEST_F(EditingTest, PropertiesCancelledChangeNothing)
{
    Open(m_strLine);
    // Both properties commands are tried on the same row. Cancel must throw away the edited name.
    for (int nId : {ID_LIST_PROPERTIES, ID_POPUP_PROPERTIES}) {
        Dlg().m_wndList.SetSelectionMark(4);
        const bool bShown = RunProperties(nId, [](CPntPropDlg& dlg) {
            dlg.m_edtName->setText(QStringLiteral("A001-009m"));
            Click(dlg, 2);
        });
        EXPECT_TRUE(bShown) << nId;
        EXPECT_EQ(Column(COL_NAME), LINE_NAMES);
    }
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
}

TEST_F(EditingTest, DoubleClickOnARowOpensItsProperties)
{
    Open(m_strLine);
    // Pending events are processed first so the list is laid out and visualRect gives a real
    // rectangle.
    QApplication::processEvents();
    const QRect rc = Dlg().m_wndList.visualRect(List().index(4, COL_NAME));
    ASSERT_TRUE(rc.isValid());
    QString strName;
    // A double click at the centre of row 4 opens the properties of that row, A001-003g1, and
    // selects it.
    const bool bShown = RunWithDialog<CPntPropDlg>(
        [&]() { QTest::mouseDClick(Dlg().m_wndList.viewport(), Qt::LeftButton, {}, rc.center()); },
        [&](CPntPropDlg& dlg) {
            strName = dlg.m_edtName->text();
            Click(dlg, 2);
        });
    ASSERT_TRUE(bShown);
    EXPECT_EQ(strName, QStringLiteral("A001-003g1"));
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 4);
}

TEST_F(EditingTest, PropertiesReportADuplicateNameAndStoreTheRowAnyway)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(2);
    // Row 2 is given the name that row 6 already has.
    ASSERT_TRUE(RunProperties(ID_POPUP_PROPERTIES, [](CPntPropDlg& dlg) {
        dlg.m_edtName->setText(QStringLiteral("A002_A003-004"));
        Click(dlg, 1);
    }));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    // The report gives the row that already has the name: 6, its index in LINE_NAMES. A single OK
    // button only informs, and the name is stored anyway.
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, QStringLiteral("第6行,点名A002_A003-004已存在,请更改"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OK));
    EXPECT_EQ(List().GetItemText(2, COL_NAME), QStringLiteral("A002_A003-004"));

    // Its own name again is no duplicate.
    Dlg().m_wndList.SetSelectionMark(5);
    // Row 5 keeps its own name A002. No new report comes, so a row is not compared with itself.
    ASSERT_TRUE(RunProperties(ID_LIST_PROPERTIES, [](CPntPropDlg& dlg) { Click(dlg, 1); }));
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 1u);
}

TEST_F(EditingTest, PropertiesOfAnInsertedRowOpenAndFillIt)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(5);
    // The insert puts a new row at index 5, and the selection follows A002 to row 6, so row 5 is
    // selected again by hand.
    Dlg().OnCommand(ID_POPUP_INSERT);
    Dlg().m_wndList.SetSelectionMark(5); // the new row, not in the records
    // The new row has no record: there are still eight records.
    ASSERT_EQ(Dlg().Doc().Points().size(), 8);
    const bool bShown = RunProperties(ID_POPUP_PROPERTIES, [](CPntPropDlg& dlg) {
        EXPECT_EQ(dlg.m_edtName->text(), QString());
        // The stake list comes from the three stakes of the file even when the row itself is
        // empty.
        EXPECT_EQ(dlg.m_cbStake->count(), 3);
        // Compose a single-point feature at the stake A001.
        dlg.m_cbFeatureType->setCurrentIndex(PT_SINGLE);
        // The change handler is called by hand because setting the index from code gives the test
        // no user event. The handler prepares the fields for a single-point feature.
        dlg.OnSelchangeFeatureType();
        dlg.m_cbStake->setCurrentIndex(0);
        dlg.m_edtFeatureNo->setText(QStringLiteral("006"));
        // Apply builds the name from stake A001 and feature number 006 for a single-point feature:
        // A001-006m.
        QTest::mouseClick(dlg.m_btnApply, Qt::LeftButton);
        EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("A001-006m"));
        dlg.m_edtX->setText(QStringLiteral("1040"));
        dlg.m_edtY->setText(QStringLiteral("2015"));
        dlg.m_edtH->setText(QStringLiteral("50"));
        Click(dlg, 1);
    });
    ASSERT_TRUE(bShown);
    EXPECT_EQ(List().GetItemText(5, COL_NAME), QStringLiteral("A001-006m"));
    EXPECT_EQ(Dlg().m_nCurType, int(PT_SINGLE));
    EXPECT_EQ(Dlg().m_strCurFeatureNo, QStringLiteral("006"));

    // The document is marked modified directly, and then the save runs.
    Dlg().Doc().SetModified(true);
    Dlg().OnCommand(ID_FILE_SAVE);
    // The new row is written in its list place, between A001-003g1 and A002, and its coordinates
    // are written with three decimals (1040 becomes 1040.000).
    EXPECT_TRUE(Read(m_strLine).contains("1030.000,2012.000,50.000,A001-003g1\n"
                                         "1040.000,2015.000,50.000,A001-006m\n"
                                         "1050.000,2020.000,52.000,A002\n"));
    // After the save the records are built from the list again, so record 5 now exists and has the
    // single-point type.
    EXPECT_EQ(Dlg().Doc().Points().at(5).nType, int(PT_SINGLE));
}

TEST_F(EditingTest, PropertiesOfAMovedRowShowThatRowsOwnPoint)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(4); // the river point A001-003g1
    // After the move, record 3 is still the house point, but row 3 shows the river point.
    Dlg().OnCommand(ID_LIST_MOVE_UP);    // now row 3, where the house's record is
    ASSERT_EQ(Dlg().Doc().Points().at(3).nType, int(PT_HOUSE));
    int nType = -1;
    QString strFeatureNo;
    QString strStake;
    ASSERT_TRUE(RunProperties(ID_LIST_PROPERTIES, [&](CPntPropDlg& dlg) {
        nType = dlg.m_cbFeatureType->currentIndex();
        strFeatureNo = dlg.m_edtFeatureNo->text();
        strStake = dlg.m_cbStake->currentText();
        Click(dlg, 2);
    }));
    // The dialog shows the river point in the row, not the house record at the same index, and the
    // window remembers the river type.
    EXPECT_EQ(nType, int(PT_RIVER));
    EXPECT_EQ(strFeatureNo, QStringLiteral("003"));
    EXPECT_EQ(strStake, QStringLiteral("A001"));
    EXPECT_EQ(Dlg().m_nCurType, int(PT_RIVER));
}

// Sorts --------------------------------------------------------------------------------

TEST_F(EditingTest, SortCommandOrdersTheRecordsAndRefillsTheList)
{
    // The file holds its points out of order, with the three points of one house stored as 3, 1,
    // 2.
    Open(Write(QStringLiteral("unsorted.dat"), UNSORTED_DAT));
    // Expected order: the first field rises, and the house points come as 1, 2, 3.
    const QStringList arrSorted = {
        QStringLiteral("A001"),           QStringLiteral("A001_A002-001"), QStringLiteral("A001-002f1h5t50"),
        QStringLiteral("A001-002f2h5t50"), QStringLiteral("A001-002f3h5t50"), QStringLiteral("A002"),
        QStringLiteral("A002_A003-004"),  QStringLiteral("A003"),
    };
    for (int nId : {ID_LIST_SORT, ID_POPUP_SORT}) {
        // A save puts the document in a clean state in file order, so the sort finds no unsaved
        // edits.
        Dlg().OnCommand(ID_FILE_SAVE); // clean state, file order
        ASSERT_EQ(Dlg().Doc().IsModified(), 0);
        Dlg().OnCommand(nId);
        // With nothing unsaved, the sort runs without asking. It changes both records and list and
        // leaves the document modified.
        EXPECT_TRUE(m_prompt.m_arrMessages.empty()) << nId; // nothing unsaved: no question
        EXPECT_EQ(RecordNames(), arrSorted) << nId;
        EXPECT_EQ(Column(COL_NAME), arrSorted) << nId;
        EXPECT_EQ(Dlg().Doc().IsModified(), 1) << nId;
        // The unsorted file is written and opened again so the second command also starts from
        // file order.
        Open(Write(QStringLiteral("unsorted.dat"), UNSORTED_DAT));
    }
}

TEST_F(EditingTest, SortCommandAsksFirstWhenEditsAreUnsaved)
{
    Open(m_strLine);
    // The expected order comes from sorting a copy of the loaded records with the same sort
    // function the sort command uses.
    CStakePntArray expected = Dlg().Doc().Points();
    SortPointsByMileageAndFeature(expected, nullptr);

    Dlg().m_wndList.SetSelectionMark(7);
    // Moving the last row up leaves an unsaved edit, so the sort has to ask first.
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    const QStringList arrMoved = Column(COL_NAME);
    // The answers are used in order: Cancel for the sort command, then OK for the column click.
    m_prompt.m_arrAnswers = {IDCANCEL, IDOK};
    Dlg().OnCommand(ID_LIST_SORT);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, SORT_QUESTION);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCaption, QStringLiteral("提示"));
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OKCANCEL));
    EXPECT_EQ(Column(COL_NAME), arrMoved); // Cancel: the edits stay

    // A click on 里程 is the sort command: OK, and the moves are gone.
    Dlg().OnListColumnClick(COL_MILEAGE);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, SORT_QUESTION);
    QStringList arrExpected;
    for (const POWSTAKE_PNT_PROP& rec : expected)
        arrExpected << rec.strName;
    EXPECT_EQ(Column(COL_NAME), arrExpected);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
}

TEST_F(EditingTest, SortCommandWarnsOfRepeatedPointNumbersOnlyWithWarningsOn)
{
    QByteArray bytes = LINE_DAT;
    // The second house point gets the name of the first, so feature 002 has the point number 1
    // twice.
    bytes.replace("A001-002f2w10h5t0", "A001-002f1w10h5t0");
    const QString strPath = Write(QStringLiteral("twice.dat"), bytes);
    for (int bWarning : {1, 0}) {
        // The setting is changed before the file opens. The messages are cleared after opening, so
        // only what the sort itself reports is counted.
        Dlg().Doc().Settings().bWarning = bWarning;
        Open(strPath);
        m_prompt.m_arrMessages.clear();
        Dlg().OnCommand(ID_LIST_SORT);
        // The repeated feature is reported only when warnings are on. With warnings off the sort
        // reports nothing.
        EXPECT_EQ(m_prompt.Texts(),
                  bWarning ? QStringList({QStringLiteral("重复地物名称:A001-002,请核实修改...")}) : QStringList())
            << bWarning;
    }
}

TEST_F(EditingTest, ColumnClicksSortThenReverseWithOneSharedToggle)
{
    Open(m_strLine);
    Dlg().m_wndList.SetSelectionMark(0);
    // The move leaves an unsaved edit, yet a heading click sorts without asking.
    Dlg().OnCommand(ID_LIST_MOVE_DOWN); // an unsaved edit: no question all the same
    QStringList arrAscending = LINE_NAMES;
    // std::sort on QString compares UTF-16 code units, so '-' comes before '_' and
    // A001-002f1w10h5t0 sorts ahead of A001_A002-001.
    std::sort(arrAscending.begin(), arrAscending.end());
    QStringList arrDescending = arrAscending;
    std::reverse(arrDescending.begin(), arrDescending.end());

    // Real clicks on the heading 点名.
    CHeaderCtrlCl& header = Dlg().m_wndList.m_Header;
    // Clicks the middle of a column's section, in the coordinates of the header's viewport, as a
    // user would.
    const auto ClickHeading = [&header](int nCol) {
        const int x = header.sectionViewportPosition(nCol) + header.sectionSize(nCol) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
    };
    // The expectations fit one toggle shared by all columns. When the toggle is 0, a click sorts
    // ascending by the clicked column and sets it to 1. When it is 1, a click reverses the current
    // order and sets it to 0.
    ClickHeading(COL_NAME);
    EXPECT_EQ(Column(COL_NAME), arrAscending);
    EXPECT_EQ(RecordNames(), arrAscending);
    EXPECT_EQ(Dlg().Doc().m_bSortToggle, 1);
    ClickHeading(COL_NAME);
    EXPECT_EQ(Column(COL_NAME), arrDescending);
    EXPECT_EQ(Dlg().Doc().m_bSortToggle, 0);
    ClickHeading(COL_NAME);
    EXPECT_EQ(Column(COL_NAME), arrAscending);
    // Another heading after a sort reverses the current order.
    Dlg().OnListColumnClick(COL_Y);
    EXPECT_EQ(Column(COL_NAME), arrDescending);
    EXPECT_EQ(Dlg().Doc().m_bSortToggle, 0);
    // X ascending: 1000, 1010, 1020, 1021, 1030, ...: the file's order.
    Dlg().OnListColumnClick(COL_X);
    EXPECT_EQ(Column(COL_NAME), LINE_NAMES);
    // Headings without a sort.
    for (int nCol : {COL_SEQNO, COL_DIFF, COL_TYPE, COL_REMARK}) {
        Dlg().OnListColumnClick(nCol);
        EXPECT_EQ(Column(COL_NAME), LINE_NAMES) << nCol;
        EXPECT_EQ(Dlg().Doc().m_bSortToggle, 1) << nCol;
    }
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_EQ(Dlg().Doc().IsModified(), 1); // left as the move set it
}

// The context menu ---------------------------------------------------------------------

TEST_F(EditingTest, ContextMenuHoldsTheListCommands)
{
    // The menu has no parent, so unique_ptr owns it and deletes it at the end of the scope.
    std::unique_ptr<QMenu> pMenu(Dlg().CreateListMenu(nullptr));
    QStringList arrItems;
    // Each action is written as text=command id from its data, with a dash for each separator. The
    // joined string fixes both the order of the items and the id each one sends.
    for (QAction* pAction : pMenu->actions())
        arrItems << (pAction->isSeparator() ? QStringLiteral("-")
                                            : pAction->text() + u'=' + QString::number(pAction->data().toInt()));
    EXPECT_EQ(arrItems.join(u'|'), QStringLiteral("上 移=32780|下 移=32781|-|删 除=32782|-|排 序=32800|-|"
                                                  "插 入=32837|属 性=32783|-|撤销=57643|重做=57644"));
}

TEST_F(EditingTest, RightClickOnARowShowsTheMenuWhoseCommandsActOnThatRow)
{
    Open(m_strLine);
    QApplication::processEvents();
    // Row 0 is selected, but the right click is on row 3, so the menu's insert has to act on the
    // row that was clicked.
    Dlg().m_wndList.SetSelectionMark(0);
    QWidget* pViewport = Dlg().m_wndList.viewport();
    const QPoint pt = Dlg().m_wndList.visualRect(List().index(3, COL_NAME)).center();

    // Chooses the menu item with the text strItem (empty: closes the menu);
    // returns whether a menu came up.
    const auto RightClick = [&](const QPoint& ptAt, const QString& strItem) {
        bool bShown = false;
        QTimer::singleShot(0, [&]() {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pMenu)
                return;
            bShown = true;
            for (QAction* pAction : pMenu->actions())
                if (!strItem.isEmpty() && pAction->text() == strItem) {
                    QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAction).center());
                    return;
                }
            pMenu->close();
        });
        // Press, context menu event, release: the same order of events that a real right click
        // produces.
        QTest::mousePress(pViewport, Qt::RightButton, {}, ptAt);
        QContextMenuEvent ev(QContextMenuEvent::Mouse, ptAt, pViewport->mapToGlobal(ptAt));
        QApplication::sendEvent(pViewport, &ev);
        QTest::mouseRelease(pViewport, Qt::RightButton, {}, ptAt);
        QApplication::processEvents();
        return bShown;
    };

    // The insert acted on row 3: a new empty row is there, and A001-002f2w10h5t0 has moved to row
    // 4.
    EXPECT_TRUE(RightClick(pt, QStringLiteral("插 入")));
    ASSERT_EQ(List().GetItemCount(), 9);
    EXPECT_EQ(List().GetItemText(3, COL_NAME), QString());
    EXPECT_EQ(List().GetItemText(4, COL_NAME), LINE_NAMES.at(3));

    // A menu closed without a choice must change nothing.
    EXPECT_TRUE(RightClick(pt, QString())); // closed: nothing happens
    EXPECT_EQ(List().GetItemCount(), 9);

    // Below the last row: no menu.
    const QPoint ptEmpty(pt.x(), pViewport->height() - 2);
    ASSERT_FALSE(Dlg().m_wndList.indexAt(ptEmpty).isValid());
    EXPECT_FALSE(RightClick(ptEmpty, QString()));
}

TEST_F(EditingTest, TheKeyboardsMenuKeyShowsNoContextMenu)
{
    // Only a right click on a row brings up the list's menu; a context menu
    // asked for from the keyboard is swallowed like every other one.
    Open(m_strLine);
    QApplication::processEvents();
    Dlg().m_wndList.SetSelectionMark(3);
    QWidget* pViewport = Dlg().m_wndList.viewport();
    const QPoint pt = Dlg().m_wndList.visualRect(List().index(3, COL_NAME)).center();
    bool bShown = false;
    QTimer::singleShot(0, [&]() {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            bShown = true;
            pPopup->close();
        }
    });
    // Only the reason Keyboard is different from a right click; the point is still over row 3.
    QContextMenuEvent ev(QContextMenuEvent::Keyboard, pt, pViewport->mapToGlobal(pt));
    QApplication::sendEvent(pViewport, &ev);
    QApplication::processEvents();
    EXPECT_FALSE(bShown);
    // No popup came and the list still has its eight rows.
    EXPECT_EQ(List().GetItemCount(), 8);
}

// Settings --------------------------------------------------------------------------------

TEST_F(EditingTest, SettingsDialogShowsTheDefaultsWithoutDHIniAndCancelChangesNothing)
{
    // With no DH.ini in the test folder, the dialog has to show the built-in defaults.
    ASSERT_FALSE(QFile::exists(Path(QStringLiteral("DH.ini"))));
    ASSERT_TRUE(RunSettings([](CStakoraSetup& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("参数设置"));
        EXPECT_EQ(dlg.m_edtInitVal->text(), QStringLiteral("1"));
        EXPECT_FALSE(dlg.m_chkMousePos->isChecked());
        EXPECT_FALSE(dlg.m_chkOutIND->isChecked());
        EXPECT_EQ(dlg.m_edtTypePos->text(), QStringLiteral("-90"));
        EXPECT_EQ(dlg.m_edtNotePos->text(), QStringLiteral("-100"));
        EXPECT_TRUE(dlg.m_chkWarning->isChecked());
        EXPECT_FALSE(dlg.m_chkShowName->isChecked());
        // Values are changed and then cancelled, so the document's settings must keep their
        // defaults.
        dlg.m_edtInitVal->setText(QStringLiteral("300"));
        dlg.m_chkWarning->setChecked(false);
        Click(dlg, 2);
    }));
    EXPECT_EQ(Dlg().Doc().Settings().nInitVal, 1);
    EXPECT_EQ(Dlg().Doc().Settings().bWarning, 1);
}

TEST_F(EditingTest, SettingsTakeEffectAndGoThroughDHIniToTheNextWindow)
{
    ASSERT_TRUE(RunSettings([](CStakoraSetup& dlg) {
        dlg.m_edtInitVal->setText(QStringLiteral("300"));
        dlg.m_chkMousePos->setChecked(true);
        dlg.m_chkShowName->setChecked(true);
        dlg.m_chkOutIND->setChecked(true);
        dlg.m_edtTypePos->setText(QStringLiteral("-50"));
        dlg.m_edtNotePos->setText(QStringLiteral("-60"));
        dlg.m_chkWarning->setChecked(false);
        // OK applies every field at once to the document settings and to the graph.
        Click(dlg, 1);
    }));
    EXPECT_EQ(Dlg().Doc().Settings().nInitVal, 300);
    EXPECT_EQ(Dlg().Doc().Settings().bDisMousePos, 1);
    EXPECT_EQ(Dlg().Doc().Settings().bOutIND, 1);
    EXPECT_EQ(Dlg().Doc().Settings().nTypePos, -50);
    EXPECT_EQ(Dlg().Doc().Settings().nNotePos, -60);
    EXPECT_EQ(Dlg().Doc().Settings().bWarning, 0);
    EXPECT_EQ(Dlg().m_graph.m_bShowMousePos, 1);
    EXPECT_EQ(Dlg().m_graph.m_bShowPointName, 1);

    // Warnings off: a name that is not on the line is not reported.
    QByteArray bytes = LINE_DAT;
    // B009 is not a stake of the line. With warnings off, opening this file reports nothing.
    bytes += "1110.000,2050.000,53.000,B009-001m\n";
    Open(Write(QStringLiteral("stray.dat"), bytes));
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());

    // Closing the window writes DH.ini; the next window reads it.
    m_pDlg.reset();
    EXPECT_EQ(Read(Path(QStringLiteral("DH.ini"))).replace("\r\n", "\n"),
              QByteArray("[Porcress]\nInitVal=300\nDisMousePos=1\nOutIND=1\nTypePos=-50\nNotePos=-60\nWarning=0\n"));
    NewWindow();
    EXPECT_EQ(Dlg().Doc().Settings().nInitVal, 300);
    EXPECT_EQ(Dlg().Doc().Settings().bDisMousePos, 1);
    EXPECT_EQ(Dlg().Doc().Settings().bOutIND, 1);
    EXPECT_EQ(Dlg().Doc().Settings().nTypePos, -50);
    EXPECT_EQ(Dlg().Doc().Settings().nNotePos, -60);
    EXPECT_EQ(Dlg().Doc().Settings().bWarning, 0);
    EXPECT_EQ(Dlg().m_graph.m_bShowMousePos, 1); // the first layout hands it to the graph
    // The show-name box is not in DH.ini, so a new window starts with it off.
    EXPECT_EQ(Dlg().m_graph.m_bShowPointName, 0); // not kept
    ASSERT_TRUE(RunSettings([](CStakoraSetup& dlg) {
        EXPECT_EQ(dlg.m_edtInitVal->text(), QStringLiteral("300"));
        EXPECT_TRUE(dlg.m_chkMousePos->isChecked());
        EXPECT_FALSE(dlg.m_chkWarning->isChecked());
        Click(dlg, 2);
    }));
}

TEST_F(EditingTest, SettingsAreKeptInTheConfigurationFolderWhenTheProgramsFolderCannotBeWritten)
{
    // A file where the program's folder should be: nothing can be written there.
    const QString strNoFolder = Write(QStringLiteral("program"), "not a folder");
    // The old window is destroyed first so that it writes its settings to the folders that applied
    // when it was created.
    m_pDlg.reset();
    CTqStakoraDlg::SetSettingsFolders(strNoFolder, Path(QStringLiteral("user/config")));
    NewWindow();
    Dlg().Doc().Settings().nInitVal = 42;
    // Destroying this window has to fall back to the configuration folder, and the next window has
    // to read the value 42 back from there.
    m_pDlg.reset();
    EXPECT_TRUE(Read(Path(QStringLiteral("user/config/DH.ini"))).contains("InitVal=42"));
    NewWindow();
    EXPECT_EQ(Dlg().Doc().Settings().nInitVal, 42);
}

TEST_F(EditingTest, StartStakeTrimsTheGraphOnlyUntilTheNextSave)
{
    Open(m_strLine);
    ASSERT_TRUE(RunSettings([](CStakoraSetup& dlg) {
        // The start stake list holds the three stakes of the line, and the first is selected.
        EXPECT_EQ(dlg.m_cbStartStake->count(), 3);
        EXPECT_EQ(dlg.m_cbStartStake->currentIndex(), 0);
        Click(dlg, 1); // the first stake: nothing to trim
    }));
    EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 8);
    EXPECT_EQ(Dlg().Doc().Data().m_arrStakePT.size(), 3);

    ASSERT_TRUE(RunSettings([](CStakoraSetup& dlg) {
        // Starting at A002 removes the first stake and every graph point before A002. That leaves
        // 2 stakes and 3 graph points, the first being A002.
        dlg.m_cbStartStake->setCurrentIndex(1); // A002
        Click(dlg, 1);
    }));
    ASSERT_EQ(Dlg().Doc().Data().m_arrStakePT.size(), 2);
    EXPECT_EQ(Dlg().Doc().Data().m_arrStakePT.at(0).name, QStringLiteral("A002"));
    ASSERT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 3);
    EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.at(0).name, QStringLiteral("A002"));
    // Trimming changes only the graph data: the records and the list keep all eight points.
    EXPECT_EQ(RecordNames(), LINE_NAMES);
    EXPECT_EQ(Column(COL_NAME), LINE_NAMES);

    Dlg().OnCommand(ID_FILE_SAVE); // rebuilds the graph from the list
    EXPECT_EQ(Dlg().Doc().Data().m_arrDHPT.size(), 8);
    EXPECT_EQ(Dlg().Doc().Data().m_arrStakePT.size(), 3);
    // The save builds the graph again from the full list and writes the file byte for byte as it
    // was loaded.
    EXPECT_EQ(Read(m_strLine), QByteArray(LINE_DAT));
}

// Help ------------------------------------------------------------------------------------

TEST_F(EditingTest, HelpOpensTheDocumentFromTheWorkingDirectoryOrSaysItIsMissing)
{
    // The working directory is moved to an empty temporary folder. The program's own folder has no
    // StakoraHelp.pdf, so the lookup has only the working directory left.
    const QString strOld = QDir::currentPath();
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    ASSERT_FALSE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("StakoraHelp.pdf"))));
    QStringList arrOpened;
    // The opener is replaced so the test records the path instead of starting a viewer. Returning
    // true reports success.
    Dlg().m_fnOpenHelp = [&arrOpened](const QString& strPath) {
        arrOpened << strPath;
        return true;
    };

    // With no document present, help reports the missing file and opens nothing.
    Dlg().OnCommand(ID_HELP_DOC);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, QStringLiteral("找不到帮助文档StakoraHelp.pdf"));
    EXPECT_TRUE(arrOpened.isEmpty());

    const QString strDoc = cwd.filePath(QStringLiteral("StakoraHelp.pdf"));
    QFile f(strDoc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the file's presence counts; its content is a one-line PDF header.
    f.write("%PDF-1.4\n");
    f.close();
    Dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    // F1 runs the same help command. It finds the document in the working directory, opens that
    // path and adds no message.
    QTest::keyClick(&Dlg().m_wndList, Qt::Key_F1);
    EXPECT_EQ(arrOpened, QStringList({strDoc}));
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 1u);
    // The old working directory is restored so later tests find their paths again.
    QDir::setCurrent(strOld);
}

// Merge and unsaved edits -------------------------------------------------------------------

TEST_F(EditingTest, MergeStopsWhenTheSaveOfTheEditsFails)
{
    Open(m_strLine);
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);
    Dlg().m_wndList.SetSelectionMark(4);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    const QStringList arrEdited = Column(COL_NAME);
    // A path inside a folder that does not exist makes the save fail.
    Dlg().Doc().SetFilePath(Path(QStringLiteral("gone/line.dat"))); // cannot be written
    // The first scripted answer accepts saving the edits. The file answer is queued but should not
    // be used.
    m_prompt.m_arrAnswers = {IDYES};
    m_prompt.m_arrFileAnswers = {strOther};
    const size_t nDialogs = m_prompt.m_arrFileDialogs.size();
    Dlg().OnCommand(ID_FILE_MERGE);
    // Two messages: the question about saving, then the save error, which starts with SAVE_ERROR
    // followed by CRLF and the details.
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_TRUE(m_prompt.m_arrMessages[1].strText.startsWith(SAVE_ERROR + QStringLiteral("\r\n")));
    // The merge stops before its file dialog: no dialog was added to the list.
    EXPECT_EQ(m_prompt.m_arrFileDialogs.size(), nDialogs); // no file was asked for
    EXPECT_EQ(Column(COL_NAME), arrEdited);                // the edits are still there
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);
    // The edits, the modified flag and the three stakes of the line all stay as they were before
    // the merge.
    EXPECT_EQ(Dlg().Doc().Stakes().size(), 3);
}

TEST_F(EditingTest, MergeWithoutACurrentFileSavesTheEditsAsANewFileFirst)
{
    // Points merged into an empty window have no file of their own.
    m_prompt.m_arrFileAnswers = {m_strLine};
    Dlg().OnCommand(ID_FILE_MERGE);
    ASSERT_EQ(List().GetItemCount(), 8);
    ASSERT_TRUE(Dlg().Doc().FilePath().isEmpty());
    Dlg().m_wndList.SetSelectionMark(4);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    const QStringList arrEdited = Column(COL_NAME);
    const QString strOther = Write(QStringLiteral("other.dat"), OTHER_DAT);

    // Save As cancelled: the merge stops and the edits stay.
    m_prompt.m_arrAnswers = {IDYES};
    // The empty answer cancels Save As. The merge then stops before it asks for the file to merge,
    // and strOther is never used.
    m_prompt.m_arrFileAnswers = {QString(), strOther};
    Dlg().OnCommand(ID_FILE_MERGE);
    // The last file dialog asked for must be the save dialog.
    EXPECT_EQ(m_prompt.m_arrFileDialogs.back().strText, QStringLiteral("save"));
    EXPECT_EQ(Column(COL_NAME), arrEdited);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1);

    // Saved as a file: then merged.
    const QString strCopy = Path(QStringLiteral("copy.dat"));
    m_prompt.m_arrAnswers = {IDYES};
    // This time Save As gets a path, and the merge then reads strOther.
    m_prompt.m_arrFileAnswers = {strCopy, strOther};
    Dlg().OnCommand(ID_FILE_MERGE);
    // The document now belongs to the new file, which holds the moved order.
    EXPECT_EQ(Dlg().Doc().FilePath(), strCopy);
    EXPECT_TRUE(Read(strCopy).contains("1030.000,2012.000,50.000,A001-003g1"));
    EXPECT_EQ(List().GetItemCount(), 10);
    // The merged points come after the eight edited rows, which keep their order.
    EXPECT_EQ(Column(COL_NAME).mid(0, 8), arrEdited);
    EXPECT_EQ(Dlg().Doc().IsModified(), 1) << "the merged points are not saved yet";
}

} // namespace
