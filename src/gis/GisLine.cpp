/*
 * Analyses a load once for the GIS writers. The constructor walks the stakes to build the running
 * mileage and a set of their upper-cased names. It then walks the points for mileage differences,
 * stake flags, name faults and counts per type. Accessors then answer from these arrays, which
 * hold references to the caller's records. Indexing by point or stake number must stay in range.
 */
#include "gis/GisLine.h"

#include "files/StakoraDoc.h"
#include "model/PointName.h"
#include "model/Vocabulary.h"
#include "outside/DaoHengData.h"

#include <QSet>

#include <cmath>

QString GisFaultText(EGisFault eFault)
{
    switch (eFault) {
    case EGisFault::NotOnLine: return QStringLiteral("不在线路上");
    case EGisFault::UnreadableName: return QStringLiteral("点名有误");
    default: return QString();
    }
}

namespace {

double StakeDistance(const POWSTAKE_PNT_PROP& a, const POWSTAKE_PNT_PROP& b)
{
    const double dx = b.dX - a.dX;
    const double dy = b.dY - a.dY;
    const double dh = b.dH - a.dH;
    return std::sqrt(dx * dx + dy * dy + dh * dh);
}

} // namespace

CGisLine::CGisLine(const CStakePntArray& points, const CStakePntArray& stakes)
    : m_points(points), m_stakes(stakes), m_arrTypeCount(FEATURE_TYPE_COUNT, 0)
{
    // The running length walks the stakes as the mileage does: the distance
    // from the previous stake counts when that stake has a name.
    m_arrStakeMileage.reserve(size_t(stakes.size()));
    double L = 0;
    QSet<QString> setStakes;
    setStakes.reserve(stakes.size());
    for (qsizetype i = 0; i < stakes.size(); ++i) {
        // A span counts only when the stake it starts at has a name. With A at (0,0,0), an unnamed
        // stake at (3,4,0) and C at (3,4,12), the mileages are 0, 5 and 5.
        if (i > 0 && !stakes[i - 1].strName.isEmpty())
            L += StakeDistance(stakes[i - 1], stakes[i]);
        m_arrStakeMileage.push_back(L);
        // Upper-casing here and in the lookup below makes the stake match case-insensitive.
        setStakes.insert(stakes[i].strName.toUpper());
    }

    m_arrFacts.resize(size_t(points.size()));
    double dPrev = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = points[i];
        CGisPointFacts& facts = m_arrFacts[size_t(i)];
        // The first point's difference is its own mileage, measured from 0.
        facts.dDiff = rec.dMileage - dPrev;
        dPrev = rec.dMileage;
        facts.bStake = CDaoHengData::IsStake(rec.strName.trimmed());
        const QString strStake = CStakoraDoc::StakeNameOf(rec.strName);
        // A name shorter than three characters is unreadable even when a stake part is found in
        // it; a readable name only becomes NotOnLine.
        if (strStake.isEmpty() || rec.strName.size() < 3) {
            facts.eFault = EGisFault::UnreadableName;
            ++m_nUnreadable;
        } else if (!setStakes.contains(strStake.toUpper())) {
            facts.eFault = EGisFault::NotOnLine;
            ++m_nNotOnLine;
        }
        // Types outside 0 .. FEATURE_TYPE_COUNT - 1 are left out of the counts, and TypeCount
        // gives 0 for them.
        if (rec.nType >= 0 && rec.nType < FEATURE_TYPE_COUNT)
            ++m_arrTypeCount[size_t(rec.nType)];
    }
}

QString CGisLine::Remark(const POWSTAKE_PNT_PROP& rec)
{
    return RemarkText(rec);
}

double CGisLine::SpanLength(qsizetype i) const
{
    // i must be at least 1 and less than the number of stakes; unlike StakeMileage, this span
    // counts even when stake i - 1 has no name.
    return StakeDistance(m_stakes[i - 1], m_stakes[i]);
}

int CGisLine::TypeCount(int nType) const
{
    return nType >= 0 && nType < FEATURE_TYPE_COUNT ? m_arrTypeCount[size_t(nType)] : 0;
}
