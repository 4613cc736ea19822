// The line graph widget: the view, the point layer and its culling.
#include "support/QStringPrint.h"
#include "graph/DaoHengGraph.h"
#include "model/Vocabulary.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A point with only X, Y and its name set.
XYHPT Pt(double X, double Y, const char* pszName)
{
    XYHPT pt;
    pt.X = X;
    pt.Y = Y;
    pt.name = QString::fromUtf8(pszName);
    return pt;
}

class GraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is set before showing, so zoom all fits the view to 400×300.
        m_graph.resize(400, 300);
        // Two stakes, A001 and A002, with one point between them at (50, 20).
        m_data.m_arrDHPT = {Pt(0, 0, "A001"), Pt(50, 20, "A001-001f1"), Pt(100, 0, "A002")};
        m_data.RebuildStakes();
        m_graph.SetData(&m_data);
        // One type per point in the order of m_arrDHPT; the middle point is PT_HOUSE.
        m_graph.SetPointTypes({PT_ANGLE, PT_HOUSE, PT_ANGLE});
        m_graph.show();
        QApplication::processEvents();
        m_graph.vZoomAll();
    }

    // Grabs the whole widget and reads the pixel under the world point; int() truncates the screen
    // coordinates.
    QColor PixelAt(double X, double Y)
    {
        const QImage img = m_graph.grab().toImage();
        const QPointF p = m_graph.WorldToScreen(X, Y);
        return QColor(img.pixel(int(p.x()), int(p.y())));
    }

    CDaoHengData m_data; // the points the graph shows
    CDaoHengGraph m_graph;
};

TEST_F(GraphTest, ZoomAllFitsEveryPointWithNorthUp)
{
    for (const XYHPT& pt : m_data.m_arrDHPT) {
        const QPointF p = m_graph.WorldToScreen(pt.X, pt.Y);
        EXPECT_TRUE(QRectF(m_graph.rect()).contains(p)) << pt.name.toStdString();
    }
    // X points north (up), Y east (right).
    EXPECT_LT(m_graph.WorldToScreen(100, 0).y(), m_graph.WorldToScreen(0, 0).y());
    EXPECT_GT(m_graph.WorldToScreen(0, 20).x(), m_graph.WorldToScreen(0, 0).x());
}

TEST_F(GraphTest, ZoomAboutAPixelKeepsItsPointInPlace)
{
    const QPointF p = m_graph.WorldToScreen(50, 20);
    const double dScale = m_graph.Scale();
    // Doubles the scale about the pixel of (50, 20); that point must stay within 1e-6 pixels, and
    // ScreenToWorld must map it back to (50, 20).
    m_graph.ZoomAt(p, 2.0);
    EXPECT_DOUBLE_EQ(m_graph.Scale(), 2 * dScale);
    const QPointF q = m_graph.WorldToScreen(50, 20);
    EXPECT_NEAR(q.x(), p.x(), 1e-6);
    EXPECT_NEAR(q.y(), p.y(), 1e-6);
    double X, Y;
    m_graph.ScreenToWorld(q, X, Y);
    EXPECT_NEAR(X, 50, 1e-9);
    EXPECT_NEAR(Y, 20, 1e-9);
}

TEST_F(GraphTest, PointsAreDrawnInTheirTypeColour)
{
    EXPECT_EQ(PixelAt(50, 20), CDaoHengGraph::TypeColor(PT_HOUSE));
    EXPECT_EQ(CDaoHengGraph::TypeColor(PT_HOUSE), QColor(38, 0, 153));
    EXPECT_EQ(CDaoHengGraph::TypeColor(PT_RIVER), QColor(0, 128, 0));
}

TEST_F(GraphTest, TypesFollowThePointsWhenLeadingPointsAreRemoved)
{
    // The start stake of the settings removes points from the front.
    m_data.m_arrDHPT.removeFirst();
    // After A001 is removed, (50, 20) is the first point yet must still show PT_HOUSE, so a type
    // stays with its point, not with its index.
    m_graph.vRedraw(0);
    EXPECT_EQ(PixelAt(50, 20), CDaoHengGraph::TypeColor(PT_HOUSE));
}

TEST_F(GraphTest, TheLayerIsDrawnAgainOnlyWhenSomethingChanged)
{
    m_graph.grab();
    // LayerRenderCount counts point-layer renders: marking the current point leaves it unchanged,
    // adding a point with vRedraw(0) adds one render, and vRedraw(1) adds another even though
    // nothing changed.
    const int n = m_graph.LayerRenderCount();
    m_graph.SetCurPos(50, 20, 0);
    m_graph.vRedraw(0);
    m_graph.grab();
    EXPECT_EQ(m_graph.LayerRenderCount(), n); // marking a point: overlay only
    m_data.m_arrDHPT.append(Pt(120, 10, "A003"));
    m_graph.vRedraw(0);
    m_graph.grab();
    EXPECT_EQ(m_graph.LayerRenderCount(), n + 1);
    m_graph.vRedraw(1);
    m_graph.grab();
    EXPECT_EQ(m_graph.LayerRenderCount(), n + 2);
}

TEST(GraphCulling, AMillionPointsAreCulledToTheView)
{
    CDaoHengData data;
    data.m_arrDHPT.reserve(1000000);
    // X runs from 0 to 9999.99 in steps of 0.01, and Y cycles 0 to 9.9 every 100 points.
    for (int i = 0; i < 1000000; ++i)
        data.m_arrDHPT.append(Pt(i * 0.01, (i % 100) * 0.1, "A001-001"));
    CDaoHengGraph graph;
    graph.SetData(&data);
    graph.resize(600, 400);
    graph.show();
    QApplication::processEvents();
    graph.vZoomAll();
    graph.grab();
    EXPECT_EQ(graph.PointsInView(), 1000000);
    // Zoomed in on the first hundredth of the line.
    graph.ZoomAt(graph.WorldToScreen(0, 5), 100);
    graph.grab();
    EXPECT_GT(graph.PointsInView(), 0);
    EXPECT_LT(graph.PointsInView(), 20000);
}

} // namespace
