// The rows of the main window's point list: the working copy of the points
// between loads. Nine text columns. A filled row refers to its record in the
// document's record array (so a million rows stay light and the texts are
// printed on demand); texts set by hand, moves, inserts and deletes change
// only the rows. Rows carry their own background colour, which moves with
// them. The document owns the model and its records, and keeps the rows
// empty while it rebuilds the records.
#pragma once

#include "model/StakePoint.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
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

// Texts of a row that were set by hand (or of an inserted row).
struct CPointRowEdits
{
    QString arrTexts[LIST_COLUMN_COUNT];
    quint16 nMask = 0; // bit c: column c's text is arrTexts[c]
};

struct CPointListRow
{
    int nRecord = -1;               // record of the fill, -1 for an inserted row
    unsigned crBack = NO_ROW_COLOR; // 0xRRGGBB, or NO_ROW_COLOR for the list's own background
    double dDiff = 0;               // 里程差 at the fill
    QString strRemark;              // 备注 at the fill
    std::unique_ptr<CPointRowEdits> pEdits;

    CPointListRow() = default;
    CPointListRow(CPointListRow&&) noexcept = default;
    CPointListRow& operator=(CPointListRow&&) noexcept = default;
    CPointListRow(const CPointListRow& o)
        : nRecord(o.nRecord), crBack(o.crBack), dDiff(o.dDiff), strRemark(o.strRemark),
          pEdits(o.pEdits ? std::make_unique<CPointRowEdits>(*o.pEdits) : nullptr)
    {
    }
    CPointListRow& operator=(const CPointListRow& o)
    {
        if (this != &o)
            *this = CPointListRow(o);
        return *this;
    }
};

class CPointListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Background colour of a row as 0xRRGGBB (NO_ROW_COLOR when none).
    static constexpr int RowColorRole = Qt::UserRole + 1;

    explicit CPointListModel(QObject* pParent = nullptr);

    static QStringList ColumnTitles(); // in the user's language

    // Row access -------------------------------------------------------
    int GetItemCount() const { return int(m_arrRows.size()); }
    QString GetItemText(int nRow, int nCol) const;
    void SetItemText(int nRow, int nCol, const QString& strText);
    unsigned GetRowColor(int nRow) const;
    void SetRowColor(int nRow, unsigned crBack);

    // Value of a number column as the C library's text-to-double reads the
    // cell's text (so exactly what the list shows).
    double GetItemValue(int nRow, int nCol) const;

    // Finding ----------------------------------------------------------
    // The next row after nFrom (before it with bForward false) whose name
    // holds strPart, without regard to case, going round the list; -1 when
    // none does. nFrom -1 starts at the first row (the last one going back).
    int FindName(const QString& strPart, int nFrom, bool bForward) const;
    // The first row whose 序号 is strSeqNo, -1 when none is.
    int FindSeqNo(const QString& strSeqNo) const;

    // Editing ----------------------------------------------------------
    void DeleteAllItems();
    // Inserts an empty row whose 序号 text is the number of rows before the insertion.
    void InsertEmptyRow(int nRow);
    void DeleteItem(int nRow);
    // Moves a row to another position (the others close up).
    void MoveItem(int nFrom, int nTo);
    // Takes a row out, and puts a row in at a position.
    CPointListRow TakeRow(int nRow);
    void PutRow(int nRow, CPointListRow&& row);
    // Replaces a row in place.
    void ReplaceRow(int nRow, CPointListRow&& row);
    const CPointListRow& Row(int nRow) const { return m_arrRows[size_t(nRow)]; }

    // The records the filled rows refer to (owned by the document).
    void SetRecords(const CStakePntArray* pRecords) { m_pRecords = pRecords; }
    // All rows at once: taken out (the list is then empty) and put back.
    std::vector<CPointListRow> TakeAllRows();
    void SetAllRows(std::vector<CPointListRow>&& arrRows);
    const std::vector<CPointListRow>& Rows() const { return m_arrRows; }

    // Filling: one row per record, in order.
    void BeginFill(qsizetype nRows);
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

    const CStakePntArray* m_pRecords = nullptr;
    std::vector<CPointListRow> m_arrRows;
};
