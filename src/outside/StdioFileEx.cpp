/*
 * Writes a text file through QSaveFile, so the target is replaced only when the commit in Close
 * succeeds. WriteString collects text in m_strPending, and Flush turns it into the file's line
 * ends and encoding before passing it to Put. Put writes to the temporary file or, in direct mode,
 * adds the bytes to m_direct, which WriteInPlace writes over the target on Close once HasRoom
 * finds enough free space. Fail records a translated reason and sets m_bFailed, and writes are
 * then ignored until the next Open. Abort and the destructor discard an unfinished file.
 */
#include "outside/StdioFileEx.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace {

// Pending text is encoded and written once it reaches 1,048,576 UTF-16 units, which bounds the
// memory a large file takes.
constexpr qsizetype FLUSH_CHARS = 1 << 20;
// Room left over when a file grows in place: its last block and the
// file system's own bookkeeping.
constexpr qint64 ROOM_MARGIN = 1 << 16;

QString Tr(const char* pszText)
{
    return QCoreApplication::translate("CStdioFileEx", pszText);
}

} // namespace

CStdioFileEx::CStdioFileEx() = default;

CStdioFileEx::~CStdioFileEx()
{
    Abort();
}

// Zero gives the generic failure text, and values not listed add the C library's strerror text.
QString CStdioFileEx::ReasonText(int nErrno)
{
    switch (nErrno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "磁盘空间不足"));
    case EFBIG:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "文件太大，超出了磁盘或系统允许的大小"));
    case EACCES:
    case EPERM:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "没有写入权限"));
    case EROFS:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "磁盘是只读的"));
    case ENOENT:
    case ENOTDIR:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "文件夹不存在"));
    case EISDIR:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "目标是一个文件夹"));
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "文件正被其他程序使用"));
    case EIO:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "磁盘读写出错"));
    case ENAMETOOLONG:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "文件名太长"));
    case 0:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "写入失败"));
    default:
        return Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "写入失败:%1")).arg(QString::fromLocal8Bit(std::strerror(nErrno)));
    }
}

// Qt's own message is used only when there is no errno and the message is neither empty nor
// "Unknown error"; otherwise the errno reason is used.
void CStdioFileEx::Fail(int nErrno, const QString& strQtError)
{
    // Without an errno the refusal is Qt's own: its text is all there is.
    if (nErrno == 0 && !strQtError.isEmpty() && strQtError != QLatin1String("Unknown error"))
        m_strError = Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "写入失败:%1")).arg(strQtError);
    else
        m_strError = ReasonText(nErrno);
    m_bFailed = true;
}

bool CStdioFileEx::Open(const QString& strPath, CTextFormat format)
{
    // Discards any unfinished file from an earlier Open before the state is reset.
    Abort();
    m_format = format;
    m_strPath = strPath;
    m_strError.clear();
    m_bFailed = false;
    m_bDirect = false;
    const QFileInfo info(strPath);
    if (info.isDir()) {
        Fail(EISDIR);
        return false;
    }
    // Renaming a file over a device or a pipe would replace it.
    if (info.exists() && !info.isFile()) {
        // Fail is not called here, so m_bFailed stays false; m_bOpen is still false, so the writes
        // that follow are ignored.
        m_strError = Tr(QT_TRANSLATE_NOOP("CStdioFileEx", "目标不是普通文件(设备、管道或套接字)"));
        return false;
    }
    m_pFile = std::make_unique<QSaveFile>(strPath);
    // Cleared so that a value left by an earlier call is not reported as the cause.
    errno = 0;
    // Unbuffered: a failed write reports at once, with its errno.
    if (!m_pFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Saved before m_pFile.reset(), whose cleanup may change errno.
        const int nErrno = errno;
        const QString strQtError = m_pFile->errorString();
        m_pFile.reset();
        // The folder takes no new files, but the file itself may be written:
        // keep the text and write it in place on Close.
        if (!(m_bAllowDirect && (nErrno == EACCES || nErrno == EPERM) && info.isFile() && info.isWritable())) {
            Fail(nErrno, strQtError);
            return false;
        }
        // In direct mode m_pFile stays null and every byte goes to m_direct.
        m_bDirect = true;
    }
    m_bOpen = true;
    // The byte order mark goes through Put like any other bytes, so in direct mode it starts
    // m_direct.
    const QByteArray bom = ByteOrderMark(format.encoding);
    if (!bom.isEmpty())
        Put(bom.constData(), bom.size());
    return true;
}

bool CStdioFileEx::Put(const char* pData, qsizetype nSize)
{
    if (m_bDirect) {
        m_direct.append(pData, nSize);
        return true;
    }
    errno = 0;
    // Because the file is unbuffered, a short write shows up here, and errno belongs to this call.
    if (m_pFile->write(pData, nSize) != nSize) {
        Fail(errno, m_pFile->errorString());
        return false;
    }
    return true;
}

void CStdioFileEx::WriteString(const QString& str)
{
    if (!m_bOpen || m_bFailed)
        return;
    m_strPending += str;
    if (m_strPending.size() >= FLUSH_CHARS)
        Flush();
}

void CStdioFileEx::WriteBytes(const char* pData, qsizetype nSize)
{
    // Pending text is flushed first so it lands before these bytes; when the flush fails or
    // nothing is open, the bytes are dropped.
    if (!Flush())
        return;
    Put(pData, nSize);
}

bool CStdioFileEx::Flush()
{
    if (!m_bOpen || m_bFailed)
        return false;
    if (m_strPending.isEmpty())
        return true;
    if (m_format.lineEnd == ELineEnd::CrLf)
        m_strPending.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = EncodeText(m_strPending, m_format.encoding);
    m_strPending.clear();
    return Put(bytes.constData(), bytes.size());
}

bool CStdioFileEx::HasRoom()
{
    const QFileInfo info(m_strPath);
    const QStorageInfo storage(info.absolutePath());
    // Only growth needs room. Example: a 10,000-byte target and 50,000 new bytes need at least
    // 40,000 + 65,536 = 105,536 bytes free. An invalid storage skips the check.
    const qint64 nGrowth = m_direct.size() - info.size();
    if (storage.isValid() && nGrowth > 0 && storage.bytesAvailable() < nGrowth + ROOM_MARGIN) {
        Fail(ENOSPC);
        return false;
    }
    return true;
}

bool CStdioFileEx::WriteInPlace()
{
    if (!HasRoom())
        return false;
    QSaveFile file(m_strPath);
    // Open found that the folder takes no new files, so this save may write over the target
    // itself.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(errno, file.errorString());
        return false;
    }
    errno = 0;
    if (file.write(m_direct) != m_direct.size()) {
        Fail(errno, file.errorString());
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        Fail(errno, file.errorString());
        return false;
    }
    return true;
}

bool CStdioFileEx::Prepare()
{
    if (!Flush())
        return false;
    // In direct mode m_direct is now complete, so the space check can be made before any target is
    // touched.
    return m_bDirect ? HasRoom() : true;
}

bool CStdioFileEx::Close()
{
    if (!m_bOpen)
        return false;
    // Any earlier failure makes Close fail without committing.
    bool bOk = Flush() && !m_bFailed;
    if (bOk && m_bDirect) {
        bOk = WriteInPlace();
    } else if (bOk) {
        errno = 0;
        if (!m_pFile->commit()) {
            Fail(errno, m_pFile->errorString());
            bOk = false;
        }
    }
    if (!bOk) {
        // A failed Close always leaves some text for ErrorString.
        if (m_strError.isEmpty())
            m_strError = ReasonText(0);
        // After a failed commit the QSaveFile still exists; cancelling discards its temporary file
        // and leaves the target unchanged.
        if (m_pFile)
            m_pFile->cancelWriting();
    }
    // The state is reset either way so the object can be opened again; m_strError and m_bFailed
    // stay until the next Open.
    m_pFile.reset();
    m_strPending.clear();
    m_direct.clear();
    m_bOpen = false;
    return bOk;
}

void CStdioFileEx::Abort()
{
    // Like Close, this leaves m_strError and m_bFailed for the next Open to clear.
    if (m_pFile) {
        m_pFile->cancelWriting();
        m_pFile.reset();
    }
    m_strPending.clear();
    m_direct.clear();
    m_bOpen = false;
}

bool CStdioFileEx::IsOpen() const
{
    return m_bOpen;
}
