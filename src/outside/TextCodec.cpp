#include "outside/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool IsAscii(QByteArrayView bytes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time: any high bit means not ASCII.
    for (; i + 8 <= n; i += 8) {
        quint64 v;
        memcpy(&v, p + i, 8);
        if (v & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF,
// no sequence cut off at the end.
bool IsValidUtf8(QByteArrayView bytes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int nMore;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            nMore = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nMore = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nMore = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + nMore >= n)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (int k = 2; k <= nMore; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += nMore + 1;
    }
    return true;
}

} // namespace

ETextEncoding DetectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return ETextEncoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return ETextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return ETextEncoding::Utf16BE;
    if (IsAscii(bytes))
        return ETextEncoding::Gb18030;
    if (IsValidUtf8(bytes))
        return ETextEncoding::Utf8;
    return ETextEncoding::Gb18030;
}

QString DecodeText(QByteArrayView bytes, ETextEncoding encoding)
{
    QByteArrayView view(bytes);
    switch (encoding) {
    case ETextEncoding::Utf8Bom:
        if (view.startsWith("\xEF\xBB\xBF"))
            view = view.sliced(3);
        return QString::fromUtf8(view);
    case ETextEncoding::Utf8:
        return QString::fromUtf8(view);
    case ETextEncoding::Utf16LE:
    case ETextEncoding::Utf16BE: {
        if (view.size() >= 2)
            view = view.sliced(2);
        QStringDecoder dec(encoding == ETextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                               : QStringDecoder::Utf16BE);
        QString s = dec.decode(view);
        s += dec(QByteArrayView()); // an odd last byte becomes U+FFFD
        return s;
    }
    case ETextEncoding::Gb18030:
    default: {
        if (IsAscii(bytes))
            return QString::fromLatin1(view);
        QStringDecoder dec("GB18030", QStringConverter::Flag::Stateless);
        if (!dec.isValid())
            return QString::fromUtf8(view);
        if (!Gb18030MayEndUnfinished(view))
            return dec.decode(view);
        // A line feed after an unfinished character makes the decoder report
        // it (as U+FFFD) instead of dropping it.
        QByteArray bytesEnded(view.data(), view.size());
        bytesEnded.append('\n');
        QString s = dec.decode(bytesEnded);
        s.chop(1);
        return s;
    }
    }
}

bool Gb18030MayEndUnfinished(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n == 0)
        return false;
    const unsigned char cLast = static_cast<unsigned char>(bytes[n - 1]);
    if (cLast >= 0x81)
        return true;
    return cLast >= '0' && cLast <= '9' && n >= 2 && static_cast<unsigned char>(bytes[n - 2]) >= 0x81;
}

QByteArray EncodeText(const QString& str, ETextEncoding encoding)
{
    switch (encoding) {
    case ETextEncoding::Utf8:
    case ETextEncoding::Utf8Bom:
        return str.toUtf8();
    case ETextEncoding::Utf16LE:
    case ETextEncoding::Utf16BE: {
        QStringEncoder enc(encoding == ETextEncoding::Utf16LE ? QStringEncoder::Utf16LE
                                                              : QStringEncoder::Utf16BE);
        return enc.encode(str);
    }
    case ETextEncoding::Gb18030:
    default: {
        bool bAscii = true;
        for (QChar c : str)
            if (c.unicode() >= 0x80) {
                bAscii = false;
                break;
            }
        if (bAscii)
            return str.toLatin1();
        QStringEncoder enc("GB18030");
        return enc.encode(str);
    }
    }
}

QByteArray ByteOrderMark(ETextEncoding encoding)
{
    switch (encoding) {
    case ETextEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF", 3);
    case ETextEncoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
    case ETextEncoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
    default: return QByteArray();
    }
}

QString EncodingName(ETextEncoding encoding)
{
    switch (encoding) {
    case ETextEncoding::Utf8: return QStringLiteral("utf-8");
    case ETextEncoding::Utf8Bom: return QStringLiteral("utf-8-bom");
    case ETextEncoding::Utf16LE: return QStringLiteral("utf-16le");
    case ETextEncoding::Utf16BE: return QStringLiteral("utf-16be");
    default: return QStringLiteral("gb18030");
    }
}

bool EncodingFromName(const QString& strName, ETextEncoding& encoding)
{
    const QString s = strName.toLower();
    for (ETextEncoding e : {ETextEncoding::Gb18030, ETextEncoding::Utf8, ETextEncoding::Utf8Bom,
                            ETextEncoding::Utf16LE, ETextEncoding::Utf16BE})
        if (EncodingName(e) == s) {
            encoding = e;
            return true;
        }
    return false;
}

QString LineEndName(ELineEnd lineEnd)
{
    return lineEnd == ELineEnd::Lf ? QStringLiteral("lf") : QStringLiteral("crlf");
}

bool LineEndFromName(const QString& strName, ELineEnd& lineEnd)
{
    const QString s = strName.toLower();
    if (s == QLatin1String("crlf")) {
        lineEnd = ELineEnd::CrLf;
        return true;
    }
    if (s == QLatin1String("lf")) {
        lineEnd = ELineEnd::Lf;
        return true;
    }
    return false;
}
