// Number reading and writing with C-locale printf semantics, independent of
// the process locale.
#pragma once

#include <QString>
#include <QStringView>
#include <string>

// "%.<nDecimals>f" of x, byte for byte as the C library prints it.
QString FormatFixed(double x, int nDecimals);
// The same, appended to a byte buffer (ASCII).
void AppendFixed(std::string& buf, double x, int nDecimals);
void AppendFixed(QString& str, double x, int nDecimals);
// The same, written at p, which must have room for FIXED_TEXT_ROOM characters;
// returns the end of what was written.
constexpr int FIXED_TEXT_ROOM = 400;
char* WriteFixed(char* p, double x, int nDecimals);

// The leading decimal integer of a text, as C atoi reads it (leading blanks,
// optional sign, digits up to the first other character, 0 when there are
// none), saturating at the 32-bit limits instead of wrapping.
int ReadLeadingInt(QStringView str);

// Largest coordinate magnitude a point file may hold.
constexpr double MAX_COORDINATE = 1e12;

// A whole field of a point file as a coordinate: optional blanks (space or
// tab), optional sign, digits with an optional fraction, optional exponent,
// optional blanks; no hex, inf or nan; magnitude at most MAX_COORDINATE.
// Returns false for anything else.
bool ParseCoordinate(const char* pBegin, const char* pEnd, double& dValue);
bool ParseCoordinate(QStringView str, double& dValue);

// A list cell as a number, as the C library's text-to-double conversion reads
// its leading part: leading white space, then the longest decimal number;
// text that does not start with a number gives 0. Hex, inf and nan are not
// numbers here, and neither is a value beyond MAX_COORDINATE (gives 0), so
// what is saved can always be read back.
double TextToDouble(QStringView str);
