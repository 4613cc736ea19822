#include "export/PointSort.h"

#include "files/StakoraDoc.h"
#include "outside/UserPrompt.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

// The sort command is specified as two in-place passes: an insertion pass by
// mileage and a feature pass that moves records one at a time. Both are
// computed here as a sort key per record, with the same result.
//
// Mileage pass: record k is moved in front of the first earlier record whose
// mileage is greater. For numbers that is a stable ascending sort. A record
// whose mileage is not a number never moves itself, and a later record goes
// in front of it exactly when it is smaller than the largest mileage that
// stood before it, so it sorts as if its mileage were that largest mileage
// (minus infinity when there was none), after the records of equal mileage
// that came before it.
//
// Feature pass, for the records x[0..k-1] of one feature in list order (point
// numbers distinct): the pass examines the records of the list from the top;
// a record either stays (it is the smallest not yet settled and its number
// has no predecessor), goes directly after its predecessor (number - 1, which
// is then already settled), or jumps forward directly after the first later
// record with a smaller number and is examined again when the pass reaches
// it. Records therefore settle in ascending order, and a run of consecutive
// numbers ends as one block behind the run's first record. Every move puts a
// record directly after a record of the same feature, so moves of different
// features do not disturb each other and each feature can be treated alone.
// Give every record a key, its position, and let a moved record take the key
// of the record it is put behind: the list stays ordered by key at every
// step, and records sharing a key are records of one feature in point-number
// order. A run's first record x[i] ends with the key of x[M], M the last
// position j >= i with x[j] < x[i] (M = i when there is none): each time the
// pass settles a smaller record standing behind it, the records in front are
// pushed behind that record and take its key. The records of the run take
// the key of its first record. Sorting by (key, point number) gives the list
// the pass leaves.

namespace {

using COrder = std::vector<int>;

// Keys of the mileage pass; see above.
COrder MileageOrder(const CStakePntArray& arr)
{
    const int n = int(arr.size());
    std::vector<std::pair<double, int>> keys(size_t(n), {0.0, 0});
    double dMax = -std::numeric_limits<double>::infinity();
    bool bSorted = true;
    for (int i = 0; i < n; ++i) {
        const double m = arr[i].dMileage;
        double key;
        if (std::isnan(m)) {
            key = dMax;
        } else {
            key = m;
            if (m > dMax)
                dMax = m;
        }
        keys[size_t(i)] = {key, i};
        if (i > 0 && key < keys[size_t(i) - 1].first)
            bSorted = false;
    }
    if (!bSorted)
        std::sort(keys.begin(), keys.end());
    COrder order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = keys[size_t(i)].second;
    return order;
}

// Order of the positions 0..n-1 of `order` (records arr[order[p]]) after the
// feature pass.
COrder FeatureOrder(const CStakePntArray& arr, const COrder& order, int bWarning, CUserPrompt* pPrompt)
{
    const int n = int(order.size());
    auto rec = [&](int p) -> const POWSTAKE_PNT_PROP& { return arr[order[size_t(p)]]; };

    // Features in order of first appearance, each with its positions.
    QHash<QStringView, int> mapFeature;
    std::vector<int> arrHead, arrTail, arrCount;
    std::vector<int> arrNext(size_t(n), -1);
    for (int p = 0; p < n; ++p) {
        const QString& strFeature = rec(p).strFeature;
        if (strFeature.isEmpty())
            continue;
        int& nSlot = mapFeature[QStringView(strFeature)]; // feature number + 1, 0 when new
        if (nSlot == 0) {
            nSlot = int(arrHead.size()) + 1;
            arrHead.push_back(p);
            arrTail.push_back(p);
            arrCount.push_back(1);
        } else {
            const size_t f = size_t(nSlot - 1);
            arrNext[size_t(arrTail[f])] = p;
            arrTail[f] = p;
            ++arrCount[f];
        }
    }

    // Key of each position: its own position unless the pass moves it.
    std::vector<int> arrKey(static_cast<size_t>(n));
    std::iota(arrKey.begin(), arrKey.end(), 0);
    bool bAnyMoved = false;

    std::vector<int> pos, byNumber;
    std::vector<long long> num, sufMinValue;
    std::vector<int> headKey;
    for (size_t f = 0; f < arrHead.size(); ++f) {
        if (arrCount[f] < 2)
            continue;
        pos.clear();
        num.clear();
        for (int p = arrHead[f]; p >= 0; p = arrNext[size_t(p)]) {
            pos.push_back(p);
            num.push_back(rec(p).nPointNo);
        }
        const int k = int(pos.size());
        byNumber.resize(size_t(k));
        std::iota(byNumber.begin(), byNumber.end(), 0);
        std::sort(byNumber.begin(), byNumber.end(),
                  [&](int a, int b) { return num[size_t(a)] < num[size_t(b)]; });
        bool bDuplicate = false;
        for (int r = 1; r < k && !bDuplicate; ++r)
            bDuplicate = num[size_t(byNumber[size_t(r)])] == num[size_t(byNumber[size_t(r) - 1])];
        if (bDuplicate) {
            if (bWarning && pPrompt)
                pPrompt->MessageBox(QStringLiteral("重复地物名称:%1,请核实修改...").arg(rec(arrHead[f]).strFeature));
            continue;
        }

        // sufMinValue[j] = smallest number at positions j..k-1 (non-decreasing in j).
        long long dMin = std::numeric_limits<long long>::max();
        sufMinValue.resize(size_t(k));
        for (int j = k - 1; j >= 0; --j) {
            dMin = std::min(dMin, num[size_t(j)]);
            sufMinValue[size_t(j)] = dMin;
        }
        headKey.resize(size_t(k));
        for (int i = 0; i < k; ++i) {
            // Last j with sufMinValue[j] < num[i]: those j form a prefix.
            const long long x = num[size_t(i)];
            const auto itFirstNotLess = std::lower_bound(sufMinValue.begin(), sufMinValue.end(), x);
            const int J = int(itFirstNotLess - sufMinValue.begin()) - 1;
            headKey[size_t(i)] = pos[size_t(J > i ? J : i)];
        }
        int nRunKey = 0;
        for (int r = 0; r < k; ++r) {
            const int i = byNumber[size_t(r)];
            // A number that continues the run keeps the run's key.
            if (r == 0 || num[size_t(i)] != num[size_t(byNumber[size_t(r) - 1])] + 1)
                nRunKey = headKey[size_t(i)];
            arrKey[size_t(pos[size_t(i)])] = nRunKey;
            if (nRunKey != pos[size_t(i)])
                bAnyMoved = true;
        }
    }

    COrder result(static_cast<size_t>(n));
    std::iota(result.begin(), result.end(), 0);
    if (!bAnyMoved)
        return result;

    // Bucket the positions by key; a bucket holds records of one feature,
    // put in point-number order.
    std::vector<int> arrStart(size_t(n) + 1, 0);
    for (int p = 0; p < n; ++p)
        ++arrStart[size_t(arrKey[size_t(p)]) + 1];
    for (int i = 0; i < n; ++i)
        arrStart[size_t(i) + 1] += arrStart[size_t(i)];
    std::vector<int> arrFill(arrStart.begin(), arrStart.end() - 1);
    for (int p = 0; p < n; ++p)
        result[size_t(arrFill[size_t(arrKey[size_t(p)])]++)] = p;
    for (int key = 0; key < n; ++key) {
        const int b = arrStart[size_t(key)], e = arrStart[size_t(key) + 1];
        if (e - b > 1)
            std::sort(result.begin() + b, result.begin() + e,
                      [&](int a, int c) { return rec(a).nPointNo < rec(c).nPointNo; });
    }
    return result;
}

void ApplyOrder(CStakePntArray& arr, const COrder& order)
{
    bool bIdentity = true;
    for (size_t i = 0; i < order.size() && bIdentity; ++i)
        bIdentity = order[i] == int(i);
    if (bIdentity)
        return;
    CStakePntArray out;
    out.reserve(arr.size());
    const CStakePntArray& src = arr;
    for (int i : order)
        out.append(src[i]);
    arr = std::move(out);
}

// Strict ordering of the numeric keys; a value that is not a number sorts last.
bool NumberLess(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

} // namespace

void SortPointsByMileage(CStakePntArray& arr)
{
    ApplyOrder(arr, MileageOrder(arr));
}

void SortPointsByFeature(CStakePntArray& arr, int bWarning, CUserPrompt* pPrompt)
{
    COrder identity(size_t(arr.size()));
    std::iota(identity.begin(), identity.end(), 0);
    ApplyOrder(arr, FeatureOrder(arr, identity, bWarning, pPrompt));
}

void SortPointsByMileageAndFeature(CStakePntArray& arr, int bWarning, CUserPrompt* pPrompt)
{
    const COrder byMileage = MileageOrder(arr);
    const COrder byFeature = FeatureOrder(arr, byMileage, bWarning, pPrompt);
    COrder order(byMileage.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = byMileage[size_t(byFeature[i])];
    ApplyOrder(arr, order);
}

void SortPointsByColumn(CStakePntArray& arr, int nColumn, bool bDescending)
{
    if (nColumn < 1 || nColumn > 4)
        return;
    const CStakePntArray& src = arr;
    COrder order(size_t(src.size()));
    std::iota(order.begin(), order.end(), 0);
    if (nColumn == 1) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return src[a].strName < src[b].strName; });
    } else {
        std::vector<double> keys(size_t(src.size()));
        for (qsizetype i = 0; i < src.size(); ++i)
            keys[size_t(i)] = nColumn == 2 ? src[i].dX : nColumn == 3 ? src[i].dY : src[i].dH;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return NumberLess(keys[size_t(a)], keys[size_t(b)]); });
    }
    if (bDescending)
        std::reverse(order.begin(), order.end());
    ApplyOrder(arr, order);
}

void ReversePoints(CStakePntArray& arr)
{
    std::reverse(arr.begin(), arr.end());
}

bool ColumnClickSort(CStakePntArray& arr, int nColumn, CColumnSortState& state)
{
    if (nColumn < 1 || nColumn > 4)
        return false;
    if (state.m_bSortToggle == 0) {
        SortPointsByColumn(arr, nColumn, false);
        state.m_bSortToggle = 1;
    } else {
        ReversePoints(arr);
        state.m_bSortToggle = 0;
    }
    return true;
}

bool RunSortCommand(CStakoraDoc& doc)
{
    if (doc.m_bModified && doc.Prompt()) {
        const int nAnswer = doc.Prompt()->MessageBox(QStringLiteral("先前未保存的编辑将无法恢复,是否继续?"),
                                                     QStringLiteral("提示"), MB_OKCANCEL);
        if (nAnswer != IDOK)
            return false;
    }
    SortPointsByMileageAndFeature(doc.m_arrPntProp, doc.m_bWarning, doc.Prompt());
    doc.FillPointList();
    doc.m_bModified = 1;
    return true;
}

bool RunColumnSortCommand(CStakoraDoc& doc, int nColumn, CColumnSortState& state)
{
    if (!ColumnClickSort(doc.m_arrPntProp, nColumn, state))
        return false;
    doc.FillPointList();
    return true;
}
