/*
 * Keeps the program settings in DH.ini, section Porcress, and trims a component to a start stake.
 * Loading first picks a folder with ChooseSettingsFolder, which ranks the program folder and the
 * configuration folder by whether the program folder can be written, then takes the first that
 * already holds DH.ini, and reads each key into the struct. Saving tries the program folder first,
 * then creates the configuration folder and writes there. TrimToStartStake stands apart from the
 * file handling.
 */
#include "files/StakoraSettings.h"

#include "outside/DaoHengData.h"
#include "outside/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString& IniName()
{
    static const QString s = QStringLiteral("DH.ini");
    return s;
}

const QString& SectionName()
{
    static const QString s = QStringLiteral("Porcress");
    return s;
}

bool IniExists(const QString& strDir)
{
    // The empty check matters because QDir with an empty path means the current directory, which
    // would otherwise be probed.
    return !strDir.isEmpty() && QFileInfo(QDir(strDir).filePath(IniName())).isFile();
}

bool WriteIni(const CStakoraSettings& st, const QString& strDir)
{
    if (strDir.isEmpty())
        return false;
    CIniFile ini;
    ini.SetPathName(strDir, IniName());
    if (!ini.OpenIniFileForWrite())
        return false;
    ini.WriteSection(SectionName());
    ini.WriteItemInt(QStringLiteral("InitVal"), st.nInitVal);
    ini.WriteItemInt(QStringLiteral("DisMousePos"), st.bDisMousePos);
    ini.WriteItemInt(QStringLiteral("OutIND"), st.bOutIND);
    ini.WriteItemInt(QStringLiteral("TypePos"), st.nTypePos);
    ini.WriteItemInt(QStringLiteral("NotePos"), st.nNotePos);
    ini.WriteItemInt(QStringLiteral("Warning"), st.bWarning);
    // A default-constructed struct supplies the default (30), so a value equal to it leaves the
    // key out and a later load keeps the default.
    if (st.nHeightFlag != CStakoraSettings().nHeightFlag)
        ini.WriteItemInt(QStringLiteral("HeightFlag"), st.nHeightFlag);
    return ini.Close();
}

} // namespace

bool IsFolderWritable(const QString& strDir)
{
    if (strDir.isEmpty() || !QFileInfo(strDir).isDir())
        return false;
    // QTemporaryFile fills in the XXXXXX with a unique name and deletes the probe when it goes out
    // of scope, so no file is left behind.
    QTemporaryFile probe(QDir(strDir).filePath(QStringLiteral("DH.ini.probe.XXXXXX")));
    return probe.open();
}

QString CStakoraSettings::SettingsExeDir()
{
    return strGetExeFilePath();
}

QString CStakoraSettings::SettingsConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString ChooseSettingsFolder(const QString& strExeDir, bool bExeWritable, const QString& strConfigDir)
{
    // With a writable program folder the order is program, then configuration; with a read-only
    // one it is configuration, then program.
    const QString& strFirst = bExeWritable ? strExeDir : strConfigDir;
    const QString& strSecond = bExeWritable ? strConfigDir : strExeDir;
    if (IniExists(strFirst))
        return strFirst;
    if (IniExists(strSecond))
        return strSecond;
    return QString();
}

QString CStakoraSettings::LoadSettings(const QString& strExeDir, const QString& strConfigDir)
{
    const QString strDir = ChooseSettingsFolder(strExeDir, IsFolderWritable(strExeDir), strConfigDir);
    if (strDir.isEmpty())
        return QString();
    CIniFile ini;
    ini.SetPathName(strDir, IniName());
    if (!ini.OpenIniFileForRead())
        return QString();
    ini.GetItemInt(SectionName(), QStringLiteral("InitVal"), nInitVal);
    ini.GetItemInt(SectionName(), QStringLiteral("DisMousePos"), bDisMousePos);
    ini.GetItemInt(SectionName(), QStringLiteral("OutIND"), bOutIND);
    ini.GetItemInt(SectionName(), QStringLiteral("TypePos"), nTypePos);
    ini.GetItemInt(SectionName(), QStringLiteral("NotePos"), nNotePos);
    ini.GetItemInt(SectionName(), QStringLiteral("Warning"), bWarning);
    ini.GetItemInt(SectionName(), QStringLiteral("HeightFlag"), nHeightFlag);
    return ini.GetPathName();
}

QString CStakoraSettings::SaveSettings(const QString& strExeDir, const QString& strConfigDir) const
{
    if (WriteIni(*this, strExeDir))
        return QDir(strExeDir).filePath(IniName());
    // mkpath also succeeds when the folder already exists.
    if (strConfigDir.isEmpty() || !QDir().mkpath(strConfigDir))
        return QString();
    if (WriteIni(*this, strConfigDir))
        return QDir(strConfigDir).filePath(IniName());
    return QString();
}

void TrimToStartStake(CDaoHengData& graph, int nStart)
{
    // 0 is the first stake and -1 no choice: nothing to trim.
    if (nStart <= 0 || nStart >= graph.m_arrStakePT.size())
        return;
    // The name is copied before the removal, since removing shifts the chosen stake to index 0
    // (for nStart 3, stakes 0 to 2 go).
    const QString strName = graph.m_arrStakePT[nStart].name;
    graph.m_arrStakePT.remove(0, nStart);
    qsizetype i = 0;
    // With no point of that name, i reaches the size and every point is removed.
    while (i < graph.m_arrDHPT.size() && graph.m_arrDHPT[i].name != strName)
        ++i;
    graph.m_arrDHPT.remove(0, i);
}
