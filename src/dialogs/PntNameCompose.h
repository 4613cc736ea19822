// The point name that the property dialog's Apply composes from the chosen
// attributes, in the grammar that the name decoder reads.
#pragma once

#include <QString>
#include <QStringList>

// The dialog's choices as Apply reads them. Positions are -1 where a list
// has no selection.
struct CPntNameInput
{
    int nType = -1;          // feature-type list position (the type code)
    QStringList arrStakes;   // texts of the stake list
    int nStake = -1;         // stake list position
    QString strFeatureNo;    // feature number as typed
    int nSubType = -1;       // sub-type list position
    QString strSubType;      // sub-type text
    int nMethod = -1;        // method list position
    int nPointCode = -1;     // point-code list position; -1 when a code was typed
    QString strPointCode;    // point code as typed or selected
    QString strWidth;        // as typed
    QString strHeight;       // as typed
    int nRoof = 0;           // roof list position: 0 flat, 1 pointed (-1: none, flat)
};

// Composes the name. Returns false, leaving strName as it was, when no name
// is composed: no stake chosen, type 0 or none, or a linear feature with no
// sub-type chosen (its code would be unknown).
//
// A house measured by one of the three methods ends in its kind, from the
// roof and the method: t0 or t1 (2点法, 3点法), t50 or t51 (5点法).
//
// Rivers and roads carry the point-code position (0-based, nothing for the
// first point). When the point-code list has no selection because a code was
// typed, the typed code counts at the position the list gives that code
// ("3" is position 2); a typed text that is no number counts as the first
// point.
bool ComposePointName(const CPntNameInput& in, QString& strName);
