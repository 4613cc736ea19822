// The line as the GIS exports see it: the point records and the stakes of a
// load, with what each writer needs besides the records themselves — the
// mileage difference and remark of every point as the list shows them, the
// running length of the stake line, and which points have faults.
#pragma once

#include "model/StakePoint.h"

#include <QString>
#include <vector>

enum class EGisFault : unsigned char
{
    None = 0,
    NotOnLine,      // the stake part of the name names no stake of the line
    UnreadableName, // the name has no stake part or is too short to decode
};

// "不在线路上", "点名有误", empty for none.
QString GisFaultText(EGisFault eFault);

struct CGisPointFacts
{
    double dDiff = 0;        // 里程差: mileage minus the previous record's, as the list fills it
    EGisFault eFault = EGisFault::None;
    bool bStake = false;     // the record of a stake (a name of 1 to 4 characters, trimmed)
};

class CGisLine
{
public:
    // Both arrays must outlive the object.
    CGisLine(const CStakePntArray& points, const CStakePntArray& stakes);

    const CStakePntArray& Points() const { return m_points; }
    const CStakePntArray& Stakes() const { return m_stakes; }
    const CGisPointFacts& Facts(qsizetype i) const { return m_arrFacts[size_t(i)]; }
    // 备注 of a point, as the list shows it.
    static QString Remark(const POWSTAKE_PNT_PROP& rec);

    // Length of the stake line up to stake i, as the mileage counts it
    // (stake-to-stake distances with the height difference).
    double StakeMileage(qsizetype i) const { return m_arrStakeMileage[size_t(i)]; }
    double Length() const { return m_arrStakeMileage.empty() ? 0 : m_arrStakeMileage.back(); }
    // Distance from stake i - 1 to stake i, as the mileage counts it.
    double SpanLength(qsizetype i) const;

    int NotOnLineCount() const { return m_nNotOnLine; }
    int UnreadableCount() const { return m_nUnreadable; }
    int FaultCount() const { return m_nNotOnLine + m_nUnreadable; }
    // Counts of the points by type (0 .. 11; stakes' records included).
    int TypeCount(int nType) const;

private:
    const CStakePntArray& m_points;
    const CStakePntArray& m_stakes;
    std::vector<CGisPointFacts> m_arrFacts;
    std::vector<double> m_arrStakeMileage;
    std::vector<int> m_arrTypeCount;
    int m_nNotOnLine = 0;
    int m_nUnreadable = 0;
};
