/*
 * Writes doubles as fixed text with std::to_chars and reads decimals with its own scanner plus
 * std::from_chars, so neither depends on the process locale. ScanDecimal decides the syntax and
 * ConvertDecimal handles the sign and range errors. ParseCoordinate demands that the whole field
 * be a number, while TextToDouble takes the longest leading number. Both reject values beyond
 * MAX_COORDINATE.
 */
#include "model/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

int FormatFixedChars(char* buf, int nSize, double x, int nDecimals)
{
    // to_chars fails here only when the 400-character room is too small.
    auto res = std::to_chars(buf, buf + nSize, x, std::chars_format::fixed, nDecimals);
    if (res.ec == std::errc())
        return int(res.ptr - buf);
    // Only for values far beyond any survey; snprintf is always right.
    return std::snprintf(buf, size_t(nSize), "%.*f", nDecimals, x);
}

// IsBlank accepts only space and tab, for coordinate fields; IsCSpace accepts the C-locale
// white-space set, for the atoi-like and strtod-like readers.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsCSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of the decimal number at p (sign, digits, fraction, exponent),
// 0 when there is none. Requires at least one mantissa digit.
size_t ScanDecimal(const char* p, const char* pEnd)
{
    const char* q = p;
    if (q < pEnd && (*q == '+' || *q == '-'))
        ++q;
    // Integer and fraction digits share one count, so ".5" and "5." are numbers while "." and "+"
    // give 0.
    int nDigits = 0;
    while (q < pEnd && IsDigit(*q)) {
        ++q;
        ++nDigits;
    }
    if (q < pEnd && *q == '.') {
        ++q;
        while (q < pEnd && IsDigit(*q)) {
            ++q;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return 0;
    // The exponent is taken only when a digit follows. "1e+" scans as "1", so ParseCoordinate
    // rejects it as not the whole field, while TextToDouble reads 1.
    if (q < pEnd && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < pEnd && (*r == '+' || *r == '-'))
            ++r;
        if (r < pEnd && IsDigit(*r)) {
            while (r < pEnd && IsDigit(*r))
                ++r;
            q = r;
        }
    }
    return size_t(q - p);
}

bool ConvertDecimal(const char* p, const char* pEnd, double& d)
{
    bool bNeg = false;
    // from_chars does not accept '+', so the sign is stripped here and applied at the end.
    if (p < pEnd && (*p == '+' || *p == '-')) {
        bNeg = *p == '-';
        ++p;
    }
    auto res = std::from_chars(p, pEnd, d, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves d untouched on a range error: a negative exponent
        // underflows to 0, anything else is beyond every limit.
        const char* e = p;
        while (e < pEnd && *e != 'e' && *e != 'E')
            ++e;
        // This looks at the sign right after the 'e'. "1e-400" becomes 0, and "1e400" becomes
        // HUGE_VAL, which the MAX_COORDINATE check then rejects.
        bool bNegExp = e + 1 < pEnd && e[1] == '-';
        d = bNegExp ? 0.0 : HUGE_VAL;
        // A range error still requires the whole text to have been read.
        if (res.ptr != pEnd)
            return false;
    } else if (res.ec != std::errc() || res.ptr != pEnd) {
        return false;
    }
    if (bNeg)
        d = -d;
    return true;
}

} // namespace

QString FormatFixed(double x, int nDecimals)
{
    char buf[400];
    int n = FormatFixedChars(buf, sizeof buf, x, nDecimals);
    return QString::fromLatin1(buf, n);
}

void AppendFixed(std::string& out, double x, int nDecimals)
{
    char buf[400];
    int n = FormatFixedChars(buf, sizeof buf, x, nDecimals);
    out.append(buf, size_t(n));
}

char* WriteFixed(char* p, double x, int nDecimals)
{
    return p + FormatFixedChars(p, FIXED_TEXT_ROOM, x, nDecimals);
}

void AppendFixed(QString& out, double x, int nDecimals)
{
    char buf[400];
    int n = FormatFixedChars(buf, sizeof buf, x, nDecimals);
    out.append(QLatin1StringView(buf, n));
}

int ReadLeadingInt(QStringView str)
{
    qsizetype i = 0, n = str.size();
    while (i < n && IsCSpace(str[i].unicode()))
        ++i;
    bool bNeg = false;
    if (i < n && (str[i] == u'+' || str[i] == u'-')) {
        bNeg = str[i] == u'-';
        ++i;
    }
    long long v = 0;
    while (i < n && str[i] >= u'0' && str[i] <= u'9') {
        // Accumulation stops once v is above 2147483648, so a long string of digits cannot
        // overflow the long long, and the digits are still consumed. 2147483648 negated is exactly
        // INT_MIN.
        if (v <= 2147483648LL)
            v = v * 10 + (str[i].unicode() - u'0');
        ++i;
    }
    if (bNeg)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

bool ParseCoordinate(const char* p, const char* pEnd, double& dValue)
{
    while (p < pEnd && IsBlank(*p))
        ++p;
    // Trailing blanks are trimmed as well, so " 12.5\t" is accepted.
    while (pEnd > p && IsBlank(pEnd[-1]))
        --pEnd;
    if (p == pEnd)
        return false;
    size_t n = ScanDecimal(p, pEnd);
    if (n == 0 || p + n != pEnd)
        return false;
    double d = 0;
    if (!ConvertDecimal(p, pEnd, d))
        return false;
    // The negated comparison also rejects NaN and the HUGE_VAL from a range error.
    if (!(std::fabs(d) <= MAX_COORDINATE))
        return false;
    dValue = d;
    return true;
}

bool ParseCoordinate(QStringView str, double& dValue)
{
    char buf[64];
    std::string big;
    char* p = buf;
    // A heap buffer is used only for fields longer than 64 characters.
    if (str.size() > qsizetype(sizeof buf)) {
        big.resize(size_t(str.size()));
        p = big.data();
    }
    const QChar* pc = str.data();
    const qsizetype n = str.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pc[i].unicode();
        // Any non-ASCII character, for example a full-width digit, makes the whole field invalid.
        if (c >= 0x80)
            return false;
        p[i] = char(c);
    }
    return ParseCoordinate(p, p + n, dValue);
}

double TextToDouble(QStringView str)
{
    qsizetype i = 0, n = str.size();
    while (i < n && IsCSpace(str[i].unicode()))
        ++i;
    char buf[128];
    int m = 0;
    // Copy the ASCII number characters that can belong to a decimal number.
    while (i < n && m < int(sizeof buf) - 1) {
        char16_t c = str[i].unicode();
        // Only number characters are copied, and ScanDecimal then takes the longest valid prefix:
        // "12.5e+x" copies "12.5e+" and reads 12.5.
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
            buf[m++] = char(c);
            ++i;
        } else {
            break;
        }
    }
    size_t nLen = ScanDecimal(buf, buf + m);
    if (nLen == 0)
        return 0;
    double d = 0;
    if (!ConvertDecimal(buf, buf + nLen, d))
        return 0;
    // A value beyond the limit gives 0; it is not clamped to the limit.
    if (!(std::fabs(d) <= MAX_COORDINATE))
        return 0;
    return d;
}
