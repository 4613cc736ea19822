/*
 * Composes a point name from a CPntNameInput snapshot and touches no widget. It builds the common
 * parts first: the stake, the stake plus the feature number, the span to the next stake, and the
 * point-code position. A switch on the feature type then joins these with the type's letters.
 */
#include "dialogs/PntNameCompose.h"

#include "model/Vocabulary.h"
#include "model/NumberText.h"

bool ComposePointName(const CPntNameInput& in, QString& strName)
{
    // A stake position of -1 (no selection) or one past the list gives no name.
    if (in.nStake < 0 || in.nStake >= in.arrStakes.size())
        return false;
    const QString& strStake = in.arrStakes[in.nStake];
    // For stake "K1" and feature "002", this gives "K1-002".
    const QString strBase = strStake + u'-' + in.strFeatureNo;
    QString strSpan;
    // Span names need the next stake, for example "K1_K2-002"; on the last stake strSpan stays
    // empty.
    if (in.nStake + 1 < in.arrStakes.size())
        strSpan = strStake + u'_' + in.arrStakes[in.nStake + 1] + u'-' + in.strFeatureNo;

    int p = in.nPointCode;
    if (p < 0) {
        // A typed "3" gives position 2 and a typed "1" gives 0; a leading number of 0 or less also
        // gives 0.
        const int nCode = ReadLeadingInt(in.strPointCode);
        p = nCode > 0 ? nCode - 1 : 0;
    }
    // Position 0 adds nothing, so the first point of a river is "K1-002g" and the third is
    // "K1-002g2".
    const QString strPos = p > 0 ? QString::number(p) : QString();

    QString s;
    switch (in.nType) {
    case PT_ANGLE:
        s = strStake;
        break;
    case PT_STRAIGHT:
        s = strStake + QStringLiteral("-z") + in.strFeatureNo;
        break;
    case PT_DETAIL:
    case PT_ORIENT:
        s = strSpan;
        break;
    case PT_LINEAR: {
        const QString strCode = LinearSubTypeCodeText(in.nSubType);
        if (strCode.isEmpty())
            return false;
        s = strBase + u'v' + strCode;
        if (!in.strHeight.isEmpty())
            s += u'h' + in.strHeight;
        break;
    }
    case PT_HOUSE:
        s = strBase + u'f' + in.strPointCode;
        if (in.nMethod >= 0 && in.nMethod <= 2) {
            // Only the two-point method carries the width.
            if (in.nMethod == 0 && !in.strWidth.isEmpty())
                s += u'w' + in.strWidth;
            if (!in.strHeight.isEmpty())
                s += u'h' + in.strHeight;
            s += u't' + QString::number(HouseKindOfRoof(in.nRoof, in.nMethod == 2));
        }
        break;
    case PT_RIVER:
        s = strBase + u'g' + strPos;
        // With method 0, the width is appended even when it is empty: width "3.5" gives
        // "K1-002g2w3.5".
        if (in.nMethod == 0)
            s += u'w' + in.strWidth;
        break;
    case PT_ROAD:
        s = strBase + RoadKindLetterOfText(in.strSubType) + strPos;
        if (in.nMethod == 0)
            s += u'w' + in.strWidth;
        break;
    case PT_POND:
        s = strBase + u't' + in.strPointCode;
        break;
    case PT_SINGLE:
        s = strBase + u'm';
        break;
    case PT_SCARP:
        s = strBase + u'a' + in.strPointCode;
        break;
    default:
        return false;
    }
    // strName is written only on success, so a caller can pass its current name and keep it.
    strName = s;
    return true;
}
