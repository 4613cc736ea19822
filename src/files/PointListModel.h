// The rows of the main window's point list: the working copy of the points
// between loads. Nine text columns; numbers are kept as numbers and printed
// on demand, so a million rows stay light. Rows carry their own background
// colour, which moves with them.
#pragma once

#include "model/StakePoint.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

enum EListColumn
{
    COL_SEQNO = 0,    // 序号
    COL_NAME = 1,     // 点名
    COL_X = 2,
    COL_Y = 3,
    COL_H = 4,
    COL_MILEAGE = 5,  // 里程
    COL_DIFF = 6,     // 里程差
    COL_TYPE = 7,     // 点类型
    COL_REMARK = 8,   // 备注
    LIST_COLUMN_COUNT = 9,
};

constexpr unsigned NO_ROW_COLOR = 0xFFFFFFFFu;

struct CPointListRow
{
    QString strName;
    QString strTypeName;
    QString strRemark;
    QStringList arrTexts;     // texts set by hand for the number columns (see nTextMask)
    double dX = 0;
    double dY = 0;
    double dH = 0;
    double dMileage = 0;
    double dDiff = 0;
    int nSeqNo = 0;
    unsigned crBack = NO_ROW_COLOR; // 0xRRGGBB, or NO_ROW_COLOR for the list's own background
    quint16 nTextMask = 0;   // bit c: column c's text is arrTexts[c]
};

class CPointListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Background colour of a row as 0xRRGGBB (NO_ROW_COLOR when none).
    static constexpr int RowColorRole = Qt::UserRole + 1;

    explicit CPointListModel(QObject* pParent = nullptr);

    static const QStringList& ColumnTitles();

    // Row access -------------------------------------------------------
    int GetItemCount() const { return int(m_arrRows.size()); }
    QString GetItemText(int nRow, int nCol) const;
    void SetItemText(int nRow, int nCol, const QString& strText);
    unsigned GetRowColor(int nRow) const;
    void SetRowColor(int nRow, unsigned crBack);
    const CPointListRow& Row(int nRow) const { return m_arrRows.at(size_t(nRow)); }

    // Value of a number column as the C library's text-to-double reads the
    // cell's text (so exactly what the list shows).
    double GetItemValue(int nRow, int nCol) const;

    // Editing ----------------------------------------------------------
    void DeleteAllItems();
    // Inserts an empty row whose 序号 text is the number of rows before the insertion.
    void InsertEmptyRow(int nRow);
    void DeleteItem(int nRow);
    // Moves a row to another position (the others close up).
    void MoveItem(int nFrom, int nTo);

    // Filling (the list fill builds all rows at once) --------------------
    void BeginFill(int nExpectedRows);
    void AppendRow(CPointListRow&& row);
    void EndFill();

    // QAbstractTableModel -------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;

private:
    bool Valid(int nRow, int nCol) const;

    std::vector<CPointListRow> m_arrRows;
    bool m_bFilling = false;
};
