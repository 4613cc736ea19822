// DH.ini: the ini file, the six settings with their defaults, the fallback
// to the configuration folder, and the start-stake trimming.
#include "files/StakoraSettings.h"
#include "outside/DaoHengData.h"
#include "outside/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadFile(const QString& strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ExpectDefaults(const CStakoraSettings& st)
{
    EXPECT_EQ(st.nInitVal, 1);
    EXPECT_EQ(st.bDisMousePos, 0);
    EXPECT_EQ(st.bOutIND, 0);
    EXPECT_EQ(st.nTypePos, -90);
    EXPECT_EQ(st.nNotePos, -100);
    EXPECT_EQ(st.bWarning, 1);
}

class Settings : public ::testing::Test
{
protected:
    QTemporaryDir m_tmp;
    QString m_strExe = m_tmp.filePath(QStringLiteral("bin"));
    QString m_strConfig = m_tmp.filePath(QStringLiteral("config/stakora"));
    // A folder that cannot be written, even by root: its parent is a file.
    QString m_strLocked = m_tmp.filePath(QStringLiteral("afile/bin"));

    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(m_strExe));
        WriteFile(m_tmp.filePath(QStringLiteral("afile")), "x");
    }
};

} // namespace

TEST_F(Settings, MissingFileKeepsTheDefaults)
{
    CStakoraSettings st;
    EXPECT_TRUE(st.LoadSettings(m_strExe, m_strConfig).isEmpty());
    ExpectDefaults(st);
}

TEST_F(Settings, RoundTripWritesTheSectionAndSixItemsInOrder)
{
    CStakoraSettings st;
    st.nInitVal = 300;
    st.bDisMousePos = 1;
    st.bOutIND = 1;
    st.nTypePos = -45;
    st.nNotePos = 2147483647;
    st.bWarning = 0;
    const QString strPath = st.SaveSettings(m_strExe, m_strConfig);
    EXPECT_EQ(strPath, QDir(m_strExe).filePath(QStringLiteral("DH.ini")));
    EXPECT_EQ(ReadFile(strPath), QByteArray("[Porcress]\r\nInitVal=300\r\nDisMousePos=1\r\nOutIND=1\r\n"
                                            "TypePos=-45\r\nNotePos=2147483647\r\nWarning=0\r\n"));
    EXPECT_FALSE(QFile::exists(QDir(m_strConfig).filePath(QStringLiteral("DH.ini"))));

    CStakoraSettings back;
    EXPECT_EQ(back.LoadSettings(m_strExe, m_strConfig), strPath);
    EXPECT_EQ(back.nInitVal, 300);
    EXPECT_EQ(back.bDisMousePos, 1);
    EXPECT_EQ(back.bOutIND, 1);
    EXPECT_EQ(back.nTypePos, -45);
    EXPECT_EQ(back.nNotePos, 2147483647);
    EXPECT_EQ(back.bWarning, 0);

    // Saving again replaces the whole file: only this section remains.
    WriteFile(strPath, "[Other]\nA=1\n[Porcress]\nInitVal=5\n");
    ASSERT_FALSE(CStakoraSettings().SaveSettings(m_strExe, m_strConfig).isEmpty());
    EXPECT_FALSE(ReadFile(strPath).contains("Other"));
}

// The profile's height threshold: written only when it is not the default,
// so the file of the six items stays as it was.
TEST_F(Settings, HeightFlagIsWrittenOnlyWhenChanged)
{
    CStakoraSettings st;
    EXPECT_EQ(st.nHeightFlag, 30);
    const QString strPath = st.SaveSettings(m_strExe, m_strConfig);
    EXPECT_FALSE(ReadFile(strPath).contains("HeightFlag"));
    st.nHeightFlag = 55;
    st.SaveSettings(m_strExe, m_strConfig);
    EXPECT_TRUE(ReadFile(strPath).endsWith("Warning=1\r\nHeightFlag=55\r\n")) << ReadFile(strPath).constData();
    CStakoraSettings back;
    back.LoadSettings(m_strExe, m_strConfig);
    EXPECT_EQ(back.nHeightFlag, 55);
}

TEST_F(Settings, MissingKeysAndGarbageValuesKeepTheirValues)
{
    // Values must be whole 32-bit numbers; anything else leaves the setting
    // as it was. Names compare without regard to case; blanks are trimmed;
    // only the section Porcress counts, and its first item of a name.
    WriteFile(QDir(m_strExe).filePath(QStringLiteral("DH.ini")),
              "; settings\n"
              "[Other]\nInitVal=77\n"
              "[porcress]\n"
              "initval = 12abc\n"
              "DisMousePos=99999999999\n"
              "OutIND=  1  \r\n"
              "TypePos=\n"
              "NotePos=-7\n"
              "NotePos=-8\n"
              "Warning\n");
    CStakoraSettings st;
    EXPECT_FALSE(st.LoadSettings(m_strExe, m_strConfig).isEmpty());
    EXPECT_EQ(st.nInitVal, 1);
    EXPECT_EQ(st.bDisMousePos, 0);
    EXPECT_EQ(st.bOutIND, 1);
    EXPECT_EQ(st.nTypePos, -90);
    EXPECT_EQ(st.nNotePos, -7);
    EXPECT_EQ(st.bWarning, 1);
}

TEST_F(Settings, GetItemIntReportsWhatItRead)
{
    const QString strPath = QDir(m_strExe).filePath(QStringLiteral("x.ini"));
    WriteFile(strPath, "\xEF\xBB\xBF[Porcress]\r\nInitVal=+42\r\nOutIND=0x10\r\n");
    CIniFile ini;
    ini.SetPathName(m_strExe, QStringLiteral("x.ini"));
    ASSERT_TRUE(ini.OpenIniFileForRead());
    int n = -5;
    EXPECT_TRUE(ini.GetItemInt(QStringLiteral("Porcress"), QStringLiteral("InitVal"), n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(ini.GetItemInt(QStringLiteral("Porcress"), QStringLiteral("OutIND"), n));
    EXPECT_FALSE(ini.GetItemInt(QStringLiteral("Porcress"), QStringLiteral("Nope"), n));
    EXPECT_EQ(n, 42);

    CIniFile missing;
    missing.SetPathName(m_strExe, QStringLiteral("none.ini"));
    EXPECT_FALSE(missing.OpenIniFileForRead());
}

TEST_F(Settings, IniFileIsCompleteOnDestructionAndCloseReportsFailure)
{
    {
        CIniFile ini;
        ini.SetPathName(m_strExe, QStringLiteral("d.ini"));
        ASSERT_TRUE(ini.OpenIniFileForWrite());
        ini.WriteSection(QStringLiteral("S"));
        ini.WriteItemInt(QStringLiteral("K"), -3);
    }
    EXPECT_EQ(ReadFile(QDir(m_strExe).filePath(QStringLiteral("d.ini"))), QByteArray("[S]\r\nK=-3\r\n"));

    CIniFile locked;
    locked.SetPathName(m_strLocked, QStringLiteral("DH.ini"));
    EXPECT_FALSE(locked.OpenIniFileForWrite());
    locked.WriteSection(QStringLiteral("S")); // no file: nothing happens
    EXPECT_FALSE(locked.Close());
}

TEST_F(Settings, UnwritableProgramFolderFallsBackToTheConfigFolder)
{
    EXPECT_TRUE(IsFolderWritable(m_strExe));
    EXPECT_FALSE(IsFolderWritable(m_strLocked));
    EXPECT_FALSE(IsFolderWritable(QString()));

    CStakoraSettings st;
    st.nInitVal = 9;
    const QString strPath = st.SaveSettings(m_strLocked, m_strConfig); // creates the config folder
    EXPECT_EQ(strPath, QDir(m_strConfig).filePath(QStringLiteral("DH.ini")));

    CStakoraSettings back;
    EXPECT_EQ(back.LoadSettings(m_strLocked, m_strConfig), strPath);
    EXPECT_EQ(back.nInitVal, 9);

    // Neither folder writable: nothing written, nothing reported.
    EXPECT_TRUE(st.SaveSettings(m_strLocked, m_tmp.filePath(QStringLiteral("afile/config"))).isEmpty());
}

TEST_F(Settings, WhichFileIsRead)
{
    const QString strExeIni = QDir(m_strExe).filePath(QStringLiteral("DH.ini"));
    const QString strConfigIni = QDir(m_strConfig).filePath(QStringLiteral("DH.ini"));
    ASSERT_TRUE(QDir().mkpath(m_strConfig));

    EXPECT_EQ(ChooseSettingsFolder(m_strExe, true, m_strConfig), QString());
    WriteFile(strConfigIni, "[Porcress]\nInitVal=2\n");
    // The program folder has none: the config folder's file, writable or not.
    EXPECT_EQ(ChooseSettingsFolder(m_strExe, true, m_strConfig), m_strConfig);
    EXPECT_EQ(ChooseSettingsFolder(m_strExe, false, m_strConfig), m_strConfig);
    WriteFile(strExeIni, "[Porcress]\nInitVal=3\n");
    // Both hold one: the program folder's when it can be written, else the config folder's.
    EXPECT_EQ(ChooseSettingsFolder(m_strExe, true, m_strConfig), m_strExe);
    EXPECT_EQ(ChooseSettingsFolder(m_strExe, false, m_strConfig), m_strConfig);
    QFile::remove(strConfigIni);
    // Only the program folder's (defaults shipped beside a read-only install).
    EXPECT_EQ(ChooseSettingsFolder(m_strExe, false, m_strConfig), m_strExe);

    CStakoraSettings st;
    st.LoadSettings(m_strExe, m_strConfig);
    EXPECT_EQ(st.nInitVal, 3);
}

TEST(StartStake, TrimsTheComponentToTheChosenStake)
{
    auto Make = []() {
        CDaoHengData graph;
        for (const char* psz : {"J1", "J1_J2-001", "J2", "J2-001v11h8", "J3", "J3_J4-001", "J4"}) {
            XYHPT pt;
            pt.name = QString::fromLatin1(psz);
            graph.m_arrDHPT.append(pt);
        }
        graph.RebuildStakes();
        return graph;
    };
    auto Names = [](const CXYHPTArray& arr) {
        QStringList lst;
        for (const XYHPT& pt : arr)
            lst << pt.name;
        return lst.join(u' ');
    };

    CDaoHengData third = Make();
    TrimToStartStake(third, 2);
    EXPECT_EQ(Names(third.m_arrStakePT), QStringLiteral("J3 J4"));
    EXPECT_EQ(Names(third.m_arrDHPT), QStringLiteral("J3 J3_J4-001 J4"));

    for (int nStart : {0, -1, 4, -3}) {
        CDaoHengData same = Make();
        TrimToStartStake(same, nStart);
        EXPECT_EQ(Names(same.m_arrStakePT), QStringLiteral("J1 J2 J3 J4")) << nStart;
        EXPECT_EQ(same.m_arrDHPT.size(), 7) << nStart;
    }

    // The chosen stake's name is not among the points (names compare exactly):
    // every point goes.
    CDaoHengData renamed = Make();
    renamed.m_arrStakePT[1].name = QStringLiteral("j2");
    TrimToStartStake(renamed, 1);
    EXPECT_EQ(Names(renamed.m_arrStakePT), QStringLiteral("j2 J3 J4"));
    EXPECT_TRUE(renamed.m_arrDHPT.isEmpty());
}
