// Properties on generated lines: saving and reopening keeps every point in
// every encoding the reader detects, a merge equals the concatenation, and
// the export is repeatable and numbers every point record once.
#include "export/DaoHengCommand.h"
#include "export/DaoHengExport.h"
#include "files/PointFile.h"
#include "files/StakoraDoc.h"
#include "model/NumberText.h"
#include "support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Names of every shape, with commas, blanks, Chinese text and control
// characters (no line feed, and no CR at the end, which a file with LF line
// ends cannot hold).
QString RandomName(std::mt19937& rng)
{
    // Each name joins one to four parts picked at random, so an empty name can result.
    static const char16_t* const arrParts[] = {
        u"J12", u"J12_J13-005", u"J12-z001", u"J1-001f1w10h5t0", u"J1-001v11h8", u"j01-001a3",
        u"桩一-001a1", u"房屋", u", ", u"  ", u"\t", u"\u00d7", u"\u0001", u"-", u"_", u"w", u"\r",
        u"J1-002lw6", u"𠀀", u"",
    };
    std::uniform_int_distribution<int> pick(0, int(std::size(arrParts)) - 1);
    std::uniform_int_distribution<int> count(0, 3);
    QString s;
    for (int n = count(rng); n >= 0; --n)
        s += QString::fromUtf16(arrParts[pick(rng)]);
    // The loop chops repeatedly, so a run such as two CRs at the end goes entirely, while a CR
    // inside a name stays.
    while (s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

CXYHPTArray RandomLine(std::mt19937& rng, int nPoints)
{
    // X spans ±4e6, Y a thousandth of that and H a hundred-thousandth, so magnitudes range from
    // millions down to tens.
    std::uniform_real_distribution<double> coord(-4e6, 4e6);
    CXYHPTArray arr;
    for (int i = 0; i < nPoints; ++i) {
        XYHPT pt;
        pt.X = coord(rng);
        pt.Y = coord(rng) / 1000;
        pt.H = coord(rng) / 1e5;
        pt.name = RandomName(rng);
        arr.append(pt);
    }
    return arr;
}

// Points are compared through the line each one writes, so equal means equal file text rather than
// equal doubles.
QStringList Lines(const CXYHPTArray& arr)
{
    QStringList lst;
    for (const XYHPT& pt : arr) {
        QString s;
        AppendPointLine(s, pt);
        lst << s;
    }
    return lst;
}

} // namespace

TEST(Properties, SaveThenReopenKeepsEveryPointInEveryEncoding)
{
    // The fixed seed makes every run draw the same lines.
    std::mt19937 rng(2026);
    QTemporaryDir dir;
    // 4 rounds of 5 encodings and 2 line ends give 40 files.
    for (int nRound = 0; nRound < 4; ++nRound)
        for (ETextEncoding e : {ETextEncoding::Gb18030, ETextEncoding::Utf8, ETextEncoding::Utf8Bom,
                                ETextEncoding::Utf16LE, ETextEncoding::Utf16BE})
            for (ELineEnd eol : {ELineEnd::CrLf, ELineEnd::Lf}) {
                SCOPED_TRACE(EncodingName(e).toStdString() + " " + LineEndName(eol).toStdString());
                const CXYHPTArray arr = RandomLine(rng, 120);
                CTextFormat format;
                format.encoding = e;
                format.lineEnd = eol;
                // The file name includes Chinese text and a space, so the path must be handled as
                // well as the contents.
                const QString strPath = dir.filePath(QStringLiteral("线路 %1.dat").arg(nRound));
                ASSERT_TRUE(WritePointFile(strPath, arr, format));

                CStakoraDoc doc;
                ASSERT_TRUE(doc.OpenFile(strPath).bOk);
                // The line end is detected on open and must survive a save that reuses the
                // detected format.
                EXPECT_EQ(doc.FileFormat().lineEnd, eol);
                const QString strSaved = dir.filePath(QStringLiteral("saved.dat"));
                ASSERT_TRUE(doc.SaveFile(strSaved, doc.FileFormat()));

                CXYHPTArray back;
                const CPointFileReport report = ReadPointFile(strSaved, back);
                ASSERT_TRUE(report.bOk);
                EXPECT_TRUE(report.arrBadLines.isEmpty());
                EXPECT_EQ(report.format.lineEnd, eol);
                // Only the BOM and UTF-16 forms must report their encoding back. GB18030 and plain
                // UTF-8 files need only read back the same lines.
                if (e != ETextEncoding::Gb18030 && e != ETextEncoding::Utf8) {
                    EXPECT_EQ(report.format.encoding, e);
                }
                EXPECT_EQ(Lines(back), Lines(arr));
            }
}

TEST(Properties, MergeEqualsTheConcatenation)
{
    std::mt19937 rng(7);
    QTemporaryDir dir;
    for (int nRound = 0; nRound < 5; ++nRound) {
        const CXYHPTArray a = RandomLine(rng, 50 + nRound * 10);
        const CXYHPTArray b = RandomLine(rng, 30 + nRound);
        ASSERT_TRUE(WritePointFile(dir.filePath("a.dat"), a, CTextFormat()));
        ASSERT_TRUE(WritePointFile(dir.filePath("b.dat"), b, CTextFormat()));
        CStakoraDoc doc;
        ASSERT_TRUE(doc.OpenFile(dir.filePath("a.dat")).bOk);
        ASSERT_TRUE(doc.MergeFile(dir.filePath("b.dat")).bOk);
        ASSERT_TRUE(doc.SaveFile(dir.filePath("ab.dat"), CTextFormat()));
        CXYHPTArray merged;
        ASSERT_TRUE(ReadPointFile(dir.filePath("ab.dat"), merged).bOk);
        // The merged file must hold a's lines followed by b's, with nothing dropped or reordered.
        EXPECT_EQ(Lines(merged), Lines(a) + Lines(b));
        EXPECT_EQ(doc.Points().size(), a.size() + b.size());
    }
}

TEST(Properties, ExportIsRepeatableAndNumbersEveryPointOnce)
{
    CXYHPTArray line;
    ASSERT_TRUE(ReadPointFile(QStringLiteral(STAKORA_EXAMPLE_LINE), line).bOk);
    QTemporaryDir dir;
    std::mt19937 rng(11);
    for (int nRound = 0; nRound < 6; ++nRound) {
        // The example line, its points shuffled within a window so features
        // come apart and the sort has work to do.
        CXYHPTArray arr = line;
        // Shuffles blocks of eight while at least one point follows the block. With 20 points, 0–7
        // and 8–15 are shuffled and 16–19 stay in order.
        for (qsizetype i = 0; i + 8 < arr.size(); i += 8)
            std::shuffle(arr.begin() + i, arr.begin() + i + 8, rng);
        const QString strInput = dir.filePath(QStringLiteral("in.dat"));
        ASSERT_TRUE(WritePointFile(strInput, arr, CTextFormat()));

        CStakoraSettings settings;
        settings.bOutIND = 1;
        // The starting number changes each round: 1, 1001, 2001 and so on.
        settings.nInitVal = 1 + nRound * 1000;
        QByteArray arrOrg[2], arrInd[2];
        // Two fresh documents export the same input, and their .org and label files must match
        // byte for byte.
        for (int nRun = 0; nRun < 2; ++nRun) {
            CStakoraDoc doc;
            doc.Settings() = settings;
            ASSERT_TRUE(doc.OpenFile(strInput).bOk);
            const QString strOut = dir.filePath(QStringLiteral("out%1.org").arg(nRun));
            QString strError;
            ASSERT_TRUE(ExportDaoHengDocument(doc, CTextFormat(), strOut, &strError)) << strError.toStdString();
            arrOrg[nRun] = ReadBytes(strOut);
            arrInd[nRun] = ReadBytes(DaoHengLabelPath(strOut));
        }
        EXPECT_EQ(arrOrg[0], arrOrg[1]);
        EXPECT_EQ(arrInd[0], arrInd[1]);
        EXPECT_FALSE(arrInd[0].isEmpty());

        QSet<QByteArray> numbers;
        int nPointRecords = 0;
        // Records beginning with 3, ~ or b are point records. Their second field is the number,
        // which must be unique and at least nInitVal.
        for (const QByteArray& record : arrOrg[0].split('\n')) {
            if (!(record.startsWith("3,") || record.startsWith("~,") || record.startsWith("b,")))
                continue;
            ++nPointRecords;
            const QByteArray number = record.split(',').value(1);
            EXPECT_FALSE(numbers.contains(number)) << record.toStdString();
            EXPECT_GE(number.toInt(), settings.nInitVal);
            numbers.insert(number);
        }
        // Requiring over 300 point records ensures the uniqueness check ran over a full export.
        EXPECT_GT(nPointRecords, 300);
    }
}
