// The line graph component as a widget: the plan of the line through its
// stakes, every point coloured by its type, the marked current point, point
// names on request, the mouse position's coordinates when switched on, and
// the zoom in, zoom out and pan mouse modes, the wheel and fit all.
//
// The plan uses the survey's axes: X points north (up), Y east (right).
// The points are drawn once into a cached image by the plan's painting
// function (PaintPlan: a level-of-detail index, names that never overlap);
// panning moves the cached image until the mouse is released.
#pragma once

#include "outside/DaoHengData.h"
#include "plot/PlanPlot.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class CDaoHengGraph : public QWidget
{
    Q_OBJECT
public:
    explicit CDaoHengGraph(QWidget* pParent = nullptr);

    // The points shown (owned by the document; none until set).
    void SetData(const CDaoHengData* pData);
    const CXYHPTArray& Points() const;
    const CXYHPTArray& Stakes() const;

    int m_nMouseMode = 3;     // 1 zoom in, 2 zoom out, 3 pan
    int m_bShowMousePos = 0;  // show the mouse position's coordinates
    int m_bShowPointName = 0; // show point names

    // Repaints. The cached point layer is drawn again when the held points,
    // stakes, types or flags changed since it was drawn, or always with mode 1.
    void vRedraw(int nMode);
    // Fits every point into the view.
    void vZoomAll();
    // Marks the current point.
    void SetCurPos(double X, double Y, double H);
    // Removes the mark.
    void ClearCurPos();
    // Zooms by a wheel delta (120 a notch) about the mouse, or the centre
    // when the mouse is not over the graph.
    void MouseWheel(int nDelta);
    // Point type codes by index of m_arrDHPT, for the colours. When points
    // were removed from the front of m_arrDHPT since (the start stake of the
    // settings), the codes are taken from the end, as the points are.
    void SetPointTypes(QVector<qint8> arrTypes);

    // The view ------------------------------------------------------------
    QPointF WorldToScreen(double X, double Y) const;
    void ScreenToWorld(const QPointF& pt, double& X, double& Y) const;
    double Scale() const { return m_dScale; }     // pixels per metre
    double CenterX() const { return m_dCenterX; }
    double CenterY() const { return m_dCenterY; }
    // Zooms by a factor about a pixel of the widget, which stays in place.
    void ZoomAt(const QPointF& ptScreen, double dFactor);
    // Moves the view by a number of pixels.
    void PanBy(const QPoint& ptDelta);

    bool HasCurPos() const { return m_bHasCurPos; }
    double CurX() const { return m_dCurX; }
    double CurY() const { return m_dCurY; }
    // Points and layers drawn into the cached layer the last time.
    int PointsInView() const { return m_nPointsInView; }
    int LayerRenderCount() const { return m_nLayerRenders; }
    // Rectangles of the names written into the layer the last time.
    const std::vector<QRectF>& LabelRects() const { return m_arrLabelRects; }
    // The painting's index of the points (built again when they change).
    const CPlanScene& Scene() const { return m_scene; }

    // Colour of a point type on the plan.
    static QColor TypeColor(int nType);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    struct CLayerKey
    {
        const void* pPoints = nullptr;
        qsizetype nPoints = -1;
        const void* pStakes = nullptr;
        qsizetype nStakes = -1;
        qsizetype nTypes = -1;
        int bShowNames = -1;
        bool operator==(const CLayerKey& o) const
        {
            return pPoints == o.pPoints && nPoints == o.nPoints && pStakes == o.pStakes
                && nStakes == o.nStakes && nTypes == o.nTypes && bShowNames == o.bShowNames;
        }
    };
    CLayerKey CurrentKey() const;
    void InvalidateLayer() { m_bLayerValid = false; }
    void RenderLayer();
    void RebuildScene();
    void DrawOverlay(QPainter& painter);

    const CDaoHengData* m_pData = nullptr;
    QVector<qint8> m_arrTypes;
    double m_dCenterX = 0;   // world point at the widget's centre
    double m_dCenterY = 0;
    double m_dScale = 1;     // pixels per metre
    bool m_bViewSet = false;
    bool m_bZoomAllPending = false;

    QImage m_imgLayer;
    bool m_bLayerValid = false;
    CLayerKey m_layerKey;
    int m_nPointsInView = 0;
    int m_nLayerRenders = 0;
    CPlanScene m_scene;
    bool m_bSceneValid = false;
    std::vector<QRectF> m_arrLabelRects;

    bool m_bHasCurPos = false;
    double m_dCurX = 0;
    double m_dCurY = 0;
    double m_dCurH = 0;

    QPoint m_ptMouse;
    bool m_bMouseIn = false;
    bool m_bDragging = false;   // pan drag or zoom rectangle under way
    QPoint m_ptDragStart;
    QPoint m_ptDragNow;
};
