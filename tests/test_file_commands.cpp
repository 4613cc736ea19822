// The SiWei file and the command-line twins of Save, merge import and the
// SiWei export.
#include "export/SiWeiExport.h"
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
const QByteArray LINE_SAVED = "1000.000,2000.000,50.000,A001\n"
                              "1010.000,2005.000,50.500,A001_A002-001\n"
                              "1050.000,2020.000,52.000,A002\n";
const QByteArray OTHER = "1100,2040,53,A003\n";

TEST(SiWeiFile, HoldsTheStakesThenEveryPoint)
{
    CDaoHengData graph;
    XYHPT a{1000, 2000, 50, QStringLiteral("A001")};
    XYHPT p{1010.0004, 2005, -0.0004, QStringLiteral("A001_A002-001,房")};
    XYHPT b{1050, 2020, 52, QStringLiteral(" A02 ")};
    graph.m_arrDHPT = {a, p, b};
    graph.RebuildStakes();
    EXPECT_EQ(SiWeiText(graph), QStringLiteral("MED,1,3,2\n"
                                               "Z,1,1000.000,2000.000,50.000,A001\n"
                                               "Z,2,1050.000,2020.000,52.000, A02 \n"
                                               "P,1,1000.000,2000.000,50.000,A001\n"
                                               "P,2,1010.000,2005.000,-0.000,A001_A002-001,房\n"
                                               "P,3,1050.000,2020.000,52.000, A02 \n"
                                               "END\n"));
    EXPECT_EQ(SiWeiText(CDaoHengData()), QStringLiteral("MED,1,0,0\nEND\n"));

    QTemporaryDir dir;
    QString strError;
    const QString strBad = dir.filePath(QStringLiteral("gone/line.med"));
    EXPECT_FALSE(ExportSiWei(graph, strBad, CTextFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(QFile::exists(strBad));
    const QString strGood = dir.filePath(QStringLiteral("line.med"));
    ASSERT_TRUE(ExportSiWei(graph, strGood));
    EXPECT_TRUE(ReadBytes(strGood).startsWith("MED,1,3,2\r\nZ,1,")); // GB18030, CR LF
}

TEST(FileCommands, SaveRebuildsAndWritesInTheChosenFormat)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    const QString strOut = dir.filePath(QStringLiteral("out.dat"));
    WriteBytes(strIn, LINE);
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
        const CRun run = RunCli(QStringList{QStringLiteral("save"), strIn, QStringLiteral("-o"), strOut} + c.arrOptions);
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        EXPECT_EQ(ReadBytes(strOut), c.expected) << c.arrOptions.join(' ').toStdString();
    }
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
    CRun run = RunCli({QStringLiteral("merge"), strIn, strOther, QStringLiteral("-o"), strOut});
    EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(strOut), LINE_SAVED + "1100.000,2040.000,53.000,A003\n");

    const QString strMed = dir.filePath(QStringLiteral("line.med"));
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

TEST(FileCommands, ExitStatus)
{
    QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("line.dat"));
    WriteBytes(strIn, LINE);
    const QString strOut = dir.filePath(QStringLiteral("out.dat"));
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
        EXPECT_EQ(run.err.contains("Usage"), c.nExit == 2) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(strOut)) << c.arrArgs.join(' ').toStdString();
    }
    EXPECT_TRUE(RunCli({QStringLiteral("--help")}).out.contains("merge FILE.dat OTHER.dat -o OUT.dat"));
}

} // namespace
