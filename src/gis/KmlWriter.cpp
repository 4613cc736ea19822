// KML for Google Earth (WGS84, as KML requires), written by GDAL's LIBKML
// driver: shared styles in the document, the stake line as a red path, the
// stakes as yellow placemarks with their names, and every other point in a
// folder per point type, in the list's colour of the type, its description
// giving the name, type, mileage, H and remark (and the fault, if any).
#include "gis/GisFiles.h"
#include "gis/GisWriters.h"

#include "model/NumberText.h"
#include "model/Vocabulary.h"

#include <ogrsf_frmts.h>

#include <array>

namespace {

// Google Earth's own round marker, white so that the style's colour shows.
const char* const MARKER_ICON = "http://maps.google.com/mapfiles/kml/shapes/shaded_dot.png";

QByteArray TypeStyleName(int nType)
{
    return "type" + QByteArray::number(nType);
}

// "#RRGGBBAA" of a type's colour, opaque.
QByteArray OpaqueColor(int nType)
{
    return TypeColorText(nType) + "FF";
}

QString Description(const CGisLine& line, qsizetype i)
{
    const POWSTAKE_PNT_PROP& rec = line.Points()[i];
    QString s;
    s += QStringLiteral("点名: ") + rec.strName.toHtmlEscaped();
    s += QStringLiteral("<br/>点类型: ") + rec.strTypeName.toHtmlEscaped();
    s += QStringLiteral("<br/>里程: ") + FormatFixed(rec.dMileage, 3);
    s += QStringLiteral("<br/>H: ") + FormatFixed(rec.dH, 3);
    s += QStringLiteral("<br/>备注: ") + CGisLine::Remark(rec).toHtmlEscaped();
    const QString strFault = GisFaultText(line.Facts(i).eFault);
    if (!strFault.isEmpty())
        s += QStringLiteral("<br/>错误: ") + strFault;
    return s;
}

QString StakeDescription(const CGisLine& line, qsizetype i)
{
    const POWSTAKE_PNT_PROP& st = line.Stakes()[i];
    return QStringLiteral("桩号: ") + st.strName.toHtmlEscaped() + QStringLiteral("<br/>里程: ")
        + FormatFixed(line.StakeMileage(i), 3) + QStringLiteral("<br/>H: ") + FormatFixed(st.dH, 3);
}

// A folder: a layer of placemarks with a name and a description.
OGRLayer* CreateFolder(GDALDataset& ds, CGisJob& job, const QByteArray& id, const QString& strTitle,
                       OGRwkbGeometryType eType)
{
    const QByteArray title = Utf8(strTitle);
    char** papszOptions = nullptr;
    papszOptions = CSLSetNameValue(papszOptions, "FOLDER", "YES");
    papszOptions = CSLSetNameValue(papszOptions, "NAME", title.constData());
    OGRLayer* pLayer = ds.CreateLayer(id.constData(), &job.m_srsWgs84, eType, papszOptions);
    CSLDestroy(papszOptions);
    if (!pLayer)
        return nullptr;
    OGRFieldDefn name("name", OFTString);
    OGRFieldDefn description("description", OFTString);
    if (pLayer->CreateField(&name) != OGRERR_NONE || pLayer->CreateField(&description) != OGRERR_NONE)
        return nullptr;
    return pLayer;
}

bool AddPlacemark(OGRLayer* pLayer, const QString& strName, const QString& strDescription,
                  const QByteArray& style, OGRGeometry* pGeometry)
{
    OGRFeature f(pLayer->GetLayerDefn());
    SetText(f, 0, strName);
    SetText(f, 1, strDescription);
    f.SetStyleString(("@" + style).constData());
    f.SetGeometryDirectly(pGeometry);
    return pLayer->CreateFeature(&f) == OGRERR_NONE;
}

} // namespace

bool WriteKml(CGisJob& job, const QString& strFile)
{
    const CGisLine& line = job.m_line;
    const CStakePntArray& stakes = line.Stakes();
    const CStakePntArray& points = line.Points();
    if (!job.ConvertToWgs84())
        return false;

    const QByteArray title = Utf8(job.m_strTitle);
    char** papszOptions = CSLSetNameValue(nullptr, "NAME", title.constData());
    CDatasetPtr pDs = CreateDataset(job, "LIBKML", CheckedPath(strFile), papszOptions);
    CSLDestroy(papszOptions);
    if (!pDs)
        return false;

    // The styles, once in the document: placemarks refer to them.
    OGRStyleTable styles;
    styles.AddStyle("line", "PEN(c:#FF0000FF,w:3px)");
    styles.AddStyle("stake", QByteArray("SYMBOL(id:\"") + MARKER_ICON + "\",c:#FFFF00FF,s:1.0);LABEL(c:#FFFF00FF)");
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t)
        styles.AddStyle(TypeStyleName(t).constData(),
                        QByteArray("SYMBOL(id:\"") + MARKER_ICON + "\",c:" + OpaqueColor(t) + ",s:0.6)");
    pDs->SetStyleTable(&styles);

    // The folders: the line, the stakes, then one per point type that has
    // points besides the stakes' records.
    OGRLayer* pLine = CreateFolder(*pDs, job, "line", QStringLiteral("线路"), wkbLineString25D);
    OGRLayer* pStakes = CreateFolder(*pDs, job, "stakes", QStringLiteral("桩位"), wkbPoint25D);
    if (!pLine || !pStakes)
        return false;
    std::array<int, FEATURE_TYPE_COUNT> arrCount{};
    for (qsizetype i = 0; i < points.size(); ++i) {
        const int nType = points[i].nType;
        if (!line.Facts(i).bStake && nType >= 0 && nType < FEATURE_TYPE_COUNT)
            ++arrCount[size_t(nType)];
    }
    std::array<OGRLayer*, FEATURE_TYPE_COUNT> arrFolder{};
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t) {
        if (arrCount[size_t(t)] == 0)
            continue;
        arrFolder[size_t(t)] = CreateFolder(*pDs, job, TypeStyleName(t), FeatureTypeName(t), wkbPoint25D);
        if (!arrFolder[size_t(t)])
            return false;
    }

    job.Begin(stakes.size() + points.size() + 1);
    if (stakes.size() >= 2) {
        auto* pPath = new OGRLineString;
        pPath->setNumPoints(int(stakes.size()));
        for (qsizetype i = 0; i < stakes.size(); ++i)
            pPath->setPoint(int(i), job.m_arrStakeLon[size_t(i)], job.m_arrStakeLat[size_t(i)], stakes[i].dH);
        const QString strDescription =
            QStringLiteral("桩位: %1<br/>长度: %2").arg(stakes.size()).arg(FormatFixed(line.Length(), 3));
        if (!AddPlacemark(pLine, QStringLiteral("线路"), strDescription, "line", pPath))
            return false;
    }
    if (!job.Step())
        return false;
    for (qsizetype i = 0; i < stakes.size(); ++i) {
        auto* pPoint = new OGRPoint(job.m_arrStakeLon[size_t(i)], job.m_arrStakeLat[size_t(i)], stakes[i].dH);
        if (!AddPlacemark(pStakes, stakes[i].strName, StakeDescription(line, i), "stake", pPoint))
            return false;
        if (!job.Step())
            return false;
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = points[i];
        if (!line.Facts(i).bStake && rec.nType >= 0 && rec.nType < FEATURE_TYPE_COUNT) {
            auto* pPoint = new OGRPoint(job.m_arrPointLon[size_t(i)], job.m_arrPointLat[size_t(i)], rec.dH);
            if (!AddPlacemark(arrFolder[size_t(rec.nType)], rec.strName, Description(line, i),
                              TypeStyleName(rec.nType), pPoint))
                return false;
        }
        if (!job.Step())
            return false;
    }
    pDs.reset(); // LIBKML writes the file when it closes
    return job.Finish();
}
