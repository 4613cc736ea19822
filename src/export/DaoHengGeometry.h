// The geometry of the DaoHeng export: packed angles, where a point lies
// seen from its span, the turning angle at a stake and the corners that the
// export completes for a house. Everything is computed in the order the
// formulas are written, so every build gives the same digits.
#pragma once

// Decimal degrees to the packed form D.MMSS (whole seconds, truncated):
// 12.5 gives 12.3, 90.25 gives 90.15, 359.99999999 gives 360.
double PackAngle(double dDegrees);

// Distance and packed angle of point (Xp, Yp) seen from the span start
// (X1, Y1) toward the span end (X2, Y2). A point whose perpendicular offset
// from the span's line is at most dTolerance gets exactly 180; otherwise
// 180 + a or 180 - a by the side the point lies on. The distance is the
// plane distance from the span start.
//  - A span along which X does not change: the offset is |Xp - X1|, and the
//    side comes from cross = (X2-X1)(Yp-Y1) - (Y2-Y1)(Xp-X1) (> 0: 180 + a).
//  - A point on the span start: angle 180. An offset of 0: a = 0. An offset
//    not below the distance: a = 90.
void OffsetAngle(double X1, double Y1, double X2, double Y2, double Xp, double Yp, double dTolerance,
                 double& dDist, double& dAngle);

// Turning angle at P2 of the stakes P1, P2, P3: the side code (1 or 2; 2
// when P3 lies to the left of P1->P2), the packed deflection and the length
// of the second leg P2P3.
//  - A first leg along which X does not change: the offset of P3 is
//    |X3 - X1| and the side is 2 when the cross product of P1P2 and P1P3 is
//    positive, else 1.
//  - A leg of length 0: deflection 0, side 1. An offset not below the
//    second leg: a = 90.
void TurningAngle(double X1, double Y1, double X2, double Y2, double X3, double Y3, int& nSide,
                  double& dAngle, double& dLen23);

// A span from (X1, Y1) toward (X2, Y2), with what every point's distance and
// angle need of it computed once. Locate gives what OffsetAngle gives.
class CSpanGeometry
{
public:
    CSpanGeometry() = default;
    CSpanGeometry(double X1, double Y1, double X2, double Y2);

    void Locate(double Xp, double Yp, double dTolerance, double& dDist, double& dAngle) const;

private:
    double m_X1 = 0, m_Y1 = 0, m_X2 = 0, m_Y2 = 0;
    double m_dX = 0;
    bool m_bVertical = true;
    double m_m = 0, m_c = 0, m_dNorm = 1;
};

// The sixth corner of a house measured by five points: the rectangle of
// corners 1 and 2 closed with the foot of point (Xp, Yp) on the side through
// corners 2 and 3. The fourth corner of the rectangle of A, B, C is
// (XA + XC) - XB, (YA + YC) - YB.
void HouseSixthCorner(double X1, double Y1, double X2, double Y2, double X3, double Y3, double Xp, double Yp,
                      double& dX6, double& dY6);

// The lateral offset of a point at distance dDist and packed angle dAngle
// (read as degrees) from its span start.
double LateralOffset(double dAngle, double dDist);
