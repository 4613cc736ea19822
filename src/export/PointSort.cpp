#include "export/PointSort.h"

#include "files/StakoraDoc.h"
#include "model/TextHash.h"

#include <QCoreApplication>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

// The sort command is defined as two in-place passes: an insertion pass by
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

// Sorts by the high 32 bits, keeping the order of equal ones (LSD radix).
void SortByHighHalf(std::vector<quint64>& items)
{
    std::vector<quint64> tmp(items.size());
    for (int nShift = 32; nShift < 64; nShift += 8) {
        size_t counts[257] = {};
        for (quint64 v : items)
            ++counts[((v >> nShift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i)
            counts[i + 1] += counts[i];
        for (quint64 v : items)
            tmp[counts[(v >> nShift) & 0xFF]++] = v;
        items.swap(tmp);
    }
}

// What the passes read of each record, gathered in one pass over the records
// (in their order) into compact arrays.
struct CSortFields
{
    std::vector<double> arrMileage;
    std::vector<QStringView> arrFeature; // empty for a record without a feature
    std::vector<quint32> arrHash;        // of the feature text
    std::vector<int> arrNumber;          // nPointNo
};

CSortFields GatherFields(const CStakePntArray& arr)
{
    CSortFields f;
    const size_t n = size_t(arr.size());
    f.arrMileage.resize(n);
    f.arrFeature.resize(n);
    f.arrHash.resize(n);
    f.arrNumber.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const POWSTAKE_PNT_PROP& r = arr[qsizetype(i)];
        f.arrMileage[i] = r.dMileage;
        f.arrNumber[i] = r.nPointNo;
        if (!r.strFeature.isEmpty()) {
            f.arrFeature[i] = r.strFeature;
            f.arrHash[i] = HashText(r.strFeature);
        }
    }
    return f;
}

// Keys of the mileage pass; see above.
COrder MileageOrder(const CSortFields& fields)
{
    const int n = int(fields.arrMileage.size());
    std::vector<std::pair<double, int>> keys(size_t(n), {0.0, 0});
    double dMax = -std::numeric_limits<double>::infinity();
    bool bSorted = true;
    for (int i = 0; i < n; ++i) {
        const double m = fields.arrMileage[size_t(i)];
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
    if (!bSorted) {
        // Lists are nearly in order (loaded in line order, or sorted before):
        // an insertion sort with a budget of moves, else a full sort. Keys
        // are unique (key, position) pairs, so both give the same order.
        long long nBudget = 16LL * n + 1024;
        for (int i = 1; i < n && nBudget >= 0; ++i) {
            const std::pair<double, int> item = keys[size_t(i)];
            int j = i;
            while (j > 0 && item < keys[size_t(j) - 1]) {
                keys[size_t(j)] = keys[size_t(j) - 1];
                --j;
                --nBudget;
            }
            keys[size_t(j)] = item;
        }
        if (nBudget < 0)
            std::sort(keys.begin(), keys.end());
    }
    COrder order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = keys[size_t(i)].second;
    return order;
}

// Order of the positions 0..n-1 of `order` (records arr[order[p]]) after the
// feature pass.
COrder FeatureOrder(const CSortFields& fields, const COrder& order, CMessageSink* pSink)
{
    const int n = int(order.size());

    // The records of each feature: (hash, position) pairs sorted by hash and
    // position; a run of equal hashes is split by the feature text. A text
    // met once needs no further look.
    // Feature texts and point numbers by position; consecutive positions of
    // one feature form a run.
    std::vector<QStringView> arrFeature(static_cast<size_t>(n));
    std::vector<int> arrNumber(static_cast<size_t>(n));
    std::vector<int> arrRunFirst, arrRunSize;
    std::vector<quint64> items; // (hash, run) of every run
    quint32 nPrevHash = 0;
    for (int p = 0; p < n; ++p) {
        const size_t i = size_t(order[size_t(p)]);
        arrNumber[size_t(p)] = fields.arrNumber[i];
        const QStringView strFeature = fields.arrFeature[i];
        if (strFeature.isEmpty())
            continue;
        arrFeature[size_t(p)] = strFeature;
        const quint32 h = fields.arrHash[i];
        if (p > 0 && h == nPrevHash && !arrFeature[size_t(p) - 1].isEmpty()
            && arrFeature[size_t(p) - 1] == strFeature) {
            ++arrRunSize.back();
            continue;
        }
        nPrevHash = h;
        items.push_back((quint64(h) << 32) | quint64(arrRunFirst.size()));
        arrRunFirst.push_back(p);
        arrRunSize.push_back(1);
    }

    // The records of each feature. Most features are one run; a feature
    // whose hash no other run has is that run alone. Runs that share a hash
    // (a feature met in several places, or two texts with one hash) are
    // sorted by hash and position and split by the feature text.
    const int nRuns = int(arrRunFirst.size());
    SortByHighHalf(items);
    std::vector<char> arrShared(size_t(nRuns), 0);
    for (size_t b = 0; b < items.size();) {
        size_t e = b + 1;
        while (e < items.size() && (items[e] >> 32) == (items[b] >> 32))
            ++e;
        if (e - b >= 2)
            for (size_t i = b; i < e; ++i)
                arrShared[size_t(quint32(items[i]))] = 1;
        b = e;
    }
    std::vector<int> arrGroupStart; // features of two or more records: their positions
    std::vector<int> arrGroupPos;   // in increasing order, one feature after another
    auto AddRun = [&](int r) {
        for (int p = arrRunFirst[size_t(r)], e = p + arrRunSize[size_t(r)]; p < e; ++p)
            arrGroupPos.push_back(p);
    };
    for (int r = 0; r < nRuns; ++r) {
        if (!arrShared[size_t(r)] && arrRunSize[size_t(r)] >= 2) {
            arrGroupStart.push_back(int(arrGroupPos.size()));
            AddRun(r);
        }
    }
    std::vector<int> runs, rest;
    for (size_t b = 0; b < items.size();) {
        size_t e = b + 1;
        while (e < items.size() && (items[e] >> 32) == (items[b] >> 32))
            ++e;
        if (e - b >= 2) {
            runs.clear();
            for (size_t i = b; i < e; ++i)
                runs.push_back(int(quint32(items[i])));
            while (!runs.empty()) {
                const QStringView strFeature = arrFeature[size_t(arrRunFirst[size_t(runs[0])])];
                const size_t nStart = arrGroupPos.size();
                rest.clear();
                for (int r : runs) {
                    if (arrFeature[size_t(arrRunFirst[size_t(r)])] == strFeature)
                        AddRun(r);
                    else
                        rest.push_back(r);
                }
                if (arrGroupPos.size() - nStart >= 2)
                    arrGroupStart.push_back(int(nStart));
                else
                    arrGroupPos.resize(nStart);
                runs.swap(rest);
            }
        }
        b = e;
    }
    arrGroupStart.push_back(int(arrGroupPos.size()));
    const int nGroups = int(arrGroupStart.size()) - 1;

    // Key of each position: its own position unless the pass moves it.
    std::vector<int> arrKey(static_cast<size_t>(n));
    std::iota(arrKey.begin(), arrKey.end(), 0);
    bool bAnyMoved = false;

    std::vector<int> pos, byNumber;
    std::vector<long long> num, sufMinValue;
    std::vector<int> headKey;
    std::vector<std::pair<int, int>> arrDuplicate; // (first position, group)
    for (int g = 0; g < nGroups; ++g) {
        pos.assign(arrGroupPos.begin() + arrGroupStart[size_t(g)], arrGroupPos.begin() + arrGroupStart[size_t(g) + 1]);
        num.clear();
        for (int p : pos)
            num.push_back(arrNumber[size_t(p)]);
        const int k = int(pos.size());

        // Numbers already ascending, each number that follows its
        // predecessor by one standing directly after it: nothing moves.
        bool bInPlace = true;
        for (int j = 1; j < k && bInPlace; ++j)
            bInPlace = num[size_t(j)] > num[size_t(j) - 1]
                && (num[size_t(j)] != num[size_t(j) - 1] + 1 || pos[size_t(j)] == pos[size_t(j) - 1] + 1);
        if (bInPlace)
            continue;

        byNumber.resize(size_t(k));
        std::iota(byNumber.begin(), byNumber.end(), 0);
        std::sort(byNumber.begin(), byNumber.end(),
                  [&](int a, int b) { return num[size_t(a)] < num[size_t(b)]; });
        bool bDuplicate = false;
        for (int r = 1; r < k && !bDuplicate; ++r)
            bDuplicate = num[size_t(byNumber[size_t(r)])] == num[size_t(byNumber[size_t(r) - 1])];
        if (bDuplicate) {
            arrDuplicate.push_back({pos[0], g});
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

    // One message per feature left out, in the order the features first appear.
    std::sort(arrDuplicate.begin(), arrDuplicate.end());
    if (pSink)
        for (const auto& dup : arrDuplicate)
            ReportCheck(pSink, ECheckKind::RepeatedFeature, -1, arrFeature[size_t(dup.first)].toString(),
                        QCoreApplication::translate("CPointSort", "重复地物名称:%1,请核实修改...").arg(arrFeature[size_t(dup.first)]));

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
                      [&](int a, int c) { return arrNumber[size_t(a)] < arrNumber[size_t(c)]; });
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
    if (!arr.isDetached()) {
        // Others hold the records too: build the new order from them.
        CStakePntArray out;
        out.reserve(arr.size());
        const CStakePntArray& src = arr;
        for (int i : order)
            out.append(src[i]);
        arr = std::move(out);
        return;
    }
    // Nobody else holds the records: move them into place along the cycles
    // of the order (record order[i] goes to position i), with no second array.
    std::vector<bool> arrDone(order.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
        if (arrDone[i] || order[i] == int(i))
            continue;
        POWSTAKE_PNT_PROP held = std::move(arr[qsizetype(i)]);
        size_t j = i;
        for (;;) {
            arrDone[j] = true;
            const size_t k = size_t(order[j]);
            if (k == i) {
                arr[qsizetype(j)] = std::move(held);
                break;
            }
            arr[qsizetype(j)] = std::move(arr[qsizetype(k)]);
            j = k;
        }
    }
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
    ApplyOrder(arr, MileageOrder(GatherFields(arr)));
}

void SortPointsByFeature(CStakePntArray& arr, CMessageSink* pSink)
{
    COrder identity(size_t(arr.size()));
    std::iota(identity.begin(), identity.end(), 0);
    ApplyOrder(arr, FeatureOrder(GatherFields(arr), identity, pSink));
}

COrder MileageAndFeatureOrder(const CStakePntArray& arr, CMessageSink* pSink)
{
    const CSortFields fields = GatherFields(arr);
    const COrder byMileage = MileageOrder(fields);
    const COrder byFeature = FeatureOrder(fields, byMileage, pSink);
    COrder order(byMileage.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = byMileage[size_t(byFeature[i])];
    return order;
}

void SortPointsByMileageAndFeature(CStakePntArray& arr, CMessageSink* pSink)
{
    ApplyOrder(arr, MileageAndFeatureOrder(arr, pSink));
}

COrder ColumnOrder(const CStakePntArray& src, int nColumn, bool bDescending)
{
    if (nColumn < 1 || nColumn > 4) {
        COrder order(size_t(src.size()));
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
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
    return order;
}

void SortPointsByColumn(CStakePntArray& arr, int nColumn, bool bDescending)
{
    if (nColumn < 1 || nColumn > 4)
        return;
    ApplyOrder(arr, ColumnOrder(arr, nColumn, bDescending));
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

void RunSortCommand(CStakoraDoc& doc, CReorderUndo* pUndo)
{
    // The feature pass reports repeated features; the refilled list then
    // reports the house kinds it cannot name.
    doc.StartCheck();
    doc.ApplyOrder(MileageAndFeatureOrder(doc.Points(), doc.Sink()), pUndo, true);
}

bool RunColumnSortCommand(CStakoraDoc& doc, int nColumn, CReorderUndo* pUndo)
{
    if (nColumn < 1 || nColumn > 4)
        return false;
    COrder order;
    if (doc.m_bSortToggle == 0) {
        order = ColumnOrder(doc.Points(), nColumn, false);
        doc.m_bSortToggle = 1;
    } else {
        order.resize(size_t(doc.Points().size()));
        std::iota(order.rbegin(), order.rend(), 0);
        doc.m_bSortToggle = 0;
    }
    doc.ApplyOrder(order, pUndo, false);
    return true;
}
