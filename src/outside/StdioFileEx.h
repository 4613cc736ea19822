// Text file writer. Every text goes to a temporary file beside the target,
// which replaces the target only when Close() succeeds: a failed or
// interrupted write never leaves a truncated file behind.
//
// One exception: when the target's folder takes no new files but the target
// itself may be written, the text is kept in memory and written over the
// target in place on Close(), once it is known that the disk has room for
// it (Qt's direct-write fallback). Such a save is not atomic: a failure while
// writing leaves the target damaged.
#pragma once

#include "outside/TextCodec.h"

#include <QByteArray>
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

    // Whether Open may fall back to writing in place (on by default; files
    // whose place is chosen by the program, such as DH.ini, turn it off).
    void SetDirectWriteFallback(bool bAllow) { m_bAllowDirect = bAllow; }

    // Opens the file for writing in text mode: created, or replaced on Close().
    // A target that exists but is not a regular file (a device, a pipe) is
    // refused.
    bool Open(const QString& strPath, CTextFormat format = CTextFormat());
    // Writes the text; each "\n" becomes the chosen line end.
    void WriteString(const QString& str);
    // Writes bytes that are already in the file's encoding, with its line
    // ends (for writers that encode large files themselves).
    void WriteBytes(const char* pData, qsizetype nSize);
    // Writes everything so far to the temporary file without putting it in
    // place (when writing in place: checks that the disk has room for it);
    // false when a write failed. A writer of several files calls it on each
    // before closing any, so that either all are put in place or none.
    bool Prepare();
    // Writes everything and puts the file in place. False when anything failed.
    bool Close();
    // Drops everything written; the target stays as it was.
    void Abort();

    bool IsOpen() const;
    // The encoding and line end the file is written in.
    const CTextFormat& Format() const { return m_format; }
    // True when the target is written in place (see above).
    bool IsDirectWrite() const { return m_bDirect; }
    // Why the last Open, write or Close failed, in the user's language: disk
    // full, no permission, missing folder, file in use, ...
    QString ErrorString() const { return m_strError; }

    // The reason for a failed file operation with this errno value.
    static QString ReasonText(int nErrno);

private:
    bool Flush();
    bool Put(const char* pData, qsizetype nSize);
    bool HasRoom();
    bool WriteInPlace();
    void Fail(int nErrno, const QString& strQtError = QString());

    std::unique_ptr<QSaveFile> m_pFile;
    QString m_strPath;
    CTextFormat m_format;
    QString m_strPending;
    QString m_strError;
    QByteArray m_direct;        // the whole file, when it is written in place
    bool m_bFailed = false;
    bool m_bDirect = false;
    bool m_bOpen = false;
    bool m_bAllowDirect = true;
};
