/*
 * Writes a loaded line to a KML, GeoPackage, GeoJSON or DXF file through GDAL. ExportGis checks
 * the inputs and the EPSG code and builds a CGisLine of facts per point. It then hands a CGisJob
 * to the format's writer, which writes into a temporary folder beside the target. The job carries
 * the plane and WGS84 systems, the converted coordinates, progress with cancelling, and the first
 * error. Only a file that is complete, without a remembered write failure or GDAL error, is
 * renamed over the target. The shared helpers fill OGR features, quote style text and hold
 * in-memory GDAL files.
 */
#include "gis/GisExport.h"

#include "gis/GisCrs.h"
#include "gis/GisFiles.h"
#include "gis/GisGdal.h"
#include "gis/GisWriters.h"
#include "model/Vocabulary.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cpl_vsi.h>
#include <ogrsf_frmts.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Formats ------------------------------------------------------------------------

bool GisFormatOfPath(const QString& strPath, EGisFormat* pFormat)
{
    // Only the last suffix counts, in any case: "line.v2.KML" is a KML file.
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    for (EGisFormat e : {EGisFormat::Kml, EGisFormat::GeoPackage, EGisFormat::GeoJson, EGisFormat::Dxf}) {
        if (strSuffix == GisFormatSuffix(e)) {
            *pFormat = e;
            return true;
        }
    }
    return false;
}

QString GisFormatSuffix(EGisFormat eFormat)
{
    switch (eFormat) {
    case EGisFormat::Kml: return QStringLiteral("kml");
    case EGisFormat::GeoPackage: return QStringLiteral("gpkg");
    case EGisFormat::GeoJson: return QStringLiteral("geojson");
    case EGisFormat::Dxf: return QStringLiteral("dxf");
    }
    // Reached only for a value outside the enum; it yields an empty suffix.
    return QString();
}

// The shared piece of work ---------------------------------------------------------

CGisJob::CGisJob(const CGisLine& line, const CGisExportOptions& options, const CGisProgress& fnProgress)
    : m_line(line), m_options(options), m_fnProgress(fnProgress)
{
    // Traditional GIS order makes x the longitude and y the latitude, which is the order
    // ConvertToWgs84 fills and the writers read.
    m_srsWgs84.importFromEPSG(4326);
    m_srsWgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
}

bool CGisJob::SetPlaneSystem(int nEpsg)
{
    if (m_srsPlane.importFromEPSG(nEpsg) != OGRERR_NONE)
        return false;
    // With this order, x of the plane system is east, so the records' dY goes in as x and dX as y.
    m_srsPlane.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return true;
}

bool CGisJob::Fail(const QString& strWhy)
{
    // Only the first reason is kept, so a later generic failure never hides the specific one that
    // caused it.
    if (m_strError.isEmpty())
        m_strError = strWhy;
    return false;
}

// Must be called before Step, since the report interval is derived from nTotal; it reports 0 of
// nTotal at once.
void CGisJob::Begin(qint64 nTotal)
{
    m_nTotal = nTotal;
    m_nDone = 0;
    m_nNextReport = 0;
    Step(0);
}

bool CGisJob::Step(qint64 nDone)
{
    // Work is counted even after a cancel, but the callback is never asked again once it has said
    // no.
    m_nDone += nDone;
    if (m_bCancelled)
        return false;
    if (m_fnProgress && m_nDone >= m_nNextReport) {
        // About two hundred reports for the whole export, and one at each end.
        m_nNextReport = m_nDone + qMax<qint64>(1, m_nTotal / 200);
        if (!m_fnProgress(qMin(m_nDone, m_nTotal), m_nTotal))
            m_bCancelled = true;
    }
    return !m_bCancelled;
}

bool CGisJob::Finish()
{
    // A cancelled job never reports completion, so a progress bar never shows 100 % for an aborted
    // export.
    if (m_bCancelled)
        return false;
    if (m_fnProgress && !m_fnProgress(m_nTotal, m_nTotal))
        m_bCancelled = true;
    return !m_bCancelled;
}

bool CGisJob::ConvertToWgs84()
{
    // A null transformation means PROJ found no way between the two systems; the error names the
    // user's EPSG code.
    std::unique_ptr<OGRCoordinateTransformation> pCt(
        OGRCreateCoordinateTransformation(&m_srsPlane, &m_srsWgs84));
    if (!pCt)
        return Fail(QCoreApplication::translate("CGisExport", "PROJ无法把%1换算到WGS84").arg(EpsgText(m_options.nEpsg)));
    auto Convert = [&](const CStakePntArray& arr, std::vector<double>& lon, std::vector<double>& lat,
                       const char* pszWhat) {
        const size_t n = size_t(arr.size());
        lon.resize(n);
        lat.resize(n);
        for (size_t i = 0; i < n; ++i) {
            lon[i] = arr[qsizetype(i)].dY; // east
            lat[i] = arr[qsizetype(i)].dX; // north
        }
        std::vector<int> arrOk(n, 0);
        // In slices, so PROJ's choice among several ways is made for each area.
        const size_t nSlice = 65536;
        for (size_t i = 0; i < n; i += nSlice) {
            const int k = int(qMin(nSlice, n - i));
            pCt->Transform(k, lon.data() + i, lat.data() + i, nullptr, arrOk.data() + i);
        }
        for (size_t i = 0; i < n; ++i) {
            // A point counts as failed when PROJ flags it or when it yields NaN or infinity. The
            // first such point stops the conversion with its name and plane coordinates to three
            // decimals.
            if (!arrOk[i] || !std::isfinite(lon[i]) || !std::isfinite(lat[i])) {
                const POWSTAKE_PNT_PROP& rec = arr[qsizetype(i)];
                return Fail(QCoreApplication::translate("CGisExport", "%1%2(X=%3, Y=%4)无法在%5中换算为经纬度")
                                .arg(QCoreApplication::translate("CGisExport", pszWhat), rec.strName, QString::number(rec.dX, 'f', 3),
                                     QString::number(rec.dY, 'f', 3), EpsgText(m_options.nEpsg)));
            }
        }
        return true;
    };
    // The stakes are converted only when all points succeeded; pszWhat is marked for translation
    // here and translated when the message is built.
    return Convert(m_line.Points(), m_arrPointLon, m_arrPointLat, QT_TRANSLATE_NOOP("CGisExport", "点"))
        && Convert(m_line.Stakes(), m_arrStakeLon, m_arrStakeLat, QT_TRANSLATE_NOOP("CGisExport", "桩位"));
}

// Helpers ------------------------------------------------------------------------

void SetText(OGRFeature& f, int nField, const QString& s, bool bEmptyIsNull)
{
    // With bEmptyIsNull, an empty text becomes a null field rather than an empty string.
    if (s.isEmpty() && bEmptyIsNull) {
        f.SetFieldNull(nField);
        return;
    }
    f.SetField(nField, Utf8(s).constData());
}

QByteArray TypeColorText(int nType)
{
    char sz[16];
    // Only the low 24 bits of the colour are printed, as six upper-case hex digits: 0xFF3366CC
    // gives "#3366CC"; the buffer holds those seven characters and the terminator.
    std::snprintf(sz, sizeof sz, "#%06X", TypeRowColor(nType) & 0xFFFFFFu);
    return QByteArray(sz);
}

QByteArray StyleQuoted(const QString& s)
{
    QByteArray out;
    const QByteArray in = Utf8(s);
    out.reserve(in.size() + 2);
    out += '"';
    // Works on UTF-8 bytes; multi-byte sequences use bytes of 0x80 and above, so only the ASCII
    // quote and backslash are escaped: a"b becomes "a\"b".
    for (char c : in) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

CDatasetPtr CreateDataset(CGisJob& job, const char* pszDriver, const QString& strFile, char** papszOptions)
{
    GDALDriver* pDriver = GetGDALDriverManager()->GetDriverByName(pszDriver);
    if (!pDriver) {
        job.Fail(QCoreApplication::translate("CGisExport", "GDAL没有%1驱动").arg(QLatin1String(pszDriver)));
        return nullptr;
    }
    // Zero raster size and GDT_Unknown create a vector-only dataset. A failed Create returns an
    // empty pointer without setting the job's error, so the caller must check it.
    return CDatasetPtr(pDriver->Create(GdalPath(strFile).constData(), 0, 0, 0, GDT_Unknown, papszOptions));
}

CGdalMemFile::CGdalMemFile(const QString& strName)
{
    static QAtomicInt s_nNext;
    // The object's address and a process-wide counter together make the folder name unique, even
    // for objects later created at the same address.
    m_strFolder = QStringLiteral("/vsimem/stakora-%1-%2").arg(quintptr(this)).arg(s_nNext.fetchAndAddRelaxed(1));
    m_strPath = m_strFolder + u'/' + strName;
}

CGdalMemFile::~CGdalMemFile()
{
    // Removes the whole folder, and with it every file GDAL wrote under it.
    VSIRmdirRecursive(GdalPath(m_strFolder).constData());
}

bool CGdalMemFile::SaveTo(const QString& strFile, QString* pError) const
{
    vsi_l_offset nSize = 0;
    // FALSE leaves the buffer owned by GDAL; it stays valid until the destructor removes the
    // folder. pError must not be null on any failure path.
    const GByte* pData = VSIGetMemFileBuffer(GdalPath(m_strPath).constData(), &nSize, FALSE);
    if (!pData) {
        *pError = QCoreApplication::translate("CGisExport", "GDAL没有写出文件");
        return false;
    }
    QFile file(strFile);
    // A short write or a failed flush both fail here; the close below is checked again because it
    // can still report a buffered write error.
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(pData), qint64(nSize)) != qint64(nSize)
        || !file.flush()) {
        *pError = file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *pError = file.errorString();
        return false;
    }
    return true;
}

bool CPointFields::Create(OGRLayer* pLayer)
{
    struct CField
    {
        const char* pszName;
        OGRFieldType eType;
        int* pIndex;
    };
    const CField arr[] = {
        {"seq", OFTInteger, &nSeq},          {"name", OFTString, &nName},
        {"type", OFTInteger, &nType},        {"type_text", OFTString, &nTypeText},
        {"feature", OFTString, &nFeature},   {"point_no", OFTInteger, &nPointNo},
        {"mileage", OFTReal, &nMileage},     {"mileage_diff", OFTReal, &nDiff},
        {"h", OFTReal, &nH},                 {"width", OFTReal, &nWidth},
        {"height", OFTReal, &nHeight},       {"house_kind", OFTString, &nHouseKind},
        {"remark", OFTString, &nRemark},     {"fault", OFTString, &nFault},
    };
    // Fields are created in the table's order, and each index is read back from the layer
    // definition by name rather than assumed from that order. The first failure stops with the
    // remaining indexes unset.
    for (const CField& fld : arr) {
        OGRFieldDefn defn(fld.pszName, fld.eType);
        if (pLayer->CreateField(&defn) != OGRERR_NONE)
            return false;
        *fld.pIndex = pLayer->GetLayerDefn()->GetFieldIndex(fld.pszName);
        if (*fld.pIndex < 0)
            return false;
    }
    return true;
}

void CPointFields::Fill(OGRFeature& f, const CGisLine& line, qsizetype i) const
{
    // i indexes both the records and their facts, which CGisLine keeps in the same order.
    const POWSTAKE_PNT_PROP& rec = line.Points()[i];
    const CGisPointFacts& facts = line.Facts(i);
    f.SetField(nSeq, rec.nSeqNo);
    SetText(f, nName, rec.strName);
    f.SetField(nType, rec.nType);
    SetText(f, nTypeText, rec.strTypeName);
    SetText(f, nFeature, rec.strFeature, true);
    f.SetField(nPointNo, rec.nPointNo);
    f.SetField(nMileage, rec.dMileage);
    f.SetField(nDiff, facts.dDiff);
    f.SetField(nH, rec.dH);
    f.SetField(nWidth, rec.dFeatureWidth);
    f.SetField(nHeight, rec.dFeatureHeight);
    SetText(f, nHouseKind, HouseKindText(rec.nHouseType), true);
    SetText(f, nRemark, CGisLine::Remark(rec), true);
    SetText(f, nFault, GisFaultText(facts.eFault), true);
}

// The export -------------------------------------------------------------------------

namespace {

// Puts the finished file in place of the target (the file a link points
// to): keeps the target's permissions and replaces it in one step.
bool ReplaceTarget(const QString& strFinished, const QString& strTarget, QString* pError)
{
    // Copying the permissions is best effort: its result is not checked, and a failure does not
    // stop the rename.
    if (QFileInfo::exists(strTarget))
        QFile::setPermissions(strFinished, QFileInfo(strTarget).permissions());
    // std::rename replaces an existing file in one step only within one file system, which is why
    // the work folder is created beside the target.
    if (std::rename(QFile::encodeName(strFinished).constData(), QFile::encodeName(strTarget).constData()) != 0) {
        *pError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

CGisExportResult ExportGis(const CStakePntArray& points, const CStakePntArray& stakes,
                           const CGisExportOptions& options, const QString& strPath,
                           const CGisProgress& fnProgress)
{
    InitGdal();
    CGisExportResult result;
    auto Fail = [&result](const QString& strWhy) {
        result.strError = strWhy;
        return result;
    };
    // Stakes may be empty, but there must be at least one point.
    if (points.isEmpty())
        return Fail(QCoreApplication::translate("CGisExport", "点列表为空,无法导出"));
    QString strCrsError;
    // Fills result.strCrsName on success, so even a later failure reports the system's name.
    if (!DescribeEpsg(options.nEpsg, &result.strCrsName, &strCrsError))
        return Fail(strCrsError);

    QFileInfo target(strPath);
    // For a link, the file it points to is replaced and the link itself stays.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    if (target.isDir())
        return Fail(QCoreApplication::translate("CGisExport", "无法创建文件%1:这是一个文件夹").arg(strPath));
    // The work folder beside the target: GDAL's side files (journals,
    // temporary parts) stay in it, and it goes when the export ends.
    QTemporaryDir work(QDir(target.absolutePath()).filePath(QStringLiteral(".stakora-gis-XXXXXX")));
    // QTemporaryDir removes the folder and whatever is left in it when this function returns, on
    // every path.
    if (!work.isValid())
        return Fail(QCoreApplication::translate("CGisExport", "无法创建文件%1:%2").arg(strPath, work.errorString()));
    const QString strTemp = QDir(work.path()).filePath(QStringLiteral("out.") + GisFormatSuffix(options.eFormat));

    const CGisLine line(points, stakes);
    CGisJob job(line, options, fnProgress);
    // The title comes from the name the user gave, not the link target: "line.v2.kml" gives
    // "line.v2".
    job.m_strTitle = QFileInfo(strPath).completeBaseName();
    bool bOk = false;
    {
        // The catcher's scope ends before the result is built, so GDAL's handler is popped before
        // returning.
        CGdalErrorCatcher errors;
        if (!job.SetPlaneSystem(options.nEpsg))
            return Fail(errors.Reason(QCoreApplication::translate("CGisExport", "PROJ不认识坐标系%1").arg(EpsgText(options.nEpsg))));
        switch (options.eFormat) {
        case EGisFormat::Kml: bOk = WriteKml(job, strTemp); break;
        case EGisFormat::GeoPackage: bOk = WriteGeoPackage(job, strTemp); break;
        case EGisFormat::GeoJson: bOk = WriteGeoJson(job, strTemp); break;
        case EGisFormat::Dxf: bOk = WriteDxf(job, strTemp); break;
        }
        QString strWhy;
        // TakeWriteFailure is evaluated first so that the failures remembered for this folder are
        // always cleared. The reason replaces a success only, because Fail keeps an earlier reason
        // anyway.
        if (TakeWriteFailure(work.path(), &strWhy) && bOk)
            bOk = job.Fail(strWhy);
        if (bOk && errors.Failed())
            bOk = job.Fail(errors.Reason(QString()));
        // A writer that failed silently gets GDAL's first failure, or a generic message; a
        // cancelled job gets none, since cancelling is reported separately.
        if (!bOk && job.m_strError.isEmpty() && !job.Cancelled())
            job.Fail(errors.Reason(QCoreApplication::translate("CGisExport", "GDAL写入失败")));
    }
    // Cancelling is checked before failure, so a cancelled export never reports an error message.
    if (job.Cancelled()) {
        result.bCancelled = true;
        return Fail(QCoreApplication::translate("CGisExport", "导出已取消"));
    }
    if (!bOk)
        return Fail(QCoreApplication::translate("CGisExport", "无法写入文件%1:%2").arg(strPath, job.m_strError));
    QString strWhy;
    // A writer can succeed without producing the file; renaming a missing file would only give a
    // vague errno message.
    if (!QFileInfo::exists(strTemp))
        return Fail(QCoreApplication::translate("CGisExport", "无法写入文件%1:GDAL没有写出文件").arg(strPath));
    if (!ReplaceTarget(strTemp, target.absoluteFilePath(), &strWhy))
        return Fail(QCoreApplication::translate("CGisExport", "无法写入文件%1:%2").arg(strPath, strWhy));

    result.bOk = true;
    result.nPoints = int(points.size());
    result.nStakes = int(stakes.size());
    // The fault counts come from the line's analysis, not from the writers.
    result.nNotOnLine = line.NotOnLineCount();
    result.nUnreadable = line.UnreadableCount();
    return result;
}
