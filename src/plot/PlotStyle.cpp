/*
 * Holds drawing helpers shared by the plan and the profile: colours by point type, the label font,
 * round lengths for grid steps, a polyline drawer that trades pen width for speed on images, and
 * text with a halo. CLabelPlacer keeps a coarse occupancy bitmap of an area, so a label tried
 * later is refused wherever an earlier one was reserved.
 */
#include "plot/PlotStyle.h"

#include "model/Vocabulary.h"

#include <QFontMetricsF>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace plot {

QColor TypeColor(int nType)
{
    switch (nType) {
    case PT_ANGLE: return QColor(220, 0, 0);
    case PT_STRAIGHT: return QColor(150, 0, 0);
    case PT_DETAIL: return QColor(96, 96, 96);
    case PT_ORIENT: return QColor(0, 140, 170);
    case PT_UNKNOWN: return QColor(150, 150, 150);
    // Any other type takes TypeRowColor's RGB value with full opacity forced on.
    default: return QColor::fromRgb(QRgb(0xFF000000u | TypeRowColor(nType)));
    }
}

QFont LabelFont(double dPixels)
{
    QFont font;
    // Latin letters and digits from DejaVu Sans: the CJK font's shaping of
    // digits after letters leaves them out of a PDF's text layer.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    // The pixel size is rounded and kept at 1 or more.
    font.setPixelSize(std::max(1, int(std::lround(dPixels))));
    return font;
}

double NiceLength(double d)
{
    // Zero, negative and NaN inputs give 1.
    if (!(d > 0))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(d)));
    const double m = d / p;
    // This rounds down, unlike NiceScaleUp: 37 has p = 10 and m = 3.7, which gives 20.
    return (m >= 5 ? 5 : m >= 2 ? 2 : 1) * p;
}

void DrawPolylineFast(QPainter& painter, const QPointF* pPoints, int nPoints, const QColor& cr, double dWidth)
{
    if (nPoints < 2)
        return;
    const bool bImage = painter.device() && painter.device()->devType() == QInternal::Image;
    // Only image devices, 200 or more points and a width of at most 3 take the fast path; any
    // other case strokes the real pen.
    if (!bImage || nPoints < 200 || dWidth > 3) {
        painter.setPen(QPen(cr, dWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(pPoints, nPoints);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A zero-width pen draws one aliased device pixel. For widths above 1.2, two more copies are
    // drawn, one pixel down and one pixel right, giving a line about two pixels thick.
    painter.setPen(QPen(cr, 0));
    painter.drawPolyline(pPoints, nPoints);
    if (dWidth > 1.2) {
        painter.translate(0, 1);
        painter.drawPolyline(pPoints, nPoints);
        painter.translate(1, -1);
        painter.drawPolyline(pPoints, nPoints);
    }
    painter.restore();
}

void DrawHaloText(QPainter& painter, const QPointF& pt, const QString& str, const QColor& cr)
{
    // Laid out once, drawn five times; the static text is placed by its top.
    QStaticText text(str);
    text.setTextFormat(Qt::PlainText);
    text.prepare(painter.transform(), painter.font());
    // Static text is placed by its top-left corner, so the baseline point is moved up by the
    // font's ascent.
    const QPointF ptTop = pt - QPointF(0, QFontMetricsF(painter.font()).ascent());
    painter.setPen(QColor(255, 255, 255));
    // Four white copies, each offset by one pixel, form the halo; the coloured text is drawn last,
    // on top of them.
    for (const QPointF& d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        painter.drawStaticText(ptTop + d, text);
    painter.setPen(cr);
    painter.drawStaticText(ptTop, text);
}

CLabelPlacer::CLabelPlacer(const QRectF& rcArea)
    : m_rcArea(rcArea)
{
    // Cells are at least 2 pixels, and the longer side has at most about 2048 cells. A 1920 × 1080
    // area gets 2-pixel cells, 960 × 540 of them.
    m_dCell = std::max(2.0, std::max(rcArea.width(), rcArea.height()) / 2048);
    m_nCols = std::max(1, int(std::ceil(rcArea.width() / m_dCell)));
    m_nRows = std::max(1, int(std::ceil(rcArea.height() / m_dCell)));
    m_arrUsed.assign(size_t(m_nCols) * size_t(m_nRows), 0);
}

bool CLabelPlacer::IsFree(const QRectF& rc) const
{
    // Any rectangle reaching outside the area counts as taken.
    if (!m_rcArea.contains(rc))
        return false;
    // A cell that the rectangle merely touches counts as covered, so the test can refuse space
    // that is free at pixel level but never passes an overlap at cell level.
    const int c0 = std::clamp(int((rc.left() - m_rcArea.left()) / m_dCell), 0, m_nCols - 1);
    const int c1 = std::clamp(int((rc.right() - m_rcArea.left()) / m_dCell), 0, m_nCols - 1);
    const int r0 = std::clamp(int((rc.top() - m_rcArea.top()) / m_dCell), 0, m_nRows - 1);
    const int r1 = std::clamp(int((rc.bottom() - m_rcArea.top()) / m_dCell), 0, m_nRows - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (m_arrUsed[size_t(r) * size_t(m_nCols) + size_t(c)])
                return false;
    return true;
}

bool CLabelPlacer::TryPlace(const QRectF& rc)
{
    if (!IsFree(rc))
        return false;
    const int c0 = std::clamp(int((rc.left() - m_rcArea.left()) / m_dCell), 0, m_nCols - 1);
    const int c1 = std::clamp(int((rc.right() - m_rcArea.left()) / m_dCell), 0, m_nCols - 1);
    const int r0 = std::clamp(int((rc.top() - m_rcArea.top()) / m_dCell), 0, m_nRows - 1);
    const int r1 = std::clamp(int((rc.bottom() - m_rcArea.top()) / m_dCell), 0, m_nRows - 1);
    for (int r = r0; r <= r1; ++r)
        std::fill_n(m_arrUsed.begin() + qsizetype(size_t(r) * size_t(m_nCols) + size_t(c0)), c1 - c0 + 1, quint8(1));
    m_arrPlaced.push_back(rc);
    return true;
}

} // namespace plot
