// The edits of the document and their reversal, without a window: every
// operation applied and reverted gives back the list exactly, the history
// keeps the modified flag in step, and the list model stays a sound model
// while rows move, appear and go.
#include "commands/EditCommands.h"
#include "commands/EditHistory.h"
#include "export/PointSort.h"
#include "files/PointFile.h"
#include "files/StakoraDoc.h"
#include "support/QStringPrint.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <random>

namespace {

using CListTexts = QList<QStringList>;

// Captures what the list shows: for each row, the text of every column plus the row color in hex.
// Two captures compare equal only if content, order and colors all agree.
CListTexts Texts(const CStakoraDoc& doc)
{
    CListTexts rows;
    const CPointListModel& list = doc.List();
    for (int r = 0; r < list.GetItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
            row << list.GetItemText(r, c);
        row << QString::number(list.GetRowColor(r), 16);
        rows << row;
    }
    return rows;
}

// Gives the record names in array order, so the order of the records can be checked apart from the
// order of the rows.
QStringList Names(const CStakePntArray& arr)
{
    QStringList lst;
    for (const POWSTAKE_PNT_PROP& r : arr)
        lst << r.strName;
    return lst;
}

// Eight points, one per line, with the name as the last of four comma-separated fields; the three
// stakes J01, J02 and J03 are among them.
const QByteArray LINE = "0,0,100,J01\n"
                        "50,0.5,100.5,J01_J02-001\n"
                        "60,10,100,J01-002f1w10h5t0\n"
                        "61,20,100,J01-002f2w10h5t0\n"
                        "100,0,101,J02\n"
                        "150,25,90,J02-003g1\n"
                        "140,20,90,J02-003g2\n"
                        "200,50,99,J03\n";

// Merging these two points gives 8 + 2 = 10 rows and adds J04 as a fourth stake, as the merge test
// expects.
const QByteArray OTHER = "300,80,98,J04\n"
                         "250,70,97,J03-004a1\n";

// Each test starts with line.dat opened, and m_loaded holds its list as loaded for exact
// comparison.
class Edits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // other.dat is written here only for the merge test.
        WriteBytes(m_dir.filePath("line.dat"), LINE);
        WriteBytes(m_dir.filePath("other.dat"), OTHER);
        ASSERT_TRUE(m_doc.OpenFile(m_dir.filePath("line.dat")).bOk);
        m_loaded = Texts(m_doc);
    }

    QTemporaryDir m_dir;
    CStakoraDoc m_doc;
    // Declared after m_doc, so it is destroyed before the model it watches. In Fatal mode, any
    // inconsistent model signal during a move, insert or removal aborts the test.
    QAbstractItemModelTester m_tester{&m_doc.List(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    CListTexts m_loaded;
};

} // namespace

// Each case must change the list and its reverse must restore it exactly, with every row still
// referring to its record.
TEST_F(Edits, RowOperationsAndTheirReverse)
{
    struct
    {
        const char* pszWhat;
        std::function<void()> fnApply;
        std::function<void()> fnRevert;
    } cases[] = {
        {"move down", [this] { m_doc.MoveRow(2, 3); }, [this] { m_doc.MoveRow(3, 2); }},
        {"move to the end", [this] { m_doc.MoveRow(0, 7); }, [this] { m_doc.MoveRow(7, 0); }},
        {"insert", [this] { m_doc.InsertEmptyRow(4); }, [this] { m_doc.TakeRow(4); }},
    };
    for (const auto& c : cases) {
        c.fnApply();
        // Checks that the operation did something; otherwise the equality after the revert would
        // prove nothing.
        EXPECT_NE(Texts(m_doc), m_loaded) << c.pszWhat;
        c.fnRevert();
        EXPECT_EQ(Texts(m_doc), m_loaded) << c.pszWhat;
        EXPECT_TRUE(m_doc.RowsMatchRecords()) << c.pszWhat;
    }

    // A row taken and put back is the row itself: it refers to its record again.
    const CRowSnapshot snap = m_doc.TakeRow(5);
    // 8 rows minus the one taken leaves 7.
    EXPECT_EQ(m_doc.List().GetItemCount(), 7);
    m_doc.PutRow(5, snap);
    EXPECT_EQ(Texts(m_doc), m_loaded);
    EXPECT_TRUE(m_doc.RowsMatchRecords());

    // Texts written and the row restored.
    const CRowSnapshot before = m_doc.RowSnapshot(2);
    QString arrTexts[LIST_COLUMN_COUNT];
    arrTexts[COL_NAME] = QStringLiteral("J01-002f1w10h5t1");
    arrTexts[COL_REMARK] = QStringLiteral("尖顶房");
    // The mask has one bit per column, so only COL_NAME and COL_REMARK are written; the other
    // entries of arrTexts are ignored.
    m_doc.SetRowTexts(2, arrTexts, (1u << COL_NAME) | (1u << COL_REMARK));
    EXPECT_EQ(m_doc.List().GetItemText(2, COL_NAME), QStringLiteral("J01-002f1w10h5t1"));
    EXPECT_EQ(m_doc.List().GetItemText(2, COL_X), m_loaded[2][COL_X]) << "other columns keep their texts";
    // The snapshot taken before the write brings back every column of the row.
    m_doc.RestoreRow(2, before);
    EXPECT_EQ(Texts(m_doc), m_loaded);
    EXPECT_TRUE(m_doc.RowsMatchRecords());
}

TEST_F(Edits, AKeptRowComesBackWithItsTextsAfterTheRecordsWereRebuilt)
{
    // While the row is out, the save rebuilds the records from the seven rows left.
    const CRowSnapshot snap = m_doc.TakeRow(1);
    ASSERT_TRUE(m_doc.SaveFile(m_dir.filePath("saved.dat"), m_doc.FileFormat()));
    m_doc.PutRow(1, snap);
    EXPECT_EQ(m_doc.List().GetItemCount(), 8);
    EXPECT_EQ(Texts(m_doc)[1], m_loaded[1]);
    // During the save, the row now at index 2 sat at index 1, and it was numbered 1.
    EXPECT_EQ(m_doc.List().GetItemText(2, COL_SEQNO), QStringLiteral("1")) << "the save renumbered the others";
    // The restored row keeps its texts but has no record among the rebuilt ones.
    EXPECT_FALSE(m_doc.RowsMatchRecords()) << "an edited row until the next save";
}

TEST_F(Edits, ReorderedPointsGoBackInTheirOrder)
{
    // On a list that shows its records the rows move with them; on an edited
    // list the refill drops the edits, and the undo brings them back.
    for (const bool bEdited : {false, true}) {
        SCOPED_TRACE(bEdited ? "edited list" : "list as loaded");
        // Moving row 0 to 4 makes the list differ from the record order.
        if (bEdited)
            m_doc.MoveRow(0, 4);
        const CListTexts before = Texts(m_doc);
        // The record order, which each sort below must change and each revert must bring back.
        const QStringList arrRecords = Names(m_doc.Points());
        for (int nColumn : {COL_NAME, COL_X, COL_H}) {
            CReorderUndo undo;
            m_doc.ApplyOrder(ColumnOrder(m_doc.Points(), nColumn, true), &undo, false);
            // Each of these three columns orders LINE differently from the file, so the sort
            // actually changes the order.
            EXPECT_NE(Names(m_doc.Points()), arrRecords);
            EXPECT_TRUE(m_doc.RowsMatchRecords());
            // The rows are kept for the undo only when the list was edited. On an unedited list,
            // the rows follow the records.
            EXPECT_EQ(undo.pRowsBefore != nullptr, bEdited);
            m_doc.RevertOrder(undo);
            EXPECT_EQ(Names(m_doc.Points()), arrRecords);
            // This includes the edited row order from MoveRow(0, 4), which the refill had dropped.
            EXPECT_EQ(Texts(m_doc), before);
        }
        if (bEdited)
            m_doc.MoveRow(4, 0);
    }
    EXPECT_EQ(Texts(m_doc), m_loaded);
}

TEST_F(Edits, TheMergeExchangesWholeStates)
{
    // The edit made before the merge must come back through the saved state, not from the file.
    m_doc.MoveRow(1, 2);
    const CListTexts before = Texts(m_doc);
    CDocState state;
    // state receives everything the merge replaces.
    ASSERT_TRUE(m_doc.MergeFile(m_dir.filePath("other.dat"), &state).bOk);
    const CListTexts merged = Texts(m_doc);
    EXPECT_EQ(merged.size(), 10);
    EXPECT_EQ(m_doc.Stakes().size(), 4);

    // SwapState exchanges the document with state. The first call brings back the pre-merge list
    // and leaves the merged one in state; the second call exchanges them again.
    m_doc.SwapState(state);
    EXPECT_EQ(Texts(m_doc), before);
    EXPECT_EQ(m_doc.Stakes().size(), 3);
    EXPECT_EQ(m_doc.Data().m_arrDHPT.size(), 8);
    m_doc.SwapState(state);
    EXPECT_EQ(Texts(m_doc), merged);
    EXPECT_EQ(m_doc.Data().m_arrDHPT.size(), 10);

    // A file that cannot be read merges nothing and keeps nothing.
    CDocState none;
    EXPECT_FALSE(m_doc.MergeFile(m_dir.filePath("missing.dat"), &none).bOk);
    EXPECT_EQ(Texts(m_doc), merged);
    EXPECT_TRUE(none.arrRows.empty());
}

TEST(PackedOrder, RunsAreKeptSmallAndUnpackExactly)
{
    // The fixed seed makes the shuffle the same on every run.
    std::mt19937 rng(3);
    COrder shuffled(5000);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    COrder runs(5000);
    // The first half holds 2500..4999 and the second half 0..2499: two ascending runs.
    std::iota(runs.begin(), runs.begin() + 2500, 2500);
    std::iota(runs.begin() + 2500, runs.end(), 0);
    COrder reversed(5000);
    // Filling through reverse iterators gives 4999 down to 0.
    std::iota(reversed.rbegin(), reversed.rend(), 0);
    for (const COrder& order : {shuffled, runs, reversed, COrder(), COrder{0}, COrder{1, 0, 2}, COrder{2, 1, 0, 3}}) {
        const CPackedOrder packed(order);
        EXPECT_EQ(packed.Unpack(), order);
        // Packing never costs more than the plain array: 5000 × 4 = 20000 bytes for the long
        // orders.
        EXPECT_LE(packed.Cost(), qsizetype(order.size() * sizeof(qint32)));
    }
    // Two ascending runs cost 16 bytes instead of 20000.
    EXPECT_EQ(CPackedOrder(runs).Cost(), qsizetype(4 * sizeof(qint32)));
    EXPECT_EQ(CPackedOrder(reversed).Cost(), qsizetype(2 * sizeof(qint32)));
}

// The history ------------------------------------------------------------------------

TEST_F(Edits, TheModifiedFlagFollowsTheHistory)
{
    // The history is bound to the document whose modified flag it keeps in step.
    CEditHistory history(m_doc);
    EXPECT_FALSE(m_doc.IsModified());

    // A column-click sort only shows the points in another order.
    history.Push(new CColumnSortCommand(m_doc, COL_NAME));
    EXPECT_FALSE(m_doc.IsModified());
    history.Push(new CDeleteRowCommand(m_doc, 3));
    EXPECT_TRUE(m_doc.IsModified());
    history.Undo();
    EXPECT_FALSE(m_doc.IsModified());

    // Saved: the saved state is the clean one, and the save can be undone.
    history.Redo();
    // The save is made after the delete is redone, so the clean state is the one with seven rows.
    ASSERT_TRUE(m_doc.SaveFile(m_dir.filePath("line.dat"), m_doc.FileFormat()));
    history.MarkSaved();
    EXPECT_FALSE(m_doc.IsModified());
    history.Undo();
    EXPECT_TRUE(m_doc.IsModified());
    // Undoing the delete past the save gives back the eighth row.
    EXPECT_EQ(m_doc.List().GetItemCount(), 8);
    history.Redo();
    EXPECT_FALSE(m_doc.IsModified());

    // Undone past the save and edited anew: the saved state is out of reach.
    history.Undo();
    // Pushing a new command after an undo drops the redo branch, and the saved state goes with it.
    // From then on, no undo or redo reaches a clean state until Clear.
    history.Push(new CInsertRowCommand(m_doc, 0));
    history.Undo();
    EXPECT_TRUE(m_doc.IsModified());
    history.Clear();
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(Edits, UndoNamesTheEdit)
{
    CEditHistory history(m_doc);
    history.Push(new CDeleteRowCommand(m_doc, 1));
    // The label names the point of the deleted row: row 1 of LINE is J01_J02-001.
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("删除 J01_J02-001"));
    history.Push(new CMoveRowCommand(m_doc, 2, 1));
    // After that deletion, row 2 holds J01-002f2w10h5t0, and moving it to row 1 is a move up.
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("上移 J01-002f2w10h5t0"));
    history.Push(new CSortCommand(m_doc));
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("排序"));
    history.Undo();
    EXPECT_EQ(history.Stack().redoText(), QStringLiteral("排序"));
}

TEST_F(Edits, TheSortReportsItsMessagesOnceAndUndoesSilently)
{
    // The two added lines repeat names or name parts already in LINE, so the sort has messages to
    // report.
    WriteBytes(m_dir.filePath("dup.dat"), LINE + "160,26,90,J02-003g1\n60,10,100,J01-002f1w10h5t7\n");
    ASSERT_TRUE(m_doc.OpenFile(m_dir.filePath("dup.dat")).bOk);
    // Records every message the document sends from here on.
    CRecordingSink messages(m_doc);
    CEditHistory history(m_doc);
    history.Push(new CSortCommand(m_doc));
    EXPECT_EQ(messages.Texts(), QStringList({"重复地物名称:J01-002,请核实修改...", "重复地物名称:J02-003,请核实修改...",
                                             "房屋类型有误"}));
    history.Undo();
    history.Redo();
    // Redo after undo reports nothing new: three messages in all.
    EXPECT_EQ(messages.m_arrMessages.size(), 3u);
}

// A random run of edits undone to the start gives the loaded list, and redone
// to the end the edited list, with the modified flag of each.
TEST(EditHistory, RandomEditsUndoAndRedoExactly)
{
    QTemporaryDir dir;
    const QString strOther = dir.filePath("other.dat");
    WriteBytes(strOther, OTHER);
    // Twenty fixed seeds make each random run repeatable.
    for (unsigned nSeed = 1; nSeed <= 20; ++nSeed) {
        SCOPED_TRACE(::testing::Message() << "seed " << nSeed);
        std::mt19937 rng(nSeed);
        CStakoraDoc doc;
        QAbstractItemModelTester tester(&doc.List(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(doc.OpenFile(QStringLiteral(STAKORA_EXAMPLE_LINE)).bOk);
        CEditHistory history(doc);
        const CListTexts loaded = Texts(doc);
        // Entry i holds the list and the modified flag after edit i; entry 0 holds the loaded
        // state.
        std::vector<CListTexts> states{loaded};
        std::vector<bool> arrModified{false};
        for (int nStep = 0; nStep < 40; ++nStep) {
            const int nRows = doc.List().GetItemCount();
            // Rows are drawn from 0..nRows-1, so the document must keep at least one row.
            std::uniform_int_distribution<int> row(0, nRows - 1);
            // Nine outcomes: moves and deletes each take two of them, so they come twice as often
            // as the others; outcome 8 is the merge.
            switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
            case 0:
            case 1: {
                const int r = row(rng);
                // Swaps with the next row, or with the previous one when r is the last row.
                history.Push(new CMoveRowCommand(doc, r, r + 1 < nRows ? r + 1 : r - 1));
                break;
            }
            case 2:
            case 3:
                history.Push(new CDeleteRowCommand(doc, row(rng)));
                break;
            case 4:
                history.Push(new CInsertRowCommand(doc, row(rng)));
                break;
            case 5: {
                QString arrTexts[LIST_COLUMN_COUNT];
                arrTexts[COL_NAME] = QStringLiteral("P%1").arg(nStep);
                arrTexts[COL_X] = QString::number(nStep * 1.5);
                history.Push(new CSetRowCommand(doc, row(rng), arrTexts, (1u << COL_NAME) | (1u << COL_X)));
                break;
            }
            case 6:
                history.Push(new CSortCommand(doc));
                break;
            case 7:
                history.Push(new CColumnSortCommand(doc, std::uniform_int_distribution<int>(1, 4)(rng)));
                break;
            default: {
                CDocState before;
                // The merge is done here, and its prior state is handed to the command it is
                // pushed with.
                ASSERT_TRUE(doc.MergeFile(strOther, &before).bOk);
                history.Push(new CMergeCommand(doc, strOther, std::move(before)));
                break;
            }
            }
            states.push_back(Texts(doc));
            arrModified.push_back(doc.IsModified());
        }
        // One entry per step: 40 edits.
        const size_t nEdits = states.size() - 1;
        // Undoes from the last edit back; state i must hold before the undo of edit i.
        for (size_t i = nEdits; i > 0; --i) {
            ASSERT_EQ(Texts(doc), states[i]) << "before undo " << i;
            EXPECT_EQ(doc.IsModified(), arrModified[i]) << "before undo " << i;
            history.Undo();
        }
        EXPECT_EQ(Texts(doc), loaded);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(doc.RowsMatchRecords());
        // Redoes forward, and each redo must give back the state recorded after that edit.
        for (size_t i = 1; i <= nEdits; ++i) {
            history.Redo();
            ASSERT_EQ(Texts(doc), states[i]) << "after redo " << i;
            EXPECT_EQ(doc.IsModified(), arrModified[i]) << "after redo " << i;
        }
    }
}
