/*
 * Rows hold either hand-set texts (pEdits, one mask bit per column) or an index into the
 * document's record array, or both. GetItemText prefers an edited text, then the row's own 里程差 and
 * 备注, then formats the record's field. Each change to the rows is wrapped in the matching
 * begin/end notification so that views follow. BeginFill opens a model reset that EndFill closes,
 * with AppendRow calls in between. FindName and FindSeqNo read a record's field directly when that
 * column is not edited.
 */
#include "files/PointListModel.h"

#include "model/NumberText.h"

#include <QCoreApplication>

CPointListModel::CPointListModel(QObject* pParent)
    : QAbstractTableModel(pParent)
{
}

QStringList CPointListModel::ColumnTitles()
{
    // In the user's language each time: the language is installed before the window is made.
    static const char* const s_titles[LIST_COLUMN_COUNT] = {
        QT_TRANSLATE_NOOP("CPointListModel", "序号"),   QT_TRANSLATE_NOOP("CPointListModel", "点名"),
        "X", "Y", "H",
        QT_TRANSLATE_NOOP("CPointListModel", "里程"),   QT_TRANSLATE_NOOP("CPointListModel", "里程差"),
        QT_TRANSLATE_NOOP("CPointListModel", "点类型"), QT_TRANSLATE_NOOP("CPointListModel", "备注"),
    };
    // X, Y and H are not marked for translation; translate returns such a text unchanged when no
    // translation exists.
    QStringList lst;
    for (const char* psz : s_titles)
        lst << QCoreApplication::translate("CPointListModel", psz);
    return lst;
}

bool CPointListModel::Valid(int nRow, int nCol) const
{
    return nRow >= 0 && size_t(nRow) < m_arrRows.size() && nCol >= 0 && nCol < LIST_COLUMN_COUNT;
}

QString CPointListModel::GetItemText(int nRow, int nCol) const
{
    if (!Valid(nRow, nCol))
        return QString();
    const CPointListRow& row = m_arrRows[size_t(nRow)];
    // An edited column wins over everything else; for example, nMask 0x2 overrides only 点名, and
    // the other columns still come from the record.
    if (row.pEdits && (row.pEdits->nMask & (1u << nCol)))
        return row.pEdits->arrTexts[nCol];
    // 里程差 and 备注 belong to the row, so they move with it; an inserted row (nRecord -1) shows an
    // empty difference rather than 0.000.
    if (nCol == COL_DIFF)
        return row.nRecord < 0 ? QString() : FormatFixed(row.dDiff, 3);
    if (nCol == COL_REMARK)
        return row.strRemark;
    // A row whose record index lies outside the current records, or with no records set, shows
    // empty cells.
    if (row.nRecord < 0 || !m_pRecords || row.nRecord >= m_pRecords->size())
        return QString();
    const POWSTAKE_PNT_PROP& rec = (*m_pRecords)[row.nRecord];
    switch (nCol) {
    case COL_SEQNO: return QString::number(rec.nSeqNo);
    case COL_NAME: return rec.strName;
    case COL_X: return FormatFixed(rec.dX, 3);
    case COL_Y: return FormatFixed(rec.dY, 3);
    case COL_H: return FormatFixed(rec.dH, 3);
    case COL_MILEAGE: return FormatFixed(rec.dMileage, 3);
    case COL_TYPE: return rec.strTypeName;
    default: return QString();
    }
}

void CPointListModel::SetItemText(int nRow, int nCol, const QString& strText)
{
    if (!Valid(nRow, nCol))
        return;
    CPointListRow& row = m_arrRows[size_t(nRow)];
    if (!row.pEdits)
        row.pEdits = std::make_unique<CPointRowEdits>();
    row.pEdits->arrTexts[nCol] = strText;
    // The first edit allocates pEdits, so rows never edited carry none; once its bit is set, the
    // column shows this text even if the record changes.
    row.pEdits->nMask |= quint16(1u << nCol);
    emit dataChanged(index(nRow, nCol), index(nRow, nCol));
}

unsigned CPointListModel::GetRowColor(int nRow) const
{
    if (nRow < 0 || size_t(nRow) >= m_arrRows.size())
        return NO_ROW_COLOR;
    return m_arrRows[size_t(nRow)].crBack;
}

void CPointListModel::SetRowColor(int nRow, unsigned crBack)
{
    if (nRow < 0 || size_t(nRow) >= m_arrRows.size())
        return;
    m_arrRows[size_t(nRow)].crBack = crBack;
    emit dataChanged(index(nRow, 0), index(nRow, LIST_COLUMN_COUNT - 1));
}

double CPointListModel::GetItemValue(int nRow, int nCol) const
{
    // Parses the displayed text, so an edited cell yields its edited value and a record's number
    // comes back rounded to three decimals.
    return TextToDouble(GetItemText(nRow, nCol));
}

int CPointListModel::FindName(const QString& strPart, int nFrom, bool bForward) const
{
    const int n = int(m_arrRows.size());
    if (n == 0 || strPart.isEmpty())
        return -1;
    // An out-of-range nFrom starts just outside the list. With n 5 and nFrom -1 going forward, r
    // starts at 4 and the first row checked is 0. The loop checks each row once, nFrom itself
    // last.
    int r = nFrom < 0 || nFrom >= n ? (bForward ? n - 1 : 0) : nFrom;
    for (int k = 0; k < n; ++k) {
        r = bForward ? (r + 1 == n ? 0 : r + 1) : (r == 0 ? n - 1 : r - 1);
        const CPointListRow& row = m_arrRows[size_t(r)];
        // The record's own name where the row shows it, without a copy.
        if (!(row.pEdits && (row.pEdits->nMask & (1u << COL_NAME))) && m_pRecords && row.nRecord >= 0
            && row.nRecord < m_pRecords->size()) {
            if (QStringView((*m_pRecords)[row.nRecord].strName).contains(strPart, Qt::CaseInsensitive))
                return r;
        } else if (GetItemText(r, COL_NAME).contains(strPart, Qt::CaseInsensitive)) {
            return r;
        }
    }
    return -1;
}

int CPointListModel::FindSeqNo(const QString& strSeqNo) const
{
    bool bNumber = false;
    // Record rows can match only when strSeqNo reads as a number: " 7 " matches nSeqNo 7 and an
    // edited text "7", while "7a" matches only an edited text "7a".
    const int nSeqNo = strSeqNo.trimmed().toInt(&bNumber);
    for (size_t r = 0; r < m_arrRows.size(); ++r) {
        const CPointListRow& row = m_arrRows[r];
        if (!(row.pEdits && (row.pEdits->nMask & (1u << COL_SEQNO))) && m_pRecords && row.nRecord >= 0
            && row.nRecord < m_pRecords->size()) {
            if (bNumber && (*m_pRecords)[row.nRecord].nSeqNo == nSeqNo)
                return int(r);
        } else if (GetItemText(int(r), COL_SEQNO).trimmed() == strSeqNo.trimmed()) {
            return int(r);
        }
    }
    return -1;
}

void CPointListModel::DeleteAllItems()
{
    beginResetModel();
    m_arrRows.clear();
    m_arrRows.shrink_to_fit();
    endResetModel();
}

void CPointListModel::InsertEmptyRow(int nRow)
{
    if (nRow < 0 || size_t(nRow) > m_arrRows.size())
        return;
    CPointListRow row;
    row.pEdits = std::make_unique<CPointRowEdits>();
    row.pEdits->arrTexts[COL_SEQNO] = QString::number(m_arrRows.size());
    // All nine bits set (0x1FF), so every cell comes from the edits (empty apart from 序号) and the
    // record is never consulted.
    row.pEdits->nMask = (1u << LIST_COLUMN_COUNT) - 1;
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_arrRows.insert(m_arrRows.begin() + nRow, std::move(row));
    endInsertRows();
}

void CPointListModel::DeleteItem(int nRow)
{
    TakeRow(nRow);
}

void CPointListModel::MoveItem(int nFrom, int nTo)
{
    const int n = int(m_arrRows.size());
    if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo >= n || nFrom == nTo)
        return;
    // Qt's destination is the row before which the moved row lands, in the old numbering.
    const int nDest = nTo > nFrom ? nTo + 1 : nTo;
    // Example: moving row 1 to 3 lands before old row 4, so nDest is 4; moving row 3 to 1 lands
    // before row 1, so nDest is 1.
    beginMoveRows(QModelIndex(), nFrom, nFrom, QModelIndex(), nDest);
    CPointListRow row = std::move(m_arrRows[size_t(nFrom)]);
    // After the erase, the rows above nFrom shift down by one, so inserting at nTo leaves the row
    // at final index nTo.
    m_arrRows.erase(m_arrRows.begin() + nFrom);
    m_arrRows.insert(m_arrRows.begin() + nTo, std::move(row));
    endMoveRows();
}

CPointListRow CPointListModel::TakeRow(int nRow)
{
    // An out-of-range row gives an empty row (nRecord -1, no edits) and views are not notified.
    if (nRow < 0 || size_t(nRow) >= m_arrRows.size())
        return CPointListRow();
    beginRemoveRows(QModelIndex(), nRow, nRow);
    CPointListRow row = std::move(m_arrRows[size_t(nRow)]);
    m_arrRows.erase(m_arrRows.begin() + nRow);
    endRemoveRows();
    return row;
}

void CPointListModel::PutRow(int nRow, CPointListRow&& row)
{
    if (nRow < 0 || size_t(nRow) > m_arrRows.size())
        return;
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_arrRows.insert(m_arrRows.begin() + nRow, std::move(row));
    endInsertRows();
}

void CPointListModel::ReplaceRow(int nRow, CPointListRow&& row)
{
    if (nRow < 0 || size_t(nRow) >= m_arrRows.size())
        return;
    // The row count stays the same, so dataChanged over the whole row is enough instead of a
    // remove followed by an insert.
    m_arrRows[size_t(nRow)] = std::move(row);
    emit dataChanged(index(nRow, 0), index(nRow, LIST_COLUMN_COUNT - 1));
}

std::vector<CPointListRow> CPointListModel::TakeAllRows()
{
    beginResetModel();
    std::vector<CPointListRow> arrRows = std::move(m_arrRows);
    // A moved-from vector is valid but unspecified, so it is cleared to leave the list empty
    // inside the reset.
    m_arrRows.clear();
    endResetModel();
    return arrRows;
}

void CPointListModel::SetAllRows(std::vector<CPointListRow>&& arrRows)
{
    beginResetModel();
    // Rows are taken as they are; an nRecord outside the records set with SetRecords shows empty
    // cells.
    m_arrRows = std::move(arrRows);
    endResetModel();
}

void CPointListModel::BeginFill(qsizetype nRows)
{
    beginResetModel();
    m_arrRows.clear();
    m_arrRows.shrink_to_fit();
    // Views see no rows until EndFill. AppendRow sends no notification itself, so it belongs only
    // between BeginFill and EndFill.
    m_arrRows.reserve(size_t(nRows));
}

void CPointListModel::AppendRow(CPointListRow&& row)
{
    m_arrRows.push_back(std::move(row));
}

void CPointListModel::EndFill()
{
    endResetModel();
}

int CPointListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_arrRows.size());
}

int CPointListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LIST_COLUMN_COUNT;
}

QVariant CPointListModel::data(const QModelIndex& index, int nRole) const
{
    if (nRole == Qt::DisplayRole)
        return GetItemText(index.row(), index.column());
    // The colour comes as unsigned 0xRRGGBB, or NO_ROW_COLOR when the row has none.
    if (nRole == RowColorRole)
        return GetRowColor(index.row());
    return QVariant();
}

QVariant CPointListModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation == Qt::Horizontal && nRole == Qt::DisplayRole && nSection >= 0
        && nSection < LIST_COLUMN_COUNT)
        return ColumnTitles().at(nSection);
    return QVariant();
}
