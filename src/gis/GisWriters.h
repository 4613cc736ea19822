// Inside the GIS exports: one writer per format, and the piece of work they
// share (the line, the options, the two coordinate systems, progress and
// cancel, the reason of a failure).
#pragma once

#include "gis/GisExport.h"

#include <QByteArray>
#include <QFile>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <memory>
#include <vector>

class OGRFeature;

class CGisJob
{
public:
    CGisJob(const CGisLine& line, const CGisExportOptions& options, const CGisProgress& fnProgress);

    const CGisLine& m_line;
    const CGisExportOptions& m_options;
    OGRSpatialReference m_srsPlane; // the chosen system, x east and y north
    OGRSpatialReference m_srsWgs84; // longitude, latitude
    QString m_strTitle;             // the target's name without its suffix

    // Sets the system of the plane coordinates; false when PROJ refuses it.
    bool SetPlaneSystem(int nEpsg);

    // Progress: the writer says how much work it will do, then counts it.
    // Step() is false once the user cancelled.
    void Begin(qint64 nTotal);
    bool Step(qint64 nDone = 1);
    bool Finish();
    bool Cancelled() const { return m_bCancelled; }

    // Longitude and latitude of every point and stake (heights are not
    // converted: H stays the height the survey gave). False with the reason
    // when a position cannot be converted.
    bool ConvertToWgs84();
    std::vector<double> m_arrPointLon, m_arrPointLat, m_arrStakeLon, m_arrStakeLat;

    QString m_strError;
    bool Fail(const QString& strWhy);

private:
    CGisProgress m_fnProgress;
    qint64 m_nTotal = 0;
    qint64 m_nDone = 0;
    qint64 m_nNextReport = 0;
    bool m_bCancelled = false;
};

// The writers: each makes strFile (a new file in a folder of its own) and
// returns false when it failed (m_strError) or was cancelled.
bool WriteKml(CGisJob& job, const QString& strFile);
bool WriteGeoPackage(CGisJob& job, const QString& strFile);
bool WriteGeoJson(CGisJob& job, const QString& strFile);
bool WriteDxf(CGisJob& job, const QString& strFile);

// Helpers for the writers ------------------------------------------------------

inline QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// A path as GDAL takes it.
inline QByteArray GdalPath(const QString& strPath)
{
    return QFile::encodeName(strPath);
}

struct CGdalClose
{
    void operator()(GDALDataset* p) const { GDALClose(p); }
};
using CDatasetPtr = std::unique_ptr<GDALDataset, CGdalClose>;

// Creates a new dataset with a GDAL driver; null when it could not.
CDatasetPtr CreateDataset(CGisJob& job, const char* pszDriver, const QString& strFile,
                          char** papszOptions = nullptr);

// Sets a text field; an empty text becomes NULL when bEmptyIsNull.
void SetText(OGRFeature& f, int nField, const QString& s, bool bEmptyIsNull = false);

// Colour of a point type as "#RRGGBB", as the list shows it.
QByteArray TypeColorText(int nType);

// Text for a quoted parameter of an OGR style string ("\" and \"" escaped).
QByteArray StyleQuoted(const QString& s);

// A file in GDAL's memory file system (writers whose drivers make many small
// writes and seeks write there first); removed when the object goes.
class CGdalMemFile
{
public:
    explicit CGdalMemFile(const QString& strName);
    ~CGdalMemFile();
    CGdalMemFile(const CGdalMemFile&) = delete;
    CGdalMemFile& operator=(const CGdalMemFile&) = delete;
    const QString& Path() const { return m_strPath; }
    // Writes its bytes to strFile; false with the reason.
    bool SaveTo(const QString& strFile, QString* pError) const;

private:
    QString m_strFolder;
    QString m_strPath;
};

// The points' attributes, shared by the GeoPackage and GeoJSON layers.
class OGRLayer;
struct CPointFields
{
    int nSeq, nName, nType, nTypeText, nFeature, nPointNo, nMileage, nDiff, nH, nWidth,
        nHeight, nHouseKind, nRemark, nFault;
    // Creates the fields on the layer; false when GDAL refused one.
    bool Create(OGRLayer* pLayer);
    // Fills a feature with the attributes of point i of the line.
    void Fill(OGRFeature& f, const CGisLine& line, qsizetype i) const;
};
