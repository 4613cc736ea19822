/*
 * Builds the check results dock around its own CCheckMessageModel: a kind filter box, copy and
 * export buttons and a read-only table. Entries are tracked by message number rather than by row,
 * through MessageAt and RowOf, so the current entry can be found again after the filter changes
 * the rows. Clicks and current-row moves emit entryActivated, double clicks and Enter emit
 * entryOpened, and m_bQuiet keeps the panel's own moves silent. Every model reset refills the kind
 * box with counts and retitles the dock when the model's generation changed.
 */
#include "panels/CheckPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CCheckPanel::CCheckPanel(QWidget* pParent)
    : QDockWidget(pParent)
{
    setObjectName(QStringLiteral("checkPanel"));
    setWindowTitle(TitleText());
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    auto* pBody = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pBody);
    pLayout->setContentsMargins(4, 2, 4, 4);
    pLayout->setSpacing(2);

    auto* pBar = new QHBoxLayout;
    auto* pKindLabel = new QLabel(tr("类别:"), pBody);
    m_pKindBox = new QComboBox(pBody);
    m_pKindBox->setObjectName(QStringLiteral("checkKind"));
    m_pKindBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pKindLabel->setBuddy(m_pKindBox);
    m_pCopyButton = new QToolButton(pBody);
    m_pCopyButton->setObjectName(QStringLiteral("checkCopy"));
    m_pCopyButton->setText(tr("复制"));
    m_pCopyButton->setToolTip(tr("复制选中的检查结果 (Ctrl+C)"));
    m_pExportButton = new QToolButton(pBody);
    m_pExportButton->setObjectName(QStringLiteral("checkExport"));
    m_pExportButton->setText(tr("导出检查结果..."));
    m_pExportButton->setToolTip(tr("把全部检查结果导出为CSV文件"));
    pBar->addWidget(pKindLabel);
    pBar->addWidget(m_pKindBox);
    pBar->addStretch(1);
    pBar->addWidget(m_pCopyButton);
    pBar->addWidget(m_pExportButton);
    pLayout->addLayout(pBar);

    m_pView = new QTableView(pBody);
    m_pView->setObjectName(QStringLiteral("checkView"));
    m_pView->setModel(&m_model);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setWordWrap(false);
    m_pView->setTextElideMode(Qt::ElideRight);
    m_pView->setAlternatingRowColors(true);
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows of one height: a million entries scroll like ten.
    QHeaderView* pRows = m_pView->verticalHeader();
    pRows->setSectionResizeMode(QHeaderView::Fixed);
    pRows->setDefaultSectionSize(m_pView->fontMetrics().height() + 6);
    pRows->hide();
    QHeaderView* pColumns = m_pView->horizontalHeader();
    pColumns->setSectionResizeMode(QHeaderView::Interactive);
    pColumns->setStretchLastSection(true);
    pColumns->setHighlightSections(false);
    // nChar is the advance of one wide character of the view's font and serves as the unit of the
    // column widths: 5 of them for the row column, 12 for the name column.
    const int nChar = m_pView->fontMetrics().horizontalAdvance(QChar(0x4E2D));
    m_pView->setColumnWidth(CHECK_COL_ROW, nChar * 5);
    m_pView->setColumnWidth(CHECK_COL_NAME, nChar * 12);
    // Wide enough for every kind's title in the user's language (seven ideographs in Chinese).
    int nKindWidth = nChar * 7;
    // Walks every kind by value from UnreadLine to UnknownName; a title wider than seven units
    // widens the column to the title plus one unit of slack, e.g. a title 9 units wide gives 10.
    for (int k = int(ECheckKind::UnreadLine); k <= int(ECheckKind::UnknownName); ++k) {
        const int nTitle = m_pView->fontMetrics().horizontalAdvance(CheckKindTitle(ECheckKind(k)));
        if (nTitle > nChar * 7)
            nKindWidth = std::max(nKindWidth, nTitle + nChar);
    }
    m_pView->setColumnWidth(CHECK_COL_KIND, nKindWidth);
    // The filter on the view takes Return and Enter before the view handles them (see
    // eventFilter).
    m_pView->installEventFilter(this);
    pLayout->addWidget(m_pView, 1);
    setWidget(pBody);

    auto* pCopy = new QAction(tr("复制"), m_pView);
    pCopy->setShortcut(QKeySequence::Copy);
    // With this context the shortcut fires only while the view or one of its children has focus;
    // the same action is reused in the context menu.
    pCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_pView->addAction(pCopy);
    connect(pCopy, &QAction::triggered, this, &CCheckPanel::CopySelected);
    connect(m_pCopyButton, &QToolButton::clicked, this, &CCheckPanel::CopySelected);
    connect(m_pExportButton, &QToolButton::clicked, this, &CCheckPanel::exportRequested);
    connect(m_pView, &QTableView::customContextMenuRequested, this, [this, pCopy](const QPoint& pt) {
        // No menu over an empty table; the export entry borrows the button's text and emits the
        // same signal.
        if (m_model.rowCount() == 0)
            return;
        QMenu menu(this);
        menu.addAction(pCopy);
        menu.addAction(m_pExportButton->text(), this, &CCheckPanel::exportRequested);
        menu.exec(m_pView->viewport()->mapToGlobal(pt));
    });

    connect(m_pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (cur.isValid() && !m_bQuiet)
                    emit entryActivated(m_model.MessageAt(cur.row()));
            });
    // A click reports the entry even when its row was already current, which currentRowChanged
    // would not.
    connect(m_pView, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit entryActivated(m_model.MessageAt(index.row())); });
    connect(m_pView, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { emit entryOpened(m_model.MessageAt(index.row())); });
    // activated fires only on the user's choice. The current message is remembered before the
    // filter changes the rows and made current again by number when the new filter still shows it.
    connect(m_pKindBox, &QComboBox::activated, this, [this](int nIndex) {
        const int nCurrent = CurrentMessage();
        m_model.SetKindFilter(m_pKindBox->itemData(nIndex).toInt());
        if (nCurrent >= 0)
            SetCurrentMessage(nCurrent);
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CCheckPanel::OnMessagesReset);
    // Fills the box once for the empty model; later fills come from modelReset.
    FillKindBox();
}

QString CCheckPanel::TitleText() const
{
    QString str = tr("检查结果");
    const std::vector<ECheckKind> arrKinds = m_model.Kinds();
    if (arrKinds.empty())
        return str;
    // Each kind in Kinds() adds its title and count in that order, e.g. " (A 3, B 1)" after the
    // base title.
    QStringList arrCounts;
    for (ECheckKind nKind : arrKinds)
        arrCounts << tr("%1 %2").arg(CheckKindTitle(nKind)).arg(m_model.CountOf(nKind));
    return str + QStringLiteral(" (") + arrCounts.join(QStringLiteral(", ")) + u')';
}

void CCheckPanel::OnMessagesReset()
{
    // m_nShownGeneration starts at all ones, so the first reset always sets the title; a reset
    // with an unchanged generation keeps it, while the kind box is refilled on every reset.
    if (m_nShownGeneration != m_model.Generation()) {
        m_nShownGeneration = m_model.Generation();
        setWindowTitle(TitleText());
    }
    FillKindBox();
}

void CCheckPanel::FillKindBox()
{
    // The box's signals are blocked while it is cleared and refilled, so the rebuild emits
    // nothing.
    const QSignalBlocker block(m_pKindBox);
    m_pKindBox->clear();
    m_pKindBox->addItem(tr("全部 (%1)").arg(m_model.Count()), CCheckMessageModel::ALL_KINDS);
    for (ECheckKind nKind : m_model.Kinds())
        m_pKindBox->addItem(tr("%1 (%2)").arg(CheckKindTitle(nKind)).arg(m_model.CountOf(nKind)), int(nKind));
    const int nIndex = m_pKindBox->findData(m_model.KindFilter());
    // Item 0 is always 全部; it is shown when the filtered kind is not among the items.
    m_pKindBox->setCurrentIndex(nIndex < 0 ? 0 : nIndex);
}

int CCheckPanel::CurrentMessage() const
{
    const QModelIndex cur = m_pView->currentIndex();
    return cur.isValid() ? m_model.MessageAt(cur.row()) : -1;
}

bool CCheckPanel::SetCurrentMessage(int nMessage)
{
    const int nRow = m_model.RowOf(nMessage);
    if (nRow < 0)
        return false;
    const QModelIndex index = m_model.index(nRow, 0);
    // m_bQuiet is raised only across setCurrentIndex, whose currentRowChanged the constructor's
    // handler then ignores; ClearAndSelect with Rows leaves just this row selected.
    m_bQuiet = true;
    m_pView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_bQuiet = false;
    m_pView->scrollTo(index);
    return true;
}

bool CCheckPanel::Step(int nStep)
{
    const int nRows = m_model.rowCount();
    if (nRows == 0)
        return false;
    const QModelIndex cur = m_pView->currentIndex();
    int nRow;
    if (!cur.isValid())
        nRow = nStep >= 0 ? 0 : nRows - 1;
    else
        nRow = int(((qint64(cur.row()) + nStep) % nRows + nRows) % nRows);
    const int nMessage = m_model.MessageAt(nRow);
    SetCurrentMessage(nMessage);
    // SetCurrentMessage is silent, so the activation is emitted here.
    emit entryActivated(nMessage);
    return true;
}

std::vector<int> CCheckPanel::SelectedMessages() const
{
    std::vector<int> arrMessages;
    // A selection can hold several ranges; each row in them is mapped to its message.
    for (const QItemSelectionRange& range : m_pView->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            arrMessages.push_back(m_model.MessageAt(r));
    // With nothing selected the current entry stands in.
    if (arrMessages.empty()) {
        if (const int nCurrent = CurrentMessage(); nCurrent >= 0)
            arrMessages.push_back(nCurrent);
    }
    // Sorted by message number with duplicates dropped.
    std::sort(arrMessages.begin(), arrMessages.end());
    arrMessages.erase(std::unique(arrMessages.begin(), arrMessages.end()), arrMessages.end());
    return arrMessages;
}

void CCheckPanel::CopySelected()
{
    const std::vector<int> arrMessages = SelectedMessages();
    if (arrMessages.empty())
        return;
    QApplication::clipboard()->setText(m_model.CopyText(arrMessages));
}

bool CCheckPanel::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pView && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Return or Enter without modifiers is consumed even when no entry is current, so the view
        // never handles it; every other event goes on to the base filter.
        if ((pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) && pKey->modifiers() == Qt::NoModifier) {
            if (const int nCurrent = CurrentMessage(); nCurrent >= 0)
                emit entryOpened(nCurrent);
            return true;
        }
    }
    return QDockWidget::eventFilter(pObject, pEvent);
}
