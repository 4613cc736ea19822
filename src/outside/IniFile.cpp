/*
 * Reads and writes a settings file of "[Section]" headers and "Key=Value" integer items. Reading
 * loads the whole file once, decodes it in its detected encoding, makes its line ends uniform and
 * keeps the lines for GetItemInt to scan. Writing goes through a CStdioFileEx that
 * OpenIniFileForWrite creates; WriteSection and WriteItemInt add text to it, and Close (also run
 * by the destructor) puts the file in place. SetPathName must come before either open, and
 * strGetExeFilePath finds the folder for the path.
 */
#include "outside/IniFile.h"

#include "outside/StdioFileEx.h"
#include "outside/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

CIniFile::CIniFile() = default;

CIniFile::~CIniFile()
{
    Close();
}

void CIniFile::SetPathName(const QString& strDir, const QString& strFile)
{
    // QDir::filePath returns strFile unchanged when it is absolute; with no folder, strFile is
    // used as given.
    m_strPath = strDir.isEmpty() ? strFile : QDir(strDir).filePath(strFile);
}

int CIniFile::OpenIniFileForRead()
{
    // Cleared first, so after a failed read GetItemInt finds nothing rather than lines from an
    // earlier read.
    m_arrLines.clear();
    QFile file(m_strPath);
    if (m_strPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 0;
    QString strText = DecodeText(bytes, DetectEncoding(bytes));
    // "\r\n" is replaced before lone "\r"; in the other order it would become two line breaks.
    // Example: "a\r\nb\rc" splits into "a", "b", "c".
    strText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    strText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_arrLines = strText.split(QLatin1Char('\n'));
    return 1;
}

int CIniFile::GetItemInt(const QString& strSection, const QString& strKey, int& nValue) const
{
    bool bInSection = false;
    for (const QString& strLine : m_arrLines) {
        const QString s = strLine.trimmed();
        // Once the wanted section has been entered, the next header ends the search, even if the
        // same section name appears again further down.
        if (s.startsWith(QLatin1Char('['))) {
            if (bInSection)
                return 0; // only the first section of that name counts
            const qsizetype nEnd = s.indexOf(QLatin1Char(']'));
            // The name runs from after '[' to the first ']', or to the end of the line when there
            // is none. Example: "[ Dh ]" gives nEnd 5, mid(1, 4) " Dh ", trimmed to "Dh".
            const QString strName = s.mid(1, nEnd < 0 ? -1 : nEnd - 1).trimmed();
            bInSection = strName.compare(strSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Lines before the first header and lines starting with ';' after trimming are skipped.
        if (!bInSection || s.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype nEq = s.indexOf(QLatin1Char('='));
        // The key is the text before the first '='; lines without one are skipped.
        if (nEq < 0 || s.left(nEq).trimmed().compare(strKey, Qt::CaseInsensitive) != 0)
            continue;
        bool bOk = false;
        const int n = s.mid(nEq + 1).trimmed().toInt(&bOk, 10);
        // Only the first matching key is tried: a bad value there ends the search with 0 and later
        // duplicates are not looked at.
        if (!bOk)
            return 0;
        nValue = n;
        return 1;
    }
    return 0;
}

int CIniFile::OpenIniFileForWrite()
{
    m_pWriter.reset();
    if (m_strPath.isEmpty())
        return 0;
    auto pWriter = std::make_unique<CStdioFileEx>();
    // Where DH.ini lives depends on which folder can take new files: it is
    // never written in place in a folder that cannot.
    pWriter->SetDirectWriteFallback(false);
    // On failure m_pWriter stays null, so the writes that follow do nothing and Close returns
    // false.
    if (!pWriter->Open(m_strPath))
        return 0;
    m_pWriter = std::move(pWriter);
    return 1;
}

void CIniFile::WriteSection(const QString& strSection)
{
    if (m_pWriter)
        m_pWriter->WriteString(QLatin1Char('[') + strSection + QLatin1String("]\n"));
}

void CIniFile::WriteItemInt(const QString& strKey, int nValue)
{
    if (m_pWriter)
        m_pWriter->WriteString(strKey + QLatin1Char('=') + QString::number(nValue) + QLatin1Char('\n'));
}

bool CIniFile::Close()
{
    // False as well after a failed OpenIniFileForWrite or a second Close.
    if (!m_pWriter)
        return false;
    const bool bOk = m_pWriter->Close();
    // Reset whether or not the commit worked, so each write session ends here.
    m_pWriter.reset();
    return bOk;
}

QString strGetExeFilePath()
{
    // Before a QCoreApplication exists, the path falls back to the /proc/self/exe link, resolved
    // to the real file, and then to the current folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    if (exe.exists())
        return QFileInfo(exe.canonicalFilePath()).absolutePath();
    return QDir::currentPath();
}
