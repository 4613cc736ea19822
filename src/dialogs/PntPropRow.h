// The property command of the point list around CPntPropDlg: filling the
// dialog from a list row, and writing its fields back into the row.
#pragma once

#include "files/PointListModel.h"

#include <QString>

class CPntPropDlg;
class CStakoraDoc;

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

// The message for a duplicate name ("第%d行,点名%s已存在,请更改"), empty when
// no other row holds the name. After OK it is shown once; the row is
// updated all the same.
QString DuplicateNameMessage(const CPointListModel& list, const QString& strName, int nSkipRow);

// The texts OK writes into the row: the dialog's name, X, Y, H and mileage
// in columns 1 to 5, its feature type in column 7 and its remark in column
// 8 (nMask names them). Columns 0 and 6 keep their texts.
struct CPointRowTexts
{
    QString arrTexts[LIST_COLUMN_COUNT];
    quint16 nMask = 0;
};
CPointRowTexts PntPropDlgTexts(const CPntPropDlg& dlg);
