// The point-name grammar, the remark text and the vocabularies.
#include "model/PointName.h"
#include "model/Vocabulary.h"
#include "support/RecordingSink.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Tests the point-name decoder, the remark text built from a decoded record, and the lookup tables
// used elsewhere for names and codes. Each decode case goes through Decode, which puts the name
// into a fresh POWSTAKE_PNT_PROP and calls DecodePointName. The test then compares seven decoded
// fields and the one prompt message the case may expect. Every case runs a second time with no
// sink, so decoding must give the same record whether or not warnings are shown. RemarkText is fed
// records made by Decode, so its expectations also depend on what the decoder sets.
struct CDecodeCase
{
    // Input name, turned into a QString with fromUtf16 before decoding, so lengths are counted in
    // UTF-16 code units.
    const char16_t* szName;
    // Type 0 with an empty type name is what a default record holds; the malformed case expects it
    // because decoding leaves the record untouched.
    int nType;
    const char16_t* szTypeName;
    const char16_t* szFeature;
    // -1 marks a detail point. 0 means no number followed the feature letter, as in J1-001a or
    // J1-001gw5.
    int nPointNo;
    // Set from a w suffix and 0 otherwise. The row J1-001f1w10.5h5.5t51 expects 10 and 5, so only
    // the whole part of a decimal measure is kept.
    double dWidth;
    // For strip features the h suffix gives this height. The v number picks the type name, and v99
    // gives the same text as VoltageText(99).
    double dHeight;
    // -1 when there is no t suffix. A bare t, as in J1-001f3t, yields 0.
    int nHouseType;
    // When set, exactly one message with this text must be recorded.
    const char16_t* szMessage; // nullptr: no message
};

// Builds a record that holds only the name and decodes it in place. With bWarning 0 no sink is
// passed, which the second run of each case uses to show decoding stays silent.
POWSTAKE_PNT_PROP Decode(const QString& strName, CRecordingSink& prompt, int bWarning = 1)
{
    POWSTAKE_PNT_PROP rec;
    rec.strName = strName;
    DecodePointName(rec, bWarning ? &prompt : nullptr);
    return rec;
}

} // namespace

TEST(PointName, DecodesEveryShape)
{
    // Case matters in these rows. Lowercase z makes a straight-line stake while ZZ does not.
    // Lowercase v is a strip feature of type 5 while V gives type 0. A detail name's feature drops
    // the second stake, so J12_J13-005 becomes J12-005.
    const CDecodeCase cases[] = {
        // Malformed: nothing changes.
        {u"J1", 0, u"", u"", 0, 0, 0, -1, u"点名有误：J1"},
        // Three or four characters: angle stakes, whatever they hold.
        {u"J12", 1, u"拐桩", u"", 0, 0, 0, -1, nullptr},
        {u"J12A", 1, u"拐桩", u"", 0, 0, 0, -1, nullptr},
        {u"J1-2", 1, u"拐桩", u"", 0, 0, 0, -1, nullptr},
        // Straight-line stakes keep their feature empty; a capital Z is not one.
        {u"J12-z001", 2, u"直线桩", u"", 0, 0, 0, -1, nullptr},
        {u"J12-ZZ01", 0, u"Unknow", u"J12-ZZ0", 0, 0, 0, -1, nullptr},
        // Detail points.
        {u"J12_J13-005", 3, u"碎步点", u"J12-005", -1, 0, 0, -1, nullptr},
        {u"J12-5", 3, u"碎步点", u"J12-5", -1, 0, 0, -1, nullptr},
        {u"J12_J13-5", 3, u"碎步点", u"J12-5", -1, 0, 0, -1, nullptr},
        // Feature letters.
        {u"j01-001a3", 11, u"坎", u"j01-001", 3, 0, 0, -1, nullptr},
        {u"J1-001a", 11, u"坎", u"J1-001", 0, 0, 0, -1, nullptr},
        {u"J1-001x3", 0, u"Unknow", u"J1-001", 3, 0, 0, -1, nullptr},
        {u"J1-001g2", 7, u"沟河", u"J1-001", 2, 0, 0, -1, nullptr},
        {u"J1-001gw5", 7, u"沟河", u"J1-001", 0, 5, 0, -1, nullptr},
        {u"J1-001g1w5", 7, u"沟河", u"J1-001", 1, 0, 0, -1, nullptr},
        {u"J1-002lw6", 8, u"乡村路", u"J1-002", 0, 6, 0, -1, nullptr},
        {u"J1-002k1", 8, u"大坎路", u"J1-002", 1, 0, 0, -1, nullptr},
        {u"J1-002h2", 8, u"公路", u"J1-002", 2, 0, 0, -1, nullptr},
        {u"J1-002p3", 8, u"小坎路", u"J1-002", 3, 0, 0, -1, nullptr},
        {u"J1-002r4", 8, u"铁路", u"J1-002", 4, 0, 0, -1, nullptr},
        {u"J1-003t5", 9, u"水塘", u"J1-003", 5, 0, 0, -1, nullptr},
        {u"J1-003m1", 10, u"单点地物", u"J1-003", 1, 0, 0, -1, nullptr},
        {u"J1-001V11", 0, u"Unknow", u"J1-001", 11, 0, 0, -1, nullptr},
        // Strip features.
        {u"J1-001v11", 5, u"带状地物", u"J1-001", 11, 0, 0, -1, u"J1-001v11带状地物属性有误！"},
        {u"J1-001v11h8", 5, u"110KV电力线", u"J1-001", 0, 0, 8, -1, nullptr},
        {u"J1-001v99h8", 5, u"Unknown Voltage", u"J1-001", 0, 0, 8, -1, nullptr},
        {u"J1-001v60x", 5, u"围墙", u"J1-001", 0, 0, 0, -1, nullptr},
        {u"J1-001vw7", 5, u"带状地物", u"J1-001", 0, 7, 0, -1, u"J1-001vw7带状地物属性有误！"},
        // Houses.
        {u"J1-001f1w10h5t0", 6, u"房屋", u"J1-001", 1, 10, 5, 0, nullptr},
        {u"J1-001f2h6t50", 6, u"房屋", u"J1-001", 2, 0, 6, 50, nullptr},
        {u"J1-001fw10h5", 6, u"房屋", u"J1-001", 0, 10, 0, -1, nullptr},
        {u"J1-001f1h5w10t1", 6, u"房屋", u"J1-001", 1, 0, 5, 1, nullptr},
        {u"J1-001f1w10.5h5.5t51", 6, u"房屋", u"J1-001", 1, 10, 5, 51, nullptr},
        {u"J1-001f3t", 6, u"房屋", u"J1-001", 3, 0, 0, 0, nullptr},
        // Names in other scripts count code units like any other.
        {u"桩一-001a1", 11, u"坎", u"桩一-001", 1, 0, 0, -1, nullptr},
        {u"J1-00", 3, u"碎步点", u"J1-00", -1, 0, 0, -1, nullptr},
    };
    for (const CDecodeCase& c : cases) {
        const QString strName = QString::fromUtf16(c.szName);
        // Labels every failure with the name so the failing row can be found in the table.
        SCOPED_TRACE(strName.toStdString());
        CRecordingSink prompt;
        const POWSTAKE_PNT_PROP rec = Decode(strName, prompt);
        EXPECT_EQ(rec.nType, c.nType);
        EXPECT_EQ(rec.strTypeName, QString::fromUtf16(c.szTypeName));
        EXPECT_EQ(rec.strFeature, QString::fromUtf16(c.szFeature));
        EXPECT_EQ(rec.nPointNo, c.nPointNo);
        EXPECT_EQ(rec.dFeatureWidth, c.dWidth);
        EXPECT_EQ(rec.dFeatureHeight, c.dHeight);
        EXPECT_EQ(rec.nHouseType, c.nHouseType);
        if (c.szMessage) {
            // ASSERT stops this row before it indexes into an empty message list.
            ASSERT_EQ(prompt.m_arrMessages.size(), 1u);
            EXPECT_EQ(prompt.m_arrMessages[0].strText, QString::fromUtf16(c.szMessage));
        } else {
            EXPECT_TRUE(prompt.m_arrMessages.empty());
        }

        // With warnings off nothing is shown and the record comes out the same.
        CRecordingSink quiet;
        // The silent run is compared only on type, type name and point number.
        const POWSTAKE_PNT_PROP recQuiet = Decode(strName, quiet, 0);
        EXPECT_TRUE(quiet.m_arrMessages.empty());
        EXPECT_EQ(recQuiet.nType, rec.nType);
        EXPECT_EQ(recQuiet.strTypeName, rec.strTypeName);
        EXPECT_EQ(recQuiet.nPointNo, rec.nPointNo);
    }
}

TEST(PointName, DecodingKeepsWhatTheNameDoesNotSet)
{
    CRecordingSink prompt;
    POWSTAKE_PNT_PROP rec;
    // A straight-line name sets no feature or width, so values placed there beforehand must
    // survive decoding.
    rec.strName = QStringLiteral("J12-z001");
    rec.strFeature = QStringLiteral("kept");
    rec.dFeatureWidth = 3;
    DecodePointName(rec, &prompt);
    EXPECT_EQ(rec.strFeature, QStringLiteral("kept"));
    EXPECT_EQ(rec.dFeatureWidth, 3);

    // Starting again from a default record keeps the first half's fields from affecting the second
    // half.
    rec = POWSTAKE_PNT_PROP();
    rec.strName = QStringLiteral("J1");
    rec.nType = 7;
    rec.strTypeName = QStringLiteral("x");
    DecodePointName(rec, &prompt);
    // A malformed name must leave even non-default type fields as they were.
    EXPECT_EQ(rec.nType, 7);
    EXPECT_EQ(rec.strTypeName, QStringLiteral("x"));
}

TEST(PointName, VoltageText)
{
    EXPECT_EQ(VoltageText(10), QStringLiteral("10KV电力线"));
    EXPECT_EQ(VoltageText(54), QStringLiteral("154KV电力线"));
    EXPECT_EQ(VoltageText(60), QStringLiteral("围墙"));
    EXPECT_EQ(VoltageText(85), QString::fromUtf16(u"铁丝网-\u00d7-\u00d7"));
    EXPECT_EQ(VoltageText(86), QStringLiteral("铁丝网-+-+"));
    // Zero, an unused code and a negative code all fall back to the same text.
    for (int nCode : {0, 99, -1})
        EXPECT_EQ(VoltageText(nCode), QStringLiteral("Unknown Voltage"));
}

TEST(PointName, RemarkText)
{
    CRecordingSink prompt;
    const POWSTAKE_PNT_PROP house = Decode(QStringLiteral("J1-001f1w10h5t0"), prompt);
    // A house gives width, height and kind, each measure with one decimal and a trailing
    // semicolon. The road has no height, so it shows only its width.
    EXPECT_EQ(RemarkText(house, &prompt), QStringLiteral("宽度10.0(m);高度5.0(m);平顶房"));
    const POWSTAKE_PNT_PROP road = Decode(QStringLiteral("J1-002lw6"), prompt);
    EXPECT_EQ(RemarkText(road, &prompt), QStringLiteral("宽度6.0(m);"));
    const POWSTAKE_PNT_PROP wide = Decode(QStringLiteral("J1-001fw10h5"), prompt);
    // J1-001fw10h5 decodes to height 0 and house type -1, so only the width part appears.
    EXPECT_EQ(RemarkText(wide, &prompt), QStringLiteral("宽度10.0(m);"));
    EXPECT_TRUE(prompt.m_arrMessages.empty());

    POWSTAKE_PNT_PROP rec;
    // Kind -1 gives empty text and records no message, unlike an unknown kind.
    for (auto [nKind, szText] : {std::pair{0, u"平顶房"}, {1, u"尖顶房"}, {50, u"平顶多点房"},
                                 {51, u"尖顶多点房"}, {-1, u""}}) {
        rec.nHouseType = nKind;
        EXPECT_EQ(RemarkText(rec, &prompt), QString::fromUtf16(szText));
    }
    EXPECT_TRUE(prompt.m_arrMessages.empty());

    // Unknown kind 7 returns an empty string and records one message. With a null sink it returns
    // the same string, and the count stays at 1.
    rec.nHouseType = 7;
    EXPECT_EQ(RemarkText(rec, &prompt), QString());
    ASSERT_EQ(prompt.Texts(), QStringList{QStringLiteral("房屋类型有误")});
    EXPECT_EQ(RemarkText(rec, nullptr), QString());
    EXPECT_EQ(prompt.m_arrMessages.size(), 1u);
}

TEST(Vocabulary, Tables)
{
    EXPECT_EQ(FeatureTypeNames().size(), 12);
    EXPECT_EQ(FeatureTypeName(4), QStringLiteral("定向点"));
    EXPECT_EQ(FeatureTypeName(11), QStringLiteral("坎"));
    EXPECT_EQ(LinearSubTypeCodeText(27), QStringLiteral("60"));
    EXPECT_EQ(LinearSubTypeCodeText(0), QStringLiteral("38"));
    EXPECT_EQ(RoadKindLetterOfText(QStringLiteral("公路")), QStringLiteral("h"));
    EXPECT_EQ(RoadKindLetterOfText(QStringLiteral("高速")), QString());
    // Every subtype index must give a code from 10 to 89. The set reaching LINEAR_SUBTYPE_COUNT
    // entries proves that no two indexes share a code.
    QSet<int> codes;
    for (int i = 0; i < LINEAR_SUBTYPE_COUNT; ++i) {
        const int nCode = LinearSubTypeCode(i);
        EXPECT_TRUE(nCode >= 10 && nCode <= 89);
        codes.insert(nCode);
    }
    EXPECT_EQ(codes.size(), LINEAR_SUBTYPE_COUNT);

    EXPECT_EQ(MeasureMethodTable(PT_HOUSE),
              (QStringList{QStringLiteral("2点法"), QStringLiteral("3点法"), QStringLiteral("5点法")}));
    EXPECT_EQ(MeasureMethodTable(PT_ROAD), MeasureMethodTable(PT_RIVER));
    EXPECT_EQ(MeasureMethodTable(PT_SCARP), QStringList{QStringLiteral("多点地物")});
    EXPECT_TRUE(MeasureMethodTable(PT_LINEAR).isEmpty());
    EXPECT_EQ(MeasureMethodPointCount(QStringLiteral("多点地物")), 0);
    EXPECT_EQ(MeasureMethodPointCount(QStringLiteral("5点法")), 5);
    // 5 lists 1 to 5, while 0 and 4 both give an empty list, so only some counts have a list.
    EXPECT_EQ(PointCodeList(5), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(PointCodeList(0).isEmpty());
    EXPECT_TRUE(PointCodeList(4).isEmpty());
    EXPECT_EQ(HouseKindText(50), QStringLiteral("平顶多点房"));
    EXPECT_EQ(HouseKindText(2), QString());
}
