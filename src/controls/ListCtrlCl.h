// The report list of the main window: a table view that paints every cell
// itself so that rows and cells carry their own background and text colours
// and a chosen font, under the gradient header CHeaderCtrlCl. Rows come from
// a model; a row's background is the model's RowColorRole (0xRRGGBB) when it
// has one. Rows have a fixed height: a million rows scroll as smoothly as ten.
#pragma once

#include "controls/HeaderCtrlCl.h"

#include <QColor>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

// A colour for a row (column -1: every column of it) or for a column (row ignored).
struct CColorEntry
{
    int nRow = 0;
    int nCol = -1;
    QColor cr;
};

class CListCtrlCl : public QTableView
{
    Q_OBJECT
public:
    explicit CListCtrlCl(QWidget* pParent = nullptr);

    CHeaderCtrlCl m_Header;
    int m_nRowHeight = 0;                   // 0 keeps the style's row height
    QList<CColorEntry> m_listColBkColor;    // background by column
    QList<CColorEntry> m_listItemBkColor;   // background by row (and column)
    QList<CColorEntry> m_listColTextColor;  // text colour by column
    QList<CColorEntry> m_listItemTextColor; // text colour by row (and column)
    QColor m_crTextColor = QColor(255, 255, 255);
    int m_nFontHeight = 12;
    int m_nFontWidth = 0;
    int m_nColCount = 0;

    // Appends a left-aligned column heading at a position.
    void AddColumn(int nPos, const QString& strCaption);
    void SetRowHeight(int nHeight);
    void ClearColors();
    void SetBkColor(const QColor& cr);
    QColor BkColor() const { return m_crBack; }
    void SetColumnWidth(int nCol, int nWidth) { setColumnWidth(nCol, nWidth); }

    // The row most recently selected, -1 when none.
    int GetSelectionMark() const;
    // Makes a row the selected and current one (-1 clears the selection).
    void SetSelectionMark(int nRow);

    // Scrolls so that a row is fully visible (also right after the rows were replaced).
    void EnsureRowVisible(int nRow);

    // What a cell is painted with, exactly as the delegate paints it.
    QColor CellBackground(int nRow, int nCol, bool bSelected) const;
    QColor CellTextColor(int nRow, int nCol) const;

signals:
    void rowRightClicked(int nRow, const QPoint& ptGlobal);
    void rowDoubleClicked(int nRow);
    // The visible width of the rows changed (the list was resized, or its
    // vertical scroll bar came or went).
    void viewportWidthChanged(int nWidth);

protected:
    bool viewportEvent(QEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    QColor m_crBack = QColor(255, 255, 255);
};

// Paints one cell of a CListCtrlCl.
class CListCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CListCellDelegate(CListCtrlCl* pList);
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The cell font, made again only when the list's font size changes.
    const QFont& CellFont(int& nTextHeight) const;

    CListCtrlCl* m_pList;
    mutable QFont m_font;
    mutable int m_nFontHeight = -1;
    mutable int m_nFontWidth = -1;
    mutable int m_nTextHeight = 0;
};
