// Faults while writing: a read-only folder, a full disk, a folder where the
// file should be, a missing folder, a file in use, a path with Chinese
// characters and spaces, a file replaced between open and save. Every failure
// says why, exits with status 1, leaves the previous file as it was and
// leaves no partial output behind. A writable file in a folder that takes no
// new files is written in place when the disk has room for it.
#include "files/PointFile.h"
#include "files/StakoraDoc.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CRun
{
    int nExit = -1;
    QByteArray out;
    QByteArray err;
};

const QString NO_PERMISSION = QStringLiteral("没有写入权限");
const QString DISK_FULL = QStringLiteral("磁盘空间不足");
const QString TOO_LARGE = QStringLiteral("文件太大，超出了磁盘或系统允许的大小");
const QString NO_FOLDER = QStringLiteral("文件夹不存在");
const QString IS_FOLDER = QStringLiteral("目标是一个文件夹");
const QString IN_USE = QStringLiteral("文件正被其他程序使用");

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
    run.out = proc.readAllStandardOutput();
    run.err = proc.readAllStandardError();
    return run;
}

// Runs "sh -c SCRIPT sh ARGS..." as root in a mount namespace of its own, so
// that it may mount a small disk (or a file over a file) that vanishes with
// it. $CLI is the command line everyone can run.
CRun RunInMountNamespace(const QString& strScript, const QStringList& args)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLI"), PublicCliCopy());
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral("unshare"), QStringList{"-m", "sh", "-c", strScript, "sh"} + args);
    proc.waitForFinished(60000);
    CRun run;
    run.nExit = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    run.out = proc.readAllStandardOutput();
    run.err = proc.readAllStandardError();
    return run;
}

// True where mount namespaces are at hand (as root, with unshare).
bool CanMountDisks()
{
    static const bool s_bCan = [] {
        if (geteuid() != 0)
            return false;
        QTemporaryDir dir;
        return RunInMountNamespace(QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\""), {dir.path()}).nExit == 0;
    }();
    return s_bCan;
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

    // Every file a command writes.
    static QStringList WrittenFiles(const CCommand& c)
    {
        if (c.args.first() != QLatin1String("export"))
            return {c.strTarget};
        QString strData = c.strTarget;
        strData.replace(QStringLiteral(".ind"), QStringLiteral(".org"));
        return c.args.contains(QStringLiteral("--ind")) ? QStringList{strData, c.strTarget} : QStringList{strData};
    }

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
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(NO_PERMISSION)) << run.err.toStdString();
        EXPECT_EQ(ReadBytes(c.strTarget), QByteArray("previous\n"));
        EXPECT_EQ(Entries(m_strOut), QStringList{QFileInfo(c.strTarget).fileName()});
        QFile::remove(c.strTarget);
    }
}

TEST_F(Faults, FileSizeLimit)
{
    for (const CCommand& c : Commands(m_strOut)) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        WriteBytes(c.strTarget, "previous\n");
        const CRun run = RunCli(c.args, ELimit::SmallDisk);
        EXPECT_EQ(run.nExit, 1) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(TOO_LARGE)) << run.err.toStdString();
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
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(IS_FOLDER)) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(c.strTarget).isDir());
        EXPECT_EQ(ReadBytes(QDir(c.strTarget).filePath("inside.txt")), QByteArray("kept"));
        EXPECT_EQ(Entries(m_strOut), QStringList{QFileInfo(c.strTarget).fileName()});
        QDir(c.strTarget).removeRecursively();
    }
}

TEST_F(Faults, TargetThatIsNotARegularFile)
{
    // Renaming over a pipe or a device would replace it (as root even
    // /dev/null): refused, the pipe stays.
    const QString strPipe = m_dir.filePath("pipe.dat");
    ASSERT_EQ(mkfifo(QFile::encodeName(strPipe).constData(), 0666), 0);
    const CRun run = RunCli({"save", m_strInput, "-o", strPipe});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("stakora-cli: cannot write %1: 目标不是普通文件(设备、管道或套接字)\n").arg(strPipe));
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(strPipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Faults, MissingFolder)
{
    const QString strSave = m_dir.filePath("gone/line.dat");
    CRun run = RunCli({"save", m_strInput, "-o", strSave});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("stakora-cli: cannot write %1: %2\n").arg(strSave, NO_FOLDER));
    for (const CCommand& c : Commands(m_dir.filePath("gone"))) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 1);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(NO_FOLDER)) << run.err.toStdString();
    }
}

TEST_F(Faults, WritableFileInAFolderThatTakesNoNewFilesIsWrittenInPlace)
{
    const QString strReference = m_dir.filePath("reference");
    QDir().mkdir(strReference);
    const std::vector<CCommand> references = Commands(strReference);
    const std::vector<CCommand> commands = Commands(m_strOut);
    for (size_t k = 0; k < commands.size(); ++k) {
        const CCommand& c = commands[k];
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ASSERT_EQ(RunCli(references[k].args).nExit, 0);
        const QStringList arrFiles = WrittenFiles(c);
        for (const QString& strFile : arrFiles) {
            WriteBytes(strFile, "previous\n");
            QFile::setPermissions(strFile, QFileDevice::Permissions(0x6666));
        }
        QFile::setPermissions(m_strOut, QFileDevice::Permissions(0x5555));
        const CRun run = RunCli(c.args, ELimit::Unprivileged);
        QFile::setPermissions(m_strOut, QFileDevice::Permissions(0x7777));
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        for (const QString& strFile : arrFiles) {
            const QString strSame = QDir(strReference).filePath(QFileInfo(strFile).fileName());
            EXPECT_EQ(ReadBytes(strFile), ReadBytes(strSame)) << strFile.toStdString();
            QFile::remove(strFile);
        }
        EXPECT_TRUE(Entries(m_strOut).isEmpty()) << Entries(m_strOut).join(' ').toStdString();
    }
}

// On a small disk of its own: a full disk, an in-place save without room for
// it, and a file that is a mount point (in use).
TEST_F(Faults, FullDiskAndFileInUse)
{
    if (!CanMountDisks())
        GTEST_SKIP() << "needs root and mount namespaces";
    const QString strDisk = m_dir.filePath("disk");
    QDir().mkdir(strDisk);
    // The targets read "previous", then the command runs, then the script
    // prints its exit status, what the target holds and the folder's entries.
    const QString strReport = QStringLiteral(
        "\"$@\"; echo \"exit $?\"; cat \"$TARGET\"; ls -A \"$DISK\"");
    for (const CCommand& c : Commands(strDisk)) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString strScript = QStringLiteral(
            "DISK=%1; TARGET=%2; mount -t tmpfs -o size=16k tmpfs \"$DISK\" || exit 90; chmod 777 \"$DISK\";"
            "printf 'previous\\n' > \"$TARGET\"; ").arg(strDisk, c.strTarget) + strReport;
        const CRun run = RunInMountNamespace(strScript, QStringList{PublicCliCopy()} + c.args);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(DISK_FULL)) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out),
                  QStringLiteral("exit 1\nprevious\n%1\n").arg(QFileInfo(c.strTarget).fileName()));
    }

    // In place, as an ordinary user: the disk has 12 KiB left, the save
    // needs 26 KiB more.
    const QString strTarget = QDir(strDisk).filePath("line.dat");
    QString strScript = QStringLiteral(
        "DISK=%1; TARGET=%2; mount -t tmpfs -o size=64k tmpfs \"$DISK\" || exit 90; chmod 777 \"$DISK\";"
        "printf 'previous\\n' > \"$TARGET\"; chmod 666 \"$TARGET\";"
        "dd if=/dev/zero of=\"$DISK/filler\" bs=4k count=12 2>/dev/null; chmod 555 \"$DISK\"; ")
        .arg(strDisk, strTarget) + strReport;
    CRun run = RunInMountNamespace(strScript, {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                               PublicCliCopy(), "save", m_strInput, "-o", strTarget});
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("stakora-cli: cannot write %1: %2\n").arg(strTarget, DISK_FULL));
    EXPECT_EQ(run.out, QByteArray("exit 1\nprevious\nfiller\nline.dat\n"));

    // A file mounted over the target cannot be replaced.
    strScript = QStringLiteral(
        "DISK=%1; TARGET=%2; mount -t tmpfs -o size=64k tmpfs \"$DISK\" || exit 90;"
        "printf 'previous\\n' > \"$TARGET\"; printf 'other\\n' > \"$DISK/other\";"
        "mount --bind \"$DISK/other\" \"$TARGET\" || exit 91; ").arg(strDisk, strTarget) + strReport;
    run = RunInMountNamespace(strScript, {PublicCliCopy(), "save", m_strInput, "-o", strTarget});
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("stakora-cli: cannot write %1: %2\n").arg(strTarget, IN_USE));
    EXPECT_EQ(run.out, QByteArray("exit 1\nother\nline.dat\nother\n"));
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
