/*
 * Turns survey coordinates into the packed angles, distances and corners the export writes.
 * CSpanGeometry caches the slope, intercept and norm of one span so many points can be located
 * against it, and OffsetAngle builds one for a single point. TurningAngle repeats the same
 * offset-and-side arithmetic for the third stake, and HouseSixthCorner relies on CLineArray and
 * CDaoHengData helpers for the foot and the rectangle.
 */
#include "export/DaoHengGeometry.h"

#include "outside/DaoHengData.h"
#include "outside/LineArray.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

double PackAngle(double dDegrees)
{
    const double a = std::fabs(dDegrees);
    // The negated test also lets NaN through unchanged, and it keeps values too large for int away
    // from the casts below.
    if (!(a < 2147483647.0))
        return dDegrees; // not an angle (never produced by the export)
    // The tiny epsilon lets a value just below a whole degree count as that degree: 12.9999999999
    // gives d = 13.
    int d = int(a + 0.0000001);
    double mf = (a - d) * 60;
    // After d was rounded up, a - d is slightly negative; clamping keeps the minutes from going
    // below zero, so 12.9999999999 packs to 13.
    if (mf < 0)
        mf = 0;
    int m = int(mf + 0.0000001);
    double s = (mf - m) * 60;
    if (std::fabs(s) < 0.0000001)
        s = 0;
    if (dDegrees < 0) {
        // The parts are negated, and the text "%d.%.2d%.2d" reads back as
        // far as it is a number ("-12.-30-05" gives -12).
        char buf[64];
        const int nLen = std::snprintf(buf, sizeof buf, "%d.%.2d%.2d", -d, -m, int(-s));
        double dValue = 0;
        // from_chars stops at the first character that cannot continue the number; dValue stays 0
        // if nothing parses.
        std::from_chars(buf, buf + nLen, dValue);
        return dValue;
    }
    // The text "%d.%.2d%.2d" (minutes 0..60 and seconds 0..59 take two
    // digits each) read back is the double nearest to D.MMSS, which is what
    // this one correctly rounded division gives.
    const int nSec = int(std::fabs(s));
    // For 12.5: d = 12, mf = 30, m = 30, s = 0, so (120000 + 3000 + 0) / 10000 gives 12.3.
    return double((long long)d * 10000 + m * 100 + nSec) / 10000.0;
}

// m_bVertical marks a span whose ends share an X; for it slope and intercept are never computed
// and Locate uses |Xp - X1| as the offset.
CSpanGeometry::CSpanGeometry(double X1, double Y1, double X2, double Y2)
    : m_X1(X1), m_Y1(Y1), m_X2(X2), m_Y2(Y2), m_dX(X2 - X1), m_bVertical(X2 == X1)
{
    if (!m_bVertical) {
        m_m = (Y2 - Y1) / m_dX;
        // m_c is the line's Y intercept (Y1 - m * X1 rewritten over m_dX), so m_c + m_m * X is the
        // line's Y at X.
        m_c = (X2 * Y1 - X1 * Y2) / m_dX;
        // Dividing the vertical residual |c + m*X - Y| by sqrt(m² + 1) gives the perpendicular
        // distance.
        m_dNorm = std::sqrt(m_m * m_m + 1);
    }
}

void CSpanGeometry::Locate(double Xp, double Yp, double dTolerance, double& dDist, double& dAngle) const
{
    double o = m_bVertical ? std::fabs(Xp - m_X1) : std::fabs(m_c + m_m * Xp - Yp) / m_dNorm;
    // Offsets within tolerance snap to zero, which gives the exact 180 of a point on the line
    // below.
    if (o <= dTolerance)
        o = 0;
    dDist = std::hypot(m_X1 - Xp, m_Y1 - Yp);
    if (dDist == 0 || o == 0) {
        dAngle = 180; // a = 0 (PackAngle(180) is 180)
        return;
    }
    double a;
    // When rounding makes the offset reach the distance, the root would be of zero or a negative
    // number, so a is fixed at 90.
    if (dDist * dDist - o * o <= 0)
        a = 90;
    else
        a = std::atan(o / std::sqrt(dDist * dDist - o * o)) * 180 / 3.1415926;
    double dDeg;
    if (m_bVertical) {
        const double dCross = (m_X2 - m_X1) * (Yp - m_Y1) - (m_Y2 - m_Y1) * (Xp - m_X1);
        dDeg = dCross > 0 ? 180 + a : 180 - a;
    } else {
        // The point is compared with the line's Y at Xp; when the span runs toward smaller X the
        // sides swap, so in every case 180 + a marks a point left of the start-to-end direction,
        // as the cross product does for the vertical span.
        const bool bAbove = (Yp - m_Y1) > (m_m * Xp + m_c - m_Y1);
        if (m_dX < 0)
            dDeg = bAbove ? 180 - a : 180 + a;
        else
            dDeg = bAbove ? 180 + a : 180 - a;
    }
    dAngle = PackAngle(dDeg);
}

void OffsetAngle(double X1, double Y1, double X2, double Y2, double Xp, double Yp, double dTolerance,
                 double& dDist, double& dAngle)
{
    CSpanGeometry(X1, Y1, X2, Y2).Locate(Xp, Yp, dTolerance, dDist, dAngle);
}

void TurningAngle(double X1, double Y1, double X2, double Y2, double X3, double Y3, int& nSide,
                  double& dAngle, double& dLen23)
{
    const double dX = X2 - X1;
    const double dY = Y2 - Y1;
    const double L12 = std::hypot(dX, dY);
    const double L13 = std::hypot(X3 - X1, Y3 - Y1);
    const double L23 = std::hypot(X2 - X3, Y2 - Y3);
    dLen23 = L23;
    // A zero-length leg gives no direction, so side 1 and deflection 0 are returned; dLen23 is
    // still set.
    if (L12 == 0 || L23 == 0) {
        nSide = 1;
        dAngle = PackAngle(0);
        return;
    }
    const bool bVertical = X2 == X1;
    double m = 0, c = 0, o;
    if (bVertical) {
        o = std::fabs(X3 - X1);
    } else {
        m = dY / dX;
        c = (X2 * Y1 - X1 * Y2) / dX;
        o = std::fabs(c + X3 * m - Y3) / std::sqrt(m * m + 1);
    }
    double a;
    if (L23 * L23 - o * o <= 0)
        a = 90;
    else
        a = std::atan(o / std::sqrt(L23 * L23 - o * o)) * 180 / 3.1415926;
    // dAlong is how far P3's projection lies from P1 along the first leg's line; short of L12
    // means P3 turns back past P2, so the deflection is 180 - a, else a.
    const double dAlong = std::sqrt(L13 * L13 - o * o);
    const double dDeflection = dAlong < L12 ? 180 - a : a;
    if (bVertical) {
        const double dCross = (X2 - X1) * (Y3 - Y1) - (Y2 - Y1) * (X3 - X1);
        nSide = dCross > 0 ? 2 : 1;
    } else {
        const double dLineY = m * X3 + c;
        // Side 2 is the left of P1->P2, as in Locate: with X increasing a P3 above the line is 2,
        // with X decreasing one below it is 2.
        if (dX < 0)
            nSide = (dLineY - Y1) >= (Y3 - Y1) ? 2 : 1;
        else
            nSide = (dLineY - Y1) >= (Y3 - Y1) ? 1 : 2;
    }
    dAngle = PackAngle(dDeflection);
}

void HouseSixthCorner(double X1, double Y1, double X2, double Y2, double X3, double Y3, double Xp, double Yp,
                      double& dX6, double& dY6)
{
    XYH a, b, p, foot;
    a.X = X2;
    a.Y = Y2;
    b.X = X3;
    b.Y = Y3;
    p.X = Xp;
    p.Y = Yp;
    // The foot of the perpendicular from P on the side through corners 2 and 3 is found first; the
    // rectangle is then closed from that foot, corner 2 and corner 1.
    CLineArray::bPt2Line(a, b, p, foot);
    dX6 = 0;
    dY6 = 0;
    CDaoHengData::vCalRect4thPnt(foot.X, foot.Y, X2, Y2, X1, Y1, dX6, dY6);
}

double LateralOffset(double dAngle, double dDist)
{
    // An angle of 90 at distance 10 gives 10; 180 gives about 0, so a point on the line has almost
    // no lateral offset.
    return std::sin(dAngle * PI / 180) * dDist;
}
