// Text file writer. Every text goes to a temporary file beside the target,
// which replaces the target only when Close() succeeds: a failed or
// interrupted write never leaves a truncated file behind.
#pragma once

#include "outside/TextCodec.h"

#include <QString>
#include <memory>

class QSaveFile;

class CStdioFileEx
{
public:
    CStdioFileEx();
    ~CStdioFileEx(); // discards what was written unless Close() succeeded
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // Opens the file for writing in text mode: created, or replaced on Close().
    bool Open(const QString& strPath, CTextFormat format = CTextFormat());
    // Writes the text; each "\n" becomes the chosen line end.
    void WriteString(const QString& str);
    // Writes bytes that are already in the file's encoding, with its line
    // ends (for writers that encode large files themselves).
    void WriteBytes(const char* pData, qsizetype nSize);
    // Writes everything so far to the temporary file without putting it in
    // place; false when a write failed. A writer of several files calls it on
    // each before closing any, so that either all are put in place or none.
    bool Prepare();
    // Writes everything and puts the file in place. False when anything failed.
    bool Close();
    // Drops everything written; the target stays as it was.
    void Abort();

    bool IsOpen() const;
    // Why the last Open, write or Close failed.
    QString ErrorString() const { return m_strError; }

private:
    bool Flush();

    std::unique_ptr<QSaveFile> m_pFile;
    CTextFormat m_format;
    QString m_strPending;
    QString m_strError;
    bool m_bFailed = false;
};
