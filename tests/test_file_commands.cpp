// The SiWei file and the command-line twins of Save, merge import and the
// SiWei export.
#include "export/SiWeiExport.h"
#include "files/StakoraDoc.h"
#include "outside/DaoHengData.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {


// Numbers as the field wrote them; the save prints them with three decimals.
const QByteArray LINE = "1000,2000,50,A001\n"
                        "1010.0004,2005,50.5,A001_A002-001\n"
                        "1050,2020,52,A002\n";
// LINE_SAVED is what save writes for LINE: every number gets three decimals, so 1010.0004 becomes
// 1010.000 and 50.5 becomes 50.500, while the names and the LF line ends stay as they were.
const QByteArray LINE_SAVED = "1000.000,2000.000,50.000,A001\n"
                              "1010.000,2005.000,50.500,A001_A002-001\n"
                              "1050.000,2020.000,52.000,A002\n";
// OTHER is the single row that merge appends after LINE's rows; the merge test expects it in the
// same three-decimal form.
const QByteArray OTHER = "1100,2040,53,A003\n";

// SiWeiText writes a MED header, then a Z row for each stake, then a P row for each point, then
// END. Here there are 3 points and 2 stakes (a and b), which gives the header MED,1,3,2. Names are
// copied as they stand: the spaces in " A02 " and the comma and Chinese text in p's name are kept.
// The height -0.0004 prints as -0.000, with its sign.
TEST(SiWeiFile, HoldsTheStakesThenEveryPoint)
{
    CDaoHengData graph;
    XYHPT a{1000, 2000, 50, QStringLiteral("A001")};
    XYHPT p{1010.0004, 2005, -0.0004, QStringLiteral("A001_A002-001,房")};
    XYHPT b{1050, 2020, 52, QStringLiteral(" A02 ")};
    graph.m_arrDHPT = {a, p, b};
    // The stakes are derived from m_arrDHPT only when RebuildStakes runs, so it must follow the
    // assignment. Without it, no Z rows and a stake count of 0 would be expected.
    graph.RebuildStakes();
    EXPECT_EQ(SiWeiText(graph), QStringLiteral("MED,1,3,2\n"
                                               "Z,1,1000.000,2000.000,50.000,A001\n"
                                               "Z,2,1050.000,2020.000,52.000, A02 \n"
                                               "P,1,1000.000,2000.000,50.000,A001\n"
                                               "P,2,1010.000,2005.000,-0.000,A001_A002-001,房\n"
                                               "P,3,1050.000,2020.000,52.000, A02 \n"
                                               "END\n"));
    // An empty graph still gives a header, with both counts at zero, followed by END.
    EXPECT_EQ(SiWeiText(CDaoHengData()), QStringLiteral("MED,1,0,0\nEND\n"));

    QTemporaryDir dir;
    QString strError;
    const QString strBad = dir.filePath(QStringLiteral("gone/line.med"));
    // The target's folder does not exist, so ExportSiWei must return false, fill strError and
    // leave no file behind.
    EXPECT_FALSE(ExportSiWei(graph, strBad, CTextFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(QFile::exists(strBad));
    const QString strGood = dir.filePath(QStringLiteral("line.med"));
    // With the default format the file is GB18030 with CR LF endings, unlike SiWeiText's in-memory
    // LF text, so the header ends in \r\n.
    ASSERT_TRUE(ExportSiWei(graph, strGood));
    EXPECT_TRUE(ReadBytes(strGood).startsWith("MED,1,3,2\r\nZ,1,")); // GB18030, CR LF
}

// Each case saves the same input to out.dat with different options and compares the exact bytes
// written.
TEST(FileCommands, SaveRebuildsAndWritesInTheChosenFormat)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    const QString strOut = dir.filePath(QStringLiteral("out.dat"));
    WriteBytes(strIn, LINE);
    // crlf is LINE_SAVED with every \n turned into \r\n, the bytes that --eol crlf must produce.
    QByteArray crlf = LINE_SAVED;
    crlf.replace("\n", "\r\n");
    const struct
    {
        QStringList arrOptions;
        QByteArray expected;
    } cases[] = {
        {{}, LINE_SAVED}, // the format the file was read with: LF
        {{QStringLiteral("--eol"), QStringLiteral("crlf")}, crlf},
        {{QStringLiteral("--encoding"), QStringLiteral("utf-8-bom")}, "\xEF\xBB\xBF" + LINE_SAVED},
    };
    for (const auto& c : cases) {
        // Every run overwrites strOut; the case's options follow -o.
        const CRun run = RunCli(QStringList{QStringLiteral("save"), strIn, QStringLiteral("-o"), strOut} + c.arrOptions);
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        EXPECT_EQ(ReadBytes(strOut), c.expected) << c.arrOptions.join(' ').toStdString();
    }
    // Saving to -o never touches the input: strIn still holds LINE with its unrounded numbers.
    EXPECT_EQ(ReadBytes(strIn), LINE);
}

TEST(FileCommands, MergeAppendsTheSecondFileAndSiWeiWritesTheLine)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    const QString strOther = dir.filePath(QStringLiteral("other.dat"));
    WriteBytes(strIn, LINE);
    WriteBytes(strOther, OTHER);
    const QString strOut = dir.filePath(QStringLiteral("merged.dat"));
    // merge writes strIn's rows and then strOther's rows, all in the saved three-decimal form.
    CRun run = RunCli({QStringLiteral("merge"), strIn, strOther, QStringLiteral("-o"), strOut});
    EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(strOut), LINE_SAVED + "1100.000,2040.000,53.000,A003\n");

    const QString strMed = dir.filePath(QStringLiteral("line.med"));
    // siwei reads strIn, not the merged file, so the counts stay at 3 points and 2 stakes, and the
    // file comes out with CR LF endings as in the default export.
    run = RunCli({QStringLiteral("siwei"), strIn, QStringLiteral("-o"), strMed});
    EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(strMed), QByteArray("MED,1,3,2\r\n"
                                            "Z,1,1000.000,2000.000,50.000,A001\r\n"
                                            "Z,2,1050.000,2020.000,52.000,A002\r\n"
                                            "P,1,1000.000,2000.000,50.000,A001\r\n"
                                            "P,2,1010.000,2005.000,50.500,A001_A002-001\r\n"
                                            "P,3,1050.000,2020.000,52.000,A002\r\n"
                                            "END\r\n"));
}

// Files whose names hold bytes that cannot be decoded: a GB18030 file with
// 0x80 and 0xFF in names, a UTF-8 file with one stray byte, a UTF-16 file
// with a lone surrogate.
QByteArray Gb18030WithBadNames()
{
    // This file is GB18030 with CR LF endings. Row 2's name ends in 0x80, and row 3's name has the
    // pair D7 AE followed by a stray 0xFF.
    return "1000.000,2000.000,50.000,A001\r\n"
           "1010.000,2005.000,50.500,A001_A002-001\x80\r\n"
           "1020.000,2010.000,51.000,A001-002\xD7\xAE\xFF\r\n"
           "1050.000,2020.000,52.000,A002\r\n";
}

// The file has 1100 rows, all named 桩 in UTF-8, except row 7, whose name ends in the single byte
// 0x80.
QByteArray Utf8WithAStrayByte()
{
    QByteArray bytes;
    for (int i = 0; i < 1100; ++i)
        bytes += "1.000,2.000,3.000," + (i == 7 ? QByteArray("A001-00\x80") : QStringLiteral("桩").toUtf8()) + "\n";
    return bytes;
}

// The text is written as UTF-16 little endian: the FF FE mark, then each code unit low byte first.
// The unit 0xD800 has no low surrogate after it, so J's name cannot be decoded.
QByteArray Utf16WithALoneSurrogate()
{
    const QString str = QStringLiteral("1.000,2.000,3.000,J") + QChar(0xD800) + QStringLiteral("桩\r\n4.000,5.000,6.000,K\r\n");
    QByteArray bytes("\xFF\xFE");
    for (QChar c : str)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    return bytes;
}

TEST(FileCommands, SaveWritesUndecodableNamesBackByteForByte)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    const QString strOut = dir.filePath(QStringLiteral("out.dat"));
    // Saving with no options must return each file byte for byte: the same encoding, the same line
    // ends and the same undecodable bytes.
    for (const QByteArray& file : {Gb18030WithBadNames(), Utf8WithAStrayByte(), Utf16WithALoneSurrogate()}) {
        WriteBytes(strIn, file);
        const CRun run = RunCli({QStringLiteral("save"), strIn, QStringLiteral("-o"), strOut});
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        // On a failure, the first 60 bytes are printed as hex so the file can be told apart.
        EXPECT_EQ(ReadBytes(strOut), file) << file.left(60).toHex().toStdString();
    }
    // UTF-8 with a byte order mark keeps the bytes of a UTF-8 file.
    WriteBytes(strIn, Utf8WithAStrayByte());
    // The exit status is not checked here; only the bytes are: the BOM followed by the unchanged
    // UTF-8 file.
    RunCli({QStringLiteral("save"), strIn, QStringLiteral("-o"), strOut, QStringLiteral("--encoding"),
            QStringLiteral("utf-8-bom")});
    EXPECT_EQ(ReadBytes(strOut), "\xEF\xBB\xBF" + Utf8WithAStrayByte());
    // In another encoding the names are written as they show, U+FFFD included.
    WriteBytes(strIn, Gb18030WithBadNames());
    // Saving the GB18030 file as UTF-8 turns each bad byte into U+FFFD and D7 AE into 桩, and keeps
    // the CR LF endings.
    RunCli({QStringLiteral("save"), strIn, QStringLiteral("-o"), strOut, QStringLiteral("--encoding"),
            QStringLiteral("utf-8")});
    EXPECT_EQ(ReadBytes(strOut), QStringLiteral("1000.000,2000.000,50.000,A001\r\n"
                                                "1010.000,2005.000,50.500,A001_A002-001\uFFFD\r\n"
                                                "1020.000,2010.000,51.000,A001-002桩\uFFFD\r\n"
                                                "1050.000,2020.000,52.000,A002\r\n")
                                     .toUtf8());
}

// The test drives CStakoraDoc directly: edits, saves, a merge, and a save again, checking that
// only rows whose texts were set change.
TEST(FileCommands, OnlyTheEditedRowsOfAFileWithUndecodableNamesChange)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    const QString strOther = dir.filePath(QStringLiteral("other.dat"));
    WriteBytes(strIn, Gb18030WithBadNames());
    WriteBytes(strOther, "1100.000,2040.000,53.000,A003\xFF\r\n");
    CStakoraDoc doc;
    ASSERT_TRUE(doc.OpenFile(strIn).bOk);
    // arrTexts is indexed by column. The mask passed to SetRowTexts picks which entries apply, so
    // the empty or stale entries outside the mask leave their columns alone.
    QString arrTexts[LIST_COLUMN_COUNT];

    // Another row edited (its X): only that row changes, twice over (the
    // bytes outlive the reload of a save).
    arrTexts[COL_X] = QStringLiteral("1001");
    // Row 0's X becomes 1001; in the expected bytes only that row changes.
    doc.SetRowTexts(0, arrTexts, 1u << COL_X);
    QByteArray expected = Gb18030WithBadNames().replace("1000.000,2000", "1001.000,2000");
    // The second pass saves again after the first save's reload, and rows 1 and 2 must still hold
    // their original bytes.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(doc.SaveFile(strIn, doc.FileFormat()));
        EXPECT_EQ(ReadBytes(strIn), expected) << i;
    }
    // The bad row's X edited: its name keeps its bytes.
    arrTexts[COL_X] = QStringLiteral("1011");
    // Row 1's X is edited; its name must still end in 0x80.
    doc.SetRowTexts(1, arrTexts, 1u << COL_X);
    expected.replace("1010.000,2005", "1011.000,2005");
    ASSERT_TRUE(doc.SaveFile(strIn, doc.FileFormat()));
    EXPECT_EQ(ReadBytes(strIn), expected);
    // A merged file's names keep their bytes in the same encoding.
    ASSERT_TRUE(doc.MergeFile(strOther).bOk);
    ASSERT_TRUE(doc.SaveFile(strIn, doc.FileFormat()));
    expected += "1100.000,2040.000,53.000,A003\xFF\r\n";
    EXPECT_EQ(ReadBytes(strIn), expected);
    // The bad row's name edited: written as its new text.
    arrTexts[COL_NAME] = QStringLiteral("A001-002桩房");
    // Only row 2's name is applied: arrTexts[COL_X] still holds 1011 from before, but row 2's X
    // stays at 1020.000. The new name is encoded, so the stray 0xFF gives way to the GB18030 bytes
    // of 房 and D7 AE stays.
    doc.SetRowTexts(2, arrTexts, 1u << COL_NAME);
    ASSERT_TRUE(doc.SaveFile(strIn, doc.FileFormat()));
    EXPECT_EQ(ReadBytes(strIn), QByteArray(expected).replace("\xD7\xAE\xFF", "\xD7\xAE\xB7\xBF"));
}

// The expected exit status is 2 for a usage error, with Usage on stderr, and 1 for a failure while
// running, without Usage. No case may create the output file.
TEST(FileCommands, ExitStatus)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    WriteBytes(strIn, LINE);
    const QString strOut = dir.filePath(QStringLiteral("out.dat"));
    // o is the "-o" argument, kept short so the cases fit on a line.
    const QString o = QStringLiteral("-o");
    const struct
    {
        QStringList arrArgs;
        int nExit;
    } cases[] = {
        {{QStringLiteral("save"), strIn}, 2},                                   // no -o
        {{QStringLiteral("save"), strIn, o}, 2},                                // -o without a value
        {{QStringLiteral("save"), strIn, o, strOut, QStringLiteral("--encoding"), QStringLiteral("latin9")}, 2},
        {{QStringLiteral("save"), strIn, o, strOut, QStringLiteral("--eol"), QStringLiteral("cr")}, 2},
        {{QStringLiteral("merge"), strIn, o, strOut}, 2},                       // one file
        {{QStringLiteral("siwei"), strIn, strIn, o, strOut}, 2},                // two files
        {{QStringLiteral("save"), dir.filePath(QStringLiteral("missing.dat")), o, strOut}, 1},
        {{QStringLiteral("merge"), strIn, dir.filePath(QStringLiteral("missing.dat")), o, strOut}, 1},
        {{QStringLiteral("save"), strIn, o, dir.filePath(QStringLiteral("gone/out.dat"))}, 1},
        {{QStringLiteral("siwei"), strIn, o, dir.filePath(QStringLiteral("gone/out.med"))}, 1},
    };
    for (const auto& c : cases) {
        const CRun run = RunCli(c.arrArgs);
        EXPECT_EQ(run.nExit, c.nExit) << c.arrArgs.join(' ').toStdString();
        // The usage text must appear exactly when the status is 2.
        EXPECT_EQ(run.err.contains("Usage"), c.nExit == 2) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(strOut)) << c.arrArgs.join(' ').toStdString();
    }
    // --help prints the usage to stdout, including the merge form.
    EXPECT_TRUE(RunCli({QStringLiteral("--help")}).out.contains("merge FILE.dat OTHER.dat -o OUT.dat"));

    // A file that does not fit in the memory available is refused at once.
    qputenv("STAKORA_TEST_MEM_AVAILABLE", "100");
    for (const QStringList& arrArgs : {QStringList{QStringLiteral("check"), strIn},
                                       QStringList{QStringLiteral("save"), strIn, o, strOut},
                                       QStringList{QStringLiteral("export"), strIn, o, strOut}}) {
        const CRun run = RunCli(arrArgs);
        EXPECT_EQ(run.nExit, 1) << arrArgs.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("文件太大，可用内存不足"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // The variable is removed so the later tests run with real memory, and no run may have left
    // strOut behind.
    qunsetenv("STAKORA_TEST_MEM_AVAILABLE");
    EXPECT_FALSE(QFile::exists(strOut));
}

} // namespace
