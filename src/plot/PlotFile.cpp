/*
 * Lays out and writes plot pages. PlotPageMm picks the page size in millimetres. PaintPlotPage
 * draws the plan or the profile into the page less its margins, with a title block below it.
 * WritePlotFile picks a PNG image, an SVG generator or a PDF writer by the path's suffix and hands
 * its painter to PaintPlotPage. Every page length is kept in millimetres and turned into device
 * pixels by the dots-a-millimetre factor dpm, so one page painting serves all three devices. A
 * drawing with no requested scale is fitted first, and then its scale is rounded up to a round
 * value that the title block shows.
 */
#include "plot/PlotFile.h"

#include "plot/PlanPlot.h"
#include "plot/PlotStyle.h"
#include "plot/ProfilePlot.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

using namespace plot;

namespace {

constexpr double MARGIN_MM = 10;
constexpr double TITLE_MM = 24;    // height of the title block
constexpr double GAP_MM = 3;
// PNG pages without a chosen pixel size are rendered at 150 dots an inch, and each side is capped
// at PNG_MAX_SIDE pixels.
constexpr double PNG_DPI = 150;
constexpr int PNG_MAX_SIDE = 12000;

QString Tr(const char* psz)
{
    return QCoreApplication::translate("CPlotPage", psz);
}

// The smallest round scale (1, 2, 2.5 or 5 times a power of ten) at or above n.
int NiceScaleUp(double n)
{
    // Zero, negative and NaN inputs fail this test and give 1.
    if (!(n > 1))
        return 1;
    // p is the power of ten at or below n. For n = 3400, p = 1000, and the loop returns the first
    // of 1000, 2000, 2500, 5000 and 10000 that reaches 3400, which is 5000. The 1e-9 slack keeps a
    // value that is round up to a rounding error, such as 2000.0000001, at 2000. The cap keeps the
    // result within int.
    const double p = std::pow(10.0, std::floor(std::log10(n)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= n * (1 - 1e-9))
            return int(std::lround(std::min(m * p, 2e9)));
    return int(std::lround(std::min(10 * p, 2e9)));
}

QString StakeRange(const CPlotSource& src, bool bProfile)
{
    QString strFirst, strLast;
    // For the profile, the names come from the labels of the first and last stake points; a label
    // index outside arrLabels gives an empty name and so "-".
    if (bProfile && src.pProfile && !src.pProfile->Data().arrStakes.empty()) {
        const CProfileData& d = src.pProfile->Data();
        strFirst = d.arrLabels.value(d.arrPoints[size_t(d.arrStakes.front())].nLabel);
        strLast = d.arrLabels.value(d.arrPoints[size_t(d.arrStakes.back())].nLabel);
    } else if (!bProfile && src.pPlan && !src.pPlan->Stakes().isEmpty()) {
        strFirst = src.pPlan->Stakes().first().name.trimmed();
        strLast = src.pPlan->Stakes().last().name.trimmed();
    }
    // An empty first name, or a drawing with no stakes, shows "-" in the stake cell.
    if (strFirst.isEmpty())
        return QStringLiteral("-");
    return strFirst + QStringLiteral(" — ") + strLast;
}

// The left 30% of the block holds the title in a 6 mm font. The rest is split into a 2×2 grid
// filled row by row from arrCells; at most four cells are drawn and any further entries are
// ignored. Pen widths and font sizes are millimetres times dpm.
void PaintTitleBlock(QPainter& painter, const QRectF& rc, double dpm, const QStringList& arrCells,
                     const QString& strTitle)
{
    // The save and restore keep the pen, brush and font set here from reaching the caller's
    // painter.
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0), 0.35 * dpm));
    painter.setBrush(Qt::white);
    painter.drawRect(rc);
    const double wTitle = rc.width() * 0.3;
    const QRectF rcTitle(rc.left(), rc.top(), wTitle, rc.height());
    painter.drawLine(rcTitle.topRight(), rcTitle.bottomRight());
    painter.setFont(LabelFont(6 * dpm));
    painter.drawText(rcTitle, Qt::AlignCenter, strTitle);
    const double wCell = (rc.width() - wTitle) / 2;
    const double hCell = rc.height() / 2;
    painter.setFont(LabelFont(3.2 * dpm));
    for (int k = 0; k < 4 && k < arrCells.size(); ++k) {
        const QRectF rcCell(rc.left() + wTitle + (k % 2) * wCell, rc.top() + (k / 2) * hCell, wCell, hCell);
        painter.setPen(QPen(QColor(0, 0, 0), 0.2 * dpm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rcCell);
        painter.drawText(rcCell.adjusted(2 * dpm, 0, -dpm, 0), Qt::AlignLeft | Qt::AlignVCenter, arrCells[k]);
    }
    painter.restore();
}

} // namespace

int ParsePlotScale(const QString& str)
{
    QString s = str.trimmed();
    // Only a leading "1:" is stripped: "1:2000" gives 2000, while "0", "-5" and "1:abc" give 0.
    if (s.startsWith(QLatin1String("1:")))
        s = s.mid(2);
    bool bOk = false;
    const int n = s.toInt(&bOk);
    return bOk && n > 0 ? n : 0;
}

QSizeF PlotPageSizeMm(const QString& strPage)
{
    // The name is lower-cased and split at '-'. "A3-Landscape" gives 297×420 mm, transposed to
    // 420×297. A bare "A4" stays portrait. More than one dash, or an unknown size or orientation,
    // gives an empty size.
    const QStringList parts = strPage.toLower().split(u'-');
    if (parts.isEmpty() || parts.size() > 2)
        return QSizeF();
    QSizeF size;
    if (parts[0] == QLatin1String("a4"))
        size = QSizeF(210, 297);
    else if (parts[0] == QLatin1String("a3"))
        size = QSizeF(297, 420);
    else
        return QSizeF();
    if (parts.size() == 2) {
        if (parts[1] == QLatin1String("landscape"))
            size.transpose();
        else if (parts[1] != QLatin1String("portrait"))
            return QSizeF();
    }
    return size;
}

QSizeF PlotPageMm(const CPlotSource& src, const CPlotRequest& req)
{
    // A valid page name wins. An unknown name falls through to the scale, and with no scale either
    // the page is A3 landscape.
    if (!req.strPage.isEmpty()) {
        const QSizeF size = PlotPageSizeMm(req.strPage);
        if (!size.isEmpty())
            return size;
    }
    if (req.nScale > 0) {
        double w = 0, h = 0;
        if (req.bProfile && src.pProfile && !src.pProfile->IsEmpty()) {
            const CProfileData& d = src.pProfile->Data();
            // The vertical scale is nVScale or else derived from the exaggeration: 1:1000 across
            // at 10× gives 1:100 up.
            const double nV = req.nVScale > 0 ? req.nVScale : req.nScale / req.dExaggeration;
            // The drawing's own extent at the scale, padded 2% across and 10% up as FitProfile
            // pads it. For example, 2000 m of mileage at 1:1000 is 2000 × 1.02 = 2040 mm, plus 17
            // mm.
            w = (d.dMaxMileage - d.dMinMileage) * 1.02 * 1000 / req.nScale + 17;
            h = (d.dMaxH - d.dMinH) * 1.1 * 1000 / nV + 16;
        } else if (!req.bProfile && src.pPlan && !src.pPlan->IsEmpty()) {
            // In the plan, the page width follows Y (east) and its height follows X (north).
            w = (src.pPlan->MaxY() - src.pPlan->MinY()) * 1000 / req.nScale + 10;
            h = (src.pPlan->MaxX() - src.pPlan->MinX()) * 1000 / req.nScale + 10;
        }
        // Margins and the title block are added, then the size is clamped to 180–5000 mm wide and
        // 120–5000 mm high. An empty source at a scale gives 180 × 120 mm.
        w = std::clamp(w + 2 * MARGIN_MM, 180.0, 5000.0);
        h = std::clamp(h + 2 * MARGIN_MM + TITLE_MM + GAP_MM, 120.0, 5000.0);
        return QSizeF(w, h);
    }
    return PlotPageSizeMm(QStringLiteral("A3-landscape"));
}

QString PaintPlotPage(QPainter& painter, const QRectF& rcPage, double dpm, const CPlotSource& src,
                      const CPlotRequest& req)
{
    painter.save();
    painter.fillRect(rcPage, Qt::white);
    const double u = dpm * 0.25; // a screen pixel is about a quarter of a millimetre
    // rcInner is the page less a 10 mm margin on each side; rcDraw also leaves room at the bottom
    // for the title block and the gap above it.
    const QRectF rcInner = rcPage.adjusted(MARGIN_MM * dpm, MARGIN_MM * dpm, -MARGIN_MM * dpm, -MARGIN_MM * dpm);
    const QRectF rcDraw = rcInner.adjusted(0, 0, 0, -(TITLE_MM + GAP_MM) * dpm);
    QString strScale;
    if (req.bProfile) {
        // A static empty scene stands in when the source has none, so the page still paints
        // through the same path.
        static const CProfileScene s_empty;
        const CProfileScene& scene = src.pProfile ? *src.pProfile : s_empty;
        CProfileView view;
        double dExag = req.dExaggeration;
        // With both scales given, the exaggeration is their ratio: 1:1000 across and 1:100 up
        // gives 10.
        if (req.nScale > 0 && req.nVScale > 0)
            dExag = double(req.nScale) / req.nVScale;
        int nH = req.nScale, nV = 0;
        if (nH > 0) {
            // At a requested scale, the fit only centres the view; its scale is replaced below by
            // the requested one, and nV follows from the exaggeration (at least 1).
            view = FitProfile(scene, rcDraw, dExag, u);
            nV = std::max(1, int(std::lround(nH / dExag)));
        } else {
            // Fitted to the page: the mileage fills the width and the heights
            // the height, each at its own round scale.
            view = FitProfile(scene, rcDraw, 1, u, false);
            // dpm·1000 / dScale is the scale denominator of the fitted drawing. At 600 dpi (about
            // 23.6 dots a mm) and 8 px a metre it is about 2953, which rounds up to 1:5000, so the
            // drawing shrinks slightly to fit.
            nH = NiceScaleUp(dpm * 1000 / view.dScale);
            const QRectF rcPlot = ProfilePlotArea(rcDraw, u);
            const double dRise = scene.IsEmpty() ? 1.0
                : std::max(scene.Data().dMaxH - scene.Data().dMinH, 1.0) * 1.1;
            // nV is the round denominator at which the padded height range fills the plot height.
            // It is capped at nH, so the exaggeration nH / nV is never below 1.
            nV = std::min(nH, NiceScaleUp(dpm * 1000 * dRise / std::max(rcPlot.height(), 1.0)));
            dExag = double(nH) / nV;
        }
        // The view's scale is reset from the round or requested scale, so the drawing is exactly
        // at the printed scale around the fitted centre.
        view.dScale = dpm * 1000 / nH;
        view.dExaggeration = dExag;
        strScale = Tr("横 1:%1  纵 1:%2").arg(nH).arg(nV);
        PaintProfile(painter, rcDraw, scene, view, CProfileOptions{u, false, -1, true});
    } else {
        static const CPlanScene s_empty;
        const CPlanScene& scene = src.pPlan ? *src.pPlan : s_empty;
        // The plan is fitted with a margin of ten screen pixels, then its scale is rounded up in
        // the same way as the profile's.
        CPlanView view = FitPlan(scene, rcDraw, 10 * u);
        const int n = req.nScale > 0 ? req.nScale : NiceScaleUp(dpm * 1000 / view.dScale);
        view.dScale = dpm * 1000 / n;
        strScale = QStringLiteral("1:%1").arg(n);
        CPlanOptions opt;
        opt.dUnit = u;
        PaintPlan(painter, rcDraw, scene, view, opt);
        painter.setPen(QPen(QColor(120, 120, 120), 0.2 * dpm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rcDraw);
    }
    // The default date is today's, in ISO form (yyyy-MM-dd).
    const QString strDate = req.strDate.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : req.strDate;
    // The title block sits at the bottom right of the inner area and is at most 170 mm wide.
    const double wTitle = std::min(rcInner.width(), 170 * dpm);
    const QRectF rcTitle(rcInner.right() - wTitle, rcInner.bottom() - TITLE_MM * dpm, wTitle, TITLE_MM * dpm);
    PaintTitleBlock(painter, rcTitle, dpm,
                    {Tr("文件: %1").arg(src.strFile), Tr("日期: %1").arg(strDate), Tr("比例: %1").arg(strScale),
                     Tr("桩号: %1").arg(StakeRange(src, req.bProfile))},
                    req.bProfile ? Tr("断面图") : Tr("平面图"));
    painter.restore();
    return strScale;
}

bool WritePlotFile(const QString& strPath, const CPlotSource& src, const CPlotRequest& req, QString* pError)
{
    // Each failure stores its message, when the caller asked for one, and returns false.
    const auto Fail = [&](const QString& str) {
        if (pError)
            *pError = str;
        return false;
    };
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    QSizeF sizeMm = PlotPageMm(src, req);
    if (strSuffix == QLatin1String("png")) {
        const double dpm = PNG_DPI / 25.4;
        QSize size = req.sizePixels;
        // Without a chosen pixel size, the page size sets the image size at 150 dpi: A3 landscape
        // gives about 2480 × 1754 pixels.
        if (size.isEmpty())
            size = QSize(int(std::lround(sizeMm.width() * dpm)), int(std::lround(sizeMm.height() * dpm)));
        // Either size is then kept within 16–12000 pixels a side.
        size = size.boundedTo(QSize(PNG_MAX_SIDE, PNG_MAX_SIDE)).expandedTo(QSize(16, 16));
        QImage img(size, QImage::Format_RGB32);
        // A null image means the allocation failed; the failure is reported before any painting.
        if (img.isNull())
            return Fail(QStringLiteral("%1: image too large").arg(strPath));
        {
            // The painter lives in its own scope, so it has ended and the image is complete before
            // it is saved.
            QPainter painter(&img);
            // A chosen pixel size keeps the page's look: the dots a millimetre follow the width.
            const double dpmImage = req.sizePixels.isEmpty() ? dpm : std::min(size.width() / sizeMm.width(),
                                                                               size.height() / sizeMm.height());
            PaintPlotPage(painter, QRectF(0, 0, size.width(), size.height()), dpmImage, src, req);
        }
        if (!img.save(strPath, "PNG"))
            return Fail(QStringLiteral("%1: cannot write the file").arg(strPath));
        return true;
    }
    if (strSuffix == QLatin1String("svg")) {
        {
            // Opening the path for writing first reports an unwritable path with the file system's
            // own message, which the generator and the writer would not give.
            QFile probe(strPath);
            if (!probe.open(QIODevice::WriteOnly))
                return Fail(QStringLiteral("%1: %2").arg(strPath, probe.errorString()));
        }
        // SVG pages use 10 dots a millimetre. The view box matches the pixel size, so the file's
        // user units are these dots.
        const double dpm = 10; // 254 dpi
        const QSize size(int(std::lround(sizeMm.width() * dpm)), int(std::lround(sizeMm.height() * dpm)));
        QSvgGenerator gen;
        gen.setFileName(strPath);
        gen.setSize(size);
        gen.setViewBox(QRect(QPoint(0, 0), size));
        gen.setResolution(254);
        gen.setTitle(req.bProfile ? Tr("断面图") : Tr("平面图"));
        gen.setDescription(src.strFile);
        QPainter painter;
        if (!painter.begin(&gen))
            return Fail(QStringLiteral("%1: cannot write the file").arg(strPath));
        PaintPlotPage(painter, QRectF(0, 0, size.width(), size.height()), dpm, src, req);
        painter.end();
        return true;
    }
    if (strSuffix == QLatin1String("pdf")) {
        {
            QFile probe(strPath);
            if (!probe.open(QIODevice::WriteOnly))
                return Fail(QStringLiteral("%1: %2").arg(strPath, probe.errorString()));
        }
        // The PDF page is the exact millimetre size with no margins, so writer.width() and
        // writer.height() cover the whole page at 600 dpi.
        QPdfWriter writer(strPath);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(sizeMm, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(req.bProfile ? Tr("断面图") : Tr("平面图"));
        writer.setCreator(QStringLiteral("stakora"));
        QPainter painter;
        if (!painter.begin(&writer))
            return Fail(QStringLiteral("%1: cannot write the file").arg(strPath));
        const double dpm = 600 / 25.4;
        PaintPlotPage(painter, QRectF(0, 0, writer.width(), writer.height()), dpm, src, req);
        painter.end();
        return true;
    }
    // Any suffix other than png, svg or pdf, compared case-insensitively, is refused.
    return Fail(QStringLiteral("%1: the file name must end in .png, .svg or .pdf").arg(strPath));
}
