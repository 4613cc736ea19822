/*
 * Builds and paints the profile, with points laid out by mileage across and height up. SetData
 * splits the points into ground and other index lists, plus a list of flagged points. Over each of
 * the first two it builds a pyramid of blocks, in which each level pairs neighbours of the level
 * below and keeps their height range and highest-ranked type. FitProfile, the screen mappings and
 * PaintProfile all use ProfilePlotArea, so coordinates refer to the same inner area. Range lookups
 * binary-search the index lists, so these lists must be in mileage order. PaintProfile draws the
 * grid, ground line, stakes, other points, current point and note, in that order.
 */
#include "plot/ProfilePlot.h"

#include "model/NumberText.h"
#include "model/Vocabulary.h"
#include "plot/PlotStyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace plot;

namespace {

// Symbols one by one when at most this many points are in view.
constexpr size_t MARKER_LIMIT = 3000;
// The count of label attempts is shared by stake names and point labels within one paint, so a
// crowded view stops measuring text after 20000.
constexpr int NAME_TRIES = 20000;

int TypeRank(int t)
{
    // Unknown points rank lowest, then detail points, then other points, with profile crossings
    // highest. A block keeps the highest-ranked type of the points it covers, so crossings stay
    // visible when points are thinned.
    return t == PT_UNKNOWN ? 0 : t == PT_DETAIL ? 1 : IsProfileCrossing(t) ? 3 : 2;
}

// The first index of arrIdx whose point lies at or after the mileage.
size_t LowerIdx(const CProfileData& d, const std::vector<int>& arrIdx, double dMileage)
{
    // The binary search needs arrIdx ordered by its points' mileage.
    return size_t(std::lower_bound(arrIdx.begin(), arrIdx.end(), dMileage,
                                   [&](int i, double m) { return d.arrPoints[size_t(i)].dMileage < m; })
                  - arrIdx.begin());
}

} // namespace

void CProfileScene::SetData(CProfileData data)
{
    m_data = std::move(data);
    m_arrGround.clear();
    m_arrOther.clear();
    m_arrFlagged.clear();
    for (size_t i = 0; i < m_data.arrPoints.size(); ++i) {
        const CProfilePoint& p = m_data.arrPoints[i];
        (p.bGround ? m_arrGround : m_arrOther).push_back(int(i));
        if (p.bFlag)
            m_arrFlagged.push_back(int(i));
    }
    BuildLevels(m_arrGround, m_arrGroundLevels);
    BuildLevels(m_arrOther, m_arrOtherLevels);
}

void CProfileScene::BuildLevels(const std::vector<int>& arrIdx, std::vector<std::vector<CBlock>>& arrLevels) const
{
    arrLevels.clear();
    // Level 0 holds no blocks and stands for the points themselves. A block b at level k covers
    // list positions b<<k up to (b+1)<<k. For example, five points give levels of 3, 2 and 1
    // blocks above level 0.
    arrLevels.emplace_back(); // level 0: the points themselves
    // With fewer than two points only level 0 exists, so the level count is 1.
    if (arrIdx.size() < 2)
        return;
    std::vector<CBlock> lv((arrIdx.size() + 1) / 2);
    for (size_t b = 0; b < lv.size(); ++b) {
        const CProfilePoint& p = m_data.arrPoints[size_t(arrIdx[2 * b])];
        CBlock blk{float(p.dH), float(p.dH), p.nType};
        // An odd count leaves the last block with a single point.
        if (2 * b + 1 < arrIdx.size()) {
            const CProfilePoint& q = m_data.arrPoints[size_t(arrIdx[2 * b + 1])];
            blk.fMin = std::min(blk.fMin, float(q.dH));
            blk.fMax = std::max(blk.fMax, float(q.dH));
            if (TypeRank(q.nType) > TypeRank(blk.nType))
                blk.nType = q.nType;
        }
        lv[b] = blk;
    }
    arrLevels.push_back(std::move(lv));
    // Levels keep halving, rounded up, until a single block covers the whole list.
    while (arrLevels.back().size() > 1) {
        const std::vector<CBlock>& below = arrLevels.back();
        std::vector<CBlock> up((below.size() + 1) / 2);
        for (size_t b = 0; b < up.size(); ++b) {
            CBlock blk = below[2 * b];
            if (2 * b + 1 < below.size()) {
                const CBlock& q = below[2 * b + 1];
                blk.fMin = std::min(blk.fMin, q.fMin);
                blk.fMax = std::max(blk.fMax, q.fMax);
                if (TypeRank(q.nType) > TypeRank(blk.nType))
                    blk.nType = q.nType;
            }
            up[b] = blk;
        }
        arrLevels.push_back(std::move(up));
    }
}

QRectF ProfilePlotArea(const QRectF& rc, double u)
{
    // The inner plot area, in units of u: 56 on the left for height labels, 26 on top for stake
    // ticks and names, 10 on the right, and 38 at the bottom for mileage labels and the note.
    return rc.adjusted(56 * u, 26 * u, -10 * u, -38 * u);
}

CProfileView FitProfile(const CProfileScene& scene, const QRectF& rc, double dExaggeration, double u,
                        bool bWholeHeights)
{
    CProfileView v;
    v.dExaggeration = dExaggeration;
    const QRectF rcPlot = ProfilePlotArea(rc, u);
    if (scene.IsEmpty())
        return v;
    const CProfileData& d = scene.Data();
    // Each extent is at least 1 m, so a single point or a level line does not divide by zero.
    const double dLen = std::max(d.dMaxMileage - d.dMinMileage, 1.0);
    const double dRise = std::max(d.dMaxH - d.dMinH, 1.0);
    v.dCenterM = (d.dMinMileage + d.dMaxMileage) / 2;
    v.dCenterH = (d.dMinH + d.dMaxH) / 2;
    // The mileage is padded 2% and the heights 10%. For example, 500 m over 1000 px gives 1000 /
    // 510, about 1.96 px a metre.
    const double sx = std::max(rcPlot.width(), 1.0) / (dLen * 1.02);
    const double sy = std::max(rcPlot.height(), 1.0) / (dRise * 1.1 * dExaggeration);
    // With bWholeHeights false only the mileage is fitted, and the heights may run past the area.
    v.dScale = bWholeHeights ? std::min(sx, sy) : sx;
    return v;
}

bool ProfileHeightRange(const CProfileScene& scene, double dM0, double dM1, double& dLow, double& dHigh)
{
    const CProfileData& d = scene.Data();
    const std::vector<int>& g = scene.Ground();
    const size_t g0 = LowerIdx(d, g, dM0), g1 = LowerIdx(d, g, dM1);
    // The function returns false when no ground point lies in [dM0, dM1).
    if (g1 <= g0)
        return false;
    const size_t n = g1 - g0;
    int k = 0;
    // k is the lowest level with at most about 1000 blocks in range: 5000 points give k = 3, since
    // 5000 >> 2 = 1250 and 5000 >> 3 = 625.
    while ((n >> k) > 1000 && size_t(k + 1) < scene.GroundLevels().size())
        ++k;
    dLow = 1e300;
    dHigh = -1e300;
    if (k == 0) {
        for (size_t i = g0; i < g1; ++i) {
            dLow = std::min(dLow, d.arrPoints[size_t(g[i])].dH);
            dHigh = std::max(dHigh, d.arrPoints[size_t(g[i])].dH);
        }
        return true;
    }
    // Whole blocks inside, single points at both ends.
    const std::vector<CProfileScene::CBlock>& lv = scene.GroundLevels()[size_t(k)];
    // b0 rounds g0 up to a block boundary and b1 rounds g1 down. For k = 3, g0 = 5 and g1 = 30,
    // blocks 1 and 2 cover positions 8–23, and positions 5–7 and 24–29 are read point by point.
    const size_t b0 = (g0 + (size_t(1) << k) - 1) >> k, b1 = g1 >> k;
    for (size_t b = b0; b < b1 && b < lv.size(); ++b) {
        dLow = std::min(dLow, double(lv[b].fMin));
        dHigh = std::max(dHigh, double(lv[b].fMax));
    }
    for (size_t i = g0; i < std::min(g1, b0 << k); ++i) {
        dLow = std::min(dLow, d.arrPoints[size_t(g[i])].dH);
        dHigh = std::max(dHigh, d.arrPoints[size_t(g[i])].dH);
    }
    for (size_t i = std::max(g0, b1 << k); i < g1; ++i) {
        dLow = std::min(dLow, d.arrPoints[size_t(g[i])].dH);
        dHigh = std::max(dHigh, d.arrPoints[size_t(g[i])].dH);
    }
    return dLow <= dHigh;
}

QPointF ProfileToScreen(const QRectF& rc, const CProfileView& view, double dMileage, double dH, double u)
{
    const QPointF c = ProfilePlotArea(rc, u).center();
    // Mileage maps to x and height to y, with y growing downward; heights are stretched by the
    // exaggeration, and ProfileFromScreen inverts this mapping exactly.
    return QPointF(c.x() + (dMileage - view.dCenterM) * view.dScale,
                   c.y() - (dH - view.dCenterH) * view.dScale * view.dExaggeration);
}

void ProfileFromScreen(const QRectF& rc, const CProfileView& view, const QPointF& pt, double& dMileage, double& dH,
                       double u)
{
    const QPointF c = ProfilePlotArea(rc, u).center();
    dMileage = view.dCenterM + (pt.x() - c.x()) / view.dScale;
    dH = view.dCenterH - (pt.y() - c.y()) / (view.dScale * view.dExaggeration);
}

int HitProfile(const CProfileScene& scene, const QRectF& rc, const CProfileView& view, const QPointF& pt,
               double dRadius, double u)
{
    const CProfileData& d = scene.Data();
    if (d.IsEmpty())
        return -1;
    double m, h;
    ProfileFromScreen(rc, view, pt, m, h, u);
    // The pixel radius is turned into metres of mileage to bound the scan. dBest starts at the
    // radius squared, so only points within the radius can win. The <= lets a later point at an
    // equal distance replace an earlier one, and the scan gives up after 20000 candidates.
    const double dm = dRadius / view.dScale;
    int nBest = -1;
    double dBest = dRadius * dRadius;
    int nTries = 0;
    for (size_t i = d.LowerBound(m - dm); i < d.arrPoints.size() && d.arrPoints[i].dMileage <= m + dm; ++i) {
        if (++nTries > 20000)
            break;
        const QPointF p = ProfileToScreen(rc, view, d.arrPoints[i].dMileage, d.arrPoints[i].dH, u);
        const double dd = (p.x() - pt.x()) * (p.x() - pt.x()) + (p.y() - pt.y()) * (p.y() - pt.y());
        if (dd <= dBest) {
            dBest = dd;
            nBest = int(i);
        }
    }
    return nBest;
}

CProfilePaintResult PaintProfile(QPainter& painter, const QRectF& rc, const CProfileScene& scene,
                                 const CProfileView& view, const CProfileOptions& opt)
{
    CProfilePaintResult res;
    const double u = opt.dUnit;
    painter.save();
    // The clip keeps all drawing inside rc; later clips widen or narrow it per layer.
    painter.setClipRect(rc);
    if (opt.bBackground)
        painter.fillRect(rc, BACK);
    const CProfileData& d = scene.Data();
    // An empty profile draws only a grey centred message over the background.
    if (d.IsEmpty()) {
        painter.setFont(LabelFont(15 * u));
        painter.setPen(QColor(150, 150, 150));
        painter.drawText(rc, Qt::AlignCenter,
                         QCoreApplication::translate("CProfilePlot", "断面图：打开点文件后显示"));
        painter.restore();
        return res;
    }
    const QRectF rcPlot = ProfilePlotArea(rc, u);
    const double sx = view.dScale;
    const double sy = view.dScale * view.dExaggeration;
    const QPointF c = rcPlot.center();
    const auto X = [&](double m) { return c.x() + (m - view.dCenterM) * sx; };
    const auto Y = [&](double h) { return c.y() - (h - view.dCenterH) * sy; };
    // The visible mileage and height ranges come from the plot area's half sizes and the two
    // scales.
    const double dM0 = view.dCenterM - (rcPlot.width() / 2) / sx;
    const double dM1 = view.dCenterM + (rcPlot.width() / 2) / sx;
    const double dH0 = view.dCenterH - (rcPlot.height() / 2) / sy;
    const double dH1 = view.dCenterH + (rcPlot.height() / 2) / sy;

    // The grid with its labels.
    painter.setFont(LabelFont(11 * u));
    const QFontMetricsF fmGrid(painter.font());
    {
        // Grid steps aim at about 110 px across and 45 px up, rounded down to 1, 2 or 5 times a
        // power of ten: at 2 px a metre and u = 1, 55 m gives 50 m.
        const double dStepM = NiceLength(110 * u / sx);
        const double dStepH = NiceLength(45 * u / sy);
        painter.setPen(QPen(GRID_COLOR, u));
        for (double m = std::ceil(dM0 / dStepM) * dStepM; m <= dM1; m += dStepM)
            painter.drawLine(QPointF(X(m), rcPlot.top()), QPointF(X(m), rcPlot.bottom()));
        for (double h = std::ceil(dH0 / dStepH) * dStepH; h <= dH1; h += dStepH)
            painter.drawLine(QPointF(rcPlot.left(), Y(h)), QPointF(rcPlot.right(), Y(h)));
        painter.setPen(QColor(70, 70, 70));
        // Labels show 0, 1 or 2 decimals as the step is at least 1, at least 0.1, or smaller.
        const int nDecM = dStepM >= 1 ? 0 : dStepM >= 0.1 ? 1 : 2;
        const int nDecH = dStepH >= 1 ? 0 : dStepH >= 0.1 ? 1 : 2;
        // (A tick next to zero is zero: no "-0".)
        const auto Tick = [](double v, double dStep) { return std::fabs(v) < dStep * 1e-6 ? 0.0 : v; };
        for (double m = std::ceil(dM0 / dStepM) * dStepM; m <= dM1; m += dStepM)
            painter.drawText(QRectF(X(m) - 50 * u, rcPlot.bottom() + 2 * u, 100 * u, fmGrid.height()),
                             Qt::AlignHCenter | Qt::AlignTop, FormatFixed(Tick(m, dStepM), nDecM));
        for (double h = std::ceil(dH0 / dStepH) * dStepH; h <= dH1; h += dStepH)
            painter.drawText(QRectF(rc.left(), Y(h) - fmGrid.height() / 2, rcPlot.left() - rc.left() - 4 * u,
                                    fmGrid.height()),
                             Qt::AlignRight | Qt::AlignVCenter, FormatFixed(Tick(h, dStepH), nDecH));
        painter.setPen(QPen(QColor(120, 120, 120), u));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rcPlot);
    }
    // The clip is widened 6u sideways and up to the top of rc, so symbols at the edges and above
    // the plot are not cut, while anything below the plot area is still clipped.
    painter.setClipRect(rcPlot.adjusted(-6 * u, -rcPlot.top() + rc.top(), 6 * u, 0));

    // The ground line.
    const double dPlotPixels = std::max(1.0, rcPlot.width() / u);
    {
        const std::vector<int>& g = scene.Ground();
        size_t g0 = LowerIdx(d, g, dM0);
        size_t g1 = LowerIdx(d, g, dM1);
        // One extra ground point on each side lets the line run on to the edges of the plot.
        g0 = g0 > 0 ? g0 - 1 : 0;
        g1 = std::min(g1 + 1, g.size());
        const size_t n = g1 > g0 ? g1 - g0 : 0;
        painter.setRenderHint(QPainter::Antialiasing, true);
        QVector<QPointF> arrLine;
        // At up to two points a pixel, the line passes through every point; beyond that a block
        // level is drawn instead.
        if (n <= size_t(2 * dPlotPixels)) {
            arrLine.reserve(qsizetype(n));
            for (size_t k = g0; k < g1; ++k) {
                const CProfilePoint& p = d.arrPoints[size_t(g[k])];
                arrLine.append(QPointF(X(p.dMileage), Y(p.dH)));
            }
            DrawPolylineFast(painter, arrLine.constData(), int(arrLine.size()), GROUND_COLOR, 1.5 * u);
            res.nDrawn += qsizetype(n);
        } else {
            // k is chosen so that n / 2^k fits the pixels: 100000 points over 1000 px gives
            // log2(100) ≈ 6.6, so k = 7 and about 780 blocks. k is clamped to level 1 or above and
            // to the top level.
            int k = int(std::ceil(std::log2(double(n) / dPlotPixels)));
            k = std::clamp(k, 1, int(scene.GroundLevels().size()) - 1);
            res.nGroundLevel = k;
            const std::vector<CProfileScene::CBlock>& lv = scene.GroundLevels()[size_t(k)];
            // Each block is drawn at its first point's mileage and height, with a vertical bar
            // from its lowest to its highest point, so peaks between the drawn points still show.
            const size_t b0 = g0 >> k, b1 = std::min(lv.size(), ((g1 - 1) >> k) + 1);
            QVector<QLineF> arrBars;
            for (size_t b = b0; b < b1; ++b) {
                const CProfilePoint& p = d.arrPoints[size_t(g[b << k])];
                const double x = X(p.dMileage);
                arrLine.append(QPointF(x, Y(p.dH)));
                arrBars.append(QLineF(x, Y(lv[b].fMin), x, Y(lv[b].fMax)));
            }
            DrawPolylineFast(painter, arrLine.constData(), int(arrLine.size()), GROUND_COLOR, 1.5 * u);
            painter.setRenderHint(QPainter::Antialiasing, false);
            // A zero-width pen draws one-pixel bars on screen; on larger units the bar widens to
            // u.
            painter.setPen(QPen(GROUND_COLOR, u > 1.5 ? u : 0));
            painter.drawLines(arrBars);
            painter.setRenderHint(QPainter::Antialiasing, true);
            res.nDrawn += qsizetype(b1 - b0);
        }
    }

    // The other points: symbols when few, bars of blocks when many.
    CLabelPlacer placer(rc);
    int nTries = 0;
    painter.setFont(LabelFont(11 * u));
    const QFontMetricsF fmLabel(painter.font());
    const auto Label = [&](const QPointF& pt, const QString& str, const QColor& cr) {
        // A narrow probe at the text's start is checked before the text is measured; only then is
        // the full rectangle reserved.
        if (str.isEmpty() || ++nTries > NAME_TRIES
            || !placer.IsFree(QRectF(pt.x() - u, pt.y() - fmLabel.ascent() - u, 3 * u, fmLabel.height() + 2 * u)))
            return;
        const QRectF rcText(pt.x() - u, pt.y() - fmLabel.ascent() - u, fmLabel.horizontalAdvance(str) + 2 * u,
                            fmLabel.height() + 2 * u);
        if (placer.TryPlace(rcText)) {
            res.arrLabels.push_back(rcText);
            DrawHaloText(painter, pt, str, cr);
        }
    };
    const auto Symbol = [&](const CProfilePoint& p) {
        const QColor cr = p.bFlag ? FLAG_COLOR : TypeColor(p.nType);
        const double x = X(p.dMileage), y = Y(p.dH);
        ++res.nDrawn;
        switch (p.nType) {
        // A linear point is drawn as a dashed stem fHeight metres tall with a triangle on top, and
        // its label is placed beside the triangle.
        case PT_LINEAR: {
            const double yTop = Y(p.dH + double(p.fHeight));
            painter.setPen(QPen(cr, u, Qt::DashLine));
            painter.drawLine(QPointF(x, y), QPointF(x, yTop));
            painter.setPen(QPen(cr.darker(150), u));
            painter.setBrush(cr);
            const QPointF tri[3] = {QPointF(x, yTop), QPointF(x - 5 * u, yTop - 9 * u), QPointF(x + 5 * u, yTop - 9 * u)};
            painter.drawPolygon(tri, 3);
            if (p.nLabel >= 0)
                Label(QPointF(x + 6 * u, yTop - 6 * u), d.arrLabels[p.nLabel], QColor(40, 40, 40));
            break;
        }
        case PT_HOUSE: {
            // Houses are drawn at their real width and height, at least 4u each, standing on the
            // point.
            const double w = std::max(double(p.fWidth) * sx, 4 * u);
            const double h = std::max(double(p.fHeight) * sy, 4 * u);
            painter.setPen(QPen(cr.darker(150), u));
            painter.setBrush(QColor(cr.red(), cr.green(), cr.blue(), 150));
            painter.drawRect(QRectF(x - w / 2, y - h, w, h));
            break;
        }
        case PT_ROAD:
        case PT_RIVER: {
            // Roads and rivers are a 4u-thick horizontal bar of their width, at least 6u long.
            const double w = std::max(double(p.fWidth) * sx, 6 * u);
            painter.setPen(QPen(cr, 4 * u, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x - w / 2, y), QPointF(x + w / 2, y));
            break;
        }
        default:
            painter.setPen(QPen(cr.darker(160), u));
            painter.setBrush(cr);
            painter.drawEllipse(QPointF(x, y), 3 * u, 3 * u);
            break;
        }
        if (p.bFlag) {
            painter.setPen(QPen(FLAG_COLOR, 2 * u));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(x, y), 7 * u, 7 * u);
        }
    };
    // The stakes: ticks at the top with their names, a thin line down to the ground.
    {
        // Stakes are clipped only to rc, so their ticks and names above the plot area are kept.
        painter.setClipRect(rc);
        const std::vector<int>& st = d.arrStakes;
        // The 1e-9 includes a stake lying exactly at the right edge.
        const size_t s0 = LowerIdx(d, st, dM0), s1 = LowerIdx(d, st, dM1 + 1e-9);
        // The drop lines and dots are drawn only when there is at most one stake per 4 pixels;
        // otherwise only the ticks are.
        const bool bFew = s1 - s0 <= size_t(dPlotPixels / 4);
        painter.setFont(LabelFont(12 * u));
        const QFontMetricsF fm(painter.font());
        double dLastX = -1e300;
        for (size_t k = s0; k < s1; ++k) {
            const CProfilePoint& p = d.arrPoints[size_t(st[k])];
            const double x = X(p.dMileage);
            // A stake less than a pixel from the last drawn one is skipped entirely, name
            // included.
            if (x - dLastX < u)
                continue;
            dLastX = x;
            // The stake's dot is drawn only when its height falls inside the plot's height range.
            if (bFew && rcPlot.contains(QPointF(rcPlot.center().x(), Y(p.dH)))) {
                painter.setPen(QPen(QColor(150, 0, 0, 90), u, Qt::DotLine));
                painter.drawLine(QPointF(x, rcPlot.top()), QPointF(x, Y(p.dH)));
                painter.setPen(QPen(QColor(120, 0, 0), 1.5 * u));
                painter.setBrush(STAKE_FILL);
                painter.drawEllipse(QPointF(x, Y(p.dH)), 3.5 * u, 3.5 * u);
            }
            painter.setPen(QPen(QColor(150, 0, 0), 1.5 * u));
            painter.drawLine(QPointF(x, rcPlot.top()), QPointF(x, rcPlot.top() - 6 * u));
            if (p.nLabel >= 0 && ++nTries <= NAME_TRIES
                && placer.IsFree(QRectF(x - u, rcPlot.top() - 8 * u - fm.ascent() - u, 2 * u, fm.height()))) {
                const QString& str = d.arrLabels[p.nLabel];
                const double w = fm.horizontalAdvance(str);
                // The name is centred over the tick, with its baseline 8u above the plot area.
                const QPointF ptText(x - w / 2, rcPlot.top() - 8 * u);
                const QRectF rcText(ptText.x() - u, ptText.y() - fm.ascent() - u, w + 2 * u, fm.height() + 2 * u);
                if (placer.TryPlace(rcText)) {
                    res.arrLabels.push_back(rcText);
                    painter.setPen(QColor(150, 0, 0));
                    painter.drawText(ptText, str);
                }
            }
        }
    }

    painter.setClipRect(rcPlot.adjusted(-6 * u, -rcPlot.top() + rc.top(), 6 * u, 0));
    painter.setFont(LabelFont(11 * u));

    {
        const std::vector<int>& o = scene.Others();
        // The range is extended by 20 pixels each side, so symbols partly in view are still drawn.
        const size_t o0 = LowerIdx(d, o, dM0 - 20 * u / sx), o1 = LowerIdx(d, o, dM1 + 20 * u / sx);
        const size_t n = o1 > o0 ? o1 - o0 : 0;
        if (n <= MARKER_LIMIT) {
            for (size_t k = o0; k < o1; ++k)
                Symbol(d.arrPoints[size_t(o[k])]);
        } else {
            int k = int(std::ceil(std::log2(double(n) / dPlotPixels)));
            // n is above MARKER_LIMIT here, so at least two levels exist and level 1 or higher is
            // valid.
            k = std::clamp(k, 1, std::max(1, int(scene.OtherLevels().size()) - 1));
            res.nOtherLevel = k;
            const std::vector<CProfileScene::CBlock>& lv = scene.OtherLevels()[size_t(k)];
            const size_t b0 = o0 >> k, b1 = std::min(lv.size(), ((o1 - 1) >> k) + 1);
            // Bars are grouped by type, so each colour's pen is set once. Types index this array,
            // so they must be below FEATURE_TYPE_COUNT.
            std::vector<QLineF> arrBars[FEATURE_TYPE_COUNT];
            for (size_t b = b0; b < b1; ++b) {
                const double x = X(d.arrPoints[size_t(o[b << k])].dMileage);
                // Bars are inset by u at both ends.
                arrBars[lv[b].nType].push_back(QLineF(x, Y(lv[b].fMin) + u, x, Y(lv[b].fMax) - u));
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int t = 0; t < FEATURE_TYPE_COUNT; ++t)
                if (!arrBars[t].empty()) {
                    painter.setPen(QPen(TypeColor(t), u > 1.5 ? 2 * u : 0));
                    painter.drawLines(arrBars[t].data(), int(arrBars[t].size()));
                }
            painter.setRenderHint(QPainter::Antialiasing, true);
            res.nDrawn += qsizetype(b1 - b0);
        }
        // Ground points as dots when few are in view; the flagged always.
        const std::vector<int>& g = scene.Ground();
        const size_t g0 = LowerIdx(d, g, dM0), g1 = LowerIdx(d, g, dM1);
        if (g1 - g0 <= MARKER_LIMIT) {
            for (size_t k = g0; k < g1; ++k) {
                const CProfilePoint& p = d.arrPoints[size_t(g[k])];
                // Stake points are left out here, since the stake layer draws their dots.
                if (p.bStake)
                    continue;
                const QColor cr = p.bFlag ? FLAG_COLOR : TypeColor(p.nType);
                painter.setPen(Qt::NoPen);
                painter.setBrush(cr);
                painter.drawEllipse(QPointF(X(p.dMileage), Y(p.dH)), 2 * u, 2 * u);
            }
        }
        const std::vector<int>& f = scene.Flagged();
        for (size_t k = LowerIdx(d, f, dM0); k < f.size() && d.arrPoints[size_t(f[k])].dMileage <= dM1; ++k) {
            const CProfilePoint& p = d.arrPoints[size_t(f[k])];
            // Flagged ground points always get a symbol here. Other flagged points get one only
            // when bars replaced the symbols, since otherwise the loop above already drew them.
            if (n > MARKER_LIMIT || p.bGround)
                Symbol(p);
        }
    }

    // The marked point.
    if (opt.bHasCur && opt.nCurPoint >= 0 && size_t(opt.nCurPoint) < d.arrPoints.size()) {
        const CProfilePoint& p = d.arrPoints[size_t(opt.nCurPoint)];
        const QPointF ps(X(p.dMileage), Y(p.dH));
        painter.setPen(QPen(CUR_COLOR, u, Qt::DashLine));
        painter.drawLine(QPointF(ps.x(), rcPlot.top()), QPointF(ps.x(), rcPlot.bottom()));
        painter.setPen(QPen(CUR_COLOR, 2 * u));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ps, 9 * u, 9 * u);
    }

    // Axis titles, exaggeration and the note of the points left out.
    painter.setFont(LabelFont(11 * u));
    painter.setPen(QColor(60, 60, 60));
    // The exaggeration is shown with up to four significant digits; the counts of points off the
    // line and of flagged points are appended only when they are nonzero.
    QString strNote = QCoreApplication::translate("CProfilePlot", "里程(m) / 高程(m)  竖向放大 %1×")
                          .arg(QString::number(view.dExaggeration, 'g', 4));
    if (d.nOffLine > 0)
        strNote += QStringLiteral("   ")
            + QCoreApplication::translate("CProfilePlot", "%1个点不在线路上，未画出").arg(d.nOffLine);
    if (d.nFlagged > 0)
        strNote += QStringLiteral("   ")
            + QCoreApplication::translate("CProfilePlot", "%1个点高程异常(红色)").arg(d.nFlagged);
    painter.drawText(QRectF(rc.left() + 4 * u, rc.bottom() - fmGrid.height() - 2 * u, rc.width() - 8 * u,
                            fmGrid.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, strNote);
    painter.restore();
    return res;
}
