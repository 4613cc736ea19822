// The fixed vocabularies of the naming grammar, the property dialog, the
// point list and the exports. Compiled in, never read from a file.
#pragma once

#include <QString>
#include <QStringList>

// Point type codes held in nType.
enum EPointType
{
    PT_UNKNOWN = 0,     // 未知地物
    PT_ANGLE = 1,       // 拐桩
    PT_STRAIGHT = 2,    // 直线桩
    PT_DETAIL = 3,      // 碎步点
    PT_ORIENT = 4,      // 定向点
    PT_LINEAR = 5,      // 线状物
    PT_HOUSE = 6,       // 房屋
    PT_RIVER = 7,       // 河流
    PT_ROAD = 8,        // 道路
    PT_POND = 9,        // 水塘
    PT_SINGLE = 10,     // 单点地物
    PT_SCARP = 11,      // 坎
};

constexpr int FEATURE_TYPE_COUNT = 12;
constexpr int LINEAR_SUBTYPE_COUNT = 29;
constexpr int ROAD_KIND_COUNT = 5;

// Texts of the point type list, indexed by nType.
const QString& FeatureTypeName(int nType);
QStringList FeatureTypeNames();

// The 29 sub-types of a linear feature: display text and two-digit code,
// in list order (not sorted by code).
const QString& LinearSubTypeText(int nIndex);
int LinearSubTypeCode(int nIndex);

// The five road kinds: display text and name letter, in list order.
const QString& RoadKindText(int nIndex);
QChar RoadKindLetter(int nIndex);
// Index of the road kind with this letter, -1 when none.
int RoadKindOfLetter(QChar chLetter);

// House kind text by value (0, 1, 50, 51); empty for -1 and any other value.
QString HouseKindText(int nHouseType);
bool IsKnownHouseKind(int nHouseType); // 0, 1, 50, 51 or -1

// The roofs of a house, in the order of the property dialog's roof list:
// 0 平顶 (flat), 1 尖顶 (pointed).
constexpr int HOUSE_ROOF_COUNT = 2;
const QString& HouseRoofText(int nRoof);
// Roof of a house kind: 1 (pointed) for the kinds 1 and 51, 0 (flat) for any other.
int HouseRoofOfKind(int nHouseType);
// House kind of a roof, for a house measured with five points (a 多点房) or
// with fewer: 0, 1, 50 or 51. A roof other than 1 counts as flat.
int HouseKindOfRoof(int nRoof, bool bFivePoints);

// Sub-type code text of a linear feature at a list position ("%d" of the code),
// empty when the position is outside the table.
QString LinearSubTypeCodeText(int nIndex);
// Letter of the road kind whose text is exactly strText, empty when none.
QString RoadKindLetterOfText(const QString& strText);

// Measurement methods offered for a feature type, in list order.
QStringList MeasureMethodTable(int nType);
// Number of points of a method: the leading integer of its text ("多点地物" gives 0).
int MeasureMethodPointCount(const QString& strMethod);
// Point codes offered for a method: "1".."n" for counts 1, 2, 3 and 5, else none.
QStringList PointCodeList(int nPointCount);

// Row background colour of the point list by type, as 0xRRGGBB.
unsigned TypeRowColor(int nType);
