/*
 * Turns a stake-survey point name into its type, feature identifier, point number and size
 * attributes, and builds a remark text back from those attributes. DecodePointName splits the name
 * at its first hyphen into a stake part and a rest. It picks the type from the rest's length and
 * its fourth character, and reads numbers from the characters after that, with display texts
 * coming from the vocabulary functions. RemarkText and HasHouseKindFault read the fields
 * DecodePointName filled, so they are meaningful only after it has run. Faults go to the optional
 * message sink.
 */
#include "model/PointName.h"

#include "model/Vocabulary.h"
#include "model/NumberText.h"

#include <QCoreApplication>

namespace {

// Characters nCount from nPos, none when the count is not positive.
QStringView Slice(QStringView str, qsizetype nPos, qsizetype nCount)
{
    // A start at or past the end also gives an empty view, so callers can pass positions found by
    // indexOf without checking them; a count running past the end is cut to what remains.
    if (nCount <= 0 || nPos >= str.size())
        return {};
    return str.mid(nPos, qMin(nCount, str.size() - nPos));
}

QStringView After(QStringView str, qsizetype nPos)
{
    // Empty when nPos is the last character or beyond, e.g. a "t" at the end of "w12h5t" leaves
    // nothing to read.
    return nPos + 1 >= str.size() ? QStringView() : str.mid(nPos + 1);
}

// "stake-number", made in one allocation.
QString FeatureText(QStringView stake, QStringView number)
{
    QString str;
    str.reserve(stake.size() + 1 + number.size());
    str.append(stake).append(u'-').append(number);
    return str;
}

} // namespace

void DecodePointName(POWSTAKE_PNT_PROP& rec, CMessageSink* pSink, int nRow)
{
    const QString& strName = rec.strName;
    const qsizetype n = strName.size();
    // Names shorter than three characters are only reported; the record's type fields keep the
    // values they had.
    if (n < 3) {
        ReportCheck(pSink, ECheckKind::MalformedName, nRow, strName, QCoreApplication::translate("CPointName", "点名有误：%1").arg(strName));
        return;
    }
    // Any path below that sets no text of its own keeps this one, including a letter the switch
    // does not list, which also leaves nType unchanged.
    rec.strTypeName = QStringLiteral("Unknow");
    // Three or four characters always mean an angle stake, whatever they are.
    if (n < 5) {
        rec.nType = PT_ANGLE;
        rec.strTypeName = QStringLiteral("拐桩");
        return;
    }

    const QStringView name(strName);
    const qsizetype p = name.indexOf(u'-');
    const QStringView stake = p < 0 ? QStringView() : name.left(p);
    // Without a hyphen the stake part is empty and the whole name is the rest.
    const QStringView rest = p < 0 ? name : name.mid(p + 1);

    if (rest.startsWith(u'z')) {
        rec.nType = PT_STRAIGHT;
        rec.strTypeName = QStringLiteral("直线桩");
        return;
    }

    // E.g. "J12-001v35h10" gives stake "J12", rest "001v35h10" and number "001".
    const QStringView number = rest.left(3);
    if (rest.size() <= 3) {
        // Detail point: the stake part up to its "_" (the whole stake part when
        // it has none), a hyphen and the rest.
        const qsizetype q = stake.indexOf(u'_');
        const QStringView part = q < 0 ? stake : stake.left(q);
        // E.g. "J12_a-05": the stake part "J12_a" is cut at its "_" to "J12", giving the feature
        // "J12-05".
        rec.strFeature = FeatureText(part, rest);
        rec.nPointNo = -1;
        rec.strTypeName = QStringLiteral("碎步点");
        rec.nType = PT_DETAIL;
        return;
    }
    rec.strFeature = FeatureText(stake, number);

    // The rest has at least four characters here, so index 3 is in range; param is everything
    // after the letter, e.g. "35h10".
    const QChar chLetter = rest[3];
    const QStringView param = rest.mid(4);

    // With a leading w, the digits after it give the width, but the point number is still read
    // from param as a whole.
    if (param.startsWith(u'w'))
        rec.dFeatureWidth = ReadLeadingInt(param.mid(1));
    rec.nPointNo = ReadLeadingInt(param);

    switch (chLetter.unicode()) {
    case u'v':
        rec.nType = PT_LINEAR;
        rec.strTypeName = QStringLiteral("带状地物");
        // The first two characters of param are the sub-type code and the third may be h, e.g.
        // "35h10" takes the code from "35" and the height from "10"; fewer than three characters
        // is reported and keeps the generic text.
        if (param.size() >= 3) {
            rec.strTypeName = VoltageText(ReadLeadingInt(param.left(2)));
            rec.nPointNo = 0;
        } else {
            ReportCheck(pSink, ECheckKind::MalformedName, nRow, strName,
                        strName + QCoreApplication::translate("CPointName", "带状地物属性有误！"));
        }
        if (param.size() >= 3 && param[2] == u'h')
            rec.dFeatureHeight = ReadLeadingInt(param.mid(3));
        break;
    case u'g':
        rec.nType = PT_RIVER;
        rec.strTypeName = QStringLiteral("沟河");
        break;
    case u'l':
    case u'k':
    case u'h':
    case u'p':
    case u'r':
        rec.nType = PT_ROAD;
        // These five letters are exactly those of the road-kind table, so the index found is
        // always in range.
        rec.strTypeName = RoadKindText(RoadKindOfLetter(chLetter));
        break;
    case u't':
        rec.nType = PT_POND;
        rec.strTypeName = QStringLiteral("水塘");
        break;
    case u'a':
        rec.nType = PT_SCARP;
        rec.strTypeName = QStringLiteral("坎");
        break;
    case u'm':
        rec.nType = PT_SINGLE;
        rec.strTypeName = QStringLiteral("单点地物");
        break;
    case u'f': {
        rec.nType = PT_HOUSE;
        rec.strTypeName = QStringLiteral("房屋");
        // E.g. "w12h5t1": w is 0, h is 3 and t is 5, so the width is read from "12h", the height
        // from "5t" and the house kind from "1". A missing or out-of-order marker gives an empty
        // slice rather than a read past the end. When both w and h are present, this width
        // replaces the one read above.
        const qsizetype w = param.indexOf(u'w');
        const qsizetype h = param.indexOf(u'h');
        const qsizetype t = param.indexOf(u't');
        if (w >= 0 && h >= 0)
            rec.dFeatureWidth = ReadLeadingInt(Slice(param, w + 1, h - w));
        if (h >= 0 && t >= 0)
            rec.dFeatureHeight = ReadLeadingInt(Slice(param, h + 1, t - h));
        if (t >= 0)
            rec.nHouseType = ReadLeadingInt(After(param, t));
        break;
    }
    default:
        break;
    }
}

QString VoltageText(int nCode)
{
    QString str = QStringLiteral("Unknown Voltage");
    // Scans all 29 rows; the codes in the table are distinct, so at most one matches.
    for (int i = 0; i < LINEAR_SUBTYPE_COUNT; ++i)
        if (LinearSubTypeCode(i) == nCode)
            str = LinearSubTypeText(i);
    return str;
}

QString RemarkText(const POWSTAKE_PNT_PROP& rec, CMessageSink* pSink, int nRow)
{
    QString str;
    // Zero means the attribute was not given, so it is left out of the remark.
    if (rec.dFeatureWidth != 0) {
        str += QStringLiteral("宽度");
        AppendFixed(str, rec.dFeatureWidth, 1);
        str += QStringLiteral("(m);");
    }
    if (rec.dFeatureHeight != 0) {
        str += QStringLiteral("高度");
        AppendFixed(str, rec.dFeatureHeight, 1);
        str += QStringLiteral("(m);");
    }
    // -1 means no house and skips both the text and the check.
    if (rec.nHouseType != -1) {
        if (IsKnownHouseKind(rec.nHouseType))
            str += HouseKindText(rec.nHouseType);
        else
            ReportCheck(pSink, ECheckKind::HouseKind, nRow, rec.strName, QCoreApplication::translate("CPointName", "房屋类型有误"));
    }
    return str;
}

bool HasHouseKindFault(const POWSTAKE_PNT_PROP& rec)
{
    // The same condition under which RemarkText reports, so callers can find the fault without a
    // sink.
    return rec.nHouseType != -1 && !IsKnownHouseKind(rec.nHouseType);
}
