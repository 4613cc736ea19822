#include "outside/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <vector>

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

// UTF-8 as the WHATWG decoder reads it: the bytes a lead byte allows after
// it, and the count of those still to come.
struct CUtf8Lead
{
    int nMore = 0;                       // 0: not a lead byte
    unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    char32_t cp = 0;
};

inline CUtf8Lead Utf8Lead(unsigned char c)
{
    CUtf8Lead lead;
    if (c >= 0xC2 && c <= 0xDF) {
        lead.nMore = 1;
        lead.cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        lead.nMore = 2;
        lead.cp = c & 0x0F;
        if (c == 0xE0)
            lead.lo = 0xA0;
        else if (c == 0xED)
            lead.hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        lead.nMore = 3;
        lead.cp = c & 0x07;
        if (c == 0xF0)
            lead.lo = 0x90;
        else if (c == 0xF4)
            lead.hi = 0x8F;
    }
    return lead;
}

// Reads the UTF-8 sequence at p[i] (not ASCII). Returns the number of bytes
// it takes: a whole character (cp set) or, when broken, its maximal invalid
// subpart (cp 0), always at least one byte.
inline qsizetype Utf8Sequence(const unsigned char* p, qsizetype i, qsizetype n, char32_t& cp)
{
    CUtf8Lead lead = Utf8Lead(p[i]);
    cp = 0;
    if (lead.nMore == 0)
        return 1;
    char32_t c = lead.cp;
    qsizetype k = 1;
    for (; k <= lead.nMore; ++k) {
        if (i + k >= n)
            return k;
        const unsigned char b = p[i + k];
        const unsigned char lo = k == 1 ? lead.lo : 0x80;
        const unsigned char hi = k == 1 ? lead.hi : 0xBF;
        if (b < lo || b > hi)
            return k;
        c = (c << 6) | (b & 0x3F);
    }
    cp = c;
    return k;
}

// Counts the multi-byte sequences of bytes read as UTF-8, whole and broken;
// stops early once more than one in a thousand are broken for certain.
// True when fewer than one in a thousand are broken.
bool MostlyUtf8(QByteArrayView bytes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype nWhole = 0, nBroken = 0;
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 v;
            memcpy(&v, p + i, 8);
            if (!(v & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        i += Utf8Sequence(p, i, n, cp);
        if (cp) {
            ++nWhole;
        } else {
            ++nBroken;
            // Even if every sequence still to come were whole, too many are broken.
            if (nBroken * 1000 >= nWhole + nBroken + (n - i) / 2)
                return false;
        }
    }
    return nBroken * 1000 < nWhole + nBroken;
}

// UTF-16 without a byte order mark: in the first 64 KiB, more than half of
// the code units are ASCII (one byte zero, the other not) in one byte order,
// and hardly any in the other; and the file starts with such a unit (a point
// line starts with its X), so NULs in the names of a byte-oriented file never
// make it UTF-16.
bool LooksLikeUtf16(QByteArrayView bytes, bool& bBigEndian)
{
    const qsizetype n = std::min<qsizetype>(bytes.size(), 1 << 16) & ~qsizetype(1);
    if (n < 2 || !memchr(bytes.constData(), 0, size_t(n)))
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    if ((p[0] == 0) == (p[1] == 0))
        return false;
    qsizetype nLittle = 0, nBig = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        nLittle += p[i] != 0 && p[i + 1] == 0;
        nBig += p[i] == 0 && p[i + 1] != 0;
    }
    const qsizetype nUnits = n / 2;
    if (nLittle * 2 > nUnits && nBig * 8 < nLittle) {
        bBigEndian = false;
        return true;
    }
    if (nBig * 2 > nUnits && nLittle * 8 < nBig) {
        bBigEndian = true;
        return true;
    }
    return false;
}

// Writes a code point as UTF-16.
inline char16_t* PutCodePoint(char16_t* d, char32_t cp)
{
    if (cp < 0x10000) {
        *d++ = char16_t(cp);
    } else {
        *d++ = QChar::highSurrogate(cp);
        *d++ = QChar::lowSurrogate(cp);
    }
    return d;
}

QString DecodeUtf8(const unsigned char* p, qsizetype n, qsizetype* pnErrors)
{
    QString str(n, Qt::Uninitialized);
    char16_t* const pOut = reinterpret_cast<char16_t*>(str.data());
    char16_t* d = pOut;
    qsizetype nErrors = 0;
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            *d++ = p[i++];
            continue;
        }
        char32_t cp;
        i += Utf8Sequence(p, i, n, cp);
        if (cp) {
            d = PutCodePoint(d, cp);
        } else {
            *d++ = 0xFFFD;
            ++nErrors;
        }
    }
    str.truncate(d - pOut);
    if (pnErrors)
        *pnErrors += nErrors;
    return str;
}

// GB18030: the characters are the system's (ICU's), looked up in tables that
// are read from it once; the decoding steps and their errors are those of the
// WHATWG decoder, except that a single byte 0x80 is no character (the system's
// reading, where the WHATWG table has the euro sign).
class CGb18030Tables
{
public:
    static constexpr int TWO_BYTE = 126 * 190;    // lead 81..FE, trail 40..7E, 80..FE
    static constexpr int FOUR_BYTE_BMP = 39420;   // 81308130 .. 8431A439

    CGb18030Tables()
        : m_arrTwo(TWO_BYTE, 0), m_arrFour(FOUR_BYTE_BMP, 0)
    {
        QStringDecoder dec("GB18030", QStringConverter::Flag::Stateless);
        if (!dec.isValid())
            return;
        // Each sequence on a line of its own; a sequence that maps to
        // nothing reads as U+FFFD, which is a character of its own only for
        // the bytes that encode U+FFFD.
        QStringEncoder enc("GB18030", QStringConverter::Flag::Stateless);
        const QByteArray replacement = enc.encode(QStringView(u"\uFFFD"));
        QByteArray bytes;
        bytes.reserve(TWO_BYTE * 3 + FOUR_BYTE_BMP * 5);
        for (int i = 0; i < TWO_BYTE; ++i) {
            const int nTrail = i % 190;
            bytes.append(char(0x81 + i / 190));
            bytes.append(char(nTrail < 0x3F ? 0x40 + nTrail : 0x41 + nTrail));
            bytes.append('\n');
        }
        for (int i = 0; i < FOUR_BYTE_BMP; ++i) {
            bytes.append(char(0x81 + i / 12600));
            bytes.append(char(0x30 + i / 1260 % 10));
            bytes.append(char(0x81 + i / 10 % 126));
            bytes.append(char(0x30 + i % 10));
            bytes.append('\n');
        }
        const QString str = dec.decode(bytes);
        qsizetype nPos = 0;
        qsizetype nByte = 0;
        for (int i = 0; i < TWO_BYTE + FOUR_BYTE_BMP; ++i) {
            const qsizetype nEnd = str.indexOf(u'\n', nPos);
            if (nEnd < 0)
                break;
            const QStringView one = QStringView(str).mid(nPos, nEnd - nPos);
            const int nLen = i < TWO_BYTE ? 2 : 4;
            char32_t cp = 0;
            if (one.size() == 1 && !one[0].isSurrogate())
                cp = one[0].unicode();
            else if (one.size() == 2 && one[0].isHighSurrogate() && one[1].isLowSurrogate())
                cp = QChar::surrogateToUcs4(one[0], one[1]);
            if (cp == 0xFFFD && QByteArrayView(bytes.constData() + nByte, nLen) != replacement)
                cp = 0;
            (i < TWO_BYTE ? m_arrTwo[i] : m_arrFour[i - TWO_BYTE]) = cp;
            nPos = nEnd + 1;
            nByte += nLen + 1;
        }
    }

    // The character of a two-byte sequence, 0 for none.
    char32_t Two(unsigned char lead, unsigned char trail) const
    {
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return 0;
        return m_arrTwo[(lead - 0x81) * 190 + trail - (trail < 0x7F ? 0x40 : 0x41)];
    }
    // The character of a four-byte sequence by its pointer, 0 for none.
    char32_t Four(qint32 nPointer) const
    {
        if (nPointer < FOUR_BYTE_BMP)
            return m_arrFour[nPointer];
        if (nPointer >= 189000 && nPointer <= 1237575)
            return char32_t(0x10000 + nPointer - 189000);
        return 0;
    }

private:
    std::vector<char32_t> m_arrTwo;
    std::vector<char32_t> m_arrFour;
};

const CGb18030Tables& Gb18030Tables()
{
    static const CGb18030Tables s_tables;
    return s_tables;
}

inline bool IsDigit(unsigned char c)
{
    return c >= 0x30 && c <= 0x39;
}

inline bool IsGbLead(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

QString DecodeGb18030(const unsigned char* p, qsizetype n, bool bFileEnd, qsizetype* pnErrors)
{
    const CGb18030Tables& tables = Gb18030Tables();
    QString str(n, Qt::Uninitialized);
    char16_t* const pOut = reinterpret_cast<char16_t*>(str.data());
    char16_t* d = pOut;
    qsizetype nErrors = 0;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *d++ = c;
            ++i;
            continue;
        }
        char32_t cp = 0;
        qsizetype nTake = 1; // bytes taken by the character or the error
        if (IsGbLead(c) && i + 1 < n) {
            const unsigned char c2 = p[i + 1];
            if (!IsDigit(c2)) {
                cp = tables.Two(c, c2);
                // A trail byte that is ASCII is read again on its own.
                nTake = cp || c2 >= 0x80 ? 2 : 1;
            } else if (i + 3 < n && IsGbLead(p[i + 2]) && IsDigit(p[i + 3])) {
                cp = tables.Four((c - 0x81) * 12600 + (c2 - 0x30) * 1260 + (p[i + 2] - 0x81) * 10
                                 + (p[i + 3] - 0x30));
                nTake = 4; // one U+FFFD for a whole sequence that maps to nothing
            } else if (bFileEnd && (i + 2 == n || (i + 3 == n && IsGbLead(p[i + 2])))) {
                nTake = n - i; // the file ends inside the sequence: one U+FFFD for all of it
            }
            // Otherwise the sequence breaks off after its first or second
            // byte, and what follows the lead byte is read again.
        }
        i += nTake;
        if (cp) {
            d = PutCodePoint(d, cp);
        } else {
            *d++ = 0xFFFD;
            ++nErrors;
        }
    }
    str.truncate(d - pOut);
    if (pnErrors)
        *pnErrors += nErrors;
    return str;
}

QString DecodeUtf16(const unsigned char* p, qsizetype n, bool bBigEndian, bool bFileEnd, qsizetype* pnErrors)
{
    QString str(n / 2 + 1, Qt::Uninitialized);
    char16_t* const pOut = reinterpret_cast<char16_t*>(str.data());
    char16_t* d = pOut;
    qsizetype nErrors = 0;
    const qsizetype nUnits = n / 2;
    auto unit = [p, bBigEndian](qsizetype k) -> char16_t {
        return bBigEndian ? char16_t(p[2 * k] << 8 | p[2 * k + 1]) : char16_t(p[2 * k + 1] << 8 | p[2 * k]);
    };
    for (qsizetype k = 0; k < nUnits; ++k) {
        const char16_t u = unit(k);
        if (!QChar::isSurrogate(u)) {
            *d++ = u;
        } else if (QChar::isHighSurrogate(u) && k + 1 < nUnits && QChar::isLowSurrogate(unit(k + 1))) {
            *d++ = u;
            *d++ = unit(++k);
        } else if (QChar::isHighSurrogate(u) && k + 1 == nUnits && (n & 1) && bFileEnd) {
            // A lead surrogate and an odd last byte: the file ends inside one
            // character.
            *d++ = 0xFFFD;
            ++nErrors;
            n = 0;
            break;
        } else {
            *d++ = 0xFFFD;
            ++nErrors;
        }
    }
    if (n & 1) {
        *d++ = 0xFFFD;
        ++nErrors;
    }
    str.truncate(d - pOut);
    if (pnErrors)
        *pnErrors += nErrors;
    return str;
}

bool HasLoneSurrogate(QStringView str)
{
    const qsizetype n = str.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = str[i].unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && str[i + 1].isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

// The text with each lone surrogate replaced by U+FFFD.
QString WithoutLoneSurrogates(const QString& str)
{
    if (!HasLoneSurrogate(str))
        return str;
    QString s = str;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate())
            ++i;
        else
            s[i] = QChar(0xFFFD);
    }
    return s;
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
    bool bBigEndian = false;
    if (LooksLikeUtf16(bytes, bBigEndian))
        return bBigEndian ? ETextEncoding::Utf16BE : ETextEncoding::Utf16LE;
    if (IsAscii(bytes))
        return ETextEncoding::Gb18030;
    if (MostlyUtf8(bytes))
        return ETextEncoding::Utf8;
    return ETextEncoding::Gb18030;
}

qsizetype ByteOrderMarkLength(QByteArrayView bytes, ETextEncoding encoding)
{
    switch (encoding) {
    case ETextEncoding::Utf8Bom: return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    case ETextEncoding::Utf16LE: return bytes.startsWith("\xFF\xFE") ? 2 : 0;
    case ETextEncoding::Utf16BE: return bytes.startsWith("\xFE\xFF") ? 2 : 0;
    default: return 0;
    }
}

QString DecodeText(QByteArrayView bytes, ETextEncoding encoding, qsizetype* pnErrors)
{
    return DecodeTextPart(bytes.sliced(ByteOrderMarkLength(bytes, encoding)), encoding, true, pnErrors);
}

QString DecodeTextPart(QByteArrayView bytes, ETextEncoding encoding, bool bFileEnd, qsizetype* pnErrors)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    switch (encoding) {
    case ETextEncoding::Utf16LE:
    case ETextEncoding::Utf16BE:
        return DecodeUtf16(p, n, encoding == ETextEncoding::Utf16BE, bFileEnd, pnErrors);
    default:
        break;
    }
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    if (encoding == ETextEncoding::Gb18030)
        return DecodeGb18030(p, n, bFileEnd, pnErrors);
    return DecodeUtf8(p, n, pnErrors);
}

QByteArray EncodeText(const QString& strText, ETextEncoding encoding)
{
    const QString str = WithoutLoneSurrogates(strText);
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
