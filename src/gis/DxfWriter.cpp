// DXF for CAD, written by GDAL's DXF driver: the chosen system's metres with
// x east, y north and the points' heights as z. Each point is a POINT on the
// layer of its type (named with the program's Chinese type names; a point
// with a fault on "<type>(<fault>)"), in the list's colour; the stake line is
// a 3D polyline on layer 线路, the stakes' names are text on 桩号, and with
// labels on, the points' names are text on 点名.
//
// The drawing is AutoCAD 2007 (AC1021), whose texts are UTF-8, so the Chinese
// layer names survive: GDAL's own template says 2004 (texts in the drawing's
// code page), and the export starts from a copy of it that says 2007 and
// metres.
#include "gis/GisWriters.h"

#include "model/Vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <ogrsf_frmts.h>

#include <array>

namespace {

constexpr double STAKE_TEXT_HEIGHT = 2.0; // metres
constexpr double POINT_TEXT_HEIGHT = 1.0;

// Sets the value of header variables in a DXF header: the line after the
// group code that follows the variable's name.
bool SetHeaderValue(QList<QByteArray>& lines, const char* pszVariable, const char* pszValue)
{
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i].trimmed() == pszVariable) {
            const bool bCr = lines[i + 2].endsWith('\r');
            lines[i + 2] = QByteArray(pszValue) + (bCr ? "\r" : "");
            return true;
        }
    }
    return false;
}

// GDAL's header template, made a 2007 drawing in metres, in a memory file.
bool MakeHeader(CGisJob& job, const CGdalMemFile& header)
{
    const char* pszTemplate = CPLFindFile("GDAL", "header.dxf");
    if (!pszTemplate)
        return job.Fail(QCoreApplication::translate("CGisExport", "找不到GDAL的DXF模板header.dxf"));
    QFile in(QFile::decodeName(pszTemplate));
    if (!in.open(QIODevice::ReadOnly))
        return job.Fail(QCoreApplication::translate("CGisExport", "无法读取GDAL的DXF模板%1:%2").arg(in.fileName(), in.errorString()));
    QList<QByteArray> lines = in.readAll().split('\n');
    if (!SetHeaderValue(lines, "$ACADVER", "AC1021") || !SetHeaderValue(lines, "$INSUNITS", "     6")
        || !SetHeaderValue(lines, "$MEASUREMENT", "     1"))
        return job.Fail(QCoreApplication::translate("CGisExport", "GDAL的DXF模板%1缺少版本或单位").arg(in.fileName()));
    const QByteArray bytes = lines.join('\n');
    VSILFILE* fp = VSIFOpenL(GdalPath(header.Path()).constData(), "wb");
    const bool bOk = fp && VSIFWriteL(bytes.constData(), 1, size_t(bytes.size()), fp) == size_t(bytes.size());
    if (fp)
        VSIFCloseL(fp);
    return bOk || job.Fail(QCoreApplication::translate("CGisExport", "GDAL的DXF模板无法复制"));
}

QByteArray LabelStyle(const QString& strText, double dHeight, const QByteArray& color)
{
    QByteArray s = "LABEL(t:" + StyleQuoted(strText) + ",s:" + QByteArray::number(dHeight, 'f', 1) + "g,p:1";
    if (!color.isEmpty())
        s += ",c:" + color;
    return s + ")";
}

} // namespace

bool WriteDxf(CGisJob& job, const QString& strFile)
{
    const CGisLine& line = job.m_line;
    const CStakePntArray& stakes = line.Stakes();
    const CStakePntArray& points = line.Points();

    const CGdalMemFile header(QStringLiteral("header.dxf"));
    if (!MakeHeader(job, header))
        return false;
    const QByteArray headerPath = GdalPath(header.Path());
    char** papszOptions = CSLSetNameValue(nullptr, "HEADER", headerPath.constData());
    // GDAL's DXF writer makes a small write per value and reads its entities
    // back when it closes: into memory first (about a third faster), then
    // onto the disk in one go.
    const CGdalMemFile mem(QStringLiteral("out.dxf"));
    CDatasetPtr pDs = CreateDataset(job, "DXF", mem.Path(), papszOptions);
    CSLDestroy(papszOptions);
    if (!pDs)
        return false;
    OGRLayer* pLayer = pDs->CreateLayer("entities", nullptr, wkbUnknown, nullptr);
    if (!pLayer)
        return false;
    const int nLayerField = pLayer->GetLayerDefn()->GetFieldIndex("Layer");
    if (nLayerField < 0)
        return job.Fail(QCoreApplication::translate("CGisExport", "GDAL的DXF图层没有Layer字段"));

    // Layer names and colours, per type and per fault.
    std::array<QByteArray, FEATURE_TYPE_COUNT> arrTypeLayer, arrNotOnLine, arrUnreadable, arrPen;
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t) {
        const QString& strType = FeatureTypeName(t);
        arrTypeLayer[size_t(t)] = Utf8(strType);
        arrNotOnLine[size_t(t)] = Utf8(strType + u'(' + GisFaultText(EGisFault::NotOnLine) + u')');
        arrUnreadable[size_t(t)] = Utf8(strType + u'(' + GisFaultText(EGisFault::UnreadableName) + u')');
        arrPen[size_t(t)] = "PEN(c:" + TypeColorText(t) + ")";
    }
    const QByteArray lineLayer = Utf8(QStringLiteral("线路"));
    const QByteArray stakeLayer = Utf8(QStringLiteral("桩号"));
    const QByteArray labelLayer = Utf8(QStringLiteral("点名"));

    job.Begin(stakes.size() + points.size() * (job.m_options.bLabels ? 2 : 1) + 1);
    OGRFeature f(pLayer->GetLayerDefn());
    auto Write = [&](const QByteArray& layer, const QByteArray& style, OGRGeometry* pGeometry) {
        f.SetFID(OGRNullFID);
        f.SetField(nLayerField, layer.constData());
        f.SetStyleString(style.isEmpty() ? nullptr : style.constData());
        f.SetGeometryDirectly(pGeometry);
        return pLayer->CreateFeature(&f) == OGRERR_NONE;
    };

    if (stakes.size() >= 2) {
        auto* pPath = new OGRLineString;
        pPath->setNumPoints(int(stakes.size()));
        for (qsizetype i = 0; i < stakes.size(); ++i)
            pPath->setPoint(int(i), stakes[i].dY, stakes[i].dX, stakes[i].dH);
        if (!Write(lineLayer, "PEN(c:#FF0000)", pPath))
            return false;
    }
    if (!job.Step())
        return false;
    for (qsizetype i = 0; i < stakes.size(); ++i) {
        const POWSTAKE_PNT_PROP& st = stakes[i];
        if (!Write(stakeLayer, LabelStyle(st.strName, STAKE_TEXT_HEIGHT, QByteArray()),
                   new OGRPoint(st.dY, st.dX, st.dH)))
            return false;
        if (!job.Step())
            return false;
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = points[i];
        const size_t t = size_t(rec.nType >= 0 && rec.nType < FEATURE_TYPE_COUNT ? rec.nType : PT_UNKNOWN);
        const EGisFault eFault = line.Facts(i).eFault;
        const QByteArray& layer = eFault == EGisFault::NotOnLine ? arrNotOnLine[t]
            : eFault == EGisFault::UnreadableName                ? arrUnreadable[t]
                                                                 : arrTypeLayer[t];
        if (!Write(layer, arrPen[t], new OGRPoint(rec.dY, rec.dX, rec.dH)))
            return false;
        if (!job.Step())
            return false;
        if (job.m_options.bLabels) {
            if (!Write(labelLayer, LabelStyle(rec.strName, POINT_TEXT_HEIGHT, TypeColorText(int(t))),
                       new OGRPoint(rec.dY, rec.dX, rec.dH)))
                return false;
            if (!job.Step())
                return false;
        }
    }
    pDs.reset(); // GDAL puts the header, the layers, the entities and the trailer together
    QString strWhy;
    if (!mem.SaveTo(strFile, &strWhy))
        return job.Fail(strWhy);
    return job.Finish();
}
