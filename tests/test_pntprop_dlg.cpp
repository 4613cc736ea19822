// The point property dialog: its lists and enable rules, Apply's name
// composition, and the properties command's fill from a list row and
// write-back into it.
#include "dialogs/PntNameCompose.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/PntPropRow.h"
#include "files/PntPropStart.h"
#include "files/StakoraDoc.h"
#include "model/Vocabulary.h"
#include "support/QStringPrint.h"
#include "support/RecordingPrompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a stake list that holds only names, one record per name, in the given order. Every other
// field of each record keeps its default value. A stake's index in this list is the stake number
// the dialog works with.
CStakePntArray Stakes(std::initializer_list<const char*> names)
{
    CStakePntArray arr;
    for (const char* psz : names) {
        POWSTAKE_PNT_PROP rec;
        rec.strName = QString::fromUtf8(psz);
        arr.append(rec);
    }
    return arr;
}

// Collects a combo box's item texts in order, so that a whole list can be checked with one
// EXPECT_EQ. The edit text of an editable combo is not an item. That is why the house point-code
// list can have count 0 while its current text is "1".
QStringList Items(const QComboBox* pCombo)
{
    QStringList lst;
    for (int i = 0; i < pCombo->count(); ++i)
        lst << pCombo->itemText(i);
    return lst;
}

// What the user does when choosing an item of a list.
void Choose(QComboBox* pCombo, int nIndex)
{
    pCombo->setCurrentIndex(nIndex);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick.
    // Emitting it here runs the dialog's handlers for a user choice. The tests use plain
    // setCurrentIndex where only the selection should change.
    emit pCombo->activated(nIndex);
}

// Each test gets a fresh stake list. The dialogs keep a pointer to m_stakes, so the list must
// outlive them. It does, because the dialogs are locals of the test body and are destroyed before
// the fixture.
class PntPropDlg : public ::testing::Test
{
protected:
    // Indices 0 to 3 are J1 to J4, so stake 2 is J3, as in the expected names "J3-…".
    CStakePntArray m_stakes = Stakes({"J1", "J2", "J3", "J4"});

    // The starting values are set before show(), since the dialog fills its lists from them on its
    // first show. The defaults open at J3 with sub-type -1 and feature number "001".
    std::unique_ptr<CPntPropDlg> Open(int nType, int nStake = 2, int nSubType = -1,
                                      const QString& strFeatureNo = QStringLiteral("001"))
    {
        auto p = std::make_unique<CPntPropDlg>();
        p->m_pStakeProp = &m_stakes;
        p->m_nCurType = nType;
        p->m_nCurStake = nStake;
        p->m_nCurSubType = nSubType;
        p->m_strCurFeatureNo = strFeatureNo;
        p->show(); // the first show initialises the dialog
        return p;
    }

    // A snapshot of the five controls whose enabled state depends on the type and the method. The
    // field order is the order of the brace initialisers in the expectations, so the two must stay
    // in step.
    struct EnableState
    {
        bool bSubType, bMethod, bPointCode, bHeight, bWidth;
        bool operator==(const EnableState& o) const
        {
            return bSubType == o.bSubType && bMethod == o.bMethod && bPointCode == o.bPointCode
                && bHeight == o.bHeight && bWidth == o.bWidth;
        }
    };
    // Reads the controls in the same order as the fields of EnableState.
    static EnableState Enabled(const CPntPropDlg& d)
    {
        return {d.m_cbSubType->isEnabled(), d.m_cbMethod->isEnabled(), d.m_cbPointCode->isEnabled(),
                d.m_edtHeight->isEnabled(), d.m_edtWidth->isEnabled()};
    }
};

} // namespace

// Controls are found by their object names, which are the numeric ids as text. The labels are
// checked as a set of texts, so their order does not matter.
TEST_F(PntPropDlg, ControlsAndLabels)
{
    CPntPropDlg dlg;
    QStringList labels;
    for (const QLabel* p : dlg.findChildren<QLabel*>())
        labels << p->text();
    for (const char* psz : {"点名:", "点编号:", "测量方法:", "X:", "Y:", "H:", "里程:", "地物类型:", "子地物类型:",
                            "桩 号:", "地物编号:", "宽度:", "高度:", "屋顶:", "(m)", "备注:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(psz))) << psz;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("点属性"));
    // The mileage is shown in metres.
    const QList<QLabel*> unit = dlg.m_edtMileage->parentWidget()->findChildren<QLabel*>();
    // The mileage edit's parent holds exactly one label, which ties the "(m)" unit to the mileage
    // row rather than to the width or height.
    ASSERT_EQ(unit.size(), 1);
    EXPECT_EQ(unit[0]->text(), QStringLiteral("(m)"));
    QStringList boxes;
    for (const QGroupBox* p : dlg.findChildren<QGroupBox*>())
        boxes << p->title();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("测点属性"), QStringLiteral("地物属性")}));
    // Id 1 is the OK button, 2 is Cancel and 1012 is Apply, going by the texts checked here.
    for (auto [nId, pszText] : {std::pair{1, "确定"}, std::pair{2, "取消"}, std::pair{1012, "应用"}}) {
        const auto* pButton = dlg.findChild<QPushButton*>(QString::number(nId));
        ASSERT_NE(pButton, nullptr) << nId;
        EXPECT_EQ(pButton->text(), QString::fromUtf8(pszText));
    }
    for (int nId : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1013, 1014, 1015, 1016})
        EXPECT_NE(dlg.findChild<QWidget*>(QString::number(nId)), nullptr) << nId;
    // The mileage cannot be edited. The point code is editable so that a code can be typed, while
    // the method can only be picked from its list.
    EXPECT_FALSE(dlg.m_edtMileage->isEnabled());
    EXPECT_TRUE(dlg.m_cbPointCode->isEditable());
    EXPECT_FALSE(dlg.m_cbMethod->isEditable());
}

// m_pStakeProp is never set, so the stake list stays empty. Even a house then has all five
// controls disabled, and Apply finds no stake, so the name is not touched.
TEST_F(PntPropDlg, WithoutStakeListOnlyTheTypesShow)
{
    CPntPropDlg dlg;
    dlg.m_nCurType = PT_HOUSE;
    dlg.m_strName = QStringLiteral("J3-001f1");
    dlg.show();
    EXPECT_EQ(dlg.m_cbStake->count(), 0);
    EXPECT_EQ(dlg.m_cbFeatureType->count(), 12);
    EXPECT_EQ(dlg.m_cbFeatureType->currentText(), QStringLiteral("未知地物"));
    EXPECT_EQ(Enabled(dlg), (EnableState{false, false, false, false, false}));
    EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("J3-001f1"));
    dlg.m_btnApply->click(); // no stake: nothing changes
    EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("J3-001f1"));
}

// House: three methods, no point-code items but edit text "1", and the roof enabled. Linear:
// sub-type 2 of 29 is 110KV电力线. Road: sub-type 3 is 小坎路.
TEST_F(PntPropDlg, OpeningByType)
{
    auto pHouse = Open(PT_HOUSE, 2, 0);
    EXPECT_EQ(Items(pHouse->m_cbMethod), (QStringList{"2点法", "3点法", "5点法"}));
    EXPECT_EQ(pHouse->m_cbMethod->currentIndex(), 0);
    EXPECT_EQ(pHouse->m_cbPointCode->count(), 0);
    EXPECT_EQ(pHouse->m_cbPointCode->currentText(), QStringLiteral("1"));
    EXPECT_EQ(Enabled(*pHouse), (EnableState{false, true, true, true, true}));
    EXPECT_EQ(Items(pHouse->m_cbRoof), (QStringList{"平顶", "尖顶"}));
    EXPECT_EQ(pHouse->m_cbRoof->currentIndex(), 0);
    EXPECT_TRUE(pHouse->m_cbRoof->isEnabled());
    EXPECT_EQ(Items(pHouse->m_cbStake), (QStringList{"J1", "J2", "J3", "J4"}));
    EXPECT_EQ(pHouse->m_cbStake->currentText(), QStringLiteral("J3"));
    EXPECT_EQ(pHouse->m_cbFeatureType->currentText(), QStringLiteral("房屋"));
    EXPECT_EQ(pHouse->m_edtFeatureNo->text(), QStringLiteral("001"));

    auto pLinear = Open(PT_LINEAR, 0, 2);
    EXPECT_EQ(pLinear->m_cbSubType->count(), 29);
    EXPECT_EQ(pLinear->m_cbSubType->currentText(), QStringLiteral("110KV电力线"));
    EXPECT_EQ(pLinear->m_cbMethod->count(), 0);
    EXPECT_EQ(Enabled(*pLinear), (EnableState{true, false, false, true, false}));

    auto pRoad = Open(PT_ROAD, 1, 3);
    EXPECT_EQ(Items(pRoad->m_cbSubType), (QStringList{"乡村路", "大坎路", "公路", "小坎路", "铁路"}));
    EXPECT_EQ(pRoad->m_cbSubType->currentText(), QStringLiteral("小坎路"));
    EXPECT_EQ(Items(pRoad->m_cbMethod), (QStringList{"1点法", "2点法"}));
    EXPECT_EQ(Enabled(*pRoad), (EnableState{true, true, true, false, true}));

    auto pRiver = Open(PT_RIVER);
    EXPECT_EQ(Enabled(*pRiver), (EnableState{false, true, true, false, true}));
    auto pPond = Open(PT_POND);
    EXPECT_EQ(Items(pPond->m_cbMethod), (QStringList{"多点地物"}));
    EXPECT_EQ(Enabled(*pPond), (EnableState{false, true, true, false, false}));
    // Stakes, detail points, orientation points and single-point features have none of the five
    // controls enabled.
    for (int t : {PT_UNKNOWN, PT_ANGLE, PT_STRAIGHT, PT_DETAIL, PT_ORIENT, PT_SINGLE})
        EXPECT_EQ(Enabled(*Open(t)), (EnableState{false, false, false, false, false})) << t;
    // Among every feature type, only the house enables the roof list.
    for (int t = 0; t < FEATURE_TYPE_COUNT; ++t)
        EXPECT_EQ(Open(t)->m_cbRoof->isEnabled(), t == PT_HOUSE) << t;
}

TEST_F(PntPropDlg, SubTypeAndStakePositions)
{
    // Sub-type -1 selects the first item. Index 29 is one past the 29 linear items, so it selects
    // nothing, as NO_SUBTYPE does for roads.
    EXPECT_EQ(Open(PT_LINEAR, 2, -1)->m_cbSubType->currentIndex(), 0);  // -1: the first
    EXPECT_EQ(Open(PT_LINEAR, 2, 29)->m_cbSubType->currentIndex(), -1); // beyond: none
    EXPECT_EQ(Open(PT_ROAD, 2, NO_SUBTYPE)->m_cbSubType->currentIndex(), -1);

    // Stake 4 lies past J1..J4 (indices 0..3), so no stake is selected. Apply then changes neither
    // the name nor the starting type and stake.
    auto p = Open(PT_ANGLE, 4);
    EXPECT_EQ(p->m_cbStake->currentIndex(), -1);
    p->m_edtName->setText(QStringLiteral("keep"));
    p->m_btnApply->click();
    EXPECT_EQ(p->m_edtName->text(), QStringLiteral("keep"));
    EXPECT_EQ(p->m_nType, PT_ANGLE); // the starting values stay
    EXPECT_EQ(p->m_nStake, 4);
}

// Choosing a new type never disables a control. Going from house to detail keeps the house's
// method list, and going to linear empties the methods but leaves that control enabled.
TEST_F(PntPropDlg, ChangingTheTypeOnlyEverEnables)
{
    auto p = Open(PT_HOUSE);
    Choose(p->m_cbFeatureType, PT_DETAIL);
    EXPECT_EQ(Items(p->m_cbMethod), (QStringList{"2点法", "3点法", "5点法"}));
    EXPECT_EQ(Enabled(*p), (EnableState{false, true, true, true, true}));

    Choose(p->m_cbFeatureType, PT_LINEAR);
    EXPECT_EQ(p->m_cbMethod->count(), 0);
    EXPECT_EQ(p->m_cbSubType->count(), 29);
    EXPECT_EQ(Enabled(*p), (EnableState{true, true, true, true, true}));

    // A type without sub-types keeps the linear list filled.
    Choose(p->m_cbFeatureType, PT_RIVER);
    EXPECT_EQ(p->m_cbSubType->count(), 29);
    Choose(p->m_cbFeatureType, PT_ROAD);
    EXPECT_EQ(p->m_cbSubType->count(), 5);
}

// Choosing "n点法" offers the codes 1..n and selects the first. Pond's 多点地物 leaves both the code
// list and its text empty.
TEST_F(PntPropDlg, MethodsOfferPointCodes)
{
    auto p = Open(PT_HOUSE);
    Choose(p->m_cbMethod, 2); // 5点法
    EXPECT_EQ(Items(p->m_cbPointCode), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(p->m_cbPointCode->currentIndex(), 0);
    Choose(p->m_cbMethod, 1); // 3点法
    EXPECT_EQ(Items(p->m_cbPointCode), (QStringList{"1", "2", "3"}));

    Choose(p->m_cbFeatureType, PT_POND);
    Choose(p->m_cbMethod, 0); // 多点地物
    EXPECT_EQ(p->m_cbPointCode->count(), 0);
    EXPECT_EQ(p->m_cbPointCode->currentText(), QString());

    // A one-point method enables the width; so does a two-point method of a house.
    auto pScarp = Open(PT_SCARP);
    ASSERT_FALSE(pScarp->m_edtWidth->isEnabled());
    // Scarp's own list is replaced by hand with a one-point method, so that the one-point rule can
    // be reached for a type other than river or road.
    pScarp->m_cbMethod->clear();
    pScarp->m_cbMethod->addItems({QStringLiteral("1点法")});
    Choose(pScarp->m_cbMethod, 0);
    EXPECT_TRUE(pScarp->m_edtWidth->isEnabled());
    EXPECT_EQ(Items(pScarp->m_cbPointCode), (QStringList{"1"}));
}

namespace {

// One Apply scenario: the starting stake, then the choices made in the dialog, then the name Apply
// must produce.
struct ApplyCase
{
    const char* pszWhat;
    int nType;
    // Indexes J1..J4. Index 3 (J4) has no next stake.
    int nStake;          // J1 J2 J3 J4
    // -2 is the sentinel for "leave as filled", because -1 already means no selection to
    // setCurrentIndex.
    int nSubType;        // -2: leave as filled
    int nMethod;         // -1: choose none
    int nPointCode;      // -1: choose none
    // Typed after the code is selected, so it replaces whatever the selection put in the edit.
    const char* pszTyped; // typed into the point-code edit, or null
    const char* pszFeatureNo;
    const char* pszWidth;
    const char* pszHeight;
    // An empty string means Apply must leave the name empty. This happens for a detail point at
    // J4, which has no next stake to name.
    const char* pszExpected;
};

// Worked cases: a detail point at J3 is "J3_J4-001". Linear positions 2, 5 and 27 give v11, v10
// and v60. A house 2-point first code is f1 with w10h5t0. A 3-point house drops the width. A
// 5-point flat roof gives t50. A two-point river's second code gives g1, while its first road code
// gives r with no digit.
const ApplyCase s_applyCases[] = {
    {"angle stake", PT_ANGLE, 2, -2, -1, -1, nullptr, "001", "", "", "J3"},
    {"straight-line stake", PT_STRAIGHT, 2, -2, -1, -1, nullptr, "001", "", "", "J3-z001"},
    {"detail point", PT_DETAIL, 2, -2, -1, -1, nullptr, "001", "", "", "J3_J4-001"},
    {"orientation point", PT_ORIENT, 2, -2, -1, -1, nullptr, "001", "", "", "J3_J4-001"},
    {"detail point at the last stake", PT_DETAIL, 3, -2, -1, -1, nullptr, "001", "", "", ""},
    {"linear 110KV with height", PT_LINEAR, 2, 2, -1, -1, nullptr, "001", "", "8", "J3-001v11h8"},
    {"linear 10KV without height", PT_LINEAR, 2, 5, -1, -1, nullptr, "001", "", "", "J3-001v10"},
    {"linear at position 27 gives code 60", PT_LINEAR, 2, 27, -1, -1, nullptr, "001", "", "", "J3-001v60"},
    {"feature number typed as 7", PT_LINEAR, 2, 2, -1, -1, nullptr, "7", "", "", "J3-7v11"},
    {"house 2-point", PT_HOUSE, 2, -2, 0, 0, nullptr, "001", "10", "5", "J3-001f1w10h5t0"},
    {"house 2-point, width only", PT_HOUSE, 2, -2, 0, 1, nullptr, "001", "12.5", "", "J3-001f2w12.5t0"},
    {"house 3-point without height", PT_HOUSE, 2, -2, 1, 1, nullptr, "001", "", "", "J3-001f2t0"},
    {"house 3-point ignores the width", PT_HOUSE, 2, -2, 1, 0, nullptr, "001", "9", "4", "J3-001f1h4t0"},
    {"house 5-point", PT_HOUSE, 2, -2, 2, 2, nullptr, "001", "", "6", "J3-001f3h6t50"},
    {"house, method list never chosen", PT_HOUSE, 2, -2, -1, -1, nullptr, "001", "10", "5", "J3-001f1w10h5t0"},
    {"river 1-point with width", PT_RIVER, 2, -2, 0, 0, nullptr, "001", "5", "", "J3-001gw5"},
    {"river 2-point, second point", PT_RIVER, 2, -2, 1, 1, nullptr, "001", "5", "", "J3-001g1"},
    {"river, code typed", PT_RIVER, 2, -2, 1, -1, "2", "001", "", "", "J3-001g1"},
    {"river, no code", PT_RIVER, 2, -2, 1, -1, "x", "001", "", "", "J3-001g"},
    {"road 公路 2-point, second point", PT_ROAD, 2, 2, 1, 1, nullptr, "001", "", "", "J3-001h1"},
    {"road 乡村路 1-point, empty width", PT_ROAD, 2, 0, 0, 0, nullptr, "001", "", "", "J3-001lw"},
    {"road 铁路 2-point first point", PT_ROAD, 0, 4, 1, 0, nullptr, "002", "", "", "J1-002r"},
    {"pond, code typed", PT_POND, 2, -2, 0, -1, "3", "001", "", "", "J3-001t3"},
    {"single-point feature", PT_SINGLE, 2, -2, -1, -1, nullptr, "001", "", "", "J3-001m"},
    {"scarp, code typed", PT_SCARP, 2, -2, 0, -1, "2", "001", "", "", "J3-001a2"},
    {"unknown feature keeps the name", PT_UNKNOWN, 2, -2, -1, -1, nullptr, "001", "", "", "J9-old"},
};

} // namespace

TEST_F(PntPropDlg, ApplyComposesTheName)
{
    // Each case starts as an unknown type with the name "J9-old", so a case that composes nothing
    // shows the old name. The type is chosen first because choosing it refills the other lists.
    // The method comes before the code because choosing it refills the codes.
    for (const ApplyCase& c : s_applyCases) {
        SCOPED_TRACE(c.pszWhat);
        auto p = Open(PT_UNKNOWN, c.nStake);
        p->m_edtName->setText(QStringLiteral("J9-old"));
        Choose(p->m_cbFeatureType, c.nType);
        if (c.nSubType != -2)
            p->m_cbSubType->setCurrentIndex(c.nSubType);
        if (c.nMethod >= 0)
            Choose(p->m_cbMethod, c.nMethod);
        if (c.nPointCode >= 0)
            p->m_cbPointCode->setCurrentIndex(c.nPointCode);
        if (c.pszTyped)
            p->m_cbPointCode->setEditText(QString::fromUtf8(c.pszTyped));
        p->m_edtFeatureNo->setText(QString::fromUtf8(c.pszFeatureNo));
        p->m_edtWidth->setText(QString::fromUtf8(c.pszWidth));
        p->m_edtHeight->setText(QString::fromUtf8(c.pszHeight));
        p->m_btnApply->click();
        EXPECT_EQ(p->m_edtName->text(), QString::fromUtf8(c.pszExpected));
        EXPECT_EQ(p->m_strName, QString::fromUtf8(c.pszExpected));
        EXPECT_EQ(p->m_nType, c.nType);
        EXPECT_EQ(p->m_nStake, c.nStake);
        // After Apply the stored sub-type is whatever the combo shows, including -1 when nothing
        // is selected.
        EXPECT_EQ(p->m_nSubType, p->m_cbSubType->currentIndex());
    }
}

// With code index 1 every name has f2. The roof gives t0 or t1, and the 5-point method adds 50
// (t50, t51). Only the 2-point method keeps the width w10.
TEST_F(PntPropDlg, HouseKindFromTheRoofAndTheMethod)
{
    const struct
    {
        int nMethod, nRoof;
        const char* pszExpected;
    } cases[] = {
        {0, 0, "J3-001f2w10h5t0"}, {0, 1, "J3-001f2w10h5t1"}, {1, 0, "J3-001f2h5t0"},
        {1, 1, "J3-001f2h5t1"},    {2, 0, "J3-001f2h5t50"},   {2, 1, "J3-001f2h5t51"},
    };
    for (const auto& c : cases) {
        auto p = Open(PT_HOUSE);
        Choose(p->m_cbMethod, c.nMethod);
        p->m_cbPointCode->setCurrentIndex(1);
        Choose(p->m_cbRoof, c.nRoof);
        p->m_edtWidth->setText(QStringLiteral("10"));
        p->m_edtHeight->setText(QStringLiteral("5"));
        p->m_btnApply->click();
        EXPECT_EQ(p->m_edtName->text(), QString::fromUtf8(c.pszExpected)) << c.nMethod << "," << c.nRoof;
    }

    // The roof list starts from the starting roof.
    auto p = std::make_unique<CPntPropDlg>();
    p->m_pStakeProp = &m_stakes;
    p->m_nCurType = PT_HOUSE;
    p->m_nCurRoof = 1;
    p->show();
    EXPECT_EQ(p->m_cbRoof->currentText(), QStringLiteral("尖顶"));
}

// Road sub-type 1 is 大坎路, and with an empty width Apply gives "J2-004kw". accept() then hands back
// the edit's text, so an edit made after Apply wins over the composed name.
TEST_F(PntPropDlg, ApplyThenOkHandsBackTheFields)
{
    auto p = Open(PT_HOUSE, 1, 0, QStringLiteral("004"));
    p->m_edtX->setText(QStringLiteral("10.5"));
    p->m_edtRemark->setPlainText(QStringLiteral("备注"));
    Choose(p->m_cbFeatureType, PT_ROAD);
    p->m_cbSubType->setCurrentIndex(1);
    p->m_btnApply->click();
    EXPECT_EQ(p->m_edtName->text(), QStringLiteral("J2-004kw"));
    p->m_edtName->setText(QStringLiteral("J2-004k")); // later manual changes count
    p->accept();
    EXPECT_EQ(p->result(), QDialog::Accepted);
    EXPECT_EQ(p->m_strName, QStringLiteral("J2-004k"));
    EXPECT_EQ(p->m_strX, QStringLiteral("10.5"));
    EXPECT_EQ(p->m_strRemark, QStringLiteral("备注"));
    EXPECT_EQ(p->m_strFeatureType, QStringLiteral("道路"));
    EXPECT_EQ(p->m_strFeatureNo, QStringLiteral("004"));
    EXPECT_EQ(p->m_nType, PT_ROAD);
    EXPECT_EQ(p->m_nStake, 1);
    EXPECT_EQ(p->m_nSubType, 1);

    // Without Apply the starting values come back.
    auto q = Open(PT_LINEAR, 3, 7);
    q->accept();
    EXPECT_EQ(q->m_nType, PT_LINEAR);
    EXPECT_EQ(q->m_nStake, 3);
    EXPECT_EQ(q->m_nSubType, 7);
}

// Calls the composer directly with inputs the dialog's lists do not readily give. A false return
// leaves the output string as it was, as the "old" check after the two linear calls shows.
TEST(PntNameCompose, ChoicesTheDialogCannotMakeEasily)
{
    CPntNameInput in;
    in.arrStakes = QStringList{QStringLiteral("J3"), QStringLiteral("J4")};
    in.nStake = 0;
    in.strFeatureNo = QStringLiteral("001");
    QString s = QStringLiteral("old");

    in.nType = PT_LINEAR; // no sub-type chosen: no code, so no name
    EXPECT_FALSE(ComposePointName(in, s));
    in.nSubType = 29;
    EXPECT_FALSE(ComposePointName(in, s));
    EXPECT_EQ(s, QStringLiteral("old"));

    // A road sub-type text that is not one of the road kinds adds no letter. The name is then
    // stake, feature number and code run together: "J3" + "-001" + "2".
    in.nType = PT_ROAD; // a road text of no kind gives no letter
    in.strSubType = QStringLiteral("高速");
    in.nPointCode = 2;
    ASSERT_TRUE(ComposePointName(in, s));
    EXPECT_EQ(s, QStringLiteral("J3-0012"));

    // Type -1 fails, as do stake -1 and stake 2 when the list holds only two stakes.
    in.nType = -1;
    EXPECT_FALSE(ComposePointName(in, s));
    in.nType = PT_ANGLE;
    in.nStake = -1;
    EXPECT_FALSE(ComposePointName(in, s));
    in.nStake = 2;
    EXPECT_FALSE(ComposePointName(in, s));
}

// The properties command on a real document -------------------------------------

namespace {

// The document is loaded from bare points: names plus X and Y only. The stakes are J05, J06 and
// J07, so their indices 0, 1 and 2 are what the starts report.
class PropertiesOfRow : public ::testing::Test
{
protected:
    CStakoraDoc m_doc;

    void SetUp() override
    {
        // A line whose stakes start at J05.
        const char* names[] = {"J05", "J05_J06-001", "J05-001v11h8", "J06", "J06-001p2", "J06-002f1w10h5t0",
                               "J06-z001", "J07"};
        double x = 0;
        CXYHPTArray arrPoints;
        for (const char* psz : names) {
            XYHPT pt;
            pt.name = QString::fromUtf8(psz);
            pt.X = x;
            // X takes the old x, and then x and Y both take x + 10. The first point is at (0, 10)
            // and the second at (10, 20).
            pt.Y = x += 10;
            arrPoints.append(pt);
        }
        m_doc.LoadPoints(arrPoints);
    }

    // An exact name match on the list's name column; -1 when no row has that name.
    int RowOf(const char* psz) const
    {
        for (int r = 0; r < m_doc.List().GetItemCount(); ++r)
            if (m_doc.List().GetItemText(r, COL_NAME) == QString::fromUtf8(psz))
                return r;
        return -1;
    }

    // Checks the dialog's starting values as PntPropStartOfRow derives them from one list row.
    void ExpectStart(int nRow, int nType, int nStake, int nSubType, const char* pszFeatureNo)
    {
        const CPntPropStart s = PntPropStartOfRow(m_doc, nRow);
        EXPECT_EQ(s.nType, nType);
        EXPECT_EQ(s.nStake, nStake);
        EXPECT_EQ(s.nSubType, nSubType);
        EXPECT_EQ(s.strFeatureNo, QString::fromUtf8(pszFeatureNo));
    }
};

} // namespace

TEST_F(PropertiesOfRow, AttributesComeFromTheRowsOwnName)
{
    // An angle stake's feature number is its own name. "v11" maps back to linear sub-type 2, the
    // same position that Apply turns into v11.
    ExpectStart(RowOf("J05"), PT_ANGLE, 0, -1, "J05");
    ExpectStart(RowOf("J05-001v11h8"), PT_LINEAR, 0, 2, "001");
    // The orientation point takes its feature's type and sub-type from the record.
    ExpectStart(RowOf("J05_J06-001"), PT_LINEAR, 0, 2, "001");
    // "p2" starts as road sub-type 3 (小坎路), at stake J06 (index 1).
    ExpectStart(RowOf("J06-001p2"), PT_ROAD, 1, 3, "001");
    ExpectStart(RowOf("J06-002f1w10h5t0"), PT_HOUSE, 1, 0, "002");
    ExpectStart(RowOf("J06-z001"), PT_STRAIGHT, 1, -1, "001");
    ExpectStart(RowOf("J07"), PT_ANGLE, 2, -1, "J07");
}

TEST_F(PropertiesOfRow, InsertedRows)
{
    // An empty inserted row gives an unknown type, no stake and no feature number. Once it is
    // given a name, its start comes from that name: t1 gives a pond at J06.
    m_doc.List().InsertEmptyRow(2);
    ExpectStart(2, PT_UNKNOWN, -1, -1, "");
    m_doc.List().SetItemText(2, COL_NAME, QStringLiteral("J06-003t1"));
    ExpectStart(2, PT_POND, 1, -1, "003");

    // Beyond the records: no record to compare with.
    const int nNew = m_doc.List().GetItemCount() - 1; // before J07, past every record
    ASSERT_EQ(nNew, int(m_doc.Points().size()));
    m_doc.List().InsertEmptyRow(nNew);
    m_doc.List().SetItemText(nNew, COL_NAME, QStringLiteral("j07_X-004"));
    // The lower-case "j07" still finds stake J07 (index 2). The underscore form makes it a detail
    // point.
    ExpectStart(nNew, PT_DETAIL, 2, -1, "004"); // stake found without regard to case

    CPntPropDlg dlg;
    FillPntPropDlg(dlg, m_doc, nNew + 1); // J07, now past every record too
    dlg.show();
    EXPECT_EQ(dlg.m_cbFeatureType->currentText(), QStringLiteral("拐桩"));
    EXPECT_EQ(dlg.m_cbStake->currentText(), QStringLiteral("J07"));
}

// After the house row is moved to the top, rows 0 and 1 report their own points rather than the
// records that were at those indices.
TEST_F(PropertiesOfRow, MovedRowShowsItsOwnPoint)
{
    const int nHouse = RowOf("J06-002f1w10h5t0");
    m_doc.List().MoveItem(nHouse, 0);
    ExpectStart(0, PT_HOUSE, 1, 0, "002");
    ExpectStart(1, PT_ANGLE, 0, -1, "J05");

    CPntPropDlg dlg;
    FillPntPropDlg(dlg, m_doc, 0);
    dlg.show();
    EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("J06-002f1w10h5t0"));
    // The remark is made from the name: w10, h5 and t0 give width 10.0, height 5.0 and a flat
    // roof.
    EXPECT_EQ(dlg.m_edtRemark->toPlainText(), QStringLiteral("宽度10.0(m);高度5.0(m);平顶房"));
    EXPECT_EQ(dlg.m_cbFeatureType->currentText(), QStringLiteral("房屋"));
    EXPECT_EQ(dlg.m_cbStake->currentText(), QStringLiteral("J06"));
    EXPECT_EQ(dlg.m_edtFeatureNo->text(), QStringLiteral("002"));
}

// The road kind read from "p" survives Apply. Method 1 (2点法) with code index 1 gives "p1".
TEST_F(PropertiesOfRow, RoadKeepsItsKindThroughApply)
{
    CPntPropDlg dlg;
    FillPntPropDlg(dlg, m_doc, RowOf("J06-001p2"));
    dlg.show();
    EXPECT_EQ(dlg.m_cbSubType->currentText(), QStringLiteral("小坎路"));
    EXPECT_EQ(dlg.m_cbStake->currentText(), QStringLiteral("J06"));
    Choose(dlg.m_cbMethod, 1);
    dlg.m_cbPointCode->setCurrentIndex(1);
    dlg.m_btnApply->click();
    EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("J06-001p1"));

    CPntPropDlg linear;
    FillPntPropDlg(linear, m_doc, RowOf("J05-001v11h8"));
    linear.show();
    // Only the height is changed, so Apply rewrites just h8 to h9 and keeps sub-type code v11.
    linear.m_edtHeight->setText(QStringLiteral("9"));
    linear.m_btnApply->click();
    EXPECT_EQ(linear.m_edtName->text(), QStringLiteral("J05-001v11h9"));
}

// The roof and the method start from the row's name. Where no method is chosen, Apply rebuilds the
// name from those starting values.
TEST_F(PropertiesOfRow, HouseKeepsItsRoofThroughApply)
{
    const int r = RowOf("J06-002f1w10h5t0");
    const struct
    {
        const char* pszName;
        const char* pszRoof;
        int nMethod; // chosen before Apply, -1: none
        int nPointCode;
        const char* pszApplied;
    } cases[] = {
        {"J06-002f1w10h3t0", "平顶", -1, -1, "J06-002f1w10h3t0"},
        {"J06-002f1w10h3t1", "尖顶", -1, -1, "J06-002f1w10h3t1"},
        {"J06-002f2h3t1", "尖顶", 1, 1, "J06-002f2h3t1"},
        {"J06-002f3h6t50", "平顶", 2, 2, "J06-002f3h6t50"},
        {"J06-002f3h6t51", "尖顶", 2, 2, "J06-002f3h6t51"},
        {"J06-002f1w10h3t7", "平顶", -1, -1, "J06-002f1w10h3t0"}, // a kind of no roof counts as flat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_doc.List().SetItemText(r, COL_NAME, QString::fromUtf8(c.pszName));
        CPntPropDlg dlg;
        FillPntPropDlg(dlg, m_doc, r);
        dlg.show();
        EXPECT_EQ(dlg.m_cbRoof->currentText(), QString::fromUtf8(c.pszRoof));
        if (c.nMethod >= 0) {
            Choose(dlg.m_cbMethod, c.nMethod);
            dlg.m_cbPointCode->setCurrentIndex(c.nPointCode);
        }
        dlg.m_btnApply->click();
        EXPECT_EQ(dlg.m_edtName->text(), QString::fromUtf8(c.pszApplied));
    }
}

// Applying with no change must return the same name for every case, which holds only if the method
// and code shown match the name's own suffix. For example, "f4…t50" must start at 5点法 code 4.
TEST_F(PropertiesOfRow, ApplyWithoutChangesGivesTheNameBack)
{
    // The method and the point code start from the name: a point of a
    // five-point house, a river or road point past the first, a house width
    // without a height all come back as they were.
    const int r = RowOf("J06-002f1w10h5t0");
    const struct
    {
        const char* pszName;
        const char* pszMethod;
        const char* pszCode;
    } cases[] = {
        {"J06-002f1w10h5t0", "2点法", "1"},  {"J06-002f2w10h5t1", "2点法", "2"},
        {"J06-002f3h6t0", "3点法", "3"},     {"J06-002f4h6t50", "5点法", "4"},
        {"J06-002f5h6t51", "5点法", "5"},    {"J06-002f1w12t0", "2点法", "1"},
        {"J06-002gw20", "1点法", "1"},       {"J06-002g", "2点法", "1"},
        {"J06-002g1", "2点法", "2"},         {"J06-002lw8", "1点法", "1"},
        {"J06-002r1", "2点法", "2"},         {"J06-002p2", "2点法", "3"},
        {"J06-002t4", "多点地物", "4"},      {"J06-002a12", "多点地物", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_doc.List().SetItemText(r, COL_NAME, QString::fromUtf8(c.pszName));
        CPntPropDlg dlg;
        FillPntPropDlg(dlg, m_doc, r);
        dlg.show();
        EXPECT_EQ(dlg.m_cbMethod->currentText(), QString::fromUtf8(c.pszMethod));
        EXPECT_EQ(dlg.m_cbPointCode->currentText(), QString::fromUtf8(c.pszCode));
        dlg.m_btnApply->click();
        EXPECT_EQ(dlg.m_edtName->text(), QString::fromUtf8(c.pszName));
    }
}

// "v99" is not a known linear code, so the sub-type is NO_SUBTYPE and nothing is selected. Apply,
// having no code to compose with, leaves the name as it was.
TEST_F(PropertiesOfRow, UnknownLinearCodeSelectsNoSubTypeAndApplyKeepsTheName)
{
    m_doc.List().SetItemText(2, COL_NAME, QStringLiteral("J05-001v99h8"));
    ExpectStart(2, PT_LINEAR, 0, NO_SUBTYPE, "001");
    CPntPropDlg dlg;
    FillPntPropDlg(dlg, m_doc, 2);
    dlg.show();
    EXPECT_EQ(dlg.m_cbSubType->currentIndex(), -1);
    dlg.m_btnApply->click();
    EXPECT_EQ(dlg.m_edtName->text(), QStringLiteral("J05-001v99h8"));
}

// The row's name is changed to one already used by another row, and its type is changed to linear.
TEST_F(PropertiesOfRow, OkWritesTheRowAndReportsADuplicateName)
{
    CPointListModel& list = m_doc.List();
    const int r = RowOf("J06-001p2");
    // The sequence and difference texts are saved first, so the test can show that writing the
    // dialog's texts leaves those columns alone.
    const QString strSeq = list.GetItemText(r, COL_SEQNO);
    const QString strDiff = list.GetItemText(r, COL_DIFF);

    CPntPropDlg dlg;
    FillPntPropDlg(dlg, m_doc, r);
    dlg.show();
    dlg.m_edtName->setText(QStringLiteral("J05-001v11h8"));
    dlg.m_edtH->setText(QStringLiteral("7.5"));
    Choose(dlg.m_cbFeatureType, PT_LINEAR);
    dlg.accept();
    // Gives the message for a name found on another row, and an empty string for a name no other
    // row has.
    EXPECT_EQ(DuplicateNameMessage(list, dlg.m_strName, r), QStringLiteral("第2行,点名J05-001v11h8已存在,请更改"));
    EXPECT_EQ(DuplicateNameMessage(list, QStringLiteral("J09-001"), r), QString());
    const CPointRowTexts texts = PntPropDlgTexts(dlg);
    m_doc.SetRowTexts(r, texts.arrTexts, texts.nMask);

    EXPECT_EQ(list.GetItemText(r, COL_NAME), QStringLiteral("J05-001v11h8"));
    EXPECT_EQ(list.GetItemText(r, COL_H), QStringLiteral("7.5"));
    EXPECT_EQ(list.GetItemText(r, COL_TYPE), QStringLiteral("线状物"));
    EXPECT_EQ(list.GetItemText(r, COL_SEQNO), strSeq);
    EXPECT_EQ(list.GetItemText(r, COL_DIFF), strDiff);
}

TEST_F(PropertiesOfRow, DuplicateNames)
{
    const CPointListModel& list = m_doc.List();
    const int r = RowOf("J06-z001");
    // Passing the row itself as the skipped row finds no duplicate. -1 skips no row, so the same
    // name is then found on that row.
    EXPECT_EQ(FindDuplicateName(list, QStringLiteral("J06-z001"), r), -1); // its own row is skipped
    EXPECT_EQ(FindDuplicateName(list, QStringLiteral("J06-z001"), -1), r);
    // A straight-line stake matches any name that contains its part after the "-".
    EXPECT_EQ(FindDuplicateName(list, QStringLiteral("K9-z001"), -1), r);
    EXPECT_EQ(FindDuplicateName(list, QStringLiteral("J06-001p"), -1), -1); // others need the same name
    EXPECT_EQ(FindDuplicateName(list, QStringLiteral("J06"), -1), RowOf("J06"));
}
