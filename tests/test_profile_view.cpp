// The profile in the window: shown below the plan or in a tab in its place
// (remembered), linked to the list both ways, the mouse position, the wheel,
// the drag and the fit; the plan's names in the window never overlap.
#include "graph/ProfileGraph.h"
#include "panels/CheckPanel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QTabBar>
#include <QWheelEvent>

namespace {

class ProfileView : public CWindowFixture
{
protected:
    CProfileGraph& Profile() { return *Dlg().m_pProfile; }
    QTabBar& Tabs() { return *Dlg().findChild<QTabBar*>(QStringLiteral("viewTabs")); }
    QPointF PointOf(int nRecord)
    {
        const int n = Profile().Scene().Data().IndexOfRecord(nRecord);
        const CProfilePoint& p = Profile().Scene().Data().arrPoints[size_t(n)];
        return Profile().ToScreen(p.dMileage, p.dH);
    }
};

} // namespace

TEST_F(ProfileView, ShownBelowThePlanOrInATabRemembered)
{
    Open(m_strLine);
    EXPECT_FALSE(Profile().isVisible());
    Dlg().OnCommand(ID_VIEW_PROFILE);
    ASSERT_TRUE(Profile().isVisible());
    EXPECT_TRUE(Dlg().m_graph.isVisible());
    EXPECT_GE(Profile().geometry().top(), Dlg().m_graph.geometry().bottom());
    EXPECT_TRUE(Dlg().CommandAction(ID_VIEW_PROFILE)->isChecked());
    EXPECT_EQ(Profile().Scene().Data().arrPoints.size(), 8u);

    Dlg().OnCommand(ID_VIEW_PROFILE_TAB);
    EXPECT_TRUE(Tabs().isVisible());
    EXPECT_TRUE(Profile().isVisible());
    EXPECT_FALSE(Dlg().m_graph.isVisible());
    Tabs().setCurrentIndex(0);
    EXPECT_TRUE(Dlg().m_graph.isVisible());
    EXPECT_FALSE(Profile().isVisible());
    EXPECT_EQ(Dlg().m_graph.geometry().top(), Tabs().geometry().bottom() + 1);

    // A new window lays the views out as the last one left them.
    NewWindow();
    EXPECT_TRUE(Dlg().m_bProfileShown);
    EXPECT_TRUE(Dlg().m_bProfileAsTab);
    EXPECT_TRUE(Tabs().isVisible());
    Dlg().OnCommand(ID_VIEW_PROFILE);
    EXPECT_FALSE(Profile().isVisible());
    EXPECT_FALSE(Tabs().isVisible());
    EXPECT_TRUE(Dlg().m_graph.isVisible());
    NewWindow();
    EXPECT_FALSE(Dlg().m_bProfileShown);
    EXPECT_FALSE(Profile().isVisible());
}

TEST_F(ProfileView, SelectionIsLinkedBothWays)
{
    Open(m_strLine);
    Dlg().OnCommand(ID_VIEW_PROFILE);
    QApplication::processEvents();
    // A list row marks its point in the profile.
    Dlg().m_wndList.SetSelectionMark(6);
    EXPECT_EQ(Profile().CurrentPoint(), Profile().Scene().Data().IndexOfRecord(6));
    // A click on a point of the profile selects its row.
    const QPointF pt = PointOf(1);
    QTest::mouseClick(&Profile(), Qt::LeftButton, Qt::NoModifier, pt.toPoint());
    EXPECT_EQ(Dlg().m_wndList.GetSelectionMark(), 1);
    EXPECT_EQ(Profile().CurrentPoint(), Profile().Scene().Data().IndexOfRecord(1));
    EXPECT_DOUBLE_EQ(Dlg().m_graph.CurX(), 1010.0);
}

TEST_F(ProfileView, MouseWheelDragAndFit)
{
    Open(m_strLine);
    Dlg().OnCommand(ID_VIEW_PROFILE);
    QApplication::processEvents();
    const CProfileView fitted = Profile().View();

    QTest::mouseMove(&Profile(), QPoint(300, 100));
    EXPECT_TRUE(Profile().MouseText().startsWith(QStringLiteral("里程 "))) << Profile().MouseText().toStdString();
    EXPECT_TRUE(Profile().MouseText().contains(QStringLiteral("高程 ")));

    // The wheel zooms about the mouse: the mileage under it stays, the
    // ground in view is centred in height.
    double m0, h0, m1, h1;
    const QRectF rc(Profile().rect());
    ProfileFromScreen(rc, Profile().View(), QPointF(300, 100), m0, h0);
    Profile().MouseWheel(240);
    ProfileFromScreen(rc, Profile().View(), QPointF(300, 100), m1, h1);
    EXPECT_GT(Profile().View().dScale, fitted.dScale * 1.5);
    EXPECT_NEAR(m0, m1, 1e-6);
    double dLow, dHigh;
    const QRectF rcPlot = ProfilePlotArea(rc, 1);
    ProfileFromScreen(rc, Profile().View(), rcPlot.topLeft(), m0, h0);
    ProfileFromScreen(rc, Profile().View(), rcPlot.bottomRight(), m1, h1);
    ASSERT_TRUE(ProfileHeightRange(Profile().Scene(), m0, m1, dLow, dHigh));
    EXPECT_NEAR(Profile().View().dCenterH, (dLow + dHigh) / 2, 1e-9);

    // A drag moves the view along the mileage.
    const double dBefore = Profile().View().dCenterM;
    QTest::mousePress(&Profile(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QTest::mouseMove(&Profile(), QPoint(340, 100));
    QTest::mouseRelease(&Profile(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    EXPECT_NEAR(Profile().View().dCenterM, dBefore - 100 / Profile().View().dScale, 1e-6);

    // 全图显示 fits the plan and the profile.
    Dlg().OnCommand(ID_VIEW_ZOOM_ALL);
    EXPECT_DOUBLE_EQ(Profile().View().dScale, fitted.dScale);
    EXPECT_DOUBLE_EQ(Profile().View().dCenterM, fitted.dCenterM);

    // The exaggeration: heights drawn n times the mileage's scale.
    Profile().SetExaggeration(2);
    const QPointF a = Profile().ToScreen(0, 50), b = Profile().ToScreen(0, 51);
    EXPECT_NEAR(a.y() - b.y(), 2 * Profile().View().dScale, 1e-9);
}

TEST_F(ProfileView, TheWindowsWheelZoomsTheViewInSight)
{
    Open(m_strLine);
    Dlg().OnCommand(ID_VIEW_PROFILE);
    Dlg().OnCommand(ID_VIEW_PROFILE_TAB);
    QApplication::processEvents();
    ASSERT_FALSE(Dlg().m_graph.isVisible());
    const double dProfile = Profile().View().dScale;
    const auto Wheel = [this]() {
        QWheelEvent wheel(QPointF(5, 5), Dlg().mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Dlg(), &wheel);
    };
    Wheel();
    EXPECT_GT(Profile().View().dScale, dProfile);
    Tabs().setCurrentIndex(0);
    const double dNow = Profile().View().dScale;
    Wheel();
    EXPECT_EQ(Profile().View().dScale, dNow);
}

TEST_F(ProfileView, PlanNamesInTheWindowNeverOverlap)
{
    QByteArray bytes = "0,0,100,J01\n40,0,100,J02\n";
    for (int i = 1; i <= 300; ++i)
        bytes += QByteArray::number(0.1 * i) + ",0.5,100,J01_J02-" + QByteArray::number(i).rightJustified(3, '0') + "\n";
    Open(Write(QStringLiteral("dense.dat"), bytes));
    Dlg().m_graph.m_bShowPointName = 1;
    Dlg().m_graph.vRedraw(0);
    Dlg().m_graph.grab();
    const std::vector<QRectF>& rects = Dlg().m_graph.LabelRects();
    ASSERT_GE(rects.size(), 3u);
    EXPECT_LT(rects.size(), 300u);
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
            ASSERT_FALSE(rects[a].intersects(rects[b])) << a << " " << b;
}

// A height far from the ground around it is a check message of its own kind
// in the window's check results, and its entry finds its row.
TEST_F(ProfileView, HeightFlagsGoToTheCheckResults)
{
    Dlg().SetChecksInPanelOnly(true);
    QByteArray bytes = LINE_DAT;
    bytes.replace("1010.000,2005.000,50.500,A001_A002-001", "1010.000,2005.000,250.500,A001_A002-001");
    Open(Write(QStringLiteral("spike.dat"), bytes));
    const std::vector<CCheckMessage>& arr = Dlg().CheckPanel()->Model().Messages();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr[0].nKind, ECheckKind::HeightOutlier);
    EXPECT_EQ(arr[0].nRow, 1);
    EXPECT_EQ(Dlg().CheckPanel()->windowTitle(), QStringLiteral("检查结果 (高程异常 1)"));
    Dlg().OnCommand(ID_VIEW_PROFILE);
    const int n = Profile().Scene().Data().IndexOfRecord(1);
    ASSERT_GE(n, 0);
    EXPECT_TRUE(Profile().Scene().Data().arrPoints[size_t(n)].bFlag);
}
