// bench_gis FILE.dat: where the time of the GIS exports goes. Times the open
// command's load, then the GeoPackage and DXF exports of the loaded line, and
// beside them what GDAL alone takes to write as many bare points (no
// attributes, no style) with the same drivers: the GeoPackage with and
// without its spatial index, and the DXF.
#include "files/StakoraDoc.h"
#include "gis/GisExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>

namespace {

// Writes the points bare with a GDAL driver; seconds, or -1 on failure.
double BareGdal(const CStakePntArray& points, const char* pszDriver, const QString& strFile, const char* pszLco)
{
    // The timed span runs from the driver lookup to GDALClose, so each figure includes dataset
    // creation and the final write on close, as the library export's figure does.
    QElapsedTimer timer;
    timer.start();
    GDALDriver* pDriver = GetGDALDriverManager()->GetDriverByName(pszDriver);
    // Zero size, zero bands and GDT_Unknown is how GDAL creates a vector-only dataset; an
    // unregistered driver name or a failed create gives -1.
    GDALDataset* pDs = pDriver ? pDriver->Create(QFile::encodeName(strFile).constData(), 0, 0, 0, GDT_Unknown, nullptr)
                               : nullptr;
    if (!pDs)
        return -1;
    OGRSpatialReference srs;
    srs.importFromEPSG(4548);
    // With traditional GIS order, the first coordinate of a point is taken as x, whatever axis
    // order the EPSG definition declares.
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // The option list holds its own copy of the string, so it can be destroyed as soon as the
    // layer exists.
    char** papszLco = pszLco ? CSLAddString(nullptr, pszLco) : nullptr;
    const bool bDxf = QByteArray(pszDriver) == "DXF";
    // The DXF layer is named "entities" and gets no spatial reference; the GeoPackage layer is
    // named "points" and gets the reference.
    OGRLayer* pLayer = pDs->CreateLayer(bDxf ? "entities" : "points", bDxf ? nullptr : &srs, wkbPoint25D, papszLco);
    CSLDestroy(papszLco);
    // For the GeoPackage, all inserts go into one transaction committed after the loop, rather
    // than a commit per feature.
    if (!bDxf)
        pDs->StartTransaction();
    // One feature and one point serve every record: after SetGeometryDirectly the feature owns the
    // point, and pPoint is kept only to change its coordinates in place.
    OGRFeature f(pLayer->GetLayerDefn());
    auto* pPoint = new OGRPoint(0, 0, 0);
    f.SetGeometryDirectly(pPoint);
    for (const POWSTAKE_PNT_PROP& rec : points) {
        // The FID is reset before each insert so the driver assigns a fresh id instead of reusing
        // the one set by the previous CreateFeature.
        f.SetFID(OGRNullFID);
        // The record's dY is written as the point's x and dX as its y.
        pPoint->setX(rec.dY);
        pPoint->setY(rec.dX);
        pPoint->setZ(rec.dH);
        // A failed insert ends the timing with -1.
        if (pLayer->CreateFeature(&f) != OGRERR_NONE)
            return -1;
    }
    if (!bDxf)
        pDs->CommitTransaction();
    GDALClose(pDs);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_gis FILE.dat\n", stderr);
        return 2;
    }
    CStakoraDoc doc;
    doc.Settings().bWarning = 0;
    QElapsedTimer timer;
    timer.start();
    const CPointFileReport report = doc.OpenFile(QString::fromLocal8Bit(argv[1]));
    const double tLoad = timer.nsecsElapsed() / 1e9;
    if (!report.bOk) {
        std::fprintf(stderr, "%s\n", report.strError.toUtf8().constData());
        return 1;
    }
    std::printf("points %d, stakes %d\n", int(doc.Points().size()), int(doc.Stakes().size()));
    std::printf("load                        %8.3f s\n", tLoad);

    QTemporaryDir dir;
    // Each library export writes into the same temporary folder, named line. plus the format's
    // suffix; a failure stops the program with exit code 1.
    for (EGisFormat e : {EGisFormat::GeoPackage, EGisFormat::Dxf}) {
        CGisExportOptions options;
        options.eFormat = e;
        options.nEpsg = 4548;
        timer.restart();
        const CGisExportResult r = ExportGis(doc.Points(), doc.Stakes(), options,
                                             dir.filePath(QStringLiteral("line.") + GisFormatSuffix(e)));
        const double t = timer.nsecsElapsed() / 1e9;
        if (!r.bOk) {
            std::fprintf(stderr, "%s\n", r.strError.toUtf8().constData());
            return 1;
        }
        std::printf("export %-20s %8.3f s  export / load %.2f\n", qPrintable(GisFormatSuffix(e)), t, t / tLoad);
    }

    // Registers the drivers that BareGdal looks up by name.
    GDALAllRegister();
    // Each row names a printed label, a driver, a file in the temporary folder and an optional
    // layer creation option; SPATIAL_INDEX=NO on the second GeoPackage run separates the cost of
    // the spatial index.
    const struct
    {
        const char* pszWhat;
        const char* pszDriver;
        const char* pszFile;
        const char* pszLco;
    } bare[] = {
        {"GPKG bare points", "GPKG", "bare.gpkg", nullptr},
        {"GPKG bare, no index", "GPKG", "bare-noindex.gpkg", "SPATIAL_INDEX=NO"},
        {"DXF bare points", "DXF", "bare.dxf", nullptr},
    };
    for (const auto& b : bare) {
        const double t = BareGdal(doc.Points(), b.pszDriver, dir.filePath(QString::fromLatin1(b.pszFile)), b.pszLco);
        // A failed bare write is printed as -1 seconds and a negative ratio; the loop goes on.
        std::printf("GDAL alone: %-16s %8.3f s  / load %.2f\n", b.pszWhat, t, t / tLoad);
    }
    return 0;
}
