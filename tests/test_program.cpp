// stakora's command line: --help, --version and mistakes are answered
// without a display; Qt's own options are left to Qt.
#include "model/Version.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Exit code and both output streams of one child run. nExit stays -1 unless the process exited
// normally.
struct CProgramRun
{
    int nExit = -1;
    QByteArray out;
    QByteArray err;
};

// Runs stakora where no display can be reached.
CProgramRun RunProgram(const QStringList& args)
{
    // With both display variables gone and xcb forced, opening a window could not work. A passing
    // run therefore shows the options were answered before any display was needed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(STAKORA_PROGRAM), args);
    proc.waitForFinished(60000);
    CProgramRun run;
    // A crash gives -1 instead of its code, so it cannot be mistaken for 0 or 2.
    run.nExit = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    run.out = proc.readAllStandardOutput();
    run.err = proc.readAllStandardError();
    return run;
}

} // namespace

TEST(Program, HelpAndVersionNeedNoDisplay)
{
    const CProgramRun help = RunProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.nExit, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: stakora [options] [FILE.dat]\n")) << help.out.toStdString();
    for (const char* pszLine : {"-h, --help", "-v, --version", "--lang <zh|en>", "FILE.dat ", "stakora-cli --help"})
        EXPECT_TRUE(help.out.contains(pszLine)) << pszLine;
    EXPECT_FALSE(help.out.contains("platform")); // Qt's options stay out of the help
    EXPECT_TRUE(help.err.isEmpty());

    // Each spelling must print only the program name and version. Qt's single-dash options with
    // their values are consumed first, and --lang accepts its value in either case.
    for (const QStringList& args : {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("-v")},
                                    // Qt's options (single dash, with their values) are known.
                                    QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                QStringLiteral("-style=fusion"), QStringLiteral("-reverse"),
                                                QStringLiteral("--version")},
                                    // A known language is no mistake.
                                    QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("-v")},
                                    QStringList{QStringLiteral("--lang=ZH"), QStringLiteral("-v")}}) {
        const CProgramRun run = RunProgram(args);
        EXPECT_EQ(run.nExit, 0) << args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray("stakora " STAKORA_VERSION "\n"));
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(Program, MistakesGiveAClearMessageAndExitStatusTwo)
{
    const struct
    {
        QStringList args;
        const char* pszMessage;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "stakora: Unknown option 'bogus'.\nTry 'stakora --help'.\n"},
        {{QStringLiteral("line.dat"), QStringLiteral("-x")}, "stakora: Unknown option 'x'.\nTry 'stakora --help'.\n"},
        {{QStringLiteral("-platform")}, "stakora: Missing value after '-platform'.\nTry 'stakora --help'.\n"},
        {{QStringLiteral("a.dat"), QStringLiteral("b.dat")}, "stakora: one point file at most, not 2.\nTry 'stakora --help'.\n"},
        {{QStringLiteral("--lang"), QStringLiteral("fr")},
         "stakora: unknown language 'fr' for --lang: use zh (Chinese) or en (English).\nTry 'stakora --help'.\n"},
        {{QStringLiteral("--lang=en_GB")},
         "stakora: unknown language 'en_GB' for --lang: use zh (Chinese) or en (English).\nTry 'stakora --help'.\n"},
        {{QStringLiteral("--lang")}, "stakora: Missing value after '--lang'.\nTry 'stakora --help'.\n"},
    };
    // Every mistake must exit with 2, print nothing to stdout and write its message to stderr,
    // followed by the same hint line.
    for (const auto& c : cases) {
        const CProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.nExit, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, QByteArray(c.pszMessage));
        EXPECT_TRUE(run.out.isEmpty());
    }
}
