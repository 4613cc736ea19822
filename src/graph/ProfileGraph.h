// The profile view as a widget: mileage across, height up, drawn by the
// profile's painting function (PaintProfile) into a cached image; the marked
// current point, the mouse position's mileage and height, the wheel zoom
// about the mouse, drag to pan, a click to pick a point, and the vertical
// exaggeration (1×, 2×, 5×, 10×, 20×) in a box at the top right.
#pragma once

#include "plot/ProfilePlot.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class QComboBox;

class CProfileGraph : public QWidget
{
    Q_OBJECT
public:
    explicit CProfileGraph(QWidget* pParent = nullptr);

    // The profile shown (the view is fitted when nothing was shown before).
    void SetProfile(CProfileData data);
    const CProfileScene& Scene() const { return m_scene; }

    // Marks the point of a record (-1: none).
    void SetCurrentRecord(int nRecord);
    int CurrentPoint() const { return m_nCurPoint; }

    void ZoomAll();
    // Zooms along the mileage by a factor about a pixel of the widget, whose
    // mileage stays in place; moves the view along the mileage. Either way
    // the ground in view is centred in height.
    void ZoomAt(const QPointF& pt, double dFactor);
    void PanBy(const QPoint& ptDelta);
    // Zooms by a wheel delta (120 a notch) about the mouse or the centre.
    void MouseWheel(int nDelta);

    static const QList<int>& Exaggerations(); // 1, 2, 5, 10, 20
    double Exaggeration() const { return m_view.dExaggeration; }
    void SetExaggeration(double dExaggeration);
    const CProfileView& View() const { return m_view; }
    QPointF ToScreen(double dMileage, double dH) const;
    int LayerRenderCount() const { return m_nLayerRenders; }
    const CProfilePaintResult& LastPaint() const { return m_lastPaint; }
    // The text of the mouse position ("里程 … 高程 …"), empty when the mouse is out.
    QString MouseText() const;

signals:
    // A point was clicked: its record.
    void recordClicked(int nRecord);
    void exaggerationChanged(double dExaggeration);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    void RenderLayer();
    void Invalidate();
    // Puts the middle of the ground heights in view at the middle.
    void CenterHeights();

    CProfileScene m_scene;
    CProfileView m_view;
    bool m_bViewSet = false;
    int m_nCurPoint = -1;
    QImage m_imgLayer;
    bool m_bLayerValid = false;
    int m_nLayerRenders = 0;
    CProfilePaintResult m_lastPaint;
    QComboBox* m_pExaggeration = nullptr;

    QPoint m_ptMouse;
    bool m_bMouseIn = false;
    bool m_bDragging = false;
    QPoint m_ptDragStart;
    QPoint m_ptDragNow;
};
