/*
 * Walks the sorted point list once and turns each row into records of the data file and, when one
 * is given, the label file. Stake rows move the current span (the stake it starts at and the stake
 * Q it runs toward) and add to the stake-line distance. Every other row is located against that
 * span and then handled by the letter that follows the three-digit feature number after the name's
 * first "-". Corner, bank, edge and pond numbers are kept across rows, so a feature of several
 * points is closed by a later row with the same feature number. m_nNumber advances by as many
 * record numbers as each handler uses. Plan order entries are gathered during the walk and written
 * after it, followed by the turning angles at the inner stakes.
 */
#include "export/DaoHengWalk.h"

#include "export/DaoHengRecords.h"
#include "files/StakoraSettings.h"
#include "model/CheckMessage.h"
#include "model/NumberText.h"
#include "model/PointName.h"
#include "outside/DaoHengData.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The rest of a text from position n on (empty when it is shorter).
QStringView Tail(QStringView s, qsizetype n)
{
    return n < s.size() ? s.mid(n) : QStringView();
}

bool IsBandLetter(int c)
{
    // The letters of linear features, ditches and roads, whose points FeaturePoint puts onto the
    // line when their angle is within 20 degrees of 180.
    return c == 'v' || c == 'g' || c == 'l' || c == 'k' || c == 'h' || c == 'p' || c == 'r';
}

int RoadCode(int c)
{
    switch (c) {
    case 'l': return 186;
    case 'k': return 183;
    case 'h': return 184;
    case 'p': return 185;
    // Only RoadPoint calls this, with a road letter, so 'r' is the only letter that reaches the
    // default case.
    default: return 71; // 'r'
    }
}

// Line code and class of a linear feature's sub-type code.
void LineCodes(int nSubType, int& nCode, int& nClass)
{
    static const int table[][3] = {
        {20, 30, 8},  {38, 31, 8},  {10, 32, 8},  {35, 33, 35}, {11, 34, 35}, {22, 35, 35},
        {33, 36, 35}, {50, 37, 35}, {66, 38, 35}, {54, 39, 35}, {12, 40, 1},  {13, 41, 1},
        {14, 42, 1},  {15, 43, 1},  {16, 44, 1},  {60, 88, 1},
    };
    // A linear search over the table. For example sub-type 38 gives code 31 and class 8, while a
    // sub-type not in the table, such as 99, gives code 99 and class 1.
    for (const auto& row : table) {
        if (row[0] == nSubType) {
            nCode = row[1];
            nClass = row[2];
            return;
        }
    }
    nCode = nSubType;
    nClass = 1;
}

// The stake test of the line graph component (trimmed name of 1 to 4
// characters), without trimming names that have no white space at their ends.
bool IsStakeRow(const QString& strName)
{
    const qsizetype n = strName.size();
    // For example "J12" (three characters, no edge spaces) is a stake row. A name with white space
    // at either end is decided by CDaoHengData::IsStake.
    if (n > 0 && !strName.front().isSpace() && !strName.back().isSpace())
        return n <= 4;
    return CDaoHengData::IsStake(strName) != 0;
}

// Feature number of a name as the walk reads it: the leading integer of the
// first three characters after the first "-" (of the whole name without one).
int FeatureNumberOf(const QString& strName)
{
    // For example "A-012f1" gives "012" and so 12, and "034" with no dash gives 34.
    const qsizetype nDash = strName.indexOf(u'-');
    const QStringView rest = nDash < 0 ? QStringView(strName) : Tail(strName, nDash + 1);
    return ReadLeadingInt(rest.left(3));
}

} // namespace

CDaoHengWalk::CDaoHengWalk(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                           const CStakoraSettings& settings, CMessageSink* pSink, CDaoHengDataFile& org,
                           CDaoHengLabelFile* pInd)
    : m_pts(arrPoints), m_stakes(arrStakes), m_settings(settings), m_pSink(pSink), m_org(org), m_pInd(pInd)
{
}

void CDaoHengWalk::Run()
{
    FirstStake();

    // Row 0 is the first stake, already written by FirstStake, so the loop starts at 1.
    const int n = int(m_pts.size());
    for (int i = 1; i < n; ++i) {
        const POWSTAKE_PNT_PROP& rec = m_pts[i];
        if (IsStakeRow(rec.strName)) {
            StakeRow(rec);
            continue;
        }
        const qsizetype nDash = rec.strName.indexOf(u'-');
        if (nDash < 0) {
            ReportCheck(m_pSink, ECheckKind::UnknownName, i, rec.strName,
                        QCoreApplication::translate("CDaoHengExport", "点名不识别:%1").arg(rec.strName));
            continue;
        }
        // Fills m_dDist and m_dAngle for the point against the current span. An angle of exactly
        // 180 means the point lies on the line, and the later handlers test it that way.
        m_span.Locate(rec.dX, rec.dY, 1.0, m_dDist, m_dAngle);
        m_dPointAngle = m_dAngle;
        // The drop from the span's start stake: positive when the point is lower.
        m_dHeight = m_spanStart.H - rec.dH;
        // Labels of a feature point go at the stake-line distance of the span start plus the
        // point's distance along the span.
        Labels(rec, false, m_dCumulativeStart + m_dDist);
        const QStringView rest = Tail(rec.strName, nDash + 1);
        if (rest.startsWith(u'z'))
            StraightLineStake(rec, rest);
        else
            FeaturePoint(i, rec, rest);
    }

    // Runs after the loop because points keep being placed into the plan order until the last row.
    WritePlanOrder();
    WriteTurningAngles();
}

// Stakes and spans --------------------------------------------------------------

void CDaoHengWalk::FirstStake()
{
    // Needs at least two stakes and at least one point: stake 1 is the first Q, and the height and
    // labels come from row 0 of the point list, not from the stake list.
    const POWSTAKE_PNT_PROP& first = m_stakes[0];
    m_nNumber = m_settings.nInitVal;
    m_spanStart = {first.dX, first.dY, first.dH};
    m_dQX = m_stakes[1].dX;
    m_dQY = m_stakes[1].dY;
    m_span = CSpanGeometry(m_spanStart.X, m_spanStart.Y, m_dQX, m_dQY);
    m_nStakesSeen = 1;
    m_strPrevStake = first.strName;
    m_dX0 = first.dX;
    m_dY0 = first.dY;
    // The first stake is appended, not placed by distance, so it leads the plan order.
    AppendName(first.strName);

    m_org.FirstStake(first.strName, m_pts[0].dH);
    Labels(m_pts[0], true, 0);
    m_org.FirstStakeLink(first.strName);
}

void CDaoHengWalk::StakeRow(const POWSTAKE_PNT_PROP& rec)
{
    ++m_nStakesSeen;
    // A straight distance from the span start, not the distance along the span. For example a
    // start at (0,0) and a stake at (30,40) add 50.
    const double dDist = std::hypot(rec.dX - m_spanStart.X, rec.dY - m_spanStart.Y);
    const double dHeight = m_spanStart.H - rec.dH;
    m_org.StakeProfile(rec.strName, dDist, dHeight);
    m_dCumulative += dDist;
    Labels(rec, false, m_dCumulative);
    m_org.StakeLink(rec.strName, m_strPrevStake);
    m_strPrevStake = rec.strName;
    // This assumes the stake rows come in the same order as m_stakes, because m_nStakesSeen then
    // indexes the stake after this one. After the last stake, Q becomes this stake and the span
    // start and m_dCumulativeStart stay as they were.
    if (m_nStakesSeen < m_stakes.size()) {
        m_spanStart = {rec.dX, rec.dY, rec.dH};
        m_dCumulativeStart = m_dCumulative;
        m_dQX = m_stakes[m_nStakesSeen].dX;
        m_dQY = m_stakes[m_nStakesSeen].dY;
        AppendName(rec.strName);
    } else {
        m_dQX = rec.dX;
        m_dQY = rec.dY;
    }
    m_span = CSpanGeometry(m_spanStart.X, m_spanStart.Y, m_dQX, m_dQY);
}

void CDaoHengWalk::StraightLineStake(const POWSTAKE_PNT_PROP& rec, QStringView rest)
{
    // Its profile record, and its place in the plan order when it lies on
    // the line.
    m_org.StakeProfile(rest, m_dDist, m_dHeight);
    // Placed by its straight distance from the first stake, like the on-line feature points.
    if (m_dAngle == 180)
        PlaceName(rest.toString(), std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));
}

void CDaoHengWalk::WritePlanOrder()
{
    // Order gives indices into m_arrPlanEntry. A name index of 0 or more marks a stake name, and
    // -1 marks a record number.
    for (int nPayload : m_planOrder.Order()) {
        const CPlanEntry& entry = m_arrPlanEntry[size_t(nPayload)];
        if (entry.nName >= 0)
            m_org.PlanEntry(m_arrPlanName[size_t(entry.nName)]);
        else
            m_org.PlanEntry(entry.nNumber);
    }
}

void CDaoHengWalk::WriteTurningAngles()
{
    // Only inner stakes have a turning angle. With four stakes, angles are written at stakes 1 and
    // 2, and with two stakes none are written.
    for (qsizetype i = 1; i + 1 < m_stakes.size(); ++i) {
        const POWSTAKE_PNT_PROP& a = m_stakes[i - 1];
        const POWSTAKE_PNT_PROP& b = m_stakes[i];
        const POWSTAKE_PNT_PROP& c = m_stakes[i + 1];
        int nSide = 1;
        double dAngle = 0, dLen = 0;
        TurningAngle(a.dX, a.dY, b.dX, b.dY, c.dX, c.dY, nSide, dAngle, dLen);
        m_org.TurningAngleAt(b.strName, nSide, dAngle);
    }
}

// Feature points ------------------------------------------------------------------

void CDaoHengWalk::FeaturePoint(int nIndex, const POWSTAKE_PNT_PROP& rec, QStringView rest)
{
    ReadFeatureName(rest);
    // ReadFeatureName has just moved the old letter into m_nPrevLetter. The first point after a
    // pond's last one therefore closes the pond before it is handled itself.
    if (m_nPrevLetter == 't' && m_nLetter != 't' && m_nPondFirst != -1)
        ClosePond();

    // Crossings within 20 degrees of the line are put onto it.
    if (IsBandLetter(m_nLetter) && std::fabs(m_dAngle - 180) < 20)
        m_dAngle = 180;
    // A feature number of 0, left by a closed linear feature, does not overwrite m_nPrevFeatureNo
    // (see ReadFeatureName).
    m_bContinues = m_nPrevFeatureNo == m_nFeatureNo;
    const bool bOnLine = m_dAngle == 180;
    // Placed before the handler runs, so the entry carries the number the handler writes first.
    if (bOnLine)
        PlaceNumber(m_nNumber, std::hypot(rec.dX - m_dX0, rec.dY - m_dY0));

    switch (m_nLetter) {
    case NO_LETTER: DetailPoint(nIndex, bOnLine); break;
    case 'v': LinearFeaturePoint(nIndex, bOnLine); break;
    case 'g': DitchPoint(nIndex, bOnLine); break;
    case 'l':
    case 'k':
    case 'h':
    case 'p':
    case 'r': RoadPoint(nIndex, bOnLine); break;
    case 't': PondPoint(nIndex); break;
    case 'a': ScarpPoint(nIndex, rec); break;
    case 'f': HousePoint(nIndex, rec); break;
    case 'm':
    case 'b': SinglePoint(nIndex); break;
    // An unknown letter writes no record of its own but can still close a house.
    default: CloseHouse(nIndex); break;
    }
}

void CDaoHengWalk::ReadFeatureName(QStringView rest)
{
    if (m_nFeatureNo != 0)
        m_nPrevFeatureNo = m_nFeatureNo;
    // For example rest "012f1w5" gives feature 12, letter 'f', parameter "1w5" and code 1. A
    // parameter "w30" gives code 30. m_param is a view into the current row's name.
    m_nFeatureNo = ReadLeadingInt(rest.left(3));
    m_nPrevLetter = m_nLetter;
    m_nLetter = rest.size() >= 4 ? rest[3].unicode() : NO_LETTER;
    m_param = Tail(rest, 4);
    m_nParam = m_param.startsWith(u'w') ? ReadLeadingInt(Tail(m_param, 1)) : ReadLeadingInt(m_param);
}

bool CDaoHengWalk::NextFeatureDiffers(int nIndex) const
{
    // At the last point there is no next point: it counts as another feature.
    if (nIndex + 1 >= m_pts.size())
        return true;
    return FeatureNumberOf(m_pts[nIndex + 1].strName) != m_nFeatureNo;
}

void CDaoHengWalk::DetailPoint(int nIndex, bool bOnLine)
{
    // Each detail point uses one number. The last off-line detail number is the middle argument of
    // the linear, ditch and road records.
    if (bOnLine) {
        m_org.PointOnLine(m_nNumber, m_dDist, m_dHeight);
    } else {
        m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        m_nLastOffDetail = m_nNumber;
    }
    ++m_nNumber;
    CloseHouse(nIndex);
}

void CDaoHengWalk::LinearFeaturePoint(int nIndex, bool bOnLine)
{
    if (bOnLine) {
        // For example parameter "38h5" gives sub-type 38 (code 31, class 8) and height 5. The
        // crossing takes one number, and m_nLineFirst is the next one, which is reserved as well.
        LineCodes(ReadLeadingInt(m_param.left(2)), m_nLineCode, m_nLineClass);
        const int nHeight = m_param.size() >= 3 && m_param[2] == u'h' ? ReadLeadingInt(Tail(m_param, 3))
                                                                      : ReadLeadingInt(Tail(m_param, 2));
        m_org.LinearCrossing(m_nNumber, m_dDist, m_dHeight, nHeight);
        m_nLineFirst = m_nNumber + 1;
        m_nNumber += 2;
    }
    if (m_bContinues) {
        m_org.LinearFeature(m_nLineFirst, m_nLineClass, m_nLastOffDetail, m_nLineCode);
        // With 0 here, the next point keeps the old previous feature number.
        m_nFeatureNo = 0;
    }
    CloseHouse(nIndex);
}

// A ditch's bank or a road's edge on the line: the first (or, with point
// code 1, the second) of the band.
void CDaoHengWalk::BankOrEdgeOnLine(long long& nFirst, long long& nSecond)
{
    // Code 1 fills the first number, or the second when the first is set. Code 0 always overwrites
    // the first. Any other code is used only while there is no first. Each written point uses two
    // numbers.
    if (m_nParam == 1) {
        m_org.PointOnLine(m_nNumber, m_dDist, m_dHeight);
        if (nFirst == 0) {
            nFirst = m_nNumber;
            nSecond = 0;
        } else {
            nSecond = m_nNumber;
        }
        m_nNumber += 2;
    } else if (m_nParam == 0) {
        m_org.PointOnLine(m_nNumber, m_dDist, m_dHeight);
        nFirst = m_nNumber;
        m_nNumber += 2;
    } else if (nFirst == 0) {
        m_org.PointOnLine(m_nNumber, m_dDist, m_dHeight);
        nFirst = m_nNumber;
        nSecond = 0;
        m_nNumber += 2;
    }
}

void CDaoHengWalk::DitchPoint(int nIndex, bool bOnLine)
{
    if (bOnLine)
        BankOrEdgeOnLine(m_nDitch1, m_nDitch2);
    if (m_bContinues) {
        // Both banks make a two-bank ditch. A single bank with a nonzero code makes a ditch of
        // that width.
        if (m_nDitch2 != 0 && m_nDitch1 != 0) {
            m_org.DitchBanks(m_nDitch1, m_nLastOffDetail, m_nDitch2);
            m_nDitch1 = m_nDitch2 = 0;
        }
        if (m_nDitch2 == 0 && m_nDitch1 != 0 && m_nParam != 0) {
            m_org.DitchOfWidth(m_nDitch1, m_nLastOffDetail, m_nParam);
            m_nParam = 0;
            m_nDitch1 = 0;
        }
    }
    CloseHouse(nIndex);
}

void CDaoHengWalk::RoadPoint(int nIndex, bool bOnLine)
{
    if (bOnLine)
        BankOrEdgeOnLine(m_nRoad1, m_nRoad2);
    // Unlike ditches, a road point may close a house before its own band is finished, and closing
    // the road does not need a continuing point.
    CloseHouse(nIndex);

    const int nRoadCode = RoadCode(m_nLetter);
    if (m_nRoad2 != 0) {
        if (m_nRoad1 != 0) {
            m_org.RoadEdges(m_nRoad1, m_nLastOffDetail, m_nRoad2, nRoadCode);
            m_nRoad1 = m_nRoad2 = 0;
        }
    } else if (m_nRoad1 != 0) {
        if (m_nParam != 0) {
            m_org.RoadOfWidth(m_nRoad1, m_nLastOffDetail, m_nParam, nRoadCode);
            m_nRoad1 = 0;
        } else if (NextFeatureDiffers(nIndex)) {
            m_org.RoadOneEdge(m_nRoad1, m_nLastOffDetail);
            m_nRoad1 = m_nRoad2 = 0;
        }
    }
}

void CDaoHengWalk::PondPoint(int nIndex)
{
    // Only points with a positive code write a record. Sides chain from each start to the next
    // point, and the start then moves along.
    if (m_nParam > 0) {
        if (m_nPondFirst == -1)
            m_nPondFirst = m_nNumber;
        if (m_dAngle != 180)
            m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        else
            m_org.PointOnLine(m_nNumber, m_dDist, m_dHeight);
        if (m_nPondStart == 0)
            m_nPondStart = m_nNumber;
        else
            m_nPondLast = m_nNumber;
        ++m_nNumber;
    }
    if (m_bContinues && m_nPondStart != 0 && m_nPondLast != 0) {
        m_org.PondSide(m_nPondStart, m_nPondLast);
        m_nPondStart = m_nPondLast;
        m_nPondLast = 0;
    }
    CloseHouse(nIndex);
}

// The point after a pond's last: the side back to its first point.
void CDaoHengWalk::ClosePond()
{
    // Writes the side from the last chained point back to the first. m_nPondLast is left as it is.
    m_org.PondSide(m_nPondStart, m_nPondFirst);
    m_nPondFirst = -1;
    m_nPondStart = 0;
}

void CDaoHengWalk::ScarpPoint(int nIndex, const POWSTAKE_PNT_PROP& rec)
{
    // A scarp point is always written off the line, even at angle 180. Its height is read only
    // with code 1 and is kept until the side is written.
    if (m_nParam > 0) {
        m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        m_nScarpLast = m_nNumber;
        const qsizetype nH = m_param.indexOf(u'h');
        if (m_nParam == 1 && nH >= 0)
            m_nScarpHeight = ReadLeadingInt(Tail(m_param, nH + 1));
        // The lateral offset, from the point's angle before any snapping
        // (only scarps use it).
        const double dLateral = LateralOffset(m_dPointAngle, m_dDist);
        // A foot is written only within half a unit of lateral offset and with a known height. It
        // takes the next number, at the scarp height plus the point's drop.
        if (std::fabs(dLateral) < 0.5 && m_nScarpHeight != 0) {
            m_org.ScarpFoot(m_nNumber + 1, dLateral, rec.dMileage, m_nScarpHeight + m_dHeight);
            m_nNumber += 2;
        } else {
            ++m_nNumber;
        }
    }
    if (m_bContinues) {
        m_org.ScarpSide(m_nScarpLast - 1, m_nScarpLast);
        m_nScarpHeight = 0;
    }
    CloseHouse(nIndex);
}

void CDaoHengWalk::HousePoint(int nIndex, const POWSTAKE_PNT_PROP& rec)
{
    // The house code is the first character. For example "1w8t60" gives code 1, width 8 and kind 1
    // (60 / 50), which marks a multi-house.
    const int nCode = ReadLeadingInt(m_param.left(1));
    if (m_param.size() > 2) {
        const qsizetype w = m_param.indexOf(u'w');
        const qsizetype h = m_param.indexOf(u'h');
        const qsizetype t = m_param.indexOf(u't');
        m_nHouseWidth = w < 0 || h < 0 ? ReadLeadingInt(Tail(m_param, 1)) : ReadLeadingInt(Tail(m_param, w + 1));
        if (!(h >= 0 && t < 0)) {
            if (h >= 0)
                m_nHouseHeight = ReadLeadingInt(Tail(m_param, h + 1));
            if (t >= 0) {
                m_nHouseKind = ReadLeadingInt(Tail(m_param, t + 1)) / 50;
                if (m_nHouseKind == 1)
                    m_bMultiHouse = 1;
            }
        }
    }
    // Corners 1 to 3 keep their coordinates because corner 5 uses them to work out a sixth corner.
    // That corner is located on the span and written at the next number with this point's height.
    if (nCode >= 1 && nCode <= 3) {
        m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        m_nCorner[nCode] = m_nNumber;
        m_dCornerX[nCode] = rec.dX;
        m_dCornerY[nCode] = rec.dY;
        ++m_nNumber;
    } else if (nCode == 4) {
        m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        m_nCorner[4] = m_nNumber;
        ++m_nNumber;
    } else if (nCode == 5) {
        m_org.PointOffLine(m_nNumber, m_dAngle, m_dDist, m_dHeight);
        m_nCorner[5] = m_nNumber;
        double dX6 = 0, dY6 = 0;
        HouseSixthCorner(m_dCornerX[1], m_dCornerY[1], m_dCornerX[2], m_dCornerY[2], m_dCornerX[3],
                         m_dCornerY[3], rec.dX, rec.dY, dX6, dY6);
        double dDist6 = 0, dAngle6 = 0;
        m_span.Locate(dX6, dY6, 0.3, dDist6, dAngle6);
        m_org.PointOffLine(m_nNumber + 1, dAngle6, dDist6, m_dHeight);
        m_nCorner[6] = m_nNumber + 1;
        m_nNumber += 2;
    }
    CloseHouse(nIndex);
}

// A point that continues the feature of the point before it closes the
// house whose corners are complete, whatever its own letter.
void CDaoHengWalk::CloseHouse(int nIndex)
{
    // Needs a continuing point and corners 1 and 2. Corners 3 to 5 make a six-corner house with
    // six sides. Corner 3 alone makes a three-corner house unless a multi-house is marked.
    // Otherwise a width makes a two-corner house at the feature's last point. Each kind then
    // reserves 6, 1 or 2 numbers.
    if (!m_bContinues)
        return;
    long long* c = m_nCorner;
    if (c[1] == 0 || c[2] == 0)
        return;
    if (c[3] != 0 && c[4] != 0 && c[5] != 0) {
        m_org.HouseSide(c[1], c[2]);
        m_org.HouseSide(c[2], c[3]);
        m_org.HouseSide(c[3], c[4]);
        m_org.HouseSide(c[4], c[5]);
        m_org.HouseSide(c[5], c[6]);
        m_org.HouseSide(c[6], c[1]);
        m_org.FivePointHouse(m_nNumber, m_nCorner, m_nHouseHeight, m_nHouseKind);
        c[3] = c[4] = c[5] = c[6] = 0;
        m_bMultiHouse = 0;
        m_nNumber += 6;
        c[1] = c[2] = 0;
    } else if (c[3] != 0 && m_bMultiHouse == 0) {
        m_org.HouseSide(c[1], c[2]);
        m_org.HouseSide(c[2], c[3]);
        m_org.ThreePointHouse(m_nNumber, c[1], c[2], c[3]);
        c[3] = 0;
        m_nNumber += 1;
        c[1] = c[2] = 0;
    } else if (m_nHouseWidth != 0) {
        if (NextFeatureDiffers(nIndex)) {
            m_org.TwoPointHouse(m_nNumber, c[1], c[2], m_nHouseWidth);
            m_nHouseWidth = 0;
            m_nNumber += 2;
            c[1] = c[2] = 0;
        }
    }
}

void CDaoHengWalk::SinglePoint(int nIndex)
{
    // Closing first reserves the house's numbers before this point takes its own.
    CloseHouse(nIndex);
    if (m_nLetter == 'm')
        m_org.SinglePointFeature(m_nNumber, m_dAngle, m_dDist, m_dHeight);
    else if (m_param == QLatin1StringView("1") || m_param == QLatin1StringView("2"))
        m_org.LetterBPoint(m_nNumber, m_dAngle, m_dDist, m_dHeight);
    else
        return;
    ++m_nNumber;
}

// Labels and the plan order ----------------------------------------------------------

void CDaoHengWalk::Labels(const POWSTAKE_PNT_PROP& rec, bool bFirst, double dPlace)
{
    // Without a label file no labels are written, and the walk is otherwise the same.
    if (!m_pInd)
        return;
    // The type label is the type text of features and orientation points,
    // the note label the remark of the list.
    auto Label = [this, bFirst, dPlace](const QString& strText, int nRow) {
        if (bFirst)
            m_pInd->LabelAtStart(strText, nRow);
        else
            m_pInd->Label(strText, nRow, dPlace);
    };
    // Only types 4 to 11 with a type text get a type label. The first stake's labels go to the
    // start rather than to a distance.
    if (rec.nType >= 4 && rec.nType <= 11 && !rec.strTypeName.isEmpty())
        Label(rec.strTypeName, m_settings.nTypePos);
    const QString strNote = RemarkText(rec);
    if (!strNote.isEmpty())
        Label(strNote, m_settings.nNotePos);
}

void CDaoHengWalk::AppendName(const QString& strName)
{
    // The name's index is stored in the entry, whose number 0 is not used for names.
    m_arrPlanName.push_back(strName);
    m_arrPlanEntry.push_back({0, int(m_arrPlanName.size()) - 1});
    m_planOrder.Append(int(m_arrPlanEntry.size()) - 1);
}

void CDaoHengWalk::PlaceName(const QString& strName, double dPlace)
{
    m_arrPlanName.push_back(strName);
    m_arrPlanEntry.push_back({0, int(m_arrPlanName.size()) - 1});
    m_planOrder.Place(int(m_arrPlanEntry.size()) - 1, dPlace);
}

void CDaoHengWalk::PlaceNumber(long long nNumber, double dPlace)
{
    // A name index of -1 marks an entry that WritePlanOrder writes as a record number.
    m_arrPlanEntry.push_back({nNumber, -1});
    m_planOrder.Place(int(m_arrPlanEntry.size()) - 1, dPlace);
}
