// The gis command of stakora-cli, twin of the window's GIS/CAD export:
//
//   gis FILE.dat -o OUT.kml|gpkg|geojson|dxf [--crs EPSG:NNNN | --cm DEG]
//       [--labels] [--no-warnings]
#pragma once

#include <QString>
#include <QStringList>

// Loads FILE as the open command does and exports it in the format of OUT's
// suffix. The plane system is --crs, or the CGCS2000 3° zone of the central
// meridian --cm (with the zone number in front of Y when the Y values carry
// it), or, without either, the system the Y values' zone number gives.
// Check messages go to standard error. Prints one summary line on success. Returns the exit status: 0 done, 1 the
// point file could not be read or the export failed (the reason on standard
// error), 2 a usage error (*pUsageError says what).
int RunGisCommand(const QStringList& arrArgs, QString* pUsageError);
