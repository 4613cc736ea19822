// GeoPackage: the chosen system, no conversion (x east, y north, z = H).
// Layers stakes, line, spans and points, each with a spatial index, all
// written in one transaction.
#include "gis/GisWriters.h"

#include <ogrsf_frmts.h>

#include <memory>

namespace {

// Makes a layer in the chosen plane system with a spatial index, its IDENTIFIER set to the
// readable title; returns null when GDAL refuses it, and the options list is freed in either case.
OGRLayer* CreateLayer(GDALDataset& ds, CGisJob& job, const char* pszName, const QString& strTitle,
                      OGRwkbGeometryType eType)
{
    const QByteArray title = Utf8(strTitle);
    char** papszOptions = nullptr;
    papszOptions = CSLSetNameValue(papszOptions, "IDENTIFIER", title.constData());
    papszOptions = CSLSetNameValue(papszOptions, "SPATIAL_INDEX", "YES");
    OGRLayer* pLayer = ds.CreateLayer(pszName, &job.m_srsPlane, eType, papszOptions);
    CSLDestroy(papszOptions);
    return pLayer;
}

// A field's index in the layer is the order of its AddField call, and SetField below relies on
// those indices.
bool AddField(OGRLayer* pLayer, const char* pszName, OGRFieldType eType)
{
    OGRFieldDefn defn(pszName, eType);
    return pLayer->CreateField(&defn) == OGRERR_NONE;
}

// The survey's X is north and Y is east, while OGR's x is east, so the two are swapped: dX=3000000
// and dY=500000 become OGRPoint(500000, 3000000, H).
OGRPoint PlanePoint(const POWSTAKE_PNT_PROP& rec)
{
    return OGRPoint(rec.dY, rec.dX, rec.dH);
}

// Any refused layer, field or feature returns false, and a cancel from Step() does too; the caller
// then rolls back.
bool WriteLayers(GDALDataset& ds, CGisJob& job)
{
    const CGisLine& line = job.m_line;
    const CStakePntArray& stakes = line.Stakes();
    const CStakePntArray& points = line.Points();

    OGRLayer* pStakes = CreateLayer(ds, job, "stakes", QStringLiteral("桩位"), wkbPoint25D);
    OGRLayer* pLine = CreateLayer(ds, job, "line", QStringLiteral("线路"), wkbLineString25D);
    OGRLayer* pSpans = CreateLayer(ds, job, "spans", QStringLiteral("档距"), wkbLineString25D);
    OGRLayer* pPoints = CreateLayer(ds, job, "points", QStringLiteral("测点"), wkbPoint25D);
    if (!pStakes || !pLine || !pSpans || !pPoints)
        return false;
    // Stakes use indices 0 seq, 1 name, 2 mileage, 3 h. Line uses 0 stakes, 1 length. Spans use 0
    // seq, 1 from_stake, 2 to_stake, 3 length.
    if (!AddField(pStakes, "seq", OFTInteger) || !AddField(pStakes, "name", OFTString)
        || !AddField(pStakes, "mileage", OFTReal) || !AddField(pStakes, "h", OFTReal)
        || !AddField(pLine, "stakes", OFTInteger) || !AddField(pLine, "length", OFTReal)
        || !AddField(pSpans, "seq", OFTInteger) || !AddField(pSpans, "from_stake", OFTString)
        || !AddField(pSpans, "to_stake", OFTString) || !AddField(pSpans, "length", OFTReal))
        return false;
    CPointFields fields;
    if (!fields.Create(pPoints))
        return false;

    // The work counted is the stakes twice (as features and as spans), every point, and one more.
    job.Begin(qint64(stakes.size()) * 2 + points.size() + 1);

    // The stakes, in line order, numbered from 1.
    {
        // One feature is reused for every stake. CreateFeature writes the new FID into f, so
        // SetFID(OGRNullFID) is needed before each insert to make it a new row.
        OGRFeature f(pStakes->GetLayerDefn());
        for (qsizetype i = 0; i < stakes.size(); ++i) {
            const POWSTAKE_PNT_PROP& st = stakes[i];
            f.SetFID(OGRNullFID);
            f.SetField(0, int(i + 1));
            SetText(f, 1, st.strName);
            f.SetField(2, line.StakeMileage(i));
            f.SetField(3, st.dH);
            // f takes ownership and deletes the geometry of the previous stake.
            f.SetGeometryDirectly(new OGRPoint(PlanePoint(st)));
            if (pStakes->CreateFeature(&f) != OGRERR_NONE)
                return false;
            if (!job.Step())
                return false;
        }
    }
    // The line through the stakes, and one line per span.
    if (stakes.size() >= 2) {
        // A path needs at least two stakes, so with fewer neither the line nor any span is
        // written.
        OGRFeature f(pLine->GetLayerDefn());
        auto* pPath = new OGRLineString;
        pPath->setNumPoints(int(stakes.size()));
        for (qsizetype i = 0; i < stakes.size(); ++i)
            pPath->setPoint(int(i), stakes[i].dY, stakes[i].dX, stakes[i].dH);
        f.SetField(0, int(stakes.size()));
        f.SetField(1, line.Length());
        f.SetGeometryDirectly(pPath);
        if (pLine->CreateFeature(&f) != OGRERR_NONE)
            return false;

        // Span i joins stake i-1 to stake i and is numbered i; three stakes give span 1 (0→1) and
        // span 2 (1→2).
        OGRFeature span(pSpans->GetLayerDefn());
        for (qsizetype i = 1; i < stakes.size(); ++i) {
            const POWSTAKE_PNT_PROP& a = stakes[i - 1];
            const POWSTAKE_PNT_PROP& b = stakes[i];
            span.SetFID(OGRNullFID);
            span.SetField(0, int(i));
            SetText(span, 1, a.strName);
            SetText(span, 2, b.strName);
            span.SetField(3, line.SpanLength(i));
            auto* pSpan = new OGRLineString;
            pSpan->setNumPoints(2);
            pSpan->setPoint(0, a.dY, a.dX, a.dH);
            pSpan->setPoint(1, b.dY, b.dX, b.dH);
            span.SetGeometryDirectly(pSpan);
            if (pSpans->CreateFeature(&span) != OGRERR_NONE)
                return false;
            if (!job.Step())
                return false;
        }
    }
    // This step stands for the line block and is counted even when no line was written.
    if (!job.Step())
        return false;
    // Every point record, with the list's attributes.
    OGRFeature f(pPoints->GetLayerDefn());
    // f owns this one point for the whole loop, so the coordinates below change it in place.
    OGRPoint* pPoint = new OGRPoint(0, 0, 0);
    f.SetGeometryDirectly(pPoint);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = points[i];
        f.SetFID(OGRNullFID);
        fields.Fill(f, line, i);
        pPoint->setX(rec.dY);
        pPoint->setY(rec.dX);
        pPoint->setZ(rec.dH);
        if (pPoints->CreateFeature(&f) != OGRERR_NONE)
            return false;
        if (!job.Step())
            return false;
    }
    return true;
}

} // namespace

// Every layer is written inside one transaction. A failure or a cancel rolls back all rows, so the
// dataset holds none of the written features.
bool WriteGeoPackage(CGisJob& job, const QString& strFile)
{
    CDatasetPtr pDs = CreateDataset(job, "GPKG", strFile);
    if (!pDs)
        return false;
    if (pDs->StartTransaction() != OGRERR_NONE)
        return false;
    if (!WriteLayers(*pDs, job)) {
        pDs->RollbackTransaction();
        return false;
    }
    if (pDs->CommitTransaction() != OGRERR_NONE)
        return false;
    // Closing builds the spatial indexes, so it must come before Finish().
    pDs.reset(); // closing builds the spatial indexes
    return job.Finish();
}
