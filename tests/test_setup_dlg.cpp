// The settings dialog: its controls, values in and out, the start stake.
#include "dialogs/StakoraSetup.h"
#include "files/StakoraSettings.h"
#include "outside/DaoHengData.h"
#include "support/RecordingPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test its own four-stake line, default settings, a show-names flag and a
// recording prompt. Tests feed these to SetValues and read the results back through Apply, so no
// test sees another test's edits.
class SetupDlg : public ::testing::Test
{
protected:
    // Six points, of which RebuildStakes makes four stakes, J1 to J4. The combo box checks below
    // count on these four.
    CDaoHengData m_graph;     // the line's points, as the document holds them
    // An int used as a 0/1 flag. The OK test sets it to 1 to check that the show-name box comes up
    // ticked.
    int m_bShowNames = 0;     // the graph's show-names flag
    CStakoraSettings m_settings;

    // What the window does after OK: the settings take the values and the
    // points are trimmed to the start stake.
    void Apply(const CStakoraSetup& dlg, CDaoHengData& graph)
    {
        // Copies the dialog's accepted values into the fixture's settings. A test only sees the
        // new values in m_settings after calling Apply.
        dlg.ApplyValues(m_settings);
        // m_nStartStake is the index chosen in the start-stake combo box. It is -1 when there were
        // no stakes, and index 0 (the first stake) leaves the points as they are.
        TrimToStartStake(graph, dlg.m_nStartStake);
    }
    // Records each message the dialog would show instead of showing it, so a test can count them:
    // one for a bad entry, none for good ones.
    CRecordingPrompt m_prompt;

    // Builds the points fresh for each test, because Apply trims m_graph in place.
    void SetUp() override
    {
        // Stakes J1 to J4 with two in-between points. Choosing J3 (index 2) keeps the stakes J3
        // and J4 and the points J3, J3_J4-002 and J4: 2 stakes and 3 points.
        for (const char* psz : {"J1", "J1_J2-001", "J2", "J3", "J3_J4-002", "J4"}) {
            XYHPT pt;
            pt.name = QString::fromLatin1(psz);
            m_graph.m_arrDHPT.append(pt);
        }
        // The stake list is derived from m_arrDHPT, so it must be rebuilt after the points are
        // appended; otherwise the combo box gets no entries.
        m_graph.RebuildStakes();
    }
};

} // namespace

// Checks captions as text, gathered from labels, check boxes, group titles and buttons into one
// list, so a caption may sit on any of these widget kinds.
TEST_F(SetupDlg, ControlsAndLabels)
{
    CStakoraSetup dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("参数设置"));
    QStringList texts;
    for (const QLabel* p : dlg.findChildren<QLabel*>())
        texts << p->text();
    for (const QCheckBox* p : dlg.findChildren<QCheckBox*>())
        texts << p->text();
    for (const QGroupBox* p : dlg.findChildren<QGroupBox*>())
        texts << p->title();
    for (const QPushButton* p : dlg.findChildren<QPushButton*>())
        texts << p->text();
    for (const char* psz : {"点号的初始值:", "鼠标移动时显示坐标", "是否输出IND文件", "土质标注位置", "备注标注位置",
                            "点名检查警告", "显示点名", "起始桩号:", "输出IND文件设置", "确定", "取消"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(psz))) << psz;
    // Each control must also carry its number as its object name, since findChild looks controls
    // up by that string.
    for (int nId : {1150, 1175, 1176, 1229, 1230, 1231, 1232, 1261, 1, 2})
        EXPECT_NE(dlg.findChild<QWidget*>(QString::number(nId)), nullptr) << nId;
}

// With untouched settings, the edits show the defaults as text (1, -90, -100), each check box
// shows its 0/1 flag, and the combo box holds one entry per stake with the first one selected.
TEST_F(SetupDlg, ShowsTheDefaultsAndTheStakes)
{
    CStakoraSetup dlg;
    dlg.SetValues(m_settings, m_bShowNames, m_graph.m_arrStakePT);
    dlg.show();
    EXPECT_EQ(dlg.m_edtInitVal->text(), QStringLiteral("1"));
    EXPECT_FALSE(dlg.m_chkMousePos->isChecked());
    EXPECT_FALSE(dlg.m_chkOutIND->isChecked());
    EXPECT_EQ(dlg.m_edtTypePos->text(), QStringLiteral("-90"));
    EXPECT_EQ(dlg.m_edtNotePos->text(), QStringLiteral("-100"));
    EXPECT_TRUE(dlg.m_chkWarning->isChecked());
    EXPECT_FALSE(dlg.m_chkShowName->isChecked());
    ASSERT_EQ(dlg.m_cbStartStake->count(), 4);
    EXPECT_EQ(dlg.m_cbStartStake->itemText(3), QStringLiteral("J4"));
    EXPECT_EQ(dlg.m_cbStartStake->currentIndex(), 0);
}

TEST_F(SetupDlg, OkTakesTheValuesAndTrimsToTheStartStake)
{
    m_bShowNames = 1;
    CStakoraSetup dlg(nullptr, &m_prompt);
    dlg.SetValues(m_settings, m_bShowNames, m_graph.m_arrStakePT);
    dlg.show();
    EXPECT_TRUE(dlg.m_chkShowName->isChecked());
    // The surrounding blanks here and the "+7" below must both be accepted, giving 300 and 7. The
    // edits' parsing therefore trims blanks and allows a leading sign.
    dlg.m_edtInitVal->setText(QStringLiteral(" 300 "));
    dlg.m_edtTypePos->setText(QStringLiteral("-5"));
    dlg.m_edtNotePos->setText(QStringLiteral("+7"));
    dlg.m_chkMousePos->setChecked(true);
    dlg.m_chkOutIND->setChecked(true);
    dlg.m_chkWarning->setChecked(false);
    dlg.m_chkShowName->setChecked(false);
    // The spin box starts from the settings' nHeightFlag, whose default is 30.
    EXPECT_EQ(dlg.m_spnHeightFlag->value(), 30);
    dlg.m_spnHeightFlag->setValue(12);
    dlg.m_cbStartStake->setCurrentIndex(2);
    // accept() checks the edits and keeps the values in the dialog's own m_settings and
    // m_bShowPointName. Apply then copies them out.
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);

    Apply(dlg, m_graph);
    EXPECT_EQ(m_settings.nInitVal, 300);
    EXPECT_EQ(m_settings.nTypePos, -5);
    EXPECT_EQ(m_settings.nNotePos, 7);
    EXPECT_EQ(m_settings.bDisMousePos, 1);
    EXPECT_EQ(m_settings.bOutIND, 1);
    EXPECT_EQ(m_settings.bWarning, 0);
    EXPECT_EQ(m_settings.nHeightFlag, 12);
    // The dialog keeps its own copy of the values, which is checked alongside the fixture's.
    EXPECT_EQ(dlg.m_settings.bDisMousePos, 1);
    EXPECT_EQ(dlg.m_bShowPointName, 0);
    ASSERT_EQ(m_graph.m_arrStakePT.size(), 2);
    EXPECT_EQ(m_graph.m_arrStakePT[0].name, QStringLiteral("J3"));
    EXPECT_EQ(m_graph.m_arrDHPT.size(), 3);
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());
}

// One bad edit blocks every field. The valid InitVal of 5 typed earlier is not taken over either,
// the dialog stays open with result 0, and exactly one message is shown.
TEST_F(SetupDlg, AnEditWithoutAWholeNumberKeepsTheDialogOpen)
{
    CStakoraSetup dlg(nullptr, &m_prompt);
    dlg.SetValues(m_settings, m_bShowNames, m_graph.m_arrStakePT);
    dlg.show();
    dlg.m_edtTypePos->setText(QStringLiteral("12abc"));
    dlg.m_edtInitVal->setText(QStringLiteral("5"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    ASSERT_EQ(m_prompt.m_arrMessages.size(), 1u);
    EXPECT_EQ(dlg.m_settings.nInitVal, 1); // nothing taken over
    EXPECT_EQ(dlg.m_settings.nTypePos, -90);

    // Once the bad edit is corrected, a second accept takes over both values together.
    dlg.m_edtTypePos->setText(QStringLiteral("-1"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_settings.nInitVal, 5);
    EXPECT_EQ(dlg.m_settings.nTypePos, -1);
}

// With no stakes the combo box is empty and accept leaves m_nStartStake at -1. Trimming with -1
// leaves the (already empty) points untouched.
TEST_F(SetupDlg, NoStakesMeansNoStartStake)
{
    CDaoHengData empty;
    CStakoraSetup dlg;
    dlg.SetValues(m_settings, 0, empty.m_arrStakePT);
    dlg.show();
    EXPECT_EQ(dlg.m_cbStartStake->count(), 0);
    dlg.accept();
    EXPECT_EQ(dlg.m_nStartStake, -1);
    Apply(dlg, empty);
    EXPECT_TRUE(empty.m_arrDHPT.isEmpty());

    // The first stake trims nothing.
    CStakoraSetup first;
    // Accepting without touching the combo box keeps index 0, so all 4 stakes and 6 points remain.
    first.SetValues(m_settings, m_bShowNames, m_graph.m_arrStakePT);
    first.show();
    first.accept();
    Apply(first, m_graph);
    EXPECT_EQ(m_graph.m_arrStakePT.size(), 4);
    EXPECT_EQ(m_graph.m_arrDHPT.size(), 6);
}
