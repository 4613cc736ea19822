// The sort command's passes and the column-click sorts.
#include "export/PointSort.h"
#include "files/StakoraDoc.h"
#include "support/QStringPrint.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <QSet>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Sets only the name, mileage, feature and point number. An empty feature marks a stake, which the
// feature pass skips.
POWSTAKE_PNT_PROP Rec(const QString& strName, double dMileage, const QString& strFeature = QString(),
                      int nPointNo = 0)
{
    POWSTAKE_PNT_PROP r;
    r.strName = strName;
    r.dMileage = dMileage;
    r.strFeature = strFeature;
    r.nPointNo = nPointNo;
    return r;
}

// Names stand for positions: RandomList gives every record a distinct serial name, so equal name
// lists mean equal orders.
QStringList Names(const CStakePntArray& arr)
{
    QStringList lst;
    for (const POWSTAKE_PNT_PROP& r : arr)
        lst << r.strName;
    return lst;
}

// The mileage pass exactly as the sort command describes it: record k moves
// in front of the first earlier record with a greater mileage.
void LiteralMileagePass(CStakePntArray& arr)
{
    for (qsizetype k = 0; k < arr.size(); ++k) {
        for (qsizetype i = 0; i < k; ++i) {
            // Strict >, so records with equal mileages never pass one another. A NaN mileage
            // compares false both ways, so a NaN record neither moves nor makes another record
            // move past it. Trace on a5 b3 c3 d1: b goes before a, then c before a, then d before
            // b, giving d b c a.
            if (arr[i].dMileage > arr[k].dMileage) {
                // Taking record k and inserting it at i shifts records i to k-1 one place right.
                // The break makes each k move at most once.
                const POWSTAKE_PNT_PROP r = arr.takeAt(k);
                arr.insert(i, r);
                break;
            }
        }
    }
}

// The feature pass exactly as the sort command describes it, one move at a
// time, with features that hold a point number twice left out (and reported
// once each, in the order they first appear).
void LiteralFeaturePass(CStakePntArray& arr, CMessageSink* pSink)
{
    QSet<QString> setDuplicate;
    QSet<QString> setSeen;
    // Visits each feature once, at its first record. Its duplicate check scans from there to the
    // end, which covers all of its records, so each duplicated feature is reported once, in order
    // of first appearance.
    for (qsizetype i = 0; i < arr.size(); ++i) {
        const QString& f = arr[i].strFeature;
        if (f.isEmpty() || setSeen.contains(f))
            continue;
        setSeen.insert(f);
        QSet<int> numbers;
        bool bDup = false;
        for (qsizetype j = i; j < arr.size(); ++j) {
            if (arr[j].strFeature != f)
                continue;
            if (numbers.contains(arr[j].nPointNo))
                bDup = true;
            numbers.insert(arr[j].nPointNo);
        }
        if (bDup) {
            setDuplicate.insert(f);
            // Reported with row -1, so the message names the feature and no row.
            ReportCheck(pSink, ECheckKind::RepeatedFeature, -1, f, QStringLiteral("重复地物名称:%1,请核实修改...").arg(f));
        }
    }

    // Moves never change the size, so n holds for the whole loop.
    const qsizetype n = arr.size();
    qsizetype i = 0;
    while (i < n) {
        const QString f = arr[i].strFeature;
        // Stakes and duplicated features are passed over and stay where they are.
        if (f.isEmpty() || setDuplicate.contains(f)) {
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        // Compares record i with the other records of its feature in array order. The first one
        // that causes a move ends the scan.
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i || arr[j].strFeature.isEmpty() || arr[j].strFeature != f)
                continue;
            // Taken as long long so that a - b cannot overflow when the numbers reach INT_MIN or
            // INT_MAX.
            const long long a = arr[i].nPointNo;
            const long long b = arr[j].nPointNo;
            // A later record with a smaller number: record i moves directly after it. Record i is
            // examined again next, because another record now sits at i.
            if (a > b && j > i) {
                const POWSTAKE_PNT_PROP r = arr.takeAt(i);
                arr.insert(j, r); // directly after record j
                next = i;
                break;
            }
            // An earlier record whose number is exactly one less, and not already directly before
            // record i: record i moves to just after it, and the scan resumes two places past its
            // new spot.
            if (a > b && j < i && a - b == 1 && j != i - 1) {
                const POWSTAKE_PNT_PROP r = arr.takeAt(i);
                arr.insert(j + 1, r);
                next = j + 3;
                break;
            }
        }
        i = next;
    }
}

// A random list: stakes (no feature), detail points (a feature of their
// own), orientation points (number -1 in a feature), and features with gaps
// in their numbers, in shuffled order; some mileages equal, some not numbers.
CStakePntArray RandomList(std::mt19937& rng, bool bAllowDuplicates, bool bAllowNan)
{
    // Both bounds of Pick are inclusive.
    auto Pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    CStakePntArray arr;
    const int nFeatures = Pick(0, 5);
    int nSerial = 0;
    for (int f = 0; f < nFeatures; ++f) {
        // The three-digit serial f keeps feature names distinct even when the J number repeats.
        const QString strFeature = QStringLiteral("J%1-%2").arg(Pick(1, 3)).arg(f, 3, 10, QLatin1Char('0'));
        const int k = Pick(1, 7);
        std::vector<int> numbers;
        // Numbers start at -2 to 2 and step by 0 to 3, where a step of 0 happens only one time in
        // ten. The list therefore has gaps and, now and then, repeated numbers.
        for (int v = Pick(-2, 2); int(numbers.size()) < k; v += Pick(1, 3) - (Pick(0, 9) == 0 ? 1 : 0))
            numbers.push_back(v);
        if (!bAllowDuplicates) {
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        }
        // An added -1 may repeat one already drawn, so the list is deduplicated a second time.
        if (Pick(0, 2) == 0)
            numbers.push_back(-1); // an orientation point
        if (!bAllowDuplicates) {
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        }
        for (int v : numbers)
            arr.append(Rec(QStringLiteral("p%1").arg(nSerial++), Pick(0, 8), strFeature, v));
    }
    // The comma joins the append and the ++nSerial into one loop body, so the name and its own
    // feature share one serial.
    for (int d = Pick(0, 8); d > 0; --d)
        arr.append(Rec(QStringLiteral("d%1").arg(nSerial), Pick(0, 8), QStringLiteral("D%1").arg(nSerial), -1)),
            ++nSerial;
    for (int s = Pick(0, 6); s > 0; --s)
        arr.append(Rec(QStringLiteral("s%1").arg(nSerial++), Pick(0, 8)));
    if (bAllowNan && !arr.isEmpty() && Pick(0, 3) == 0)
        arr[Pick(0, int(arr.size()) - 1)].dMileage = std::numeric_limits<double>::quiet_NaN();
    std::shuffle(arr.begin(), arr.end(), rng);
    return arr;
}

} // namespace

TEST(MileagePass, EqualMileagesKeepTheirOrder)
{
    CStakePntArray arr{Rec("a", 5), Rec("b", 3), Rec("c", 3), Rec("d", 1)};
    SortPointsByMileage(arr);
    EXPECT_EQ(Names(arr), QStringList({"d", "b", "c", "a"}));
}

// Fixed seeds make every run draw the same lists, so a failing "list t" can be reproduced.
TEST(MileagePass, MatchesTheInsertionPassOnRandomListsWithNotANumber)
{
    std::mt19937 rng(7);
    for (int t = 0; t < 3000; ++t) {
        CStakePntArray arr = RandomList(rng, true, true);
        // Also sets index 0 to NaN, so a list can hold two NaN mileages.
        if (t % 3 == 0 && arr.size() > 1) // several values that are not numbers
            arr[0].dMileage = std::numeric_limits<double>::quiet_NaN();
        CStakePntArray expected = arr;
        LiteralMileagePass(expected);
        SortPointsByMileage(arr);
        ASSERT_EQ(Names(arr), Names(expected)) << "list " << t;
    }
}

// Only checks that J1-001's three points end up consecutive and in number order. Where the run
// lands is not checked.
TEST(FeaturePass, ScatteredPointsOfOneFeatureEndConsecutiveInOrder)
{
    CStakePntArray arr{Rec("J1", 0),
                       Rec("J1-001a3", 1, "J1-001", 3),
                       Rec("x", 2, "J1-002", 1),
                       Rec("J1-001a1", 3, "J1-001", 1),
                       Rec("J2", 4),
                       Rec("J1-001a2", 5, "J1-001", 2),
                       Rec("J3", 6)};
    SortPointsByFeature(arr, nullptr);
    const QStringList names = Names(arr);
    const qsizetype i = names.indexOf("J1-001a1");
    ASSERT_GE(i, 0);
    EXPECT_EQ(names.mid(i, 3), QStringList({"J1-001a1", "J1-001a2", "J1-001a3"}));
}

TEST(FeaturePass, MatchesTheMoveByMovePassOnRandomLists)
{
    std::mt19937 rng(11);
    for (int t = 0; t < 20000; ++t) {
        CStakePntArray arr = RandomList(rng, false, false);
        CStakePntArray expected = arr;
        LiteralFeaturePass(expected, nullptr);
        SortPointsByFeature(arr, nullptr);
        ASSERT_EQ(Names(arr), Names(expected)) << "list " << t;
    }
}

TEST(FeaturePass, DuplicateFeaturesStayAndAreReportedOnceInOrderOfAppearance)
{
    std::mt19937 rng(23);
    for (int t = 0; t < 5000; ++t) {
        CStakePntArray arr = RandomList(rng, true, false);
        CStakePntArray expected = arr;
        CRecordingSink literalPrompt, prompt;
        LiteralFeaturePass(expected, &literalPrompt);
        SortPointsByFeature(arr, &prompt);
        ASSERT_EQ(Names(arr), Names(expected)) << "list " << t;
        ASSERT_EQ(prompt.Texts(), literalPrompt.Texts()) << "list " << t;
    }

    // F-001 repeats number 2 and F-002 repeats number 1, so both are reported and their records
    // stay put. F-003 has e(2) before f(1), so e moves after f.
    CStakePntArray arr{Rec("a2", 0, "F-001", 2), Rec("b", 0, "F-002", 1), Rec("a1", 0, "F-001", 2),
                       Rec("c2", 0, "F-002", 1), Rec("e", 0, "F-003", 2), Rec("f", 0, "F-003", 1)};
    CRecordingSink prompt;
    SortPointsByFeature(arr, &prompt);
    EXPECT_EQ(prompt.Texts(), QStringList({"重复地物名称:F-001,请核实修改...", "重复地物名称:F-002,请核实修改..."}));
    EXPECT_EQ(Names(arr), QStringList({"a2", "b", "a1", "c2", "f", "e"}));
    EXPECT_EQ(prompt.m_arrMessages.front().nKind, ECheckKind::RepeatedFeature);
    EXPECT_EQ(prompt.m_arrMessages.front().strName, QStringLiteral("F-001"));

    CRecordingSink quiet;
    SortPointsByFeature(arr, nullptr);
    EXPECT_TRUE(quiet.m_arrMessages.empty());
}

TEST(FeaturePass, ExtremePointNumbers)
{
    std::mt19937 rng(5);
    // Differences such as INT_MAX - INT_MIN do not fit in int, which is why the literal pass
    // compares in long long.
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    for (int t = 0; t < 2000; ++t) {
        CStakePntArray arr;
        for (int v : values)
            if (rng() % 2)
                arr.append(Rec(QString::number(v), 0, "F-001", v));
        arr.append(Rec("s", 0));
        std::shuffle(arr.begin(), arr.end(), rng);
        CStakePntArray expected = arr;
        LiteralFeaturePass(expected, nullptr);
        SortPointsByFeature(arr, nullptr);
        ASSERT_EQ(Names(arr), Names(expected));
    }
}

TEST(FeaturePass, LongReversedFeatureIsSortedAtOnce)
{
    // The move-by-move pass needs 2^k - 1 moves for this; the sort does not.
    CStakePntArray arr;
    // Numbers 200 down to 1, so every record stands before a smaller one of its feature.
    for (int v = 200; v >= 1; --v)
        arr.append(Rec(QString::number(v), 0, "F-001", v));
    arr.insert(50, Rec("other", 0, "F-002", 1));
    SortPointsByFeature(arr, nullptr);
    // The run gathers behind its first point, which stood last.
    EXPECT_EQ(arr[0].strName, "other");
    for (int v = 1; v <= 200; ++v)
        ASSERT_EQ(arr[v].nPointNo, v);
}

TEST(SortCommand, BothPassesMatchTheLiteralPasses)
{
    std::mt19937 rng(31);
    for (int t = 0; t < 5000; ++t) {
        // Runs the mileage pass before the feature pass, with duplicates allowed on every other
        // list.
        CStakePntArray arr = RandomList(rng, t % 2 == 0, true);
        CStakePntArray expected = arr;
        CRecordingSink literalPrompt, prompt;
        LiteralMileagePass(expected);
        LiteralFeaturePass(expected, &literalPrompt);
        SortPointsByMileageAndFeature(arr, &prompt);
        ASSERT_EQ(Names(arr), Names(expected)) << "list " << t;
        ASSERT_EQ(prompt.Texts(), literalPrompt.Texts()) << "list " << t;
    }
}

TEST(SortCommand, SortsTheRecordsAndFillsTheListAgain)
{
    CStakoraDoc doc;
    CRecordingSink messages(doc);
    POWSTAKE_PNT_PROP house = Rec("c", 3);
    house.nHouseType = 7; // a kind the vocabulary does not know
    // Loading the records checks each one, which reports the unknown house type once.
    doc.SetRecords({Rec("b", 2), house, Rec("a", 1)});
    ASSERT_EQ(messages.Texts(), QStringList({"房屋类型有误"}));
    // A hand edit in row 0, which the refill after sorting must overwrite.
    doc.List().SetItemText(0, 1, QStringLiteral("edited"));

    messages.m_arrMessages.clear();
    RunSortCommand(doc);
    EXPECT_EQ(Names(doc.Points()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(doc.List().GetItemText(0, 1), "a");
    EXPECT_EQ(doc.List().GetItemText(1, 1), "b") << "list edits are dropped by the refill";
    // Matches b's mileage of 2 minus a's mileage of 1, shown with three decimals.
    EXPECT_EQ(doc.List().GetItemText(1, COL_DIFF), "1.000");
    EXPECT_EQ(messages.Texts(), QStringList({"房屋类型有误"})) << "the refilled list reports the house again";
    // The house record c sits at row 2 after the sort.
    EXPECT_EQ(messages.m_arrMessages.front().nRow, 2);
}

TEST(ColumnSort, EachColumnSortsAscendingStably)
{
    auto P = [](const char* name, double x, double y, double h) {
        POWSTAKE_PNT_PROP r;
        r.strName = QString::fromUtf8(name);
        r.dX = x;
        r.dY = y;
        r.dH = h;
        return r;
    };
    // Holds two records named "a", told apart by X 1 and 3, and both "b" and "B", so ties and
    // letter case are both tested.
    const CStakePntArray base{P("b", 2, 1, 5), P("a", 1, 1, 5), P("B", 2, 0, 4), P("a", 3, 2, 5)};
    struct
    {
        int nColumn;
        QStringList ascending; // names, with X to tell the two "a" apart
    } cases[] = {
        {1, {"B2", "a1", "a3", "b2"}},
        {2, {"a1", "b2", "B2", "a3"}},
        {3, {"B2", "b2", "a1", "a3"}},
        {4, {"B2", "b2", "a1", "a3"}},
    };
    auto Keys = [](const CStakePntArray& arr) {
        QStringList lst;
        for (const POWSTAKE_PNT_PROP& r : arr)
            lst << r.strName + QString::number(r.dX);
        return lst;
    };
    for (const auto& c : cases) {
        CStakePntArray arr = base;
        // Descending must give the exact reverse of ascending, ties included, as the reversed list
        // below checks.
        SortPointsByColumn(arr, c.nColumn, false);
        EXPECT_EQ(Keys(arr), c.ascending) << "column " << c.nColumn;
        arr = base;
        SortPointsByColumn(arr, c.nColumn, true);
        QStringList reversed = c.ascending;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(Keys(arr), reversed) << "column " << c.nColumn;
    }
    // Other column numbers leave the records in their base order.
    for (int nColumn : {0, 5, 6, 7, 8}) {
        CStakePntArray arr = base;
        SortPointsByColumn(arr, nColumn, false);
        EXPECT_EQ(Keys(arr), Keys(base));
    }
}

TEST(ColumnSort, NamesCompareByUtf16CodeUnits)
{
    // U+10000 is the pair D800 DC00, which comes before U+FF01 by code unit.
    CStakePntArray arr{Rec(QString::fromUtf8("\xEF\xBC\x81"), 0), Rec(QString::fromUtf8("\xF0\x90\x80\x80"), 0),
                       Rec("z", 0)};
    SortPointsByColumn(arr, 1, false);
    EXPECT_EQ(Names(arr), QStringList({"z", QString::fromUtf8("\xF0\x90\x80\x80"), QString::fromUtf8("\xEF\xBC\x81")}));
}

TEST(ColumnSort, ClicksShareOneToggle)
{
    CStakoraDoc doc;
    auto P = [](const char* name, double x) {
        POWSTAKE_PNT_PROP r;
        r.strName = QString::fromUtf8(name);
        r.dX = x;
        return r;
    };
    doc.SetRecords({P("b", 1), P("c", 3), P("a", 2)});

    // The first click on a heading sorts ascending.
    EXPECT_TRUE(RunColumnSortCommand(doc, 1)); // sort by name
    EXPECT_EQ(Names(doc.Points()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(doc.List().GetItemText(0, 1), "a");
    EXPECT_TRUE(RunColumnSortCommand(doc, 1)); // reverse
    EXPECT_EQ(Names(doc.Points()), QStringList({"c", "b", "a"}));
    EXPECT_TRUE(RunColumnSortCommand(doc, 1)); // ascending again
    EXPECT_EQ(Names(doc.Points()), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(RunColumnSortCommand(doc, 2)); // another heading reverses
    EXPECT_EQ(Names(doc.Points()), QStringList({"c", "b", "a"}));
    // X values b=1, a=2, c=3 give b a c.
    EXPECT_TRUE(RunColumnSortCommand(doc, 2)); // now sorts by X
    EXPECT_EQ(Names(doc.Points()), QStringList({"b", "a", "c"}));

    // The mileage column returns false and leaves the records and the list as they were. The
    // shared toggle ends at 1.
    EXPECT_FALSE(RunColumnSortCommand(doc, 5)); // 里程: not a column-click sort
    EXPECT_EQ(doc.List().GetItemText(0, 1), "b") << "the list still shows the records";
    EXPECT_EQ(doc.List().GetItemText(2, 1), "c");
    EXPECT_EQ(doc.m_bSortToggle, 1);
}
