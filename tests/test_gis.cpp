// The GIS, Google Earth and CAD exports, read back by readers that did not
// write them: the GeoPackage and the GeoJSON through ogrinfo, the DXF through
// Python's ezdxf and through GDAL, the KML as XML. Positions are checked
// against PROJ's cs2cs, attributes against the list of `stakora-cli list`.
#include "files/StakoraDoc.h"
#include "gis/GisCrs.h"
#include "gis/GisExport.h"
#include "model/NumberText.h"
#include "model/Vocabulary.h"
#include "support/GisReaders.h"
#include "support/QStringPrint.h"
#include "support/RunCli.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// 1e-7 degrees is about a centimetre of latitude; longitudes and latitudes must agree with cs2cs
// this closely.
constexpr double DEGREE_TOLERANCE = 1e-7;

QString Python()
{
    // STAKORA_SYSTEM_PYTHON names the interpreter that ReadDxfWithEzdxf is given.
    return QStringLiteral(STAKORA_SYSTEM_PYTHON);
}

QStringList FileNames(const QString& strDir)
{
    // Returns every entry sorted by name, hidden ones included but not . and .., so a test can
    // prove that an export left nothing beside its target.
    return QDir(strDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The KML as XML ----------------------------------------------------------------

struct CKmlPlacemark
{
    QString strName;
    // strDescription is the description text after the XML reader has unescaped it, so <br/>
    // appears as literal text.
    QString strDescription;
    // strStyle is the styleUrl text, such as "#line".
    QString strStyle;
    // Each tuple is longitude, latitude and height.
    QVector<CXyz> coords;
};

// A Folder element; strId is its id attribute, such as "line", "stakes" or "type3".
struct CKmlFolder
{
    QString strId;
    QString strName;
    QVector<CKmlPlacemark> placemarks;
};

struct CKml
{
    // strError is empty unless the XML reader reported an error.
    QString strError;
    QString strDocumentName;
    // iconColor maps a Style's id to the color text inside its IconStyle; KML colours are
    // aabbggrr.
    QHash<QString, QString> iconColor; // style id -> aabbggrr
    // lineColor maps a Style's id to the color text inside its LineStyle.
    QHash<QString, QString> lineColor;
    QVector<CKmlFolder> folders;
    // Returns the first folder with this id, or nullptr if there is none.
    const CKmlFolder* Folder(const QString& strId) const
    {
        for (const CKmlFolder& f : folders)
            if (f.strId == strId)
                return &f;
        return nullptr;
    }
};

// simplified() turns newlines and runs of spaces into single spaces before the text is split into
// "lon,lat,h" tuples. A missing part reads as 0.
QVector<CXyz> KmlCoordinates(const QString& strText)
{
    QVector<CXyz> arr;
    for (const QString& tuple : strText.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const QStringList v = tuple.split(u',');
        arr.append({v.value(0).toDouble(), v.value(1).toDouble(), v.value(2).toDouble()});
    }
    return arr;
}

// Walks the stream with a stack of open non-leaf element names. Leaf elements are read with
// readElementText, which also consumes their end tag, so they are never pushed; this keeps the pop
// at each end element in step with the stack.
CKml ReadKml(const QString& strFile)
{
    CKml kml;
    QXmlStreamReader xml(ReadBytes(strFile));
    QStringList stack;
    QString strStyle;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            stack.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        // parent is the innermost open element, or an empty string at the document's top level.
        const QString parent = stack.value(stack.size() - 1);
        // The id of the latest Style is remembered, so the colours read later inside its IconStyle
        // or LineStyle are filed under it.
        if (name == u"Style")
            strStyle = xml.attributes().value(QStringLiteral("id")).toString();
        if (name == u"Folder") {
            kml.folders.append(CKmlFolder());
            kml.folders.last().strId = xml.attributes().value(QStringLiteral("id")).toString();
        }
        // A Placemark is recorded only inside a folder, and it goes to the last folder opened.
        if (name == u"Placemark" && !kml.folders.isEmpty())
            kml.folders.last().placemarks.append(CKmlPlacemark());
        CKmlPlacemark* pPlacemark = nullptr;
        // Inside a Placemark, pPlacemark points at the placemark just appended to the last folder.
        if (stack.contains(u"Placemark") || name == u"Placemark")
            pPlacemark = &kml.folders.last().placemarks.last();
        const bool bLeaf = name == u"name" || name == u"description" || name == u"styleUrl"
            || name == u"color" || name == u"coordinates";
        if (!bLeaf) {
            stack.append(name);
            continue;
        }
        const QString text = xml.readElementText(); // consumes the end element
        // A name is routed by its parent: a Folder's name, the Document's name, or otherwise the
        // current placemark's name.
        if (name == u"name" && parent == u"Folder")
            kml.folders.last().strName = text;
        else if (name == u"name" && parent == u"Document")
            kml.strDocumentName = text;
        else if (name == u"name" && pPlacemark)
            pPlacemark->strName = text;
        else if (name == u"description" && pPlacemark)
            pPlacemark->strDescription = text;
        else if (name == u"styleUrl" && pPlacemark)
            pPlacemark->strStyle = text;
        else if (name == u"coordinates" && pPlacemark)
            pPlacemark->coords = KmlCoordinates(text);
        else if (name == u"color" && parent == u"IconStyle")
            kml.iconColor.insert(strStyle, text);
        else if (name == u"color" && parent == u"LineStyle")
            kml.lineColor.insert(strStyle, text);
    }
    if (xml.hasError())
        kml.strError = xml.errorString();
    return kml;
}

// KML colours are aabbggrr.
QString KmlColor(unsigned crRgb)
{
    // crRgb is read as 0xRRGGBB and written blue, green, red after an opaque alpha. For example,
    // 0xFF0000 gives "ff0000ff", the red the line style must have.
    return QString::asprintf("ff%02x%02x%02x", crRgb & 0xFF, (crRgb >> 8) & 0xFF, (crRgb >> 16) & 0xFF);
}

// The example line exported once in every format ----------------------------------

struct CExampleLine
{
    // dir holds every export of the example line made for this suite.
    QTemporaryDir dir;
    CStakoraDoc doc;
    // rows holds the text of stakora-cli list, one row per point. Columns 0, 1, 4, 5, 6, 7 and 8
    // are compared as seq, name, H, mileage, mileage difference, type text and remark.
    QVector<QStringList> rows;                     // stakora-cli list
    // pointLonLat holds what cs2cs makes of each point's (X, Y) taken as EPSG:4548, in point
    // order.
    QVector<std::array<double, 2>> pointLonLat;    // cs2cs, every point
    QVector<std::array<double, 2>> stakeLonLat;    // cs2cs, every stake
    // rowOfName maps a name to its list row; if a name repeats, the later row wins.
    QHash<QString, int> rowOfName;
    // runs caches the CLI run for each output file name, so each format is exported only once.
    QHash<QString, CRun> runs;                      // by file name

    QString Path(const QString& strName) const { return dir.filePath(strName); }

    // The constructor opens the example line with warnings off, reads the CLI's list of it, and
    // converts every point and every stake from EPSG:4548 with cs2cs.
    CExampleLine()
    {
        const QString strLine = QStringLiteral(STAKORA_EXAMPLE_LINE);
        // Warnings are turned off before OpenFile, so that opening the file runs without them.
        doc.Settings().bWarning = 0;
        doc.OpenFile(strLine);
        rows = ListRows(QStringLiteral(STAKORA_CLI), strLine);
        for (int i = 0; i < rows.size(); ++i)
            rowOfName.insert(rows[i].value(1), i);
        QVector<std::array<double, 2>> xy;
        for (const POWSTAKE_PNT_PROP& rec : std::as_const(doc.Points()))
            xy.append({rec.dX, rec.dY});
        pointLonLat = Cs2csLonLat(4548, xy);
        xy.clear();
        for (const POWSTAKE_PNT_PROP& st : std::as_const(doc.Stakes()))
            xy.append({st.dX, st.dY});
        stakeLonLat = Cs2csLonLat(4548, xy);
    }

    // The export into a file of this name ("labels.dxf": a DXF with labels), made once.
    const CRun& Export(const QString& strName)
    {
        if (!runs.contains(strName)) {
            // --cm 117 selects EPSG:4548, as the summary checked in the GeoPackage test shows.
            QStringList args{"gis", QStringLiteral(STAKORA_EXAMPLE_LINE), "-o", Path(strName), "--cm", "117"};
            if (strName == "labels.dxf")
                args << "--labels";
            runs.insert(strName, RunCli(args));
        }
        // Returns a reference into the cache: the first call runs the CLI, and later calls reuse
        // that run.
        return runs[strName];
    }
};

// All tests of this suite share one CExampleLine. It is built on the first SetUpTestSuite and
// never deleted, so the slow reads and exports happen once for the whole suite.
class GisExampleLine : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!s_pLine)
            s_pLine = new CExampleLine;
    }
    static const CExampleLine& Line() { return *s_pLine; }
    // Output adds an expectation that the export exited with 0, but still returns the path, so a
    // test can go on to check the file.
    static QString Output(const char* pszName)
    {
        const CRun& run = s_pLine->Export(pszName);
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        return Line().Path(pszName);
    }

    // The list's attributes on every point feature, in list order.
    static void ExpectListAttributes(const QVector<COgrFeature>& features)
    {
        const QVector<QStringList>& rows = Line().rows;
        const CStakePntArray& recs = Line().doc.Points();
        ASSERT_EQ(features.size(), rows.size());
        ASSERT_EQ(rows.size(), recs.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QMap<QString, QString>& f = features[i].fields;
            const QStringList& row = rows[i];
            SCOPED_TRACE(row.join(u'|').toStdString());
            EXPECT_EQ(f.value("seq"), row[0]);
            EXPECT_EQ(f.value("name"), row[1]);
            EXPECT_EQ(FormatFixed(f.value("h").toDouble(), 3), row[4]);
            EXPECT_EQ(FormatFixed(f.value("mileage").toDouble(), 3), row[5]);
            EXPECT_EQ(FormatFixed(f.value("mileage_diff").toDouble(), 3), row[6]);
            EXPECT_EQ(f.value("type_text"), row[7]);
            // The readers show a null field as "(null)"; a null remark is compared as empty text.
            EXPECT_EQ(f.value("remark") == "(null)" ? QString() : f.value("remark"), row[8]);
            EXPECT_EQ(f.value("type"), QString::number(recs[i].nType));
            EXPECT_EQ(f.value("feature"), recs[i].strFeature.isEmpty() ? "(null)" : recs[i].strFeature);
            EXPECT_EQ(f.value("point_no"), QString::number(recs[i].nPointNo));
            EXPECT_EQ(f.value("width").toDouble(), recs[i].dFeatureWidth);
            EXPECT_EQ(f.value("height").toDouble(), recs[i].dFeatureHeight);
            const QString strHouse = HouseKindText(recs[i].nHouseType);
            EXPECT_EQ(f.value("house_kind"), strHouse.isEmpty() ? "(null)" : strHouse);
            // No point of the example line has a fault.
            EXPECT_EQ(f.value("fault"), "(null)");
        }
    }

    // Longitude and latitude must be within the tolerance, while the height must equal the file's
    // H exactly.
    static void ExpectLonLat(const CXyz& xyz, const std::array<double, 2>& expected, double dH)
    {
        EXPECT_NEAR(xyz[0], expected[0], DEGREE_TOLERANCE);
        EXPECT_NEAR(xyz[1], expected[1], DEGREE_TOLERANCE);
        EXPECT_EQ(xyz[2], dH);
    }

    static CExampleLine* s_pLine;
};

// The pointer starts null so that SetUpTestSuite builds the line only once.
CExampleLine* GisExampleLine::s_pLine = nullptr;

} // namespace

// Coordinate systems --------------------------------------------------------------

TEST(GisCrs, Cgcs2000ZonesByCentralMeridian)
{
    // Cgcs2000Zone3Epsg maps a central meridian, and whether Y carries the zone number, to a code
    // that grows by one every 3°. Without the zone number, 75 gives 4534, so 117 gives 4534 +
    // (117-75)/3 = 4548; with it, 4513 + 14 = 4527. A meridian below 75, above 135 or not a
    // multiple of 3 gives 0.
    const struct
    {
        int nCm;
        bool bZoneNumber;
        int nEpsg;
    } cases[] = {
        {75, false, 4534}, {117, false, 4548}, {135, false, 4554}, {75, true, 4513},
        {117, true, 4527}, {135, true, 4533},  {72, false, 0},     {118, false, 0}, {138, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cgcs2000Zone3Epsg(c.nCm, c.bZoneNumber), c.nEpsg) << c.nCm;
    // The list runs over 21 zones and every one is a system PROJ knows.
    EXPECT_EQ(CGCS2000_ZONE_COUNT, 21);
    for (int k = 0; k < CGCS2000_ZONE_COUNT; ++k) {
        QString strName;
        EXPECT_TRUE(DescribeEpsg(Cgcs2000Zone3Epsg(Cgcs2000ZoneMeridian(k), false), &strName, nullptr));
        EXPECT_TRUE(strName.endsWith(QStringLiteral("CM %1E").arg(Cgcs2000ZoneMeridian(k)))) << strName.toStdString();
        EXPECT_TRUE(DescribeEpsg(Cgcs2000Zone3Epsg(Cgcs2000ZoneMeridian(k), true), &strName, nullptr));
        // A zone's number is its meridian divided by 3, so CM 117 is zone 39.
        EXPECT_TRUE(strName.endsWith(QStringLiteral("zone %1").arg(Cgcs2000ZoneMeridian(k) / 3))) << strName.toStdString();
    }
}

TEST(GisCrs, ZoneNumberOfTheYValues)
{
    // Points makes records with a fixed X and the given Y values.
    auto Points = [](std::initializer_list<double> ys) {
        CStakePntArray arr;
        for (double y : ys) {
            POWSTAKE_PNT_PROP rec;
            rec.dX = 3400000;
            rec.dY = y;
            arr.append(rec);
        }
        return arr;
    };
    // ZoneNumberOfY takes the digits in front of a six-digit easting: 39412345.6 gives 39. 3°
    // zones run from 25 to 45 and 6° zones from 13 to 23; 6° zone 20 has CM 20*6-3 = 117 and EPSG
    // 4498. Two different numbers, a mix with a plain Y, a number in neither range, a negative Y
    // or no points all give 0.
    const struct
    {
        CStakePntArray points;
        int nZone;
        int nEpsg;
    } cases[] = {
        {Points({500000, 512345.6}), 0, 0},                  // no zone number
        {Points({39500000, 39412345.6, 39999999.9}), 39, 4527}, // 3° zone 39: CM 117
        {Points({25500000}), 25, 4513},
        {Points({45500000}), 45, 4533},
        {Points({20500000, 20400000}), 20, 4498},              // 6° zone 20: CM 117
        {Points({13500000}), 13, 4491},
        {Points({39500000, 40500000}), 0, 0},                 // two zones
        {Points({39500000, 500000}), 0, 0},
        {Points({24500000}), 0, 0},                           // neither kind of zone
        {Points({46500000}), 0, 0},
        {Points({-500000}), 0, 0},
        {CStakePntArray(), 0, 0},
    };
    for (const auto& c : cases) {
        // On a failure, the first Y is printed, or 0 for the empty case.
        EXPECT_EQ(ZoneNumberOfY(c.points), c.nZone) << (c.points.isEmpty() ? 0 : c.points[0].dY);
        EXPECT_EQ(GuessEpsgFromY(c.points), c.nEpsg);
    }
}

TEST(GisCrs, EpsgCodesAreCheckedByProj)
{
    int n = 0;
    // ParseEpsgText takes an EPSG: prefix in any case, or bare digits, and ignores surrounding
    // spaces.
    EXPECT_TRUE(ParseEpsgText("EPSG:4548", &n));
    EXPECT_EQ(n, 4548);
    EXPECT_TRUE(ParseEpsgText(" epsg:2436 ", &n));
    EXPECT_EQ(n, 2436);
    EXPECT_TRUE(ParseEpsgText("4534", &n));
    EXPECT_EQ(n, 4534);
    // Empty text, a missing number, letters, decimals, a sign, another authority, zero and a
    // number too large are all refused.
    for (const char* psz : {"", "EPSG:", "EPSG:45x8", "4548.0", "-4548", "ESRI:102100", "0", "1234567890"})
        EXPECT_FALSE(ParseEpsgText(psz, &n)) << psz;

    QString strName, strError;
    // DescribeEpsg fills in PROJ's name for the code, as the exact strings below show.
    EXPECT_TRUE(DescribeEpsg(4548, &strName, &strError));
    EXPECT_EQ(strName, "CGCS2000 / 3-degree Gauss-Kruger CM 117E");
    EXPECT_TRUE(DescribeEpsg(2436, &strName, &strError));
    EXPECT_EQ(strName, "Beijing 1954 / 3-degree Gauss-Kruger CM 117E");
    EXPECT_TRUE(DescribeEpsg(2383, &strName, &strError));
    EXPECT_EQ(strName, "Xian 1980 / 3-degree Gauss-Kruger CM 114E");

    // Geographic systems, systems not in metres and unknown codes are refused, each with its own
    // message; the unknown code is named in its message.
    EXPECT_FALSE(DescribeEpsg(4326, &strName, &strError)); // longitude and latitude
    EXPECT_TRUE(strError.contains("不是平面坐标系")) << strError.toStdString();
    EXPECT_FALSE(DescribeEpsg(2227, &strName, &strError)); // US survey feet
    EXPECT_TRUE(strError.contains("单位不是米")) << strError.toStdString();
    EXPECT_FALSE(DescribeEpsg(999999, &strName, &strError));
    EXPECT_TRUE(strError.contains("EPSG:999999")) << strError.toStdString();
}

// Faults and the list's derived values ------------------------------------------------

TEST(GisLine, FaultsMileageDifferencesAndStakes)
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath("faults.dat");
    // J01, J02 and J3 become stakes. Row 2 names J01 and J02 in mixed case; row 3 names stakes
    // that do not exist; rows 4 and 5 have no usable stake part; row 6 is a stake, but its name is
    // too short to decode.
    WriteBytes(strFile, "0,0,100,J01\n"
                        "100,0,101,J02\n"
                        "50,1,100,j01_J02-001\n"  // stake names compare upper-cased
                        "60,2,100,X99_X98-002\n"  // no such stake
                        "70,3,100,ABCDEFG\n"      // no stake part
                        "75,3,100,-0004\n"        // empty stake part
                        "200,0,99,J3\n");          // a stake, but too short a name to decode
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    ASSERT_TRUE(doc.OpenFile(strFile).bOk);
    // CGisLine works out each point's facts from the document's points and stakes.
    const CGisLine line(doc.Points(), doc.Stakes());
    const EGisFault expected[] = {EGisFault::None,      EGisFault::None,           EGisFault::None,
                                  EGisFault::NotOnLine, EGisFault::UnreadableName, EGisFault::UnreadableName,
                                  EGisFault::UnreadableName};
    ASSERT_EQ(doc.Points().size(), 7);
    // dDiff is a point's mileage minus the previous point's mileage; the first point is measured
    // from 0.
    double dPrev = 0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(line.Facts(i).eFault, expected[i]) << i;
        EXPECT_EQ(line.Facts(i).dDiff, doc.Points()[i].dMileage - dPrev) << i;
        dPrev = doc.Points()[i].dMileage;
    }
    EXPECT_EQ(line.NotOnLineCount(), 1);
    EXPECT_EQ(line.UnreadableCount(), 3);
    EXPECT_TRUE(line.Facts(0).bStake);
    EXPECT_FALSE(line.Facts(2).bStake);
    ASSERT_EQ(doc.Stakes().size(), 3);
    // A span's length is the 3D distance from the previous stake. J01 (0,0,100) to J02 (100,0,101)
    // is sqrt(100² + 1²).
    EXPECT_DOUBLE_EQ(line.SpanLength(1), std::sqrt(100.0 * 100 + 1));
    // Stake mileage adds up the spans: J3's is sqrt(10001) + sqrt(10004), J02 to J3 rising by -2.
    EXPECT_DOUBLE_EQ(line.StakeMileage(2), line.SpanLength(1) + line.SpanLength(2));
    // The line's length must equal the document's own StakeLineLength.
    EXPECT_DOUBLE_EQ(line.Length(), doc.StakeLineLength());
    EXPECT_EQ(GisFaultText(EGisFault::NotOnLine), "不在线路上");
    EXPECT_EQ(GisFaultText(EGisFault::UnreadableName), "点名有误");
}

// GeoPackage ------------------------------------------------------------------------

TEST_F(GisExampleLine, GeoPackageHasFourLayersInTheChosenSystem)
{
    const QString strFile = Output("line.gpkg");
    // The summary on stdout gives the point and stake counts, the system, and the fault counts.
    EXPECT_EQ(QString::fromUtf8(Line().runs.value("line.gpkg").out),
              "points 600, stakes 14, EPSG:4548 CGCS2000 / 3-degree Gauss-Kruger CM 117E, "
              "faults 0 (not on the line 0, unreadable names 0)\n");
    // ogrinfo -q lists the four layers in this order, all with 3D geometry.
    const QString info = QString::fromUtf8(RunTool("ogrinfo", {"-q", strFile}).out);
    EXPECT_TRUE(info.contains("1: stakes (3D Point)")) << info.toStdString();
    EXPECT_TRUE(info.contains("2: line (3D Line String)")) << info.toStdString();
    EXPECT_TRUE(info.contains("3: spans (3D Line String)")) << info.toStdString();
    EXPECT_TRUE(info.contains("4: points (3D Point)")) << info.toStdString();
    for (const char* pszLayer : {"stakes", "line", "spans", "points"}) {
        const QString summary = QString::fromUtf8(RunTool("ogrinfo", {"-so", strFile, pszLayer}).out);
        EXPECT_TRUE(summary.contains("ID[\"EPSG\",4548]")) << summary.toStdString();
        // A spatial index holding every feature.
        const QString sql = QStringLiteral("SELECT (SELECT count(*) FROM rtree_%1_geom) AS n, "
                                           "(SELECT count(*) FROM %1) AS m").arg(pszLayer);
        const CToolRun run = RunTool("ogrinfo", {"-q", strFile, "-sql", sql});
        const QString out = QString::fromUtf8(run.out);
        // Takes the text after "n (Integer) = " up to the end of that line.
        const QString n = out.section("n (Integer) = ", 1).section(u'\n', 0, 0);
        const QString m = out.section("m (Integer) = ", 1).section(u'\n', 0, 0);
        EXPECT_FALSE(n.isEmpty()) << out.toStdString() << run.err.toStdString();
        EXPECT_EQ(n, m) << pszLayer;
    }
}

TEST_F(GisExampleLine, GeoPackagePointsCarryTheListAndTheirPlanePosition)
{
    const QVector<COgrFeature> points = OgrFeatures(Output("line.gpkg"), "points");
    ExpectListAttributes(points);
    const CStakePntArray& recs = Line().doc.Points();
    ASSERT_EQ(points.size(), recs.size());
    for (int i = 0; i < points.size(); ++i) {
        // x east, y north, z the height: the file's numbers unchanged.
        const QVector<CXyz> xyz = points[i].Coordinates();
        ASSERT_EQ(xyz.size(), 1);
        // The GeoPackage stores x as the file's Y (east) and y as its X (north), both unchanged.
        EXPECT_EQ(xyz[0][0], recs[i].dY);
        EXPECT_EQ(xyz[0][1], recs[i].dX);
        EXPECT_EQ(xyz[0][2], recs[i].dH);
    }
}

TEST_F(GisExampleLine, GeoPackageStakesLineAndSpans)
{
    const QString strFile = Output("line.gpkg");
    const CStakePntArray& stakes = Line().doc.Stakes();
    const QVector<COgrFeature> features = OgrFeatures(strFile, "stakes");
    ASSERT_EQ(features.size(), stakes.size());
    for (int i = 0; i < stakes.size(); ++i) {
        EXPECT_EQ(features[i].fields.value("seq"), QString::number(i + 1));
        EXPECT_EQ(features[i].fields.value("name"), stakes[i].strName);
        // A stake's mileage is the list's mileage of its record.
        const int nRow = Line().rowOfName.value(stakes[i].strName, -1);
        ASSERT_GE(nRow, 0);
        EXPECT_EQ(FormatFixed(features[i].fields.value("mileage").toDouble(), 3), Line().rows[nRow][5]);
        EXPECT_EQ(features[i].Coordinates().value(0), (CXyz{stakes[i].dY, stakes[i].dX, stakes[i].dH}));
    }
    const QVector<COgrFeature> line = OgrFeatures(strFile, "line");
    ASSERT_EQ(line.size(), 1);
    ASSERT_EQ(line[0].Coordinates().size(), stakes.size());
    EXPECT_EQ(line[0].fields.value("stakes"), "14");
    EXPECT_EQ(FormatFixed(line[0].fields.value("length").toDouble(), 3),
              FormatFixed(Line().rows.last()[5].toDouble(), 3)); // the last stake ends the example line
    const QVector<COgrFeature> spans = OgrFeatures(strFile, "spans");
    // There is one span for each pair of consecutive stakes.
    ASSERT_EQ(spans.size(), stakes.size() - 1);
    double dSum = 0;
    for (int i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].fields.value("from_stake"), stakes[i].strName);
        EXPECT_EQ(spans[i].fields.value("to_stake"), stakes[i + 1].strName);
        const QVector<CXyz> ends = spans[i].Coordinates();
        ASSERT_EQ(ends.size(), 2);
        EXPECT_EQ(ends[1], (CXyz{stakes[i + 1].dY, stakes[i + 1].dX, stakes[i + 1].dH}));
        dSum += spans[i].fields.value("length").toDouble();
    }
    // The span lengths must add up to the line's length, to within rounding.
    EXPECT_NEAR(dSum, line[0].fields.value("length").toDouble(), 1e-6);
}

// GeoJSON ---------------------------------------------------------------------------

TEST_F(GisExampleLine, GeoJsonPointsAndLineOnWgs84)
{
    const QString strFile = Output("line.geojson");
    QVector<COgrFeature> features = OgrFeatures(strFile);
    // The GeoJSON holds every point in list order, then the line as its last feature.
    ASSERT_EQ(features.size(), Line().rows.size() + 1);
    const COgrFeature line = features.takeLast();
    ExpectListAttributes(features);
    const CStakePntArray& recs = Line().doc.Points();
    ASSERT_EQ(Line().pointLonLat.size(), recs.size());
    for (int i = 0; i < features.size(); ++i) {
        SCOPED_TRACE(recs[i].strName.toStdString());
        ExpectLonLat(features[i].Coordinates().value(0), Line().pointLonLat[i], recs[i].dH);
    }
    EXPECT_EQ(line.fields.value("type_text"), "线路");
    const QVector<CXyz> path = line.Coordinates();
    ASSERT_EQ(path.size(), Line().stakeLonLat.size());
    for (int i = 0; i < path.size(); ++i)
        ExpectLonLat(path[i], Line().stakeLonLat[i], Line().doc.Stakes()[i].dH);
    // RFC 7946: WGS84 without a "crs" member.
    const QJsonObject json = QJsonDocument::fromJson(ReadBytes(strFile)).object();
    EXPECT_EQ(json.value("type").toString(), "FeatureCollection");
    EXPECT_FALSE(json.contains("crs"));
}

// KML -------------------------------------------------------------------------------

TEST_F(GisExampleLine, KmlRedLineYellowStakesAndAFolderPerPointType)
{
    const CKml kml = ReadKml(Output("line.kml"));
    ASSERT_TRUE(kml.strError.isEmpty()) << kml.strError.toStdString();
    EXPECT_EQ(kml.strDocumentName, "line");

    const CKmlFolder* pLine = kml.Folder("line");
    ASSERT_TRUE(pLine);
    EXPECT_EQ(pLine->strName, "线路");
    ASSERT_EQ(pLine->placemarks.size(), 1);
    EXPECT_EQ(pLine->placemarks[0].strStyle, "#line");
    // The colour ff0000ff is opaque, with blue 0, green 0 and red ff.
    EXPECT_EQ(kml.lineColor.value("line"), "ff0000ff"); // red
    const CStakePntArray& stakes = Line().doc.Stakes();
    ASSERT_EQ(pLine->placemarks[0].coords.size(), stakes.size());
    for (int i = 0; i < stakes.size(); ++i)
        ExpectLonLat(pLine->placemarks[0].coords[i], Line().stakeLonLat[i], stakes[i].dH);

    const CKmlFolder* pStakes = kml.Folder("stakes");
    ASSERT_TRUE(pStakes);
    EXPECT_EQ(pStakes->strName, "桩位");
    ASSERT_EQ(pStakes->placemarks.size(), stakes.size());
    for (int i = 0; i < stakes.size(); ++i) {
        EXPECT_EQ(pStakes->placemarks[i].strName, stakes[i].strName);
        EXPECT_EQ(pStakes->placemarks[i].strStyle, "#stake");
        ExpectLonLat(pStakes->placemarks[i].coords.value(0), Line().stakeLonLat[i], stakes[i].dH);
    }
    // The colour ff00ffff is opaque, with blue 0 and green and red at ff.
    EXPECT_EQ(kml.iconColor.value("stake"), "ff00ffff"); // yellow

    // Every other point once, in the folder of its type, in the list's colour.
    const CStakePntArray& recs = Line().doc.Points();
    int nPlacemarks = 0;
    // A type folder may be missing when no point has that type. Stakes sit in the stakes folder,
    // not here, so the placemarks counted here are the points minus the stakes.
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t) {
        const QString strId = QStringLiteral("type%1").arg(t);
        const CKmlFolder* pFolder = kml.Folder(strId);
        if (!pFolder)
            continue;
        EXPECT_EQ(pFolder->strName, FeatureTypeName(t));
        EXPECT_EQ(kml.iconColor.value(strId), KmlColor(TypeRowColor(t)));
        for (const CKmlPlacemark& pm : pFolder->placemarks) {
            SCOPED_TRACE(pm.strName.toStdString());
            const int i = Line().rowOfName.value(pm.strName, -1);
            ASSERT_GE(i, 0);
            const QStringList& row = Line().rows[i];
            EXPECT_EQ(recs[i].nType, t);
            EXPECT_EQ(pm.strStyle, "#" + strId);
            // The description joins the list's name, type text, mileage, H and remark, separated
            // by <br/>.
            EXPECT_EQ(pm.strDescription, QStringLiteral("点名: %1<br/>点类型: %2<br/>里程: %3<br/>H: %4<br/>备注: %5")
                                             .arg(row[1], row[7], row[5], row[4], row[8]));
            ExpectLonLat(pm.coords.value(0), Line().pointLonLat[i], recs[i].dH);
            ++nPlacemarks;
        }
    }
    EXPECT_EQ(nPlacemarks, recs.size() - stakes.size());
    // There must be at least 10 folders: the line folder, the stakes folder and at least 8 type
    // folders.
    EXPECT_GE(kml.folders.size(), 10);
}

// DXF -------------------------------------------------------------------------------

TEST_F(GisExampleLine, DxfReadByEzdxf)
{
    const CDxfReading dxf = ReadDxfWithEzdxf(Python(), Output("labels.dxf"));
    ASSERT_EQ(dxf.nExit, 0) << dxf.strError.toStdString();
    // AC1021 is DXF's code for the 2007 format, whose texts are UTF-8.
    EXPECT_EQ(dxf.strVersion, "AC1021"); // texts in UTF-8
    EXPECT_EQ(dxf.nAuditErrors, 0);
    for (const char* pszLayer : {"线路", "桩号", "点名", "拐桩", "直线桩", "碎步点", "房屋", "河流", "道路", "水塘"})
        EXPECT_TRUE(dxf.arrLayers.contains(QString::fromUtf8(pszLayer))) << pszLayer << dxf.arrLayers.join(u' ').toStdString();

    const CStakePntArray& stakes = Line().doc.Stakes();
    const CStakePntArray& recs = Line().doc.Points();
    // The stake line, the stakes' names, then each point and its name.
    ASSERT_EQ(dxf.entities.size(), 1 + stakes.size() + 2 * recs.size());
    const CDxfEntity& path = dxf.entities[0];
    EXPECT_EQ(path.strType, "POLYLINE");
    EXPECT_EQ(path.strLayer, "线路");
    ASSERT_EQ(path.points.size(), stakes.size());
    for (int i = 0; i < stakes.size(); ++i) {
        EXPECT_EQ(path.points[i], (CXyz{stakes[i].dY, stakes[i].dX, stakes[i].dH}));
        const CDxfEntity& name = dxf.entities[1 + i];
        EXPECT_EQ(name.strType, "MTEXT");
        EXPECT_EQ(name.strLayer, "桩号");
        EXPECT_EQ(name.strText, stakes[i].strName);
        EXPECT_EQ(name.points.value(0), (CXyz{stakes[i].dY, stakes[i].dX, stakes[i].dH}));
    }
    for (int i = 0; i < recs.size(); ++i) {
        // Point i's pair starts after the polyline and the stake names.
        const CDxfEntity& point = dxf.entities[1 + stakes.size() + 2 * i];
        const CDxfEntity& label = dxf.entities[2 + stakes.size() + 2 * i];
        SCOPED_TRACE(recs[i].strName.toStdString());
        EXPECT_EQ(point.strType, "POINT");
        EXPECT_EQ(point.strLayer, FeatureTypeName(recs[i].nType));
        EXPECT_EQ(point.points.value(0), (CXyz{recs[i].dY, recs[i].dX, recs[i].dH}));
        EXPECT_EQ(label.strType, "MTEXT");
        EXPECT_EQ(label.strLayer, "点名");
        EXPECT_EQ(label.strText, recs[i].strName);
    }
}

TEST_F(GisExampleLine, DxfReadByGdal)
{
    // GDAL 3.6 reads a DXF's texts by its code page only: it is told that
    // this 2007 drawing's texts are UTF-8, as the format has them.
    const QVector<COgrFeature> entities = OgrFeatures(Output("labels.dxf"), QString(), {"DXF_ENCODING=UTF-8"});
    const CStakePntArray& stakes = Line().doc.Stakes();
    const CStakePntArray& recs = Line().doc.Points();
    // GDAL must see the same number of entities, in the same order, as ezdxf.
    ASSERT_EQ(entities.size(), 1 + stakes.size() + 2 * recs.size());
    EXPECT_EQ(entities[0].fields.value("Layer"), "线路");
    EXPECT_EQ(entities[0].Coordinates().size(), stakes.size());
    for (int i = 0; i < recs.size(); ++i) {
        const COgrFeature& point = entities[1 + stakes.size() + 2 * i];
        const COgrFeature& label = entities[2 + stakes.size() + 2 * i];
        EXPECT_EQ(point.fields.value("Layer"), FeatureTypeName(recs[i].nType));
        EXPECT_EQ(point.Coordinates().value(0), (CXyz{recs[i].dY, recs[i].dX, recs[i].dH}));
        EXPECT_EQ(label.fields.value("Text"), recs[i].strName);
    }
}

TEST_F(GisExampleLine, DxfWithoutLabelsHasOnlyTheStakesNames)
{
    // Without --labels there are no point names: every point is still drawn, but MTEXT appears
    // only for the stakes.
    const CDxfReading dxf = ReadDxfWithEzdxf(Python(), Output("line.dxf"));
    ASSERT_EQ(dxf.nExit, 0) << dxf.strError.toStdString();
    int nPoints = 0, nTexts = 0;
    for (const CDxfEntity& e : dxf.entities) {
        nPoints += e.strType == "POINT";
        nTexts += e.strType == "MTEXT";
        EXPECT_NE(e.strLayer, "点名");
    }
    EXPECT_EQ(nPoints, Line().doc.Points().size());
    EXPECT_EQ(nTexts, Line().doc.Stakes().size());
}

// Faults, zone numbers, the command line ------------------------------------------------

class GisCommand : public ::testing::Test
{
protected:
    // Each test of this fixture gets its own fresh temporary folder.
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }
    QTemporaryDir m_dir;
};

TEST_F(GisCommand, PointsWithFaultsAreExportedMarkedAndCounted)
{
    // The file has two stakes, a point on the J01–J02 span, a point naming stakes that do not
    // exist, and a name that cannot be read.
    WriteBytes(Path("faults.dat"), "0,0,100,J01\n"
                                   "100,0,101,J02\n"
                                   "50,1,100,J01_J02-001\n"
                                   "60,2,100,X99_X98-002\n"
                                   "70,3,100,ABCDEFG\n");
    // There are 2 faults in all: 1 point off the line plus 1 unreadable name.
    const char* const SUMMARY = "points 5, stakes 2, EPSG:4548 CGCS2000 / 3-degree Gauss-Kruger CM 117E, "
                                "faults 2 (not on the line 1, unreadable names 1)\n";
    for (const char* pszOut : {"f.gpkg", "f.geojson", "f.kml", "f.dxf"}) {
        // --no-warnings must keep stderr empty, whatever the format.
        const CRun run = RunCli({"gis", Path("faults.dat"), "-o", Path(pszOut), "--cm", "117", "--no-warnings"});
        EXPECT_EQ(run.nExit, 0) << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out), SUMMARY) << pszOut;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    const QVector<COgrFeature> points = OgrFeatures(Path("f.gpkg"), "points");
    ASSERT_EQ(points.size(), 5);
    EXPECT_EQ(points[2].fields.value("fault"), "(null)");
    EXPECT_EQ(points[3].fields.value("fault"), "不在线路上");
    // The point that is not on the line keeps its type, 3.
    EXPECT_EQ(points[3].fields.value("type"), "3");
    EXPECT_EQ(points[4].fields.value("fault"), "点名有误");
    // The point with the unreadable name gets type 0.
    EXPECT_EQ(points[4].fields.value("type"), "0");
    const QVector<COgrFeature> json = OgrFeatures(Path("f.geojson"));
    // There are 6 features: the 5 points plus the line.
    ASSERT_EQ(json.size(), 6);
    EXPECT_EQ(json[3].fields.value("fault"), "不在线路上");
    EXPECT_EQ(json[4].fields.value("fault"), "点名有误");

    const CKml kml = ReadKml(Path("f.kml"));
    ASSERT_TRUE(kml.Folder("type3") && kml.Folder("type0"));
    EXPECT_EQ(kml.Folder("type3")->placemarks.size(), 2);
    // The second type-3 placemark is the faulty point, so its description ends with the fault
    // line.
    EXPECT_TRUE(kml.Folder("type3")->placemarks[1].strDescription.endsWith("<br/>错误: 不在线路上"));
    EXPECT_TRUE(kml.Folder("type0")->placemarks[0].strDescription.endsWith("<br/>错误: 点名有误"));

    const CDxfReading dxf = ReadDxfWithEzdxf(Python(), Path("f.dxf"));
    QStringList arrPointLayers;
    for (const CDxfEntity& e : dxf.entities)
        if (e.strType == "POINT")
            arrPointLayers << e.strLayer;
    // In the DXF, a faulty point's layer is its type name followed by the fault in brackets.
    EXPECT_EQ(arrPointLayers, QStringList({"拐桩", "拐桩", "碎步点", "碎步点(不在线路上)", "未知地物(点名有误)"}));
}

TEST_F(GisCommand, NamesWithQuotesBackslashesAndChineseSurviveEveryFormat)
{
    // The name holds a backslash, XML and HTML special characters, a double quote, a comma and
    // Chinese text. The name is everything after the third comma, so the comma stays part of it.
    const QString strOdd = QStringLiteral("J\\1-001<&>\"x\\y,房");
    // The stakes are named J\1 and J"2, and the odd point refers to J\1.
    WriteBytes(Path("odd.dat"), QStringLiteral("0,0,100,J\\1\n100,0,101,J\"2\n50,1,100,%1\n").arg(strOdd).toUtf8());
    for (const char* pszOut : {"odd.gpkg", "odd.geojson", "odd.kml", "odd.dxf"})
        ASSERT_EQ(RunCli({"gis", Path("odd.dat"), "-o", Path(pszOut), "--cm", "117", "--labels", "--no-warnings"}).nExit,
                  0);
    const QStringList names = {"J\\1", "J\"2", strOdd};
    for (const char* pszOut : {"odd.gpkg", "odd.geojson"}) {
        const QVector<COgrFeature> points = OgrFeatures(Path(pszOut), pszOut[4] == 'g' ? "points" : QString());
        ASSERT_GE(points.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(points[i].fields.value("name"), names[i]) << pszOut;
    }
    const CKml kml = ReadKml(Path("odd.kml"));
    ASSERT_TRUE(kml.Folder("stakes") && kml.Folder("type0"));
    EXPECT_EQ(kml.Folder("stakes")->placemarks.value(1).strName, names[1]);
    EXPECT_EQ(kml.Folder("type0")->placemarks.value(0).strName, strOdd);
    // In the KML description the name appears HTML-escaped.
    EXPECT_TRUE(kml.Folder("type0")->placemarks.value(0).strDescription.startsWith("点名: " + strOdd.toHtmlEscaped()));

    // Both ezdxf and GDAL must read back exactly the three names as label texts.
    QStringList arrEzdxf, arrGdal;
    for (const CDxfEntity& e : ReadDxfWithEzdxf(Python(), Path("odd.dxf")).entities)
        if (e.strLayer == "点名")
            arrEzdxf << e.strText;
    for (const COgrFeature& f : OgrFeatures(Path("odd.dxf"), QString(), {"DXF_ENCODING=UTF-8"}))
        if (f.fields.value("Layer") == "点名")
            arrGdal << f.fields.value("Text");
    EXPECT_EQ(arrEzdxf, names);
    EXPECT_EQ(arrGdal, names);
}

TEST_F(GisCommand, TheZoneNumberInFrontOfYGivesTheSystem)
{
    // The example line with the zone number 39 in front of Y lands where the
    // line without it does on the zone of CM 117°E.
    QByteArray prefixed;
    // This builds a copy of the example line with 39000000 added to Y, keeping the rest of each
    // row, name included, as it was.
    for (const QByteArray& line : ReadBytes(STAKORA_EXAMPLE_LINE).split('\n')) {
        const QList<QByteArray> v = line.split(',');
        if (v.size() < 4)
            continue;
        // nName is the offset just past the third comma: the lengths of the three fields plus
        // their three commas.
        const qsizetype nName = v[0].size() + v[1].size() + v[2].size() + 3;
        // The new Y is written with three decimals.
        prefixed += v[0] + ',' + QByteArray::number(v[1].toDouble() + 39000000.0, 'f', 3) + ',' + v[2] + ','
            + line.mid(nName) + '\n';
    }
    WriteBytes(Path("zone39.dat"), prefixed);
    // Without --cm or --crs, the system comes from the zone number in Y: EPSG:4527.
    const CRun run = RunCli({"gis", Path("zone39.dat"), "-o", Path("zone39.geojson")});
    ASSERT_EQ(run.nExit, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("EPSG:4527 CGCS2000 / 3-degree Gauss-Kruger zone 39")) << run.out.toStdString();
    EXPECT_EQ(RunCli({"gis", Path("zone39.dat"), "-o", Path("cm.geojson"), "--cm", "117"}).nExit, 0);
    ASSERT_EQ(RunCli({"gis", STAKORA_EXAMPLE_LINE, "-o", Path("plain.geojson"), "--cm", "117"}).nExit, 0);
    const QVector<COgrFeature> a = OgrFeatures(Path("zone39.geojson"));
    const QVector<COgrFeature> b = OgrFeatures(Path("plain.geojson"));
    const QVector<COgrFeature> c = OgrFeatures(Path("cm.geojson"));
    // Each file has 601 features: the 600 points plus the line.
    ASSERT_EQ(a.size(), 601);
    ASSERT_EQ(b.size(), 601);
    ASSERT_EQ(c.size(), 601);
    for (int i = 0; i < 600; ++i) {
        const CXyz p = a[i].Coordinates().value(0), q = b[i].Coordinates().value(0), r = c[i].Coordinates().value(0);
        EXPECT_NEAR(p[0], q[0], 1e-9);
        EXPECT_NEAR(p[1], q[1], 1e-9);
        // With --cm 117 the zone-numbered file must give exactly what automatic detection gave;
        // the plain file only has to agree to 1e-9.
        EXPECT_EQ(p, r);
    }
    // A central meridian that is not the zone's is refused.
    const CRun wrong = RunCli({"gis", Path("zone39.dat"), "-o", Path("wrong.geojson"), "--cm", "120"});
    EXPECT_EQ(wrong.nExit, 2);
    EXPECT_TRUE(wrong.err.contains("zone number 39")) << wrong.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("wrong.geojson")));
}

TEST_F(GisCommand, LinesOfFewerThanTwoStakesExportTheirPoints)
{
    // one.dat has a single stake, J01; none.dat has no stakes at all.
    WriteBytes(Path("one.dat"), "0,0,100,J01\n50,1,100,J01-001g1\n");
    WriteBytes(Path("none.dat"), "50,1,100,J01-001g1\n60,1,100,J01-002g1\n");
    for (const char* pszLine : {"one", "none"}) {
        for (const char* pszSuffix : {"gpkg", "geojson", "kml", "dxf"}) {
            const QString strOut = Path(QStringLiteral("%1.%2").arg(pszLine, pszSuffix));
            const CRun run = RunCli({"gis", Path(QString::fromLatin1(pszLine) + ".dat"), "-o", strOut, "--cm", "117",
                                     "--no-warnings"});
            EXPECT_EQ(run.nExit, 0) << strOut.toStdString() << run.err.toStdString();
        }
    }
    EXPECT_EQ(OgrFeatures(Path("one.gpkg"), "points").size(), 2);
    EXPECT_EQ(OgrFeatures(Path("one.gpkg"), "stakes").size(), 1);
    // With one stake there is still a stakes layer, but no line and no spans.
    EXPECT_TRUE(OgrFeatures(Path("one.gpkg"), "line").isEmpty());
    EXPECT_TRUE(OgrFeatures(Path("one.gpkg"), "spans").isEmpty());
    // Without stakes every point is off the line, and says so.
    const QVector<COgrFeature> json = OgrFeatures(Path("none.geojson"));
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[0].fields.value("fault"), "不在线路上");
}

TEST_F(GisCommand, APositionOutsideTheSystemIsReportedForWgs84)
{
    // A Y of 900000000000 cannot be turned into longitude and latitude in EPSG:4548. KML and
    // GeoJSON exit with 1, naming the point and its X and Y, and leave no file.
    WriteBytes(Path("far.dat"), "0,0,100,J01\n50,900000000000,100,J01-001g1\n100,0,100,J02\n");
    for (const char* pszOut : {"far.kml", "far.geojson"}) {
        const CRun run = RunCli({"gis", Path("far.dat"), "-o", Path(pszOut), "--cm", "117", "--no-warnings"});
        EXPECT_EQ(run.nExit, 1);
        EXPECT_TRUE(run.err.contains("点J01-001g1(X=50.000, Y=900000000000.000)无法在EPSG:4548中换算为经纬度"))
            << run.err.toStdString();
    }
    // The plane formats keep the numbers as they are.
    EXPECT_EQ(RunCli({"gis", Path("far.dat"), "-o", Path("far.gpkg"), "--cm", "117", "--no-warnings"}).nExit, 0);
    // Only the input and the GeoPackage remain: the failed exports left no file.
    EXPECT_EQ(FileNames(m_dir.path()), QStringList({"far.dat", "far.gpkg"}));
}

TEST_F(GisCommand, AFullDiskFailsTheExportAndLeavesTheOldFile)
{
    // Files may grow to 4 KiB only, as on a full disk; each export is bigger.
    for (const char* pszOut : {"full.gpkg", "full.geojson", "full.kml", "full.dxf"}) {
        WriteBytes(Path(pszOut), "the export before");
        QProcess proc;
        // The modifier runs in the child before the CLI starts. Ignoring SIGXFSZ makes a write
        // past the limit fail with an error instead of killing the process, and RLIMIT_FSIZE caps
        // every file at 4096 bytes.
        proc.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &rl);
        });
        proc.start(STAKORA_CLI, {"gis", STAKORA_EXAMPLE_LINE, "-o", Path(pszOut), "--cm", "117"});
        // The wait is capped at 60 seconds.
        proc.waitForFinished(60000);
        const QByteArray err = proc.readAllStandardError();
        EXPECT_EQ(proc.exitCode(), 1) << pszOut << err.toStdString();
        EXPECT_TRUE(err.startsWith("stakora-cli: 无法写入文件")) << err.toStdString();
        EXPECT_TRUE(proc.readAllStandardOutput().isEmpty());
        // The old contents must survive, and no work file may remain beside the target.
        EXPECT_EQ(ReadBytes(Path(pszOut)), "the export before");
        EXPECT_EQ(FileNames(m_dir.path()), QStringList({QString::fromLatin1(pszOut)}));
        // The target is removed so that the next format's folder check sees only its own file.
        QFile::remove(Path(pszOut));
    }
}

TEST_F(GisCommand, UsageErrors)
{
    const QString strLine = QStringLiteral(STAKORA_EXAMPLE_LINE);
    // Every case must exit with 2, print its message and the usage, and write nothing in the test
    // folder.
    const struct
    {
        QStringList args;
        const char* pszMessage;
    } cases[] = {
        {{"gis", strLine}, "gis needs -o"},
        {{"gis", "-o", Path("a.gpkg")}, "gis takes one point file"},
        {{"gis", strLine, strLine, "-o", Path("a.gpkg")}, "gis takes one point file"},
        {{"gis", strLine, "-o", Path("a.shp"), "--cm", "117"}, "-o takes a file ending in"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--cm", "117", "--crs", "EPSG:4548"}, "not both"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--cm", "118"}, "--cm takes the central meridian"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--cm", "east"}, "--cm takes the central meridian"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--crs", "4548x"}, "--crs takes EPSG:NNNN"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--crs", "EPSG:4326"}, "不是平面坐标系"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--crs", "EPSG:999999"}, "EPSG:999999"},
        {{"gis", strLine, "-o", Path("a.gpkg")}, "carry no zone number"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--cm"}, "--cm needs a value"},
        {{"gis", strLine, "-o", Path("a.gpkg"), "--label"}, "unknown option --label"},
    };
    for (const auto& c : cases) {
        const CRun run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.pszMessage)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: stakora-cli")) << run.err.toStdString();
    }
    EXPECT_TRUE(FileNames(m_dir.path()).isEmpty());
}

// Failures while running must exit with 1, start stderr with the program's name, say why, print
// nothing on stdout, and create nothing.
TEST_F(GisCommand, FailuresSayWhyAndWriteNothing)
{
    const QString strLine = QStringLiteral(STAKORA_EXAMPLE_LINE);
    // A folder named like a GeoPackage stands where the output file should go.
    QDir(m_dir.path()).mkdir("folder.gpkg");
    // A file holding only a newline reads as an empty point list.
    WriteBytes(Path("empty.dat"), "\n");
    const struct
    {
        QStringList args;
        const char* pszMessage;
    } cases[] = {
        {{"gis", Path("missing.dat"), "-o", Path("a.gpkg"), "--cm", "117"}, "cannot read"},
        {{"gis", strLine, "-o", Path("no/such/folder/a.gpkg"), "--cm", "117"}, "无法创建文件"},
        {{"gis", strLine, "-o", Path("folder.gpkg"), "--cm", "117"}, "这是一个文件夹"},
        {{"gis", Path("empty.dat"), "-o", Path("a.kml"), "--cm", "117"}, "点列表为空"},
    };
    for (const auto& c : cases) {
        const CRun run = RunCli(c.args);
        EXPECT_EQ(run.nExit, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("stakora-cli: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.pszMessage)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Only the two prepared entries remain, and the folder is still empty.
    EXPECT_EQ(FileNames(m_dir.path()), QStringList({"empty.dat", "folder.gpkg"}));
    EXPECT_TRUE(FileNames(Path("folder.gpkg")).isEmpty());
}

// Writing through a work folder: cancel, replace, progress ---------------------------------

TEST_F(GisCommand, ACancelledExportLeavesTheOldFileAndNothingElse)
{
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    ASSERT_TRUE(doc.OpenFile(STAKORA_EXAMPLE_LINE).bOk);
    for (EGisFormat e : {EGisFormat::Kml, EGisFormat::GeoPackage, EGisFormat::GeoJson, EGisFormat::Dxf}) {
        const QString strTarget = Path("old." + GisFormatSuffix(e));
        WriteBytes(strTarget, "the export before");
        CGisExportOptions options;
        options.eFormat = e;
        options.nEpsg = 4548;
        // The callback returns true while nCalls is below nCancelAt, so it cancels on the 1st, 2nd
        // or 101st call. Every case is expected to end cancelled, so each format must report
        // progress more than 100 times.
        for (int nCancelAt : {0, 1, 100}) {
            int nCalls = 0;
            const CGisExportResult r = ExportGis(doc.Points(), doc.Stakes(), options, strTarget,
                                                 [&](qint64, qint64) { return nCalls++ < nCancelAt; });
            EXPECT_FALSE(r.bOk);
            EXPECT_TRUE(r.bCancelled) << nCancelAt;
            EXPECT_EQ(r.strError, "导出已取消");
            EXPECT_EQ(ReadBytes(strTarget), "the export before");
            // A cancelled export must leave only the old target: no work file.
            EXPECT_EQ(FileNames(m_dir.path()), QStringList({QFileInfo(strTarget).fileName()}));
        }
        QFile::remove(strTarget);
    }
}

TEST_F(GisCommand, ProgressRunsToTheEndAndTheTargetKeepsItsPermissions)
{
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    ASSERT_TRUE(doc.OpenFile(STAKORA_EXAMPLE_LINE).bOk);
    for (EGisFormat e : {EGisFormat::Kml, EGisFormat::GeoPackage, EGisFormat::GeoJson, EGisFormat::Dxf}) {
        const QString strTarget = Path("line." + GisFormatSuffix(e));
        WriteBytes(strTarget, "old");
        // The target gets owner read and write plus group read; the export must replace its
        // contents but keep these permissions.
        const QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QFile::setPermissions(strTarget, perms);
        CGisExportOptions options;
        options.eFormat = e;
        options.nEpsg = 4548;
        qint64 nLast = -1, nTotal = 0;
        bool bMonotonic = true;
        const CGisExportResult r = ExportGis(doc.Points(), doc.Stakes(), options, strTarget,
                                             [&](qint64 nDone, qint64 n) {
                                                 bMonotonic = bMonotonic && nDone >= nLast && nDone <= n;
                                                 nLast = nDone;
                                                 nTotal = n;
                                                 return true;
                                             });
        ASSERT_TRUE(r.bOk) << r.strError.toStdString();
        EXPECT_TRUE(bMonotonic);
        EXPECT_GT(nTotal, 600);
        // The last report must show all the work done.
        EXPECT_EQ(nLast, nTotal);
        EXPECT_EQ(r.nPoints, 600);
        EXPECT_EQ(r.nStakes, 14);
        EXPECT_EQ(r.strCrsName, "CGCS2000 / 3-degree Gauss-Kruger CM 117E");
        EXPECT_NE(ReadBytes(strTarget), "old");
        EXPECT_EQ(QFileInfo(strTarget).permissions(), perms);
    }
    // Only the four targets remain, listed in name order.
    EXPECT_EQ(FileNames(m_dir.path()), QStringList({"line.dxf", "line.geojson", "line.gpkg", "line.kml"}));
}
