// The plan of the line: one painting function for the screen, the files and
// the paper, over a level-of-detail index of the points.
//
// The plan uses the survey's axes: X points north (up), Y east (right).
// The index is a pyramid of grids over the points' extent: the finest grid
// has 4096 cells a side, each coarser level halves it. A frame draws the
// occupied cells of the level whose cells are about a dot on the device
// (one representative point each), so its cost follows the pixels the line
// covers, not the number of points; past the finest level the points of
// the cells in view are drawn one by one.
#pragma once

#include "model/StakePoint.h"

#include <QPainter>
#include <QRectF>
#include <QVector>

#include <vector>

class CPlanScene
{
public:
    // The points and stakes are held by the caller and must outlive the
    // scene or the next SetData; the types are per point (PT_* codes).
    void SetData(const CXYHPTArray* pPoints, const CXYHPTArray* pStakes, QVector<qint8> arrTypes);
    void Clear() { SetData(nullptr, nullptr, {}); }

    const CXYHPTArray& Points() const;
    const CXYHPTArray& Stakes() const;
    bool IsEmpty() const { return Points().isEmpty(); }
    // Type of point i (types removed from the front count from the end).
    int PointType(qsizetype i) const;
    double MinX() const { return m_dMinX; }
    double MaxX() const { return m_dMaxX; }
    double MinY() const { return m_dMinY; }
    double MaxY() const { return m_dMaxY; }

    struct CCell
    {
        quint16 cx;
        quint16 cy;
        qint8 nType;
        quint32 nRep;   // the point drawn for the cell
        quint32 nCount; // points in the cell
    };
    struct CLevel
    {
        int nGrid = 0;                 // cells a side
        double dCell = 0;              // metres a cell
        std::vector<CCell> arrCells;   // sorted by row (cy), then cx
        std::vector<quint32> arrRow;   // first cell of each row, nGrid + 1 entries
    };
    const std::vector<CLevel>& Levels() const { return m_arrLevels; }
    // Level 0: the points of cell k are m_arrOrder[m_arrStart[k] .. m_arrStart[k + 1]).
    const std::vector<quint32>& Order() const { return m_arrOrder; }
    const std::vector<quint32>& Start() const { return m_arrStart; }

private:
    void Build();

    const CXYHPTArray* m_pPoints = nullptr;
    const CXYHPTArray* m_pStakes = nullptr;
    QVector<qint8> m_arrTypes;
    double m_dMinX = 0, m_dMaxX = 0, m_dMinY = 0, m_dMaxY = 0;
    std::vector<CLevel> m_arrLevels;
    std::vector<quint32> m_arrOrder;
    std::vector<quint32> m_arrStart;
};

// The view: the world point at the rectangle's centre and device pixels a metre.
struct CPlanView
{
    double dCenterX = 0;
    double dCenterY = 0;
    double dScale = 1;
};

// The view that fits every point into the rectangle, less a margin.
CPlanView FitPlan(const CPlanScene& scene, const QRectF& rc, double dMargin);

struct CPlanOptions
{
    bool bShowNames = false;  // point names (stake names are always written)
    bool bHasCur = false;     // mark the current point
    double dCurX = 0, dCurY = 0;
    double dUnit = 1;         // device pixels of one screen pixel (more on paper)
    bool bDecorations = true; // north arrow and scale bar
    bool bBackground = true;  // fill the rectangle first
};

struct CPlanPaintResult
{
    qsizetype nDrawn = 0;              // dots or markers drawn
    qsizetype nInView = 0;             // points in the cells in view
    int nLevel = -1;                   // the index level drawn, -1 for single points
    std::vector<QRectF> arrLabels;     // rectangles of the names written, stakes first
};

// Paints the plan into rc of the painter's device.
CPlanPaintResult PaintPlan(QPainter& painter, const QRectF& rc, const CPlanScene& scene, const CPlanView& view,
                           const CPlanOptions& opt);

class CStakoraDoc;
// The type of every file point of the document, by the records that know
// their point's index (PT_UNKNOWN for the rest).
QVector<qint8> PlanPointTypes(const CStakoraDoc& doc);
