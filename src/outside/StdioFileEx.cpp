#include "outside/StdioFileEx.h"

#include <QSaveFile>

namespace {
constexpr qsizetype FLUSH_CHARS = 1 << 20;
}

CStdioFileEx::CStdioFileEx() = default;

CStdioFileEx::~CStdioFileEx()
{
    Abort();
}

bool CStdioFileEx::Open(const QString& strPath, CTextFormat format)
{
    Abort();
    m_format = format;
    m_strError.clear();
    m_bFailed = false;
    m_pFile = std::make_unique<QSaveFile>(strPath);
    if (!m_pFile->open(QIODevice::WriteOnly)) {
        m_strError = m_pFile->errorString();
        m_pFile.reset();
        return false;
    }
    const QByteArray bom = ByteOrderMark(format.encoding);
    if (!bom.isEmpty() && m_pFile->write(bom) != bom.size()) {
        m_strError = m_pFile->errorString();
        m_bFailed = true;
    }
    return true;
}

void CStdioFileEx::WriteString(const QString& str)
{
    if (!m_pFile || m_bFailed)
        return;
    m_strPending += str;
    if (m_strPending.size() >= FLUSH_CHARS)
        Flush();
}

void CStdioFileEx::WriteBytes(const char* pData, qsizetype nSize)
{
    if (!Flush())
        return;
    if (m_pFile->write(pData, nSize) != nSize) {
        m_strError = m_pFile->errorString();
        m_bFailed = true;
    }
}

bool CStdioFileEx::Flush()
{
    if (!m_pFile || m_bFailed)
        return false;
    if (m_strPending.isEmpty())
        return true;
    if (m_format.lineEnd == ELineEnd::CrLf)
        m_strPending.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = EncodeText(m_strPending, m_format.encoding);
    m_strPending.clear();
    if (m_pFile->write(bytes) != bytes.size()) {
        m_strError = m_pFile->errorString();
        m_bFailed = true;
        return false;
    }
    return true;
}

bool CStdioFileEx::Prepare()
{
    if (!Flush())
        return false;
    if (!m_pFile->flush()) {
        m_strError = m_pFile->errorString();
        m_bFailed = true;
        return false;
    }
    return true;
}

bool CStdioFileEx::Close()
{
    if (!m_pFile)
        return false;
    bool bOk = Flush() && !m_bFailed;
    if (bOk && !m_pFile->commit()) {
        m_strError = m_pFile->errorString();
        bOk = false;
    }
    if (!bOk) {
        if (m_strError.isEmpty())
            m_strError = QStringLiteral("write failed");
        m_pFile->cancelWriting();
    }
    m_pFile.reset();
    m_strPending.clear();
    return bOk;
}

void CStdioFileEx::Abort()
{
    if (m_pFile) {
        m_pFile->cancelWriting();
        m_pFile.reset();
    }
    m_strPending.clear();
}

bool CStdioFileEx::IsOpen() const
{
    return m_pFile != nullptr;
}
