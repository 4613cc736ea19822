// The records of the DaoHeng files, one writer method per kind of record.
// Each file is written through a temporary file (CStdioFileEx) and built in a
// buffer that goes to the writer in large pieces: as bytes in the file's
// encoding when it writes ASCII as ASCII (GB18030, UTF-8), else as text.
// Numbers are written as "%.4f" unless a record says otherwise.
#pragma once

#include "outside/TextCodec.h"

#include <QString>
#include <QStringView>

#include <memory>

class CRecordOutput;

// One output file of the export.
class CDaoHengRecordFile
{
public:
    CDaoHengRecordFile();
    ~CDaoHengRecordFile(); // discards the file unless Close() succeeded
    CDaoHengRecordFile(const CDaoHengRecordFile&) = delete;
    CDaoHengRecordFile& operator=(const CDaoHengRecordFile&) = delete;

    bool Open(const QString& strPath, const CTextFormat& format);
    // Writes everything to the temporary file without putting it in place.
    bool Prepare();
    // Puts the file in place.
    bool Close();
    QString ErrorString() const;

protected:
    std::unique_ptr<CRecordOutput> m_pOut;
};

// The data file (*.org).
class CDaoHengDataFile : public CDaoHengRecordFile
{
public:
    // The line ---------------------------------------------------------------
    // "0": the first stake, with its height.
    void FirstStake(QStringView strName, double dHeight);
    // "6": a stake and the stake before it; the first stake has none.
    void FirstStakeLink(QStringView strName);
    void StakeLink(QStringView strName, QStringView strPrevious);
    // "%": the profile of a stake or straight-line stake: distance from the
    // span start and the height below it.
    void StakeProfile(QStringView strName, double dDist, double dHeight);
    // "f": an entry of the plan order, a stake's name or a record number.
    void PlanEntry(QStringView strName);
    void PlanEntry(long long nNumber);
    // "q": the turning angle at a stake, in the column of its side (1 or 2).
    void TurningAngleAt(QStringView strStake, int nSide, double dAngle);

    // Points -------------------------------------------------------------------
    // "3": a point off the line (angle, distance, height).
    void PointOffLine(long long nNumber, double dAngle, double dDist, double dHeight);
    // "3": a point on the line (distance, height).
    void PointOnLine(long long nNumber, double dDist, double dHeight);
    // "3": a single-point feature (letter m) and a point of letter b.
    void SinglePointFeature(long long nNumber, double dAngle, double dDist, double dHeight);
    void LetterBPoint(long long nNumber, double dAngle, double dDist, double dHeight);

    // Linear features, ditches and roads -----------------------------------
    // "~": where a linear feature crosses the line; nWireHeight is the
    // height the name carries.
    void LinearCrossing(long long nNumber, double dDist, double dHeight, int nWireHeight);
    // "*": the linear feature from its crossing to the last point off the line.
    void LinearFeature(long long nFirst, int nClass, long long nLastOffLine, int nCode);
    // "r": a ditch surveyed at both banks, and at one bank with its width.
    void DitchBanks(long long nBank1, long long nLastOffLine, long long nBank2);
    void DitchOfWidth(long long nBank, long long nLastOffLine, int nWidth);
    // "r": a road surveyed at both edges, and at one edge with its width.
    void RoadEdges(long long nEdge1, long long nLastOffLine, long long nEdge2, int nRoadCode);
    void RoadOfWidth(long long nEdge, long long nLastOffLine, int nWidth, int nRoadCode);
    // "s": a road surveyed at one edge only.
    void RoadOneEdge(long long nEdge, long long nLastOffLine);

    // Ponds, scarps and houses -----------------------------------------------
    // "c": a side between two points.
    void PondSide(long long nFrom, long long nTo);
    void ScarpSide(long long nFrom, long long nTo);
    void HouseSide(long long nFrom, long long nTo);
    // "b": the foot of a scarp: lateral offset, mileage and height.
    void ScarpFoot(long long nNumber, double dLateral, double dMileage, double dHeight);
    // "x": a house of five measured corners and the sixth completed
    // (arrCorner[1] to arrCorner[6]).
    void FivePointHouse(long long nNumber, const long long (&arrCorner)[7], int nHeight, int nKind);
    // "L": a house of three corners.
    void ThreePointHouse(long long nNumber, long long nCorner1, long long nCorner2, long long nCorner3);
    // "l": a house of two corners and its width.
    void TwoPointHouse(long long nNumber, long long nCorner1, long long nCorner2, int nWidth);
};

// The label file (*.ind): "H" records, placed along the stake line.
class CDaoHengLabelFile : public CDaoHengRecordFile
{
public:
    // A label of the first stake (place 0).
    void LabelAtStart(QStringView strText, int nRow);
    // A label at dPlace metres along the stake line ("%.3f").
    void Label(QStringView strText, int nRow, double dPlace);
};
