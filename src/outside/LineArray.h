// Plane geometry of the line.
#pragma once

#include "model/StakePoint.h"

class CLineArray
{
public:
    // Foot of the perpendicular from P onto the straight line through A and
    // B, in F's X and Y: F = A + t(B - A) with
    // t = ((Px - Ax)(Bx - Ax) + (Py - Ay)(By - Ay)) / ((Bx - Ax)^2 + (By - Ay)^2);
    // A itself when A and B coincide (then returns false).
    static bool bPt2Line(const XYH& A, const XYH& B, const XYH& P, XYH& F);
};
