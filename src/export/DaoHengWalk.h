// The walk down the sorted points that writes the DaoHeng files: the stakes
// and their spans, then every point by the letter of its feature, then the
// plan order and the turning angles of the line.
#pragma once

#include "export/DaoHengGeometry.h"
#include "export/PlanOrder.h"
#include "model/StakePoint.h"

#include <QString>
#include <QStringView>

#include <vector>

class CDaoHengDataFile;
class CDaoHengLabelFile;
class CMessageSink;
struct CStakoraSettings;

class CDaoHengWalk
{
public:
    // arrPoints are the sorted points, arrStakes the line's stakes (at least
    // two). Of the settings the walk reads InitVal, TypePos and NotePos. pInd
    // is null when no label file is written. A name the walk cannot place
    // ("点名不识别:name") is reported to pSink (may be null) and skipped.
    CDaoHengWalk(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                 const CStakoraSettings& settings, CMessageSink* pSink, CDaoHengDataFile& org,
                 CDaoHengLabelFile* pInd);

    // Writes every record of both files.
    void Run();

private:
    // Stakes and spans.
    void FirstStake();
    void StakeRow(const POWSTAKE_PNT_PROP& rec);
    void StraightLineStake(const POWSTAKE_PNT_PROP& rec, QStringView rest);
    void WritePlanOrder();
    void WriteTurningAngles();

    // Feature points, by the letter of their feature.
    void FeaturePoint(int nIndex, const POWSTAKE_PNT_PROP& rec, QStringView rest);
    void ReadFeatureName(QStringView rest);
    void DetailPoint(int nIndex, bool bOnLine);
    void LinearFeaturePoint(int nIndex, bool bOnLine);
    void DitchPoint(int nIndex, bool bOnLine);
    void RoadPoint(int nIndex, bool bOnLine);
    void BankOrEdgeOnLine(long long& nFirst, long long& nSecond);
    void PondPoint(int nIndex);
    void ClosePond();
    void ScarpPoint(int nIndex, const POWSTAKE_PNT_PROP& rec);
    void HousePoint(int nIndex, const POWSTAKE_PNT_PROP& rec);
    void CloseHouse(int nIndex);
    void SinglePoint(int nIndex);
    bool NextFeatureDiffers(int nIndex) const;

    // Labels and the plan order.
    void Labels(const POWSTAKE_PNT_PROP& rec, bool bFirst, double dPlace);
    void AppendName(const QString& strName);
    void PlaceName(const QString& strName, double dPlace);
    void PlaceNumber(long long nNumber, double dPlace);

    static constexpr int NO_LETTER = -1;

    struct CXYH
    {
        double X = 0;
        double Y = 0;
        double H = 0;
    };

    const CStakePntArray& m_pts;
    const CStakePntArray& m_stakes;
    const CStakoraSettings& m_settings;
    CMessageSink* m_pSink;
    CDaoHengDataFile& m_org;
    CDaoHengLabelFile* m_pInd;

    // The line.
    long long m_nNumber = 0;        // the next record number
    CXYH m_spanStart;               // the stake the current span starts at
    double m_dQX = 0, m_dQY = 0;    // and the stake it runs toward
    CSpanGeometry m_span;           // from m_spanStart toward Q
    int m_nStakesSeen = 1;          // stake rows met so far, the first stake included
    QString m_strPrevStake;
    double m_dCumulative = 0;       // stake line up to the last stake row
    double m_dCumulativeStart = 0;  // stake line up to the span start
    double m_dX0 = 0, m_dY0 = 0;    // the first stake
    // Plan order entries: a record number, or a name (index into m_arrPlanName).
    struct CPlanEntry
    {
        long long nNumber;
        int nName;
    };
    std::vector<CPlanEntry> m_arrPlanEntry;
    std::vector<QString> m_arrPlanName;
    CPlanOrder m_planOrder; // payload: index into m_arrPlanEntry

    // The current point's geometry.
    double m_dDist = 0, m_dAngle = 0, m_dHeight = 0;
    double m_dPointAngle = 0; // the angle as computed, before crossings are put onto the line

    // Feature state.
    int m_nFeatureNo = 0, m_nPrevFeatureNo = 0;
    bool m_bContinues = false; // the point continues the feature of the point before it
    int m_nLetter = NO_LETTER, m_nPrevLetter = NO_LETTER;
    QStringView m_param;
    int m_nParam = 0;
    long long m_nLastOffDetail = 0;
    long long m_nLineFirst = 0;
    int m_nLineClass = 0, m_nLineCode = 0;
    long long m_nDitch1 = 0, m_nDitch2 = 0;
    long long m_nRoad1 = 0, m_nRoad2 = 0;
    long long m_nPondStart = 0, m_nPondLast = 0, m_nPondFirst = -1;
    long long m_nScarpLast = 0;
    int m_nScarpHeight = 0;
    long long m_nCorner[7] = {0, 0, 0, 0, 0, 0, 0}; // 1 to 6
    double m_dCornerX[4] = {0, 0, 0, 0}, m_dCornerY[4] = {0, 0, 0, 0}; // 1 to 3
    int m_nHouseWidth = 0, m_nHouseHeight = 0, m_nHouseKind = 0, m_bMultiHouse = 0;
};
