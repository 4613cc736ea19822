// The property command of the point list around CPntPropDlg: filling the
// dialog from a list row, and writing its fields back into the row.
#pragma once

#include <QString>

class CPntPropDlg;
class CPointListModel;
class CStakoraDoc;
class CUserPrompt;

// Fills the dialog for list row nRow: name, X, Y, H and mileage from columns
// 1 to 5, the feature type from column 7, the remark from column 8, the
// stake list from the document's stake records, and the starting type,
// stake, sub-type, feature number and house roof from the row's own name
// (see PntPropStartOfRow), and the width and height the name carries.
void FillPntPropDlg(CPntPropDlg& dlg, const CStakoraDoc& doc, int nRow);

// First row other than nSkipRow that holds the name strName already, -1
// when none. For a straight-line stake name (the text after its first "-"
// begins with "z") a row counts when its name contains that text anywhere;
// otherwise when its name equals strName.
int FindDuplicateName(const CPointListModel& list, const QString& strName, int nSkipRow);

// After OK: reports a duplicate name ("第%d行,点名%s已存在,请更改", once, the
// row is updated all the same), then writes the dialog's name, X, Y, H and
// mileage into columns 1 to 5, its feature type into column 7 and its
// remark into column 8. Columns 0 and 6 keep their texts.
void StorePntPropDlg(const CPntPropDlg& dlg, CPointListModel& list, int nRow, CUserPrompt* pPrompt);
