/*
 * Draws a plan of survey points and stakes with X upward and Y to the right. CPlanScene keeps
 * pointers to the caller's arrays, which must outlive it, and SetData must run again after they
 * change; it builds a pyramid of square grids over their bounding square, 4096 cells a side at
 * level 0 and half as many at each level up to one cell, each occupied cell holding its point
 * count and one representative point of the best type. PaintPlan picks the coarsest level whose
 * cells are no bigger than a dot, then draws the stake line, points, stake markers,
 * non-overlapping names, the current point and the north arrow and scale bar, and reports what it
 * drew. FitPlan gives the view that shows the whole scene.
 */
#include "plot/PlanPlot.h"

#include "model/Vocabulary.h"
#include "files/StakoraDoc.h"
#include "outside/DaoHengData.h"
#include "plot/PlotStyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

using namespace plot;

namespace {

// 4096 is 2^12, so Build makes 13 levels (4096 down to 1), and a row-major cell index, at most
// 4096*4096-1, fits the upper 32 bits of a sort key.
constexpr int FINEST_GRID = 4096;
// Round markers when at most this many points are in view; dots above.
constexpr qsizetype MARKER_LIMIT = 6000;
// Above this many stakes in view no stake markers are drawn, only the line and the names.
constexpr qsizetype STAKE_MARKER_LIMIT = 2000;
// Name attempts a frame at most (each placed name blocks its neighbours).
constexpr int NAME_TRIES = 20000;

int TypeRank(int t)
{
    // Rank for choosing a cell's representative: unknown 0, detail 1, any other type 2. Only a
    // strictly higher rank replaces the representative, so among equals the first in sort order
    // (the lowest point index at level 0) stays.
    return t == PT_UNKNOWN ? 0 : t == PT_DETAIL ? 1 : 2;
}

} // namespace

const CXYHPTArray& CPlanScene::Points() const
{
    // One empty array is returned while no points are set, so callers always get a valid
    // reference.
    static const CXYHPTArray s_none;
    return m_pPoints ? *m_pPoints : s_none;
}

const CXYHPTArray& CPlanScene::Stakes() const
{
    static const CXYHPTArray s_none;
    return m_pStakes ? *m_pStakes : s_none;
}

int CPlanScene::PointType(qsizetype i) const
{
    // When there are more types than points, the surplus is taken to be at the front: with 10
    // types and 8 points, point 0 reads type 2. With fewer types, points past their end, and
    // values outside 0..FEATURE_TYPE_COUNT-1, are PT_UNKNOWN.
    const qsizetype nShift = m_arrTypes.size() - Points().size();
    const qsizetype k = i + (nShift > 0 ? nShift : 0);
    if (k < 0 || k >= m_arrTypes.size())
        return PT_UNKNOWN;
    const int t = m_arrTypes[k];
    return t >= 0 && t < FEATURE_TYPE_COUNT ? t : PT_UNKNOWN;
}

void CPlanScene::SetData(const CXYHPTArray* pPoints, const CXYHPTArray* pStakes, QVector<qint8> arrTypes)
{
    // Only the pointers are kept; the arrays stay the caller's, and the grids are rebuilt at once.
    m_pPoints = pPoints;
    m_pStakes = pStakes;
    m_arrTypes = std::move(arrTypes);
    Build();
}

void CPlanScene::Build()
{
    m_arrLevels.clear();
    m_arrOrder.clear();
    m_arrStart.clear();
    const CXYHPTArray& pts = Points();
    const qsizetype n = pts.size();
    // No points leave every level empty; the bounds keep their old values.
    if (n == 0)
        return;
    m_dMinX = m_dMaxX = pts[0].X;
    m_dMinY = m_dMaxY = pts[0].Y;
    for (const XYHPT& p : pts) {
        m_dMinX = std::min(m_dMinX, p.X);
        m_dMaxX = std::max(m_dMaxX, p.X);
        m_dMinY = std::min(m_dMinY, p.Y);
        m_dMaxY = std::max(m_dMaxY, p.Y);
    }
    // The side is the larger extent, at least 1e-3, widened by a part in a billion so the maximum
    // coordinate divides to just under 4096 rather than exactly 4096; the clamps below catch what
    // rounding still lets through.
    const double dSide = std::max({m_dMaxX - m_dMinX, m_dMaxY - m_dMinY, 1e-3}) * (1 + 1e-9);
    const double dCell0 = dSide / FINEST_GRID;

    // Level 0: the points sorted by their cell.
    std::vector<quint64> arrKeys(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        // Columns run along Y and rows along X, matching the screen, where Y goes right and X goes
        // up.
        const int cx = std::clamp(int((pts[i].Y - m_dMinY) / dCell0), 0, FINEST_GRID - 1);
        const int cy = std::clamp(int((pts[i].X - m_dMinX) / dCell0), 0, FINEST_GRID - 1);
        // Key: row-major cell index in the high 32 bits, point index in the low ones, so sorting
        // groups points by cell, cells by row then column, and a cell's points by index. E.g.
        // point 7 in column 3, row 2 gets (2*4096+3)<<32 | 7.
        arrKeys[size_t(i)] = (quint64(quint32(cy * FINEST_GRID + cx)) << 32) | quint64(i);
    }
    std::sort(arrKeys.begin(), arrKeys.end());
    m_arrOrder.resize(size_t(n));
    CLevel level0;
    level0.nGrid = FINEST_GRID;
    level0.dCell = dCell0;
    // ~0u never equals a cell index, which is below 2^24, so the first point always opens a cell.
    quint32 nPrevKey = ~0u;
    for (size_t j = 0; j < arrKeys.size(); ++j) {
        const quint32 nKey = quint32(arrKeys[j] >> 32);
        const quint32 i = quint32(arrKeys[j]);
        m_arrOrder[j] = i;
        const int t = PointType(i);
        if (nKey != nPrevKey) {
            // A new cell starts with its first point as representative; m_arrStart records where
            // that cell's points begin in m_arrOrder.
            level0.arrCells.push_back(CCell{quint16(nKey % FINEST_GRID), quint16(nKey / FINEST_GRID), qint8(t), i, 1});
            m_arrStart.push_back(quint32(j));
            nPrevKey = nKey;
            continue;
        }
        ++level0.arrCells.back().nCount;
        if (TypeRank(t) > TypeRank(level0.arrCells.back().nType)) {
            level0.arrCells.back().nType = qint8(t);
            level0.arrCells.back().nRep = i;
        }
    }
    // A closing entry n, so the points of level-0 cell k are Order() from Start()[k] up to before
    // Start()[k+1].
    m_arrStart.push_back(quint32(n));
    m_arrLevels.push_back(std::move(level0));

    // Coarser levels, each from the one below.
    while (m_arrLevels.back().nGrid > 1) {
        // below is a reference into m_arrLevels, used only before the push_back that may
        // reallocate it.
        const CLevel& below = m_arrLevels.back();
        CLevel up;
        // Each parent covers 2×2 children, so its cells are twice as wide and half as many a side.
        up.nGrid = below.nGrid / 2;
        up.dCell = below.dCell * 2;
        std::vector<quint64> arrUp;
        arrUp.reserve(below.arrCells.size());
        for (size_t k = 0; k < below.arrCells.size(); ++k) {
            const CCell& c = below.arrCells[k];
            // A child at column 5, row 3 of the 4096 grid falls in column 2, row 1 of the 2048
            // grid; the child's index in the low bits finds it again after sorting.
            arrUp.push_back((quint64(quint32((c.cy / 2) * up.nGrid + c.cx / 2)) << 32) | quint64(k));
        }
        std::sort(arrUp.begin(), arrUp.end());
        quint32 nPrev = ~0u;
        for (quint64 v : arrUp) {
            const quint32 nKey = quint32(v >> 32);
            const CCell& c = below.arrCells[size_t(quint32(v))];
            if (nKey != nPrev) {
                // The parent starts from its first child's type, representative and count; later
                // children add their counts and replace the representative only with a higher
                // rank.
                up.arrCells.push_back(CCell{quint16(nKey % up.nGrid), quint16(nKey / up.nGrid), c.nType, c.nRep, c.nCount});
                nPrev = nKey;
                continue;
            }
            up.arrCells.back().nCount += c.nCount;
            if (TypeRank(c.nType) > TypeRank(up.arrCells.back().nType)) {
                up.arrCells.back().nType = c.nType;
                up.arrCells.back().nRep = c.nRep;
            }
        }
        m_arrLevels.push_back(std::move(up));
    }
    for (CLevel& lv : m_arrLevels) {
        // arrRow tells where each row's cells start in arrCells: counts per row shifted by one,
        // then summed. E.g. a 4-row grid with 3 cells in row 0 and 1 in row 2: [0,3,0,1,0] becomes
        // [0,3,3,4,4], so row 1 is empty and row 2 spans 3..4.
        lv.arrRow.assign(size_t(lv.nGrid) + 1, 0);
        for (const CCell& c : lv.arrCells)
            ++lv.arrRow[size_t(c.cy) + 1];
        for (int r = 0; r < lv.nGrid; ++r)
            lv.arrRow[size_t(r) + 1] += lv.arrRow[size_t(r)];
    }
}

CPlanView FitPlan(const CPlanScene& scene, const QRectF& rc, double dMargin)
{
    CPlanView v;
    if (scene.IsEmpty())
        return v;
    // The view centres the bounding box. Width is compared with the Y extent and height with the X
    // extent, as Y runs across the screen; the 1e-9 floor keeps a single point or a straight run
    // from dividing by zero.
    v.dCenterX = (scene.MinX() + scene.MaxX()) / 2;
    v.dCenterY = (scene.MinY() + scene.MaxY()) / 2;
    const double sx = (rc.width() - 2 * dMargin) / std::max(scene.MaxY() - scene.MinY(), 1e-9);
    const double sy = (rc.height() - 2 * dMargin) / std::max(scene.MaxX() - scene.MinX(), 1e-9);
    // Pixels per world unit, kept between 1e-7 and 10 (more on areas wider than 1600 pixels). E.g.
    // 800 by 600, margin 20, Y extent 380, X extent 100: sx = 760/380 = 2, sy = 560/100 = 5.6,
    // scale 2.
    v.dScale = std::clamp(std::min(sx, sy), 1e-7, 10.0 * std::max(1.0, rc.width() / 1600));
    return v;
}

namespace {

// Visits the occupied cells of a level inside a world window.
template <class F>
void ForCellsInView(const CPlanScene& scene, const CPlanScene::CLevel& lv, double dMinX, double dMaxX, double dMinY,
                    double dMaxY, F fn)
{
    // Floors and clamps to -1..nGrid before converting to int, so windows far outside the grid
    // cannot overflow the int; the max and min then keep the range on the grid, and an empty range
    // returns at once.
    const auto Clamp = [&](double d) { return int(std::clamp(std::floor(d), -1.0, double(lv.nGrid))); };
    const int cx0 = std::max(0, Clamp((dMinY - scene.MinY()) / lv.dCell));
    const int cx1 = std::min(lv.nGrid - 1, Clamp((dMaxY - scene.MinY()) / lv.dCell));
    const int cy0 = std::max(0, Clamp((dMinX - scene.MinX()) / lv.dCell));
    const int cy1 = std::min(lv.nGrid - 1, Clamp((dMaxX - scene.MinX()) / lv.dCell));
    if (cx0 > cx1 || cy0 > cy1)
        return;
    for (int cy = cy0; cy <= cy1; ++cy) {
        // The cells of row cy run from arrRow[cy] to arrRow[cy+1], ordered by column, so a binary
        // search finds the first at cx0.
        auto it = lv.arrCells.begin() + lv.arrRow[size_t(cy)];
        const auto itEnd = lv.arrCells.begin() + lv.arrRow[size_t(cy) + 1];
        if (it == itEnd)
            continue;
        it = std::lower_bound(it, itEnd, cx0, [](const CPlanScene::CCell& c, int x) { return c.cx < x; });
        // fn also gets the cell's index in arrCells; at level 0 that index selects the cell's
        // points through Start().
        for (; it != itEnd && it->cx <= cx1; ++it)
            fn(*it, size_t(it - lv.arrCells.begin()));
    }
}

bool IsRasterTarget(QPainter& painter, QImage*& pImage)
{
    pImage = nullptr;
    // Direct pixel writes need a QImage of 32-bit pixels, a painter transform of at most a
    // translation and a device pixel ratio of 1; otherwise pImage stays null and drawing goes
    // through the painter.
    if (!painter.device() || painter.device()->devType() != QInternal::Image)
        return false;
    QImage* pImg = static_cast<QImage*>(painter.device());
    const QImage::Format f = pImg->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (painter.transform().type() > QTransform::TxTranslate || pImg->devicePixelRatio() != 1)
        return false;
    pImage = pImg;
    return true;
}

} // namespace

CPlanPaintResult PaintPlan(QPainter& painter, const QRectF& rc, const CPlanScene& scene, const CPlanView& view,
                           const CPlanOptions& opt)
{
    CPlanPaintResult res;
    // The painter's state is saved and clipped to rc, and restored on both returns.
    painter.save();
    painter.setClipRect(rc);
    if (opt.bBackground)
        painter.fillRect(rc, BACK);
    const double u = opt.dUnit;
    if (scene.IsEmpty()) {
        painter.setFont(LabelFont(15 * u));
        painter.setPen(QColor(150, 150, 150));
        painter.drawText(rc, Qt::AlignCenter,
                         QCoreApplication::translate("CPlanPlot", "线路平面图：打开点文件后显示"));
        painter.restore();
        return res;
    }
    const double s = view.dScale;
    const double cx = rc.center().x(), cy = rc.center().y();
    const auto ToScreen = [&](double X, double Y) {
        // Y goes right and X goes up from the centre of rc, at s pixels per world unit.
        return QPointF(cx + (Y - view.dCenterY) * s, cy - (X - view.dCenterX) * s);
    };
    // The world window is rc widened by 8u pixels on each side, so markers whose centres lie just
    // outside still show their part inside.
    const double dPad = 8 * u / s;
    const double dMinY = view.dCenterY - (rc.width() / 2) / s - dPad;
    const double dMaxY = view.dCenterY + (rc.width() / 2) / s + dPad;
    const double dMinX = view.dCenterX - (rc.height() / 2) / s - dPad;
    const double dMaxX = view.dCenterX + (rc.height() / 2) / s + dPad;
    const auto InView = [&](const XYHPT& p) {
        return p.Y >= dMinY && p.Y <= dMaxY && p.X >= dMinX && p.X <= dMaxX;
    };
    const CXYHPTArray& pts = scene.Points();
    const CXYHPTArray& stakes = scene.Stakes();

    // The line through the stakes, in line order; segments out of view are
    // skipped and runs of stakes on one pixel drawn as one.
    {
        painter.setRenderHint(QPainter::Antialiasing, stakes.size() < 20000);
        QVector<QPointF> arrRun;
        auto Flush = [&]() {
            DrawPolylineFast(painter, arrRun.constData(), int(arrRun.size()), LINE_COLOR, 2 * u);
            arrRun.clear();
        };
        const qsizetype ns = stakes.size();
        for (qsizetype k = 0; k + 1 < ns; ++k) {
            const XYHPT& a = stakes[k];
            const XYHPT& b = stakes[k + 1];
            // A segment is skipped only when both ends lie beyond the same side of the window,
            // which ends the current run; a segment passing a corner is still drawn.
            if ((a.Y < dMinY && b.Y < dMinY) || (a.Y > dMaxY && b.Y > dMaxY) || (a.X < dMinX && b.X < dMinX)
                || (a.X > dMaxX && b.X > dMaxX)) {
                Flush();
                continue;
            }
            const QPointF pa = ToScreen(a.X, a.Y);
            const QPointF pb = ToScreen(b.X, b.Y);
            if (arrRun.isEmpty())
                arrRun.append(pa);
            // The next point joins the run only when it is at least u pixels from the last one
            // kept in x or y, or when it ends the whole line, so stakes on one pixel collapse into
            // one vertex.
            if (std::fabs(pb.x() - arrRun.last().x()) >= u || std::fabs(pb.y() - arrRun.last().y()) >= u
                || k + 2 == ns)
                arrRun.append(pb);
        }
        Flush();
    }

    // The points: the level whose cells are at most a dot, or single points.
    const double dDot = 2 * u;
    const std::vector<CPlanScene::CLevel>& levels = scene.Levels();
    int nLevel = -1;
    for (int k = int(levels.size()) - 1; k >= 0; --k)
        if (levels[size_t(k)].dCell * s <= dDot) {
            nLevel = k;
            break;
        }
    // Points in view, counted on the cells of the level drawn (those on the
    // border count whole).
    qsizetype nInView = 0;
    // The count takes whole cells, so it can exceed the points truly in view; with nLevel -1 it
    // counts on level 0.
    ForCellsInView(scene, levels[size_t(std::max(nLevel, 0))], dMinX, dMaxX, dMinY, dMaxY,
                   [&](const CPlanScene::CCell& c, size_t) { nInView += c.nCount; });
    res.nInView = nInView;
    // Up to MARKER_LIMIT points are drawn as round markers, so no level is used and -1 is
    // reported.
    res.nLevel = nInView <= MARKER_LIMIT ? -1 : nLevel;

    QImage* pImage = nullptr;
    const bool bRaster = IsRasterTarget(painter, pImage);
    const QPointF ptOrigin = painter.transform().map(QPointF(0, 0));
    std::vector<QRectF> arrRects[FEATURE_TYPE_COUNT];
    QRgb arrRgb[FEATURE_TYPE_COUNT];
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t)
        arrRgb[t] = TypeColor(t).rgb();
    // The clip in device pixels: rc moved by the painter's translation and cut to the image.
    const QRect rcClip = bRaster ? rc.translated(ptOrigin).toAlignedRect().intersected(pImage->rect()) : QRect();
    const auto Dot = [&](double X, double Y, int t) {
        const QPointF p = ToScreen(X, Y);
        ++res.nDrawn;
        if (bRaster) {
            const int ix = int(std::floor(p.x() + ptOrigin.x()));
            const int iy = int(std::floor(p.y() + ptOrigin.y()));
            // Each dot is a 2×2 block of pixels written straight into the image; a block reaching
            // past the clip is skipped whole. On other devices dots are gathered per type and
            // drawn with one drawRects call each below.
            if (ix < rcClip.left() || iy < rcClip.top() || ix + 1 > rcClip.right() || iy + 1 > rcClip.bottom())
                return;
            QRgb* pRow0 = reinterpret_cast<QRgb*>(pImage->scanLine(iy));
            QRgb* pRow1 = reinterpret_cast<QRgb*>(pImage->scanLine(iy + 1));
            pRow0[ix] = pRow0[ix + 1] = pRow1[ix] = pRow1[ix + 1] = arrRgb[t];
        } else {
            arrRects[t].push_back(QRectF(p.x() - dDot / 2, p.y() - dDot / 2, dDot, dDot));
        }
    };
    if (res.nLevel >= 0) {
        ForCellsInView(scene, levels[size_t(res.nLevel)], dMinX, dMaxX, dMinY, dMaxY,
                       [&](const CPlanScene::CCell& c, size_t) { Dot(pts[c.nRep].X, pts[c.nRep].Y, c.nType); });
    } else if (nInView > MARKER_LIMIT) {
        // Too many points for markers, yet no level fits: every point of the level-0 cells in view
        // gets its own dot.
        ForCellsInView(scene, levels[0], dMinX, dMaxX, dMinY, dMaxY, [&](const CPlanScene::CCell&, size_t k) {
            for (quint32 j = scene.Start()[k]; j < scene.Start()[k + 1]; ++j) {
                const quint32 i = scene.Order()[j];
                Dot(pts[i].X, pts[i].Y, scene.PointType(i));
            }
        });
    } else {
        // Few points: round markers, stamped from one small image per type
        // on images, drawn on other devices.
        const double r = (nInView > 1500 ? 2.0 : 3.0) * u;
        painter.setRenderHint(QPainter::Antialiasing, true);
        QImage arrSprites[FEATURE_TYPE_COUNT];
        const int nSprite = int(2 * r) + 3;
        if (bRaster) {
            for (int t = 0; t < FEATURE_TYPE_COUNT; ++t) {
                arrSprites[t] = QImage(nSprite, nSprite, QImage::Format_ARGB32_Premultiplied);
                arrSprites[t].fill(Qt::transparent);
                QPainter sp(&arrSprites[t]);
                sp.setRenderHint(QPainter::Antialiasing, true);
                sp.setPen(QPen(TypeColor(t).darker(160), 1));
                sp.setBrush(TypeColor(t));
                sp.drawEllipse(QPointF(nSprite / 2.0, nSprite / 2.0), r, r);
            }
        }
        ForCellsInView(scene, levels[0], dMinX, dMaxX, dMinY, dMaxY, [&](const CPlanScene::CCell&, size_t k) {
            for (quint32 j = scene.Start()[k]; j < scene.Start()[k + 1]; ++j) {
                const quint32 i = scene.Order()[j];
                const int t = scene.PointType(i);
                const QPointF p = ToScreen(pts[i].X, pts[i].Y);
                if (bRaster) {
                    // The sprite's top-left is the floored point less half its side in whole
                    // pixels, so its middle pixel lands on the point's pixel.
                    painter.drawImage(QPointF(std::floor(p.x()) - nSprite / 2, std::floor(p.y()) - nSprite / 2),
                                      arrSprites[t]);
                } else {
                    painter.setPen(QPen(TypeColor(t).darker(160), u));
                    painter.setBrush(TypeColor(t));
                    painter.drawEllipse(p, r, r);
                }
                ++res.nDrawn;
            }
        });
    }
    painter.setPen(Qt::NoPen);
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t)
        if (!arrRects[t].empty()) {
            painter.setBrush(TypeColor(t));
            painter.drawRects(arrRects[t].data(), int(arrRects[t].size()));
        }

    // The stakes on top.
    qsizetype nStakesInView = 0;
    for (const XYHPT& st : stakes)
        if (InView(st))
            ++nStakesInView;
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (nStakesInView <= STAKE_MARKER_LIMIT) {
        QPointF ptLast(-1e9, -1e9);
        // On an image the marker is stamped from one small image.
        const int nSprite = int(std::ceil(13 * u));
        QImage imgStake;
        if (bRaster) {
            imgStake = QImage(nSprite, nSprite, QImage::Format_ARGB32_Premultiplied);
            imgStake.fill(Qt::transparent);
            QPainter sp(&imgStake);
            sp.setRenderHint(QPainter::Antialiasing, true);
            sp.setPen(QPen(QColor(120, 0, 0), 1.5 * u));
            sp.setBrush(STAKE_FILL);
            sp.drawEllipse(QPointF(nSprite / 2.0, nSprite / 2.0), 5 * u, 5 * u);
        }
        painter.setPen(QPen(QColor(120, 0, 0), 1.5 * u));
        painter.setBrush(STAKE_FILL);
        for (const XYHPT& st : stakes) {
            if (!InView(st))
                continue;
            // Stakes on the marker before them are not drawn again.
            const QPointF p = ToScreen(st.X, st.Y);
            // Only the last marker drawn is compared, so a stake within 2u pixels of it in both
            // directions is skipped.
            if (std::fabs(p.x() - ptLast.x()) < 2 * u && std::fabs(p.y() - ptLast.y()) < 2 * u)
                continue;
            ptLast = p;
            if (bRaster)
                painter.drawImage(QPointF(std::round(p.x() - nSprite / 2.0), std::round(p.y() - nSprite / 2.0)),
                                  imgStake);
            else
                painter.drawEllipse(p, 5 * u, 5 * u);
        }
    }

    // Names: stakes first, then points, each only where it does not overlap
    // a name already written: right of its point, else left of it (a name at
    // the edge of the area stays in sight).
    CLabelPlacer placer(rc);
    int nTries = 0;
    const auto PlaceName = [&](const QPointF& a, const QString& str, double dx, double dy, const QFontMetricsF& fm,
                               double dCharW, const QColor& cr) {
        // Before measuring, each side is checked with an estimated width of 0.8 average character
        // widths per character (6 characters of average width 7 give 33.6 pixels); only when that
        // room is free is the name measured and offered to the placer. The right side comes first,
        // then the left, where the name ends dx before the point.
        const double dEstimate = str.size() * dCharW;
        for (const int nSide : {1, -1}) {
            // A look at the room the name takes about before it is measured.
            const double xEstimate = nSide > 0 ? a.x() + dx : a.x() - dx - dEstimate;
            if (!placer.IsFree(QRectF(xEstimate - u, a.y() + dy - fm.ascent() - u, dEstimate, fm.height() + 2 * u)))
                continue;
            const double w = fm.horizontalAdvance(str);
            const QPointF p(nSide > 0 ? a.x() + dx : a.x() - dx - w, a.y() + dy);
            const QRectF rcText(p.x() - u, p.y() - fm.ascent() - u, w + 2 * u, fm.height() + 2 * u);
            // nTries counts only measured attempts; NAME_TRIES bounds stakes and points together.
            ++nTries;
            if (placer.TryPlace(rcText)) {
                res.arrLabels.push_back(rcText);
                DrawHaloText(painter, p, str, cr);
                return;
            }
        }
    };
    {
        painter.setFont(LabelFont(13 * u));
        const QFontMetricsF fm(painter.font());
        const double dCharW = fm.averageCharWidth() * 0.8;
        // Stake names come first, so they claim their room before any point name; each is trimmed
        // of spaces.
        for (const XYHPT& st : stakes) {
            if (nTries >= NAME_TRIES)
                break;
            if (InView(st))
                PlaceName(ToScreen(st.X, st.Y), st.name.trimmed(), 8 * u, -6 * u, fm, dCharW, QColor(150, 0, 0));
        }
    }
    if (opt.bShowNames) {
        painter.setFont(LabelFont(11 * u));
        const QFontMetricsF fm(painter.font());
        const double dCharW = fm.averageCharWidth() * 0.8;
        const auto Name = [&](quint32 i) {
            if (nTries >= NAME_TRIES)
                return;
            const XYHPT& pt = pts[i];
            // Points whose names read as stakes are skipped, as the stake list has named them
            // already.
            if (!InView(pt) || CDaoHengData::IsStake(pt.name))
                return;
            PlaceName(ToScreen(pt.X, pt.Y), pt.name, 5 * u, -4 * u, fm, dCharW, QColor(40, 40, 40));
        };
        // One candidate a cell of about a name's height, or every point when
        // zoomed in past the finest level.
        int nNameLevel = -1;
        // The coarsest level whose cells are at most a line of the font high gives one candidate
        // per cell, its representative; -1 when even level-0 cells are taller, and then every
        // point of each cell in view is a candidate.
        for (int k = int(levels.size()) - 1; k >= 0; --k)
            if (levels[size_t(k)].dCell * s <= fm.height()) {
                nNameLevel = k;
                break;
            }
        if (nNameLevel >= 0) {
            ForCellsInView(scene, levels[size_t(nNameLevel)], dMinX, dMaxX, dMinY, dMaxY,
                           [&](const CPlanScene::CCell& c, size_t) { Name(c.nRep); });
        } else {
            ForCellsInView(scene, levels[0], dMinX, dMaxX, dMinY, dMaxY, [&](const CPlanScene::CCell&, size_t k) {
                for (quint32 j = scene.Start()[k]; j < scene.Start()[k + 1]; ++j)
                    Name(scene.Order()[j]);
            });
        }
    }

    // The current point.
    if (opt.bHasCur) {
        // A ring of radius 9u with four ticks reaching from 5u to 15u from the centre.
        const QPointF ps = ToScreen(opt.dCurX, opt.dCurY);
        painter.setPen(QPen(CUR_COLOR, 2 * u));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ps, 9 * u, 9 * u);
        painter.drawLine(ps + QPointF(-15 * u, 0), ps + QPointF(-5 * u, 0));
        painter.drawLine(ps + QPointF(5 * u, 0), ps + QPointF(15 * u, 0));
        painter.drawLine(ps + QPointF(0, -15 * u), ps + QPointF(0, -5 * u));
        painter.drawLine(ps + QPointF(0, 5 * u), ps + QPointF(0, 15 * u));
    }

    if (opt.bDecorations) {
        // North arrow and scale bar.
        painter.setFont(LabelFont(12 * u));
        const QPointF ptN(rc.right() - 24 * u, rc.top() + 14 * u);
        painter.setPen(QPen(QColor(60, 60, 60), 1.5 * u));
        painter.setBrush(QColor(60, 60, 60));
        const QPointF arrow[3] = {ptN, ptN + QPointF(-6 * u, 16 * u), ptN + QPointF(6 * u, 16 * u)};
        painter.drawPolygon(arrow, 3);
        painter.drawText(QRectF(ptN.x() - 10 * u, ptN.y() + 17 * u, 20 * u, 16 * u), Qt::AlignCenter,
                         QStringLiteral("N"));
        // NiceLength of about 120 pixels in world units gives the bar's length; dPix is its width
        // on screen, right-aligned 20u from rc's right edge.
        const double dLen = NiceLength(120 * u / s);
        const double dPix = dLen * s;
        const QPointF ptBar(rc.right() - 20 * u - dPix, rc.bottom() - 14 * u);
        painter.setPen(QPen(QColor(60, 60, 60), 2 * u));
        painter.drawLine(ptBar, ptBar + QPointF(dPix, 0));
        painter.drawLine(ptBar, ptBar + QPointF(0, -5 * u));
        painter.drawLine(ptBar + QPointF(dPix, 0), ptBar + QPointF(dPix, -5 * u));
        // Lengths of 1000 m and more are shown in km.
        const QString strLen = dLen >= 1000 ? QStringLiteral("%1 km").arg(dLen / 1000) : QStringLiteral("%1 m").arg(dLen);
        painter.drawText(QRectF(ptBar.x(), ptBar.y() - 20 * u, dPix, 16 * u), Qt::AlignCenter, strLen);
    }
    painter.restore();
    return res;
}

QVector<qint8> PlanPointTypes(const CStakoraDoc& doc)
{
    // One type per point of the document, PT_UNKNOWN by default; each record sets the type at its
    // nSeqNo, and records with a sequence number outside the array are ignored. Values are
    // narrowed to qint8, and PointType turns any out of range into PT_UNKNOWN.
    QVector<qint8> arrTypes(doc.Data().m_arrDHPT.size(), qint8(PT_UNKNOWN));
    for (const POWSTAKE_PNT_PROP& rec : doc.Points())
        if (rec.nSeqNo >= 0 && rec.nSeqNo < arrTypes.size())
            arrTypes[rec.nSeqNo] = qint8(rec.nType);
    return arrTypes;
}
