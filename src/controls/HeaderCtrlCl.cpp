/*
 * Paints a horizontal header in which each section is filled one pixel row at a time with a colour
 * that darkens by m_nGradient per row, then captioned in a Song-style font.
 * QHeaderView::paintEvent calls paintSection for each visible section. paintSection fills the
 * section through PaintGradient and GradientColor, then draws the caption from m_arrHeadText or
 * from the model. paintEvent afterwards carries the same gradient over the empty area right of the
 * last visible section. SongFont builds the caption font and also serves the list cells.
 */
#include "controls/HeaderCtrlCl.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

// A height or width of 0 or less leaves that dimension at the font's default; the families are
// tried in order and the first installed one is used.
QFont SongFont(int nHeight, int nWidth)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::Serif);
    if (nHeight > 0)
        font.setPixelSize(nHeight);
    if (nWidth > 0) {
        // A width asks for characters of that average width: stretch the face to it.
        const int nNatural = QFontMetrics(font).averageCharWidth();
        if (nNatural > 0)
            font.setStretch(qBound(1, nWidth * 100 / nNatural, 4000));
    }
    return font;
}

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* pParent)
    : QHeaderView(Qt::Horizontal, pParent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QColor CHeaderCtrlCl::GradientColor(int k) const
{
    // Each channel loses m_nGradient per row and is clamped at 0: with the defaults, k = 3 gives d
    // = 24 and (147, 175, 211), while k = 22 gives d = 176, so red stays at 0.
    const int d = m_nGradient * k;
    return QColor(qBound(0, m_R - d, 255), qBound(0, m_G - d, 255), qBound(0, m_B - d, 255));
}

QSize CHeaderCtrlCl::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The product is truncated toward zero: a style height of 25 with a factor of 1.5 gives 37.
    size.setHeight(int(float(size.height()) * m_fHeight));
    return size;
}

void CHeaderCtrlCl::PaintGradient(QPainter& painter, int nLeft, int nRight, int nTop, int nBottom) const
{
    // One strip per pixel row, the bottom row included.
    for (int y = nTop, k = 0; y <= nBottom; ++y, ++k)
        painter.fillRect(QRect(QPoint(nLeft, y), QPoint(nRight, y)), GradientColor(k));
}

void CHeaderCtrlCl::paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const
{
    // Invalid, empty section rectangles are skipped without drawing.
    if (!rect.isValid())
        return;
    pPainter->save();
    // Filling starts at left()+1, so each section's leftmost pixel column is left unfilled.
    PaintGradient(*pPainter, rect.left() + 1, rect.right(), rect.top(), rect.bottom());

    // Captions are looked up by logical index; past the end of the list the model's header data is
    // used, and with no model the caption is empty.
    const QString strText = nLogicalIndex < m_arrHeadText.size()
        ? m_arrHeadText.at(nLogicalIndex)
        : model() ? model()->headerData(nLogicalIndex, orientation()).toString() : QString();
    // A missing format character means left alignment.
    const QChar chFormat = nLogicalIndex < m_strHeadFormat.size() ? m_strHeadFormat.at(nLogicalIndex) : u'0';

    const QFont font = SongFont(m_nFontHeight, m_nFontWidth);
    pPainter->setFont(font);
    pPainter->setPen(m_crText);
    QRect rcText = rect;
    const int nTextHeight = QFontMetrics(font).height();
    // Centres the text vertically by moving the whole rectangle down and aligning to its top: a 24
    // px section with 17 px text moves down 3 px. The clip set below keeps the moved bottom inside
    // the section.
    rcText.translate(0, (rcText.height() - nTextHeight) / 2);
    int nAlign = Qt::AlignTop | Qt::TextSingleLine;
    // '0' indents 3 px from the left, '2' indents 3 px from the right, and any other character
    // centres the caption.
    if (chFormat == u'0') {
        rcText.setLeft(rcText.left() + 3);
        nAlign |= Qt::AlignLeft;
    } else if (chFormat == u'2') {
        rcText.setRight(rcText.right() - 3);
        nAlign |= Qt::AlignRight;
    } else {
        nAlign |= Qt::AlignHCenter;
    }
    pPainter->setClipRect(rect);
    pPainter->drawText(rcText, nAlign, strText);
    pPainter->restore();
}

void CHeaderCtrlCl::paintEvent(QPaintEvent* pEvent)
{
    QHeaderView::paintEvent(pEvent);
    // The area right of the last heading carries the same gradient.
    int nLast = -1;
    // Scans visual positions from the right for the first section that is not hidden; with none
    // visible, nLast stays -1 and the whole viewport gets the gradient.
    for (int v = count() - 1; v >= 0; --v) {
        const int nLogical = logicalIndex(v);
        if (!isSectionHidden(nLogical)) {
            nLast = nLogical;
            break;
        }
    }
    // It starts one pixel after the last heading's right edge (the first pixel
    // column past the heading), as every heading starts one pixel in.
    int nRightEdge = -1;
    if (nLast >= 0)
        nRightEdge = sectionViewportPosition(nLast) + sectionSize(nLast);
    const int nWidth = viewport()->width();
    if (nRightEdge + 1 >= nWidth)
        return;
    QPainter painter(viewport());
    PaintGradient(painter, nRightEdge + 1, nWidth - 1, 0, viewport()->height() - 1);
}
