// GeoJSON for web maps (RFC 7946): longitude and latitude on WGS84 with H as
// the third coordinate; every point with the list's attributes, and the stake
// line as one more feature (type_text 线路, mileage its length).
#include "gis/GisFiles.h"
#include "gis/GisWriters.h"

#include <ogrsf_frmts.h>

bool WriteGeoJson(CGisJob& job, const QString& strFile)
{
    const CGisLine& line = job.m_line;
    const CStakePntArray& stakes = line.Stakes();
    const CStakePntArray& points = line.Points();
    if (!job.ConvertToWgs84())
        return false;

    CDatasetPtr pDs = CreateDataset(job, "GeoJSON", CheckedPath(strFile));
    if (!pDs)
        return false;
    char** papszOptions = nullptr;
    papszOptions = CSLSetNameValue(papszOptions, "RFC7946", "YES");
    // 1e-9 degrees is 0.1 mm: the survey's millimetres survive.
    papszOptions = CSLSetNameValue(papszOptions, "COORDINATE_PRECISION", "9");
    papszOptions = CSLSetNameValue(papszOptions, "SIGNIFICANT_FIGURES", "15");
    OGRLayer* pLayer = pDs->CreateLayer("points", &job.m_srsWgs84, wkbUnknown, papszOptions);
    CSLDestroy(papszOptions);
    if (!pLayer)
        return false;
    CPointFields fields;
    if (!fields.Create(pLayer))
        return false;

    job.Begin(points.size() + 1);
    OGRFeature f(pLayer->GetLayerDefn());
    OGRPoint* pPoint = new OGRPoint(0, 0, 0);
    f.SetGeometryDirectly(pPoint);
    for (qsizetype i = 0; i < points.size(); ++i) {
        f.SetFID(OGRNullFID);
        fields.Fill(f, line, i);
        pPoint->setX(job.m_arrPointLon[size_t(i)]);
        pPoint->setY(job.m_arrPointLat[size_t(i)]);
        pPoint->setZ(points[i].dH);
        if (pLayer->CreateFeature(&f) != OGRERR_NONE)
            return false;
        if (!job.Step())
            return false;
    }
    if (stakes.size() >= 2) {
        OGRFeature lf(pLayer->GetLayerDefn());
        auto* pPath = new OGRLineString;
        pPath->setNumPoints(int(stakes.size()));
        for (qsizetype i = 0; i < stakes.size(); ++i)
            pPath->setPoint(int(i), job.m_arrStakeLon[size_t(i)], job.m_arrStakeLat[size_t(i)], stakes[i].dH);
        SetText(lf, fields.nTypeText, QStringLiteral("线路"));
        lf.SetField(fields.nMileage, line.Length());
        lf.SetGeometryDirectly(pPath);
        if (pLayer->CreateFeature(&lf) != OGRERR_NONE)
            return false;
    }
    if (!job.Step())
        return false;
    pDs.reset();
    return job.Finish();
}
