// stakora-cli export and list --sort.
#include "outside/TextCodec.h"
#include "support/QStringPrint.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {


// The worked line with a house of two corners (and a width), in file
// order: the export sorts it by mileage, the house's corners together.
const char* const LINE = "0,0,100,J01\r\n"
                         "100,0,101,J02\r\n"
                         "200,50,99,J03\r\n"
                         "60,20,100,J01-002f2\r\n"
                         "50,20,100,J01-002f1w10h5t0\r\n"
                         "50,0.5,100.5,J01-001\r\n";

// Each test starts with LINE written to line.dat in a temporary folder, with CRLF line ends.
class ExportCli : public ::testing::Test
{
protected:
    void SetUp() override { WriteBytes(Path("line.dat"), LINE); }
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }
    // Reads an output file, decoding it with the given encoding (GB18030 by default) and splitting
    // it on the given line end.
    QStringList OrgLines(const QString& strName, ETextEncoding enc = ETextEncoding::Gb18030,
                         const QString& eol = "\r\n") const
    {
        QStringList lines = DecodeText(ReadBytes(Path(strName)), enc).split(eol);
        // The final line end leaves an empty last element; dropping it makes the count that of the
        // real lines.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ExportCli, WritesTheSortedLineWithTheDefaults)
{
    const CRun run = RunCli({"export", Path("line.dat"), "-o", Path("out.txt")});
    EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The output is read as out.org although -o named out.txt.
    const QStringList lines = OrgLines("out.org");
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[2].section(u',', 0, 1), "3,1"); // house corner 1, then 2
    EXPECT_EQ(lines[3].section(u',', 0, 1), "3,2");
    EXPECT_EQ(lines[4], "l,3,1,2,-1,10,0,201");
    EXPECT_EQ(lines[5], "3,5,180,90,50.0025,-0.5000,8205=01+  13,0,0,0");
    EXPECT_EQ(lines[11], "f,5,8193=01+   1,0,0,0,0,0,0");
    EXPECT_EQ(lines.last(), "q,J02,0,26.3354");
    // The label file is written only with --ind.
    EXPECT_FALSE(QFile::exists(Path("out.ind")));
}

TEST_F(ExportCli, Options)
{
    const CRun run = RunCli({"export", Path("line.dat"), "-o", Path("out.org"), "--init-val", "100", "--ind",
                          "--type-pos", "3", "--note-pos", "-5", "--encoding", "utf-8", "--eol", "lf"});
    EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
    const QStringList lines = OrgLines("out.org", ETextEncoding::Utf8, "\n");
    // --init-val 100 makes the first corner number 100 where the defaults give 1.
    EXPECT_EQ(lines[2].section(u',', 0, 1), "3,100");
    EXPECT_FALSE(ReadBytes(Path("out.org")).contains('\r'));
    // --ind writes the labels to out.ind. The --type-pos value 3 and the --note-pos value -5
    // appear as the fifth field of the labels.
    const QStringList labels = OrgLines("out.ind", ETextEncoding::Utf8, "\n");
    const QString tail = ",5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0";
    EXPECT_EQ(labels, QStringList({"H,0,0,53.852,3,房屋" + tail, "H,0,0,53.852,-5,宽度10.0(m);高度5.0(m);平顶房" + tail,
                                   "H,0,0,63.246,3,房屋" + tail}));
}

TEST_F(ExportCli, WarningsGoToStandardError)
{
    // The added point has a name the program does not recognise.
    WriteBytes(Path("bad.dat"), QByteArray(LINE) + "52,0,100,J12345\r\n");
    CRun run = RunCli({"export", Path("bad.dat"), "-o", Path("out.org")});
    // Warnings do not fail the export: the exit status stays 0 and the warnings appear on standard
    // error.
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(QString::fromUtf8(run.err), "第6行点J12345的桩名有误，请核实...\n点名不识别:J12345\n");
    run = RunCli({"export", Path("bad.dat"), "-o", Path("out.org"), "--no-warnings"});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(ExportCli, Failures)
{
    // A line of one stake is refused, and the earlier export stays.
    WriteBytes(Path("out.org"), "earlier");
    // This line has only one stake, J01, and is refused with exit status 1.
    WriteBytes(Path("one.dat"), "0,0,100,J01\r\n50,0,100,J01-001\r\n");
    CRun run = RunCli({"export", Path("one.dat"), "-o", Path("out.org")});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_TRUE(run.err.startsWith("stakora-cli: ")) << run.err.toStdString();
    // The refused export leaves the earlier file untouched.
    EXPECT_EQ(ReadBytes(Path("out.org")), "earlier");

    run = RunCli({"export", Path("missing.dat"), "-o", Path("out.org")});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_TRUE(run.err.contains("missing.dat"));

    run = RunCli({"export", Path("line.dat"), "-o", Path("no/such/dir/out.org")});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_TRUE(run.err.contains("out.org")) << run.err.toStdString();

    // Each usage error exits with status 2 and prints a message that contains Usage. The cases are
    // a missing -o, a missing input, -o without a value, a non-numeric --init-val, an unknown
    // encoding or line end, and --sort given to export or check.
    const QStringList usage[] = {
        {"export", Path("line.dat")},
        {"export", "-o", Path("out.org")},
        {"export", Path("line.dat"), "-o"},
        {"export", Path("line.dat"), "-o", Path("x.org"), "--init-val", "one"},
        {"export", Path("line.dat"), "-o", Path("x.org"), "--encoding", "latin1"},
        {"export", Path("line.dat"), "-o", Path("x.org"), "--eol", "cr"},
        {"export", Path("line.dat"), "-o", Path("x.org"), "--sort"},
        {"check", Path("line.dat"), "--sort"},
    };
    for (const QStringList& args : usage) {
        run = RunCli(args);
        EXPECT_EQ(run.nExit, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage")) << args.join(' ').toStdString();
    }
    // No usage error creates its output file.
    EXPECT_FALSE(QFile::exists(Path("x.org")));
    EXPECT_TRUE(RunCli({"--help"}).out.contains("export FILE.dat -o OUT"));
}

TEST_F(ExportCli, ListSorted)
{
    const CRun run = RunCli({"list", Path("line.dat"), "--sort"});
    EXPECT_EQ(run.nExit, 0);
    QStringList names;
    // Each line of the listing is tab-separated with the name second; SkipEmptyParts drops the
    // empty element after the last newline.
    for (const QString& line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        names << line.section(u'\t', 1, 1);
    // With --sort, the corners of the house follow J01 together, ahead of J01-001.
    EXPECT_EQ(names, QStringList({"J01", "J01-002f1w10h5t0", "J01-002f2", "J01-001", "J02", "J03"}));
    // Without --sort the list keeps the file's order.
    EXPECT_TRUE(RunCli({"list", Path("line.dat")}).out.startsWith("0\tJ01\t0.000"));
    // Without --sort, the fourth line of the file is listed fourth, under index 3.
    EXPECT_TRUE(RunCli({"list", Path("line.dat")}).out.contains("\n3\tJ01-002f2\t"));
}
