// The plan order list of the DaoHeng export against the two plain lists it
// stands for.
#include "export/PlanOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The lists as the export describes them: placing scans the distances from
// index 0 and keeps the last index whose distance is greater; an index other
// than 0 inserts at that index in both lists, else both are appended.
class CLiteralPlanOrder
{
public:
    void Append(int nPayload) { m_arrOrder.push_back(nPayload); }
    void Place(int nPayload, double d)
    {
        size_t i = 0;
        for (size_t j = 0; j < m_arrDist.size(); ++j)
            if (d < m_arrDist[j])
                i = j;
        if (i != 0) {
            m_arrDist.insert(m_arrDist.begin() + long(i), d);
            m_arrOrder.insert(m_arrOrder.begin() + long(i), nPayload);
        } else {
            m_arrDist.push_back(d);
            m_arrOrder.push_back(nPayload);
        }
    }
    std::vector<int> m_arrOrder;
    std::vector<double> m_arrDist;
};

} // namespace

TEST(PlanOrder, MatchesThePlainListsOnRandomLines)
{
    std::mt19937 rng(17);
    for (int t = 0; t < 3000; ++t) {
        CPlanOrder plan;
        CLiteralPlanOrder literal;
        const int n = std::uniform_int_distribution<int>(0, t < 2900 ? 60 : 3000)(rng);
        const int nValues = std::uniform_int_distribution<int>(1, 40)(rng); // few values: many ties
        const int nTrend = std::uniform_int_distribution<int>(-1, 1)(rng);  // outward, back, or wandering
        for (int i = 0; i < n; ++i) {
            if (i == 0 || rng() % 8 == 0) {
                plan.Append(i);
                literal.Append(i);
                continue;
            }
            double d = std::uniform_int_distribution<int>(0, nValues)(rng);
            if (nTrend != 0)
                d += nTrend * i * 0.5;
            plan.Place(i, d);
            literal.Place(i, d);
        }
        ASSERT_EQ(plan.Order(), literal.m_arrOrder) << "line " << t;
    }
}

TEST(PlanOrder, InsertsAtTheIndexOfTheLastGreaterDistance)
{
    CPlanOrder plan;
    plan.Append(100);  // the first stake
    plan.Place(1, 50); // distances [50]
    plan.Append(200);  // a stake
    plan.Place(2, 80); // [50, 80]
    plan.Place(3, 30); // last greater is 80 at index 1: both lists at index 1
    plan.Place(4, 60); // [50, 30, 80]: 80 at index 2
    plan.Place(5, 40); // [50, 30, 60, 80]: 80 at index 3
    plan.Place(6, 90); // [50, 30, 60, 40, 80]: none greater, appended
    plan.Place(7, 45); // [50, 30, 60, 40, 80, 90]: 90 at index 5
    EXPECT_EQ(plan.Order(), std::vector<int>({100, 3, 4, 5, 1, 7, 200, 2, 6}));
}
