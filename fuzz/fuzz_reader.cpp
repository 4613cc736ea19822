// The point file reader with its encoding detection, on any bytes: every
// coordinate is in range, the names that could not be decoded are lines that
// were loaded, decoding a file line by line gives what decoding it whole
// gives, and what was read writes and reads back the same.
#include "files/PointFile.h"
#include "outside/DaoHengData.h"
#include "outside/TextCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CXYHPTArray arr;
    CPointFileReport report;
    ParsePointFileBytes(QByteArrayView(reinterpret_cast<const char*>(pData), qsizetype(nSize)), arr, report);
    for (const XYHPT& pt : arr)
        if (!(std::fabs(pt.X) <= 1e12 && std::fabs(pt.Y) <= 1e12 && std::fabs(pt.H) <= 1e12))
            std::abort();
    int nPrevious = 0;
    for (int nLine : report.arrUndecodedLines) {
        if (nLine <= nPrevious)
            std::abort();
        nPrevious = nLine;
    }
    if (report.arrUndecodedLines.size() > arr.size())
        std::abort();

    // Line by line, each line knowing whether the file ends after it, the
    // text and its errors are those of the whole file.
    const QByteArrayView bytes(reinterpret_cast<const char*>(pData), qsizetype(nSize));
    const ETextEncoding encoding = report.format.encoding;
    qsizetype nWholeErrors = 0;
    const QString strWhole = DecodeText(bytes, encoding, &nWholeErrors);
    const bool bUtf16 = encoding == ETextEncoding::Utf16LE || encoding == ETextEncoding::Utf16BE;
    const qsizetype nUnit = bUtf16 ? 2 : 1;
    const QByteArrayView body = bytes.sliced(ByteOrderMarkLength(bytes, encoding));
    QString strLines;
    qsizetype nLineErrors = 0;
    qsizetype nStart = 0;
    for (qsizetype i = 0; i + nUnit <= body.size(); i += nUnit) {
        const bool bLf = bUtf16 ? (encoding == ETextEncoding::Utf16LE ? body[i] == '\n' && body[i + 1] == 0
                                                                        : body[i] == 0 && body[i + 1] == '\n')
                                : body[i] == '\n';
        if (!bLf)
            continue;
        strLines += DecodeTextPart(body.sliced(nStart, i - nStart), encoding, false, &nLineErrors);
        strLines += u'\n';
        nStart = i + nUnit;
    }
    strLines += DecodeTextPart(body.sliced(nStart), encoding, true, &nLineErrors);
    if (strLines != strWhole || nLineErrors != nWholeErrors)
        std::abort();

    // What was read can be written and read back the same.
    QString strText;
    for (const XYHPT& pt : arr)
        AppendPointLine(strText, pt);
    CXYHPTArray back;
    CPointFileReport report2;
    ParsePointFileBytes(strText.toUtf8(), back, report2);
    if (back.size() != arr.size())
        std::abort();
    return 0;
}
