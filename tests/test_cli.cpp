// stakora-cli: output, messages and exit status of the commands.
#include "model/Version.h"
#include "support/NonRegularFiles.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

TEST(Cli, ListPrintsTheRowsAndTheMessages)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("line.dat");
    WriteBytes(strPath, QStringLiteral("0,0,100,J01\r\n"
                                       "10,1,100,J01-002f1w10h5t0\r\n"
                                       "oops\r\n"
                                       "5,5,5,J09-001a1\r\n"
                                       "100,0,100,J02\r\n")
                            .toUtf8());
    CRun run = RunCli({QStringLiteral("list"), strPath});
    EXPECT_EQ(run.nExit, 0);
    // Each row holds the index, the name, X, Y and the height with three decimals, then two more
    // figures, the kind and a description, separated by tabs.
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("0\tJ01\t0.000\t0.000\t100.000\t0.000\t0.000\t拐桩\t\n"
                             "1\tJ01-002f1w10h5t0\t10.000\t1.000\t100.000\t10.000\t10.000\t房屋\t宽度10.0(m);高度5.0(m);平顶房\n"
                             "2\tJ09-001a1\t5.000\t5.000\t5.000\t100.000\t90.000\t坎\t\n"
                             "3\tJ02\t100.000\t0.000\t100.000\t100.000\t0.000\t拐桩\t\n"));
    // Messages go to stderr, one per line; the warning keeps its own CRLF inside.
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("第3行数据无法读取:oops\n"
                             "J09-001a1不属于该电力测量线路,\r\n点名可能人为为修改过，请查实...\n"));

    // --no-warnings drops the stake warning but not the unread line.
    run = RunCli({QStringLiteral("list"), strPath, QStringLiteral("--no-warnings")});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("第3行数据无法读取:oops\n"));

    run = RunCli({QStringLiteral("check"), strPath});
    EXPECT_EQ(run.nExit, 0);
    // check prints only a one-line summary on stdout: two stakes, J01 and J02, 100 m apart.
    EXPECT_EQ(run.out, QByteArray("points 4, stakes 2, stake line 100.000 m, messages 2\n"));
}

TEST(Cli, NamesThatCannotBeDecodedAreReportedAfterTheUnreadableLines)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("line.dat");
    // The two names with bytes that are not UTF-8 each decode with a replacement character; their
    // messages follow the unread line even with warnings off.
    WriteBytes(strPath, "0,0,100,J01\r\noops\r\n50,0,100,J\x80\r\n60,0,100,K\xFF\r\n100,0,100,J02\r\n");
    CRun run = RunCli({QStringLiteral("check"), strPath, QStringLiteral("--no-warnings")});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("第2行数据无法读取:oops\n"
                                                         "第3行点名含无法解码的字节(已显示为\uFFFD):J\uFFFD\n"
                                                         "第4行点名含无法解码的字节(已显示为\uFFFD):K\uFFFD\n"));
    // Those points still load, giving four points, all counted as stakes.
    EXPECT_EQ(run.out, QByteArray("points 4, stakes 4, stake line 100.000 m, messages 3\n"));
}

TEST(Cli, FilesThatAreNotRegularAreRefusedAtOnce)
{
    QTemporaryDir dir;
    // Each path, the device, the pipe, the socket and the link to the device, must be refused
    // before any read; a read from the pipe would block and one from the device would never end.
    for (const QString& strPath : NonRegularFiles(dir)) {
        SCOPED_TRACE(strPath.toStdString());
        const CRun run = RunCli({QStringLiteral("check"), strPath});
        EXPECT_EQ(run.nExit, 1);
        // %1 is the path as given, so the link is reported under its own name.
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("stakora-cli: cannot read %1: 不是普通文件(设备、管道或套接字),不能读取\n").arg(strPath));
    }
}

TEST(Cli, ExitStatus)
{
    QTemporaryDir dir;
    // A missing file gives exit 1 and a message naming it, with nothing on stdout.
    CRun run = RunCli({QStringLiteral("list"), dir.filePath("missing.dat")});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_TRUE(run.err.contains("missing.dat"));
    EXPECT_TRUE(run.out.isEmpty());

    // Usage errors exit 2: no arguments, a command without a file, an unknown command, or an
    // unknown option after the file.
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("list")},
                                    QStringList{QStringLiteral("frobnicate"), QStringLiteral("x.dat")},
                                    QStringList{QStringLiteral("list"), QStringLiteral("x.dat"), QStringLiteral("--bogus")}}) {
        run = RunCli(args);
        EXPECT_EQ(run.nExit, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage"));
    }
    run = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_TRUE(run.out.contains("list FILE.dat"));
}

TEST(Cli, HelpVersionAndUnknownOptions)
{
    const CRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0);
    // Help goes to stdout with exit 0 and nothing on stderr.
    EXPECT_TRUE(help.out.startsWith("Usage: stakora-cli COMMAND FILE.dat [options]\n\nCommands:\n  list FILE.dat"));
    EXPECT_TRUE(help.err.isEmpty());
    // The same text however it is asked for, also after a command.
    for (const QStringList& args : {QStringList{QStringLiteral("-h")},
                                    QStringList{QStringLiteral("list"), QStringLiteral("x.dat"), QStringLiteral("--help")}}) {
        const CRun run = RunCli(args);
        EXPECT_EQ(run.nExit, 0) << args.join(' ').toStdString();
        EXPECT_EQ(run.out, help.out) << args.join(' ').toStdString();
    }

    for (const char* pszVersion : {"--version", "-v"}) {
        const CRun run = RunCli({QLatin1String(pszVersion)});
        EXPECT_EQ(run.nExit, 0);
        EXPECT_EQ(run.out, QByteArray("stakora-cli " STAKORA_VERSION "\n"));
        EXPECT_TRUE(run.err.isEmpty());
    }
    // The printed version must be exactly this value.
    EXPECT_EQ(QByteArray(STAKORA_VERSION), QByteArray("2.01"));

    // Each case must exit 2 with nothing on stdout and with stderr starting with its prefix; the
    // save case checks only the program-name prefix.
    const struct
    {
        QStringList args;
        const char* pszMessage;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "stakora-cli: Unknown option 'bogus'.\n\nUsage: "},
        {{QStringLiteral("-x"), QStringLiteral("list"), QStringLiteral("x.dat")}, "stakora-cli: Unknown option 'x'.\n\nUsage: "},
        // A command's own options are the command's to judge.
        {{QStringLiteral("check"), QStringLiteral("x.dat"), QStringLiteral("--version")},
         "stakora-cli: unknown option --version\n\nUsage: "},
        {{QStringLiteral("save"), QStringLiteral("x.dat"), QStringLiteral("--bogus")}, "stakora-cli: "},
    };
    for (const auto& c : cases) {
        const CRun run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(c.pszMessage)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(Cli, CheckJsonHoldsTheFiguresAndEveryMessageThePlainCheckPrints)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("mixed.dat");
    // An unread line, a stake not on the line, a house kind nobody knows, a
    // name without a stake holding a quote, a backslash and a control character.
    WriteBytes(strPath, QStringLiteral("0,0,100,J01\r\n"
                                       "10,1,100,J01-002f1w10h5t9\r\n"
                                       "no commas \"here\"\r\n"
                                       "5,5,5,J09-001a1\r\n"
                                       "6,6,6,ab\"c\\d\x01xyz\r\n"
                                       "100,0,100,J02\r\n")
                            .toUtf8());
    // The plain run is the reference: the JSON figures, formatted as the summary line, must equal
    // its stdout, and the joined message texts must equal its stderr.
    const CRun plain = RunCli({QStringLiteral("check"), strPath});
    const CRun json = RunCli({QStringLiteral("check"), strPath, QStringLiteral("--json")});
    ASSERT_EQ(json.nExit, 0);
    EXPECT_TRUE(json.err.isEmpty()) << json.err.constData();
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(json.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.constData();

    EXPECT_EQ(doc.value("file").toString(), strPath);
    const QString strSummary = QStringLiteral("points %1, stakes %2, stake line %3 m, messages %4\n")
                                   .arg(doc.value("points").toInt())
                                   .arg(doc.value("stakes").toInt())
                                   .arg(doc.value("stakeLine").toDouble(), 0, 'f', 3)
                                   .arg(doc.value("messageCount").toInt());
    EXPECT_EQ(strSummary, QString::fromUtf8(plain.out));

    const QJsonArray arrMessages = doc.value("messages").toArray();
    ASSERT_EQ(arrMessages.size(), doc.value("messageCount").toInt());
    QString strAllTexts;
    QStringList arrKinds;
    for (const QJsonValue& v : arrMessages) {
        strAllTexts += v["text"].toString() + u'\n';
        arrKinds << v["kind"].toString();
    }
    EXPECT_EQ(strAllTexts, QString::fromUtf8(plain.err));
    // The house-kind message comes last even though its point is row 1, so the messages are not
    // ordered simply by row.
    EXPECT_EQ(arrKinds, QStringList({"unread-line", "not-on-line", "malformed-name", "house-kind"}))
        << json.out.constData();
    EXPECT_EQ(doc.value("counts").toObject(),
              QJsonObject({{"unread-line", 1}, {"malformed-name", 1}, {"not-on-line", 1}, {"house-kind", 1}}));

    // The unread line has a file line number and a null row; a point message has a row and a null
    // line, and the odd name is row 3 once the unread line is dropped.
    const QJsonObject unread = arrMessages[0].toObject();
    EXPECT_TRUE(unread["row"].isNull());
    EXPECT_EQ(unread["line"].toInt(), 3);
    EXPECT_EQ(unread["name"].toString(), QStringLiteral("no commas \"here\""));
    const QJsonObject malformed = arrMessages[2].toObject();
    EXPECT_EQ(malformed["row"].toInt(), 3);
    EXPECT_TRUE(malformed["line"].isNull());
    // The quote, the backslash and the control character survive JSON escaping and parse back
    // unchanged.
    EXPECT_EQ(malformed["name"].toString(), QStringLiteral("ab\"c\\d\x01xyz"));

    // Warnings off: the unread line only.
    const CRun quiet = RunCli({QStringLiteral("check"), strPath, QStringLiteral("--json"), QStringLiteral("--no-warnings")});
    // With warnings off, only the unread line remains.
    EXPECT_EQ(QJsonDocument::fromJson(quiet.out).object().value("messageCount").toInt(), 1);
    // --json belongs to check.
    EXPECT_EQ(RunCli({QStringLiteral("list"), strPath, QStringLiteral("--json")}).nExit, 2);
}
