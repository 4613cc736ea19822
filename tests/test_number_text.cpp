// Number reading and writing: printf-identical output, atoi-like reading,
// the strict coordinate grammar of point files and the list cell reading.
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

TEST(NumberText, FixedFormatMatchesPrintf)
{
    // A fixed seed makes any failing value show up again on each run.
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> big(-5e6, 5e6);
    std::uniform_real_distribution<double> small(-0.01, 0.01);
    // Negative zero, tiny negatives, halves like 0.0005 and 0.125, and large magnitudes, where the
    // rounding of the binary value decides the last digit.
    std::vector<double> values = {0.0, -0.0, -0.0004, 0.0005, -0.0005, 1.23456, 2.5, 0.125, -0.125,
                                  1e12, -1e12, 123456789.98765, 0.05, 0.15, 0.25, 0.35};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(big(rng));
        values.push_back(small(rng));
        // Values near half a unit in the third decimal, the hardest case for 3 decimals.
        values.push_back(std::round(big(rng) * 1000) / 1000 + 0.0005);
    }
    for (double v : values) {
        for (int nDecimals : {1, 3, 4}) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*f", nDecimals, v);
            // The result must equal snprintf's text character for character.
            ASSERT_EQ(FormatFixed(v, nDecimals).toStdString(), buf) << v;
        }
    }
    // A negative that rounds to zero keeps its minus sign, as printf does.
    EXPECT_EQ(FormatFixed(-0.0004, 3), QStringLiteral("-0.000"));
}

TEST(NumberText, LeadingIntegerReadsLikeAtoiAndSaturates)
{
    const struct
    {
        const char16_t* szText;
        int nValue;
    } cases[] = {
        {u"", 0},           {u"abc", 0},         {u"12x", 12},       {u"  -5", -5},
        {u"+7", 7},         {u"\t3h", 3},        {u"1.5", 1},        {u"- 5", 0},
        {u"2147483647", INT_MAX}, {u"2147483648", INT_MAX}, {u"99999999999999999999", INT_MAX},
        {u"-2147483648", INT_MIN}, {u"-99999999999", INT_MIN}, {u"007", 7},
    };
    // Leading whitespace is skipped and reading stops at the first non-digit; a sign must be
    // followed by a digit, and overflow saturates at INT_MAX or INT_MIN.
    for (const auto& c : cases)
        EXPECT_EQ(ReadLeadingInt(QString::fromUtf16(c.szText)), c.nValue) << QString::fromUtf16(c.szText).toStdString();
}

TEST(NumberText, CoordinateGrammar)
{
    const struct
    {
        const char* szText;
        bool bOk;
        double dValue;
    } cases[] = {
        {"1", true, 1},          {" 1.5 ", true, 1.5},  {"\t-2e3", true, -2000}, {"+4", true, 4},
        {"5.", true, 5},         {".5", true, 0.5},     {"1e12", true, 1e12},    {"-1E+12", true, -1e12},
        {"3400123.456", true, 3400123.456},             {"1e-400", true, 0},
        {"", false, 0},          {"  ", false, 0},      {"1e13", false, 0},      {"1e308", false, 0},
        {"1e999", false, 0},     {"inf", false, 0},     {"-inf", false, 0},      {"nan", false, 0},
        {"0x10", false, 0},      {"12 5", false, 0},    {"1.2.3", false, 0},     {"1e", false, 0},
        {"--1", false, 0},       {".", false, 0},       {"1,5", false, 0},       {"12a", false, 0},
    };
    // Whitespace around the number and forms like "5." and ".5" are accepted, underflow gives 0,
    // and magnitudes above 1e12, inf, nan, hex, inner spaces, commas and trailing text are
    // refused.
    for (const auto& c : cases) {
        // The value is only compared when the parse succeeds.
        double d = -99;
        const bool bOk = ParseCoordinate(QString::fromLatin1(c.szText), d);
        EXPECT_EQ(bOk, c.bOk) << c.szText;
        if (c.bOk) {
            EXPECT_EQ(d, c.dValue) << c.szText;
        }
    }
    double d = 0;
    EXPECT_FALSE(ParseCoordinate(QStringLiteral("１２"), d)) << "full-width digits are no number";
}

TEST(NumberText, ListCellReadsLeadingNumber)
{
    const struct
    {
        const char* szText;
        double dValue;
    } cases[] = {
        {"12abc", 12},   {"abc", 0},     {"  3.5", 3.5}, {"-0.000", 0}, {"1e3x", 1000},
        {"inf", 0},      {"nan", 0},     {"1e400", 0},   {"0x1A", 0},   {"2e13", 0},
        {"", 0},         {"+.5", 0.5},   {"7e", 7},      {"1.5e-2", 0.015},
    };
    // The longest leading number is read, so "7e" gives 7; anything this reader rejects, such as
    // inf, hex or 2e13, gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(TextToDouble(QString::fromLatin1(c.szText)), c.dValue) << c.szText;
    // "-0.000" yields negative zero, which EXPECT_EQ against 0 cannot tell apart, so its sign bit
    // is checked here.
    EXPECT_TRUE(std::signbit(TextToDouble(QStringLiteral("-0.000"))));
}
