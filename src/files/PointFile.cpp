/*
 * Writes points as text lines "X,Y,H,name", each number with three decimals, through a
 * CStdioFileEx opened with the given text format. WritePointLines gathers lines in a chunk of
 * about 64K characters before writing it. A point whose name keeps the bytes it was read from, in
 * an encoding that fits the file, has its numbers flushed as text and then its name bytes written
 * unconverted. WritePointFile opens, writes and closes, and reports ErrorString on either failure.
 */
#include "files/PointFile.h"

#include "model/NumberText.h"
#include "outside/StdioFileEx.h"

void AppendPointLine(QString& str, const XYHPT& pt)
{
    AppendFixed(str, pt.X, 3);
    str += u',';
    AppendFixed(str, pt.Y, 3);
    str += u',';
    AppendFixed(str, pt.H, 3);
    str += u',';
    str += pt.name;
    str += u'\n';
}

bool RawNameFits(const CRawName& raw, ETextEncoding encoding)
{
    if (!raw)
        return false;
    const auto isUtf8 = [](int e) { return e == int(ETextEncoding::Utf8) || e == int(ETextEncoding::Utf8Bom); };
    // Example: bytes read from a Utf8Bom file fit a Utf8 writer and the reverse, but any other
    // pair of different encodings does not, and the name is then encoded from its text.
    return raw->nEncoding == int(encoding) || (isUtf8(raw->nEncoding) && isUtf8(int(encoding)));
}

void WritePointLines(CStdioFileEx& file, const CXYHPTArray& arrPoints)
{
    const ETextEncoding encoding = file.Format().encoding;
    QString strChunk;
    strChunk.reserve(1 << 16);
    for (const XYHPT& pt : arrPoints) {
        if (RawNameFits(pt.raw, encoding)) {
            // The name as it was read, byte for byte.
            AppendFixed(strChunk, pt.X, 3);
            strChunk += u',';
            AppendFixed(strChunk, pt.Y, 3);
            strChunk += u',';
            AppendFixed(strChunk, pt.H, 3);
            strChunk += u',';
            // The text gathered so far must go out before the raw bytes so that lines stay in
            // order; the chunk then restarts with this line's "\n".
            file.WriteString(strChunk);
            strChunk.clear();
            file.WriteBytes(pt.raw->bytes.constData(), pt.raw->bytes.size());
            strChunk += u'\n';
            continue;
        }
        AppendPointLine(strChunk, pt);
        // Flushes once the chunk is within 256 characters of the reserved 65536, so that appending
        // one more ordinary line seldom makes it grow.
        if (strChunk.size() >= (1 << 16) - 256) {
            file.WriteString(strChunk);
            strChunk.clear();
        }
    }
    if (!strChunk.isEmpty())
        file.WriteString(strChunk);
}

bool WritePointFile(const QString& strPath, const CXYHPTArray& arrPoints, const CTextFormat& format,
                    QString* pError)
{
    CStdioFileEx file;
    if (!file.Open(strPath, format)) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    WritePointLines(file, arrPoints);
    // The results of the writes are not checked here, so Close's result is what reports whether
    // the file was finished.
    if (!file.Close()) {
        if (pError)
            *pError = file.ErrorString();
        return false;
    }
    return true;
}
