/*
 * Maps plane coordinates to EPSG codes for the GIS exports. It covers the arithmetic of the
 * CGCS2000 3° zone codes, a guess of the code from the zone number that the Y values carry, and
 * the reading and writing of "EPSG:n" text, all pure computation on the inputs. DescribeEpsg alone
 * asks GDAL/PROJ, registering the drivers itself first, whether a code names a projected system in
 * metres.
 */
#include "gis/GisCrs.h"

#include "gis/GisGdal.h"

#include <QCoreApplication>

#include <ogr_spatialref.h>

#include <cmath>

int Cgcs2000Zone3Epsg(int nCentralMeridian, bool bZoneNumberInY)
{
    if (nCentralMeridian < CGCS2000_CM_FIRST || nCentralMeridian > CGCS2000_CM_LAST
        || nCentralMeridian % 3 != 0)
        return 0;
    // Zones are 3° apart from 75°E, so 117°E gives k = (117 - 75) / 3 = 14: EPSG 4534 + 14 = 4548,
    // or 4513 + 14 = 4527 with the zone number in Y.
    const int k = (nCentralMeridian - CGCS2000_CM_FIRST) / 3;
    return (bZoneNumberInY ? 4513 : 4534) + k;
}

namespace {

bool IsZoneNumber(double dZone)
{
    return (dZone >= 13 && dZone <= 23) || (dZone >= 25 && dZone <= 45);
}

} // namespace

int ZoneNumberOfY(const CStakePntArray& points)
{
    if (points.isEmpty())
        return 0;
    // The millions of the first Y fix the candidate zone: Y = 39 512 345.6 gives 39, and every
    // other point must give the same.
    const double dZone = std::floor(points.first().dY / 1e6);
    if (!IsZoneNumber(dZone))
        return 0;
    for (const POWSTAKE_PNT_PROP& rec : points)
        if (std::floor(rec.dY / 1e6) != dZone)
            return 0;
    return int(dZone);
}

int GuessEpsgFromY(const CStakePntArray& points)
{
    const int nZone = ZoneNumberOfY(points);
    if (nZone >= 25)
        return 4513 + (nZone - 25); // 3° zones 25 .. 45
    if (nZone >= 13)
        return 4491 + (nZone - 13); // 6° zones 13 .. 23
    return 0;
}

bool ParseEpsgText(const QString& strText, int* pEpsg)
{
    QString s = strText.trimmed();
    if (s.startsWith(QLatin1String("EPSG:"), Qt::CaseInsensitive))
        s = s.mid(5).trimmed();
    // Nine digits at most keep toInt inside int's range; "0" passes the digit check but is refused
    // below, and *pEpsg is written only on success.
    if (s.isEmpty() || s.size() > 9)
        return false;
    for (QChar c : std::as_const(s))
        if (c < u'0' || c > u'9')
            return false;
    const int n = s.toInt();
    if (n <= 0)
        return false;
    *pEpsg = n;
    return true;
}

QString EpsgText(int nEpsg)
{
    return QStringLiteral("EPSG:%1").arg(nEpsg);
}

bool DescribeEpsg(int nEpsg, QString* pName, QString* pError)
{
    InitGdal();
    auto Fail = [pError](const QString& strWhy) {
        if (pError)
            *pError = strWhy;
        return false;
    };
    // Keeps PROJ's messages about an unknown code off the console while the checks run.
    CGdalErrorCatcher errors;
    OGRSpatialReference srs;
    if (nEpsg <= 0 || srs.importFromEPSG(nEpsg) != OGRERR_NONE)
        return Fail(QCoreApplication::translate("CGisExport", "PROJ不认识坐标系%1").arg(EpsgText(nEpsg)));
    const QString strName = QString::fromUtf8(srs.GetName() ? srs.GetName() : "");
    if (!srs.IsProjected())
        return Fail(QCoreApplication::translate("CGisExport", "%1 %2 不是平面坐标系").arg(EpsgText(nEpsg), strName));
    // The linear unit is compared as a factor of metres, so a system in feet fails here even
    // though it is projected.
    if (std::fabs(srs.GetLinearUnits() - 1.0) > 1e-12)
        return Fail(QCoreApplication::translate("CGisExport", "%1 %2 的单位不是米").arg(EpsgText(nEpsg), strName));
    if (pName)
        *pName = strName;
    return true;
}
