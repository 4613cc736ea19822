// The main window: its parts and their layout, the commands and their state,
// the check messages, the view commands and the settings.
#include "app/TqStakoraDlg.h"
#include "graph/ProfileGraph.h"

#include "app/CommandTable.h"
#include "app/FindBar.h"
#include "app/Language.h"
#include "app/QtUserPrompt.h"
#include "app/ToolbarImages.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/StakoraSetup.h"
#include "dialogs/UserPrompt.h"
#include "files/StakoraSettings.h"
#include "model/Vocabulary.h"
#include "panels/CheckPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

// Q_INIT_RESOURCE registers the compiled "stakora" resources so the ":/res/..." paths used by the
// constructor resolve. It is wrapped in a plain function at global scope because the macro cannot
// be used inside a namespace.
static void InitStakoraResources()
{
    Q_INIT_RESOURCE(stakora);
}

namespace {


// A text of the command table in the user's language.
QString Text(const char* psz)
{
    // Uses the context "CTqStakoraDlg", so command-table texts share translations with the
    // window's own tr() calls.
    return QCoreApplication::translate("CTqStakoraDlg", psz);
}

// Where DH.ini is kept, when not in the usual folders.
QString& SettingsExeDirOverride()
{
    // A function-local static shared by every window in the process. SetSettingsFolders writes it;
    // empty means the CStakoraSettings default folder is used.
    static QString s;
    return s;
}

QString& SettingsConfigDirOverride()
{
    static QString s;
    return s;
}

QString SettingsExeDir()
{
    const QString& s = SettingsExeDirOverride();
    // An empty override falls back to the standard folder, so SetSettingsFolders("", "") restores
    // the defaults.
    return s.isEmpty() ? CStakoraSettings::SettingsExeDir() : s;
}

QString SettingsConfigDir()
{
    const QString& s = SettingsConfigDirOverride();
    return s.isEmpty() ? CStakoraSettings::SettingsConfigDir() : s;
}

// The area below the toolbar that holds the graph and the list; the window
// lays them out again whenever it changes size.
class CWorkArea : public QWidget
{
public:
    // fnLayout runs after every resize of the area, including the first one caused by the window's
    // resize(1024, 700).
    CWorkArea(QWidget* pParent, std::function<void()> fnLayout)
        : QWidget(pParent), m_fnLayout(std::move(fnLayout))
    {
    }

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        // The base handler runs first, so width() and height() already hold the new size when the
        // layout reads them.
        QWidget::resizeEvent(pEvent);
        m_fnLayout();
    }

private:
    std::function<void()> m_fnLayout;
};

} // namespace

// The window ------------------------------------------------------------------------

CTqStakoraDlg::CTqStakoraDlg(CUserPrompt* pPrompt, QWidget* pParent)
    : QMainWindow(pParent),
      m_strTitle(tr("泰启电力数据转换软件 V2.01"))
{
    InitStakoraResources();
    // Without a caller's prompt the window makes its own. m_pOwnPrompt keeps it alive for the
    // window's lifetime, and everything else uses m_pPrompt only.
    if (!pPrompt) {
        m_pOwnPrompt = std::make_unique<CQtUserPrompt>(this);
        pPrompt = m_pOwnPrompt.get();
    }
    m_pPrompt = pPrompt;
    // The graph reads the document's point data through this pointer. The destructor sets it back
    // to nullptr.
    m_graph.SetData(&m_doc.Data());

    // The lambda reads m_bGraphAbove at each resize, so a layout chosen by OnSwitchLayout or
    // LoadSettings stays in force.
    m_pWorkArea = new CWorkArea(this, [this]() { LayoutWindow(m_bGraphAbove); });
    setCentralWidget(m_pWorkArea);
    m_graph.setParent(m_pWorkArea);
    // Stays hidden until the first LayoutWindow call shows it at its place.
    m_graph.hide();
    m_wndList.setParent(m_pWorkArea);

    // The hidden Cancel button (id 2): the exit command.
    m_pCancelButton = new QPushButton(QStringLiteral("Cancel"), m_pWorkArea);
    // Neither default nor auto-default, so pressing Enter in the window does not trigger the exit
    // command.
    m_pCancelButton->setAutoDefault(false);
    m_pCancelButton->setDefault(false);
    m_pCancelButton->hide();
    // Goes through OnCommand, so exit gets the same enabled check and message batch as any menu
    // command.
    connect(m_pCancelButton, &QPushButton::clicked, this, [this]() { OnCommand(ID_EXIT); });

    // Menus come before the toolbar: MakeAction caches one action per id, so a toolbar button
    // reuses the menu's QAction and shares its enabled and checked state.
    CreateMenus();
    CreateToolBar();
    CreateAccelerators();
    m_pFindBar = new CFindBar(this);
    addToolBar(Qt::BottomToolBarArea, m_pFindBar);
    m_pFindBar->hide();
    connect(m_pFindBar, &CFindBar::findNext, this, [this]() { FindName(true); });
    connect(m_pFindBar, &CFindBar::findPrevious, this, [this]() { FindName(false); });
    // A point file dropped on the window opens (with Ctrl held: merges).
    setAcceptDrops(true);
    CreateCheckPanel();
    CreateProfileView();

    const QIcon icon(QStringLiteral(":/res/icon128.png"));
    setWindowIcon(icon);
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/cursor147.png")), 1, 1));
    setContextMenuPolicy(Qt::NoContextMenu);

    // Must come before the layout and the command state: it sets m_bGraphAbove, the panel flag and
    // the profile flags those read.
    LoadSettings();
    SetupPointList();
    ConnectDocument();
    UpdateTitle();
    // Runs only after the menus, the toolbar and the document signals exist, because it looks
    // actions up by id.
    UpdateCommandUI();
    ShowMouseMode();
    // This resize reaches the work area and triggers the first LayoutWindow, which creates the
    // graph's placement.
    resize(1024, 700);
}

CTqStakoraDlg::~CTqStakoraDlg()
{
    // The history and the document go with the window: nothing of theirs
    // is to be shown any more.
    m_history.Stack().disconnect(this);
    // Without these disconnects, signals emitted while the members are being destroyed would run
    // lambdas on a half-destroyed window.
    m_doc.disconnect(this);
    // Saved while the window still exists, because saveGeometry() and saveState() read it.
    SaveSettings();
    // The graph and the list are members: take them out of the widget tree
    // before the work area that holds them goes.
    m_graph.setParent(nullptr);
    m_wndList.setParent(nullptr);
    m_graph.SetData(nullptr);
    // The list shows the document's rows: let it go before the document does.
    m_wndList.setModel(nullptr);
}

void CTqStakoraDlg::ConnectDocument()
{
    // Messages are only collected here. ShowPendingMessages shows them when the outermost
    // CMessageBatch ends.
    connect(&m_doc, &CStakoraDoc::messageReported, this,
            [this](const CCheckMessage& msg) { m_arrPending.push_back(msg); });
    connect(&m_doc, &CStakoraDoc::checkStarted, this, [this]() { m_bBatchChecked = true; });
    // A new path changes both the title and whether the three exports are enabled.
    connect(&m_doc, &CStakoraDoc::filePathChanged, this, [this]() {
        UpdateTitle();
        UpdateCommandUI();
    });
    connect(&m_doc, &CStakoraDoc::pointsReloaded, this, [this]() { OnPointsReloaded(); });
    connect(&m_doc, &CStakoraDoc::pointsReordered, this, [this]() {
        // The rows were filled again: no current row, nothing marked.
        m_graph.ClearCurPos();
        UpdateProfile(false);
    });
    QUndoStack& stack = m_history.Stack();
    // Both signals change what undo and redo can do and how their entries are labelled.
    connect(&stack, &QUndoStack::indexChanged, this, [this]() { UpdateCommandUI(); });
    connect(&stack, &QUndoStack::cleanChanged, this, [this]() { UpdateCommandUI(); });
}

void CTqStakoraDlg::OnPointsReloaded()
{
    // The graph colours its points by type; records know their point's index.
    QVector<qint8> arrTypes(m_doc.Data().m_arrDHPT.size(), qint8(PT_UNKNOWN));
    for (const POWSTAKE_PNT_PROP& rec : m_doc.Points())
        if (rec.nSeqNo >= 0 && rec.nSeqNo < arrTypes.size())
            arrTypes[rec.nSeqNo] = qint8(rec.nType);
    m_graph.SetPointTypes(std::move(arrTypes));
    // The new rows have no current row yet: nothing is marked.
    m_graph.ClearCurPos();
    m_graph.vRedraw(0);
    // true: the profile's height flags are reported as messages too.
    UpdateProfile(true);
}

QAction* CTqStakoraDlg::MakeAction(int nId)
{
    // One QAction per id, created on first use. Later calls for the same id return the same
    // object.
    QAction* pAction = m_mapActions.value(nId, nullptr);
    if (!pAction) {
        const CCommand* pCommand = FindCommand(nId);
        // The menu text comes from the table when the command has one, else from its tooltip text.
        pAction = new QAction(pCommand && pCommand->pszMenu ? Text(pCommand->pszMenu) : ToolTipText(nId), this);
        pAction->setData(nId);
        // Icons are for the toolbar only, so menu entries show text alone.
        pAction->setIconVisibleInMenu(false);
        const QString strTip = ToolTipText(nId);
        if (!strTip.isEmpty())
            pAction->setToolTip(strTip);
        // The id is captured by value, so each action runs its own command through OnCommand.
        connect(pAction, &QAction::triggered, this, [this, nId]() { OnCommand(nId); });
        m_mapActions.insert(nId, pAction);
    }
    return pAction;
}

void CTqStakoraDlg::CreateMenus()
{
    QMenuBar* pBar = menuBar();
    for (const CMenuLayout& layout : MenuLayout()) {
        QMenu* pMenu = pBar->addMenu(Text(layout.pszTitle));
        for (int nId : layout.arrIds) {
            // Id 0 in a menu layout stands for a separator.
            if (nId == 0) {
                pMenu->addSeparator();
            } else if (nId == ID_FILE_RECENT) {
                // The files opened last: a submenu made when it opens.
                QMenu* pRecent = pMenu->addMenu(Text(FindCommand(nId)->pszMenu));
                pRecent->setObjectName(QStringLiteral("recentfiles"));
                pRecent->setToolTipsVisible(true);
                // The recent-files submenu is refilled each time it is about to open, so it always
                // shows the current m_arrRecent.
                connect(pRecent, &QMenu::aboutToShow, this, [this, pRecent]() { ShowRecentMenu(pRecent); });
            } else if (nId == ID_HELP_LANGUAGE) {
                CreateLanguageMenu(pMenu);
            } else {
                pMenu->addAction(MakeAction(nId));
            }
        }
    }
}

// Help → Language: the same words in every language, each language in its
// own words, so that a user who cannot read the window finds it.
void CTqStakoraDlg::CreateLanguageMenu(QMenu* pParent)
{
    // The title is not translated, so it reads the same whatever language the window is in.
    QMenu* pMenu = pParent->addMenu(QStringLiteral("Language"));
    pMenu->setObjectName(QStringLiteral("language"));
    auto* pGroup = new QActionGroup(pMenu);
    const struct
    {
        int nId;
        const char* pszCode;
        QString strName;
    } languages[] = {
        {ID_LANGUAGE_CHINESE, UI_LANGUAGE_CHINESE, QStringLiteral("中文")},
        {ID_LANGUAGE_ENGLISH, UI_LANGUAGE_ENGLISH, QStringLiteral("English")},
    };
    for (const auto& language : languages) {
        QAction* pAction = pMenu->addAction(language.strName);
        pAction->setData(language.nId);
        pAction->setCheckable(true);
        // Checks the language now in use. The QActionGroup keeps the two entries exclusive.
        pAction->setChecked(CurrentUiLanguage() == QLatin1String(language.pszCode));
        pGroup->addAction(pAction);
        const QString strCode = QLatin1String(language.pszCode);
        connect(pAction, &QAction::triggered, this, [this, strCode]() { ChooseLanguage(strCode); });
    }
}

void CTqStakoraDlg::ChooseLanguage(const QString& strCode)
{
    // The window is built in one language; the choice is kept for the next start.
    if (QDir().mkpath(SettingsConfigDir()))
        SaveUiLanguage(UserConfigPath(), strCode);
    // Picking the language already in use shows no notice.
    if (strCode == CurrentUiLanguage())
        return;
    m_pPrompt->MessageBox(QStringLiteral("所选的语言在程序下次启动时生效。\r\n"
                                         "The chosen language takes effect at the next start."),
                          QStringLiteral("Language"), MB_OK | MB_ICONINFORMATION);
}

void CTqStakoraDlg::CreateToolBar()
{
    m_pToolBar = new QToolBar(tr("工具栏"), this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar131"));
    m_pToolBar->setIconSize(QSize(TOOL_IMAGE_SIZE, TOOL_IMAGE_SIZE));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setContentsMargins(4, 4, 0, 0);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    // All TOOL_IMAGE_COUNT images are drawn once per state. Commands then index them by their
    // nImage.
    for (int k = 0; k < TOOL_IMAGE_COUNT; ++k) {
        m_imgToolNormal.append(ToolImage(k, TOOL_IMAGE_NORMAL));
        m_imgToolDisabled.append(ToolImage(k, TOOL_IMAGE_DISABLED));
        m_imgToolHot.append(ToolImage(k, TOOL_IMAGE_HOT));
    }
    for (int nId : TOOLBAR_ENTRIES) {
        if (nId == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        const CCommand* pCommand = FindCommand(nId);
        // -1 for an unknown command. QVector::value(-1) returns a null pixmap, so such a button
        // gets an empty icon rather than an out-of-range read.
        const int k = pCommand ? pCommand->nImage : -1;
        QAction* pAction = MakeAction(nId);
        QIcon icon;
        icon.addPixmap(m_imgToolNormal.value(k), QIcon::Normal);
        icon.addPixmap(m_imgToolDisabled.value(k), QIcon::Disabled);
        // The hot image serves both the Active (hovered) and the Selected mode.
        icon.addPixmap(m_imgToolHot.value(k), QIcon::Active);
        icon.addPixmap(m_imgToolHot.value(k), QIcon::Selected);
        pAction->setIcon(icon);
        m_pToolBar->addAction(pAction);
        // widgetForAction gives the button made for the action. Its tooltip is set directly here,
        // so UpdateCommandUI also updates it on the button.
        if (QWidget* pButton = m_pToolBar->widgetForAction(pAction)) {
            pButton->setToolTip(ToolTipText(nId));
            // Names like "tool57" let a button be found by its command id.
            pButton->setObjectName(QStringLiteral("tool%1").arg(nId));
        }
    }
}

void CTqStakoraDlg::CreateAccelerators()
{
    for (const CCommand& c : CommandTable()) {
        for (const QKeyCombination& key : c.keys) {
            // Every key of every table row becomes its own window-wide shortcut, including
            // commands that have no menu or toolbar entry.
            QShortcut* pShortcut = new QShortcut(QKeySequence(key), this);
            pShortcut->setContext(Qt::WindowShortcut);
            const int nId = c.nId;
            connect(pShortcut, &QShortcut::activated, this, [this, nId]() { OnCommand(nId); });
        }
    }
}

void CTqStakoraDlg::SetupPointList()
{
    m_wndList.setModel(&m_doc.List());
    m_wndList.SetBkColor(QColor(128, 128, 128));
    CHeaderCtrlCl& header = m_wndList.m_Header;
    // A grey header (128, 128, 128) with yellow text, matching the list's grey background.
    header.m_R = header.m_G = header.m_B = 128;
    header.m_nGradient = 8;
    header.m_fHeight = 1.5f;
    header.m_nFontHeight = 16;
    header.m_nFontWidth = 0;
    header.m_crText = QColor(255, 255, 0);
    m_wndList.SetRowHeight(25);
    m_wndList.m_crTextColor = QColor(0, 255, 255);
    m_wndList.m_nFontHeight = 15;
    m_wndList.m_nFontWidth = 0;
    const QStringList& arrTitles = CPointListModel::ColumnTitles();
    for (int i = 0; i < arrTitles.size(); ++i)
        m_wndList.AddColumn(i, arrTitles.at(i));
    header.updateGeometry();

    CPointListModel& list = m_doc.List();
    connect(m_wndList.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) { OnListItemChanged(cur.isValid() ? cur.row() : -1); });
    connect(&list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // A change only re-marks the graph when it covers the marked row. With the mark on
                // row 4, a change to rows 3–6 refreshes it; a change to rows 0–2 does not.
                const int nCur = m_wndList.GetSelectionMark();
                if (nCur >= topLeft.row() && nCur <= bottomRight.row())
                    OnListItemChanged(nCur);
            });
    // A refill keeps the row that had the selection mark in view (the
    // selection itself is not restored).
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, [this]() {
        // The mark is only saved when the list had rows, and only restored when it has rows
        // afterwards. Otherwise m_nMarkBeforeReset keeps the value of an earlier reset.
        if (m_doc.List().GetItemCount() > 0)
            m_nMarkBeforeReset = m_wndList.GetSelectionMark();
    });
    connect(&list, &QAbstractItemModel::modelReset, this, [this]() {
        if (m_doc.List().GetItemCount() > 0)
            m_wndList.EnsureRowVisible(m_nMarkBeforeReset);
    });
    connect(&header, &QHeaderView::sectionClicked, this, [this](int nCol) { OnListColumnClick(nCol); });
    connect(&m_wndList, &CListCtrlCl::rowDoubleClicked, this, [this](int nRow) { OnListDblClick(nRow); });
    connect(&m_wndList, &CListCtrlCl::rowRightClicked, this,
            [this](int nRow, const QPoint& pt) { OnListRClick(nRow, pt); });
    // A new viewport width, for example when a vertical scroll bar appears, spreads the columns
    // again.
    connect(&m_wndList, &CListCtrlCl::viewportWidthChanged, this, [this](int) { ApplyColumnWidths(); });
}

QVector<int> CTqStakoraDlg::ColumnWidths(int W)
{
    // Nine columns in 18 parts (1 + 7×2 + 3). For W = 900 this gives 50, seven columns of 100, and
    // 150. Integer division can leave a few pixels over: W = 1000 gives 55, 111 ×7 and 166, which
    // sum to 998.
    return {W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 3 * W / 18};
}

void CTqStakoraDlg::ApplyColumnWidths()
{
    // The visible width of the rows (without the vertical scroll bar): the
    // columns fill it, and a horizontal scroll bar comes only when the user
    // widens a column.
    const int W = m_wndList.viewport()->width();
    // m_nColumnsForWidth starts at -1, so the first call always applies widths. After that, only a
    // changed width resets columns the user may have widened.
    if (W == m_nColumnsForWidth)
        return;
    m_nColumnsForWidth = W;
    const QVector<int> arrWidths = ColumnWidths(W);
    for (int i = 0; i < arrWidths.size(); ++i)
        m_wndList.SetColumnWidth(i, arrWidths.at(i));
}

void CTqStakoraDlg::LayoutWindow(int v)
{
    // Guards a resize that arrives before the work area exists.
    if (!m_pWorkArea)
        return;
    const int W = m_pWorkArea->width();
    const int H = m_pWorkArea->height();
    // The first call puts the graph in the upper half whatever v is, and starts the mouse in mode
    // 3, which ShowMouseMode shows as pan.
    if (!m_bGraphCreated) {
        m_graph.m_bShowMousePos = m_doc.Settings().bDisMousePos;
        m_graph.setGeometry(0, 0, W, H / 2);
        m_graph.show();
        m_graph.m_nMouseMode = 3;
        m_bGraphCreated = true;
    } else if (v) {
        m_graph.setGeometry(0, 0, W, H / 2);
        m_graph.show();
    } else {
        // Side by side, the graph takes the left half, full height less 5. For W = 1000 and H =
        // 700, the list then starts at x = 505.
        m_graph.setGeometry(0, 0, W / 2, qMax(0, H - 5));
        m_graph.show();
    }
    m_graph.vRedraw(0);
    if (v)
        m_wndList.setGeometry(0, H / 2 + 5, W, qMax(0, H / 2 - 20));
    else
        m_wndList.setGeometry(W / 2 + 5, 0, W / 2, qMax(0, H - 5));
    // Runs after the plan is placed, because the profile is fitted into the plan's room.
    PlaceProfileView();
    m_pWorkArea->update();
}

void CTqStakoraDlg::UpdateTitle()
{
    const QString& strPath = m_doc.FilePath();
    // With no file open, the title is the base text alone.
    setWindowTitle(strPath.isEmpty() ? m_strTitle : m_strTitle + QStringLiteral(" -- ") + strPath);
}

bool CTqStakoraDlg::IsCommandEnabled(int nId) const
{
    switch (nId) {
    case ID_EXPORT_DAOHENG:
    case ID_EXPORT_SIWEI:
    // The three exports need an open file.
    case ID_EXPORT_GIS: return !m_doc.FilePath().isEmpty();
    case ID_EDIT_UNDO: return m_history.Stack().canUndo();
    case ID_EDIT_REDO: return m_history.Stack().canRedo();
    case ID_CHECK_NEXT:
    case ID_CHECK_PREV:
    // The check navigation and export need a panel that holds at least one message.
    case ID_CHECK_EXPORT: return m_pCheckPanel && m_pCheckPanel->Model().Count() > 0;
    default: return true;
    }
}

void CTqStakoraDlg::UpdateCommandUI()
{
    // Only these eight commands have a changing state. Every other command stays enabled as
    // created.
    for (int nId : {int(ID_EXPORT_DAOHENG), int(ID_EXPORT_SIWEI), int(ID_EXPORT_GIS), int(ID_EDIT_UNDO),
                    int(ID_EDIT_REDO), int(ID_CHECK_NEXT), int(ID_CHECK_PREV), int(ID_CHECK_EXPORT)})
        if (QAction* pAction = CommandAction(nId))
            pAction->setEnabled(IsCommandEnabled(nId));
    const QUndoStack& stack = m_history.Stack();
    const struct
    {
        int nId;
        QString strText;
        const char* pszKey;
    } entries[] = {
        {ID_EDIT_UNDO, HistoryEntryText(StringResource(ID_EDIT_UNDO), stack.undoText()), "Ctrl+Z"},
        {ID_EDIT_REDO, HistoryEntryText(StringResource(ID_EDIT_REDO), stack.redoText()), "Ctrl+Y"},
    };
    for (const auto& e : entries) {
        if (QAction* pAction = CommandAction(e.nId)) {
            // The text after the tab shows as the shortcut label in the menu. The keys themselves
            // work through the QShortcuts from CreateAccelerators.
            pAction->setText(e.strText + u'\t' + QLatin1String(e.pszKey));
            pAction->setToolTip(e.strText);
            if (QWidget* pButton = m_pToolBar ? m_pToolBar->widgetForAction(pAction) : nullptr)
                pButton->setToolTip(e.strText);
        }
    }
}

void CTqStakoraDlg::OnCommand(int nId)
{
    // Shortcuts do not look at an action's enabled state, so the check is repeated here for every
    // route into a command.
    if (!IsCommandEnabled(nId))
        return;
    const CCommand* pCommand = FindCommand(nId);
    // An id with no table row or no handler does nothing.
    if (!pCommand || !pCommand->pfnHandler)
        return;
    // The batch raises m_nBatchDepth. Messages the handler gathers are shown when the outermost
    // batch ends, not in between.
    CMessageBatch batch(*this);
    (this->*pCommand->pfnHandler)();
}

// Messages ------------------------------------------------------------------------

CTqStakoraDlg::CMessageBatch::~CMessageBatch()
{
    // Only the outermost batch brings the depth back to 0. Nested batches, such as the one in
    // OnSettings, show nothing themselves.
    if (--m_dlg.m_nBatchDepth == 0)
        m_dlg.ShowPendingMessages();
}

void CTqStakoraDlg::Push(CEditCommand* pCommand)
{
    m_history.Push(pCommand);
}

// View --------------------------------------------------------------------------

void CTqStakoraDlg::wheelEvent(QWheelEvent* pEvent)
{
    // The wheel zooms the plan, or the profile when it stands in the plan's place.
    if (!m_doc.Data().m_arrDHPT.isEmpty()) {
        // With points loaded, the plan zooms when it is visible or when there is no visible
        // profile. Otherwise the profile zooms.
        if (m_graph.isVisible() || !m_pProfile || !m_pProfile->isVisible())
            m_graph.MouseWheel(pEvent->angleDelta().y());
        else
            m_pProfile->MouseWheel(pEvent->angleDelta().y());
    }
    QMainWindow::wheelEvent(pEvent);
}

void CTqStakoraDlg::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    // The viewport width may have changed with the window, so the columns are spread again.
    ApplyColumnWidths();
}


void CTqStakoraDlg::OnZoomAll()
{
    m_graph.vZoomAll();
    if (m_pProfile)
        m_pProfile->ZoomAll();
}

void CTqStakoraDlg::OnRefresh()
{
    // Draws the line and its points again from what the graph holds.
    m_graph.vRedraw(1);
}

void CTqStakoraDlg::OnPan()
{
    m_graph.m_nMouseMode = 3;
    ShowMouseMode();
}

void CTqStakoraDlg::OnZoomIn()
{
    // Zoom in toggles between mode 1 and pan (3). From zoom out (2) it goes to 1; from 1 it goes
    // back to 3.
    m_graph.m_nMouseMode = m_graph.m_nMouseMode == 1 ? 3 : 1;
    ShowMouseMode();
}

void CTqStakoraDlg::OnZoomOut()
{
    // The same toggle between mode 2 and pan.
    m_graph.m_nMouseMode = m_graph.m_nMouseMode == 2 ? 3 : 2;
    ShowMouseMode();
}

void CTqStakoraDlg::ShowMouseMode()
{
    // The mode the graph's mouse is in shows as a pressed button and a
    // checked menu item.
    for (const auto& [nId, nMode] : {std::pair{int(ID_VIEW_PAN), 3}, std::pair{int(ID_VIEW_ZOOM_IN), 1},
                                     std::pair{int(ID_VIEW_ZOOM_OUT), 2}}) {
        if (QAction* pAction = CommandAction(nId)) {
            pAction->setCheckable(true);
            // Exactly one of the three entries is checked when the mode is 1, 2 or 3.
            pAction->setChecked(m_graph.m_nMouseMode == nMode);
        }
    }
}

void CTqStakoraDlg::OnSwitchLayout()
{
    // Flips between 1 and 0, then applies the new layout at once.
    m_bGraphAbove = !m_bGraphAbove;
    LayoutWindow(m_bGraphAbove);
}

void CTqStakoraDlg::OnAbout()
{
    CAboutDlg dlg(this);
    dlg.exec();
}

void CTqStakoraDlg::OnListItemChanged(int nRow)
{
    const CPointListModel& list = m_doc.List();
    // Rows outside the list, including the -1 for no current row, are ignored.
    if (nRow < 0 || nRow >= list.GetItemCount())
        return;
    m_graph.SetCurPos(list.GetItemValue(nRow, COL_X), list.GetItemValue(nRow, COL_Y),
                      list.GetItemValue(nRow, COL_H));
    m_graph.vRedraw(0);
    if (m_pProfile)
        m_pProfile->SetCurrentRecord(list.Row(nRow).nRecord);
}

// Settings and help ------------------------------------------------------------------

void CTqStakoraDlg::OnSettings()
{
    CStakoraSettings& settings = m_doc.Settings();
    CStakoraSetup dlg(this, m_pPrompt);
    dlg.SetValues(settings, m_graph.m_bShowPointName, m_doc.Data().m_arrStakePT);
    dlg.m_bChecksInPanel = m_bChecksInPanelOnly;
    // A cancelled dialog changes nothing, not even the panel setting.
    if (dlg.exec() != QDialog::Accepted)
        return;
    SetChecksInPanelOnly(dlg.m_bChecksInPanel);
    // The settings, the graph's show-coordinates and show-names flags, the
    // start stake (the graph's points only), and a repaint.
    const int nHeightFlag = settings.nHeightFlag;
    dlg.ApplyValues(settings);
    // Another height flag: the profile's red points and the 高程异常 messages anew.
    if (settings.nHeightFlag != nHeightFlag) {
        // Run from OnCommand, this inner batch is nested. The resulting messages appear when the
        // whole command ends.
        CMessageBatch batch(*this);
        UpdateProfile(true);
    }
    m_graph.m_bShowMousePos = dlg.m_settings.bDisMousePos;
    m_graph.m_bShowPointName = dlg.m_bShowPointName;
    // Applied after the dialog is accepted. It works on the graph's points only, as noted above.
    m_doc.TrimToStartStake(dlg.m_nStartStake);
    m_graph.vRedraw(0);
}

void CTqStakoraDlg::OnHelp()
{
    OpenHelpDocument(m_pPrompt, m_fnOpenHelp, CurrentUiLanguage());
}

void CTqStakoraDlg::SetSettingsFolders(const QString& strExeDir, const QString& strConfigDir)
{
    // Static overrides shared by all windows. They affect windows created after this call.
    SettingsExeDirOverride() = strExeDir;
    SettingsConfigDirOverride() = strConfigDir;
}

QString CTqStakoraDlg::SettingsExeFolder()
{
    return SettingsExeDir();
}

QString CTqStakoraDlg::SettingsConfigFolder()
{
    return SettingsConfigDir();
}

QString CTqStakoraDlg::UserConfigPath()
{
    return QDir(SettingsConfigDir()).filePath(QStringLiteral("stakora.conf"));
}

void CTqStakoraDlg::LoadSettings()
{
    // Shown for a moment only: the title is set once the window is ready.
    setWindowTitle(QStringLiteral("zirezurid"));
    // Keys the file lacks keep their values (the defaults).
    m_doc.Settings().LoadSettings(SettingsExeDir(), SettingsConfigDir());
    // What the window remembers of the user's work beyond DH.ini.
    const QSettings config(UserConfigPath(), QSettings::IniFormat);
    // mid(0, RECENT_COUNT) caps the list at nine, even if the file holds more.
    m_arrRecent = config.value(QStringLiteral("files/recent")).toStringList().mid(0, RECENT_COUNT);
    m_strLastFolder = config.value(QStringLiteral("files/lastFolder")).toString();
    // Defaults to 1 (graph above). Any nonzero stored value is normalised to 1.
    m_bGraphAbove = config.value(QStringLiteral("window/graphAbove"), 1).toInt() != 0 ? 1 : 0;
    m_bChecksInPanelOnly = config.value(KEY_CHECKS_IN_PANEL, false).toBool();
    m_bProfileShown = config.value(QStringLiteral("window/profileShown"), 0).toInt() != 0 ? 1 : 0;
    m_bProfileAsTab = config.value(QStringLiteral("window/profileAsTab"), 0).toInt() != 0 ? 1 : 0;
}

void CTqStakoraDlg::SaveSettings()
{
    // Beside the program, or in the configuration folder when that cannot
    // be written; nothing is said when neither can.
    m_doc.Settings().SaveSettings(SettingsExeDir(), SettingsConfigDir());
    // If the folder cannot be made, the window's own settings are not written. DH.ini was already
    // attempted above.
    if (!QDir().mkpath(SettingsConfigDir()))
        return;
    QSettings config(UserConfigPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("files/recent"), m_arrRecent);
    config.setValue(QStringLiteral("files/lastFolder"), m_strLastFolder);
    config.setValue(QStringLiteral("window/graphAbove"), m_bGraphAbove);
    config.setValue(KEY_CHECKS_IN_PANEL, m_bChecksInPanelOnly);
    config.setValue(QStringLiteral("window/profileShown"), m_bProfileShown);
    config.setValue(QStringLiteral("window/profileAsTab"), m_bProfileAsTab);
    // The geometry and state written here are what RestorePlacement reads back.
    config.setValue(QStringLiteral("window/geometry"), saveGeometry());
    config.setValue(QStringLiteral("window/state"), saveState());
}

bool CTqStakoraDlg::RestorePlacement()
{
    const QSettings config(UserConfigPath(), QSettings::IniFormat);
    const QByteArray geometry = config.value(QStringLiteral("window/geometry")).toByteArray();
    // The dock and toolbar state is only restored once the geometry succeeded. Empty or rejected
    // geometry returns false.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        return false;
    restoreState(config.value(QStringLiteral("window/state")).toByteArray());
    // The find bar opens when it is asked for.
    m_pFindBar->hide();
    show();
    return true;
}
