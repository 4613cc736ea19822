/*
 * Draws a survey line's plan as a widget and turns mouse actions into zoom and pan. The view is a
 * world centre plus a scale, with Y east to the right and X north up. The points are painted by
 * PaintPlan from m_scene into the cached image m_imgLayer. paintEvent draws the image again when
 * it is invalid, when CurrentKey() no longer matches the key stored at the last render, or when
 * the size changed. DrawOverlay then draws the current mark, the zoom rectangle, the north arrow,
 * the scale bar and the mouse coordinates on every paint. m_bSceneValid is kept apart from
 * m_bLayerValid, so a zoom or pan repaints the image without rebuilding the index.
 */
#include "graph/DaoHengGraph.h"

#include "plot/PlotStyle.h"

#include "model/Vocabulary.h"
#include "model/NumberText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

using plot::LabelFont;
using plot::NiceLength;
const QColor GRAPH_BACK = plot::BACK;
const QColor CUR_COLOR = plot::CUR_COLOR;

// Smallest and largest scale, pixels per metre.
constexpr double MIN_SCALE = 1e-7;
// ZoomAt clamps to these two values. vZoomAll caps at 10 instead, so a fit of a single point opens
// at 10 pixels per metre.
constexpr double MAX_SCALE = 1e4;

} // namespace

CDaoHengGraph::CDaoHengGraph(QWidget* pParent)
    : QWidget(pParent)
{
    // Move events must arrive without a pressed button, for the coordinate display and for the
    // position that wheel zooms centre on.
    setMouseTracking(true);
    // paintEvent covers the whole widget with the image or a fill, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
}

// The pointer is not owned. The scene is rebuilt at the next render.
void CDaoHengGraph::SetData(const CDaoHengData* pData)
{
    m_pData = pData;
    m_bSceneValid = false;
    InvalidateLayer();
    update();
}

const CXYHPTArray& CDaoHengGraph::Points() const
{
    // An empty array gives callers a valid reference when there is no data.
    static const CXYHPTArray s_none;
    return m_pData ? m_pData->m_arrDHPT : s_none;
}

const CXYHPTArray& CDaoHengGraph::Stakes() const
{
    static const CXYHPTArray s_none;
    return m_pData ? m_pData->m_arrStakePT : s_none;
}

QColor CDaoHengGraph::TypeColor(int nType)
{
    return plot::TypeColor(nType);
}

// The key compares array addresses and sizes, not contents. A change that keeps both is seen only
// through vRedraw with a nonzero mode, SetData or SetPointTypes.
CDaoHengGraph::CLayerKey CDaoHengGraph::CurrentKey() const
{
    CLayerKey key;
    key.pPoints = Points().constData();
    key.nPoints = Points().size();
    key.pStakes = Stakes().constData();
    key.nStakes = Stakes().size();
    key.nTypes = m_arrTypes.size();
    key.bShowNames = m_bShowPointName;
    return key;
}

// A nonzero mode forces the index and the image to be rebuilt. Mode 0 redraws the image only when
// the key changed.
void CDaoHengGraph::vRedraw(int nMode)
{
    if (nMode != 0) {
        m_bSceneValid = false;
        InvalidateLayer();
    } else if (!(CurrentKey() == m_layerKey)) {
        InvalidateLayer();
    }
    if (!m_bViewSet && !Points().isEmpty())
        vZoomAll();
    update();
}

void CDaoHengGraph::SetPointTypes(QVector<qint8> arrTypes)
{
    m_arrTypes = std::move(arrTypes);
    m_bSceneValid = false;
    InvalidateLayer();
    update();
}

// Before the widget has a usable size the fit is postponed, and resizeEvent completes it. The
// width fits the Y extent and the height the X extent, each with a 30 px margin. With 660×460 px
// and extents Y 0..600 and X 0..200, sx=1 and sy=2, so the scale is 1.
void CDaoHengGraph::vZoomAll()
{
    if (width() < 2 || height() < 2) {
        m_bZoomAllPending = true;
        return;
    }
    m_bZoomAllPending = false;
    if (Points().isEmpty()) {
        m_dCenterX = m_dCenterY = 0;
        m_dScale = 1;
        m_bViewSet = false;
    } else {
        // The box is taken from the points only, not the stakes.
        double x0 = Points()[0].X, x1 = x0, y0 = Points()[0].Y, y1 = y0;
        for (const XYHPT& pt : Points()) {
            x0 = std::min(x0, pt.X);
            x1 = std::max(x1, pt.X);
            y0 = std::min(y0, pt.Y);
            y1 = std::max(y1, pt.Y);
        }
        m_dCenterX = (x0 + x1) / 2;
        m_dCenterY = (y0 + y1) / 2;
        const double dMargin = 30;
        const double sx = (width() - 2 * dMargin) / std::max(y1 - y0, 1e-9);
        const double sy = (height() - 2 * dMargin) / std::max(x1 - x0, 1e-9);
        m_dScale = std::clamp(std::min(sx, sy), MIN_SCALE, 10.0);
        m_bViewSet = true;
    }
    InvalidateLayer();
    update();
}

// With centre X=100, Y=200, scale 2 and a 400×300 widget, the point X=110, Y=210 lands at (220,
// 130).
QPointF CDaoHengGraph::WorldToScreen(double X, double Y) const
{
    return QPointF(width() / 2.0 + (Y - m_dCenterY) * m_dScale, height() / 2.0 - (X - m_dCenterX) * m_dScale);
}

void CDaoHengGraph::ScreenToWorld(const QPointF& pt, double& X, double& Y) const
{
    Y = m_dCenterY + (pt.x() - width() / 2.0) / m_dScale;
    X = m_dCenterX - (pt.y() - height() / 2.0) / m_dScale;
}

// The test rejects zero, negative and NaN factors.
void CDaoHengGraph::ZoomAt(const QPointF& ptScreen, double dFactor)
{
    if (!(dFactor > 0))
        return;
    double X, Y;
    ScreenToWorld(ptScreen, X, Y);
    // The centre is solved from the clamped scale, so the point stays under the pixel even when
    // the clamp cut the factor.
    m_dScale = std::clamp(m_dScale * dFactor, MIN_SCALE, MAX_SCALE);
    // Keep the world point under the same pixel.
    m_dCenterY = Y - (ptScreen.x() - width() / 2.0) / m_dScale;
    m_dCenterX = X + (ptScreen.y() - height() / 2.0) / m_dScale;
    m_bViewSet = true;
    InvalidateLayer();
    update();
}

// Dragging right lowers the centre's Y and dragging down raises its X, so the content follows the
// mouse.
void CDaoHengGraph::PanBy(const QPoint& ptDelta)
{
    m_dCenterY -= ptDelta.x() / m_dScale;
    m_dCenterX += ptDelta.y() / m_dScale;
    m_bViewSet = true;
    InvalidateLayer();
    update();
}

// Each notch multiplies the scale by 1.25: a delta of 240 gives 1.5625 and -120 gives 0.8.
void CDaoHengGraph::MouseWheel(int nDelta)
{
    const QPointF pt = m_bMouseIn ? QPointF(m_ptMouse) : QPointF(width() / 2.0, height() / 2.0);
    ZoomAt(pt, std::pow(1.25, nDelta / 120.0));
}

// Only the overlay changes here; the key is unchanged, so the cached image is kept.
void CDaoHengGraph::SetCurPos(double X, double Y, double H)
{
    m_bHasCurPos = true;
    m_dCurX = X;
    m_dCurY = Y;
    m_dCurH = H;
    update();
}

void CDaoHengGraph::ClearCurPos()
{
    m_bHasCurPos = false;
    update();
}

// dataKey takes the old names flag, so toggling names alone repaints the image without rebuilding
// the index.
void CDaoHengGraph::RenderLayer()
{
    ++m_nLayerRenders;
    const CLayerKey key = CurrentKey();
    // The index of the points is built again only when they changed.
    CLayerKey dataKey = key;
    dataKey.bShowNames = m_layerKey.bShowNames;
    if (!m_bSceneValid || !(dataKey == m_layerKey))
        RebuildScene();
    m_layerKey = key;
    m_bLayerValid = true;
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    // The image is reallocated only on a size change. It is opaque RGB32, matching the opaque
    // paint attribute.
    if (m_imgLayer.size() != QSize(w, h))
        m_imgLayer = QImage(w, h, QImage::Format_RGB32);
    QPainter painter(&m_imgLayer);
    CPlanView view;
    view.dCenterX = m_dCenterX;
    view.dCenterY = m_dCenterY;
    view.dScale = m_dScale;
    CPlanOptions opt;
    opt.bShowNames = m_bShowPointName != 0;
    // The north arrow and scale bar come from DrawOverlay instead, so they do not move with a pan
    // drag.
    opt.bDecorations = false; // drawn over the layer
    const CPlanPaintResult res = PaintPlan(painter, QRectF(0, 0, w, h), m_scene, view, opt);
    // These are kept for PointsInView() and LabelRects().
    m_nPointsInView = int(res.nInView);
    m_arrLabelRects = res.arrLabels;
}

// Null arrays are passed when there is no data.
void CDaoHengGraph::RebuildScene()
{
    m_scene.SetData(m_pData ? &m_pData->m_arrDHPT : nullptr, m_pData ? &m_pData->m_arrStakePT : nullptr, m_arrTypes);
    m_bSceneValid = true;
}

void CDaoHengGraph::DrawOverlay(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The current point.
    if (m_bHasCurPos && !Points().isEmpty()) {
        const QPointF ps = WorldToScreen(m_dCurX, m_dCurY);
        // The 20 px margin keeps the mark drawn while its 15 px arms can still reach into view.
        if (ps.x() > -20 && ps.y() > -20 && ps.x() < width() + 20 && ps.y() < height() + 20) {
            painter.setPen(QPen(CUR_COLOR, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(ps, 9, 9);
            painter.drawLine(ps + QPointF(-15, 0), ps + QPointF(-5, 0));
            painter.drawLine(ps + QPointF(5, 0), ps + QPointF(15, 0));
            painter.drawLine(ps + QPointF(0, -15), ps + QPointF(0, -5));
            painter.drawLine(ps + QPointF(0, 5), ps + QPointF(0, 15));
        }
    }
    // The zoom rectangle being dragged.
    if (m_bDragging && m_nMouseMode == 1) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 200, 30));
        painter.drawRect(QRect(m_ptDragStart, m_ptDragNow).normalized());
    }
    painter.setFont(LabelFont(12));
    const QFontMetrics fm(painter.font());
    if (!Points().isEmpty()) {
        // North arrow and scale bar.
        const QPointF ptN(width() - 24, 14);
        painter.setPen(QPen(QColor(60, 60, 60), 1.5));
        painter.setBrush(QColor(60, 60, 60));
        const QPointF arrow[3] = {ptN, ptN + QPointF(-6, 16), ptN + QPointF(6, 16)};
        painter.drawPolygon(arrow, 3);
        painter.drawText(QRectF(ptN.x() - 10, ptN.y() + 17, 20, 16), Qt::AlignCenter, QStringLiteral("N"));
        // The bar asks for the length of about 120 pixels, e.g. 240 m at 0.5 px/m, and is drawn at
        // dLen×scale pixels.
        const double dLen = NiceLength(120 / m_dScale);
        const double dPix = dLen * m_dScale;
        const QPointF ptBar(width() - 20 - dPix, height() - 14);
        painter.setPen(QPen(QColor(60, 60, 60), 2));
        painter.drawLine(ptBar, ptBar + QPointF(dPix, 0));
        painter.drawLine(ptBar, ptBar + QPointF(0, -5));
        painter.drawLine(ptBar + QPointF(dPix, 0), ptBar + QPointF(dPix, -5));
        // A length from 1000 m upward is shown in km.
        const QString strLen = dLen >= 1000 ? QStringLiteral("%1 km").arg(dLen / 1000)
                                            : QStringLiteral("%1 m").arg(dLen);
        painter.drawText(QRectF(ptBar.x(), ptBar.y() - 20, dPix, 16), Qt::AlignCenter, strLen);
    }
    // The mouse position.
    if (m_bShowMousePos && m_bMouseIn) {
        double X, Y;
        ScreenToWorld(m_ptMouse, X, Y);
        const QString str = QStringLiteral("X=%1  Y=%2").arg(FormatFixed(X, 3), FormatFixed(Y, 3));
        const QRect rc(6, height() - fm.height() - 10, fm.horizontalAdvance(str) + 12, fm.height() + 6);
        painter.setPen(QColor(90, 90, 90));
        painter.setBrush(QColor(255, 255, 225, 235));
        painter.drawRect(rc);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(rc, Qt::AlignCenter, str);
    }
}

void CDaoHengGraph::paintEvent(QPaintEvent*)
{
    if (!m_bLayerValid || !(CurrentKey() == m_layerKey) || m_imgLayer.size() != size())
        RenderLayer();
    QPainter painter(this);
    // During a pan drag the cached image is drawn shifted by the drag, with the background filling
    // the uncovered strip. The view itself changes only on release.
    if (m_bDragging && m_nMouseMode == 3) {
        painter.fillRect(rect(), GRAPH_BACK);
        painter.drawImage(m_ptDragNow - m_ptDragStart, m_imgLayer);
    } else {
        painter.drawImage(0, 0, m_imgLayer);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    DrawOverlay(painter);
}

// A new size makes the cached image the wrong size, and a postponed fit can now be done.
void CDaoHengGraph::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    InvalidateLayer();
    if (m_bZoomAllPending || (!m_bViewSet && !Points().isEmpty()))
        vZoomAll();
}

void CDaoHengGraph::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    m_bDragging = true;
    // A left press starts a drag in any mode; its meaning is decided on release.
    m_ptDragStart = m_ptDragNow = pEvent->position().toPoint();
    pEvent->accept();
}

void CDaoHengGraph::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_ptMouse = pEvent->position().toPoint();
    m_bMouseIn = true;
    if (m_bDragging)
        m_ptDragNow = m_ptMouse;
    if (m_bDragging || m_bShowMousePos)
        update();
    QWidget::mouseMoveEvent(pEvent);
}

void CDaoHengGraph::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton || !m_bDragging) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    m_bDragging = false;
    m_ptDragNow = pEvent->position().toPoint();
    const QPoint ptDelta = m_ptDragNow - m_ptDragStart;
    // A movement under 5 px (Manhattan) counts as a click.
    const bool bClick = ptDelta.manhattanLength() < 5;
    // Without points there is nothing to zoom or pan, but the repaint clears a dragged rectangle.
    if (Points().isEmpty()) {
        update();
        return;
    }
    switch (m_nMouseMode) {
    case 1: // zoom in: a click doubles the scale, a rectangle fills the view
        if (bClick) {
            ZoomAt(m_ptDragNow, 2.0);
        } else {
            // The factor fills the view: a 200×100 rectangle in 800×600 gives min(4, 6) = 4. The
            // centre moves to the rectangle's centre, and zooming about the widget's centre keeps
            // it in the middle.
            const QRect rc = QRect(m_ptDragStart, m_ptDragNow).normalized();
            const double f = std::min(double(width()) / std::max(1, rc.width()),
                                      double(height()) / std::max(1, rc.height()));
            double X, Y;
            ScreenToWorld(QRectF(rc).center(), X, Y);
            m_dCenterX = X;
            m_dCenterY = Y;
            ZoomAt(QPointF(width() / 2.0, height() / 2.0), f);
        }
        break;
    case 2: // zoom out
        ZoomAt(m_ptDragNow, 0.5);
        break;
    case 3: // pan
        // Only a release exactly where the press was skips the pan; a drag of 1 to 4 px still
        // pans.
        if (!bClick || ptDelta != QPoint())
            PanBy(ptDelta);
        break;
    default:
        update();
        break;
    }
}

void CDaoHengGraph::leaveEvent(QEvent* pEvent)
{
    m_bMouseIn = false;
    if (m_bShowMousePos)
        update();
    QWidget::leaveEvent(pEvent);
}

void CDaoHengGraph::wheelEvent(QWheelEvent* pEvent)
{
    // The main window turns the wheel into zooming (when a line is loaded).
    m_ptMouse = pEvent->position().toPoint();
    m_bMouseIn = true;
    pEvent->ignore();
}
