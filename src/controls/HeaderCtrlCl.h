// The point list's header: every column heading painted over a vertical
// colour gradient, one pixel row at a time, in its own font and colour, and
// the header taller than the style's by a factor.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QStringList>

class CHeaderCtrlCl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CHeaderCtrlCl(QWidget* pParent = nullptr);

    QStringList m_arrHeadText;   // caption of each column, by column position
    QString m_strHeadFormat;     // one alignment character per column: '0' left, '1' centre, '2' right
    int m_R = 171;               // colour of the gradient's top pixel row
    int m_G = 199;
    int m_B = 235;
    int m_nGradient = 8;         // subtracted from each channel per pixel row
    float m_fHeight = 1.0f;      // factor applied to the style's header height
    int m_nFontHeight = 15;      // caption font height in pixels
    int m_nFontWidth = 0;        // caption font width (0: the font's own)
    QColor m_crText = QColor(0, 0, 0);

    // Colour of pixel row k (0 at the top of a heading) of the gradient.
    QColor GradientColor(int k) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const override;

private:
    void PaintGradient(QPainter& painter, int nLeft, int nRight, int nTop, int nBottom) const;
};

// The font "宋体" of a pixel height and width, falling back to an installed
// CJK serif (Song) face where it is missing.
QFont SongFont(int nHeight, int nWidth);
