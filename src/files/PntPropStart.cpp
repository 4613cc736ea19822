#include "files/PntPropStart.h"

#include "files/StakoraDoc.h"
#include "model/NumberText.h"
#include "model/PointName.h"
#include "model/Vocabulary.h"

namespace {

int FindStake(const CStakePntArray& arrStakes, const QString& strStake, Qt::CaseSensitivity cs)
{
    if (strStake.isEmpty())
        return -1;
    for (qsizetype i = 0; i < arrStakes.size(); ++i)
        if (arrStakes[i].strName.compare(strStake, cs) == 0)
            return int(i);
    return -1;
}

// Sub-type position of a linear feature or road from its decoded type text
// (an orientation point's text carries the suffix 定向点).
int SubTypeOfTypeText(int nType, QString strTypeName)
{
    static const QString strOrient = QStringLiteral("定向点");
    if (strTypeName.endsWith(strOrient))
        strTypeName.chop(strOrient.size());
    if (nType == PT_LINEAR) {
        for (int i = 0; i < LINEAR_SUBTYPE_COUNT; ++i)
            if (LinearSubTypeText(i) == strTypeName)
                return i;
        return NO_SUBTYPE;
    }
    for (int i = 0; i < ROAD_KIND_COUNT; ++i)
        if (RoadKindText(i) == strTypeName)
            return i;
    return NO_SUBTYPE;
}

// The digits at the start of str.
QString LeadingDigits(QStringView str)
{
    qsizetype n = 0;
    while (n < str.size() && str[n].isDigit())
        ++n;
    return str.left(n).toString();
}

// The digits that follow the first ch of str; empty when there is no ch.
QString DigitsAfter(QStringView str, QChar ch)
{
    const qsizetype i = str.indexOf(ch);
    return i < 0 ? QString() : LeadingDigits(str.mid(i + 1));
}

// The measuring method and point code of a feature point of type nType,
// read from the parameters after its feature letter, in the way the property
// dialog composes them, so that an Apply without changes gives the name back.
void ReadMethodOfName(int nType, QStringView param, CPntPropStart& start)
{
    switch (nType) {
    case PT_HOUSE: {
        // "f<code>[w<width>][h<height>]t<kind>": the five-point kinds are
        // 50 and 51; only the two-point method writes a width; codes past
        // two need the three-point method.
        start.strPointCode = LeadingDigits(param);
        start.strWidth = DigitsAfter(param, u'w');
        start.strHeight = DigitsAfter(param, u'h');
        const QString strKind = DigitsAfter(param, u't');
        const int nKind = strKind.isEmpty() ? -1 : ReadLeadingInt(strKind);
        if (nKind == 50 || nKind == 51)
            start.nMethod = 2;
        else if (param.contains(u'w') || ReadLeadingInt(start.strPointCode) <= 2)
            start.nMethod = 0;
        else
            start.nMethod = 1;
        break;
    }
    case PT_RIVER:
    case PT_ROAD:
        // "w<width>" right after the letter: the one-point method; else the
        // two-point method with the code's position (nothing for the first).
        if (param.startsWith(u'w')) {
            start.nMethod = 0;
            start.strPointCode = QStringLiteral("1");
        } else {
            start.nMethod = 1;
            start.strPointCode = QString::number(qMax(0, ReadLeadingInt(param)) + 1);
        }
        break;
    case PT_POND:
    case PT_SCARP:
        start.nMethod = 0;
        start.strPointCode = LeadingDigits(param);
        break;
    default:
        break;
    }
}

} // namespace

int FindStakeOfName(const QString& strName, const CStakePntArray& arrStakes)
{
    const qsizetype p = strName.indexOf(u'-');
    const QString strStake = p < 0 ? strName : strName.left(p);
    const qsizetype u = strStake.indexOf(u'_');
    const QString strBefore = u < 0 ? QString() : strStake.left(u);
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        int n = FindStake(arrStakes, strStake, cs);
        if (n < 0)
            n = FindStake(arrStakes, strBefore, cs);
        if (n >= 0)
            return n;
    }
    return -1;
}

QString FeatureNoOfName(const QString& strName)
{
    const qsizetype p = strName.indexOf(u'-');
    QString strRest = p < 0 ? strName : strName.mid(p + 1);
    if (p >= 0 && strRest.startsWith(u'z'))
        strRest.remove(0, 1);
    return strRest.left(3);
}

CPntPropStart PntPropStartOfName(const QString& strName, const CStakePntArray& arrStakes,
                                 const POWSTAKE_PNT_PROP* pRecord)
{
    POWSTAKE_PNT_PROP scratch;
    scratch.strName = strName;
    DecodePointName(scratch);
    const POWSTAKE_PNT_PROP& decoded = pRecord && pRecord->strName == strName ? *pRecord : scratch;

    CPntPropStart start;
    start.nType = decoded.nType;
    start.nStake = FindStakeOfName(strName, arrStakes);
    start.strFeatureNo = FeatureNoOfName(strName);
    if (decoded.nType == PT_LINEAR || decoded.nType == PT_ROAD)
        start.nSubType = SubTypeOfTypeText(decoded.nType, decoded.strTypeName);
    else
        start.nSubType = decoded.nHouseType;
    start.nRoof = HouseRoofOfKind(decoded.nHouseType);
    // The parameters after the feature letter of the name itself (an
    // orientation point's type comes from its feature, not from its name).
    const qsizetype p = strName.indexOf(u'-');
    if (p >= 0 && scratch.nType == decoded.nType && strName.size() > p + 4)
        ReadMethodOfName(decoded.nType, QStringView(strName).mid(p + 5), start);
    return start;
}

CPntPropStart PntPropStartOfRow(const CStakoraDoc& doc, int nRow)
{
    const QString strName = doc.List().GetItemText(nRow, COL_NAME);
    const POWSTAKE_PNT_PROP* pRecord =
        nRow >= 0 && nRow < doc.Points().size() ? &doc.Points()[nRow] : nullptr;
    return PntPropStartOfName(strName, doc.Stakes(), pRecord);
}
