// The profile of the line: the points on the line in mileage order with their
// heights, the stakes and the crossings (lines, houses, roads, rivers), the
// number of points left out because they are not on a stake of the line, and
// the heights that look wrong against the ground around them.
//
// The mileages are the records' own (computed by the load sequence), so the
// profile always agrees with the list and the exports.
#pragma once

#include "model/StakePoint.h"

#include <QStringList>

#include <vector>

class CMessageSink;
class CStakoraDoc;

struct CProfilePoint
{
    double dMileage = 0;
    double dH = 0;
    float fHeight = 0;   // the feature's height (高度), 0 when not given
    float fWidth = 0;    // the feature's width (宽度), 0 when not given
    int nRecord = -1;    // index of the point record
    int nLabel = -1;     // index into CProfileData::arrLabels, -1 when none
    qint8 nType = 0;     // point type code (EPointType)
    bool bStake = false;
    bool bGround = false; // a stake or a detail point: the ground line runs through it
    bool bFlag = false;   // height far from the ground of its neighbours
};

struct CProfileData
{
    std::vector<CProfilePoint> arrPoints; // on the line, in mileage order
    std::vector<int> arrStakes;           // indexes into arrPoints of the stakes
    QStringList arrLabels;                // stake names and crossing sub-types
    qsizetype nOffLine = 0;               // points left out: not on a stake of the line
    qsizetype nFlagged = 0;
    double dMinMileage = 0, dMaxMileage = 0;
    double dMinH = 0, dMaxH = 0;
    int nThreshold = 30;                  // metres, of the flags

    bool IsEmpty() const { return arrPoints.empty(); }
    // The first point at or after a mileage (arrPoints.size() when none).
    size_t LowerBound(double dMileage) const;
    // The point whose record is nRecord, -1 when it is not in the profile.
    int IndexOfRecord(int nRecord) const;
};

// Whether a point of this type crosses the line in the profile (a line, a
// house, a road or a river).
bool IsProfileCrossing(int nType);

// The profile of the document's point records. nThreshold: metres a detail
// point or crossing may differ from both its ground neighbours (in the same
// direction: a spike or a pit) before it is flagged.
CProfileData BuildProfile(CStakoraDoc& doc, int nThreshold);

// Reports every flagged point as a check message of the kind HeightOutlier
// about its record's row.
void ReportHeightFlags(const CProfileData& profile, const CStakePntArray& arrRecords, CMessageSink* pSink);
