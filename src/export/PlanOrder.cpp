#include "export/PlanOrder.h"

#include <QtGlobal>

#include <algorithm>

// The last distance greater than d is always a leader (every distance behind
// it is not greater than d, so it is greater than all of them), and leaders
// are appended distances. An inserted distance is never a leader, and it
// changes no leader: it is smaller than the leader it goes before and greater
// than nothing behind that leader.

namespace {

// Position of the set bit of x that has k set bits below it (x has more than k).
int SelectBit(quint64 x, int k)
{
    if (k == __builtin_popcountll(x) - 1)
        return 63 - __builtin_clzll(x); // the highest: where appended entries go
    int nPos = 0;
    for (int nWidth = 32; nWidth > 0; nWidth >>= 1) {
        const quint64 low = x & ((quint64(1) << nWidth) - 1);
        const int nLow = __builtin_popcountll(low);
        if (k >= nLow) {
            k -= nLow;
            x >>= nWidth;
            nPos += nWidth;
        } else {
            x = low;
        }
    }
    return nPos;
}

} // namespace

void CPlanOrder::Append(int nPayload)
{
    m_arrOps.push_back({nPayload, -1});
}

int CPlanOrder::DistanceIndex(int k) const
{
    // Groups beyond the tree's room have had no inserts.
    int nIndex = k;
    if (!m_arrGroupTree.empty())
        for (int i = std::min(k + 1, int(m_arrGroupTree.size()) - 1); i > 0; i -= i & -i)
            nIndex += m_arrGroupTree[size_t(i)];
    return nIndex;
}

void CPlanOrder::AddToGroup(int k)
{
    if (m_arrGroupCount.size() < size_t(m_nAppended))
        m_arrGroupCount.resize(size_t(m_nAppended), 0);
    ++m_arrGroupCount[size_t(k)];
    if (m_arrGroupTree.size() < size_t(m_nAppended) + 1) {
        // (Re)build the Fenwick tree from the counts, with room to grow.
        m_arrGroupTree.assign(size_t(m_nAppended) * 2 + 16, 0);
        m_arrGroupCount.resize(m_arrGroupTree.size() - 1, 0);
        const int n = int(m_arrGroupTree.size()) - 1;
        for (int i = 1; i <= n; ++i) {
            m_arrGroupTree[size_t(i)] += m_arrGroupCount[size_t(i) - 1];
            const int parent = i + (i & -i);
            if (parent <= n)
                m_arrGroupTree[size_t(parent)] += m_arrGroupTree[size_t(i)];
        }
        return;
    }
    for (int i = k + 1; i < int(m_arrGroupTree.size()); i += i & -i)
        ++m_arrGroupTree[size_t(i)];
}

void CPlanOrder::Place(int nPayload, double d)
{
    // Last leader whose distance is greater than d (leaders decrease).
    const auto it = std::partition_point(m_arrLeaderValue.begin(), m_arrLeaderValue.end(),
                                         [d](double v) { return v > d; });
    if (it != m_arrLeaderValue.begin()) {
        const int k = m_arrLeaderNumber[size_t(it - m_arrLeaderValue.begin()) - 1];
        const int nIndex = DistanceIndex(k);
        if (nIndex != 0) {
            AddToGroup(k);
            m_arrOps.push_back({nPayload, nIndex});
            return;
        }
    }
    // Appended: the new distance ends every leader it is not smaller than.
    while (!m_arrLeaderValue.empty() && m_arrLeaderValue.back() <= d) {
        m_arrLeaderValue.pop_back();
        m_arrLeaderNumber.pop_back();
    }
    m_arrLeaderValue.push_back(d);
    m_arrLeaderNumber.push_back(m_nAppended++);
    m_arrOps.push_back({nPayload, -1});
}

std::vector<int> CPlanOrder::Order() const
{
    const int n = int(m_arrOps.size());
    std::vector<int> out(static_cast<size_t>(n));
    bool bInserted = false;
    for (const COp& op : m_arrOps)
        bInserted = bInserted || op.nIndex >= 0;
    if (!bInserted) {
        for (int j = 0; j < n; ++j)
            out[size_t(j)] = m_arrOps[size_t(j)].nPayload;
        return out;
    }
    // Undo the operations from the last: each entry takes the free slot
    // that has as many free slots before it as its index had entries before
    // it (an appended entry: all the entries there were then). Free slots
    // are bits in 64-bit words, with a Fenwick tree of free counts per word.
    const int nWords = (n + 63) / 64;
    std::vector<quint64> words(size_t(nWords), ~quint64(0));
    if (n % 64)
        words.back() = (quint64(1) << (n % 64)) - 1;
    std::vector<int> tree(size_t(nWords) + 1, 0);
    for (int w = 1; w <= nWords; ++w) {
        tree[size_t(w)] += __builtin_popcountll(words[size_t(w) - 1]);
        const int parent = w + (w & -w);
        if (parent <= nWords)
            tree[size_t(parent)] += tree[size_t(w)];
    }
    int nStep = 1;
    while (nStep * 2 <= nWords)
        nStep *= 2;
    for (int j = n - 1; j >= 0; --j) {
        const COp& op = m_arrOps[size_t(j)];
        int nFreeBefore = op.nIndex >= 0 ? op.nIndex : j;
        // The word holding that slot, then the bit.
        int w = 0;
        for (int step = nStep; step > 0; step >>= 1) {
            const int next = w + step;
            if (next <= nWords && tree[size_t(next)] <= nFreeBefore) {
                w = next;
                nFreeBefore -= tree[size_t(next)];
            }
        }
        const int nBit = SelectBit(words[size_t(w)], nFreeBefore);
        out[size_t(w) * 64 + size_t(nBit)] = op.nPayload;
        words[size_t(w)] &= ~(quint64(1) << nBit);
        for (int i = w + 1; i <= nWords; i += i & -i)
            --tree[size_t(i)];
    }
    return out;
}
