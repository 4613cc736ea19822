/*
 * Computes the perpendicular foot of a point on a line in the plane, setting only F's X and Y.
 */
#include "outside/LineArray.h"

bool CLineArray::bPt2Line(const XYH& A, const XYH& B, const XYH& P, XYH& F)
{
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double dDen = dx * dx + dy * dy;
    if (dDen == 0) {
        F.X = A.X;
        F.Y = A.Y;
        return false;
    }
    // Example: A(0,0), B(2,0), P(1,5) gives t 0.5 and F(1,0).
    const double t = ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / dDen;
    F.X = A.X + t * dx;
    F.Y = A.Y + t * dy;
    return true;
}
