// Plots of the plan or the profile on a page: PNG, SVG and PDF files and the
// printer, all through the same page painting (the drawing, at a scale or
// fitted, and a title block with the file name, date, scale and stake range).
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class CPlanScene;
class CProfileScene;

struct CPlotRequest
{
    bool bProfile = false;  // the profile, else the plan
    int nScale = 0;         // 1:N of the plan, or across the profile; 0: fit the page
    int nVScale = 0;        // 1:N up the profile; 0: ten times nScale's exaggeration
    double dExaggeration = 10; // of the profile when nVScale is 0
    QSize sizePixels;       // PNG size; empty: from the page or the scale
    QString strPage;        // "A4-portrait", "A3-landscape", ...; empty: from the scale, else A3 landscape
    QString strDate;        // of the title block; empty: today (yyyy-MM-dd)
};

struct CPlotSource
{
    const CPlanScene* pPlan = nullptr;
    const CProfileScene* pProfile = nullptr;
    QString strFile;        // the point file's name for the title block
};

// A page size by its name ("A4-portrait", "a3-landscape", "A4" is portrait);
// an empty size for a name that is not one.
QSizeF PlotPageSizeMm(const QString& strPage);

// The page size (millimetres) a request takes.
QSizeF PlotPageMm(const CPlotSource& src, const CPlotRequest& req);

// Paints the page into rcPage of the painter's device at dDotsPerMm device
// pixels a millimetre. Returns the scale text of the title block.
QString PaintPlotPage(QPainter& painter, const QRectF& rcPage, double dDotsPerMm, const CPlotSource& src,
                      const CPlotRequest& req);

// Writes the plot to a file by its suffix (.png, .svg, .pdf). Returns false
// with a message when it cannot be written.
bool WritePlotFile(const QString& strPath, const CPlotSource& src, const CPlotRequest& req, QString* pError);

// Parses "1:2000" (or "2000"); 0 when it is not a positive whole scale.
int ParsePlotScale(const QString& str);
