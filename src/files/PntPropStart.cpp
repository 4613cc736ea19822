#include "files/PntPropStart.h"

#include "files/StakoraDoc.h"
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
    return start;
}

CPntPropStart PntPropStartOfRow(const CStakoraDoc& doc, int nRow)
{
    const QString strName = doc.List().GetItemText(nRow, COL_NAME);
    const POWSTAKE_PNT_PROP* pRecord =
        nRow >= 0 && nRow < doc.Points().size() ? &doc.Points()[nRow] : nullptr;
    return PntPropStartOfName(strName, doc.Stakes(), pRecord);
}
