// Settings files of sections and integer items ("[Section]", "Key=Value"),
// and the folder of the running program, where DH.ini lives.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CStdioFileEx;

class CIniFile
{
public:
    CIniFile();
    ~CIniFile(); // completes a file opened for writing, as Close() does
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // The file strFile in the folder strDir.
    void SetPathName(const QString& strDir, const QString& strFile);
    QString GetPathName() const { return m_strPath; }

    // Reads the whole file. Nonzero when it could be read.
    int OpenIniFileForRead();
    // Reads the item Key of [Section] into nValue and returns nonzero. Section
    // and key names compare without regard to case; the first matching
    // section and item count. A missing item, or a value that is not a whole
    // 32-bit integer once blanks are trimmed ("12abc", "", "9999999999"),
    // leaves nValue unchanged and returns 0.
    int GetItemInt(const QString& strSection, const QString& strKey, int& nValue) const;

    // Starts a new file content, written to a temporary file beside the
    // target. Nonzero when that file could be created.
    int OpenIniFileForWrite();
    void WriteSection(const QString& strSection);
    void WriteItemInt(const QString& strKey, int nValue);
    // Puts the written file in place. True when everything was written; a
    // failure leaves the previous file as it was.
    bool Close();

private:
    QString m_strPath;
    QStringList m_arrLines;                  // lines read by OpenIniFileForRead
    std::unique_ptr<CStdioFileEx> m_pWriter; // open between OpenIniFileForWrite and Close
};

// Folder of the running program, without a trailing separator.
QString strGetExeFilePath();
