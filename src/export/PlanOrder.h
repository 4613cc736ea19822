// The plan order list of the DaoHeng export: the entries written as "f"
// records after the walk. Entries are appended (the stakes), or placed by
// their distance from the line's first stake: placing finds the last stored
// distance greater than the new one; when there is one at an index i other
// than 0, the distance is inserted into the distance list at index i and the
// entry into the plan order list at the same index i (the two lists are
// indexed independently: the plan order list also holds the appended
// entries); otherwise both are appended.
//
// Entries are integer payloads (the caller keeps what they stand for). Each
// operation costs O(log n).
#pragma once

#include <vector>

class CPlanOrder
{
public:
    // Appends an entry to the plan order list only.
    void Append(int nPayload);
    // Places an entry by its distance d.
    void Place(int nPayload, double d);
    // The payloads in plan order.
    std::vector<int> Order() const;
    int Size() const { return int(m_arrOps.size()); }

private:
    struct COp
    {
        int nPayload;
        int nIndex; // index the entry was inserted at, -1 when appended
    };

    // Index in the distance list of the appended distance number k.
    int DistanceIndex(int k) const;
    void AddToGroup(int k);

    std::vector<COp> m_arrOps;
    // Distances: every appended distance starts a group; inserted distances
    // always go directly before an appended one that is greater than all
    // distances behind it (a "leader"), so the list is, in append order, each
    // group's inserted distances followed by its appended distance.
    std::vector<double> m_arrLeaderValue; // strictly decreasing
    std::vector<int> m_arrLeaderNumber;   // append number of each leader
    int m_nAppended = 0;
    std::vector<int> m_arrGroupCount;     // inserted distances per append number
    std::vector<int> m_arrGroupTree;      // Fenwick tree over m_arrGroupCount (empty until an insert)
};
