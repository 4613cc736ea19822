// Point files: encodings, the line format, bad lines, and the writer.
#include "files/PointFile.h"
#include "outside/DaoHengData.h"
#include "support/QStringPrint.h"
#include "support/TempDir.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

CPointFileReport Parse(const QByteArray& bytes, CXYHPTArray& arr)
{
    CPointFileReport report;
    ParsePointFileBytes(bytes, arr, report);
    return report;
}

QByteArray Gb18030(const QString& str)
{
    QStringEncoder enc("GB18030");
    return enc.encode(str);
}

QByteArray Utf16(const QString& str, bool bLittle)
{
    QStringEncoder enc(bLittle ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return (bLittle ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2)) + QByteArray(enc.encode(str));
}

} // namespace

TEST(PointFile, DetectsEveryEncoding)
{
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
    EXPECT_EQ(arr[1].name, QStringLiteral("name, with commas ,and spaces \r"));
    EXPECT_EQ(arr[2].X, 7);
    EXPECT_EQ(arr[2].Y, 8);
    EXPECT_EQ(arr[2].H, -900);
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
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) & 0xFF));
    QByteArray bytes = junk + "\n1,2,3,A\x81\n" + QByteArray(100000, 'x') + "\n4,5,6," + QByteArray(100000, 'n')
        + "\n";
    bytes.append("7,8,9,a\0b\n", 10);
    CXYHPTArray arr;
    const CPointFileReport report = Parse(bytes, arr);
    ASSERT_GE(arr.size(), 3);
    const XYHPT& last = arr.last();
    EXPECT_EQ(last.X, 7);
    EXPECT_EQ(last.name, QString::fromUtf16(u"a\0b", 3)) << "control characters stay in the name";
    bool bLong = false;
    for (const XYHPT& pt : arr)
        bLong |= pt.name.size() == 100000;
    EXPECT_TRUE(bLong);
    EXPECT_FALSE(report.arrBadLines.isEmpty());

    CXYHPTArray none;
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
        for (const QByteArray& bytes : {Gb18030(strFile), strFile.toUtf8(), Utf16(strFile, true)}) {
            CXYHPTArray arr;
            const CPointFileReport report = Parse(bytes, arr);
            ASSERT_EQ(report.arrBadLines.size(), 1);
            EXPECT_EQ(report.arrBadLines[0], QStringLiteral("第2行数据无法读取:") + c.strQuoted);
        }
    }
    // A line of 50 MB without a line end: its message stays small.
    QByteArray huge = "1,2,3,A001\n";
    huge += QByteArray(50 << 20, 'x');
    CXYHPTArray arr;
    const CPointFileReport report = Parse(huge, arr);
    ASSERT_EQ(report.arrBadLines.size(), 1);
    EXPECT_EQ(report.arrBadLines[0], QStringLiteral("第2行数据无法读取:") + QString(80, u'x') + u'…');
}

TEST(PointFile, UndecodableBytesBecomeReplacementCharacters)
{
    // GB18030 (not valid UTF-8): an unfinished character at the end of a
    // name, at the end of the file, and a lead byte before a comma.
    CXYHPTArray arr;
    const CPointFileReport report = Parse("1,2,3,A\x81\n1,2,3,\xb7\xbf\x81\x2c" "B\n1,2,3,C\x81\x30", arr);
    EXPECT_EQ(report.format.encoding, ETextEncoding::Gb18030);
    ASSERT_EQ(arr.size(), 3);
    EXPECT_EQ(arr[0].name, QString::fromUtf16(u"A\uFFFD"));
    EXPECT_EQ(arr[1].name, QString::fromUtf16(u"房\uFFFD,B"));
    EXPECT_EQ(arr[2].name, QString::fromUtf16(u"C\uFFFD0"));
    EXPECT_EQ(DecodeText("\xb7\xbf\x81", ETextEncoding::Gb18030), QString::fromUtf16(u"房\uFFFD"));
    EXPECT_EQ(DecodeText("a\xe6\x88", ETextEncoding::Utf8), QString::fromUtf16(u"a\uFFFD\uFFFD"));
}

TEST(PointFile, ReadErrorsNameThePath)
{
    QTemporaryDir dir;
    CXYHPTArray arr;
    CPointFileReport report = ReadPointFile(dir.filePath("missing.dat"), arr);
    EXPECT_FALSE(report.bOk);
    EXPECT_TRUE(report.strError.contains(QStringLiteral("missing.dat")));
    report = ReadPointFile(dir.path(), arr);
    EXPECT_FALSE(report.bOk);
    EXPECT_TRUE(report.strError.contains(dir.path()));

    CDaoHengData graph;
    WriteBytes(dir.filePath("a.dat"), "1,2,3,J01\n4,5,6,J01-001a1\n");
    ASSERT_TRUE(graph.vReadDHPTArray(dir.filePath("a.dat"), 0).bOk);
    EXPECT_FALSE(graph.vReadDHPTArray(dir.filePath("missing.dat"), 0).bOk);
    EXPECT_EQ(graph.m_arrDHPT.size(), 2) << "a failed read changes nothing";
    EXPECT_EQ(graph.m_arrStakePT.size(), 1);
}

TEST(PointFile, StakesAndMerging)
{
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
    EXPECT_EQ(graph.m_arrStakePT[1].name, QStringLiteral(" J02 ")) << "stake names are kept as read";
    EXPECT_EQ(graph.m_arrStakePT[2].name, QStringLiteral("J03"));
    graph.vReadDHPTArray(dir.filePath("b.dat"), 0);
    EXPECT_EQ(graph.m_arrDHPT.size(), 2);
    EXPECT_EQ(graph.m_arrStakePT.size(), 1);

    double X4 = 0, Y4 = 0;
    CDaoHengData::vCalRect4thPnt(0, 0, 10, 0, 10, 5, X4, Y4);
    EXPECT_EQ(X4, 0);
    EXPECT_EQ(Y4, 5);
}

TEST(PointFile, WriterFormatsAndRoundTrips)
{
    QTemporaryDir dir;
    CXYHPTArray arr;
    XYHPT pt;
    pt.X = 1.23456;
    pt.Y = 2;
    pt.H = -0.0004;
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
            EXPECT_EQ(back[0].X, 1.235);
            EXPECT_EQ(back[1].X, -3400000.001);
            EXPECT_EQ(back[1].name, QStringLiteral("J02"));
        }

    ASSERT_TRUE(WritePointFile(strPath, CXYHPTArray(), CTextFormat()));
    EXPECT_TRUE(ReadBytes(strPath).isEmpty());
}

TEST(PointFile, FailedWriteLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("keep.dat");
    WriteBytes(strPath, "old content\n");
    CXYHPTArray arr(1);
    QString strError;
    EXPECT_FALSE(WritePointFile(dir.filePath("no/such/folder/x.dat"), arr, CTextFormat(), &strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(WritePointFile(dir.path(), arr, CTextFormat(), &strError)) << "a folder is no file";
    EXPECT_EQ(ReadBytes(strPath), QByteArray("old content\n"));
}
