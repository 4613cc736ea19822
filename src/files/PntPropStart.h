// The starting attributes of the point property dialog for one list row:
// type, stake position, sub-type position and feature number, all read from
// the row's own name, so rows inserted or moved since the last load show
// their own point.
#pragma once

#include "model/StakePoint.h"

#include <QString>

class CStakoraDoc;

// Sub-type position that selects no item of the sub-type list (a linear
// feature whose sub-type code is in no row of the table).
constexpr int NO_SUBTYPE = -2;

struct CPntPropStart
{
    int nType = 0;          // point type code 0..11
    int nStake = -1;        // position of the point's stake in the stake list, -1 when not found
    int nSubType = -1;      // sub-type position for types 5 and 8, the house kind otherwise
    QString strFeatureNo;   // feature number (three characters)
    int nRoof = 0;          // roof of a house: 1 (pointed) for the kinds 1 and 51, else 0 (flat)
    // How the feature was measured, as the name tells it: the position in the
    // type's method list (-1: the name does not tell), and the point code
    // ("3" for the third point; empty when the name has none).
    int nMethod = -1;
    QString strPointCode;
    // A house's width and height as the name writes them (empty when it has
    // none), also where the decoder does not read them (a width without a
    // height).
    QString strWidth;
    QString strHeight;
};

// Position of a point's stake in the stake records. The stake part of the
// name is the text before its first "-" (the whole name when it has none).
// The stake whose name equals it is taken, else the one named like its
// part before the first "_" (a detail point "J3_J4-001" belongs to J3);
// exact names first, then names compared without regard to case. -1 when
// no stake has such a name.
int FindStakeOfName(const QString& strName, const CStakePntArray& arrStakes);

// Feature number of a name: the three characters after the first "-" (the
// first three of the name when it has none); for a straight-line stake
// ("J3-z001") the three after the "z".
QString FeatureNoOfName(const QString& strName);

// Starting attributes for a point named strName. The name is decoded as a
// load decodes it; pRecord, when given, is the loaded record at the row's
// index: its type (which carries the orientation point pass) is taken only
// when its name is strName.
CPntPropStart PntPropStartOfName(const QString& strName, const CStakePntArray& arrStakes,
                                 const POWSTAKE_PNT_PROP* pRecord);

// The same for row nRow of the document's list.
CPntPropStart PntPropStartOfRow(const CStakoraDoc& doc, int nRow);
