// The check messages of the last load, merge, save, sort or export as a
// table: 序号, 点名, 类别, 说明. The messages are kept once, in the order
// they were found; a filter by kind shows some of them through a list of
// indexes, so a million messages cost no item per cell and no widget per row.
// Also their text for the clipboard and their CSV file.
#pragma once

#include "model/CheckMessage.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

enum ECheckColumn
{
    CHECK_COL_ROW = 0,  // 序号: the list row, or the file's line for an unread line
    CHECK_COL_NAME = 1, // 点名: the point's name, or the start of an unread line
    CHECK_COL_KIND = 2, // 类别
    CHECK_COL_TEXT = 3, // 说明: the message as its box shows it
    CHECK_COLUMN_COUNT = 4,
};

class CCheckMessageModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The index of a shown row's message in Messages().
    static constexpr int MessageIndexRole = Qt::UserRole + 1;
    // The longest text a cell shows; the clipboard and the CSV file carry
    // the whole text.
    static constexpr qsizetype SHOWN_CHARS = 300;
    // No kind filter: every message is shown.
    static constexpr int ALL_KINDS = -1;

    explicit CCheckMessageModel(QObject* pParent = nullptr);

    static const QStringList& ColumnTitles();

    // The messages ------------------------------------------------------------
    // Replaces the messages. The kind filter stays while messages of its kind
    // are among the new ones, else every message is shown.
    void SetMessages(std::vector<CCheckMessage>&& arrMessages);
    void Clear() { SetMessages({}); }
    const std::vector<CCheckMessage>& Messages() const { return m_arrMessages; }
    qsizetype Count() const { return qsizetype(m_arrMessages.size()); }
    qsizetype CountOf(ECheckKind nKind) const;
    // The kinds among the messages, in the order of their values.
    std::vector<ECheckKind> Kinds() const;
    // Changes with every SetMessages.
    quint64 Generation() const { return m_nGeneration; }

    // The filter -----------------------------------------------------------------
    void SetKindFilter(int nKind);
    int KindFilter() const { return m_nKindFilter; }
    // The message a shown row stands for, and the row of a message (-1 when
    // the filter hides it).
    int MessageAt(int nRow) const;
    int RowOf(int nMessage) const;

    // Texts ------------------------------------------------------------------
    // A cell's whole text.
    static QString CellText(const CCheckMessage& msg, int nCol);
    // Messages as lines of tab-separated cells (a cell holding a tab, a
    // quote or a line break in quotes), for the clipboard.
    QString CopyText(const std::vector<int>& arrMessages) const;
    // Every message (whatever the filter) to a CSV file: a heading line,
    // then one line per message; UTF-8 with a byte order mark (spreadsheet
    // programs then read the Chinese texts) and CR LF, through a temporary
    // file that replaces the target only when complete.
    bool WriteCsv(const QString& strPath, QString* pError = nullptr) const;

    // QAbstractTableModel -------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole = Qt::DisplayRole) const override;

private:
    void BuildFilter();

    std::vector<CCheckMessage> m_arrMessages;
    std::vector<qsizetype> m_arrCounts;  // by kind value
    std::vector<int> m_arrShown;         // with a filter: the messages shown, in order
    int m_nKindFilter = ALL_KINDS;
    quint64 m_nGeneration = 0;
};
