// Sorting the point records: the sort command (mileage order, then the
// points of each feature brought together in point-number order) and the
// sorts by a click on a column heading of the point list.
//
// Sorts reorder the records (m_arrPntProp) and the list is then rebuilt from
// them with FillPointList; list edits that were not saved are lost by a sort.
#pragma once

#include "model/StakePoint.h"

class CStakoraDoc;
class CUserPrompt;

// The sort command's two passes over the records, in this order:
//  - mileage pass: records in ascending dMileage; records of equal mileage
//    keep their order (a record whose mileage is not a number keeps its
//    place after the records that were before it, as insertion would leave it);
//  - feature pass: the records of each feature (same non-empty strFeature)
//    are put in ascending nPointNo order, and a record whose number follows
//    the previous record's number by one is placed directly after it. A
//    feature in which two records share a point number is left where the
//    mileage pass put it, and "重复地物名称:%s,请核实修改..." is shown once
//    for it (when bWarning is set), in the order the features first appear.
// Runs in O(n log n); pPrompt may be null (no messages).
void SortPointsByMileageAndFeature(CStakePntArray& arr, int bWarning, CUserPrompt* pPrompt);

// The two passes on their own.
void SortPointsByMileage(CStakePntArray& arr);
void SortPointsByFeature(CStakePntArray& arr, int bWarning, CUserPrompt* pPrompt);

// Column-click sorts. nColumn is the list column: 1 点名 (strName, compared
// by UTF-16 code units, case-sensitive), 2 X (dX), 3 Y (dY), 4 H (dH).
// Sorts ascending by the key, records with equal keys keeping their order;
// with bDescending the result is then reversed (the order a second click
// gives). Any other column leaves the records as they are.
void SortPointsByColumn(CStakePntArray& arr, int nColumn, bool bDescending);

// Reverses the order of the records.
void ReversePoints(CStakePntArray& arr);

// The one toggle shared by all column-click sorts; the main window keeps one
// for its lifetime. 0: the next click sorts ascending by its column; 1: the
// next click (on any of the four columns) reverses the current order.
struct CColumnSortState
{
    int m_bSortToggle = 0;
};

// A click on a column heading: columns 1 to 4 sort ascending (toggle 0, which
// then becomes 1) or reverse the records (toggle 1, which then becomes 0).
// Any other column does nothing and returns false.
bool ColumnClickSort(CStakePntArray& arr, int nColumn, CColumnSortState& state);

// The sort command on the document: when there are unsaved edits
// (m_bModified) it asks "先前未保存的编辑将无法恢复,是否继续?" (caption "提示",
// OK and Cancel) through doc.Prompt(); Cancel changes nothing and returns
// false. Otherwise both passes with doc.m_bWarning, FillPointList, and
// m_bModified set to 1; returns true.
bool RunSortCommand(CStakoraDoc& doc);

// The column-click sort on the document: ColumnClickSort on m_arrPntProp,
// then FillPointList. No question; m_bModified is not changed. Returns false
// (and does nothing) for columns other than 1 to 4.
bool RunColumnSortCommand(CStakoraDoc& doc, int nColumn, CColumnSortState& state);
