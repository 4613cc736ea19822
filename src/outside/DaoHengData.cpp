#include "outside/DaoHengData.h"

#include "model/NumberText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <sys/sysinfo.h>

namespace {

bool IsBlankLine(QStringView line)
{
    for (QChar c : line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

bool IsBlankLine(const char* p, const char* pEnd)
{
    for (; p < pEnd; ++p)
        if (*p != ' ' && *p != '\t')
            return false;
    return true;
}

QString BadLineMessage(int nLine, const QString& strText)
{
    return QCoreApplication::translate("CPointFileReport", "第%1行数据无法读取:%2").arg(QString::number(nLine), strText);
}

// Bytes enough for the quoted characters of a line (at most four bytes a
// character in UTF-8 and GB18030), and one more character to tell that
// there are more.
constexpr qsizetype UNREAD_LINE_BYTES = (UNREAD_LINE_QUOTED + 1) * 4;

// A line of decoded text.
bool ParseLine(QStringView line, XYHPT& pt)
{
    const qsizetype c1 = line.indexOf(u',');
    if (c1 < 0)
        return false;
    const qsizetype c2 = line.indexOf(u',', c1 + 1);
    if (c2 < 0)
        return false;
    const qsizetype c3 = line.indexOf(u',', c2 + 1);
    if (c3 < 0)
        return false;
    if (!ParseCoordinate(line.left(c1), pt.X) || !ParseCoordinate(line.mid(c1 + 1, c2 - c1 - 1), pt.Y)
        || !ParseCoordinate(line.mid(c2 + 1, c3 - c2 - 1), pt.H))
        return false;
    pt.name = line.mid(c3 + 1).toString();
    return true;
}

CRawName MakeRawName(QByteArrayView bytes, ETextEncoding encoding)
{
    CRawName raw(new CRawNameData);
    raw->bytes = bytes.toByteArray();
    raw->nEncoding = int(encoding);
    return raw;
}

// The bytes of the name of a UTF-16 line (its code units after the third
// comma, without a CR before the line end). A line cut in the middle of a
// code unit at the end of the file keeps no bytes: what is written after
// it could not follow them.
CRawName Utf16RawName(QByteArrayView line, bool bBigEndian, ETextEncoding encoding)
{
    if (line.size() % 2)
        return CRawName();
    const qsizetype nUnits = line.size() / 2;
    auto unit = [&](qsizetype k) {
        const uchar a = uchar(line[2 * k]), b = uchar(line[2 * k + 1]);
        return bBigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    };
    qsizetype nEnd = nUnits;
    if (nEnd > 0 && unit(nEnd - 1) == u'\r')
        --nEnd;
    int nCommas = 0;
    qsizetype k = 0;
    while (k < nEnd && nCommas < 3)
        if (unit(k++) == u',')
            ++nCommas;
    if (nCommas < 3)
        return CRawName();
    return MakeRawName(line.sliced(2 * k, 2 * (nEnd - k)), encoding);
}

// The lines of a UTF-16 file (after its byte order mark): each line is
// decoded on its own, which reads every character as the whole file would.
void ParseUtf16Text(QByteArrayView bytes, ETextEncoding encoding, CXYHPTArray& arrPoints,
                    CPointFileReport& report)
{
    const bool bBigEndian = encoding == ETextEncoding::Utf16BE;
    const char* const p = bytes.data();
    const qsizetype nUnits = bytes.size() / 2;
    auto isUnit = [p, bBigEndian](qsizetype k, char c) {
        return bBigEndian ? p[2 * k] == 0 && p[2 * k + 1] == c : p[2 * k] == c && p[2 * k + 1] == 0;
    };
    qsizetype k = 0;
    int nLine = 0;
    XYHPT pt;
    bool bLineEndFound = false;
    while (k * 2 < bytes.size()) {
        qsizetype kEnd = k;
        while (kEnd < nUnits && !isUnit(kEnd, '\n'))
            ++kEnd;
        const bool bFileEnd = kEnd >= nUnits;
        const qsizetype nLineBytes = bFileEnd ? bytes.size() - 2 * k : 2 * (kEnd - k);
        if (!bLineEndFound && !bFileEnd) {
            bLineEndFound = true;
            report.format.lineEnd = kEnd > 0 && isUnit(kEnd - 1, '\r') ? ELineEnd::CrLf : ELineEnd::Lf;
        }
        qsizetype nErrors = 0;
        const QString strLine = DecodeTextPart(bytes.sliced(2 * k, nLineBytes), encoding, bFileEnd, &nErrors);
        const qsizetype k0 = k;
        k = kEnd + 1;
        ++nLine;
        QStringView line(strLine);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (IsBlankLine(line))
            continue;
        if (ParseLine(line, pt)) {
            pt.raw = nErrors ? Utf16RawName(bytes.sliced(2 * k0, nLineBytes), bBigEndian, encoding) : CRawName();
            arrPoints.append(pt);
            ++report.nPoints;
            if (nErrors) {
                report.arrUndecodedLines.append(nLine);
                report.arrUndecodedNames.append(pt.name);
            }
        } else {
            report.arrBadLines.append(BadLineMessage(
                nLine, UnreadLineQuote(line.left(UNREAD_LINE_QUOTED + 1).toString(), line.size() > UNREAD_LINE_QUOTED + 1)));
            report.arrBadLineNos.append(nLine);
        }
    }
}

// The lines of a file in an encoding where LF, CR and the comma are single
// bytes that never occur inside a character (ASCII, UTF-8, GB18030): the
// numbers are read from the bytes, only names are decoded.
void ParseByteText(const char* pData, qsizetype nSize, ETextEncoding encoding, CXYHPTArray& arrPoints,
                   CPointFileReport& report)
{
    const char* p = pData;
    const char* const pAll = pData + nSize;
    int nLine = 0;
    XYHPT pt;
    while (p < pAll) {
        const char* pEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(pAll - p)));
        if (!pEnd)
            pEnd = pAll;
        const char* const pLine = p;
        p = pEnd + 1;
        ++nLine;
        if (pEnd > pLine && pEnd[-1] == '\r')
            --pEnd;
        if (IsBlankLine(pLine, pEnd))
            continue;
        const char* c1 = static_cast<const char*>(std::memchr(pLine, ',', size_t(pEnd - pLine)));
        const char* c2 = c1 ? static_cast<const char*>(std::memchr(c1 + 1, ',', size_t(pEnd - c1 - 1))) : nullptr;
        const char* c3 = c2 ? static_cast<const char*>(std::memchr(c2 + 1, ',', size_t(pEnd - c2 - 1))) : nullptr;
        if (c3 && ParseCoordinate(pLine, c1, pt.X) && ParseCoordinate(c1 + 1, c2, pt.Y)
            && ParseCoordinate(c2 + 1, c3, pt.H)) {
            qsizetype nErrors = 0;
            pt.name = DecodeTextPart(QByteArrayView(c3 + 1, pEnd - c3 - 1), encoding, pEnd == pAll, &nErrors);
            pt.raw = nErrors ? MakeRawName(QByteArrayView(c3 + 1, pEnd - c3 - 1), encoding) : CRawName();
            arrPoints.append(pt);
            ++report.nPoints;
            if (nErrors) {
                report.arrUndecodedLines.append(nLine);
                report.arrUndecodedNames.append(pt.name);
            }
        } else {
            // Only the start of the line is decoded, however long it is.
            const qsizetype nBytes = std::min<qsizetype>(pEnd - pLine, UNREAD_LINE_BYTES);
            const bool bWhole = nBytes == pEnd - pLine;
            report.arrBadLines.append(BadLineMessage(
                nLine, UnreadLineQuote(DecodeTextPart(QByteArrayView(pLine, nBytes), encoding, bWhole && pEnd == pAll),
                                       !bWhole)));
            report.arrBadLineNos.append(nLine);
        }
    }
}

} // namespace

QString UnreadLineQuote(QString strLine, bool bCut)
{
    if (strLine.size() > UNREAD_LINE_QUOTED) {
        qsizetype n = UNREAD_LINE_QUOTED;
        // A pair of surrogates is kept whole or left out whole.
        if (strLine[n - 1].isHighSurrogate())
            --n;
        strLine.truncate(n);
        bCut = true;
    }
    if (bCut)
        strLine += u'…';
    return strLine;
}

void ParsePointFileBytes(QByteArrayView bytes, CXYHPTArray& arrPoints, CPointFileReport& report)
{
    report.format.encoding = DetectEncoding(bytes);
    const char* pData = bytes.data();
    qsizetype nSize = bytes.size();

    // A rough count of lines saves regrowing a large array.
    const qsizetype nLines = std::count(bytes.begin(), bytes.end(), '\n');
    arrPoints.reserve(arrPoints.size() + nLines + 1);

    const qsizetype nMark = ByteOrderMarkLength(bytes, report.format.encoding);
    pData += nMark;
    nSize -= nMark;
    if (nSize <= 0) {
        report.bOk = true;
        return;
    }
    if (report.format.encoding == ETextEncoding::Utf16LE || report.format.encoding == ETextEncoding::Utf16BE) {
        report.format.lineEnd = ELineEnd::CrLf; // unless a line end says otherwise
        ParseUtf16Text(QByteArrayView(pData, nSize), report.format.encoding, arrPoints, report);
    } else {
        const char* pFirstLf = static_cast<const char*>(std::memchr(pData, '\n', size_t(nSize)));
        report.format.lineEnd =
            !pFirstLf || (pFirstLf > pData && pFirstLf[-1] == '\r') ? ELineEnd::CrLf : ELineEnd::Lf;
        ParseByteText(pData, nSize, report.format.encoding, arrPoints, report);
    }
    report.bOk = true;
}

QString UndecodedNameMessage(int nLine, const QString& strName)
{
    return QCoreApplication::translate("CPointFileReport", "第%1行点名含无法解码的字节(已显示为�):%2")
        .arg(QString::number(nLine), strName);
}

qint64 AvailableMemory()
{
    bool bOk = false;
    const qint64 nTest = qEnvironmentVariable("STAKORA_TEST_MEM_AVAILABLE").toLongLong(&bOk);
    if (bOk)
        return nTest;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        // "MemAvailable:   12345678 kB"
        for (const QByteArray& line : meminfo.readAll().split('\n')) {
            if (!line.startsWith("MemAvailable:"))
                continue;
            const qint64 nKb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&bOk);
            if (bOk)
                return nKb * 1024;
        }
    }
    struct sysinfo info;
    if (::sysinfo(&info) == 0)
        return (qint64(info.freeram) + qint64(info.bufferram)) * qint64(info.mem_unit);
    return -1;
}

CPointFileReport ReadPointFile(const QString& strPath, CXYHPTArray& arrPoints)
{
    CPointFileReport report;
    QFile file(strPath);
    const QFileInfo info(strPath);
    if (info.isDir()) {
        report.strError = QStringLiteral("%1: is a directory").arg(strPath);
        return report;
    }
    // A device, a pipe or a socket could give bytes without end or block
    // the open for ever: only regular files are read.
    if (info.exists() && !info.isFile()) {
        report.strError = QCoreApplication::translate("CPointFileReport", "%1: 不是普通文件(设备、管道或套接字),不能读取")
                              .arg(strPath);
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.strError = QStringLiteral("%1: %2").arg(strPath, file.errorString());
        return report;
    }
    // Say so before starting rather than run out of memory half way.
    const qint64 nAvailable = AvailableMemory();
    const qint64 nNeeded = file.size() * POINT_FILE_MEMORY_FACTOR;
    if (nAvailable >= 0 && nNeeded > nAvailable) {
        report.strError = QCoreApplication::translate("CPointFileReport",
                                                      "%1: 文件太大，可用内存不足(需要约%2 MB，可用%3 MB)，不能读取")
                              .arg(strPath, QString::number((nNeeded + (1 << 20) - 1) >> 20),
                                   QString::number(nAvailable >> 20));
        return report;
    }
    // Map the file where possible: no copy of its bytes is made.
    const qint64 nSize = file.size();
    if (nSize > 0 && file.isSequential() == false) {
        if (uchar* pMap = file.map(0, nSize)) {
            ParsePointFileBytes(QByteArrayView(reinterpret_cast<const char*>(pMap), nSize), arrPoints, report);
            file.unmap(pMap);
            return report;
        }
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report.strError = QStringLiteral("%1: %2").arg(strPath, file.errorString());
        return report;
    }
    ParsePointFileBytes(bytes, arrPoints, report);
    return report;
}

CPointFileReport CDaoHengData::vReadDHPTArray(const QString& strPath, int nMode)
{
    CXYHPTArray arrRead;
    CPointFileReport report = ReadPointFile(strPath, arrRead);
    if (!report.bOk)
        return report;
    if (nMode == 0) {
        m_arrDHPT = std::move(arrRead);
        m_fileFormat = report.format;
        RebuildStakes();
    } else {
        // The merged file's stakes follow the stakes already held.
        for (const XYHPT& pt : std::as_const(arrRead))
            if (IsStake(pt.name))
                m_arrStakePT.append(pt);
        m_arrDHPT.append(arrRead);
    }
    m_arrTypeText.clear();
    m_arrNoteText.clear();
    return report;
}

void CDaoHengData::RebuildStakes()
{
    m_arrStakePT.clear();
    for (const XYHPT& pt : std::as_const(m_arrDHPT))
        if (IsStake(pt.name))
            m_arrStakePT.append(pt);
}

int CDaoHengData::IsStake(const QString& strName)
{
    const qsizetype n = QStringView(strName).trimmed().size();
    return n >= 1 && n <= 4 ? 1 : 0;
}

void CDaoHengData::vCalRect4thPnt(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                  double& X4, double& Y4)
{
    X4 = (X1 + X3) - X2;
    Y4 = (Y1 + Y3) - Y2;
}
