// `cmake --install` of the build tree into a folder of the test: the programs,
// the help guides where the help command finds them, the desktop entry, the
// icons and the AppStream metadata, each accepted by its validator.
#include "dialogs/HelpDocument.h"
#include "model/Version.h"
#include "support/QStringPrint.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// nExit stays -1 when the tool fails to start, times out or does not exit normally.
struct CProcRun
{
    int nExit = -1;
    QString strOut; // standard output and error
};

CProcRun RunTool(const QString& strProgram, const QStringList& args)
{
    QProcess proc;
    // Merged channels put both output and error text in strOut, so a validator's findings are seen
    // wherever it prints them.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(strProgram, args);
    CProcRun run;
    // Waits up to two minutes; on failure, strOut holds the program name and Qt's error string
    // instead of output.
    if (!proc.waitForFinished(120000) || proc.exitStatus() != QProcess::NormalExit) {
        run.strOut = strProgram + QStringLiteral(": ") + proc.errorString();
        return run;
    }
    run.nExit = proc.exitCode();
    run.strOut = QString::fromUtf8(proc.readAll());
    return run;
}

class InstallTest : public ::testing::Test
{
protected:
    // Installs once for the whole suite into a temporary prefix, and every test reads that one
    // tree.
    static void SetUpTestSuite()
    {
        s_pPrefix = new QTemporaryDir;
        const CProcRun run = RunTool(QStringLiteral(STAKORA_CMAKE), {QStringLiteral("--install"), QStringLiteral(STAKORA_BUILD_DIR),
                                                                 QStringLiteral("--prefix"), s_pPrefix->path()});
        s_bInstalled = run.nExit == 0;
        // A failed install is reported once here, and SetUp then stops each test at its ASSERT.
        if (!s_bInstalled)
            ADD_FAILURE() << run.strOut.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the temporary folder removes the installed tree with it.
        delete s_pPrefix;
        s_pPrefix = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_bInstalled); }
    static QString Path(const QString& strRelative) { return QDir(s_pPrefix->path()).filePath(strRelative); }

    static QTemporaryDir* s_pPrefix;
    static bool s_bInstalled;
};
QTemporaryDir* InstallTest::s_pPrefix = nullptr;
bool InstallTest::s_bInstalled = false;

const QString APP_ID = QStringLiteral("org.stakora.Stakora");

} // namespace

TEST_F(InstallTest, ProgramsRunFromTheInstalledTree)
{
    // For --version, each program must exit with 0 and print exactly its own name, the build's
    // version and a newline.
    for (const char* pszProgram : {"stakora-cli", "stakora"}) {
        const QString strPath = Path(QStringLiteral("bin/") + QLatin1String(pszProgram));
        ASSERT_TRUE(QFileInfo(strPath).isExecutable()) << pszProgram;
        const CProcRun run = RunTool(strPath, {QStringLiteral("--version")});
        EXPECT_EQ(run.nExit, 0);
        EXPECT_EQ(run.strOut, QLatin1String(pszProgram) + QStringLiteral(" " STAKORA_VERSION "\n"));
    }
    for (const char* pszPage : {"share/man/man1/stakora.1.gz", "share/man/man1/stakora-cli.1.gz",
                                "share/doc/stakora/copyright", "share/doc/stakora/changelog.gz"})
        EXPECT_TRUE(QFileInfo(Path(QLatin1String(pszPage))).isFile()) << pszPage;
}

TEST_F(InstallTest, TheHelpCommandFindsTheInstalledGuides)
{
    // Switching to an empty working directory leaves the first search folder without a guide, so
    // the copies in share/stakora must be the ones found.
    const QString strOld = QDir::currentPath();
    QTemporaryDir cwd; // no guide in the working directory
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    const QStringList arrFolders = HelpDocumentFolders(Path(QStringLiteral("bin")));
    EXPECT_EQ(FindHelpDocument(arrFolders), Path(QStringLiteral("share/stakora/StakoraHelp.pdf")));
    EXPECT_EQ(FindHelpDocument(arrFolders, QStringLiteral("en")), Path(QStringLiteral("share/stakora/StakoraHelp_en.pdf")));
    QDir::setCurrent(strOld);
    // Nothing but the programs in bin/.
    EXPECT_EQ(QDir(Path(QStringLiteral("bin"))).entryList(QDir::Files), QStringList({"stakora", "stakora-cli"}));
}

TEST_F(InstallTest, DesktopEntryIconsAndAppStreamMetadata)
{
    const QString strDesktop = Path(QStringLiteral("share/applications/") + APP_ID + QStringLiteral(".desktop"));
    // desktop-file-validate must exit with 0 and print nothing at all.
    CProcRun run = RunTool(QStringLiteral("desktop-file-validate"), {strDesktop});
    EXPECT_EQ(run.nExit, 0) << run.strOut.toStdString();
    EXPECT_EQ(run.strOut, QString()); // not even a hint

    const QString strMeta = Path(QStringLiteral("share/metainfo/") + APP_ID + QStringLiteral(".metainfo.xml"));
    run = RunTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), strMeta});
    EXPECT_EQ(run.nExit, 0) << run.strOut.toStdString();
    // appstreamcli must report no lines marked W: or I:, beyond exiting with 0.
    EXPECT_FALSE(run.strOut.contains(QLatin1String("W:")) || run.strOut.contains(QLatin1String("I:")))
        << run.strOut.toStdString();
    QFile meta(strMeta);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    const QByteArray xml = meta.readAll();
    EXPECT_TRUE(xml.contains("<launchable type=\"desktop-id\">" + (APP_ID + QStringLiteral(".desktop")).toUtf8()));
    EXPECT_TRUE(xml.contains("<release version=\"" STAKORA_VERSION "\""));

    // The entry starts the installed program with the installed icon.
    QSettings entry(strDesktop, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString strExec = entry.value(QStringLiteral("Exec")).toString().section(u' ', 0, 0);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + strExec)).isExecutable()) << strExec.toStdString();
    const QString strIcon = entry.value(QStringLiteral("Icon")).toString();
    EXPECT_EQ(strIcon, QStringLiteral("stakora"));
    const QString strTheme = Path(QStringLiteral("share/icons/hicolor"));
    // Each subfolder of hicolor is one icon size such as "48x48", or "scalable" for the SVG.
    const QStringList arrSizes = QDir(strTheme).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(arrSizes.size(), 5); // several PNG sizes and the SVG
    for (const QString& strSize : arrSizes) {
        SCOPED_TRACE(strSize.toStdString());
        if (strSize == QLatin1String("scalable")) {
            QFile svg(strTheme + QStringLiteral("/scalable/apps/") + strIcon + QStringLiteral(".svg"));
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            EXPECT_TRUE(svg.readAll().contains("<svg "));
            continue;
        }
        const QImage image(strTheme + u'/' + strSize + QStringLiteral("/apps/") + strIcon + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        // The PNG's pixel size must match its folder name, for example 48×48 gives "48x48".
        EXPECT_EQ(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), strSize);
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}
