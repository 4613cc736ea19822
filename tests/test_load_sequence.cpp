// The load sequence: copy, validation and mileage, orientation points, the
// list fill; opening, merging and saving through the document.
#include "files/StakoraDoc.h"
#include "model/Vocabulary.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test gets its own temporary directory, an empty document and a sink bound to that document,
// whose recorded messages (m_arrMessages, Texts()) the tests compare against what a load should
// have said.
class LoadSequence : public ::testing::Test
{
protected:
    // Opens a point file with the given text; returns the report.
    CPointFileReport Open(const QByteArray& bytes, const QString& strName = QStringLiteral("line.dat"))
    {
        // The file is written into the test's own temporary directory, so reusing a name such as
        // line.dat overwrites the earlier file there.
        const QString strPath = m_dir.filePath(strName);
        WriteBytes(strPath, bytes);
        // The report says whether the open worked and which lines could not be read; the messages
        // shown during the load go to m_prompt instead.
        return m_doc.OpenFile(strPath);
    }

    // Rec reads the document's point records, while Cell and Row read the list model's displayed
    // text; ListEditing shows that the two can differ until a save.
    const POWSTAKE_PNT_PROP& Rec(int i) { return m_doc.Points().at(i); }
    QString Cell(int nRow, int nCol) { return m_doc.List().GetItemText(nRow, nCol); }
    // All LIST_COLUMN_COUNT cells are gathered in column order, so one comparison checks a whole
    // displayed row.
    QStringList Row(int nRow)
    {
        QStringList lst;
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
            lst << Cell(nRow, c);
        return lst;
    }

    QTemporaryDir m_dir;
    CStakoraDoc m_doc;
    // Declared after m_doc, so it is constructed after the document it is bound to, because
    // members are constructed in declaration order.
    CRecordingSink m_prompt{m_doc};
};

// Three stakes (J01, J02, J03) and detail points covering the mileage cases: within a span, a
// lower-case stake name, a point on a stake, a point past the last stake, a stake (J09) absent
// from the file, and a name (J12345) that yields no stake.
const QByteArray LINE = "0,0,100,J01\n"
                        "50,0.5,100.5,J01-001a1\n"
                        "100,0,101,J02\n"
                        "150,25,90,j02-001a1\n"
                        "0.004,-0.004,7,J01-002a1\n"
                        "99.996,0.001,7,J01-003a1\n"
                        "200,50,99,J03\n"
                        "210,50,100,J03-001a1\n"
                        "1,1,1,J09-001a1\n"
                        "1,1,1,J12345\n";

} // namespace

TEST_F(LoadSequence, MileageAlongTheLine)
{
    ASSERT_TRUE(Open(LINE).bOk);
    ASSERT_EQ(m_doc.Points().size(), 10);
    ASSERT_EQ(m_doc.Stakes().size(), 3);

    // L2 and L3 are cumulative 3D stake-to-stake distances from J01: the step to J02 is (100, 0,
    // 1), about 100.005, and the step to J03 is (100, 50, -2), giving about 211.83 in total.
    const double L2 = std::sqrt(100.0 * 100.0 + 0.0 * 0.0 + 1.0 * 1.0);
    const double L3 = L2 + std::sqrt(100.0 * 100.0 + 50.0 * 50.0 + -2.0 * -2.0);
    EXPECT_EQ(Rec(0).dMileage, 0);
    EXPECT_EQ(Rec(1).dMileage, 50) << "offset along the span, in plan";
    EXPECT_EQ(Rec(2).dMileage, L2);
    // The point (150, 25) is measured from J02 at (100, 0): its plan distance sqrt(50² + 25²),
    // about 55.90, is added to L2.
    EXPECT_EQ(Rec(3).dMileage, L2 + std::sqrt(50.0 * 50.0 + 25.0 * 25.0)) << "stake names compare upper-cased";
    EXPECT_EQ(Rec(4).dMileage, 0) << "on its own stake";
    EXPECT_EQ(Rec(5).dMileage, 0) << "on the span's next stake: its own stake's mileage";
    EXPECT_EQ(Rec(6).dMileage, L3);
    EXPECT_EQ(Rec(7).dMileage, L3 + std::sqrt(10.0 * 10.0 + 0.0 + 1.0)) << "beyond the last stake, in space";
    // J09 is not among the stakes, so the point takes the whole line length and also raises the
    // first message checked below.
    EXPECT_EQ(Rec(8).dMileage, L3) << "not on the line: the whole line's length";
    EXPECT_EQ(Rec(9).dMileage, 0);
    EXPECT_EQ(Rec(9).strTypeName, QString()) << "no stake name: not decoded";
    EXPECT_EQ(m_doc.StakeLineLength(), L3);

    // Exactly two messages come from LINE: one for the point whose stake is not on the line, then
    // one for the point whose name yields no stake.
    EXPECT_EQ(m_prompt.Texts(),
              (QStringList{QStringLiteral("J09-001a1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实..."),
                           QStringLiteral("第9行点J12345的桩名有误，请核实...")}));
}

TEST_F(LoadSequence, StakeNameOf)
{
    // Each case pairs a point name with the stake name the document should derive from it; an
    // empty expectation means the name yields no stake.
    const struct
    {
        const char* szName;
        const char* szStake;
    } cases[] = {
        {"J12", "J12"},       {"J12-001a3", "J12"}, {"J012_J013-005", "J012"}, {"J1_J2-005", "J1_J2"},
        {"J12345", ""},       {"", ""},             {"-001", ""},              {"ABCDEFG-1", "ABCDEFG"},
        {"AB_CDEFG-1", "AB"}, {"J1234", ""},        {"J1 2", "J1 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStakoraDoc::StakeNameOf(QString::fromLatin1(c.szName)), QString::fromLatin1(c.szStake))
            << c.szName;
}

TEST_F(LoadSequence, LineWithoutStakes)
{
    // With no stake in the file, every mileage is 0 and each of the two points draws a message,
    // yet the names are still decoded.
    ASSERT_TRUE(Open("1,1,1,J01-001a1\n2,2,2,J01_J02-001\n").bOk);
    EXPECT_EQ(m_doc.Stakes().size(), 0);
    EXPECT_EQ(Rec(0).dMileage, 0);
    EXPECT_EQ(m_prompt.m_arrMessages.size(), 2u);
    EXPECT_EQ(Rec(1).nType, PT_SCARP) << "decoded all the same, and matched to its feature";
}

TEST_F(LoadSequence, OrientationPoints)
{
    // The J12_J13-00n names are orientation points of the J12–J13 span. Each one takes the type of
    // the feature with its number (001 house, 002 road), and 003, which has no feature, stays a
    // detail point.
    ASSERT_TRUE(Open("0,0,0,J12\n"
                     "1,0,0,J12_J13-001\n"
                     "2,1,0,J12-001f1w10h5t0\n"
                     "3,0,0,J12_J13-001\n"
                     "4,0,0,J12-002lw6\n"
                     "5,0,0,J12_J13-002\n"
                     "6,0,0,J12_J13-003\n"
                     "7,0,0,J12-004v11h8\n"
                     "8,0,0,J12-4\n"
                     "9,0,0,J12_J13-004\n"
                     "10,0,0,J13\n")
                    .bOk);
    EXPECT_EQ(Rec(1).nType, PT_HOUSE) << "a detail point before its feature matches it too";
    EXPECT_EQ(Rec(1).strTypeName, QStringLiteral("房屋定向点"));
    EXPECT_EQ(Rec(3).strTypeName, QStringLiteral("房屋定向点")) << "never the suffix twice";
    EXPECT_EQ(Rec(5).strTypeName, QStringLiteral("乡村路定向点"));
    EXPECT_EQ(Rec(5).nType, PT_ROAD);
    EXPECT_EQ(Rec(6).nType, PT_DETAIL);
    EXPECT_EQ(Rec(6).strTypeName, QStringLiteral("碎步点"));
    EXPECT_EQ(Rec(8).strFeature, QStringLiteral("J12-4")) << "not feature J12-004";
    EXPECT_EQ(Rec(8).nType, PT_DETAIL);
    EXPECT_EQ(Rec(9).strTypeName, QStringLiteral("110KV电力线定向点"));
}

TEST_F(LoadSequence, ListRows)
{
    // The row holding J12345 has no stake, so its mileage is 0. COL_DIFF is each row's mileage
    // minus the previous row's: 0 − 10 = −10, then 20 − 0 = 20, then 20 − 20 = 0.
    ASSERT_TRUE(Open("0,0,100,J01\n"
                     "10,1,100,J01-002f1w10h5t0\n"
                     "1,1,1,J12345\n"
                     "20,0,100,J01-003a1\n"
                     "20,0,100,J01-004a1\n"
                     "100,0,100,J02\n")
                    .bOk);
    ASSERT_EQ(m_doc.List().GetItemCount(), 6);
    EXPECT_EQ(Row(1), (QStringList{"1", "J01-002f1w10h5t0", "10.000", "1.000", "100.000", "10.000", "10.000",
                                   QStringLiteral("房屋"), QStringLiteral("宽度10.0(m);高度5.0(m);平顶房")}));
    EXPECT_EQ(Cell(2, COL_DIFF), QStringLiteral("-10.000")) << "a point without stake name has mileage 0";
    EXPECT_EQ(Cell(3, COL_DIFF), QStringLiteral("20.000"));
    EXPECT_EQ(Cell(4, COL_DIFF), QStringLiteral("0.000"));
    EXPECT_EQ(Cell(0, COL_SEQNO), QStringLiteral("0"));
    EXPECT_EQ(Cell(5, COL_SEQNO), QStringLiteral("5"));
    // Each row's colour follows its point: the house row, the J01-003a1 row and the stake row each
    // get a different value.
    EXPECT_EQ(m_doc.List().GetRowColor(1), 0x260099u);
    EXPECT_EQ(m_doc.List().GetRowColor(3), 0x808040u);
    EXPECT_EQ(m_doc.List().GetRowColor(0), 0x808080u);
    EXPECT_EQ(m_doc.List().headerData(7, Qt::Horizontal).toString(), QStringLiteral("点类型"));
}

TEST_F(LoadSequence, WarningsOffChangeNothingButTheMessages)
{
    // The extra lines add messages only. The second document below opens the same file with
    // bWarning 0 and must show identical cells, so the setting gates messages and nothing else.
    const QByteArray bytes = LINE + "5,5,5,J1\n6,6,6,J01-001v11\n7,7,7,J01-009f1t7\n";
    ASSERT_TRUE(Open(bytes).bOk);
    const QStringList arrShown = m_prompt.Texts();
    EXPECT_EQ(arrShown.size(), 5) << "J1 is a stake name itself: no line message for it";
    EXPECT_EQ(arrShown.last(), QStringLiteral("房屋类型有误")) << "the list fill's messages come last";
    QList<QStringList> rows;
    for (int r = 0; r < m_doc.List().GetItemCount(); ++r)
        rows << Row(r);

    CStakoraDoc doc;
    CRecordingSink quiet(doc);
    doc.Settings().bWarning = 0;
    ASSERT_TRUE(doc.OpenFile(m_dir.filePath("line.dat")).bOk);
    EXPECT_TRUE(quiet.m_arrMessages.empty());
    for (int r = 0; r < doc.List().GetItemCount(); ++r)
        for (int c = 0; c < LIST_COLUMN_COUNT; ++c)
            EXPECT_EQ(doc.List().GetItemText(r, c), rows[r][c]);
}

TEST_F(LoadSequence, UnreadLinesComeFirstAndAreNeverHidden)
{
    // Warnings are off, yet the unreadable second line is still reported, and the lines on either
    // side of it still load.
    m_doc.Settings().bWarning = 0;
    const CPointFileReport report = Open("0,0,0,J01\nnot a point\n1,1,1,J01-001a1\n");
    EXPECT_EQ(m_prompt.Texts(), QStringList{QStringLiteral("第2行数据无法读取:not a point")});
    EXPECT_EQ(m_doc.Points().size(), 2);
    EXPECT_EQ(report.arrBadLines.size(), 1);
}

TEST_F(LoadSequence, OpeningReplacesAndAFailedOpenKeepsEverything)
{
    // A second successful open replaces the points, stakes, rows and path; the failed open after
    // it leaves all of b.dat's state in place.
    ASSERT_TRUE(Open(LINE, "a.dat").bOk);
    ASSERT_TRUE(Open("0,0,0,K01\n", "b.dat").bOk);
    EXPECT_EQ(m_doc.Points().size(), 1);
    EXPECT_EQ(m_doc.Stakes().size(), 1);
    EXPECT_EQ(m_doc.List().GetItemCount(), 1);
    EXPECT_EQ(m_doc.FilePath(), m_dir.filePath("b.dat"));

    const CPointFileReport report = m_doc.OpenFile(m_dir.filePath("missing.dat"));
    EXPECT_FALSE(report.bOk);
    EXPECT_EQ(m_doc.FilePath(), m_dir.filePath("b.dat"));
    EXPECT_EQ(m_doc.Points().size(), 1);
    EXPECT_EQ(m_doc.List().GetItemCount(), 1);
}

TEST_F(LoadSequence, MergeAppendsAndKeepsThePath)
{
    ASSERT_TRUE(Open("0,0,0,J01\n10,0,0,J01-001a1\n100,0,0,J02\n", "a.dat").bOk);
    WriteBytes(m_dir.filePath("b.dat"), "100,50,0,J03\n150,50,0,J02-001a1\n");
    // The merged J03 at (100, 50) extends the line past J02. J02-001a1 at (150, 50) projects 50
    // along the J02–J03 span in plan, giving mileage 100 + 50, and its sequence number continues
    // after the three existing points.
    ASSERT_TRUE(m_doc.MergeFile(m_dir.filePath("b.dat")).bOk);
    EXPECT_EQ(m_doc.FilePath(), m_dir.filePath("a.dat"));
    ASSERT_EQ(m_doc.Points().size(), 5);
    ASSERT_EQ(m_doc.Stakes().size(), 3);
    EXPECT_EQ(m_doc.Stakes()[2].strName, QStringLiteral("J03"));
    EXPECT_EQ(Rec(4).dMileage, 100 + 50) << "the merged stakes extend the line";
    EXPECT_EQ(Rec(4).nSeqNo, 4);
}

TEST_F(LoadSequence, SavingRebuildsFromTheListRows)
{
    ASSERT_TRUE(Open("0,0,0,J01\r\n10,1,0,J01-001a1\r\n100,0,0,J02\r\n").bOk);
    CPointListModel& list = m_doc.List();
    list.MoveItem(2, 0);
    EXPECT_EQ(list.GetRowColor(0), 0x808080u);
    EXPECT_EQ(list.GetRowColor(2), 0x808040u) << "the colour moves with its row";
    list.InsertEmptyRow(1);
    EXPECT_EQ(Cell(1, COL_SEQNO), QStringLiteral("3")) << "an inserted row counts the rows before it";
    EXPECT_EQ(Cell(1, COL_NAME), QString());
    list.SetItemText(3, COL_Y, QStringLiteral("abc"));
    list.SetItemText(3, COL_NAME, QStringLiteral(" J01-002a1"));

    const QString strPath = m_dir.filePath("line.dat");
    QString strError;
    // The file is written from the rows in list order, with three decimals and CRLF. The
    // non-numeric Y "abc" is written as 0.000, the empty row becomes zeros with no name, and the
    // name keeps its leading space.
    ASSERT_TRUE(m_doc.SaveFile(strPath, m_doc.FileFormat(), &strError)) << strError.toStdString();
    EXPECT_EQ(ReadBytes(strPath), QByteArray("100.000,0.000,0.000,J02\r\n"
                                             "0.000,0.000,0.000,\r\n"
                                             "0.000,0.000,0.000,J01\r\n"
                                             "10.000,0.000,0.000, J01-002a1\r\n"));
    // A successful save rebuilds the records from the rows, which renumbers them and makes J02 the
    // first stake.
    EXPECT_EQ(Cell(2, COL_SEQNO), QStringLiteral("2")) << "renumbered from the rebuilt records";
    EXPECT_EQ(m_doc.Stakes().size(), 2);
    EXPECT_EQ(m_doc.Stakes()[0].strName, QStringLiteral("J02"));

    // A target that cannot be written changes nothing.
    list.MoveItem(0, 3);
    // The failed save leaves the rows as they were (J02 stays at row 3, where MoveItem put it) and
    // leaves the earlier file unchanged.
    EXPECT_FALSE(m_doc.SaveFile(m_dir.filePath("no/such/dir/x.dat"), CTextFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_EQ(Cell(3, COL_NAME), QStringLiteral("J02")) << "the rows are not rebuilt";
    EXPECT_EQ(ReadBytes(strPath).left(10), QByteArray("100.000,0."));
}

TEST_F(LoadSequence, ListEditing)
{
    ASSERT_TRUE(Open("0,0,0,J01\n1,0,0,J01-001a1\n2,0,0,J01-002a1\n").bOk);
    CPointListModel& list = m_doc.List();
    // J01 moves to the end carrying sequence number 0; DeleteItem(0) then removes J01-001a1, which
    // leaves J01-002a1 first.
    list.MoveItem(0, 2);
    EXPECT_EQ(Cell(2, COL_NAME), QStringLiteral("J01"));
    EXPECT_EQ(Cell(2, COL_SEQNO), QStringLiteral("0")) << "a moved row takes its 序号 with it";
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Cell(0, COL_NAME), QStringLiteral("J01-002a1"));
    list.SetItemText(0, COL_X, QStringLiteral("12.5"));
    EXPECT_EQ(list.GetItemValue(0, COL_X), 12.5);
    // Reading a row out of range returns empty text, and deleting one leaves the count unchanged.
    // The records still start with J01 because only a save rebuilds them from the rows.
    EXPECT_EQ(Cell(5, COL_NAME), QString()) << "rows out of range read as empty";
    list.DeleteItem(7);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Rec(0).strName, QStringLiteral("J01")) << "editing touches the rows only";
}
