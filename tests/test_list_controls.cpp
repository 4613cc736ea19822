// The owner-drawn list and its gradient header, painted offscreen.
#include "support/QStringPrint.h"
#include "controls/ListCtrlCl.h"
#include "files/PointListModel.h"

#include <QApplication>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Rows of text with a background colour for row 1 (a house row), as the
// point list's model gives them.
class CRowsModel : public QAbstractTableModel
{
public:
    explicit CRowsModel(int nRows) : m_nRows(nRows) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_nRows; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return LIST_COLUMN_COUNT; }
    QVariant data(const QModelIndex& index, int nRole) const override
    {
        if (nRole == Qt::DisplayRole)
            return index.column() == COL_NAME ? QStringLiteral("A%1").arg(index.row()) : QString();
        if (nRole == CPointListModel::RowColorRole)
            return index.row() == 1 ? 0x260099u : NO_ROW_COLOR;
        return QVariant();
    }

private:
    int m_nRows;
};

// A list set up as the main window sets up its point list.
class ListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_list.setModel(&m_model);
        m_list.SetBkColor(QColor(128, 128, 128));
        CHeaderCtrlCl& header = m_list.m_Header;
        header.m_R = header.m_G = header.m_B = 128;
        header.m_fHeight = 1.5f;
        header.m_nFontHeight = 16;
        header.m_crText = QColor(255, 255, 0);
        m_list.SetRowHeight(25);
        m_list.m_crTextColor = QColor(0, 255, 255);
        m_list.m_nFontHeight = 15;
        for (int i = 0; i < LIST_COLUMN_COUNT; ++i)
            m_list.AddColumn(i, CPointListModel::ColumnTitles().at(i));
        m_list.resize(900, 300);
        m_list.show();
        QApplication::processEvents();
    }

    CRowsModel m_model{3};
    CListCtrlCl m_list;
};

TEST_F(ListTest, RowsHaveAFixedHeightAndTheHeaderIsOneAndAHalfTimesHigh)
{
    EXPECT_EQ(m_list.rowHeight(0), 25);
    EXPECT_EQ(m_list.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(m_list.m_nColCount, 9);
    EXPECT_EQ(m_list.m_Header.m_strHeadFormat, QStringLiteral("000000000"));

    QHeaderView plain(Qt::Horizontal);
    plain.setModel(&m_model);
    EXPECT_EQ(m_list.m_Header.sizeHint().height(), int(float(plain.sizeHint().height()) * 1.5f));
    EXPECT_EQ(m_list.m_Header.height(), m_list.m_Header.sizeHint().height());
}

TEST_F(ListTest, CellsTakeTheRowColourAndTheCyanText)
{
    EXPECT_EQ(m_list.CellBackground(0, 3, false), QColor(128, 128, 128));
    EXPECT_EQ(m_list.CellBackground(1, 3, false), QColor(38, 0, 153));
    EXPECT_EQ(m_list.CellTextColor(1, 3), QColor(0, 255, 255));
    // The selection fills with the highlight but keeps the list's text colour.
    EXPECT_EQ(m_list.CellBackground(1, 3, true), m_list.palette().color(QPalette::Active, QPalette::Highlight));

    // The first matching entry wins: a later entry for column 2 never shows.
    m_list.m_listItemBkColor.append({0, -1, QColor(1, 2, 3)});
    m_list.m_listItemBkColor.append({0, 2, QColor(4, 5, 6)});
    EXPECT_EQ(m_list.CellBackground(0, 2, false), QColor(1, 2, 3));
    m_list.ClearColors();
    EXPECT_EQ(m_list.CellBackground(0, 2, false), QColor(128, 128, 128));

    // What is painted: the right end of column 3 (no text there) of rows 0 and 1.
    const QImage img = m_list.viewport()->grab().toImage();
    const int x = m_list.columnViewportPosition(3) + m_list.columnWidth(3) - 3;
    EXPECT_EQ(QColor(img.pixel(x, m_list.rowViewportPosition(0) + 12)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(img.pixel(x, m_list.rowViewportPosition(1) + 12)), QColor(38, 0, 153));
}

TEST_F(ListTest, HeaderPaintsItsGradientOnePixelRowAtATime)
{
    const QImage img = m_list.m_Header.grab().toImage();
    const int x = m_list.columnViewportPosition(8) + m_list.columnWidth(8) - 4; // right of the caption
    const int nHeight = m_list.m_Header.height();
    ASSERT_GT(nHeight, 17);
    for (int k = 0; k < nHeight; ++k) {
        const int c = std::max(128 - 8 * k, 0);
        EXPECT_EQ(QColor(img.pixel(x, k)), QColor(c, c, c)) << k;
    }
    // The area right of the last column carries the same gradient.
    if (img.width() > m_list.columnViewportPosition(8) + m_list.columnWidth(8) + 2) {
        EXPECT_EQ(QColor(img.pixel(img.width() - 2, 3)), QColor(104, 104, 104));
    }

    CHeaderCtrlCl header; // the defaults: 171, 199, 235, step 8
    EXPECT_EQ(header.GradientColor(0), QColor(171, 199, 235));
    EXPECT_EQ(header.GradientColor(19), QColor(19, 47, 83));
    EXPECT_EQ(header.GradientColor(30), QColor(0, 0, 0));
}

TEST_F(ListTest, HeaderAreaRightOfTheLastHeadingStartsOnePixelAfterItsEdge)
{
    // Every heading leaves its first pixel column unpainted; the area right of
    // the last heading leaves the column at that heading's right edge, so the
    // last heading keeps the same one-pixel gap on its right.
    for (int i = 0; i < LIST_COLUMN_COUNT; ++i)
        m_list.SetColumnWidth(i, 60);
    QApplication::processEvents();
    const QImage img = m_list.m_Header.grab().toImage();
    const int nEdge = m_list.columnViewportPosition(8) + m_list.columnWidth(8);
    ASSERT_LT(nEdge + 1, img.width());
    const QColor crGap = QColor(img.pixel(m_list.columnViewportPosition(8), 3));
    ASSERT_NE(crGap, QColor(104, 104, 104));
    EXPECT_EQ(QColor(img.pixel(nEdge - 1, 3)), QColor(104, 104, 104)); // the heading's last column
    EXPECT_NE(QColor(img.pixel(nEdge, 3)), QColor(104, 104, 104));     // its right edge
    EXPECT_EQ(QColor(img.pixel(nEdge + 1, 3)), QColor(104, 104, 104)); // the area beyond
}

TEST(ListModelView, AMillionRowsNeedNoPerRowWork)
{
    CRowsModel model(1000000);
    CListCtrlCl list;
    list.setModel(&model);
    list.SetRowHeight(25);
    list.resize(800, 600);
    list.show();
    QApplication::processEvents();
    list.scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(list.rowViewportPosition(999999) + 25 <= list.viewport()->height(), true);
    EXPECT_EQ(list.verticalHeader()->length(), 25 * 1000000);
}

} // namespace
