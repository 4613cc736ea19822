/*
 * Shows a profile as a zoomable, pannable widget: m_scene holds the data, m_view the centre
 * mileage and height, scale and vertical exaggeration, and m_bViewSet whether that view has been
 * fitted or moved yet. Each change to the scene or view goes through Invalidate, so the next
 * paintEvent redraws the whole profile into m_imgLayer with PaintProfile. Cheap changes only call
 * update, and paintEvent draws the overlays on top of the cached image: the current-point mark,
 * the mouse readout and the border. A left press starts a drag. The release either picks a point,
 * if the mouse moved under 5 px, or pans by the drag; the wheel zooms about the mouse.
 */
#include "graph/ProfileGraph.h"

#include "model/NumberText.h"
#include "plot/PlotStyle.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

CProfileGraph::CProfileGraph(QWidget* pParent)
    : QWidget(pParent)
{
    // Move events must arrive without a button held, because the mileage and height readout
    // follows the pointer.
    setMouseTracking(true);
    // paintEvent covers every pixel, with the image or with a plot::BACK fill, so Qt need not
    // erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
    setObjectName(QStringLiteral("profileGraph"));
    m_pExaggeration = new QComboBox(this);
    m_pExaggeration->setObjectName(QStringLiteral("profileExaggeration"));
    m_pExaggeration->setToolTip(tr("竖向放大"));
    for (int n : Exaggerations())
        m_pExaggeration->addItem(tr("竖向 %1×").arg(n), n);
    // The combo box and m_view both start at 10×, which is index 3 of the list.
    m_pExaggeration->setCurrentIndex(int(Exaggerations().indexOf(10)));
    m_view.dExaggeration = 10;
    m_pExaggeration->setFocusPolicy(Qt::NoFocus);
    // activated fires only on a user choice, not on setCurrentIndex, so SetExaggeration setting
    // the index back does not loop.
    connect(m_pExaggeration, &QComboBox::activated, this,
            [this](int nIndex) { SetExaggeration(m_pExaggeration->itemData(nIndex).toInt()); });
}

const QList<int>& CProfileGraph::Exaggerations()
{
    static const QList<int> s_list = {1, 2, 5, 10, 20};
    return s_list;
}

void CProfileGraph::SetProfile(CProfileData data)
{
    m_scene.SetData(std::move(data));
    // A point index from the previous data may not exist in the new data, so the mark is cleared.
    m_nCurPoint = -1;
    // The user's zoom and pan survive a new profile unless no view was set yet or the new data is
    // empty.
    if (!m_bViewSet || m_scene.IsEmpty())
        ZoomAll();
    Invalidate();
}

void CProfileGraph::SetCurrentRecord(int nRecord)
{
    // The record number is turned into an index in arrPoints. Only update is needed, because the
    // mark is drawn over the cached layer.
    const int n = nRecord < 0 ? -1 : m_scene.Data().IndexOfRecord(nRecord);
    if (n == m_nCurPoint)
        return;
    m_nCurPoint = n;
    update();
}

void CProfileGraph::SetExaggeration(double dExaggeration)
{
    // !(x > 0) rejects zero, negative values and NaN alike.
    if (!(dExaggeration > 0) || dExaggeration == m_view.dExaggeration)
        return;
    // The height at the middle of the view stays there.
    m_view.dExaggeration = dExaggeration;
    // A factor that is not in the list, such as 3, leaves the box on its old item, but the view
    // and the signal still use it.
    const int nIndex = m_pExaggeration->findData(int(dExaggeration));
    if (nIndex >= 0)
        m_pExaggeration->setCurrentIndex(nIndex);
    Invalidate();
    emit exaggerationChanged(dExaggeration);
}

void CProfileGraph::ZoomAll()
{
    // Leaving m_bViewSet false makes the next resizeEvent or SetProfile try the fit again.
    if (m_scene.IsEmpty() || width() < 2 || height() < 2) {
        m_bViewSet = false;
        Invalidate();
        return;
    }
    m_view = FitProfile(m_scene, QRectF(rect()), m_view.dExaggeration);
    m_bViewSet = true;
    Invalidate();
}

void CProfileGraph::ZoomAt(const QPointF& pt, double dFactor)
{
    if (!(dFactor > 0) || m_scene.IsEmpty())
        return;
    double m, h;
    // The mileage under pt is taken before the scale changes and again after it; shifting the
    // centre by the difference puts the first mileage back under pt.
    ProfileFromScreen(QRectF(rect()), m_view, pt, m, h);
    // dScale is pixels per mileage unit, as PanBy divides pixels by it, so a factor above 1 zooms
    // in.
    m_view.dScale = std::clamp(m_view.dScale * dFactor, 1e-6, 1e4);
    // Keep the mileage under the same pixel; the heights follow the ground.
    double m2, h2;
    ProfileFromScreen(QRectF(rect()), m_view, pt, m2, h2);
    m_view.dCenterM += m - m2;
    CenterHeights();
    m_bViewSet = true;
    Invalidate();
}

void CProfileGraph::PanBy(const QPoint& ptDelta)
{
    // Dragging right moves the ground right, so the centre mileage falls: 100 px at dScale 4
    // lowers dCenterM by 25.
    m_view.dCenterM -= ptDelta.x() / m_view.dScale;
    CenterHeights();
    m_bViewSet = true;
    Invalidate();
}

void CProfileGraph::CenterHeights()
{
    const QRectF rcPlot = ProfilePlotArea(QRectF(rect()), 1);
    // This is half the plot width in mileage, so the height range is taken over exactly the
    // mileage in view; when ProfileHeightRange finds nothing, dCenterH is kept.
    const double dHalf = rcPlot.width() / 2 / m_view.dScale;
    double dLow, dHigh;
    if (ProfileHeightRange(m_scene, m_view.dCenterM - dHalf, m_view.dCenterM + dHalf, dLow, dHigh))
        m_view.dCenterH = (dLow + dHigh) / 2;
}

void CProfileGraph::MouseWheel(int nDelta)
{
    // MouseWheel can be called with the mouse outside the widget; then it zooms about the widget
    // centre.
    const QPointF pt = m_bMouseIn ? QPointF(m_ptMouse) : QPointF(width() / 2.0, height() / 2.0);
    // Each 120-unit notch scales by 1.25: +120 gives ×1.25, and −240 gives ×0.64.
    ZoomAt(pt, std::pow(1.25, nDelta / 120.0));
}

QPointF CProfileGraph::ToScreen(double dMileage, double dH) const
{
    return ProfileToScreen(QRectF(rect()), m_view, dMileage, dH);
}

QString CProfileGraph::MouseText() const
{
    if (!m_bMouseIn || m_scene.IsEmpty())
        return QString();
    double m, h;
    ProfileFromScreen(QRectF(rect()), m_view, m_ptMouse, m, h);
    return tr("里程 %1 m  高程 %2 m").arg(FormatFixed(m, 2), FormatFixed(h, 2));
}

void CProfileGraph::Invalidate()
{
    m_bLayerValid = false;
    update();
}

void CProfileGraph::RenderLayer()
{
    ++m_nLayerRenders;
    m_bLayerValid = true;
    // At least 1×1, so the QImage is valid even for a widget of zero size.
    const int w = std::max(1, width()), h = std::max(1, height());
    if (m_imgLayer.size() != QSize(w, h))
        m_imgLayer = QImage(w, h, QImage::Format_RGB32);
    QPainter painter(&m_imgLayer);
    m_lastPaint = PaintProfile(painter, QRectF(0, 0, w, h), m_scene, m_view, CProfileOptions{});
}

void CProfileGraph::paintEvent(QPaintEvent*)
{
    if (!m_bLayerValid || m_imgLayer.size() != size())
        RenderLayer();
    QPainter painter(this);
    // During a drag the cached image is only shifted, and the uncovered strip is filled with BACK;
    // the view itself changes at release.
    if (m_bDragging) {
        painter.fillRect(rect(), plot::BACK);
        painter.drawImage(m_ptDragNow - m_ptDragStart, m_imgLayer);
    } else {
        painter.drawImage(0, 0, m_imgLayer);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // This bounds check guards against an index that is not in arrPoints, for example one set from
    // other data.
    if (m_nCurPoint >= 0 && size_t(m_nCurPoint) < m_scene.Data().arrPoints.size()) {
        const CProfilePoint& p = m_scene.Data().arrPoints[size_t(m_nCurPoint)];
        // The mark moves with the shifted image while dragging.
        const QPointF ps = ToScreen(p.dMileage, p.dH) + (m_bDragging ? QPointF(m_ptDragNow - m_ptDragStart) : QPointF());
        const QRectF rcPlot = ProfilePlotArea(QRectF(rect()), 1);
        painter.setPen(QPen(plot::CUR_COLOR, 1, Qt::DashLine));
        painter.drawLine(QPointF(ps.x(), rcPlot.top()), QPointF(ps.x(), rcPlot.bottom()));
        painter.setPen(QPen(plot::CUR_COLOR, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ps, 9, 9);
    }
    const QString str = MouseText();
    if (!str.isEmpty()) {
        painter.setFont(plot::LabelFont(12));
        const QFontMetrics fm(painter.font());
        const QRect rc(60, 4, fm.horizontalAdvance(str) + 12, fm.height() + 6);
        painter.setPen(QColor(90, 90, 90));
        painter.setBrush(QColor(255, 255, 225, 235));
        painter.drawRect(rc);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(rc, Qt::AlignCenter, str);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CProfileGraph::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    const QSize size = m_pExaggeration->sizeHint();
    // The box is laid out again on every resize, 4 px from the right edge and 2 px from the top.
    m_pExaggeration->setGeometry(width() - size.width() - 4, 2, size.width(), size.height());
    if (!m_bViewSet)
        ZoomAll();
    Invalidate();
}

void CProfileGraph::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    m_bDragging = true;
    // Both points start equal, so the drag offset is zero until the mouse moves.
    m_ptDragStart = m_ptDragNow = pEvent->position().toPoint();
    pEvent->accept();
}

void CProfileGraph::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_ptMouse = pEvent->position().toPoint();
    m_bMouseIn = true;
    if (m_bDragging)
        m_ptDragNow = m_ptMouse;
    update();
    QWidget::mouseMoveEvent(pEvent);
}

void CProfileGraph::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // A release with no drag started by a left press goes to the base class.
    if (pEvent->button() != Qt::LeftButton || !m_bDragging) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    m_bDragging = false;
    m_ptDragNow = pEvent->position().toPoint();
    const QPoint ptDelta = m_ptDragNow - m_ptDragStart;
    // Under 5 px of Manhattan movement counts as a click. HitProfile takes an 8 px tolerance, and
    // a miss keeps the current mark.
    if (ptDelta.manhattanLength() < 5) {
        // A click: the point under the mouse.
        const int n = HitProfile(m_scene, QRectF(rect()), m_view, m_ptDragNow, 8);
        if (n >= 0) {
            m_nCurPoint = n;
            // The signal carries the record number, not the point index.
            emit recordClicked(m_scene.Data().arrPoints[size_t(n)].nRecord);
        }
        update();
        return;
    }
    // PanBy applies the same offset the drag showed, then re-renders the layer.
    PanBy(ptDelta);
}

void CProfileGraph::leaveEvent(QEvent* pEvent)
{
    // Clearing m_bMouseIn hides the readout and makes MouseWheel zoom about the centre.
    m_bMouseIn = false;
    update();
    QWidget::leaveEvent(pEvent);
}

void CProfileGraph::wheelEvent(QWheelEvent* pEvent)
{
    // The wheel position is stored so that MouseWheel zooms about the pointer, even before any
    // move event.
    m_ptMouse = pEvent->position().toPoint();
    m_bMouseIn = true;
    MouseWheel(pEvent->angleDelta().y());
    pEvent->accept();
}
