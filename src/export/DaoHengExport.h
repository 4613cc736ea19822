// The DaoHeng export: the plan-and-profile data file (*.org) and its label
// file (*.ind), written from the sorted point records in one walk down the
// list, and the geometry that places every point relative to its span.
#pragma once

#include "files/StakoraSettings.h"
#include "model/CheckMessage.h"
#include "model/StakePoint.h"
#include "outside/TextCodec.h"

#include <QString>

// Why the export refuses a line before anything is done (an empty point
// list, fewer than two stakes); empty when it does not. The window and the
// command line ask this before they sort.
QString DaoHengExportRefusal(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes);

// The exporter, on the points as sorted by the sort command (the caller
// sorts first; when the user refuses the sort's question the export goes on
// with the points as they are). Derives the file names from strChosenPath and
// writes the data file and, with settings.bOutIND, the label file, both in
// format; InitVal, TypePos and NotePos come from settings. Names it cannot
// place ("点名不识别:%s") go to pSink (may be null).
//
// Returns false with the reason in *pError (when given) when the export is
// refused or a file cannot be created or written. Both files are written to
// temporary files beside their targets and put in place only when everything
// was written: a failed export leaves any earlier export untouched, and
// nothing is created or truncated when the export is refused.
bool ExportDaoHeng(const CStakePntArray& arrPoints, const CStakePntArray& arrStakes,
                   const CStakoraSettings& settings, const CTextFormat& format, const QString& strChosenPath,
                   CMessageSink* pSink, QString* pError = nullptr);

// File names: the chosen path up to its last ".", when that dot stands at
// position 1 or later, otherwise the whole path; then ".org" or ".ind".
QString DaoHengBasePath(const QString& strChosenPath);
QString DaoHengDataPath(const QString& strChosenPath);
QString DaoHengLabelPath(const QString& strChosenPath);

// Geometry ---------------------------------------------------------------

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
