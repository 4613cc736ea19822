/*
 * Makes a read-only, row-selecting table view that draws each cell through CListCellDelegate
 * instead of the style, so colours come from the list's own tables. The delegate asks
 * CellBackground and CellTextColor for every cell and reads the alignment characters kept by
 * m_Header. It builds its font with SongFont from the list's font size and rebuilds it only when
 * that size changes. Row heights are fixed through SetRowHeight, which the delegate's sizeHint
 * follows. Mouse events become row-based signals, and viewport resizes become
 * viewportWidthChanged.
 */
#include "controls/ListCtrlCl.h"

#include "files/PointListModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>

namespace {

// Grid lines in the light grey of a classic report list.
class CListGridStyle : public QProxyStyle
{
public:
    // Only the grid line colour is replaced; every other hint goes to the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == QStyle::SH_Table_GridLineColor)
            return int(qRgb(192, 192, 192));
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

// Returns the first entry for the column and ignores nRow, so a later duplicate for the same
// column is never used; nullptr when nothing matches.
const CColorEntry* FirstForColumn(const QList<CColorEntry>& list, int nCol)
{
    for (const CColorEntry& e : list)
        if (e.nCol == nCol)
            return &e;
    return nullptr;
}

// An entry matches its row together with its own column, or with every column when nCol is -1;
// again the first match in list order wins.
const CColorEntry* FirstForItem(const QList<CColorEntry>& list, int nRow, int nCol)
{
    for (const CColorEntry& e : list)
        if (e.nRow == nRow && (e.nCol == -1 || e.nCol == nCol))
            return &e;
    return nullptr;
}

} // namespace

CListCtrlCl::CListCtrlCl(QWidget* pParent)
    : QTableView(pParent)
{
    // One grid style serves every list; it is parented to the application object, so it is deleted
    // with that object and not with any list.
    static CListGridStyle* s_pGridStyle = nullptr;
    if (!s_pGridStyle) {
        s_pGridStyle = new CListGridStyle;
        s_pGridStyle->setParent(qApp);
    }
    setStyle(s_pGridStyle);
    // The header is a member object installed as the view's horizontal header, so all header
    // painting goes through CHeaderCtrlCl.
    setHorizontalHeader(&m_Header);
    m_Header.setParent(this);
    setItemDelegate(new CListCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Rows have one fixed height: sizing them by their contents is linear in
    // the number of rows.
    QHeaderView* pRows = verticalHeader();
    pRows->hide();
    // A minimum of 1 lets SetRowHeight set heights below the style's usual minimum.
    pRows->setMinimumSectionSize(1);
    pRows->setSectionResizeMode(QHeaderView::Fixed);
    m_Header.setSectionResizeMode(QHeaderView::Interactive);
    m_Header.setStretchLastSection(false);
    // Resizing a column to its contents measures at most 100 rows.
    m_Header.setResizeContentsPrecision(100);
    // Puts the initial background into the palette, so the base fill matches m_crBack from the
    // start.
    SetBkColor(m_crBack);
}

void CListCtrlCl::AddColumn(int nPos, const QString& strCaption)
{
    (void)nPos; // the columns come from the model in order; the captions follow them
    // Because nPos is ignored, the caption for column i comes from the i-th call; each new column
    // starts left-aligned ('0').
    m_Header.m_arrHeadText.append(strCaption);
    m_Header.m_strHeadFormat.append(u'0');
    ++m_nColCount;
    m_Header.viewport()->update();
}

void CListCtrlCl::SetRowHeight(int nHeight)
{
    m_nRowHeight = nHeight;
    // A height of zero or less falls back to the style's default section size.
    if (m_nRowHeight > 0)
        verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    else
        verticalHeader()->resetDefaultSectionSize();
}

// Only the per-column and per-item tables are emptied; the default background and text colours
// stay.
void CListCtrlCl::ClearColors()
{
    m_listColBkColor.clear();
    m_listItemBkColor.clear();
    m_listColTextColor.clear();
    m_listItemTextColor.clear();
    viewport()->update();
}

void CListCtrlCl::SetBkColor(const QColor& cr)
{
    m_crBack = cr;
    QPalette pal = palette();
    // Base fills the cell area and Window the rest of the view; m_crBack also seeds
    // CellBackground.
    pal.setColor(QPalette::Base, cr);
    pal.setColor(QPalette::Window, cr);
    setPalette(pal);
    viewport()->update();
}

int CListCtrlCl::GetSelectionMark() const
{
    // Reports the current index's row, which can differ from the selected rows; gives -1 without a
    // selection model or a current index.
    if (!selectionModel())
        return -1;
    const QModelIndex cur = selectionModel()->currentIndex();
    return cur.isValid() ? cur.row() : -1;
}

void CListCtrlCl::SetSelectionMark(int nRow)
{
    if (!model() || !selectionModel())
        return;
    // Any out-of-range row, -1 included, clears both the selection and the current index.
    if (nRow < 0 || nRow >= model()->rowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex idx = model()->index(nRow, 0);
    // Selecting column 0 with the Rows flag selects the whole row and makes it current.
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CListCtrlCl::EnsureRowVisible(int nRow)
{
    // Does nothing without a model or for a row out of range.
    if (!model() || nRow < 0 || nRow >= model()->rowCount())
        return;
    // New rows: lay them out and size the scroll bars before measuring.
    doItemsLayout();
    updateGeometries();
    scrollTo(model()->index(nRow, 0), QAbstractItemView::EnsureVisible);
}

QColor CListCtrlCl::CellBackground(int nRow, int nCol, bool bSelected) const
{
    // Selected cells always show the palette's active highlight and ignore every colour table.
    if (bSelected)
        return palette().color(QPalette::Active, QPalette::Highlight);
    QColor cr = m_crBack;
    if (const CColorEntry* p = FirstForColumn(m_listColBkColor, nCol))
        cr = p->cr;
    // The model's row colour is the row's own entry: it was added first.
    bool bRowColor = false;
    if (model()) {
        const QVariant v = model()->data(model()->index(nRow, nCol), CPointListModel::RowColorRole);
        if (v.isValid()) {
            const unsigned rgb = v.toUInt();
            // NO_ROW_COLOR marks a row with no colour of its own; other 0xRRGGBB values get full
            // alpha, so 0x00FF00 becomes opaque green.
            if (rgb != NO_ROW_COLOR) {
                cr = QColor::fromRgb(QRgb(0xFF000000u | rgb));
                bRowColor = true;
            }
        }
    }
    // Precedence runs default, then column entry, then either the model's row colour or, only
    // without one, the item entry. A column set to grey with a red model row paints red, and an
    // item entry for that row is ignored.
    if (!bRowColor)
        if (const CColorEntry* p = FirstForItem(m_listItemBkColor, nRow, nCol))
            cr = p->cr;
    return cr;
}

QColor CListCtrlCl::CellTextColor(int nRow, int nCol) const
{
    QColor cr = m_crTextColor;
    // Text colour runs default, then the first column entry, then the first item entry, so an item
    // entry beats its column's entry.
    if (const CColorEntry* p = FirstForColumn(m_listColTextColor, nCol))
        cr = p->cr;
    if (const CColorEntry* p = FirstForItem(m_listItemTextColor, nRow, nCol))
        cr = p->cr;
    return cr;
}

bool CListCtrlCl::viewportEvent(QEvent* pEvent)
{
    // Only resize events of the viewport emit the width; every event still goes on to the base
    // class.
    if (pEvent->type() == QEvent::Resize)
        emit viewportWidthChanged(viewport()->width());
    return QTableView::viewportEvent(pEvent);
}

void CListCtrlCl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // The base handling runs first; a double click outside any row emits nothing.
    QTableView::mouseDoubleClickEvent(pEvent);
    const QModelIndex idx = indexAt(pEvent->position().toPoint());
    if (idx.isValid())
        emit rowDoubleClicked(idx.row());
}

void CListCtrlCl::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // Only a right click on a row asks for the row's menu; a menu asked for
    // from the keyboard is swallowed.
    const QModelIndex idx = indexAt(pEvent->pos());
    if (idx.isValid() && pEvent->reason() == QContextMenuEvent::Mouse)
        emit rowRightClicked(idx.row(), pEvent->globalPos());
    // The event is accepted in every case, so it never reaches a parent widget.
    pEvent->accept();
}

// CListCellDelegate ------------------------------------------------------------

CListCellDelegate::CListCellDelegate(CListCtrlCl* pList)
    : QStyledItemDelegate(pList), m_pList(pList)
{
}

void CListCellDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const int nRow = index.row();
    const int nCol = index.column();
    const bool bSelected = option.state & QStyle::State_Selected;
    pPainter->save();
    pPainter->setClipRect(option.rect);
    // The delegate paints everything itself and never calls the base paint, so selection shows
    // only through CellBackground's highlight and no focus frame is drawn.
    pPainter->fillRect(option.rect, m_pList->CellBackground(nRow, nCol, bSelected));

    // Cells share the header's per-column alignment characters, indexed by column; a missing
    // character means left.
    const QChar chFormat = nCol < m_pList->m_Header.m_strHeadFormat.size()
        ? m_pList->m_Header.m_strHeadFormat.at(nCol)
        : u'0';
    int nAlign = Qt::AlignTop | Qt::TextSingleLine;
    nAlign |= chFormat == u'0' ? Qt::AlignLeft : chFormat == u'2' ? Qt::AlignRight : Qt::AlignHCenter;

    int nTextHeight = 0;
    pPainter->setFont(CellFont(nTextHeight));
    pPainter->setPen(m_pList->CellTextColor(nRow, nCol));
    // Text is inset 2 px on both sides and centred vertically the same way as the header captions:
    // a 20 px row with 14 px text moves down 3 px.
    QRect rcText = option.rect.adjusted(2, 0, -2, 0);
    rcText.translate(0, (rcText.height() - nTextHeight) / 2);
    pPainter->drawText(rcText, nAlign, index.data(Qt::DisplayRole).toString());
    pPainter->restore();
}

const QFont& CListCellDelegate::CellFont(int& nTextHeight) const
{
    // The cached font is rebuilt only when the list's size fields differ from those it was built
    // with; the initial -1 values force a build on first use.
    if (m_nFontHeight != m_pList->m_nFontHeight || m_nFontWidth != m_pList->m_nFontWidth) {
        m_nFontHeight = m_pList->m_nFontHeight;
        m_nFontWidth = m_pList->m_nFontWidth;
        m_font = SongFont(m_nFontHeight, m_nFontWidth);
        m_nTextHeight = QFontMetrics(m_font).height();
    }
    nTextHeight = m_nTextHeight;
    return m_font;
}

QSize CListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A positive m_nRowHeight overrides the height; the width stays as the base class gives it.
    if (m_pList->m_nRowHeight > 0)
        size.setHeight(m_pList->m_nRowHeight);
    return size;
}
