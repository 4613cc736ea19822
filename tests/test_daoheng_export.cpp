// The DaoHeng export: geometry, the worked line, every record kind, the label
// file, file names and failures.
#include "export/DaoHengExport.h"
#include "export/DaoHengGeometry.h"
#include "files/StakoraDoc.h"
#include "model/NumberText.h"
#include "support/QStringPrint.h"
#include "support/RecordingSink.h"
#include "export/PointSort.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>

namespace {

XYHPT Pt(double x, double y, double h, const char* name)
{
    XYHPT p;
    p.X = x;
    p.Y = y;
    p.H = h;
    p.name = QString::fromUtf8(name);
    return p;
}

QStringList Lines(const QByteArray& bytes, ETextEncoding encoding = ETextEncoding::Gb18030,
                  const char* eol = "\r\n")
{
    QStringList lines = DecodeText(bytes, encoding).split(QString::fromLatin1(eol));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The export's settings and the format of its files.
struct CExportOptions : CStakoraSettings
{
    CTextFormat format;
};

class DaoHengExport : public ::testing::Test
{
protected:
    // Loads the points as the open command does.
    void Load(std::initializer_list<XYHPT> pts)
    {
        m_doc.LoadPoints(CXYHPTArray(pts));
        m_prompt.m_arrMessages.clear();
    }

    // The straight line J1 (0,0) - J2 (200,0) - J3 (400,0), all at height
    // 100, with the points of the first span in between.
    void LoadOnLine(std::initializer_list<XYHPT> span)
    {
        std::vector<XYHPT> pts{Pt(0, 0, 100, "J1")};
        pts.insert(pts.end(), span.begin(), span.end());
        pts.push_back(Pt(200, 0, 100, "J2"));
        pts.push_back(Pt(400, 0, 100, "J3"));
        m_doc.LoadPoints(CXYHPTArray(pts.begin(), pts.end()));
        m_prompt.m_arrMessages.clear();
    }

    // The data file of LoadOnLine: the records of the first span, then the
    // plan order entries placed in it.
    static QStringList OnLineFile(const QStringList& span, const QStringList& plan)
    {
        QStringList lines{"0,J1,0,0,100.0000,8288 = 01 + 96,0,0", "6,J1,0,65001,0"};
        lines << span;
        lines << "%,J2,0,180,90,200.0000,0.0000,0,0,180"
              << "6,J2,0,J1,0"
              << "%,J3,0,180,90,200.0000,0.0000,0,0,180"
              << "6,J3,0,J2,0";
        for (const QString& s : QStringList("J1") + plan + QStringList("J2"))
            lines << "f," + s + ",8193=01+   1,0,0,0,0,0,0";
        lines << "q,J2,0.0000,0";
        return lines;
    }

    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

    // The export as the command line runs it: the points are sorted first
    // (unless bSort is false: the user refused the sort's question).
    bool Export(const CExportOptions& options = CExportOptions(), const QString& strName = "out.org",
                bool bSort = true)
    {
        m_strError = DaoHengExportRefusal(m_doc.Points(), m_doc.Stakes());
        if (!m_strError.isEmpty())
            return false;
        if (bSort)
            RunSortCommand(m_doc);
        m_doc.Settings().nInitVal = options.nInitVal;
        m_doc.Settings().bOutIND = options.bOutIND;
        m_doc.Settings().nTypePos = options.nTypePos;
        m_doc.Settings().nNotePos = options.nNotePos;
        return ExportDaoHeng(m_doc.Points(), m_doc.Stakes(), m_doc.Settings(), options.format, Path(strName),
                             m_doc.Sink(), &m_strError);
    }

    QStringList OrgLines(const QString& strName = "out.org") const { return Lines(ReadBytes(Path(strName))); }

    QTemporaryDir m_dir;
    CStakoraDoc m_doc;
    CRecordingSink m_prompt{m_doc};
    QString m_strError;
};

// Lines that begin with one of the given record kinds.
QStringList OfKinds(const QStringList& lines, const QString& strKinds)
{
    QStringList out;
    for (const QString& s : lines)
        if (strKinds.contains(s.left(s.indexOf(u','))))
            out << s;
    return out;
}

} // namespace

TEST(DaoHengGeometry, PackedAngles)
{
    const struct
    {
        double dIn, dOut;
    } cases[] = {
        {12.5, 12.3},           {90.25, 90.15},       {10.0001, 10.0},   {359.9999, 359.5959},
        {359.99999999, 360.0}, {180, 180},           {0, 0},            {26.565051177077990, 26.3354},
        {12.50138889, 12.3005}, {-12.5, -12.0}, // a negative angle packs its parts negated: "-12.-30-00"
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PackAngle(c.dIn), c.dOut) << c.dIn;
}

namespace {

// The packing and the point geometry exactly as the formulas read, with the
// C library's text round trip for the packed value.
double LiteralPack(double x)
{
    double a = std::fabs(x);
    int d = int(a + 0.0000001);
    double mf = (a - d) * 60;
    if (mf < 0)
        mf = 0;
    int m = int(mf + 0.0000001);
    double s = (mf - m) * 60;
    if (std::fabs(s) < 0.0000001)
        s = 0;
    if (x < 0) {
        d = -d;
        m = -m;
        s = -s;
    } else {
        s = std::fabs(s);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%.2d%.2d", d, m, int(s));
    return std::strtod(buf, nullptr);
}

void LiteralOffsetAngle(double X1, double Y1, double X2, double Y2, double Xp, double Yp, double t,
                        double& dist, double& angle)
{
    const double dX = X2 - X1;
    const double m = (Y2 - Y1) / dX;
    const double c = (X2 * Y1 - X1 * Y2) / dX;
    double o = std::fabs(c + m * Xp - Yp) / std::sqrt(m * m + 1);
    if (o <= t)
        o = 0;
    dist = std::hypot(X1 - Xp, Y1 - Yp);
    const double a = std::atan(o / std::sqrt(dist * dist - o * o)) * 180 / 3.1415926;
    const bool bAbove = (Yp - Y1) > (m * Xp + c - Y1);
    const double deg = dX < 0 ? (bAbove ? 180 - a : 180 + a) : (bAbove ? 180 + a : 180 - a);
    angle = LiteralPack(deg);
}

} // namespace

TEST(DaoHengGeometry, SameDigitsAsTheFormulasOnRandomPoints)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-1000, 1000), angle(-720, 720);
    for (int i = 0; i < 200000; ++i) {
        const double x = i % 2 ? angle(rng) : std::round(angle(rng) * 1e4) / 1e4;
        ASSERT_EQ(PackAngle(x), LiteralPack(x)) << x;
    }
    for (int i = 0; i < 200000; ++i) {
        const double X1 = std::round(coord(rng) * 1000) / 1000, Y1 = std::round(coord(rng) * 1000) / 1000;
        const double X2 = std::round(coord(rng) * 1000) / 1000, Y2 = std::round(coord(rng) * 1000) / 1000;
        // Points near the span's line and far from it.
        const double s = std::uniform_real_distribution<double>(-0.5, 1.5)(rng);
        const double off = i % 3 ? std::uniform_real_distribution<double>(-2, 2)(rng) : coord(rng);
        const double len = std::hypot(X2 - X1, Y2 - Y1);
        if (X2 == X1 || len == 0)
            continue;
        const double Xp = std::round((X1 + s * (X2 - X1) - off * (Y2 - Y1) / len) * 1000) / 1000;
        const double Yp = std::round((Y1 + s * (Y2 - Y1) + off * (X2 - X1) / len) * 1000) / 1000;
        if (Xp == X1 && Yp == Y1)
            continue;
        double dist = 0, ang = 0, litDist = 0, litAng = 0;
        OffsetAngle(X1, Y1, X2, Y2, Xp, Yp, 1.0, dist, ang);
        LiteralOffsetAngle(X1, Y1, X2, Y2, Xp, Yp, 1.0, litDist, litAng);
        ASSERT_EQ(dist, litDist);
        ASSERT_EQ(ang, litAng) << X1 << "," << Y1 << " " << X2 << "," << Y2 << " " << Xp << "," << Yp;
    }
}

TEST(DaoHengGeometry, OffsetAngle)
{
    const struct
    {
        double X1, Y1, X2, Y2, Xp, Yp, t;
        const char* dist;
        const char* angle;
    } cases[] = {
        {0, 0, 200, 0, 100, 0.8, 1.0, "100.0032", "180.0000"},
        {0, 0, 200, 0, 100, 1.2, 1.0, "100.0072", "180.4115"},
        {0, 0, 200, 0, 100, -1.2, 1.0, "100.0072", "179.1844"},
        {0, 0, 200, 0, 100, 1.0, 1.0, "100.0050", "180.0000"}, // exactly at the tolerance: on the line
        {0, 0, 200, 0, 100, 1.2, 0.3, "100.0072", "180.4115"},
        {0, 0, 200, 0, 30, 40, 1.0, "50.0000", "233.0748"},
        {0, 0, 200, 0, 50, 3, 1.0, "50.0899", "183.2601"},
        {0, 0, 200, 0, -30, 40, 1.0, "50.0000", "233.0748"}, // behind the span start: the same angle
        {200, 0, 0, 0, 100, 1.2, 1.0, "100.0072", "179.1844"}, // a span running toward -X
        {200, 0, 0, 0, 100, -1.2, 1.0, "100.0072", "180.4115"},
        // Spans along which X does not change: the side from the cross product.
        {0, 0, 0, 200, -1.2, 100, 1.0, "100.0072", "180.4115"},
        {0, 0, 0, 200, 1.2, 100, 1.0, "100.0072", "179.1844"},
        {0, 0, 0, -200, 1.2, -100, 1.0, "100.0072", "180.4115"},
        {0, 0, 0, 200, 0.5, 100, 1.0, "100.0012", "180.0000"},
        {0, 0, 0, 0, 3, 4, 1.0, "5.0000", "143.0748"}, // a span of no length
        // A point on the span start, and an offset as long as the distance.
        {5, 5, 200, 0, 5, 5, 1.0, "0.0000", "180.0000"},
        {0, 0, 0, 200, 50, 0, 1.0, "50.0000", "90.0000"},
    };
    for (const auto& c : cases) {
        double dDist = -1, dAngle = -1;
        OffsetAngle(c.X1, c.Y1, c.X2, c.Y2, c.Xp, c.Yp, c.t, dDist, dAngle);
        EXPECT_EQ(FormatFixed(dDist, 4), c.dist) << c.Xp << "," << c.Yp;
        EXPECT_EQ(FormatFixed(dAngle, 4), c.angle) << c.Xp << "," << c.Yp;
    }
}

TEST(DaoHengGeometry, TurningAngle)
{
    const struct
    {
        double X1, Y1, X2, Y2, X3, Y3;
        int nSide;
        const char* angle;
        const char* len;
    } cases[] = {
        {0, 0, 100, 0, 200, 50, 2, "26.3354", "111.8034"},
        {0, 0, 100, 0, 200, -50, 1, "26.3354", "111.8034"},
        {0, 0, 100, 0, 200, 0, 1, "0.0000", "100.0000"},   // collinear
        {0, 0, 100, 0, 10, 0, 1, "180.0000", "90.0000"},   // turning back
        {100, 0, 0, 0, -100, 50, 1, "26.3354", "111.8034"}, // first leg toward -X
        {0, 0, 100, 0, 100, 50, 2, "90.0000", "50.0000"},  // offset as long as the leg
        // A first leg along which X does not change.
        {0, 0, 0, 100, -50, 200, 2, "26.3354", "111.8034"},
        {0, 0, 0, 100, 50, 200, 1, "26.3354", "111.8034"},
        // Legs of no length.
        {0, 0, 0, 0, 50, 50, 1, "0.0000", "70.7107"},
        {0, 0, 100, 0, 100, 0, 1, "0.0000", "0.0000"},
    };
    for (const auto& c : cases) {
        int nSide = 0;
        double dAngle = -1, dLen = -1;
        TurningAngle(c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, nSide, dAngle, dLen);
        EXPECT_EQ(nSide, c.nSide) << c.X3 << "," << c.Y3;
        EXPECT_EQ(FormatFixed(dAngle, 4), c.angle) << c.X3 << "," << c.Y3;
        EXPECT_EQ(FormatFixed(dLen, 4), c.len) << c.X3 << "," << c.Y3;
    }
}

TEST(DaoHengFileNames, LastDotOfTheFileName)
{
    const struct
    {
        const char* in;
        const char* org;
        const char* ind;
    } cases[] = {
        {"D:/a/line1.org", "D:/a/line1.org", "D:/a/line1.ind"},
        {"D:/a/line1.txt", "D:/a/line1.org", "D:/a/line1.ind"},
        {"D:/a/line1", "D:/a/line1.org", "D:/a/line1.ind"},
        {"D:/a.b/line1", "D:/a.b/line1.org", "D:/a.b/line1.ind"},
        {"x.y.z", "x.y.org", "x.y.ind"},
        {".org", ".org.org", ".org.ind"},
        {"a.", "a.org", "a.ind"},
        // A dot in a folder name never counts, nor one that starts the file name.
        {"/x/survey.2024/line1", "/x/survey.2024/line1.org", "/x/survey.2024/line1.ind"},
        {"/x/survey.2024/line1.dat", "/x/survey.2024/line1.org", "/x/survey.2024/line1.ind"},
        {"../line1", "../line1.org", "../line1.ind"},
        {"/x/a.b/.hidden", "/x/a.b/.hidden.org", "/x/a.b/.hidden.ind"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaoHengDataPath(c.in), QString(c.org)) << c.in;
        EXPECT_EQ(DaoHengLabelPath(c.in), QString(c.ind)) << c.in;
    }
}

TEST_F(DaoHengExport, WorkedLine)
{
    Load({Pt(0, 0, 100, "J1"), Pt(50, 0.5, 100.5, "J1-001"), Pt(100, 0, 101, "J2"), Pt(200, 50, 99, "J3")});
    ASSERT_TRUE(Export()) << m_strError.toStdString();
    const QStringList expected{
        "0,J1,0,0,100.0000,8288 = 01 + 96,0,0",
        "6,J1,0,65001,0",
        "3,1,180,90,50.0025,-0.5000,8205=01+  13,0,0,0",
        "%,J2,0,180,90,100.0000,-1.0000,0,0,180",
        "6,J2,0,J1,0",
        "%,J3,0,180,90,111.8034,2.0000,0,0,180",
        "6,J3,0,J2,0",
        "f,J1,8193=01+   1,0,0,0,0,0,0",
        "f,1,8193=01+   1,0,0,0,0,0,0",
        "f,J2,8193=01+   1,0,0,0,0,0,0",
        "q,J2,0,26.3354",
    };
    EXPECT_EQ(OrgLines(), expected);
    // GB18030 with CR LF by default: eleven lines, each ended.
    EXPECT_EQ(ReadBytes(Path("out.org")).count("\r\n"), 11);
    EXPECT_FALSE(QFile::exists(Path("out.ind")));
    EXPECT_TRUE(m_prompt.m_arrMessages.empty());

    // InitVal 100: the first record number is 100.
    CExportOptions settings;
    settings.nInitVal = 100;
    ASSERT_TRUE(Export(settings));
    EXPECT_EQ(OrgLines()[2], "3,100,180,90,50.0025,-0.5000,8205=01+  13,0,0,0");
    EXPECT_EQ(OrgLines()[8], "f,100,8193=01+   1,0,0,0,0,0,0");
}

TEST_F(DaoHengExport, LineOfStakesOnly)
{
    Load({Pt(0, 0, 10, "J1"), Pt(100, 0, 11, "J2"), Pt(200, 0, 12, "J3"), Pt(300, 100, 13, "J4")});
    ASSERT_TRUE(Export());
    const QStringList expected{
        "0,J1,0,0,10.0000,8288 = 01 + 96,0,0",
        "6,J1,0,65001,0",
        "%,J2,0,180,90,100.0000,-1.0000,0,0,180",
        "6,J2,0,J1,0",
        "%,J3,0,180,90,100.0000,-1.0000,0,0,180",
        "6,J3,0,J2,0",
        "%,J4,0,180,90,141.4214,-1.0000,0,0,180",
        "6,J4,0,J3,0",
        "f,J1,8193=01+   1,0,0,0,0,0,0",
        "f,J2,8193=01+   1,0,0,0,0,0,0",
        "f,J3,8193=01+   1,0,0,0,0,0,0",
        "q,J2,0.0000,0",
        "q,J3,0,45.0000",
    };
    EXPECT_EQ(OrgLines(), expected);
}

TEST_F(DaoHengExport, DetailPointsOnAndOffTheLine)
{
    LoadOnLine({Pt(30, 40, 100, "J1-002"), Pt(60, 0, 99, "J1-003")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OrgLines(), OnLineFile({"3,1,233.0748,90,50.0000,0.0000,8287=01+  95,0,0,0",
                                      "3,2,180,90,60.0000,1.0000,8205=01+  13,0,0,0"},
                                     {"2"}));
}

TEST_F(DaoHengExport, DitchCrossedAtBothBanks)
{
    LoadOnLine({Pt(30, 40, 100, "J1-002"), Pt(60, 2, 99, "J1-001g0"), Pt(64, -2, 99, "J1-001g1")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OrgLines(), OnLineFile({"3,1,233.0748,90,50.0000,0.0000,8287=01+  95,0,0,0",
                                      "3,2,180,90,60.0333,1.0000,8205=01+  13,0,0,0",
                                      "3,4,180,90,64.0312,1.0000,8205=01+  13,0,0,0",
                                      "r,2,70=00   +70,1,4,60=00+  60,0,0,0,191"},
                                     {"2", "4"}));
}

TEST_F(DaoHengExport, DitchOfOneBankAndAWidth)
{
    // Code 0 opens the band; a following point of the feature with a number
    // other than 1 closes it with its number as the width.
    LoadOnLine({Pt(60, 0, 100, "J1-001g0"), Pt(64, 0, 100, "J1-001g7")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OfKinds(OrgLines(), "3r"), QStringList({"3,1,180,90,60.0000,0.0000,8205=01+  13,0,0,0",
                                                      "r,1,70=00   +70,0,0,60=00+  60,0,7,0,191"}));
}

TEST_F(DaoHengExport, RoadCrossedAtBothEdges)
{
    LoadOnLine({Pt(50, 0, 100, "J1-002l0"), Pt(56, 0, 100, "J1-002l1"), Pt(70, 0, 100, "J1-003")});
    CExportOptions settings;
    settings.nInitVal = 5;
    ASSERT_TRUE(Export(settings));
    EXPECT_EQ(OrgLines(), OnLineFile({"3,5,180,90,50.0000,0.0000,8205=01+  13,0,0,0",
                                      "3,7,180,90,56.0000,0.0000,8205=01+  13,0,0,0",
                                      "r,5,13=00   +13,0,7,13=00   +13,0,0,0,186",
                                      "3,9,180,90,70.0000,0.0000,8205=01+  13,0,0,0"},
                                     {"5", "7", "9"}));
}

TEST_F(DaoHengExport, RoadOfOneEdgeAndAWidth)
{
    LoadOnLine({Pt(50, 0, 100, "J1-002k0"), Pt(56, 0, 100, "J1-002kw6")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OfKinds(OrgLines(), "rs"), QStringList({"r,1,13=00   +13,0,0,13=00   +13,0,6,0,183"}));
}

TEST_F(DaoHengExport, HighwaySurveyedAtOneEdge)
{
    LoadOnLine({Pt(50, 0, 100, "J1-003h0"), Pt(60, 0, 100, "J1-004")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OnLineFile({"3,1,180,90,50.0000,0.0000,8205=01+  13,0,0,0", "s,1,0,0,430,0,3",
                          "3,3,180,90,60.0000,0.0000,8205=01+  13,0,0,0"},
                         {"1", "3"}),
              OrgLines());
}

TEST_F(DaoHengExport, LastPointLooksAheadAtNothing)
{
    // The last point of the list has no next point: the one-edge road closes.
    // It lies beyond the last stake, so it is measured from J2, the span start
    // the walk keeps after the last stake.
    LoadOnLine({});
    CXYHPTArray pts = m_doc.Data().m_arrDHPT;
    pts.append(Pt(450, 0, 100, "J3-001h0"));
    m_doc.LoadPoints(pts);
    CExportOptions settings;
    settings.bOutIND = 1;
    ASSERT_TRUE(Export(settings));
    const QStringList lines = OrgLines();
    EXPECT_EQ(OfKinds(lines, "3s"),
              QStringList({"3,1,180,90,250.0000,0.0000,8205=01+  13,0,0,0", "s,1,0,0,430,0,3"}));
    EXPECT_EQ(OfKinds(lines, "f").last(), "f,1,8193=01+   1,0,0,0,0,0,0");
    // Its label distance: the stake line up to J2 plus 250, not counting J2-J3 twice.
    EXPECT_EQ(Lines(ReadBytes(Path("out.ind"))),
              QStringList({"H,0,0,450.000,-90,公路,5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0"}));
}

TEST_F(DaoHengExport, LinearFeatureCrossings)
{
    // 3 m beside the line is within 20 degrees: put onto the line. 26.6
    // degrees off writes nothing. Both points of the crossing share their
    // number 0, so the sort reports the feature and leaves it in mileage order.
    LoadOnLine({Pt(40, 20, 90, "J1-005v10h8"), Pt(50, 3, 90, "J1-004v10h8"), Pt(52, -3, 90, "J1-004v10h8")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OrgLines(), OnLineFile({"~,1,180,90,50.0899,10.0000,8205=01+  13,-8,41=00+  41,0",
                                      "~,3,180,90,52.0865,10.0000,8205=01+  13,-8,41=00+  41,0",
                                      "*,4,8,3,0,0,32,0"},
                                     {"1", "3"}));
    EXPECT_EQ(m_prompt.Texts(), QStringList({"重复地物名称:J1-004,请核实修改..."}));
}

TEST_F(DaoHengExport, LinearFeatureCodes)
{
    const struct
    {
        const char* name;
        const char* link;
    } cases[] = {
        {"J1-004v35h12", "*,4,35,3,0,0,33,0"},
        {"J1-004v12", "*,4,1,3,0,0,40,0"},
        {"J1-004v60h3", "*,4,1,3,0,0,88,0"},
        {"J1-004v99h3", "*,4,1,3,0,0,99,0"},
    };
    for (const auto& c : cases) {
        LoadOnLine({Pt(50, 0, 100, c.name), Pt(52, 0, 100, c.name)});
        ASSERT_TRUE(Export());
        EXPECT_EQ(OfKinds(OrgLines(), "*"), QStringList(c.link)) << c.name;
    }
    // The height follows an "h" in the third place, else the two code digits.
    LoadOnLine({Pt(50, 0, 100, "J1-004v3512")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OfKinds(OrgLines(), "~"), QStringList({"~,1,180,90,50.0000,0.0000,8205=01+  13,-12,41=00+  41,0"}));
}

TEST_F(DaoHengExport, FiveCornerMultiPointHouse)
{
    LoadOnLine({Pt(50, 10, 100, "J1-006f1w10h5t50"), Pt(60, 10, 100, "J1-006f2"), Pt(60, 20, 100, "J1-006f3"),
                Pt(55, 25, 100, "J1-006f4"), Pt(50, 20, 100, "J1-006f5"), Pt(100, 0, 100, "J1-007")});
    CExportOptions settings;
    settings.nInitVal = 10;
    ASSERT_TRUE(Export(settings));
    const QStringList lines = OrgLines();
    QStringList numbers;
    for (const QString& s : OfKinds(lines, "3"))
        numbers << s.section(u',', 1, 1);
    EXPECT_EQ(numbers, QStringList({"10", "11", "12", "13", "14", "15", "22"}));
    // Corner 6 closes the rectangle of corners 1 and 2 on the side through
    // corners 2 and 3: here it falls on corner 5, seen with the same angle.
    const QStringList points = OfKinds(lines, "3");
    EXPECT_EQ(points[5].section(u',', 2), points[4].section(u',', 2));
    EXPECT_EQ(OfKinds(lines, "cxLl"),
              QStringList({"c,10,11,0,201", "c,11,12,0,201", "c,12,13,0,201", "c,13,14,0,201", "c,14,15,0,201",
                           "c,15,10,0,201", "x,16,10,15,11,12,13,5,1,0.00"}));
}

TEST_F(DaoHengExport, CornerSixFromAnOrdinaryHouse)
{
    // A pointed-roof multi-point house (kind 51). Corners 1 (40,10), 2
    // (60,10), 3 (60,30) and 5 at (44,33): the foot on the side 2-3 is
    // (60,33), so corner 6 is (40,33).
    LoadOnLine({Pt(40, 10, 100, "J1-006f1w20h6t51"), Pt(60, 10, 100, "J1-006f2"), Pt(60, 30, 100, "J1-006f3"),
                Pt(55, 34, 100, "J1-006f4"), Pt(44, 33, 100, "J1-006f5")});
    ASSERT_TRUE(Export());
    const QStringList points = OfKinds(OrgLines(), "3");
    ASSERT_EQ(points.size(), 6);
    double dDist = 0, dAngle = 0;
    OffsetAngle(0, 0, 200, 0, 40, 33, 0.3, dDist, dAngle);
    EXPECT_EQ(points[5], QStringLiteral("3,6,%1,90,%2,0.0000,8287=01+  95,0,0,0")
                             .arg(FormatFixed(dAngle, 4), FormatFixed(dDist, 4)));
    EXPECT_EQ(OfKinds(OrgLines(), "x"), QStringList({"x,7,1,6,2,3,4,6,1,0.00"}));

    // Not a multi-point house (kind 0): the outline closes with "L" at the
    // third corner, and corners 4 and 5 are written as plain points.
    LoadOnLine({Pt(40, 10, 100, "J1-006f1w20h6t0"), Pt(60, 10, 100, "J1-006f2"), Pt(60, 30, 100, "J1-006f3"),
                Pt(55, 34, 100, "J1-006f4"), Pt(44, 33, 100, "J1-006f5")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OfKinds(OrgLines(), "cxLl"), QStringList({"c,1,2,0,201", "c,2,3,0,201", "L,4,1,2,3,0,201"}));
    EXPECT_EQ(OfKinds(OrgLines(), "3").last().section(u',', 0, 1), "3,7");
}

TEST_F(DaoHengExport, ThreeAndTwoCornerHouses)
{
    LoadOnLine({Pt(50, 10, 100, "J1-006f1w10h5t0"), Pt(60, 10, 100, "J1-006f2"), Pt(60, 20, 100, "J1-006f3"),
                Pt(100, 0, 100, "J1-007")});
    CExportOptions settings;
    settings.nInitVal = 10;
    ASSERT_TRUE(Export(settings));
    EXPECT_EQ(OfKinds(OrgLines(), "cxLl"), QStringList({"c,10,11,0,201", "c,11,12,0,201", "L,13,10,11,12,0,201"}));
    EXPECT_EQ(OfKinds(OrgLines(), "3").last().section(u',', 0, 1), "3,14");

    // Two corners and a width (read between "w" and "h"), closed when the
    // next point belongs to another feature.
    LoadOnLine({Pt(50, 10, 100, "J1-006f1w8h3"), Pt(60, 10, 100, "J1-006f2"), Pt(100, 0, 100, "J1-007")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OfKinds(OrgLines(), "cxLl"), QStringList({"l,3,1,2,-1,8,0,201"}));
    EXPECT_EQ(OfKinds(OrgLines(), "3").last().section(u',', 0, 1), "3,5");

    // A width without a height is read from the text after the point code:
    // "w8" reads as 0, so no outline is written.
    LoadOnLine({Pt(50, 10, 100, "J1-006f1w8"), Pt(60, 10, 100, "J1-006f2"), Pt(100, 0, 100, "J1-007")});
    ASSERT_TRUE(Export());
    EXPECT_TRUE(OfKinds(OrgLines(), "cxLl").isEmpty());
}

TEST_F(DaoHengExport, PondsCloseAtTheNextLetter)
{
    LoadOnLine({Pt(50, 10, 100, "J1-008t1"), Pt(55, 10, 100, "J1-008t2"), Pt(60, 10, 100, "J1-008t3"),
                Pt(70, 10, 95, "J1-009m1"), Pt(80, 10, 100, "J1-010t1"), Pt(85, 0, 100, "J1-010t2")});
    CExportOptions settings;
    settings.nInitVal = 7;
    ASSERT_TRUE(Export(settings));
    const QStringList lines = OfKinds(OrgLines(), "3c");
    QStringList shape;
    for (const QString& s : lines)
        shape << (s.startsWith("3,") ? s.section(u',', 0, 1) + (s.contains("8510") ? "m" : "") : s);
    EXPECT_EQ(shape, QStringList({"3,7", "3,8", "c,7,8,0,0", "3,9", "c,8,9,0,0", "c,9,7,0,0", "3,10m", "3,11",
                                  "3,12", "c,11,12,0,0"}));
    // A pond point on the line writes kind B and takes a place in the plan order.
    EXPECT_TRUE(OrgLines().contains("3,12,180,90,85.0000,0.0000,8205=01+  13,0,0,0"));
    EXPECT_TRUE(OrgLines().contains("f,12,8193=01+   1,0,0,0,0,0,0"));
}

TEST_F(DaoHengExport, ScarpWithItsFoot)
{
    LoadOnLine({Pt(50, 0.5, 99, "J1-010a1h2"), Pt(60, 3, 99, "J1-010a2"), Pt(70, 0, 99, "J1-011a0")});
    ASSERT_TRUE(Export());
    const QStringList lines = OfKinds(OrgLines(), "3bc");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "3,1,180.0000,90,50.0025,1.0000,8287=01+  95,0,0,0");
    EXPECT_EQ(lines[1], "b,2,0.0000,50.0000,3.0000,8287=01+  95,1,0,11");
    // Beyond 0.5 m from the line no foot is written and N advances by one.
    EXPECT_EQ(lines[2].section(u',', 0, 1), "3,3");
    // The closing edge joins scarp last - 1 and scarp last.
    EXPECT_EQ(lines[3], "c,2,3,0,201");
    // A scarp point with number 0 writes nothing (it lies on the line, so it
    // still takes the next number in the plan order).
    EXPECT_TRUE(OrgLines().contains("f,4,8193=01+   1,0,0,0,0,0,0"));
}

TEST_F(DaoHengExport, SinglePointFeatures)
{
    LoadOnLine({Pt(30, 40, 95, "J1-011m1"), Pt(60, 0, 95, "J1-012b1"), Pt(70, 0, 95, "J1-013b3"),
                Pt(80, 0, 95, "J1-014")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OrgLines(), OnLineFile({"3,1,233.0748,90,50.0000,5.0000,8510=01+ 318,0,0,0",
                                      "3,2,180.0000,90,60.0000,5.0000,8219=01+  27,0,0,0",
                                      "3,3,180,90,80.0000,5.0000,8205=01+  13,0,0,0"},
                                     {"2", "3", "3"}));
}

TEST_F(DaoHengExport, StraightLineStakesWriteOnlyTheirOwnRecords)
{
    LoadOnLine({Pt(50, 0.5, 99, "J1-z001"), Pt(60, 10, 100, "J1-011m1"), Pt(70, 0, 100, "J1-z002"),
                Pt(80, 5, 100, "J1-z003")});
    ASSERT_TRUE(Export());
    const QStringList lines = OrgLines();
    EXPECT_EQ(OfKinds(lines, "%3").mid(0, 4),
              QStringList({"%,z001,0,180,90,50.0025,1.0000,0,0,180", lines[3], "%,z002,0,180,90,70.0000,0.0000,0,0,180",
                           "%,z003,0,180,90,80.1561,0.0000,0,0,180"}));
    EXPECT_TRUE(lines[3].startsWith("3,1,") && lines[3].contains("8510=01+ 318"));
    EXPECT_EQ(OfKinds(lines, "3").size(), 1); // the single point is not repeated at z002
    EXPECT_EQ(OfKinds(lines, "f"),
              QStringList({"f,J1,8193=01+   1,0,0,0,0,0,0", "f,z001,8193=01+   1,0,0,0,0,0,0",
                           "f,z002,8193=01+   1,0,0,0,0,0,0", "f,J2,8193=01+   1,0,0,0,0,0,0"}));
}

TEST_F(DaoHengExport, UnrecognisedNameIsSkippedEntirely)
{
    // The list is exported as it stands when the user refuses the sort.
    LoadOnLine({Pt(50, 10, 100, "J1-008t1"), Pt(52, 10, 100, "J12345"), Pt(55, 10, 100, "J1-008t2")});
    ASSERT_TRUE(Export(CExportOptions(), "out.org", false));
    EXPECT_EQ(m_prompt.Texts(), QStringList({"点名不识别:J12345"}));
    EXPECT_EQ(m_prompt.m_arrMessages.front().nKind, ECheckKind::UnknownName);
    EXPECT_EQ(m_doc.Points()[2].strName, "J12345"); // not sorted
    const QStringList lines = OfKinds(OrgLines(), "3c");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], "c,1,2,0,0"); // the pond goes on across the skipped point

    m_doc.Settings().bWarning = 0;
    m_prompt.m_arrMessages.clear();
    ASSERT_TRUE(Export(CExportOptions(), "out.org", false));
    EXPECT_TRUE(m_prompt.Texts().isEmpty());
}

TEST_F(DaoHengExport, SortsTheListFirst)
{
    Load({Pt(0, 0, 100, "J1"), Pt(60, 0, 100, "J1-003"), Pt(200, 0, 100, "J2"), Pt(50, 0, 100, "J1-002"),
          Pt(400, 0, 100, "J3")});
    ASSERT_TRUE(Export());
    EXPECT_EQ(OrgLines(), OnLineFile({"3,1,180,90,50.0000,0.0000,8205=01+  13,0,0,0",
                                      "3,2,180,90,60.0000,0.0000,8205=01+  13,0,0,0"},
                                     {"1", "2"}));
    EXPECT_EQ(m_doc.Points()[1].strName, "J1-002");
    EXPECT_EQ(m_doc.List().GetItemText(1, 1), "J1-002");
}

TEST_F(DaoHengExport, PlanOrderPlacesByDistanceFromTheFirstStake)
{
    // The line turns back: J2-002 is nearer to J1 than the points before it.
    // Its number goes in front of the last stored distance greater than its
    // own, at that index of the plan order, which counts the stakes as well.
    Load({Pt(0, 0, 0, "J1"), Pt(50, 0, 0, "J1-001"), Pt(100, 0, 0, "J2"), Pt(80, 0, 0, "J2-001"),
          Pt(30, 0, 0, "J2-002"), Pt(10, 0, 0, "J3")});
    ASSERT_TRUE(Export());
    const QStringList lines = OrgLines();
    EXPECT_EQ(OfKinds(lines, "3").size(), 3);
    QStringList plan;
    for (const QString& s : OfKinds(lines, "f"))
        plan << s.section(u',', 1, 1);
    EXPECT_EQ(plan, QStringList({"J1", "3", "1", "J2", "2"}));
    EXPECT_EQ(lines.last(), "q,J2,180.0000,0");
}

TEST_F(DaoHengExport, LabelFile)
{
    Load({Pt(0, 0, 100, "J001"), Pt(50, 10, 100, "J001-006f1w10h5t0"),
          Pt(55, 0.5, 100, "J001_J002-006"), Pt(1000, 0, 100, "J002"), Pt(1234.5678, 0, 100, "J002-008m1"),
          Pt(2000, 0, 100, "J003"), Pt(2100, 0, 100, "J003-001m1")});
    CExportOptions settings;
    settings.bOutIND = 1;
    settings.nTypePos = 3;
    settings.nNotePos = 5;
    ASSERT_TRUE(Export(settings, "line.org"));
    const QString tail = ",5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0";
    EXPECT_EQ(Lines(ReadBytes(Path("line.ind"))),
              QStringList({"H,0,0,55.002,3,房屋定向点" + tail,
                           "H,0,0,50.990,3,房屋" + tail, "H,0,0,50.990,5,宽度10.0(m);高度5.0(m);平顶房" + tail,
                           "H,0,0,1234.568,3,单点地物" + tail, "H,0,0,2100.000,3,单点地物" + tail}));
    // The label file is in the data file's encoding: GB18030 by default.
    EXPECT_TRUE(ReadBytes(Path("line.ind")).contains("\xCB\xCE\xCC\xE5")); // 宋体

    // The first point's labels stand at the distance written as 0. (A first
    // point that is not the first stake is not walked.)
    Load({Pt(0, 0, 100, "J001-007m1"), Pt(0, 0, 100, "J001"), Pt(100, 0, 100, "J002")});
    ASSERT_TRUE(Export(settings, "line.org"));
    EXPECT_EQ(Lines(ReadBytes(Path("line.ind"))), QStringList({"H,0,0,0,3,单点地物" + tail}));
}

TEST_F(DaoHengExport, EncodingAndLineEnd)
{
    Load({Pt(0, 0, 100, "桩1"), Pt(100, 0, 100, "桩2")});
    CExportOptions settings;
    settings.format.encoding = ETextEncoding::Utf8;
    settings.format.lineEnd = ELineEnd::Lf;
    ASSERT_TRUE(Export(settings));
    const QByteArray bytes = ReadBytes(Path("out.org"));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.startsWith(QString("0,桩1,0,0,100.0000,8288 = 01 + 96,0,0\n").toUtf8()));
    EXPECT_EQ(Lines(bytes, ETextEncoding::Utf8, "\n").size(), 5);
}

TEST_F(DaoHengExport, NamesAndLabelsInEveryEncoding)
{
    // Chinese labels, and a stake name with a character outside the basic plane.
    const QString strStake = QString::fromUtf8("\xF0\xA0\x80\x80""1"); // U+20000, then 1
    Load({Pt(0, 0, 100, "\xF0\xA0\x80\x80""1"), Pt(50, 10, 100, "J1-001m1"), Pt(100, 0, 100, "J2")});
    CExportOptions settings;
    settings.bOutIND = 1;
    for (ETextEncoding enc : {ETextEncoding::Gb18030, ETextEncoding::Utf8, ETextEncoding::Utf8Bom,
                              ETextEncoding::Utf16LE, ETextEncoding::Utf16BE}) {
        settings.format.encoding = enc;
        settings.format.lineEnd = ELineEnd::Lf;
        ASSERT_TRUE(Export(settings)) << m_strError.toStdString();
        const QByteArray org = ReadBytes(Path("out.org"));
        EXPECT_TRUE(org.startsWith(ByteOrderMark(enc) + EncodeText("0," + strStake + ",0,0,100.0000,", enc)))
            << EncodingName(enc).toStdString();
        EXPECT_EQ(Lines(org, enc, "\n").size(), 6); // header, 6, the point, %, 6, f
        EXPECT_EQ(Lines(ReadBytes(Path("out.ind")), enc, "\n"),
                  QStringList({"H,0,0,50.990,-90,单点地物,5,0,0,0.000000,0.000000,0,宋体,HZ_MARK,0,0"}))
            << EncodingName(enc).toStdString();
    }
}

TEST_F(DaoHengExport, RunningTwiceGivesIdenticalFiles)
{
    LoadOnLine({Pt(30, 40, 100, "J1-002"), Pt(50, 10, 100, "J1-006f1w10h5t0"), Pt(60, 10, 100, "J1-006f2"),
                Pt(60, 20, 100, "J1-006f3"), Pt(70, 0, 100, "J1-002l0"), Pt(76, 0, 100, "J1-002l1")});
    CExportOptions settings;
    settings.bOutIND = 1;
    ASSERT_TRUE(Export(settings));
    const QByteArray org = ReadBytes(Path("out.org")), ind = ReadBytes(Path("out.ind"));
    ASSERT_TRUE(Export(settings));
    EXPECT_EQ(ReadBytes(Path("out.org")), org);
    EXPECT_EQ(ReadBytes(Path("out.ind")), ind);
    EXPECT_FALSE(ind.isEmpty());
}

TEST_F(DaoHengExport, WithoutLabelsNoLabelFileIsTouched)
{
    LoadOnLine({});
    WriteBytes(Path("out.ind"), "earlier");
    ASSERT_TRUE(Export(CExportOptions(), "out.txt"));
    EXPECT_TRUE(QFile::exists(Path("out.org")));
    EXPECT_EQ(ReadBytes(Path("out.ind")), "earlier");
}

TEST_F(DaoHengExport, RefusedExportsCreateNothing)
{
    CExportOptions settings;
    settings.bOutIND = 1;
    EXPECT_FALSE(Export(settings));
    EXPECT_FALSE(m_strError.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("out.org")));
    EXPECT_FALSE(QFile::exists(Path("out.ind")));

    LoadOnLine({});
    ASSERT_TRUE(Export(settings));
    const QByteArray org = ReadBytes(Path("out.org"));
    Load({Pt(0, 0, 100, "J1"), Pt(50, 0, 100, "J1-001")}); // one stake
    EXPECT_FALSE(Export(settings));
    EXPECT_FALSE(m_strError.isEmpty());
    EXPECT_EQ(ReadBytes(Path("out.org")), org);
    EXPECT_EQ(ReadBytes(Path("out.ind")), QByteArray());
    EXPECT_TRUE(m_prompt.m_arrMessages.empty()); // refused before the sort
}

TEST_F(DaoHengExport, ADotInAFolderNameLeavesFilesBesideTheFolderAlone)
{
    LoadOnLine({Pt(60, 0, 99, "J1-003")});
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("survey.2024"));
    WriteBytes(Path("survey.org"), "not named");
    WriteBytes(Path("survey.ind"), "not named");
    CExportOptions settings;
    settings.bOutIND = 1;
    ASSERT_TRUE(Export(settings, "survey.2024/line1")) << m_strError.toStdString();
    EXPECT_EQ(OrgLines("survey.2024/line1.org").value(0), "0,J1,0,0,100.0000,8288 = 01 + 96,0,0");
    EXPECT_EQ(QDir(Path("survey.2024")).entryList(QDir::Files), QStringList({"line1.ind", "line1.org"}));
    EXPECT_EQ(ReadBytes(Path("survey.org")), "not named");
    EXPECT_EQ(ReadBytes(Path("survey.ind")), "not named");
}

TEST_F(DaoHengExport, FailureToCreateLeavesEarlierExportsUntouched)
{
    LoadOnLine({Pt(60, 0, 99, "J1-003")});
    WriteBytes(Path("out.org"), "earlier");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("out.ind")); // the label file cannot be created
    CExportOptions settings;
    settings.bOutIND = 1;
    EXPECT_FALSE(Export(settings));
    EXPECT_TRUE(m_strError.contains("out.ind")) << m_strError.toStdString();
    EXPECT_EQ(ReadBytes(Path("out.org")), "earlier");

    EXPECT_FALSE(Export(settings, "no/such/folder/out.org"));
    EXPECT_TRUE(m_strError.contains("out.org")) << m_strError.toStdString();
    EXPECT_FALSE(QFile::exists(Path("no")));
    // Only temporary files were made, and none is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"out.org"}));
}
