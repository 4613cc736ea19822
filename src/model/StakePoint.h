// Point records: the stake point record of the main window and the two
// coordinate records exchanged with the line graph component.
#pragma once

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QVector>

// The bytes of a name exactly as they were read, kept only for a name that
// held bytes that could not be decoded (so that a save in the same encoding
// writes them back unchanged), with the encoding of its file (an
// ETextEncoding value). Shared by every copy of the point; never changed
// once made.
struct CRawNameData : QSharedData
{
    QByteArray bytes;
    int nEncoding = 0;
};
using CRawName = QExplicitlySharedDataPointer<CRawNameData>;

struct XYH
{
    double X = 0;
    double Y = 0;
    double H = 0;
};

struct XYHPT
{
    double X = 0;
    double Y = 0;
    double H = 0;
    QString name;   // exactly as read from the file
    CRawName raw;   // its bytes, when they did not decode cleanly
};

// The fields are laid out doubles first, then texts, then integers, so a
// record takes no padding (a million of them are held at once).
struct POWSTAKE_PNT_PROP
{
    double dX = 0;
    double dY = 0;
    double dH = 0;
    double dMileage = 0;       // 里程, metres along the line
    double dFeatureHeight = 0; // 高度, 0 when not given
    double dFeatureWidth = 0;  // 宽度, 0 when not given
    QString strName;           // 点名
    QString strFeature;        // feature identifier, e.g. "J12-001"
    QString strTypeName;       // 点类型 text
    CRawName rawName;          // the bytes strName was read from, when they did not decode cleanly
    int nSeqNo = 0;            // position in the component's point array at the last load
    int nType = 0;             // point type code 0..11 (FeatureTypeNames)
    int nPointNo = 0;          // point number within the feature, -1 for a detail point
    int nHouseType = -1;       // house kind, -1 when none

    POWSTAKE_PNT_PROP() = default;
    POWSTAKE_PNT_PROP(const POWSTAKE_PNT_PROP&) = default;
    POWSTAKE_PNT_PROP(POWSTAKE_PNT_PROP&&) noexcept = default;
    POWSTAKE_PNT_PROP& operator=(const POWSTAKE_PNT_PROP&) = default;
    POWSTAKE_PNT_PROP& operator=(POWSTAKE_PNT_PROP&&) noexcept = default;

    // Takes the name and coordinates of a component point; every other
    // field keeps its value.
    POWSTAKE_PNT_PROP& operator=(const XYHPT& pt)
    {
        strName = pt.name;
        rawName = pt.raw;
        dX = pt.X;
        dY = pt.Y;
        dH = pt.H;
        return *this;
    }
};

// Growable arrays of whole records. Access through at() is bounds-checked
// by the callers that reach records through list row numbers.
using CStakePntArray = QVector<POWSTAKE_PNT_PROP>;
using CXYHPTArray = QVector<XYHPT>;
