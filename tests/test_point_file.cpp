// Point files: encodings, the line format, bad lines, and the writer.
#include "files/PointFile.h"
#include "outside/DaoHengData.h"
#include "support/QStringPrint.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Runs the parser on bytes already in memory, so these tests need no file; points are appended to
// arr and the report comes back by value.
CPointFileReport Parse(const QByteArray& bytes, CXYHPTArray& arr)
{
    CPointFileReport report;
    ParsePointFileBytes(bytes, arr, report);
    return report;
}

// Builds GB18030 bytes with Qt's encoder, both for files the detector must classify as GB18030 and
// for the exact output expected from the writer.
QByteArray Gb18030(const QString& str)
{
    QStringEncoder enc("GB18030");
    return enc.encode(str);
}

// Puts the byte order mark for the chosen byte order first, then the encoded text; callers that
// want a file without a mark slice the first two bytes off.
QByteArray Utf16(const QString& str, bool bLittle)
{
    QStringEncoder enc(bLittle ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return (bLittle ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2)) + QByteArray(enc.encode(str));
}

// A text as written (QString::fromUtf16 would drop a leading U+FEFF).
QString U(const char16_t* psz)
{
    // Stops at the first zero unit, so a text with an embedded NUL cannot be built here; such
    // expectations pass an explicit length instead.
    return QStringView(psz).toString();
}

} // namespace

TEST(PointFile, DetectsEveryEncoding)
{
    // The same two CRLF lines in five byte forms; each form must give identical points, and the
    // second line checks a decimal X and a name mixing ASCII and Chinese.
    const QString strText = QStringLiteral("1,2,3,桩一\r\n4.5,5,6,J1-001房\r\n");
    const struct
    {
        QByteArray bytes;
        ETextEncoding encoding;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBF") + strText.toUtf8(), ETextEncoding::Utf8Bom},
        {Utf16(strText, true), ETextEncoding::Utf16LE},
        {Utf16(strText, false), ETextEncoding::Utf16BE},
        {strText.toUtf8(), ETextEncoding::Utf8},
        {Gb18030(strText), ETextEncoding::Gb18030},
    };
    // SCOPED_TRACE names the encoding in any failure, since all five cases share the same checks.
    for (const auto& c : cases) {
        CXYHPTArray arr;
        const CPointFileReport report = Parse(c.bytes, arr);
        SCOPED_TRACE(EncodingName(c.encoding).toStdString());
        EXPECT_EQ(report.format.encoding, c.encoding);
        EXPECT_EQ(report.format.lineEnd, ELineEnd::CrLf);
        ASSERT_EQ(arr.size(), 2);
        EXPECT_EQ(arr[0].name, QStringLiteral("桩一"));
        EXPECT_EQ(arr[1].name, QStringLiteral("J1-001房"));
        EXPECT_EQ(arr[1].X, 4.5);
        EXPECT_TRUE(report.arrBadLines.isEmpty());
    }
    // Plain ASCII counts as GB18030; LF line ends are kept.
    CXYHPTArray arr;
    // Pure ASCII is valid in both UTF-8 and GB18030; the expected result fixes GB18030 as the
    // choice when both fit.
    const CPointFileReport report = Parse("1,2,3,J12\n", arr);
    EXPECT_EQ(report.format.encoding, ETextEncoding::Gb18030);
    EXPECT_EQ(report.format.lineEnd, ELineEnd::Lf);
}

TEST(PointFile, LinesAndBadLines)
{
    const QByteArray bytes = "1,2,3,J12\r\n"
                             "\r\n"
                             " \t \n"
                             "bad line\n"
                             "4,5,6,name, with commas ,and spaces \r\r\n"
                             "1e308,2,3,big\n"
                             "nan,2,3,x\n"
                             "inf,2,3,x\n"
                             "12,5,3\n"
                             " 7 ,\t8\t,-9e2,\n"
                             "0x10,1,1,hex\n"
                             "10,11,12,last";
    CXYHPTArray arr;
    const CPointFileReport report = Parse(bytes, arr);
    ASSERT_EQ(arr.size(), 4);
    EXPECT_EQ(arr[0].name, QStringLiteral("J12"));
    // Everything after the third comma is the name, commas and spaces included; of the "\r\r\n"
    // ending only the final "\r\n" is the line end, so one CR stays in the name.
    EXPECT_EQ(arr[1].name, QStringLiteral("name, with commas ,and spaces \r"));
    EXPECT_EQ(arr[2].X, 7);
    EXPECT_EQ(arr[2].Y, 8);
    EXPECT_EQ(arr[2].H, -900);
    // A trailing comma gives an empty name; QString compares by content, so an empty name equals
    // QString().
    EXPECT_EQ(arr[2].name, QString());
    EXPECT_EQ(arr[3].name, QStringLiteral("last"));
    EXPECT_EQ(report.nPoints, 4);
    EXPECT_EQ(report.arrBadLines,
              (QStringList{QStringLiteral("第4行数据无法读取:bad line"), QStringLiteral("第6行数据无法读取:1e308,2,3,big"),
                           QStringLiteral("第7行数据无法读取:nan,2,3,x"), QStringLiteral("第8行数据无法读取:inf,2,3,x"),
                           QStringLiteral("第9行数据无法读取:12,5,3"), QStringLiteral("第11行数据无法读取:0x10,1,1,hex")}));
}

TEST(PointFile, HostileInputLoadsWhatCanBeRead)
{
    // Binary junk, an undecodable byte in a name, a very long line, NULs.
    QByteArray junk;
    // The multiplier is odd, so every run of 256 indexes covers each byte value once; the 4096
    // bytes hold each value 16 times, line ends and commas among them.
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) & 0xFF));
    // After the junk come a point whose name ends in an undecodable byte, a 100000-byte line
    // without commas, a point with a 100000-character name, and a line with a NUL in its name.
    QByteArray bytes = junk + "\n1,2,3,A\x81\n" + QByteArray(100000, 'x') + "\n4,5,6," + QByteArray(100000, 'n')
        + "\n";
    // The explicit length keeps the NUL, which a plain C-string append would treat as the end.
    bytes.append("7,8,9,a\0b\n", 10);
    CXYHPTArray arr;
    const CPointFileReport report = Parse(bytes, arr);
    // The junk may itself split into lines whose outcome the test does not fix, so only a lower
    // bound on the count is asserted.
    ASSERT_GE(arr.size(), 3);
    const XYHPT& last = arr.last();
    EXPECT_EQ(last.X, 7);
    EXPECT_EQ(last.name, QString::fromUtf16(u"a\0b", 3)) << "control characters stay in the name";
    bool bLong = false;
    // The long name must come through whole; no point may have it shortened.
    for (const XYHPT& pt : arr)
        bLong |= pt.name.size() == 100000;
    EXPECT_TRUE(bLong);
    EXPECT_FALSE(report.arrBadLines.isEmpty());

    CXYHPTArray none;
    // An empty input is a success with no points and no messages, not an error.
    const CPointFileReport empty = Parse(QByteArray(), none);
    EXPECT_TRUE(empty.bOk);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(empty.arrBadLines.isEmpty());
}

TEST(PointFile, AnUnreadLineIsQuotedByItsStartOnly)
{
    // (Characters whose GB18030 bytes are not UTF-8, so the file is read as GB18030.)
    const QString str80 = QString(79, u'a') + QStringLiteral("测");
    const QString strCjk = QString(90, QChar(0x6D4B)); // 测 ninety times
    const QString strPair = QString(79, u'b') + QString::fromUtf16(u"\U0002000B") + QStringLiteral("cd"); // a pair at 80, 81
    const struct
    {
        const char* pszWhat;
        QString strLine;
        QString strQuoted;
    } cases[] = {
        {"80 characters: as it is", str80, str80},
        {"81 characters", str80 + u'x', str80 + u'…'},
        {"Chinese", strCjk, strCjk.left(80) + u'…'},
        {"a surrogate pair across the cut", strPair, strPair.left(79) + u'…'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const QString strFile = QStringLiteral("1,2,3,A001\r\n") + c.strLine + QStringLiteral("\r\n");
        // The cut counts decoded characters, not bytes, so the same quote is expected whether the
        // file is GB18030, UTF-8 or UTF-16.
        for (const QByteArray& bytes : {Gb18030(strFile), strFile.toUtf8(), Utf16(strFile, true)}) {
            CXYHPTArray arr;
            const CPointFileReport report = Parse(bytes, arr);
            ASSERT_EQ(report.arrBadLines.size(), 1);
            EXPECT_EQ(report.arrBadLines[0], QStringLiteral("第2行数据无法读取:") + c.strQuoted);
        }
    }
    // A line of 50 MB without a line end: its message stays small.
    QByteArray huge = "1,2,3,A001\n";
    // 50 << 20 is 52428800 bytes; the message must still hold just 80 characters and the ellipsis.
    huge += QByteArray(50 << 20, 'x');
    CXYHPTArray arr;
    const CPointFileReport report = Parse(huge, arr);
    ASSERT_EQ(report.arrBadLines.size(), 1);
    EXPECT_EQ(report.arrBadLines[0], QStringLiteral("第2行数据无法读取:") + QString(80, u'x') + u'…');
}

TEST(PointFile, DecodersFollowTheWhatwgRules)
{
    // Each error is one U+FFFD; bytes read again after an error stay what
    // they are. "end" marks a piece that ends the file; the other pieces are
    // followed by a line end.
    const struct
    {
        const char* pszWhat;
        QByteArray bytes;
        ETextEncoding encoding;
        bool bFileEnd;
        const char16_t* pszExpected;
        int nErrors;
    } cases[] = {
        {"utf-8 cut off at the end of a name", "a\xE6\x9C", ETextEncoding::Utf8, false, u"a\uFFFD", 1},
        {"utf-8 cut off before ASCII", "\xE6\x9C" "A\xE6", ETextEncoding::Utf8, true, u"\uFFFDA\uFFFD", 2},
        {"utf-8 encoded surrogate", "\xED\xA0\x80", ETextEncoding::Utf8, true, u"\uFFFD\uFFFD\uFFFD", 3},
        {"utf-8 overlong", "\xC0\xAF\xE0\x80\xAF", ETextEncoding::Utf8, true, u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 5},
        {"utf-8 above U+10FFFF", "\xF4\x90\x80\x80", ETextEncoding::Utf8, true, u"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"utf-8 four bytes", "\xF0\x9F\x98\x80", ETextEncoding::Utf8, true, u"\U0001F600", 0},
        {"utf-8 U+FEFF inside a file", "\xEF\xBB\xBFJ1", ETextEncoding::Utf8, false, u"\uFEFFJ1", 0},
        {"utf-8 U+FFFD is a character", "\xEF\xBF\xBD", ETextEncoding::Utf8, true, u"\uFFFD", 0},
        {"gb18030 two bytes", "\xB7\xBF\x81\x40\x81\x80", ETextEncoding::Gb18030, true, u"房\u4E02\u4E90", 0},
        {"gb18030 0x80 and 0xFF", "\x80" "A\xFF", ETextEncoding::Gb18030, true, u"\uFFFDA\uFFFD", 2},
        {"gb18030 trail 0xFF", "\x81\xFF" "A", ETextEncoding::Gb18030, true, u"\uFFFDA", 1},
        {"gb18030 ASCII trail read again", "\x81\x7F\x81," "B", ETextEncoding::Gb18030, true, u"\uFFFD\x7F\uFFFD,B", 2},
        {"gb18030 four bytes to nothing", "\x84\x31\xA5\x30" "A", ETextEncoding::Gb18030, true, u"\uFFFDA", 1},
        {"gb18030 four bytes above U+10FFFF", "\xE3\x32\x9A\x36\xFE\x39\xFE\x39", ETextEncoding::Gb18030, true,
         u"\uFFFD\uFFFD", 2},
        {"gb18030 four bytes", "\x90\x30\x81\x30\x84\x31\xA4\x37", ETextEncoding::Gb18030, true, u"\U00010000\uFFFD",
         0},
        {"gb18030 broken after two bytes", "\x81\x30" "A", ETextEncoding::Gb18030, true, u"\uFFFD0A", 1},
        {"gb18030 broken after three bytes", "\x81\x30\x81" "A", ETextEncoding::Gb18030, true, u"\uFFFD0\u4E04", 1},
        {"gb18030 two bytes, line end", "C\x81\x30", ETextEncoding::Gb18030, false, u"C\uFFFD0", 1},
        {"gb18030 two bytes, end", "C\x81\x30", ETextEncoding::Gb18030, true, u"C\uFFFD", 1},
        {"gb18030 three bytes, line end", "\x81\x30\x81", ETextEncoding::Gb18030, false, u"\uFFFD0\uFFFD", 2},
        {"gb18030 three bytes, end", "\x81\x30\x81", ETextEncoding::Gb18030, true, u"\uFFFD", 1},
        {"gb18030 lead byte, end", "A\x81", ETextEncoding::Gb18030, true, u"A\uFFFD", 1},
        {"utf-16 odd last byte", QByteArray("A\0B", 3), ETextEncoding::Utf16LE, true, u"A\uFFFD", 1},
        {"utf-16 lone lead surrogate", QByteArray("\x00\xD8" "A\0", 4), ETextEncoding::Utf16LE, true, u"\uFFFDA", 1},
        {"utf-16 lone trail surrogate", QByteArray("\xDC\x00\x00" "A", 4), ETextEncoding::Utf16BE, true, u"\uFFFDA", 1},
        {"utf-16 pair", QByteArray("\x3D\xD8\x00\xDE", 4), ETextEncoding::Utf16LE, true, u"\U0001F600", 0},
        {"utf-16 lead surrogate and odd byte", QByteArray("A\0\x00\xD8" "B", 5), ETextEncoding::Utf16LE, true,
         u"A\uFFFD", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // nErrors counts only decoding errors; a U+FFFD that is present as a real character in the
        // bytes adds nothing, as the zero-error row for it shows.
        qsizetype nErrors = 0;
        EXPECT_EQ(DecodeTextPart(c.bytes, c.encoding, c.bFileEnd, &nErrors), U(c.pszExpected));
        EXPECT_EQ(nErrors, c.nErrors);
    }

    // Only a byte order mark at the very start of the file is one.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xEF\xBB\xBFJ1", ETextEncoding::Utf8Bom), U(u"\uFEFFJ1"));
    EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE\xFF\xFEJ\0", 6), ETextEncoding::Utf16LE), U(u"\uFEFFJ"));
    // With no mark present, the encoding given is applied to all bytes and nothing is removed.
    EXPECT_EQ(DecodeText(QByteArray("J\0", 2), ETextEncoding::Utf16LE), QStringLiteral("J"));
    CXYHPTArray arr;
    // With no mark at the start, the mark bytes inside the second name stay in the name as a
    // U+FEFF character.
    Parse("1,2,3,\xE6\xA1\xA9\n4,5,6,\xEF\xBB\xBFJ1\n", arr);
    ASSERT_EQ(arr.size(), 2);
    EXPECT_EQ(arr[1].name, U(u"\uFEFFJ1"));
}

TEST(PointFile, TheGb18030MappingIsPinned)
{
    // Characters whose mapping changed between editions of GB18030: an
    // update of the system's tables that changes how a name reads fails here.
    const struct
    {
        QByteArray bytes;
        char32_t cp;
    } cases[] = {
        {"\xA8\xBC", 0x1E3F},
        {"\x81\x35\xF4\x37", 0xE7C7},
        {"\xFE\x51", 0xE816},
        {"\xA6\xD9", 0xE78D},
    };
    // Each pinned character is checked both ways, decoding with no error and encoding back to the
    // same bytes, so a change in either table fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        qsizetype nErrors = 0;
        EXPECT_EQ(DecodeText(c.bytes, ETextEncoding::Gb18030, &nErrors), QString::fromUcs4(&c.cp, 1));
        EXPECT_EQ(nErrors, 0);
        EXPECT_EQ(EncodeText(QString::fromUcs4(&c.cp, 1), ETextEncoding::Gb18030), c.bytes);
    }
    // Every character the system writes in GB18030 reads back as itself.
    int nWrong = 0;
    // Every code point of the basic plane from 0x80 is tried, then higher ones in steps of 97 to
    // keep the run short; surrogate code points are skipped because they are not characters on
    // their own, and each mismatch adds one to nWrong.
    for (char32_t cp = 0x80; cp < 0x110000; cp += cp < 0x10000 ? 1 : 97) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        const QString str = QString::fromUcs4(&cp, 1);
        nWrong += DecodeText(EncodeText(str, ETextEncoding::Gb18030), ETextEncoding::Gb18030) != str;
    }
    EXPECT_EQ(nWrong, 0);
}

TEST(PointFile, LoneSurrogatesAreWrittenAsReplacementCharacters)
{
    // The lead and trail surrogates are separated by "1", so neither forms a pair; each is written
    // as U+FFFD, which then reads back as a real character with zero errors in every encoding.
    const QString str = QStringLiteral("J") + QChar(0xD800) + QStringLiteral("1") + QChar(0xDC00);
    const QString strWritten = U(u"J\uFFFD1\uFFFD");
    for (ETextEncoding e : {ETextEncoding::Gb18030, ETextEncoding::Utf8, ETextEncoding::Utf8Bom,
                            ETextEncoding::Utf16LE, ETextEncoding::Utf16BE}) {
        SCOPED_TRACE(EncodingName(e).toStdString());
        qsizetype nErrors = 0;
        EXPECT_EQ(DecodeText(EncodeText(str, e), e, &nErrors), strWritten);
        EXPECT_EQ(nErrors, 0);
    }
}

TEST(PointFile, DetectionToleratesStrayBytesAndFindsUtf16WithoutMark)
{
    // A UTF-8 file with a stray byte in one name of 2000: UTF-8, the byte
    // reported. One stray byte in a thousand sequences is too many: GB18030.
    const auto utf8File = [](int nNames, int nStrayLine) {
        QByteArray bytes;
        for (int i = 1; i <= nNames; ++i)
            bytes += "1,2,3," + (i == nStrayLine ? QByteArray("J\x80") : QStringLiteral("桩").toUtf8()) + "\r\n";
        return bytes;
    };
    CXYHPTArray arr;
    CPointFileReport report = Parse(utf8File(2000, 1500), arr);
    EXPECT_EQ(report.format.encoding, ETextEncoding::Utf8);
    ASSERT_EQ(arr.size(), 2000);
    EXPECT_EQ(arr[0].name, QStringLiteral("桩"));
    EXPECT_EQ(arr[1499].name, U(u"J\uFFFD"));
    EXPECT_EQ(report.arrUndecodedLines, QList<int>{1500});
    // The two files lie on either side of the limit: one stray line in 1001 still reads as UTF-8,
    // one in 1000 does not.
    EXPECT_EQ(DetectEncoding(utf8File(1001, 1)), ETextEncoding::Utf8) << "1 broken of 1001";
    EXPECT_EQ(DetectEncoding(utf8File(1000, 1)), ETextEncoding::Gb18030) << "1 broken of 1000";

    // UTF-16 without a byte order mark, Chinese names included.
    const QString strText = QStringLiteral("1,2,3,桩一\r\n4.5,5,6,J1-001房\r\n");
    for (bool bLittle : {true, false}) {
        SCOPED_TRACE(bLittle ? "little endian" : "big endian");
        CXYHPTArray arr16;
        // sliced(2) drops the mark, so the byte order must be found from the content alone.
        report = Parse(Utf16(strText, bLittle).sliced(2), arr16);
        EXPECT_EQ(report.format.encoding, bLittle ? ETextEncoding::Utf16LE : ETextEncoding::Utf16BE);
        EXPECT_EQ(report.format.lineEnd, ELineEnd::CrLf);
        ASSERT_EQ(arr16.size(), 2);
        EXPECT_EQ(arr16[0].name, QStringLiteral("桩一"));
        EXPECT_EQ(arr16[1].name, QStringLiteral("J1-001房"));
    }
    // NUL bytes in a byte-oriented file do not make it UTF-16.
    EXPECT_EQ(DetectEncoding(QByteArray("1,2,3,a\0b\n4,5,6,\0\0\n", 19)), ETextEncoding::Gb18030);
    // Nor does a name of letters and NULs that outweighs a first line of
    // plain bytes: such a file, once saved, reads back as it was written.
    QByteArray nulName("4.000,5.000,6.000,J01\n1,2,3,");
    // 40 pairs give 80 bytes with 40 NULs, more than the 22-byte first line, yet detection must
    // still choose GB18030.
    for (int i = 0; i < 40; ++i)
        nulName.append("7\0", 2);
    nulName += '\n';
    EXPECT_EQ(DetectEncoding(nulName), ETextEncoding::Gb18030);
}

TEST(PointFile, NamesWithBytesThatCannotBeDecodedAreReported)
{
    // GB18030: 0x80 and 0xFF decode to nothing; an unfinished character at
    // the end of the file; a name with U+FFFD written as a character is fine.
    CXYHPTArray arr;
    CPointFileReport report =
        Parse("1,2,3,A\x80\n1,2,3,\xB7\xBF\n\nbad\xFF\n1,2,3,\x84\x31\xA4\x37\n1,2,3,B\xFF\n1,2,3,C\x81\x30", arr);
    EXPECT_EQ(report.format.encoding, ETextEncoding::Gb18030);
    ASSERT_EQ(arr.size(), 5);
    EXPECT_EQ(arr[0].name, U(u"A\uFFFD"));
    EXPECT_EQ(arr[4].name, U(u"C\uFFFD"));
    EXPECT_EQ(report.arrUndecodedLines, (QList<int>{1, 6, 7})) << "unreadable lines are reported as such";
    EXPECT_EQ(report.arrBadLines, QStringList{U(u"第4行数据无法读取:bad\uFFFD")});

    // UTF-16: a lone surrogate, an odd last byte.
    const QByteArray utf16 = Utf16(QStringLiteral("1,2,3,J1\n1,2,3,J") + QChar(0xD800) + QStringLiteral("\n1,2,3,K"), true)
        + QByteArray("\x01", 1);
    CXYHPTArray arr16;
    report = Parse(utf16, arr16);
    ASSERT_EQ(arr16.size(), 3);
    EXPECT_EQ(arr16[1].name, U(u"J\uFFFD"));
    EXPECT_EQ(arr16[2].name, U(u"K\uFFFD"));
    EXPECT_EQ(report.arrUndecodedLines, (QList<int>{2, 3}));

    // arrUndecodedNames holds the names as decoded, replacement characters included, in line
    // order.
    EXPECT_EQ(report.arrUndecodedNames, (QStringList{U(u"J\uFFFD"), U(u"K\uFFFD")}));
}

TEST(PointFile, ReadErrorsNameThePath)
{
    QTemporaryDir dir;
    CXYHPTArray arr;
    CPointFileReport report = ReadPointFile(dir.filePath("missing.dat"), arr);
    EXPECT_FALSE(report.bOk);
    EXPECT_TRUE(report.strError.contains(QStringLiteral("missing.dat")));
    // A directory path also fails, and its message names the path.
    report = ReadPointFile(dir.path(), arr);
    EXPECT_FALSE(report.bOk);
    EXPECT_TRUE(report.strError.contains(dir.path()));

    // What is not a regular file is refused before it is opened: a device
    // gives bytes without end, a pipe blocks the open until a writer comes.
    for (const QString& strPath : NonRegularFiles(dir)) {
        SCOPED_TRACE(strPath.toStdString());
        report = ReadPointFile(strPath, arr);
        EXPECT_FALSE(report.bOk);
        // The message is fixed: the path, then the reason.
        EXPECT_EQ(report.strError, strPath + QStringLiteral(": 不是普通文件(设备、管道或套接字),不能读取"));
    }
    // None of the failed reads may add points to arr.
    EXPECT_TRUE(arr.isEmpty());

    CDaoHengData graph;
    WriteBytes(dir.filePath("a.dat"), "1,2,3,J01\n4,5,6,J01-001a1\n");
    // Of the two names only J01 counts as a stake, which gives the sizes checked below.
    ASSERT_TRUE(graph.vReadDHPTArray(dir.filePath("a.dat"), 0).bOk);
    EXPECT_FALSE(graph.vReadDHPTArray(dir.filePath("missing.dat"), 0).bOk);
    // The failed second read must leave both arrays as the first read left them.
    EXPECT_EQ(graph.m_arrDHPT.size(), 2) << "a failed read changes nothing";
    EXPECT_EQ(graph.m_arrStakePT.size(), 1);
}

TEST(PointFile, AFileThatDoesNotFitInTheMemoryAvailableIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const QByteArray bytes = "1,2,3,J01\n4,5,6,J01-001a1\n"; // 26 bytes
    WriteBytes(dir.filePath("a.dat"), bytes);
    const struct
    {
        QByteArray available;
        bool bRead;
    } cases[] = {
        {QByteArray::number(bytes.size() * POINT_FILE_MEMORY_FACTOR), true},
        {QByteArray::number(bytes.size() * POINT_FILE_MEMORY_FACTOR - 1), false},
        {"0", false},
    };
    for (const auto& c : cases) {
        // The variable overrides the figure for available memory; it is set before each read and
        // applies to every case.
        qputenv("STAKORA_TEST_MEM_AVAILABLE", c.available);
        CXYHPTArray arr;
        const CPointFileReport report = ReadPointFile(dir.filePath("a.dat"), arr);
        EXPECT_EQ(report.bOk, c.bRead) << c.available.toStdString();
        EXPECT_EQ(arr.size(), c.bRead ? 2 : 0);
        if (!c.bRead)
            EXPECT_EQ(report.strError,
                      dir.filePath("a.dat") + QStringLiteral(": 文件太大，可用内存不足(需要约1 MB，可用0 MB)，不能读取"));
    }
    // Unset so that later tests, and the check below, see the system's real figure.
    qunsetenv("STAKORA_TEST_MEM_AVAILABLE");
    EXPECT_GT(AvailableMemory(), 0) << "the system's own figure";
}

TEST(PointFile, StakesAndMerging)
{
    // Blanks around the name are ignored; "J1234" is refused while "J1" and "J123" pass, and blank
    // or null names are never stakes.
    EXPECT_TRUE(CDaoHengData::IsStake(QStringLiteral("J1")));
    EXPECT_TRUE(CDaoHengData::IsStake(QStringLiteral("  J123 ")));
    EXPECT_FALSE(CDaoHengData::IsStake(QStringLiteral("J1234")));
    EXPECT_FALSE(CDaoHengData::IsStake(QStringLiteral("   ")));
    EXPECT_FALSE(CDaoHengData::IsStake(QString()));

    QTemporaryDir dir;
    WriteBytes(dir.filePath("a.dat"), "0,0,0,J01\n1,0,0,J01-001a1\n2,0,0, J02 \n");
    WriteBytes(dir.filePath("b.dat"), "3,0,0,J03\n4,0,0,J03-001a1\n");
    CDaoHengData graph;
    graph.vReadDHPTArray(dir.filePath("a.dat"), 0);
    graph.vReadDHPTArray(dir.filePath("b.dat"), 1);
    ASSERT_EQ(graph.m_arrDHPT.size(), 5);
    ASSERT_EQ(graph.m_arrStakePT.size(), 3);
    // Stake names are stored with their blanks, although the blanks are ignored when deciding what
    // is a stake.
    EXPECT_EQ(graph.m_arrStakePT[1].name, QStringLiteral(" J02 ")) << "stake names are kept as read";
    EXPECT_EQ(graph.m_arrStakePT[2].name, QStringLiteral("J03"));
    graph.vReadDHPTArray(dir.filePath("b.dat"), 0);
    EXPECT_EQ(graph.m_arrDHPT.size(), 2);
    EXPECT_EQ(graph.m_arrStakePT.size(), 1);

    double X4 = 0, Y4 = 0;
    // For the corners (0,0), (10,0) and (10,5), the fourth corner of the rectangle is expected at
    // (0,5).
    CDaoHengData::vCalRect4thPnt(0, 0, 10, 0, 10, 5, X4, Y4);
    EXPECT_EQ(X4, 0);
    EXPECT_EQ(Y4, 5);
}

TEST(PointFile, WriterFormatsAndRoundTrips)
{
    QTemporaryDir dir;
    CXYHPTArray arr;
    XYHPT pt;
    // The writer prints three decimals: 1.23456 becomes 1.235, -0.0004 becomes -0.000 with its
    // sign kept, and 1e12 is written out in full without an exponent.
    pt.X = 1.23456;
    pt.Y = 2;
    pt.H = -0.0004;
    // The name, with leading blanks and a comma, is written unchanged and reads back whole,
    // because everything after the third comma is the name.
    pt.name = QStringLiteral("  J1-001f1w10h5t0, 房屋 ");
    arr.append(pt);
    pt.X = -3400000.0005;
    pt.Y = 1e12;
    pt.H = 0;
    pt.name = QStringLiteral("J02");
    arr.append(pt);

    // The default is GB18030 with CR LF.
    const QString strPath = dir.filePath("out.dat");
    ASSERT_TRUE(WritePointFile(strPath, arr, CTextFormat()));
    EXPECT_EQ(ReadBytes(strPath),
              Gb18030(QStringLiteral("1.235,2.000,-0.000,  J1-001f1w10h5t0, 房屋 \r\n"
                                     "-3400000.001,1000000000000.000,0.000,J02\r\n")));

    // Ten round trips, five encodings by two line ends; detection must find the exact encoding and
    // line end that were written.
    for (ETextEncoding e : {ETextEncoding::Gb18030, ETextEncoding::Utf8, ETextEncoding::Utf8Bom,
                            ETextEncoding::Utf16LE, ETextEncoding::Utf16BE})
        for (ELineEnd eol : {ELineEnd::CrLf, ELineEnd::Lf}) {
            SCOPED_TRACE(EncodingName(e).toStdString() + " " + LineEndName(eol).toStdString());
            CTextFormat format;
            format.encoding = e;
            format.lineEnd = eol;
            ASSERT_TRUE(WritePointFile(strPath, arr, format));
            CXYHPTArray back;
            const CPointFileReport report = ReadPointFile(strPath, back);
            ASSERT_TRUE(report.bOk);
            EXPECT_EQ(report.format.encoding, e);
            EXPECT_EQ(report.format.lineEnd, eol);
            ASSERT_EQ(back.size(), 2);
            EXPECT_EQ(back[0].name, arr[0].name);
            // X is compared with the rounded value, since the file holds only three decimals.
            EXPECT_EQ(back[0].X, 1.235);
            EXPECT_EQ(back[1].X, -3400000.001);
            EXPECT_EQ(back[1].name, QStringLiteral("J02"));
        }

    // An empty array gives a file of zero bytes, with no byte order mark or line end.
    ASSERT_TRUE(WritePointFile(strPath, CXYHPTArray(), CTextFormat()));
    EXPECT_TRUE(ReadBytes(strPath).isEmpty());
}

TEST(PointFile, FailedWriteLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("keep.dat");
    WriteBytes(strPath, "old content\n");
    // One default point, so each write fails because of its path and not because there is nothing
    // to write.
    CXYHPTArray arr(1);
    QString strError;
    // The folder does not exist, so the write fails and strError is filled in.
    EXPECT_FALSE(WritePointFile(dir.filePath("no/such/folder/x.dat"), arr, CTextFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(WritePointFile(dir.path(), arr, CTextFormat(), &strError)) << "a folder is no file";
    // Neither failed write may touch the existing keep.dat.
    EXPECT_EQ(ReadBytes(strPath), QByteArray("old content\n"));
}
