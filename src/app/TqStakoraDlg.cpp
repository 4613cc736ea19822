#include "app/TqStakoraDlg.h"

#include "app/QtUserPrompt.h"
#include "app/ToolbarImages.h"
#include "commands/EditCommands.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/PntPropRow.h"
#include "dialogs/StakoraSetup.h"
#include "dialogs/UserPrompt.h"
#include "export/DaoHengCommand.h"
#include "export/DaoHengExport.h"
#include "export/PointSort.h"
#include "export/SiWeiExport.h"
#include "files/StakoraSettings.h"
#include "model/Vocabulary.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

static void InitStakoraResources()
{
    Q_INIT_RESOURCE(stakora);
}

namespace {

const char16_t* const DAT_FILTER = u"Dat 格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||";
const char16_t* const MERGE_FILTER = u"Dat合并格式文件 (*.dat)|*.dat|All Files (*.*)|*.*||";
const char16_t* const ORG_FILTER = u"道亨 格式文件 (*.org)|*.org|All Files (*.*)|*.*||";
const char16_t* const MED_FILTER = u"思维 格式文件 (*.med)|*.med|All Files (*.*)|*.*||";
const char16_t* const SAVE_ERROR = u"Save file Open Error, for Test";

QString Text(const char16_t* psz)
{
    return QString::fromUtf16(psz);
}

// Where DH.ini is kept, when not in the usual folders.
QString& SettingsExeDirOverride()
{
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
    CWorkArea(QWidget* pParent, std::function<void()> fnLayout)
        : QWidget(pParent), m_fnLayout(std::move(fnLayout))
    {
    }

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        QWidget::resizeEvent(pEvent);
        m_fnLayout();
    }

private:
    std::function<void()> m_fnLayout;
};

// The menus: each a title and its commands in order, 0 for a separator.
struct CMenuLayout
{
    const char16_t* pszTitle;
    std::vector<int> arrIds;
};

const std::vector<CMenuLayout>& MenuLayout()
{
    static const std::vector<CMenuLayout> s_menus = {
        {u"文件(&F)", {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_MERGE, 0, ID_EXIT}},
        {u"处理(&P)", {ID_SETTINGS, 0, ID_EXPORT_DAOHENG, ID_EXPORT_SIWEI}},
        {u"列表(&L)",
         {ID_LIST_MOVE_UP, ID_LIST_MOVE_DOWN, 0, ID_LIST_DELETE, 0, ID_LIST_SORT, 0, ID_LIST_PROPERTIES, 0,
          ID_EDIT_UNDO, ID_EDIT_REDO}},
        {u"视图(&V)", {ID_VIEW_ZOOM_ALL, ID_VIEW_REFRESH, ID_VIEW_PAN, 0, ID_VIEW_SWITCH_LAYOUT}},
        {u"帮助(&H)", {ID_HELP_DOC, ID_APP_ABOUT}},
    };
    return s_menus;
}

// The list's context menu 197.
const std::vector<int>& ListMenuLayout()
{
    static const std::vector<int> s_ids = {
        ID_POPUP_MOVE_UP, ID_POPUP_MOVE_DOWN, 0, ID_POPUP_DELETE, 0, ID_POPUP_SORT, 0,
        ID_POPUP_INSERT,  ID_POPUP_PROPERTIES, 0, ID_EDIT_UNDO, ID_EDIT_REDO,
    };
    return s_ids;
}

// The undo and redo entries name the edit they act on.
QString HistoryEntryText(const QString& strVerb, const QString& strEdit)
{
    return strEdit.isEmpty() ? strVerb : strVerb + u' ' + strEdit;
}

} // namespace

QString StringResource(int nId)
{
    switch (nId) {
    case 1:
    case ID_EXIT: return QStringLiteral("退 出");
    case IDS_ABOUTBOX: return QStringLiteral("关于 TqStakora(&A)...");
    case ID_FILE_OPEN: return QStringLiteral("打开文件");
    case ID_EXPORT_DAOHENG: return QStringLiteral("导出道亨格式文件");
    case ID_VIEW_ZOOM_ALL: return QStringLiteral("全图显示");
    case ID_VIEW_REFRESH: return QStringLiteral("刷 新");
    case ID_VIEW_ZOOM_IN: return QStringLiteral("放 大");
    case ID_VIEW_ZOOM_OUT: return QStringLiteral("缩 小");
    case ID_VIEW_PAN: return QStringLiteral("平 移");
    case ID_LIST_MOVE_UP: return QStringLiteral("上 移");
    case ID_LIST_MOVE_DOWN: return QStringLiteral("下 移");
    case ID_LIST_SORT: return QStringLiteral("排 序");
    case ID_FILE_SAVE: return QStringLiteral("保存文件");
    case ID_FILE_SAVE_AS: return QStringLiteral("另存文件");
    case ID_HELP_DOC: return QStringLiteral("帮助文档");
    case ID_FILE_MERGE: return QStringLiteral("合并文件");
    case ID_SETTINGS: return QStringLiteral("参数设置");
    case ID_APP_ABOUT: return QStringLiteral("关 于");
    case ID_EXPORT_SIWEI: return QStringLiteral("导出思维格式文件");
    case ID_EDIT_UNDO: return QStringLiteral("撤销");
    case ID_EDIT_REDO: return QStringLiteral("重做");
    default: return QString();
    }
}

// The command table ---------------------------------------------------------------

const std::vector<CTqStakoraDlg::CCommand>& CTqStakoraDlg::CommandTable()
{
    using D = CTqStakoraDlg;
    static const std::vector<CCommand> s_table = {
        {ID_FILE_OPEN, u"打  开(Ctrl+O)", {Qt::CTRL | Qt::Key_O}, 0, &D::OnFileOpen},
        {ID_FILE_SAVE, u"保  存(Ctrl+S)", {Qt::CTRL | Qt::Key_S}, 1, &D::OnFileSave},
        {ID_FILE_SAVE_AS, u"另存为(Shift+Ctrl+S)", {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, 2, &D::OnFileSaveAs},
        {ID_FILE_MERGE, u"导入合并(Ctrl+I)", {Qt::CTRL | Qt::Key_I}, 3, &D::OnFileMerge},
        {ID_EXIT, u"退  出(Esc)", {QKeyCombination(Qt::Key_Escape)}, 14, &D::OnExit},
        {ID_SETTINGS, u"设  置(&S)...", {}, 4, &D::OnSettings},
        {ID_EXPORT_DAOHENG, u"导  出(F10)...", {QKeyCombination(Qt::Key_F10)}, 5, &D::OnExportDaoHeng},
        {ID_EXPORT_SIWEI, u"导出思维数据", {}, 6, &D::OnExportSiWei},
        {ID_LIST_MOVE_UP, u"上  移(Ctrl+↑)", {Qt::CTRL | Qt::Key_Up}, 7, &D::OnListMoveUp},
        {ID_LIST_MOVE_DOWN, u"下  移(Ctrl+↓)", {Qt::CTRL | Qt::Key_Down}, 8, &D::OnListMoveDown},
        {ID_LIST_DELETE, u"删  除(Del)", {QKeyCombination(Qt::Key_Delete)}, -1, &D::OnListDelete},
        {ID_LIST_SORT, u"排  序(F4)", {QKeyCombination(Qt::Key_F4)}, 9, &D::OnListSort},
        {ID_LIST_PROPERTIES, u"属  性", {}, -1, &D::OnListProperties},
        {ID_EDIT_UNDO, u"撤销", {Qt::CTRL | Qt::Key_Z}, 15, &D::OnUndo},
        {ID_EDIT_REDO, u"重做", {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, 16, &D::OnRedo},
        {ID_POPUP_MOVE_UP, u"上 移", {}, -1, &D::OnListMoveUp},
        {ID_POPUP_MOVE_DOWN, u"下 移", {}, -1, &D::OnListMoveDown},
        {ID_POPUP_DELETE, u"删 除", {}, -1, &D::OnListDelete},
        {ID_POPUP_SORT, u"排 序", {}, -1, &D::OnListSort},
        {ID_POPUP_INSERT, u"插 入", {}, -1, &D::OnListInsert},
        {ID_POPUP_PROPERTIES, u"属 性", {}, -1, &D::OnListProperties},
        {ID_VIEW_ZOOM_ALL, u"全图显示(Ctrl+F5)", {Qt::CTRL | Qt::Key_F5}, 10, &D::OnZoomAll},
        {ID_VIEW_REFRESH, u"刷  新(F5)", {QKeyCombination(Qt::Key_F5)}, 11, &D::OnRefresh},
        {ID_VIEW_PAN, u"平  移", {}, 12, &D::OnPan},
        {ID_VIEW_ZOOM_IN, nullptr, {}, -1, &D::OnZoomIn},
        {ID_VIEW_ZOOM_OUT, nullptr, {}, -1, &D::OnZoomOut},
        {ID_VIEW_SWITCH_LAYOUT, u"切换布局(图在上/图在左)", {}, -1, &D::OnSwitchLayout},
        {ID_HELP_DOC, u"帮助文档(F1)", {QKeyCombination(Qt::Key_F1)}, 13, &D::OnHelp},
        {ID_APP_ABOUT, u"关于(&A)...", {}, -1, &D::OnAbout},
    };
    return s_table;
}

const CTqStakoraDlg::CCommand* CTqStakoraDlg::FindCommand(int nId)
{
    for (const CCommand& c : CommandTable())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

// The window ------------------------------------------------------------------------

CTqStakoraDlg::CTqStakoraDlg(CUserPrompt* pPrompt, QWidget* pParent)
    : QMainWindow(pParent),
      m_strTitle(QStringLiteral("泰启电力数据转换软件 V2.01"))
{
    InitStakoraResources();
    if (!pPrompt) {
        m_pOwnPrompt = std::make_unique<CQtUserPrompt>(this);
        pPrompt = m_pOwnPrompt.get();
    }
    m_pPrompt = pPrompt;
    m_graph.SetData(&m_doc.Data());

    m_pWorkArea = new CWorkArea(this, [this]() { LayoutWindow(m_bGraphAbove); });
    setCentralWidget(m_pWorkArea);
    m_graph.setParent(m_pWorkArea);
    m_graph.hide();
    m_wndList.setParent(m_pWorkArea);

    // The hidden Cancel button (id 2): the exit command.
    m_pCancelButton = new QPushButton(QStringLiteral("Cancel"), m_pWorkArea);
    m_pCancelButton->setAutoDefault(false);
    m_pCancelButton->setDefault(false);
    m_pCancelButton->hide();
    connect(m_pCancelButton, &QPushButton::clicked, this, [this]() { OnCommand(ID_EXIT); });

    CreateMenus();
    CreateToolBar();
    CreateAccelerators();

    const QIcon icon(QStringLiteral(":/res/icon128.png"));
    setWindowIcon(icon);
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/cursor147.png")), 1, 1));
    setContextMenuPolicy(Qt::NoContextMenu);

    LoadSettings();
    SetupPointList();
    ConnectDocument();
    UpdateTitle();
    UpdateCommandUI();
    resize(1024, 700);
}

CTqStakoraDlg::~CTqStakoraDlg()
{
    // The history and the document go with the window: nothing of theirs
    // is to be shown any more.
    m_history.Stack().disconnect(this);
    m_doc.disconnect(this);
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
    connect(&m_doc, &CStakoraDoc::messageReported, this,
            [this](const CCheckMessage& msg) { m_arrPending.push_back(msg); });
    connect(&m_doc, &CStakoraDoc::filePathChanged, this, [this]() {
        UpdateTitle();
        UpdateCommandUI();
    });
    connect(&m_doc, &CStakoraDoc::pointsReloaded, this, [this]() { OnPointsReloaded(); });
    connect(&m_doc, &CStakoraDoc::pointsReordered, this, [this]() {
        // The rows were filled again: no current row, nothing marked.
        m_graph.ClearCurPos();
    });
    QUndoStack& stack = m_history.Stack();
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
}

QAction* CTqStakoraDlg::MakeAction(int nId)
{
    QAction* pAction = m_mapActions.value(nId, nullptr);
    if (!pAction) {
        const CCommand* pCommand = FindCommand(nId);
        pAction = new QAction(pCommand && pCommand->pszMenu ? Text(pCommand->pszMenu) : ToolTipText(nId), this);
        pAction->setData(nId);
        pAction->setIconVisibleInMenu(false);
        const QString strTip = ToolTipText(nId);
        if (!strTip.isEmpty())
            pAction->setToolTip(strTip);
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
            if (nId == 0)
                pMenu->addSeparator();
            else
                pMenu->addAction(MakeAction(nId));
        }
    }
}

void CTqStakoraDlg::CreateToolBar()
{
    m_pToolBar = new QToolBar(QStringLiteral("工具栏"), this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar131"));
    m_pToolBar->setIconSize(QSize(TOOL_IMAGE_SIZE, TOOL_IMAGE_SIZE));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setContentsMargins(4, 4, 0, 0);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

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
        const int k = pCommand ? pCommand->nImage : -1;
        QAction* pAction = MakeAction(nId);
        QIcon icon;
        icon.addPixmap(m_imgToolNormal.value(k), QIcon::Normal);
        icon.addPixmap(m_imgToolDisabled.value(k), QIcon::Disabled);
        icon.addPixmap(m_imgToolHot.value(k), QIcon::Active);
        icon.addPixmap(m_imgToolHot.value(k), QIcon::Selected);
        pAction->setIcon(icon);
        m_pToolBar->addAction(pAction);
        if (QWidget* pButton = m_pToolBar->widgetForAction(pAction)) {
            pButton->setToolTip(ToolTipText(nId));
            pButton->setObjectName(QStringLiteral("tool%1").arg(nId));
        }
    }
}

void CTqStakoraDlg::CreateAccelerators()
{
    for (const CCommand& c : CommandTable()) {
        for (const QKeyCombination& key : c.keys) {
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
                const int nCur = m_wndList.GetSelectionMark();
                if (nCur >= topLeft.row() && nCur <= bottomRight.row())
                    OnListItemChanged(nCur);
            });
    // A refill keeps the row that had the selection mark in view (the
    // selection itself is not restored).
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, [this]() {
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
}

QString CTqStakoraDlg::ToolTipText(int nId)
{
    if (nId == 0)
        return QString();
    const QString str = StringResource(nId);
    const qsizetype nBreak = str.indexOf(u'\n');
    return nBreak >= 0 ? str.mid(nBreak + 1) : str;
}

QVector<int> CTqStakoraDlg::ColumnWidths(int W)
{
    return {W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 2 * W / 18, 3 * W / 18};
}

void CTqStakoraDlg::ApplyColumnWidths()
{
    const int W = width();
    if (W == m_nColumnsForWidth)
        return;
    m_nColumnsForWidth = W;
    const QVector<int> arrWidths = ColumnWidths(W);
    for (int i = 0; i < arrWidths.size(); ++i)
        m_wndList.SetColumnWidth(i, arrWidths.at(i));
}

void CTqStakoraDlg::LayoutWindow(int v)
{
    if (!m_pWorkArea)
        return;
    const int W = m_pWorkArea->width();
    const int H = m_pWorkArea->height();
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
        m_graph.setGeometry(0, 0, W / 2, qMax(0, H - 5));
        m_graph.show();
    }
    m_graph.vRedraw(0);
    if (v)
        m_wndList.setGeometry(0, H / 2 + 5, W, qMax(0, H / 2 - 20));
    else
        m_wndList.setGeometry(W / 2 + 5, 0, W / 2, qMax(0, H - 5));
    m_pWorkArea->update();
}

void CTqStakoraDlg::UpdateTitle()
{
    const QString& strPath = m_doc.FilePath();
    setWindowTitle(strPath.isEmpty() ? m_strTitle : m_strTitle + QStringLiteral(" -- ") + strPath);
}

bool CTqStakoraDlg::IsCommandEnabled(int nId) const
{
    switch (nId) {
    case ID_EXPORT_DAOHENG:
    case ID_EXPORT_SIWEI: return !m_doc.FilePath().isEmpty();
    case ID_EDIT_UNDO: return m_history.Stack().canUndo();
    case ID_EDIT_REDO: return m_history.Stack().canRedo();
    default: return true;
    }
}

void CTqStakoraDlg::UpdateCommandUI()
{
    for (int nId : {int(ID_EXPORT_DAOHENG), int(ID_EXPORT_SIWEI), int(ID_EDIT_UNDO), int(ID_EDIT_REDO)})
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
            pAction->setText(e.strText + u'\t' + QLatin1String(e.pszKey));
            pAction->setToolTip(e.strText);
            if (QWidget* pButton = m_pToolBar ? m_pToolBar->widgetForAction(pAction) : nullptr)
                pButton->setToolTip(e.strText);
        }
    }
}

void CTqStakoraDlg::OnCommand(int nId)
{
    if (!IsCommandEnabled(nId))
        return;
    const CCommand* pCommand = FindCommand(nId);
    if (!pCommand || !pCommand->pfnHandler)
        return;
    CMessageBatch batch(*this);
    (this->*pCommand->pfnHandler)();
}

// Messages ------------------------------------------------------------------------

CTqStakoraDlg::CMessageBatch::~CMessageBatch()
{
    if (--m_dlg.m_nBatchDepth == 0)
        m_dlg.ShowPendingMessages();
}

void CTqStakoraDlg::ShowPendingMessages()
{
    // Messages that come while these are shown wait for the next round.
    std::vector<CCheckMessage> arrMessages;
    arrMessages.swap(m_arrPending);
    QStringList arrUnread;
    for (const CCheckMessage& msg : arrMessages)
        if (msg.nKind == ECheckKind::UnreadLine)
            arrUnread << msg.strText;
    if (!arrUnread.isEmpty())
        ShowUnreadLines(arrUnread);
    for (const CCheckMessage& msg : arrMessages)
        if (msg.nKind != ECheckKind::UnreadLine)
            m_pPrompt->MessageBox(msg.strText);
}

void CTqStakoraDlg::ShowUnreadLines(const QStringList& arrLines)
{
    constexpr int SHOWN = 10;
    QString str = QStringLiteral("%1行数据无法读取，未载入:").arg(arrLines.size());
    for (int i = 0; i < arrLines.size() && i < SHOWN; ++i)
        str += QStringLiteral("\r\n") + arrLines.at(i);
    if (arrLines.size() > SHOWN)
        str += QStringLiteral("\r\n……(共%1行)").arg(arrLines.size());
    m_pPrompt->MessageBox(str, QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
}

void CTqStakoraDlg::Push(CEditCommand* pCommand)
{
    m_history.Push(pCommand);
}

// Files -----------------------------------------------------------------------

bool CTqStakoraDlg::AskSaveBeforeReplacing()
{
    if (!m_doc.IsModified())
        return true;
    const QString& strPath = m_doc.FilePath();
    const QString strAsk = strPath.isEmpty()
        ? QStringLiteral("当前数据已编辑，\r\n打开其他文件前是否保存修改？")
        : QStringLiteral("文件%1已编辑，\r\n打开其他文件前是否保存修改？").arg(strPath);
    const int nAnswer = m_pPrompt->MessageBox(strAsk, QStringLiteral("系统提示"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDNO)
        return true;
    if (nAnswer != IDYES)
        return false;
    return SaveEdits();
}

bool CTqStakoraDlg::OpenPointFile(const QString& strPath)
{
    CMessageBatch batch(*this);
    if (!AskSaveBeforeReplacing())
        return false;
    return LoadPointFile(strPath);
}

bool CTqStakoraDlg::LoadPointFile(const QString& strPath)
{
    // The title and the questions show the full path, however the file was named.
    const QString strFull = QFileInfo(strPath).absoluteFilePath();
    const CPointFileReport report = m_doc.OpenFile(strFull);
    if (!report.bOk) {
        // Nothing was loaded: path, title, list and records stay as they were.
        m_pPrompt->MessageBox(QStringLiteral("文件无法读取，未打开:\r\n%1").arg(report.strError),
                              QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    m_history.Clear();
    UpdateTitle();
    UpdateCommandUI();
    m_graph.vZoomAll();
    return true;
}

void CTqStakoraDlg::OnFileOpen()
{
    if (!AskSaveBeforeReplacing())
        return;
    const QString strPath = m_pPrompt->FileDialog(true, Text(DAT_FILTER), QStringLiteral("*.dat"), false);
    if (strPath.isEmpty())
        return;
    // The edits were saved or given up above.
    LoadPointFile(strPath);
}

bool CTqStakoraDlg::AskBeforeSave(const QString& strPath)
{
    if (m_doc.UnreadLines() > 0) {
        const QString strAsk = QStringLiteral("打开的文件中有%1行数据无法读取，未载入列表，\r\n"
                                              "保存后文件中将不再有这些行。\r\n是否继续保存？")
                                   .arg(m_doc.UnreadLines());
        if (m_pPrompt->MessageBox(strAsk, QStringLiteral("保存提示"), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return false;
    }
    if (strPath == m_doc.FilePath() && m_doc.FileChangedOnDisk()) {
        const QString strAsk = QStringLiteral("文件%1在打开后已被其他程序修改或替换，\r\n"
                                              "保存将覆盖它。\r\n是否继续保存？")
                                   .arg(strPath);
        if (m_pPrompt->MessageBox(strAsk, QStringLiteral("保存提示"), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return false;
    }
    return true;
}

bool CTqStakoraDlg::SaveTo(const QString& strPath)
{
    if (!AskBeforeSave(strPath))
        return false;
    if (!m_doc.SaveFile(strPath, m_doc.FileFormat())) {
        m_pPrompt->MessageBox(Text(SAVE_ERROR));
        return false;
    }
    m_history.MarkSaved();
    return true;
}

bool CTqStakoraDlg::SaveCurrentFile()
{
    if (m_doc.FilePath().isEmpty())
        return true;
    return SaveTo(m_doc.FilePath());
}

void CTqStakoraDlg::OnFileSave()
{
    SaveCurrentFile();
}

bool CTqStakoraDlg::SaveEdits()
{
    if (m_doc.FilePath().isEmpty()) {
        // No file yet (points merged into an empty window): save as.
        OnFileSaveAs();
        return !m_doc.FilePath().isEmpty() && !m_doc.IsModified();
    }
    return SaveCurrentFile();
}

void CTqStakoraDlg::OnFileSaveAs()
{
    const QString strPath = m_pPrompt->FileDialog(false, Text(DAT_FILTER), QStringLiteral("*.dat"), true);
    if (strPath.isEmpty())
        return;
    if (!SaveTo(strPath))
        return;
    m_doc.SetFilePath(strPath);
    UpdateTitle();
    UpdateCommandUI();
}

void CTqStakoraDlg::OnFileMerge()
{
    if (m_doc.IsModified()) {
        const QString strAsk =
            QStringLiteral("文件%1已编辑，\r\n需先保存当前文件，才能导入合并\r\n是否保存？").arg(m_doc.FilePath());
        const int nAnswer =
            m_pPrompt->MessageBox(strAsk, QStringLiteral("更改保存提示"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer != IDYES && nAnswer != IDNO)
            return;
        // The merge reloads the list from the file's points: edits that are
        // to be kept must be written first, so a failed save ends the merge.
        // Edits given up stay in the history.
        if (nAnswer == IDYES && !SaveEdits())
            return;
    }
    const QString strPath = m_pPrompt->FileDialog(true, Text(MERGE_FILTER), QStringLiteral("*.dat"), false);
    if (strPath.isEmpty())
        return;
    CDocState before;
    const CPointFileReport report = m_doc.MergeFile(strPath, &before);
    if (!report.bOk) {
        m_pPrompt->MessageBox(QStringLiteral("文件无法读取，未合并:\r\n%1").arg(report.strError),
                              QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return;
    }
    Push(new CMergeCommand(m_doc, strPath, std::move(before)));
    m_graph.vZoomAll();
}

bool CTqStakoraDlg::AskSortQuestion()
{
    if (!m_doc.IsModified())
        return true;
    return m_pPrompt->MessageBox(QStringLiteral("先前未保存的编辑将无法恢复,是否继续?"), QStringLiteral("提示"),
                                 MB_OKCANCEL)
        == IDOK;
}

void CTqStakoraDlg::OnExportDaoHeng()
{
    if (m_doc.FilePath().isEmpty())
        return;
    const QString strPath = m_pPrompt->FileDialog(false, Text(ORG_FILTER), QStringLiteral("*.org"), true);
    if (strPath.isEmpty())
        return;
    // The export sorts first (an edit of its own, in the history); when the
    // user refuses the sort's question it goes on with the points as they are.
    QString strError = DaoHengExportRefusal(m_doc.Points(), m_doc.Stakes());
    bool bOk = strError.isEmpty();
    if (bOk) {
        if (AskSortQuestion())
            Push(new CSortCommand(m_doc));
        bOk = ExportDaoHengDocument(m_doc, CTextFormat(), strPath, &strError, false);
    }
    if (bOk)
        m_pPrompt->MessageBox(QStringLiteral("导出成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(QStringLiteral("导出失败!\r\n%1").arg(strError), QStringLiteral("提示"),
                              MB_OK | MB_ICONERROR);
}

void CTqStakoraDlg::OnExportSiWei()
{
    if (m_doc.FilePath().isEmpty())
        return;
    const QString strPath = m_pPrompt->FileDialog(false, Text(MED_FILTER), QStringLiteral("*.med"), true);
    if (strPath.isEmpty())
        return;
    QString strError;
    if (ExportSiWei(m_doc.Data(), strPath, CTextFormat(), &strError))
        m_pPrompt->MessageBox(QStringLiteral("导出成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else
        m_pPrompt->MessageBox(QStringLiteral("导出失败!\r\n%1").arg(strError), QStringLiteral("提示"),
                              MB_OK | MB_ICONERROR);
}

// Exit --------------------------------------------------------------------------

void CTqStakoraDlg::OnExit()
{
    if (AskExit())
        CloseWindow();
}

bool CTqStakoraDlg::AskExit()
{
    CMessageBatch batch(*this);
    const QString strCaption = QStringLiteral("系统提示");
    if (m_doc.IsModified()) {
        const int nAnswer = m_pPrompt->MessageBox(QStringLiteral("保存修改并退出软件?"), strCaption,
                                                  MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer == IDNO)
            return true;
        if (nAnswer != IDYES)
            return false;
        // A failed save keeps the window open, and so the edits. Without a
        // file the edits go to a file the user chooses, or the window stays.
        return SaveEdits();
    }
    return m_pPrompt->MessageBox(QStringLiteral("是否退出软件?"), strCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CTqStakoraDlg::CloseWindow()
{
    m_bCloseApproved = true;
    close();
}

void CTqStakoraDlg::closeEvent(QCloseEvent* pEvent)
{
    // The title bar's close button is the exit command.
    if (m_bCloseApproved || AskExit()) {
        m_bCloseApproved = true;
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CTqStakoraDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter does nothing in the main window.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        pEvent->accept();
        return;
    }
    QMainWindow::keyPressEvent(pEvent);
}

// View --------------------------------------------------------------------------

void CTqStakoraDlg::wheelEvent(QWheelEvent* pEvent)
{
    if (!m_doc.Data().m_arrDHPT.isEmpty())
        m_graph.MouseWheel(pEvent->angleDelta().y());
    QMainWindow::wheelEvent(pEvent);
}

void CTqStakoraDlg::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    ApplyColumnWidths();
}

void CTqStakoraDlg::OnZoomAll()
{
    m_graph.vZoomAll();
}

void CTqStakoraDlg::OnRefresh()
{
    // Draws the line and its points again from what the graph holds.
    m_graph.vRedraw(1);
}

void CTqStakoraDlg::OnPan()
{
    m_graph.m_nMouseMode = 3;
}

void CTqStakoraDlg::OnZoomIn()
{
    m_graph.m_nMouseMode = m_graph.m_nMouseMode == 1 ? 3 : 1;
}

void CTqStakoraDlg::OnZoomOut()
{
    m_graph.m_nMouseMode = m_graph.m_nMouseMode == 2 ? 3 : 2;
}

void CTqStakoraDlg::OnSwitchLayout()
{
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
    if (nRow < 0 || nRow >= list.GetItemCount())
        return;
    m_graph.SetCurPos(list.GetItemValue(nRow, COL_X), list.GetItemValue(nRow, COL_Y),
                      list.GetItemValue(nRow, COL_H));
    m_graph.vRedraw(0);
}

// List editing -----------------------------------------------------------------------
// List edits (move, delete, insert, properties) change the list rows only; the
// records and the graph stay as last loaded until a save rebuilds them. Sorts
// reorder the records and refill the list. Every edit goes into the history.

void CTqStakoraDlg::OnListMoveUp()
{
    const int r = m_wndList.GetSelectionMark();
    if (r <= 0 || r >= m_doc.List().GetItemCount())
        return;
    Push(new CMoveRowCommand(m_doc, r, r - 1));
    m_wndList.SetSelectionMark(r - 1);
}

void CTqStakoraDlg::OnListMoveDown()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r + 1 >= m_doc.List().GetItemCount())
        return;
    Push(new CMoveRowCommand(m_doc, r, r + 1));
    m_wndList.SetSelectionMark(r + 1);
}

void CTqStakoraDlg::OnListDelete()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_doc.List().GetItemCount())
        return;
    const QString strAsk = QStringLiteral("确认删除数据") + m_doc.List().GetItemText(r, COL_NAME);
    if (m_pPrompt->MessageBox(strAsk, QStringLiteral("删除提示"), MB_OKCANCEL) != IDOK)
        return;
    Push(new CDeleteRowCommand(m_doc, r));
    // The row that took its place (the new last row at the end) is selected.
    m_wndList.SetSelectionMark(qMin(r, m_doc.List().GetItemCount() - 1));
}

void CTqStakoraDlg::OnListInsert()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_doc.List().GetItemCount())
        return;
    // An empty row before the selected one, numbered with the row count; the
    // selected row keeps the selection. Filled through the property dialog.
    Push(new CInsertRowCommand(m_doc, r));
}

void CTqStakoraDlg::OnListProperties()
{
    ShowPointProperties(m_wndList.GetSelectionMark());
}

void CTqStakoraDlg::ShowPointProperties(int nRow)
{
    if (nRow < 0 || nRow >= m_doc.List().GetItemCount())
        return;
    CPntPropDlg dlg(this);
    // The row's texts, and the type, stake, sub-type and feature number of
    // the row's own name (also for rows inserted or moved since the load).
    FillPntPropDlg(dlg, m_doc, nRow);
    m_nCurType = dlg.m_nCurType;
    m_nCurStake = dlg.m_nCurStake;
    m_nCurSubType = dlg.m_nCurSubType;
    m_strCurFeatureNo = dlg.m_strCurFeatureNo;
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString strDuplicate = DuplicateNameMessage(m_doc.List(), dlg.m_strName, nRow);
    if (!strDuplicate.isEmpty())
        m_pPrompt->MessageBox(strDuplicate);
    const CPointRowTexts texts = PntPropDlgTexts(dlg);
    Push(new CSetRowCommand(m_doc, nRow, texts.arrTexts, texts.nMask));
    m_nCurType = dlg.m_nType;
    m_nCurStake = dlg.m_nStake;
    m_nCurSubType = dlg.m_nSubType;
    m_strCurFeatureNo = dlg.m_strFeatureNo;
}

void CTqStakoraDlg::OnListSort()
{
    if (!AskSortQuestion())
        return;
    Push(new CSortCommand(m_doc));
}

void CTqStakoraDlg::OnUndo()
{
    m_history.Undo();
}

void CTqStakoraDlg::OnRedo()
{
    m_history.Redo();
}

void CTqStakoraDlg::OnListColumnClick(int nColumn)
{
    CMessageBatch batch(*this);
    if (nColumn == COL_MILEAGE) {
        OnListSort();
        return;
    }
    if (nColumn >= COL_NAME && nColumn <= COL_H)
        Push(new CColumnSortCommand(m_doc, nColumn));
}

void CTqStakoraDlg::OnListDblClick(int nRow)
{
    if (nRow < 0)
        return;
    m_wndList.SetSelectionMark(nRow);
    ShowPointProperties(nRow);
}

QMenu* CTqStakoraDlg::CreateListMenu(QWidget* pParent)
{
    auto* pMenu = new QMenu(pParent);
    pMenu->setObjectName(QStringLiteral("menu197"));
    for (int nId : ListMenuLayout()) {
        if (nId == 0) {
            pMenu->addSeparator();
            continue;
        }
        const CCommand* pCommand = FindCommand(nId);
        QString strText = pCommand && pCommand->pszMenu ? Text(pCommand->pszMenu) : QString();
        if (nId == ID_EDIT_UNDO)
            strText = HistoryEntryText(strText, m_history.Stack().undoText());
        else if (nId == ID_EDIT_REDO)
            strText = HistoryEntryText(strText, m_history.Stack().redoText());
        QAction* pAction = pMenu->addAction(strText);
        pAction->setData(nId);
        pAction->setEnabled(IsCommandEnabled(nId));
    }
    return pMenu;
}

void CTqStakoraDlg::OnListRClick(int nRow, const QPoint& ptGlobal)
{
    // A right click on empty space shows nothing.
    if (nRow < 0 || nRow >= m_doc.List().GetItemCount())
        return;
    // The clicked row is the one the menu's commands act on.
    if (m_wndList.GetSelectionMark() != nRow)
        m_wndList.SetSelectionMark(nRow);
    std::unique_ptr<QMenu> pMenu(CreateListMenu(this));
    QAction* pChosen = pMenu->exec(ptGlobal);
    if (pChosen)
        OnCommand(pChosen->data().toInt());
}

// Settings and help ------------------------------------------------------------------

void CTqStakoraDlg::OnSettings()
{
    CStakoraSettings& settings = m_doc.Settings();
    CStakoraSetup dlg(this, m_pPrompt);
    dlg.SetValues(settings, m_graph.m_bShowPointName, m_doc.Data().m_arrStakePT);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The settings, the graph's show-coordinates and show-names flags, the
    // start stake (the graph's points only), and a repaint.
    dlg.ApplyValues(settings);
    m_graph.m_bShowMousePos = dlg.m_bDisMousePos;
    m_graph.m_bShowPointName = dlg.m_bShowPointName;
    m_doc.TrimToStartStake(dlg.m_nStartStake);
    m_graph.vRedraw(0);
}

void CTqStakoraDlg::OnHelp()
{
    OpenHelpDocument(m_pPrompt, m_fnOpenHelp);
}

void CTqStakoraDlg::SetSettingsFolders(const QString& strExeDir, const QString& strConfigDir)
{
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

void CTqStakoraDlg::LoadSettings()
{
    // Shown for a moment only: the title is set once the window is ready.
    setWindowTitle(QStringLiteral("zirezurid"));
    // Keys the file lacks keep their values (the defaults).
    m_doc.Settings().LoadSettings(SettingsExeDir(), SettingsConfigDir());
}

void CTqStakoraDlg::SaveSettings()
{
    // Beside the program, or in the configuration folder when that cannot
    // be written; nothing is said when neither can.
    m_doc.Settings().SaveSettings(SettingsExeDir(), SettingsConfigDir());
}
