/*
 * Holds the compiled-in tables behind point types, linear-feature sub-types, road kinds, house
 * kinds, measurement methods and row colours, and answers lookups by index, code, letter or text.
 * The text tables are function-local statics built on first use, so the returned references stay
 * valid for the whole run. Each lookup by index checks its range first. Outside the range it
 * answers with the shared empty text, -1, a null character or an empty string, so callers may pass
 * list positions unchecked.
 */
#include "model/Vocabulary.h"

#include "model/NumberText.h"

namespace {

const QString& EmptyText()
{
    // One shared empty string, so an out-of-range lookup can still return a reference.
    static const QString s;
    return s;
}

const QString* FeatureTexts()
{
    // Ordered by the EPointType values 0 to 11, so nType indexes it directly.
    static const QString a[FEATURE_TYPE_COUNT] = {
        QStringLiteral("未知地物"), QStringLiteral("拐桩"),   QStringLiteral("直线桩"),
        QStringLiteral("碎步点"),   QStringLiteral("定向点"), QStringLiteral("线状物"),
        QStringLiteral("房屋"),     QStringLiteral("河流"),   QStringLiteral("道路"),
        QStringLiteral("水塘"),     QStringLiteral("单点地物"), QStringLiteral("坎"),
    };
    return a;
}

struct CLinearSubType
{
    const char16_t* szText;
    int nCode;
};

// Each row pairs a display text with the two-digit code that a point name gives after its v. The
// list position, not the code, is the index the other functions take.
const CLinearSubType s_arrLinear[LINEAR_SUBTYPE_COUNT] = {
    {u"380V电力线", 38},  {u"220V电力线", 20},  {u"110KV电力线", 11}, {u"220KV电力线", 22},
    {u"500KV电力线", 50}, {u"10KV电力线", 10},  {u"通讯线", 12},      {u"35KV电力线", 35},
    {u"66KV电力线", 66},  {u"154KV电力线", 54}, {u"330KV电力线", 33}, {u"一级通讯线", 13},
    {u"二级通讯线", 14},  {u"三级通讯线", 15},  {u"广播线", 16},      {u"渡槽", 45},
    {u"索道", 46},        {u"特殊管道", 47},    {u"架空光缆", 49},    {u"架空管道", 55},
    {u"架空气管", 56},    {u"架空水管", 57},    {u"架空油管", 58},    {u"架空污管", 59},
    {u"铁丝网-\u00d7-\u00d7", 85}, {u"铁丝网-+-+", 86}, {u"石垄子", 87}, {u"围墙", 60},
    {u"行树", 89},
};

const QString* LinearTexts()
{
    // Converted from the UTF-16 literals once, on the first call; the static pointer keeps later
    // calls from repeating the loop.
    static const QString* p = [] {
        static QString a[LINEAR_SUBTYPE_COUNT];
        for (int i = 0; i < LINEAR_SUBTYPE_COUNT; ++i)
            a[i] = QString::fromUtf16(s_arrLinear[i].szText);
        return a;
    }();
    return p;
}

const QString* RoadTexts()
{
    static const QString a[ROAD_KIND_COUNT] = {
        QStringLiteral("乡村路"), QStringLiteral("大坎路"), QStringLiteral("公路"),
        QStringLiteral("小坎路"), QStringLiteral("铁路"),
    };
    return a;
}

// Letters in the same order as RoadTexts, so l is 乡村路 and r is 铁路; the extra byte holds the
// literal's terminator.
const char s_szRoadLetters[ROAD_KIND_COUNT + 1] = "lkhpr";

} // namespace

const QString& FeatureTypeName(int nType)
{
    if (nType < 0 || nType >= FEATURE_TYPE_COUNT)
        return EmptyText();
    return FeatureTexts()[nType];
}

QStringList FeatureTypeNames()
{
    QStringList lst;
    for (int i = 0; i < FEATURE_TYPE_COUNT; ++i)
        lst << FeatureTexts()[i];
    return lst;
}

const QString& LinearSubTypeText(int nIndex)
{
    if (nIndex < 0 || nIndex >= LINEAR_SUBTYPE_COUNT)
        return EmptyText();
    return LinearTexts()[nIndex];
}

int LinearSubTypeCode(int nIndex)
{
    if (nIndex < 0 || nIndex >= LINEAR_SUBTYPE_COUNT)
        return -1;
    return s_arrLinear[nIndex].nCode;
}

const QString& RoadKindText(int nIndex)
{
    if (nIndex < 0 || nIndex >= ROAD_KIND_COUNT)
        return EmptyText();
    return RoadTexts()[nIndex];
}

QChar RoadKindLetter(int nIndex)
{
    if (nIndex < 0 || nIndex >= ROAD_KIND_COUNT)
        return QChar();
    return QChar::fromLatin1(s_szRoadLetters[nIndex]);
}

int RoadKindOfLetter(QChar chLetter)
{
    // Linear search over the five letters, e.g. h gives 2 (公路).
    for (int i = 0; i < ROAD_KIND_COUNT; ++i)
        if (chLetter == QChar::fromLatin1(s_szRoadLetters[i]))
            return i;
    return -1;
}

QString HouseKindText(int nHouseType)
{
    switch (nHouseType) {
    case 0: return QStringLiteral("平顶房");
    case 1: return QStringLiteral("尖顶房");
    case 50: return QStringLiteral("平顶多点房");
    case 51: return QStringLiteral("尖顶多点房");
    default: return QString();
    }
}

bool IsKnownHouseKind(int nHouseType)
{
    // -1 counts as known here, though HouseKindText gives it no text.
    return nHouseType == 0 || nHouseType == 1 || nHouseType == 50 || nHouseType == 51
        || nHouseType == -1;
}

const QString& HouseRoofText(int nRoof)
{
    static const QString a[HOUSE_ROOF_COUNT] = {QStringLiteral("平顶"), QStringLiteral("尖顶")};
    if (nRoof < 0 || nRoof >= HOUSE_ROOF_COUNT)
        return EmptyText();
    return a[nRoof];
}

int HouseRoofOfKind(int nHouseType)
{
    // Kinds 1 and 51 share the pointed roof; the offset of fifty marks a five-point house.
    return nHouseType == 1 || nHouseType == 51 ? 1 : 0;
}

int HouseKindOfRoof(int nRoof, bool bFivePoints)
{
    // E.g. roof 1 measured with five points gives 50 + 1 = 51; roof 0 with fewer points gives 0.
    return (bFivePoints ? 50 : 0) + (nRoof == 1 ? 1 : 0);
}

QString LinearSubTypeCodeText(int nIndex)
{
    if (nIndex < 0 || nIndex >= LINEAR_SUBTYPE_COUNT)
        return QString();
    // E.g. index 0 gives "38".
    return QString::number(s_arrLinear[nIndex].nCode);
}

QString RoadKindLetterOfText(const QString& strText)
{
    // Exact comparison, e.g. "公路" gives "h"; any other text gives an empty string.
    for (int i = 0; i < ROAD_KIND_COUNT; ++i)
        if (RoadTexts()[i] == strText)
            return QString(RoadKindLetter(i));
    return QString();
}

QStringList MeasureMethodTable(int nType)
{
    // Any other type, including stakes and linear features, gets an empty list.
    switch (nType) {
    case PT_HOUSE:
        return {QStringLiteral("2点法"), QStringLiteral("3点法"), QStringLiteral("5点法")};
    case PT_RIVER:
    case PT_ROAD:
        return {QStringLiteral("1点法"), QStringLiteral("2点法")};
    case PT_POND:
    case PT_SCARP:
        return {QStringLiteral("多点地物")};
    default:
        return {};
    }
}

int MeasureMethodPointCount(const QString& strMethod)
{
    return ReadLeadingInt(strMethod);
}

QStringList PointCodeList(int nPointCount)
{
    QStringList lst;
    // Only counts that a method in MeasureMethodTable can give produce codes, e.g. 3 gives "1",
    // "2", "3", while 0 or 4 gives nothing.
    if (nPointCount == 1 || nPointCount == 2 || nPointCount == 3 || nPointCount == 5)
        for (int i = 1; i <= nPointCount; ++i)
            lst << QString::number(i);
    return lst;
}

unsigned TypeRowColor(int nType)
{
    // Unknown, angle, straight, detail and orientation points all fall to the grey default.
    switch (nType) {
    case PT_LINEAR: return 0xFF8000;  // RGB(255,128,0)
    case PT_HOUSE: return 0x260099;   // RGB(38,0,153)
    case PT_RIVER: return 0x008000;   // RGB(0,128,0)
    case PT_ROAD: return 0x8000FF;    // RGB(128,0,255)
    case PT_POND: return 0x409E80;    // RGB(64,158,128)
    case PT_SINGLE: return 0xFF40FF;  // RGB(255,64,255)
    case PT_SCARP: return 0x808040;   // RGB(128,128,64)
    default: return 0x808080;         // RGB(128,128,128)
    }
}
