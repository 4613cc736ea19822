// The GIS, Google Earth and CAD exports of a loaded line, written with
// GDAL/OGR and PROJ:
//   KML         Google Earth: WGS84; the stake line as a red path, the stakes
//               as placemarks, every other point in a folder per point type
//               in the list's colours.
//   GeoPackage  GIS: the chosen system; layers stakes, line, spans, points.
//   GeoJSON     web maps (RFC 7946): WGS84; the points and the line.
//   DXF         CAD: the chosen system's metres, x east, y north, z = H;
//               layers by point type.
// The input is the point records and the stakes of a load. Every file is
// written in a temporary folder beside the target and replaces it only when
// complete: a failed or cancelled export leaves the old target untouched.
#pragma once

#include "gis/GisLine.h"

#include <QString>
#include <functional>

enum class EGisFormat
{
    Kml,
    GeoPackage,
    GeoJson,
    Dxf,
};

// The format of a file name by its suffix (.kml, .gpkg, .geojson, .dxf, any
// case); false for any other.
bool GisFormatOfPath(const QString& strPath, EGisFormat* pFormat);
// The suffix of a format, without the dot: "kml", "gpkg", "geojson", "dxf".
QString GisFormatSuffix(EGisFormat eFormat);

struct CGisExportOptions
{
    EGisFormat eFormat = EGisFormat::GeoPackage;
    int nEpsg = 0;        // the system of the point file's plane coordinates
    bool bLabels = false; // DXF: the points' names as text too (stakes always have theirs)
};

// Told how far the export is (units of work done of a total); returns false
// to cancel it.
using CGisProgress = std::function<bool(qint64 nDone, qint64 nTotal)>;

struct CGisExportResult
{
    bool bOk = false;
    bool bCancelled = false;
    QString strError;      // why it failed
    int nPoints = 0;       // points written
    int nStakes = 0;
    int nNotOnLine = 0;    // points written with the fault 不在线路上
    int nUnreadable = 0;   // points written with the fault 点名有误
    QString strCrsName;    // name of the plane system

    int FaultCount() const { return nNotOnLine + nUnreadable; }
};

CGisExportResult ExportGis(const CStakePntArray& points, const CStakePntArray& stakes,
                           const CGisExportOptions& options, const QString& strPath,
                           const CGisProgress& fnProgress = CGisProgress());
