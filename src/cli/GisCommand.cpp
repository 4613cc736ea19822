/*
 * Runs the gis command: parses its options, loads one point file and exports its points and stakes
 * to a KML, GeoPackage, GeoJSON or DXF file, chosen by the ending of the output path. The
 * coordinate system comes from --crs, from --cm checked against the zone number in the Y values,
 * or from the Y values alone. A summary line of the result goes to standard output.
 */
#include "cli/GisCommand.h"

#include "cli/MessagePrinter.h"
#include "files/StakoraDoc.h"
#include "gis/GisCrs.h"
#include "gis/GisExport.h"

#include <cstdio>

namespace {

void PrintError(const QString& strText)
{
    std::fprintf(stderr, "stakora-cli: %s\n", strText.toUtf8().constData());
}

} // namespace

int RunGisCommand(const QStringList& arrArgs, QString* pUsageError)
{
    auto Usage = [pUsageError](const QString& strWhat) {
        if (pUsageError)
            *pUsageError = strWhat;
        return 2;
    };

    QString strOut;
    QString strCrs;
    QString strCm;
    bool bLabels = false;
    bool bNoWarnings = false;
    QStringList arrFiles;
    for (qsizetype i = 0; i < arrArgs.size(); ++i) {
        const QString& a = arrArgs.at(i);
        if (a == QLatin1String("-o") || a == QLatin1String("--crs") || a == QLatin1String("--cm")) {
            if (i + 1 >= arrArgs.size())
                return Usage(QStringLiteral("%1 needs a value").arg(a));
            // The next argument is assigned to whichever of the three strings the option names.
            const QString& v = arrArgs.at(++i);
            (a == QLatin1String("-o") ? strOut : a == QLatin1String("--crs") ? strCrs : strCm) = v;
        } else if (a == QLatin1String("--labels")) {
            bLabels = true;
        } else if (a == QLatin1String("--no-warnings")) {
            bNoWarnings = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return Usage(QStringLiteral("unknown option %1").arg(a));
        } else {
            arrFiles << a;
        }
    }
    if (arrFiles.size() != 1)
        return Usage(QStringLiteral("gis takes one point file"));
    if (strOut.isEmpty())
        return Usage(QStringLiteral("gis needs -o OUT.kml, OUT.gpkg, OUT.geojson or OUT.dxf"));
    CGisExportOptions options;
    options.bLabels = bLabels;
    // The ending of OUT picks the format; any other ending is a usage error.
    if (!GisFormatOfPath(strOut, &options.eFormat))
        return Usage(QStringLiteral("-o takes a file ending in .kml, .gpkg, .geojson or .dxf, not %1").arg(strOut));
    if (!strCrs.isEmpty() && !strCm.isEmpty())
        return Usage(QStringLiteral("give --crs or --cm, not both"));
    int nCm = 0;
    if (!strCm.isEmpty()) {
        bool bOk = false;
        nCm = strCm.toInt(&bOk);
        // Cgcs2000Zone3Epsg giving 0 is taken to mean the value is not a 3-degree zone meridian.
        if (!bOk || Cgcs2000Zone3Epsg(nCm, false) == 0)
            return Usage(QStringLiteral("--cm takes the central meridian of a CGCS2000 3-degree zone "
                                        "(75, 78, ... 135), not %1").arg(strCm));
    }
    if (!strCrs.isEmpty()) {
        if (!ParseEpsgText(strCrs, &options.nEpsg))
            return Usage(QStringLiteral("--crs takes EPSG:NNNN, not %1").arg(strCrs));
        QString strWhy;
        // The code must parse and must also be one that DescribeEpsg can describe; otherwise its
        // reason is passed on.
        if (!DescribeEpsg(options.nEpsg, nullptr, &strWhy))
            return Usage(QStringLiteral("--crs %1: %2").arg(strCrs, strWhy));
    }

    CStakoraDoc doc;
    CMessagePrinter printer(doc);
    doc.Settings().bWarning = bNoWarnings ? 0 : 1;
    const CPointFileReport report = doc.OpenFile(arrFiles.first());
    if (!report.bOk) {
        PrintError(QStringLiteral("cannot read %1").arg(report.strError));
        return 1;
    }

    // The system: as given, or by the zone number the Y values carry.
    const int nZone = ZoneNumberOfY(doc.Points());
    // With --cm, a zone number carried in Y must match it: zone 39 means meridian 117, so --cm 117
    // passes and --cm 120 is refused with status 2, even though the file is already loaded. The
    // EPSG code then depends on whether Y carries the zone number.
    if (nCm) {
        if (nZone && nZone * 3 != nCm)
            return Usage(QStringLiteral("the Y values carry the zone number %1, which is not the 3-degree zone "
                                        "of --cm %2: give the system with --crs").arg(nZone).arg(nCm));
        options.nEpsg = Cgcs2000Zone3Epsg(nCm, nZone != 0);
    } else if (strCrs.isEmpty()) {
        // Without --crs or --cm, the code is guessed from the Y values, and a guess of 0 is a
        // usage error.
        options.nEpsg = GuessEpsgFromY(doc.Points());
        if (!options.nEpsg)
            return Usage(QStringLiteral("the Y values carry no zone number: give the system with "
                                        "--crs EPSG:NNNN or --cm DEG"));
    }

    const CGisExportResult result = ExportGis(doc.Points(), doc.Stakes(), options, strOut);
    if (!result.bOk) {
        PrintError(result.strError);
        return 1;
    }
    // Faults are printed as a total and, in brackets, as the counts of points not on the line and
    // of unreadable names.
    std::printf("points %d, stakes %d, %s %s, faults %d (not on the line %d, unreadable names %d)\n",
                result.nPoints, result.nStakes, EpsgText(options.nEpsg).toUtf8().constData(),
                result.strCrsName.toUtf8().constData(), result.FaultCount(), result.nNotOnLine,
                result.nUnreadable);
    std::fflush(stdout);
    return 0;
}
