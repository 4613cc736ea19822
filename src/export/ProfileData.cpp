/*
 * Builds the line profile from the document's point records and reports its height flags.
 * BuildProfile keeps each record with a finite mileage and height that the document counts as on
 * the line, and orders the kept points by mileage. A forward pass then sets labels, the extent and
 * each point's previous ground point, and a backward pass compares the candidates with both ground
 * neighbours. LowerBound and IndexOfRecord search the result, and ReportHeightFlags turns the
 * flags into check messages in record order.
 */
#include "export/ProfileData.h"

#include "files/StakoraDoc.h"
#include "model/NumberText.h"
#include "model/Vocabulary.h"

#include <algorithm>
#include <cmath>

bool IsProfileCrossing(int nType)
{
    return nType == PT_LINEAR || nType == PT_HOUSE || nType == PT_ROAD || nType == PT_RIVER;
}

size_t CProfileData::LowerBound(double dMileage) const
{
    // Binary search, valid only because BuildProfile leaves arrPoints in ascending mileage: for
    // mileages 10, 20, 20, 30 a query of 20 gives 1, and 35 gives 4.
    return size_t(std::lower_bound(arrPoints.begin(), arrPoints.end(), dMileage,
                                   [](const CProfilePoint& p, double d) { return p.dMileage < d; })
                  - arrPoints.begin());
}

int CProfileData::IndexOfRecord(int nRecord) const
{
    for (size_t i = 0; i < arrPoints.size(); ++i)
        if (arrPoints[i].nRecord == nRecord)
            return int(i);
    return -1;
}

CProfileData BuildProfile(CStakoraDoc& doc, int nThreshold)
{
    CProfileData prof;
    prof.nThreshold = nThreshold;
    const CStakePntArray& recs = doc.Points();
    prof.arrPoints.reserve(size_t(recs.size()));
    for (qsizetype i = 0; i < recs.size(); ++i) {
        const POWSTAKE_PNT_PROP& rec = recs[i];
        // Non-finite mileages are left out here, so the sort below compares only numbers; these
        // points count in nOffLine together with those off the line.
        if (!std::isfinite(rec.dMileage) || !std::isfinite(rec.dH) || !doc.IsOnLine(rec.strName)) {
            ++prof.nOffLine;
            continue;
        }
        CProfilePoint pt;
        pt.dMileage = rec.dMileage;
        pt.dH = rec.dH;
        pt.fHeight = float(rec.dFeatureHeight);
        pt.fWidth = float(rec.dFeatureWidth);
        pt.nRecord = int(i);
        pt.nType = qint8(rec.nType);
        pt.bStake = CDaoHengData::IsStake(rec.strName) != 0;
        pt.bGround = pt.bStake || rec.nType == PT_DETAIL;
        prof.arrPoints.push_back(pt);
    }
    // Mileage order, points of equal mileage in record order: sort small
    // keys, then move each point once.
    {
        // Pairing each mileage with its original index makes equal mileages fall back to index
        // order, so std::sort gives a stable result; the copy is skipped when the points are
        // already in order.
        std::vector<std::pair<double, quint32>> arrKeys(prof.arrPoints.size());
        for (size_t i = 0; i < arrKeys.size(); ++i)
            arrKeys[i] = {prof.arrPoints[i].dMileage, quint32(i)};
        if (!std::is_sorted(arrKeys.begin(), arrKeys.end())) {
            std::sort(arrKeys.begin(), arrKeys.end());
            std::vector<CProfilePoint> arrSorted(arrKeys.size());
            for (size_t i = 0; i < arrKeys.size(); ++i)
                arrSorted[i] = prof.arrPoints[arrKeys[i].second];
            prof.arrPoints.swap(arrSorted);
        }
    }

    // Labels, the extent, and the flags: a detail point or a crossing is
    // flagged when it lies more than the threshold above both of its ground
    // neighbours, or below both.
    const size_t n = prof.arrPoints.size();
    // arrPrevGround[i] is the last ground point strictly before i, stored before i itself can
    // become nLast, so a ground detail point is never its own neighbour.
    std::vector<int> arrPrevGround(n, -1);
    int nLast = -1;
    for (size_t i = 0; i < n; ++i) {
        CProfilePoint& pt = prof.arrPoints[i];
        arrPrevGround[i] = nLast;
        if (pt.bGround)
            nLast = int(i);
        if (pt.bStake) {
            prof.arrStakes.push_back(int(i));
            pt.nLabel = int(prof.arrLabels.size());
            prof.arrLabels.append(recs[pt.nRecord].strName.trimmed());
        } else if (pt.nType == PT_LINEAR) {
            pt.nLabel = int(prof.arrLabels.size());
            prof.arrLabels.append(recs[pt.nRecord].strTypeName);
        }
        if (i == 0) {
            prof.dMinMileage = prof.dMaxMileage = pt.dMileage;
            prof.dMinH = prof.dMaxH = pt.dH;
        }
        prof.dMinMileage = std::min(prof.dMinMileage, pt.dMileage);
        prof.dMaxMileage = std::max(prof.dMaxMileage, pt.dMileage);
        prof.dMinH = std::min(prof.dMinH, pt.dH);
        // The top of the extent includes a crossing's feature height: a house 8 m high standing at
        // 100 m raises dMaxH to 108.
        prof.dMaxH = std::max(prof.dMaxH, pt.dH + (IsProfileCrossing(pt.nType) ? double(pt.fHeight) : 0.0));
    }
    int nNext = -1;
    // Backward pass: nNext holds the first ground point after k and is updated only after k is
    // tested. With threshold 30, ground 100, detail 140 and ground 105 give dPrev 40 and dNext 35,
    // both above 30, so the detail is flagged; with the second ground at 120, dNext is 20 and it
    // is not. Points without ground on both sides are never flagged.
    for (size_t k = n; k-- > 0;) {
        CProfilePoint& pt = prof.arrPoints[k];
        const bool bCandidate = (pt.nType == PT_DETAIL && !pt.bStake) || IsProfileCrossing(pt.nType);
        if (bCandidate && arrPrevGround[k] >= 0 && nNext >= 0) {
            const double dPrev = pt.dH - prof.arrPoints[size_t(arrPrevGround[k])].dH;
            const double dNext = pt.dH - prof.arrPoints[size_t(nNext)].dH;
            if ((dPrev > nThreshold && dNext > nThreshold) || (dPrev < -nThreshold && dNext < -nThreshold)) {
                pt.bFlag = true;
                ++prof.nFlagged;
            }
        }
        if (pt.bGround)
            nNext = int(k);
    }
    return prof;
}

void ReportHeightFlags(const CProfileData& profile, const CStakePntArray& arrRecords, CMessageSink* pSink)
{
    if (!pSink || profile.nFlagged == 0)
        return;
    // In the order of the records, as the other checks report.
    std::vector<int> arrRows;
    for (const CProfilePoint& pt : profile.arrPoints)
        if (pt.bFlag)
            arrRows.push_back(pt.nRecord);
    // Sorting the record indexes restores record order from the mileage order of arrPoints.
    std::sort(arrRows.begin(), arrRows.end());
    for (int nRow : arrRows) {
        const POWSTAKE_PNT_PROP& rec = arrRecords[nRow];
        ReportCheck(pSink, ECheckKind::HeightOutlier, nRow, rec.strName,
                    QStringLiteral("%1高程%2m与前后地面点相差超过%3m,请核实...")
                        .arg(rec.strName, FormatFixed(rec.dH, 3), QString::number(profile.nThreshold)));
    }
}
