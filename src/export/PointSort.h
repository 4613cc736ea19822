// Sorting the point records: the sort command (mileage order, then the
// points of each feature brought together in point-number order) and the
// sorts by a click on a column heading of the point list.
//
// Sorts reorder the records (m_arrPntProp) and the list is then rebuilt from
// them with FillPointList; list edits that were not saved are lost by a sort.
#pragma once

#include "model/CheckMessage.h"
#include "model/StakePoint.h"

#include <vector>

class CStakoraDoc;
struct CReorderUndo;

// The sort command's two passes over the records, in this order:
//  - mileage pass: records in ascending dMileage; records of equal mileage
//    keep their order (a record whose mileage is not a number keeps its
//    place after the records that were before it, as insertion would leave it);
//  - feature pass: the records of each feature (same non-empty strFeature)
//    are put in ascending nPointNo order, and a record whose number follows
//    the previous record's number by one is placed directly after it. A
//    feature in which two records share a point number is left where the
//    mileage pass put it, and "重复地物名称:%s,请核实修改..." is reported
//    once for it, in the order the features first appear.
// Runs in O(n log n); pSink may be null (no messages).
void SortPointsByMileageAndFeature(CStakePntArray& arr, CMessageSink* pSink);
// The order both passes give: position i of the result takes record order[i].
std::vector<int> MileageAndFeatureOrder(const CStakePntArray& arr, CMessageSink* pSink);

// The two passes on their own.
void SortPointsByMileage(CStakePntArray& arr);
void SortPointsByFeature(CStakePntArray& arr, CMessageSink* pSink);

// Column-click sorts. nColumn is the list column: 1 点名 (strName, compared
// by UTF-16 code units, case-sensitive), 2 X (dX), 3 Y (dY), 4 H (dH).
// Sorts ascending by the key, records with equal keys keeping their order;
// with bDescending the result is then reversed (the order a second click
// gives). Any other column leaves the records as they are.
void SortPointsByColumn(CStakePntArray& arr, int nColumn, bool bDescending);
std::vector<int> ColumnOrder(const CStakePntArray& arr, int nColumn, bool bDescending);

// Reverses the order of the records.
void ReversePoints(CStakePntArray& arr);

// The one toggle shared by all column-click sorts; the document keeps it. 0:
// the next click sorts ascending by its column; 1: the next click (on any of
// the four columns) reverses the current order.
struct CColumnSortState
{
    int m_bSortToggle = 0;
};

// A click on a column heading: columns 1 to 4 sort ascending (toggle 0, which
// then becomes 1) or reverse the records (toggle 1, which then becomes 0).
// Any other column does nothing and returns false.
bool ColumnClickSort(CStakePntArray& arr, int nColumn, CColumnSortState& state);

// The sort command on the document: both passes over the records, then the
// list is filled again from them (list edits are dropped). Messages go to
// doc.Sink(). The question about unsaved edits is the caller's. With pUndo
// the sort keeps what it needs to be undone (CStakoraDoc::RevertOrder).
void RunSortCommand(CStakoraDoc& doc, CReorderUndo* pUndo = nullptr);

// The column-click sort on the document, with the document's toggle. No
// question, no message. Returns false (and does nothing) for columns other
// than 1 to 4.
bool RunColumnSortCommand(CStakoraDoc& doc, int nColumn, CReorderUndo* pUndo = nullptr);
