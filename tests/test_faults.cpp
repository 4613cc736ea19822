// Faults while writing: a read-only folder, a full disk, a folder where the
// file should be, a path with Chinese characters and spaces, a file replaced
// between open and save. Every failure says so clearly, exits with status 1,
// leaves the previous file as it was and leaves no partial output behind.
#include "files/PointFile.h"
#include "files/StakoraDoc.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct CRun
{
    int nExit = -1;
    QByteArray err;
};

enum class ELimit
{
    None,
    Unprivileged,  // run as an ordinary user, so folder permissions apply even to root
    SmallDisk,     // files may grow to 4 KiB only, as on a full disk
};

// The command line as an ordinary user may run it: a copy in a folder that
// everyone can reach (the build folder may not be).
QString PublicCliCopy()
{
    static QTemporaryDir s_dir;
    const QString strCopy = QDir(s_dir.path()).filePath(QStringLiteral("stakora-cli"));
    if (!QFileInfo::exists(strCopy)) {
        QFile::setPermissions(s_dir.path(), QFileDevice::Permissions(0x7755));
        QFile::copy(QStringLiteral(STAKORA_CLI), strCopy);
        QFile::setPermissions(strCopy, QFileDevice::Permissions(0x7755));
    }
    return strCopy;
}

CRun RunCli(const QStringList& args, ELimit limit = ELimit::None)
{
    const QString strProgram =
        limit == ELimit::Unprivileged ? PublicCliCopy() : QStringLiteral(STAKORA_CLI);
    QProcess proc;
    proc.setChildProcessModifier([limit] {
        if (limit == ELimit::SmallDisk) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &rl);
        } else if (limit == ELimit::Unprivileged && geteuid() == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        }
    });
    proc.start(strProgram, args);
    proc.waitForFinished(60000);
    CRun run;
    run.nExit = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    run.err = proc.readAllStandardError();
    return run;
}

QStringList Entries(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class Faults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Everyone may read the input, so the unprivileged runs can too.
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777));
        m_strInput = m_dir.filePath("line.dat");
        QFile::copy(QStringLiteral(STAKORA_EXAMPLE_LINE), m_strInput);
        QFile::setPermissions(m_strInput, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        m_strOut = m_dir.filePath("out");
        QDir().mkdir(m_strOut);
        QFile::setPermissions(m_strOut, QFileDevice::Permissions(0x7777));
    }

    // The command that writes OUT (without extension) and the file it writes.
    struct CCommand
    {
        QStringList args;
        QString strTarget;
    };

    std::vector<CCommand> Commands(const QString& strFolder)
    {
        const QString strBase = QDir(strFolder).filePath("line");
        return {
            {{"save", m_strInput, "-o", strBase + ".dat"}, strBase + ".dat"},
            {{"merge", m_strInput, m_strInput, "-o", strBase + ".dat"}, strBase + ".dat"},
            {{"siwei", m_strInput, "-o", strBase + ".med"}, strBase + ".med"},
            {{"export", m_strInput, "-o", strBase + ".org"}, strBase + ".org"},
            {{"export", m_strInput, "--ind", "-o", strBase + ".org"}, strBase + ".ind"},
        };
    }

    QTemporaryDir m_dir;
    QString m_strInput;
    QString m_strOut;
};

} // namespace

TEST_F(Faults, ReadOnlyFolder)
{
    for (const CCommand& c : Commands(m_strOut)) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        WriteBytes(c.strTarget, "previous\n");
        QFile::setPermissions(m_strOut, QFileDevice::Permissions(0x5555));
        const CRun run = RunCli(c.args, ELimit::Unprivileged);
        QFile::setPermissions(m_strOut, QFileDevice::Permissions(0x7777));
        EXPECT_EQ(run.nExit, 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_EQ(ReadBytes(c.strTarget), QByteArray("previous\n"));
        EXPECT_EQ(Entries(m_strOut), QStringList{QFileInfo(c.strTarget).fileName()});
        QFile::remove(c.strTarget);
    }
}

TEST_F(Faults, FullDisk)
{
    for (const CCommand& c : Commands(m_strOut)) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        WriteBytes(c.strTarget, "previous\n");
        const CRun run = RunCli(c.args, ELimit::SmallDisk);
        EXPECT_EQ(run.nExit, 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_EQ(ReadBytes(c.strTarget), QByteArray("previous\n"));
        EXPECT_EQ(Entries(m_strOut), QStringList{QFileInfo(c.strTarget).fileName()});
        QFile::remove(c.strTarget);
    }
}

TEST_F(Faults, FolderWhereTheFileShouldBe)
{
    for (const CCommand& c : Commands(m_strOut)) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QDir().mkdir(c.strTarget);
        WriteBytes(QDir(c.strTarget).filePath("inside.txt"), "kept");
        const CRun run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_TRUE(QFileInfo(c.strTarget).isDir());
        EXPECT_EQ(ReadBytes(QDir(c.strTarget).filePath("inside.txt")), QByteArray("kept"));
        EXPECT_EQ(Entries(m_strOut), QStringList{QFileInfo(c.strTarget).fileName()});
        QDir(c.strTarget).removeRecursively();
    }
}

TEST_F(Faults, ChinesePathWithSpaces)
{
    const QString strFolder = m_dir.filePath(QStringLiteral("测量 数据"));
    QDir().mkdir(strFolder);
    const QString strInput = QDir(strFolder).filePath(QStringLiteral("线路 一.dat"));
    QFile::copy(m_strInput, strInput);
    for (CCommand c : Commands(strFolder)) {
        c.args.replaceInStrings(m_strInput, strInput);
        c.args.replaceInStrings(QStringLiteral("/line."), QStringLiteral("/线路 二."));
        c.strTarget.replace(QStringLiteral("/line."), QStringLiteral("/线路 二."));
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CRun run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        EXPECT_GT(QFileInfo(c.strTarget).size(), 1000);
    }
    // What was saved reads back as the same points.
    CXYHPTArray a, b;
    ASSERT_TRUE(ReadPointFile(strInput, a).bOk);
    ASSERT_TRUE(ReadPointFile(QDir(strFolder).filePath(QStringLiteral("线路 二.dat")), b).bOk);
    ASSERT_EQ(a.size() * 2, b.size()) << "the last saved file is the merge of the line with itself";
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].name, b[i].name);
}

TEST_F(Faults, FileReplacedBetweenOpenAndSave)
{
    CStakoraDoc doc;
    const QString strPath = m_dir.filePath("open.dat");
    QFile::copy(m_strInput, strPath);
    ASSERT_TRUE(doc.OpenFile(strPath).bOk);
    const int nPoints = doc.List().GetItemCount();

    // Another program puts a new file in its place: the document notices,
    // and saving (once the user agrees) writes the window's points, whole,
    // in place of it.
    EXPECT_FALSE(doc.FileChangedOnDisk());
    WriteBytes(m_dir.filePath("other.dat"), "1,2,3,OTHER\n");
    QFile::remove(strPath);
    ASSERT_TRUE(QFile::rename(m_dir.filePath("other.dat"), strPath));
    EXPECT_TRUE(doc.FileChangedOnDisk());
    QString strError;
    ASSERT_TRUE(doc.SaveFile(strPath, doc.FileFormat(), &strError)) << strError.toStdString();
    CXYHPTArray back;
    ASSERT_TRUE(ReadPointFile(strPath, back).bOk);
    EXPECT_EQ(back.size(), nPoints);
    EXPECT_FALSE(doc.FileChangedOnDisk()) << "the file is the document's own again";

    // A folder put in its place cannot be saved over: reported, left alone.
    QFile::remove(strPath);
    QDir().mkdir(strPath);
    EXPECT_FALSE(doc.SaveFile(strPath, doc.FileFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_TRUE(QFileInfo(strPath).isDir());
    EXPECT_EQ(doc.List().GetItemCount(), nPoints);
}
