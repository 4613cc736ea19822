/*
 * Draws the toolbar icons at run time with QPainter rather than loading image files. DrawImage
 * chooses a drawing by number, 0 to 18. Its coordinates are absolute within about a 32-unit square
 * and are not scaled to TOOL_IMAGE_SIZE. NormalImage paints one number onto a transparent image.
 * ToolImage derives the disabled and hot looks from that image by recolouring each pixel, so all
 * three states share one drawing.
 */
#include "app/ToolbarImages.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The dark outline colour shared by sheets, floppies and magnifiers.
const QColor OUTLINE(40, 50, 70);

// Draws a page whose top-right corner is cut off by f = 7 units. For rc (3, 2, 17, 22) the top
// edge stops at x = 13 and the right edge starts at y = 9. The fold triangle is filled with
// darker(115), a slightly darker shade of the page.
void Sheet(QPainter& p, const QRectF& rc, const QColor& crFill)
{
    const qreal f = 7;
    QPainterPath path;
    path.moveTo(rc.left(), rc.top());
    path.lineTo(rc.right() - f, rc.top());
    path.lineTo(rc.right(), rc.top() + f);
    path.lineTo(rc.right(), rc.bottom());
    path.lineTo(rc.left(), rc.bottom());
    path.closeSubpath();
    p.setPen(QPen(OUTLINE, 1.2));
    p.setBrush(crFill);
    p.drawPath(path);
    p.setBrush(crFill.darker(115));
    QPainterPath fold;
    fold.moveTo(rc.right() - f, rc.top());
    fold.lineTo(rc.right() - f, rc.top() + f);
    fold.lineTo(rc.right(), rc.top() + f);
    fold.closeSubpath();
    p.drawPath(fold);
}

// Builds one closed outline: a shaft dWidth wide along from→to, and a head 2.2 × dWidth long whose
// half-width is 0.9 × the head length, measured along the unit normal n. For dWidth 4 the head is
// 8.8 long and about 7.9 wide on each side. A zero-length arrow draws nothing, which also avoids
// dividing by zero.
void Arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& cr, qreal dWidth)
{
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const qreal head = dWidth * 2.2;
    const QPointF base = to - u * head;
    QPainterPath path;
    path.moveTo(from + n * dWidth / 2);
    path.lineTo(base + n * dWidth / 2);
    path.lineTo(base + n * head * 0.9);
    path.lineTo(to);
    path.lineTo(base - n * head * 0.9);
    path.lineTo(base - n * dWidth / 2);
    path.lineTo(from - n * dWidth / 2);
    path.closeSubpath();
    p.setPen(QPen(cr.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cr);
    p.drawPath(path);
}

// Every part is placed as a fraction of rc, so the same floppy fits both the 24-unit box (save)
// and the 22-unit box (save as). The parts are a light label at the top, a grey shutter at the
// bottom and a dark slot in the shutter.
void Floppy(QPainter& p, const QRectF& rc)
{
    QLinearGradient g(rc.topLeft(), rc.bottomRight());
    g.setColorAt(0, QColor(70, 120, 210));
    g.setColorAt(1, QColor(30, 60, 150));
    p.setPen(QPen(OUTLINE, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(rc, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(QRectF(rc.left() + rc.width() * 0.2, rc.top() + 2, rc.width() * 0.6, rc.height() * 0.38));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(rc.left() + rc.width() * 0.25, rc.bottom() - rc.height() * 0.36, rc.width() * 0.5,
                      rc.height() * 0.34));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(rc.left() + rc.width() * 0.55, rc.bottom() - rc.height() * 0.32, rc.width() * 0.1,
                      rc.height() * 0.24));
}

// The two families give the painter a fallback when the first is not installed. The text is bold
// and centred in rc at a fixed pixel size.
void Label(QPainter& p, const QRectF& rc, const QString& str, const QColor& cr, int nPixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(nPixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(cr);
    p.drawText(rc, Qt::AlignCenter, str);
}

// The handle is drawn first so that the lens covers its inner end. With r = 10 at (13, 13), the
// handle runs from (20, 20) to (30.5, 30.5).
void Magnifier(QPainter& p, const QPointF& c, qreal r)
{
    p.setPen(QPen(QColor(90, 60, 30), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.75, r * 1.75));
    p.setPen(QPen(OUTLINE, 2));
    p.setBrush(QColor(200, 230, 255, 220));
    p.drawEllipse(c, r, r);
}

// Numbers with no case draw nothing, which leaves a fully transparent image.
void DrawImage(QPainter& p, int nImage)
{
    switch (nImage) {
    // The back of the folder and its tab come first. The lighter front flap is drawn over them as
    // a slanted shape.
    case 0: { // open: a folder
        p.setPen(QPen(QColor(130, 90, 10), 1.2));
        p.setBrush(QColor(230, 180, 60));
        p.drawRoundedRect(QRectF(3, 7, 24, 20), 2, 2);
        p.drawRect(QRectF(3, 5, 10, 4));
        QPainterPath front;
        front.moveTo(7, 13);
        front.lineTo(30, 13);
        front.lineTo(26, 27);
        front.lineTo(3, 27);
        front.closeSubpath();
        p.setBrush(QColor(250, 210, 90));
        p.drawPath(front);
        break;
    }
    case 1: // save
        Floppy(p, QRectF(4, 4, 24, 24));
        break;
    case 2: // save as: disk and pen
        Floppy(p, QRectF(2, 6, 22, 22));
        p.setPen(QPen(QColor(80, 40, 0), 1.2));
        p.setBrush(QColor(240, 170, 40));
        {
            QPainterPath pen;
            pen.moveTo(27, 3);
            pen.lineTo(31, 7);
            pen.lineTo(19, 19);
            pen.lineTo(14, 20);
            pen.lineTo(15, 15);
            pen.closeSubpath();
            p.drawPath(pen);
        }
        break;
    case 3: // merge: two sheets and a plus
        Sheet(p, QRectF(3, 2, 17, 22), QColor(245, 245, 245));
        Sheet(p, QRectF(10, 8, 17, 22), QColor(255, 255, 255));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 160, 60));
        p.drawRect(QRectF(20, 17, 10, 4));
        p.drawRect(QRectF(23, 14, 4, 10));
        break;
    case 4: { // settings: a gear
        p.setPen(QPen(QColor(50, 60, 80), 1.2));
        p.setBrush(QColor(140, 150, 170));
        QPainterPath gear;
        const QPointF c(16, 16);
        // The 16 steps are 22.5° apart. Even steps lie at radius 14 and odd steps at 10.5, and
        // each step adds two points 11.25° apart at the same radius. The result is 8 flat-topped
        // teeth with flat valleys between them.
        for (int i = 0; i < 16; ++i) {
            const qreal a = i * M_PI / 8;
            const qreal r = (i % 2 == 0) ? 14 : 10.5;
            const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
            const qreal a2 = a + M_PI / 16;
            const QPointF pt2 = c + QPointF(std::cos(a2), std::sin(a2)) * r;
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
            gear.lineTo(pt2);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(c, 4.5, 4.5);
        break;
    }
    case 5: // DaoHeng export: an .org sheet and an arrow
        Sheet(p, QRectF(3, 2, 20, 27), QColor(255, 250, 235));
        Label(p, QRectF(3, 9, 20, 12), QStringLiteral("ORG"), QColor(180, 60, 0), 7);
        Arrow(p, QPointF(15, 24), QPointF(31, 24), QColor(230, 120, 20), 4);
        break;
    case 6: // SiWei export: a .med sheet and an arrow
        Sheet(p, QRectF(3, 2, 20, 27), QColor(235, 248, 255));
        Label(p, QRectF(3, 9, 20, 12), QStringLiteral("MED"), QColor(0, 90, 170), 7);
        Arrow(p, QPointF(15, 24), QPointF(31, 24), QColor(40, 130, 220), 4);
        break;
    case 7: // move up
        Arrow(p, QPointF(16, 29), QPointF(16, 3), QColor(40, 170, 70), 8);
        break;
    case 8: // move down
        Arrow(p, QPointF(16, 3), QPointF(16, 29), QColor(40, 170, 70), 8);
        break;
    case 9: // sort: bars by length and an arrow
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 90, 160));
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(3, 5 + i * 6.5, 6 + i * 4.5, 4));
        Arrow(p, QPointF(26, 3), QPointF(26, 29), QColor(220, 80, 40), 4);
        break;
    case 10: { // zoom all: magnifier in corner brackets
        p.setPen(QPen(QColor(50, 60, 80), 2, Qt::SolidLine, Qt::SquareCap));
        const qreal a = 2, b = 30, l = 7;
        p.drawLine(QPointF(a, a), QPointF(a + l, a));
        p.drawLine(QPointF(a, a), QPointF(a, a + l));
        p.drawLine(QPointF(b, a), QPointF(b - l, a));
        p.drawLine(QPointF(b, a), QPointF(b, a + l));
        p.drawLine(QPointF(a, b), QPointF(a + l, b));
        p.drawLine(QPointF(a, b), QPointF(a, b - l));
        p.drawLine(QPointF(b, b), QPointF(b - l, b));
        p.drawLine(QPointF(b, b), QPointF(b, b - l));
        Magnifier(p, QPointF(14, 14), 7);
        break;
    }
    case 11: { // refresh: a round arrow
        p.setPen(QPen(QColor(30, 140, 60), 4, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree: it starts at 100° and sweeps 290°
        // counter-clockwise, ending at 30°. That leaves a gap at the upper right. The arrowhead
        // sits at the 100° end and points right.
        p.drawArc(QRectF(5, 5, 22, 22), 100 * 16, 290 * 16);
        p.setPen(QPen(QColor(20, 100, 40), 1));
        p.setBrush(QColor(30, 140, 60));
        const QPointF head[3] = {QPointF(11, 1), QPointF(20, 6.5), QPointF(11, 12)};
        p.drawPolygon(head, 3);
        break;
    }
    case 12: { // pan: arrows to four sides
        const QColor cr(60, 110, 200);
        Arrow(p, QPointF(16, 16), QPointF(16, 1), cr, 4);
        Arrow(p, QPointF(16, 16), QPointF(16, 31), cr, 4);
        Arrow(p, QPointF(16, 16), QPointF(1, 16), cr, 4);
        Arrow(p, QPointF(16, 16), QPointF(31, 16), cr, 4);
        break;
    }
    case 13: // help: a question mark in a circle
        p.setPen(QPen(QColor(20, 60, 140), 1.2));
        p.setBrush(QColor(50, 110, 220));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        Label(p, QRectF(2, 2, 28, 28), QStringLiteral("?"), QColor(255, 255, 255), 20);
        break;
    case 14: { // exit: a door and an arrow out of it
        p.setPen(QPen(QColor(90, 50, 20), 1.2));
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(QRectF(4, 3, 15, 26));
        p.setBrush(QColor(250, 220, 120));
        p.drawEllipse(QPointF(16, 17), 1.5, 1.5);
        Arrow(p, QPointF(13, 16), QPointF(31, 16), QColor(210, 40, 40), 5);
        break;
    }
    case 15:   // undo: an arrow bending back to the left
    case 16: { // redo: the same to the right
        // Every x coordinate of redo mirrors undo's about x = 16 (26↔6, 30↔2, 18↔14, 10↔22,
        // 12↔20), so each pair sums to 32. The curve is stroked twice: first 7 units wide in the
        // darker shade, then 4.6 wide in the base colour, which leaves an outlined band.
        const bool bUndo = nImage == 15;
        const QColor cr(40, 120, 200);
        QPainterPath bend;
        bend.moveTo(bUndo ? 26 : 6, 26);
        bend.cubicTo(bUndo ? 30 : 2, 12, bUndo ? 18 : 14, 9, bUndo ? 10 : 22, 10);
        p.setPen(QPen(cr.darker(150), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bend);
        p.setPen(QPen(cr, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bend);
        p.setPen(QPen(cr.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(cr);
        const qreal x = bUndo ? 12 : 20;
        const qreal d = bUndo ? -10 : 10;
        const QPointF head[3] = {QPointF(x, 1.5), QPointF(x + d, 10), QPointF(x, 18.5)};
        p.drawPolygon(head, 3);
        break;
    }
    case 17:   // zoom in: a magnifier with a plus
    case 18: { // zoom out: with a minus
        Magnifier(p, QPointF(13, 13), 10);
        p.setPen(QPen(QColor(20, 90, 40), 3, Qt::SolidLine, Qt::RoundCap));
        // The minus bar is always drawn. Only zoom in (17) adds the vertical bar that makes it a
        // plus.
        p.drawLine(QPointF(8, 13), QPointF(18, 13));
        if (nImage == 17)
            p.drawLine(QPointF(13, 8), QPointF(13, 18));
        break;
    }
    default:
        break;
    }
}

QImage NormalImage(int nImage)
{
    QImage img(TOOL_IMAGE_SIZE, TOOL_IMAGE_SIZE, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared to transparent before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawImage(p, nImage);
    // The painter must be ended before the image is converted, or the conversion could read an
    // image that is still being painted.
    p.end();
    // The premultiplied format is for painting. The result is converted back to straight ARGB32 so
    // that ToolImage reads and writes plain channel values.
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The normal state returns the drawing unchanged. Other states rewrite each pixel in place;
// reading a scan line as QRgb works because Format_ARGB32 stores 32 bits per pixel. Fully
// transparent pixels are skipped, so the icon's shape is kept. Disabled maps gray 0..255 to
// 150..240 and keeps three quarters of the alpha, so alpha 200 becomes 150. Hot adds 30, 22 and 10
// to red, green and blue, clamped at 255: (240, 100, 50) becomes (255, 122, 60).
QPixmap ToolImage(int nImage, EToolImageState state)
{
    QImage img = NormalImage(nImage);
    if (state != TOOL_IMAGE_NORMAL) {
        for (int y = 0; y < img.height(); ++y) {
            QRgb* pLine = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = pLine[x];
                const int a = qAlpha(c);
                if (!a)
                    continue;
                if (state == TOOL_IMAGE_DISABLED) {
                    // Grey, faint and flat.
                    const int g = 150 + qGray(c) * 90 / 255;
                    pLine[x] = qRgba(g, g, g, a * 3 / 4);
                } else {
                    // Hot: lighter and warmer.
                    pLine[x] = qRgba(qMin(255, qRed(c) + 30), qMin(255, qGreen(c) + 22), qMin(255, qBlue(c) + 10), a);
                }
            }
        }
    }
    return QPixmap::fromImage(img);
}
