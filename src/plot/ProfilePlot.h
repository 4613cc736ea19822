// The profile of the line: mileage across, height up, one painting function
// for the screen, the files and the paper.
//
// The ground line runs through the stakes and the detail points; every other
// point is drawn by its type (a line crossing as a marker at its height with
// its sub-type, a house as a box of its width and height, a road or river as
// its width on the ground). Points whose height looks wrong are red.
//
// Speed: the ground points and the other points each keep a pyramid of
// blocks of 2^k consecutive points (in mileage order) with their lowest and
// highest height; a frame with more points in view than pixels draws one
// bar a block of the level that gives about one block a pixel.
#pragma once

#include "export/ProfileData.h"

#include <QPainter>
#include <QRectF>

#include <vector>

class CProfileScene
{
public:
    void SetData(CProfileData data);
    const CProfileData& Data() const { return m_data; }
    bool IsEmpty() const { return m_data.IsEmpty(); }

    struct CBlock
    {
        float fMin;
        float fMax;
        qint8 nType;
    };
    // Indexes into Data().arrPoints, in mileage order.
    const std::vector<int>& Ground() const { return m_arrGround; }
    const std::vector<int>& Others() const { return m_arrOther; }
    const std::vector<int>& Flagged() const { return m_arrFlagged; }
    // Level k (from 1) of a pyramid: blocks of 2^k points.
    const std::vector<std::vector<CBlock>>& GroundLevels() const { return m_arrGroundLevels; }
    const std::vector<std::vector<CBlock>>& OtherLevels() const { return m_arrOtherLevels; }

private:
    void BuildLevels(const std::vector<int>& arrIdx, std::vector<std::vector<CBlock>>& arrLevels) const;

    CProfileData m_data;
    std::vector<int> m_arrGround;
    std::vector<int> m_arrOther;
    std::vector<int> m_arrFlagged;
    std::vector<std::vector<CBlock>> m_arrGroundLevels;
    std::vector<std::vector<CBlock>> m_arrOtherLevels;
};

// The view: the mileage and height at the centre of the plot area, device
// pixels a metre of mileage, and the vertical exaggeration (heights are drawn
// at dScale * dExaggeration pixels a metre).
struct CProfileView
{
    double dCenterM = 0;
    double dCenterH = 0;
    double dScale = 1;
    double dExaggeration = 10;
};

struct CProfileOptions
{
    double dUnit = 1;          // device pixels of one screen pixel (more on paper)
    bool bHasCur = false;      // mark a point
    int nCurPoint = -1;        // index into Data().arrPoints
    bool bBackground = true;
};

struct CProfilePaintResult
{
    qsizetype nDrawn = 0;          // symbols, dots or bars drawn
    int nGroundLevel = 0;          // pyramid level drawn, 0 for single points
    int nOtherLevel = 0;
    std::vector<QRectF> arrLabels; // rectangles of the stake names and sub-types written
};

// The part of rc where the profile is drawn (the rest holds the labels).
QRectF ProfilePlotArea(const QRectF& rc, double dUnit);

// The view that fits the whole profile into the plot area at the given
// exaggeration; without bWholeHeights the mileage fills the width and the
// heights are centred (those that do not fit are cut).
CProfileView FitProfile(const CProfileScene& scene, const QRectF& rc, double dExaggeration, double dUnit = 1,
                        bool bWholeHeights = true);

// The lowest and highest ground height between two mileages (false when no
// ground point lies there), from the pyramid: about a thousand blocks read.
bool ProfileHeightRange(const CProfileScene& scene, double dM0, double dM1, double& dLow, double& dHigh);

// Device position of a mileage and height, and back.
QPointF ProfileToScreen(const QRectF& rc, const CProfileView& view, double dMileage, double dH, double dUnit = 1);
void ProfileFromScreen(const QRectF& rc, const CProfileView& view, const QPointF& pt, double& dMileage, double& dH,
                       double dUnit = 1);

// The point drawn nearest to a device position within dRadius pixels, -1 when none.
int HitProfile(const CProfileScene& scene, const QRectF& rc, const CProfileView& view, const QPointF& pt,
               double dRadius, double dUnit = 1);

CProfilePaintResult PaintProfile(QPainter& painter, const QRectF& rc, const CProfileScene& scene,
                                 const CProfileView& view, const CProfileOptions& opt);
