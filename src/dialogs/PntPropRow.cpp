/*
 * Moves one point-list row into CPntPropDlg, turns the dialog's edited fields back into row texts,
 * and looks for another row that already holds a name. FillPntPropDlg reads the row's column
 * texts, the document's stake records and the start values PntPropStartOfRow derives from the row.
 * PntPropDlgTexts packs the edited texts with a column mask for the caller to write.
 * FindDuplicateName and DuplicateNameMessage check the new name against every other row.
 */
#include "dialogs/PntPropRow.h"

#include "dialogs/PntPropDlg.h"
#include "files/PntPropStart.h"
#include "files/StakoraDoc.h"
#include "model/PointName.h"

void FillPntPropDlg(CPntPropDlg& dlg, const CStakoraDoc& doc, int nRow)
{
    const CPointListModel& list = doc.List();
    dlg.m_strName = list.GetItemText(nRow, COL_NAME);
    dlg.m_strX = list.GetItemText(nRow, COL_X);
    dlg.m_strY = list.GetItemText(nRow, COL_Y);
    dlg.m_strH = list.GetItemText(nRow, COL_H);
    dlg.m_strMileage = list.GetItemText(nRow, COL_MILEAGE);
    dlg.m_strFeatureType = list.GetItemText(nRow, COL_TYPE);
    dlg.m_strRemark = list.GetItemText(nRow, COL_REMARK);
    dlg.m_pStakeProp = &doc.Stakes();

    const CPntPropStart start = PntPropStartOfRow(doc, nRow);
    dlg.m_nCurType = start.nType;
    dlg.m_nCurStake = start.nStake;
    dlg.m_nCurSubType = start.nSubType;
    dlg.m_strCurFeatureNo = start.strFeatureNo;
    dlg.m_nCurRoof = start.nRoof;

    // The width and height the name carries, so that Apply writes them again
    // instead of dropping them.
    POWSTAKE_PNT_PROP decoded;
    decoded.strName = dlg.m_strName;
    DecodePointName(decoded);
    // A zero width or height counts as not carried by the name, and the field keeps what the
    // dialog already held.
    if (decoded.dFeatureWidth != 0)
        dlg.m_strWidth = QString::number(decoded.dFeatureWidth, 'g', 15);
    if (decoded.dFeatureHeight != 0)
        dlg.m_strHeight = QString::number(decoded.dFeatureHeight, 'g', 15);
    // A house's as written, also a width without a height.
    if (!start.strWidth.isEmpty())
        dlg.m_strWidth = start.strWidth;
    if (!start.strHeight.isEmpty())
        dlg.m_strHeight = start.strHeight;
    dlg.m_nCurMethod = start.nMethod;
    dlg.m_strCurPointCode = start.strPointCode;
}

int FindDuplicateName(const CPointListModel& list, const QString& strName, int nSkipRow)
{
    const qsizetype p = strName.indexOf(u'-');
    const QString strRest = p < 0 ? QString() : strName.mid(p + 1);
    // For "J1-z3" strRest is "z3", so any other row whose name contains "z3", such as "J2-z3" or
    // "J1-z31", counts. A name without "-" gives an empty strRest and is compared whole.
    const bool bStraight = strRest.startsWith(u'z');
    const int nRows = list.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        // An nSkipRow of -1, or any other value outside the rows, skips no row.
        if (i == nSkipRow)
            continue;
        const QString strRow = list.GetItemText(i, COL_NAME);
        if (bStraight ? strRow.contains(strRest) : strRow == strName)
            return i;
    }
    return -1;
}

QString DuplicateNameMessage(const CPointListModel& list, const QString& strName, int nSkipRow)
{
    const int d = FindDuplicateName(list, strName, nSkipRow);
    if (d < 0)
        return QString();
    // The row shown is d as FindDuplicateName returns it, counting from 0.
    return QStringLiteral("第%1行,点名%2已存在,请更改").arg(QString::number(d), list.GetItemText(d, COL_NAME));
}

CPointRowTexts PntPropDlgTexts(const CPntPropDlg& dlg)
{
    CPointRowTexts texts;
    const auto Set = [&texts](int nCol, const QString& str) {
        texts.arrTexts[nCol] = str;
        // Each column sets bit 1 << nCol, so column 3 sets 0x8. The quint16 mask holds only
        // columns below 16.
        texts.nMask |= quint16(1u << nCol);
    };
    Set(COL_NAME, dlg.m_strName);
    Set(COL_X, dlg.m_strX);
    Set(COL_Y, dlg.m_strY);
    Set(COL_H, dlg.m_strH);
    Set(COL_MILEAGE, dlg.m_strMileage);
    Set(COL_TYPE, dlg.m_strFeatureType);
    Set(COL_REMARK, dlg.m_strRemark);
    return texts;
}
