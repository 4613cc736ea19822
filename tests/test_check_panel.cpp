// The check results: message boxes with 本次不再提示, the setting that sends
// every message to the panel, and the panel itself (entries that find their
// rows, F8, the filter, copy and the CSV file), offscreen with scripted answers.
#include "app/QtUserPrompt.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/StakoraSetup.h"
#include "panels/CheckPanel.h"
#include "support/WindowFixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {

// The check box text expected on message boxes whenever a command has more than one message due.
const QString NO_MORE = QStringLiteral("本次不再提示");

// A point whose name has no stake part: "第<row>行点<name>的桩名有误，请核实...".
QByteArray BadPoint(int i)
{
    // LINE_DAT holds eight points, so bad point i appended after them lands on list row 8 + i, the
    // row its message cites.
    return QByteArray("1040.000,2015.000,50.000,BADPT") + QByteArray::number(i) + "\n";
}

// Tests compare whole strings, so this must match the program's message character for character.
QString BadText(int nRow, int i)
{
    return QStringLiteral("第%1行点BADPT%2的桩名有误，请核实...").arg(nRow).arg(i);
}

// Each test starts with the window shown and line.dat written but not yet opened.
class CheckPanelTest : public CWindowFixture
{
protected:
    // The line followed by nBad points with faulty names (rows 8, 9, ...).
    QString WriteBadLine(int nBad, const QByteArray& head = QByteArray())
    {
        // head goes before the points so that unread lines can precede them; point rows are
        // unaffected because rows count loaded points only.
        QByteArray bytes = head + LINE_DAT;
        for (int i = 0; i < nBad; ++i)
            bytes += BadPoint(i);
        // Every call rewrites the same bad.dat, so a second Open in one test reads the new
        // content.
        return Write(QStringLiteral("bad.dat"), bytes);
    }

    CCheckPanel& Panel() { return *Dlg().CheckPanel(); }
    CCheckMessageModel& Model() { return Panel().Model(); }

    // Reads the model's full message list, not only the rows a kind filter leaves shown.
    QStringList PanelTexts()
    {
        QStringList arr;
        for (const CCheckMessage& msg : Model().Messages())
            arr << msg.strText;
        return arr;
    }

    // Clicks the shown entry nRow of the panel.
    void ClickEntry(int nRow)
    {
        QTableView* pView = Panel().View();
        // An index past the shown rows is invalid and gives an empty rect, so the assert keeps the
        // click from landing elsewhere.
        const QRect rc = pView->visualRect(Model().index(nRow, CHECK_COL_TEXT));
        ASSERT_TRUE(rc.isValid()) << nRow;
        // Item views take mouse events on their viewport, in viewport coordinates.
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    }

    // Runs fn; a property dialog it opens reports its name field and is cancelled.
    QString NameInPropertyDialog(const std::function<void()>& fn)
    {
        // Stays this text when no CPntPropDlg appears, so a failing comparison prints a readable
        // value.
        QString strName = QStringLiteral("(no dialog)");
        QTimer watch;
        int nTries = 0;
        // The timer keeps firing inside the modal dialog's own event loop, which is how the test
        // gets control while fn is blocked in the dialog.
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            if (auto* pDlg = qobject_cast<CPntPropDlg*>(QApplication::activeModalWidget())) {
                strName = pDlg->m_edtName->text();
                pDlg->reject();
                watch.stop();
            } else if (++nTries > 100) {
                watch.stop();
            }
        });
        // Started before fn, because fn does not return until the dialog is closed; a timer
        // started afterwards could not reach the dialog.
        watch.start(0);
        fn();
        // Waits until the watch has stopped, either after rejecting the dialog or after giving up.
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !watch.isActive(); }, 5000));
        return strName;
    }
};

// Message boxes ---------------------------------------------------------------------

TEST_F(CheckPanelTest, EveryMessageKeepsItsBoxAndTheCheckBoxComesOnlyWhenMoreThanOneIsDue)
{
    // One bad point gives one plain MB_OK box with no caption and no check box; the panel stays
    // hidden, but the model still holds the message.
    Open(WriteBadLine(1));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText, BadText(8, 0));
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCaption, QString());
    EXPECT_EQ(m_prompt.m_arrMessages[0].nType, unsigned(MB_OK));
    EXPECT_TRUE(m_prompt.m_arrMessages[0].strCheck.isEmpty());
    EXPECT_TRUE(Panel().isHidden());
    EXPECT_EQ(Model().Count(), 1);

    m_prompt.m_arrMessages.clear();
    // No ticks are scripted, so every box answers unticked and all three are shown, each offering
    // NO_MORE.
    Open(WriteBadLine(3));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_prompt.m_arrMessages[size_t(i)].strText, BadText(8 + i, i));
        EXPECT_EQ(m_prompt.m_arrMessages[size_t(i)].strCheck, NO_MORE);
    }
    EXPECT_TRUE(Panel().isHidden());
    EXPECT_EQ(PanelTexts(), QStringList({BadText(8, 0), BadText(9, 1), BadText(10, 2)}));
}

TEST_F(CheckPanelTest, TickingTheCheckBoxEndsTheBoxesAndOpensThePanelWithEveryMessage)
{
    // The first box stays unticked and the second is ticked, so only two of the five messages are
    // boxed; the panel then opens with all five.
    m_prompt.m_arrTicks = {false, true};
    Open(WriteBadLine(5));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, BadText(9, 1));
    EXPECT_FALSE(Panel().isHidden());
    EXPECT_EQ(Model().Count(), 5);
    EXPECT_EQ(Model().Messages().back().strText, BadText(12, 4));
    // The view action's checked state follows the panel being shown.
    EXPECT_TRUE(Dlg().CommandAction(ID_VIEW_CHECK_RESULTS)->isChecked());

    // The next command asks again.
    m_prompt.m_arrMessages.clear();
    // The tick applies to that command only: m_arrTicks is now empty, so both messages of the next
    // open are boxed again.
    Open(WriteBadLine(2));
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 2u);
}

TEST_F(CheckPanelTest, UnreadLinesComeFirstInOneBoxThatCanEndTheRestToo)
{
    // The two junk lines become two unread-line messages, gathered into one box that comes before
    // the three bad names.
    const QString strPath = WriteBadLine(3, "junk one\njunk two\n");
    // Ticking that single box suppresses the three later boxes, so one box is recorded while the
    // model holds 2 + 3 = 5 messages.
    m_prompt.m_arrTicks = {true};
    Open(strPath);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    const CRecordedMessage& box = m_prompt.m_arrMessages[0];
    EXPECT_EQ(box.strText,
              QStringLiteral("2行数据无法读取，未载入:\r\n第1行数据无法读取:junk one\r\n第2行数据无法读取:junk two"));
    EXPECT_EQ(box.strCaption, QStringLiteral("提示"));
    EXPECT_EQ(box.nType, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(box.strCheck, NO_MORE);
    ASSERT_EQ(Model().Count(), 5);
    EXPECT_EQ(Model().CountOf(ECheckKind::UnreadLine), 2);
    const CCheckMessage& unread = Model().Messages()[1];
    // An unread line carries its file line number and nRow -1; its name is the raw line text, and
    // the row column shows the line instead.
    EXPECT_EQ(unread.nLine, 2);
    EXPECT_EQ(unread.nRow, -1);
    EXPECT_EQ(unread.strName, QStringLiteral("junk two"));
    EXPECT_EQ(CCheckMessageModel::CellText(unread, CHECK_COL_ROW), QStringLiteral("第2行"));
    // The rows count from the first point loaded.
    EXPECT_EQ(Model().Messages()[2].strText, BadText(8, 0));
}

TEST_F(CheckPanelTest, NamesThatCouldNotBeDecodedHaveTheirBoxAndFindTheirRow)
{
    // GB18030 (the byte 0x80 is not UTF-8): the name keeps a U+FFFD.
    QByteArray bytes = QByteArray(LINE_DAT) + "1040.000,2015.000,50.000,A001_A002-00\x80\n" + BadPoint(0);
    // The 0x80 byte after the valid prefix decodes as one replacement character; the point still
    // loads at list index 8 and pushes BADPT0 to row 9.
    Open(Write(QStringLiteral("undecoded.dat"), bytes));
    const QString strName = QStringLiteral("A001_A002-00") + QChar(QChar::ReplacementCharacter);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strText,
              QStringLiteral("1个点名含无法解码的字节(已显示为�):\r\n第9行点名含无法解码的字节(已显示为�):") + strName);
    EXPECT_EQ(m_prompt.m_arrMessages[0].strCheck, NO_MORE);
    EXPECT_EQ(m_prompt.m_arrMessages[1].strText, BadText(9, 0));
    ASSERT_EQ(Model().CountOf(ECheckKind::UndecodedName), 1);
    // The first F8 from no current entry goes to message 0, the undecoded name; its message cites
    // 第9行 while its list index is 8.
    Dlg().OnCommand(ID_CHECK_NEXT);
    EXPECT_EQ(Panel().CurrentMessage(), 0);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 8);
    EXPECT_EQ(CCheckMessageModel::CellText(Model().Messages()[0], CHECK_COL_ROW), QStringLiteral("第9行"));
}

TEST_F(CheckPanelTest, WithTheSettingOnMessagesGoToThePanelOnly)
{
    // With the setting on, no box is shown at all; every message goes straight to the model, and
    // the panel opens by itself.
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(4, "junk\n"));
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
    EXPECT_FALSE(Panel().isHidden());
    EXPECT_EQ(Model().Count(), 5);
    // The title counts each kind present: one unread line and four bad names.
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("检查结果 (无法读取的行 1, 点名有误 4)"));

    // Kept in the user's configuration, not in DH.ini, which keeps its six keys.
    NewWindow();
    // The new window reads the setting back, so it must have been stored when the old window was
    // replaced.
    EXPECT_TRUE(Dlg().ChecksInPanelOnly());
    const QSettings config(CTqStakoraDlg::UserConfigPath(), QSettings::IniFormat);
    EXPECT_TRUE(config.value(QStringLiteral("checkResults/onlyInPanel")).toBool());
    const QByteArray ini = Read(Path(QStringLiteral("DH.ini")));
    // Counting '=' checks that DH.ini still holds exactly six key=value lines, so any new key
    // stored there would show up.
    EXPECT_EQ(ini.count('='), 6) << ini.constData();
    EXPECT_FALSE(ini.contains("Panel"));
}

TEST_F(CheckPanelTest, APanelThatOpensAfterALoadLeavesTheWholeLineInTheGraph)
{
    Dlg().SetChecksInPanelOnly(true);
    // This is the graph height before any panel is shown; the panel docking after the load must
    // shrink the graph, and every loaded point must still map inside it.
    const int nGraphHeight = Dlg().m_graph.height();
    Open(WriteBadLine(2));
    ASSERT_FALSE(Panel().isHidden());
    EXPECT_LT(Dlg().m_graph.height(), nGraphHeight);
    for (const XYHPT& pt : Dlg().Doc().Data().m_arrDHPT)
        EXPECT_TRUE(QRectF(Dlg().m_graph.rect()).contains(Dlg().m_graph.WorldToScreen(pt.X, pt.Y)))
            << pt.name.toStdString();
}

TEST_F(CheckPanelTest, TheSettingsDialogCarriesTheSetting)
{
    bool bShown = false;
    // singleShot(0) runs inside the settings dialog's modal loop and finds the dialog through
    // activeModalWidget; with no modal dialog, bShown stays false and the test fails.
    QTimer::singleShot(0, [&]() {
        auto* pDlg = qobject_cast<CStakoraSetup*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        bShown = true;
        QCheckBox* pCheck = pDlg->findChild<QCheckBox*>(QStringLiteral("checksInPanel"));
        // Ticks the box and accepts; in every other case the callback rejects, so the modal loop
        // always ends.
        if (pCheck && !pCheck->isChecked()) {
            EXPECT_EQ(pCheck->text(), QStringLiteral("检查结果只在面板中显示"));
            pCheck->setChecked(true);
            pDlg->accept();
            return;
        }
        pDlg->reject();
    });
    Dlg().OnCommand(ID_SETTINGS);
    QApplication::processEvents();
    ASSERT_TRUE(bShown);
    EXPECT_TRUE(Dlg().ChecksInPanelOnly());
    // The other settings come through the accept unchanged, with bWarning still 1.
    EXPECT_EQ(Dlg().Doc().Settings().bWarning, 1);
}

TEST_F(CheckPanelTest, AHundredThousandBadNamesTakeOneClick)
{
    // Ticking the very first box ends the boxes, so one dialog stands for all 100,000 messages.
    m_prompt.m_arrTicks = {true};
    QElapsedTimer timer;
    timer.start();
    Open(WriteBadLine(100000));
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(Model().Count(), 100000);
    EXPECT_FALSE(Panel().isHidden());
    // Filtering and the last entry stay at hand.
    Panel().KindBox()->setCurrentIndex(Panel().KindBox()->findData(int(ECheckKind::MalformedName)));
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted by hand.
    emit Panel().KindBox()->activated(Panel().KindBox()->currentIndex());
    EXPECT_EQ(Model().rowCount(), 100000);
    // From no current entry, ID_CHECK_PREV wraps to the last message, 99999, whose point is on
    // list row 8 + 99999 = 100007.
    Dlg().OnCommand(ID_CHECK_PREV);
    EXPECT_EQ(Panel().CurrentMessage(), 99999);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 100007);
    QApplication::processEvents();
    // Generous: the load, the list and the panel of 100,000 messages on a shared machine.
    EXPECT_LT(timer.elapsed(), 30000);
}

TEST_F(CheckPanelTest, BinaryJunkAndAHugeLineGiveMessagesOfAReadableSize)
{
    QByteArray bytes;
    // The fixed seed and a multiply-and-add step in wrapping 32-bit unsigned arithmetic give the
    // same 64 KiB of byte noise on every run; each byte is the top 8 bits of the state.
    quint32 n = 12345;
    for (int i = 0; i < 65536; ++i) {
        n = n * 1103515245u + 12345u;
        bytes += char(n >> 24);
    }
    // Next comes a single 5 MiB line of 'x' (5 << 20 bytes), then the real line; only LINE_DAT's
    // eight points may load.
    bytes += "\n" + QByteArray(5 << 20, 'x') + "\n" + LINE_DAT;
    Open(Write(QStringLiteral("junk.dat"), bytes));
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    const QString& strBox = m_prompt.m_arrMessages[0].strText;
    // All unread lines share one box, and it must stay under 2000 characters however much junk
    // there is.
    EXPECT_LT(strBox.size(), 2000);
    EXPECT_EQ(Dlg().Doc().List().GetItemCount(), 8);
    ASSERT_GT(Model().Count(), 10);
    for (const CCheckMessage& msg : Model().Messages()) {
        // Names are cut to 80 characters plus an ellipsis, 81 in all, and texts stay under 120;
        // the last message is the huge line, whose name shows the cut.
        EXPECT_LE(msg.strName.size(), 81);
        EXPECT_LT(msg.strText.size(), 120);
    }
    EXPECT_EQ(Model().Messages().back().strName, QString(80, u'x') + u'…');
}

// The panel ---------------------------------------------------------------------------

TEST_F(CheckPanelTest, ClickingAnEntrySelectsItsRowAndMarksTheGraph)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(3));
    QApplication::processEvents();
    ClickEntry(1);
    EXPECT_EQ(Panel().CurrentMessage(), 1);
    // Entry 1 is BADPT1, on list row 9.
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 9);
    EXPECT_TRUE(Dlg().m_graph.HasCurPos());

    // Rows that moved are found by their name.
    Dlg().m_wndList.SetSelectionMark(9);
    Dlg().OnCommand(ID_LIST_MOVE_UP);
    // The mark is reset to 0 so that the later value of 8 can only come from the click.
    Dlg().m_wndList.SetSelectionMark(0);
    ClickEntry(1);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 8);
    EXPECT_EQ(Dlg().Doc().List().GetItemText(8, COL_NAME), QStringLiteral("BADPT1"));
}

TEST_F(CheckPanelTest, AnExportListsItsOwnMessagesAndTheirRows)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(2));
    ASSERT_EQ(Model().CountOf(ECheckKind::MalformedName), 2);
    m_prompt.m_arrFileAnswers.push_back(Path(QStringLiteral("line.org")));
    // The export runs its own checks and replaces the panel's messages with its two unknown-name
    // messages; the only box recorded is the success notice.
    Dlg().OnCommand(ID_EXPORT_DAOHENG);
    EXPECT_EQ(m_prompt.Texts(), QStringList({QStringLiteral("导出成功!")}));
    ASSERT_EQ(Model().Count(), 2);
    EXPECT_EQ(Model().CountOf(ECheckKind::UnknownName), 2);
    EXPECT_EQ(Model().Messages()[1].strText, QStringLiteral("点名不识别:BADPT1"));
    QApplication::processEvents();
    // The export's entries also find their rows; the row is checked by the name on it rather than
    // by a fixed index.
    ClickEntry(1);
    const int nRow = Dlg().m_wndList.GetSelectionMark();
    ASSERT_GE(nRow, 0);
    EXPECT_EQ(Dlg().Doc().List().GetItemText(nRow, COL_NAME), QStringLiteral("BADPT1"));
}

TEST_F(CheckPanelTest, EnterOrADoubleClickOpensTheRowsProperties)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(3));
    QApplication::processEvents();
    QTableView* pView = Panel().View();
    ClickEntry(2);
    // Return on the view opens the properties of the current entry, BADPT2, which was just
    // clicked.
    EXPECT_EQ(NameInPropertyDialog([&]() { QTest::keyClick(pView, Qt::Key_Return); }), QStringLiteral("BADPT2"));
    const QPoint pt = pView->visualRect(Model().index(0, CHECK_COL_NAME)).center();
    // A double click: press and release, then the second press.
    EXPECT_EQ(NameInPropertyDialog([&]() {
                  QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, pt);
                  QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, pt);
              }),
              QStringLiteral("BADPT0"));
    // Opening the dialog from entry 0 also selected its row, BADPT0 on list row 8.
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 8);
}

TEST_F(CheckPanelTest, F8AndShiftF8GoRoundTheEntries)
{
    Dlg().SetChecksInPanelOnly(true);
    // With no messages, the F8 action is disabled; it is enabled once the model has entries.
    EXPECT_FALSE(Dlg().CommandAction(ID_CHECK_NEXT)->isEnabled());
    Open(WriteBadLine(3, "junk\n"));
    ASSERT_EQ(Model().Count(), 4);
    EXPECT_TRUE(Dlg().CommandAction(ID_CHECK_NEXT)->isEnabled());
    QList<int> arrMarks;
    QList<int> arrEntries;
    // Five presses over four entries show the wrap from the last entry back to the first.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(&Dlg(), Qt::Key_F8);
        arrEntries << Panel().CurrentMessage();
        arrMarks << Dlg().m_wndList.GetSelectionMark();
    }
    // The unread line has no row: the list keeps the one it had.
    EXPECT_EQ(arrEntries, QList<int>({0, 1, 2, 3, 0}));
    // Entries 1 to 3 are BADPT0 to BADPT2 on rows 8 to 10; the fifth press is back on entry 0, so
    // the mark stays at 10.
    EXPECT_EQ(arrMarks, QList<int>({-1, 8, 9, 10, 10}));
    // Shift+F8 from entry 0 wraps backwards to the last entry, 3.
    QTest::keyClick(&Dlg(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(Panel().CurrentMessage(), 3);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 10);
}

TEST_F(CheckPanelTest, F8ReachesAFloatingPanel)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(2));
    // Floating makes the panel its own top-level window, so the keys below reach it, not the main
    // window.
    Panel().setFloating(true);
    Panel().show();
    // Keys typed in the panel's own window, not in the main window.
    Panel().activateWindow();
    QApplication::setActiveWindow(&Panel());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Panel()));
    // Two presses go to entries 0 and 1, so the shortcut must also work inside the floating
    // window.
    QTest::keyClick(Panel().View(), Qt::Key_F8);
    QTest::keyClick(Panel().View(), Qt::Key_F8);
    EXPECT_EQ(Panel().CurrentMessage(), 1);
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 9);
    QTest::keyClick(Panel().View(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(Panel().CurrentMessage(), 0);
}

TEST_F(CheckPanelTest, TheFilterShowsOneKindAndTheTitleCountsEach)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(2, "junk\n"));
    QComboBox* pKinds = Panel().KindBox();
    QStringList arrItems;
    for (int i = 0; i < pKinds->count(); ++i)
        arrItems << pKinds->itemText(i);
    // Only kinds that are present get an item, each with its count, after 全部 with the total.
    EXPECT_EQ(arrItems, QStringList({QStringLiteral("全部 (3)"), QStringLiteral("无法读取的行 (1)"),
                                     QStringLiteral("点名有误 (2)")}));
    // Index 2 is the bad-name kind; activated is emitted by hand because setCurrentIndex does not
    // emit it.
    pKinds->setCurrentIndex(2);
    emit pKinds->activated(2);
    ASSERT_EQ(Model().rowCount(), 2);
    EXPECT_EQ(Model().index(0, CHECK_COL_NAME).data().toString(), QStringLiteral("BADPT0"));
    // F8 walks the entries shown.
    Dlg().OnCommand(ID_CHECK_NEXT);
    // Within the filter, the second press lands on the second shown row, which is message 2 of the
    // full list, since message 0 is the hidden unread line.
    Dlg().OnCommand(ID_CHECK_NEXT);
    EXPECT_EQ(Panel().CurrentMessage(), 2);
    // A sort that finds nothing empties the panel; an undo leaves it as it is.
    Dlg().OnCommand(ID_LIST_SORT);
    // An empty model also leaves the combo box with only its all-kinds item and disables the
    // export.
    EXPECT_EQ(Model().Count(), 0);
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("检查结果"));
    EXPECT_EQ(pKinds->count(), 1);
    EXPECT_FALSE(Dlg().CommandAction(ID_CHECK_EXPORT)->isEnabled());
}

TEST_F(CheckPanelTest, CopyPutsTheSelectedEntriesOnTheClipboard)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(3, "a \"quoted\"\tline\n"));
    QTableView* pView = Panel().View();
    // Selects the first two entries across every column.
    pView->selectionModel()->select(QItemSelection(Model().index(0, 0), Model().index(1, CHECK_COLUMN_COUNT - 1)),
                                    QItemSelectionModel::ClearAndSelect);
    pView->setFocus();
    QTest::keyClick(pView, Qt::Key_C, Qt::ControlModifier);
    // Cells are tab-separated, one line per entry; a cell holding a quote or a tab is quoted, with
    // inner quotes doubled, and a point's row is a bare number.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("第1行\t\"a \"\"quoted\"\"\tline\"\t无法读取的行\t\"第1行数据无法读取:a \"\"quoted\"\"\tline\"\n"
                             "8\tBADPT0\t点名有误\t第8行点BADPT0的桩名有误，请核实...\n"));
}

TEST_F(CheckPanelTest, TheCsvFileHoldsEveryEntryWhateverTheFilter)
{
    Dlg().SetChecksInPanelOnly(true);
    Open(WriteBadLine(2, "x,y\n"));
    // The filter hides the unread line first, to show that the export ignores the filter.
    Panel().KindBox()->setCurrentIndex(2);
    emit Panel().KindBox()->activated(2);
    const QString strCsv = Path(QStringLiteral("checks.csv"));
    m_prompt.m_arrFileAnswers.push_back(strCsv);
    Dlg().OnCommand(ID_CHECK_EXPORT);
    // The first file dialog is the fixture's Open and the second is the CSV save, whose filter is
    // recorded in strCaption.
    ASSERT_EQ(m_prompt.m_arrFileDialogs.size(), 2u);
    EXPECT_EQ(m_prompt.m_arrFileDialogs[1].strCaption, QStringLiteral("CSV 文件 (*.csv)|*.csv|All Files (*.*)|*.*||"));
    ASSERT_EQ(m_prompt.Texts(), QStringList({QStringLiteral("导出成功!")}));
    // The file starts with a UTF-8 byte order mark and a header and uses CRLF line ends; fields
    // holding a comma are quoted, and the filtered-out unread line still comes first.
    EXPECT_EQ(Read(strCsv),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("序号,点名,类别,说明\r\n"
                                                         "第1行,\"x,y\",无法读取的行,\"第1行数据无法读取:x,y\"\r\n"
                                                         "8,BADPT0,点名有误,第8行点BADPT0的桩名有误，请核实...\r\n"
                                                         "9,BADPT1,点名有误,第9行点BADPT1的桩名有误，请核实...\r\n")
                                               .toUtf8());
}

TEST_F(CheckPanelTest, WhereThePanelStandsIsRemembered)
{
    // The toggle shows the panel even with no messages.
    Dlg().OnCommand(ID_VIEW_CHECK_RESULTS);
    EXPECT_FALSE(Panel().isHidden());
    Dlg().addDockWidget(Qt::RightDockWidgetArea, &Panel());
    QApplication::processEvents();
    // Beside the list it takes a third of the window, and the list's columns
    // share what is left.
    EXPECT_GE(Panel().width(), Dlg().width() / 3 - 10);
    // W is the width of the list's viewport, shared in eighteenths with integer division: column 0
    // gets one share and column 8 three.
    const int W = Dlg().m_wndList.viewport()->width();
    EXPECT_LT(W, Dlg().width() * 3 / 4);
    EXPECT_EQ(Dlg().m_wndList.columnWidth(0), W / 18);
    EXPECT_EQ(Dlg().m_wndList.columnWidth(8), 3 * W / 18);
    // The next window is put where this one was, as the program does.
    NewWindow();
    // RestorePlacement reads what the previous window stored on destruction; the panel comes back
    // shown in the right dock area.
    ASSERT_TRUE(Dlg().RestorePlacement());
    EXPECT_FALSE(Panel().isHidden());
    EXPECT_EQ(Dlg().dockWidgetArea(&Panel()), Qt::RightDockWidgetArea);
    EXPECT_GE(Panel().width(), Dlg().width() / 3 - 10);
    // Hiding the panel is stored too, so the third window restores it hidden.
    Dlg().OnCommand(ID_VIEW_CHECK_RESULTS);
    EXPECT_TRUE(Panel().isHidden());
    EXPECT_FALSE(Dlg().CommandAction(ID_VIEW_CHECK_RESULTS)->isChecked());
    NewWindow();
    ASSERT_TRUE(Dlg().RestorePlacement());
    EXPECT_TRUE(Panel().isHidden());
}

TEST_F(CheckPanelTest, TheModelStaysConsistentThroughFiltersAndNewMessages)
{
    Dlg().SetChecksInPanelOnly(true);
    // Fatal mode aborts on the first broken model rule, so every insertion, removal and filter
    // change below is checked against the QAbstractItemModel contract.
    QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Open(WriteBadLine(3, "junk\n"));
    Model().SetKindFilter(int(ECheckKind::UnreadLine));
    EXPECT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(Model().MessageAt(0), 0);
    // Message 2 is hidden by the filter, so it has no shown row.
    EXPECT_EQ(Model().RowOf(2), -1);
    // New messages keep the filter while its kind is among them.
    Open(WriteBadLine(2, "junk\njunk\n"));
    // The new load still holds unread lines, so the filter stays on them and shows both.
    EXPECT_EQ(Model().KindFilter(), int(ECheckKind::UnreadLine));
    EXPECT_EQ(Model().rowCount(), 2);
    // This load has no unread line, so the filter falls back to all kinds and both bad names show.
    Open(WriteBadLine(2));
    EXPECT_EQ(Model().KindFilter(), CCheckMessageModel::ALL_KINDS);
    EXPECT_EQ(Model().rowCount(), 2);
}

// What a message box lays out ------------------------------------------------------------

TEST(QtUserPromptText, ABoxShowsOrdinaryTextsAsTheyAreAndCutsTheRest)
{
    // CRLF becomes LF for display; the rest of an ordinary text is unchanged.
    EXPECT_EQ(CQtUserPrompt::ShownText(QStringLiteral("A1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实...")),
              QStringLiteral("A1不属于该电力测量线路,\n点名可能人为为修改过，请查实..."));
    const QString strLong(100000, u'x');
    const QString strShown = CQtUserPrompt::ShownText(strLong);
    // A single over-long line keeps SHOWN_LINE_CHARS characters and gains an ellipsis.
    EXPECT_EQ(strShown, QString(CQtUserPrompt::SHOWN_LINE_CHARS, u'x') + u'…');
    QString strMany;
    for (int i = 0; i < 1000; ++i)
        strMany += QStringLiteral("line %1\r\n").arg(i);
    // A thousand lines are cut to SHOWN_LINES lines, and the last line kept carries the ellipsis.
    const QStringList arrLines = CQtUserPrompt::ShownText(strMany).split(u'\n');
    EXPECT_EQ(arrLines.size(), CQtUserPrompt::SHOWN_LINES);
    EXPECT_EQ(arrLines.last(), QStringLiteral("line 39…"));
    // Blank lines count toward the limit, and the total stays within SHOWN_CHARS plus one for the
    // ellipsis.
    EXPECT_LE(CQtUserPrompt::ShownText(QString(100, u'\n') + strLong).size(), CQtUserPrompt::SHOWN_CHARS + 1);
    const QChar arrJunk[] = {u'a', QChar(0), u'b', QChar(7), u'c'};
    // NUL and BEL are each replaced by U+FFFD.
    EXPECT_EQ(CQtUserPrompt::ShownText(QString(arrJunk, 5)), QString::fromUtf16(u"a\uFFFDb\uFFFDc"));
}

} // namespace
