// Coordinate systems of the GIS exports. The point files hold plane
// coordinates: X north, Y east, in metres, on a Gauss-Krüger projection —
// usually CGCS2000 with 3° zones, sometimes with the zone number in front of
// Y, sometimes another system that the user names by its EPSG code.
#pragma once

#include "model/StakePoint.h"

#include <QString>

// The CGCS2000 3° zones by central meridian, 75°E to 135°E.
constexpr int CGCS2000_CM_FIRST = 75;
constexpr int CGCS2000_CM_LAST = 135;
constexpr int CGCS2000_ZONE_COUNT = (CGCS2000_CM_LAST - CGCS2000_CM_FIRST) / 3 + 1;

// Central meridian of the k-th 3° zone of the list (k = 0 .. CGCS2000_ZONE_COUNT - 1).
inline int Cgcs2000ZoneMeridian(int k) { return CGCS2000_CM_FIRST + 3 * k; }

// EPSG code of the CGCS2000 3° zone with this central meridian: 4534 .. 4554,
// or 4513 .. 4533 when Y carries the zone number; 0 when no zone has that
// meridian.
int Cgcs2000Zone3Epsg(int nCentralMeridian, bool bZoneNumberInY);

// The zone number that the Y values carry: n when every Y lies in
// [n * 1e6, (n + 1) * 1e6) for one n of 13 .. 23 (6° zones) or 25 .. 45
// (3° zones); 0 when they carry none (or there are no points).
int ZoneNumberOfY(const CStakePntArray& points);

// The CGCS2000 system with the zone number the Y values carry: a 3° zone
// (4513 .. 4533) or a 6° zone (4491 .. 4501); 0 when Y carries none.
int GuessEpsgFromY(const CStakePntArray& points);

// Reads "EPSG:4548", "epsg:4548" or "4548"; false for anything else.
bool ParseEpsgText(const QString& strText, int* pEpsg);

// "EPSG:4548".
QString EpsgText(int nEpsg);

// Checks an EPSG code with PROJ: it must name a projected system in metres.
// Gives its name ("CGCS2000 / 3-degree Gauss-Kruger CM 117E"), or false with
// the reason.
bool DescribeEpsg(int nEpsg, QString* pName, QString* pError);
