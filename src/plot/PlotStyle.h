// Colours and fonts shared by the plan and the profile, on screen, in files
// and on paper.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

namespace plot {

const QColor BACK(252, 252, 248);
const QColor LINE_COLOR(200, 30, 30);
const QColor STAKE_FILL(255, 230, 0);
const QColor CUR_COLOR(230, 0, 0);
const QColor FLAG_COLOR(255, 0, 0);
const QColor GROUND_COLOR(110, 70, 20);
const QColor GRID_COLOR(215, 215, 210);

// Colour of a point type.
QColor TypeColor(int nType);

// The label font at a pixel size (of the device).
QFont LabelFont(double dPixels);

// A round 1, 2 or 5 times a power of ten.
double NiceLength(double d);

// A polyline of a colour and width. On an image a long one is drawn as
// one-pixel lines side by side (stroking a wide pen costs far more), on
// other devices with the pen itself.
void DrawPolylineFast(QPainter& painter, const QPointF* pPoints, int nPoints, const QColor& cr, double dWidth);

// A text with a light halo so that it stays legible over lines and points.
void DrawHaloText(QPainter& painter, const QPointF& pt, const QString& str, const QColor& cr);

// Places labels without overlap: a label is drawn only where it does not
// overlap one already placed. Kept as a coarse bitmap of the area.
class CLabelPlacer
{
public:
    explicit CLabelPlacer(const QRectF& rcArea);
    // Reserves the rectangle when it is free and inside the area.
    bool TryPlace(const QRectF& rc);
    // Whether the rectangle is free and inside the area (nothing reserved):
    // a cheap look before a text is measured.
    bool IsFree(const QRectF& rc) const;
    const std::vector<QRectF>& Placed() const { return m_arrPlaced; }

private:
    QRectF m_rcArea;
    int m_nCols = 0, m_nRows = 0;
    double m_dCell = 4;
    std::vector<quint8> m_arrUsed;
    std::vector<QRectF> m_arrPlaced;
};

} // namespace plot
