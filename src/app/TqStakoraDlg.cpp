#include "app/TqStakoraDlg.h"

#include "app/QtUserPrompt.h"
#include "app/ToolbarImages.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PntPropDlg.h"
#include "dialogs/PntPropRow.h"
#include "dialogs/StakoraSetup.h"
#include "export/DaoHengExport.h"
#include "export/PointSort.h"
#include "export/SiWeiExport.h"
#include "files/StakoraSettings.h"
#include "model/Vocabulary.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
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
    default: return QString();
    }
}

CTqStakoraDlg::CTqStakoraDlg(CUserPrompt* pPrompt, QWidget* pParent)
    : QMainWindow(pParent),
      m_strTitle(QStringLiteral("泰启电力数据转换软件 V2.01"))
{
    InitStakoraResources();
    if (!pPrompt) {
        m_pOwnPrompt = std::make_unique<CQtUserPrompt>(this);
        pPrompt = m_pOwnPrompt.get();
    }
    SetPrompt(pPrompt);
    SetGraph(&m_graph);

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
    UpdateTitle();
    UpdateCommandUI();
    resize(1024, 700);
}

CTqStakoraDlg::~CTqStakoraDlg()
{
    SaveSettings();
    // The graph and the list are members: take them out of the widget tree
    // before the work area that holds them goes.
    m_graph.setParent(nullptr);
    m_wndList.setParent(nullptr);
    SetGraph(nullptr);
}

QAction* CTqStakoraDlg::MakeAction(int nId, const QString& strText)
{
    QAction* pAction = m_mapActions.value(nId, nullptr);
    if (!pAction) {
        pAction = new QAction(strText, this);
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
    QMenu* pFile = pBar->addMenu(QStringLiteral("文件(&F)"));
    pFile->addAction(MakeAction(ID_FILE_OPEN, QStringLiteral("打  开(Ctrl+O)")));
    pFile->addAction(MakeAction(ID_FILE_SAVE, QStringLiteral("保  存(Ctrl+S)")));
    pFile->addAction(MakeAction(ID_FILE_SAVE_AS, QStringLiteral("另存为(Shift+Ctrl+S)")));
    pFile->addAction(MakeAction(ID_FILE_MERGE, QStringLiteral("导入合并(Ctrl+I)")));
    pFile->addSeparator();
    pFile->addAction(MakeAction(ID_EXIT, QStringLiteral("退  出(Esc)")));

    QMenu* pProcess = pBar->addMenu(QStringLiteral("处理(&P)"));
    pProcess->addAction(MakeAction(ID_SETTINGS, QStringLiteral("设  置(&S)...")));
    pProcess->addSeparator();
    pProcess->addAction(MakeAction(ID_EXPORT_DAOHENG, QStringLiteral("导  出(F10)...")));
    pProcess->addAction(MakeAction(ID_EXPORT_SIWEI, QStringLiteral("导出思维数据")));

    QMenu* pList = pBar->addMenu(QStringLiteral("列表(&L)"));
    pList->addAction(MakeAction(ID_LIST_MOVE_UP, QStringLiteral("上  移(Ctrl+↑)")));
    pList->addAction(MakeAction(ID_LIST_MOVE_DOWN, QStringLiteral("下  移(Ctrl+↓)")));
    pList->addSeparator();
    pList->addAction(MakeAction(ID_LIST_DELETE, QStringLiteral("删  除(Del)")));
    pList->addSeparator();
    pList->addAction(MakeAction(ID_LIST_SORT, QStringLiteral("排  序(F4)")));
    pList->addSeparator();
    pList->addAction(MakeAction(ID_LIST_PROPERTIES, QStringLiteral("属  性")));

    QMenu* pView = pBar->addMenu(QStringLiteral("视图(&V)"));
    pView->addAction(MakeAction(ID_VIEW_ZOOM_ALL, QStringLiteral("全图显示(Ctrl+F5)")));
    pView->addAction(MakeAction(ID_VIEW_REFRESH, QStringLiteral("刷  新(F5)")));
    pView->addAction(MakeAction(ID_VIEW_PAN, QStringLiteral("平  移")));
    pView->addSeparator();
    pView->addAction(MakeAction(ID_VIEW_SWITCH_LAYOUT, QStringLiteral("切换布局(图在上/图在左)")));

    QMenu* pHelp = pBar->addMenu(QStringLiteral("帮助(&H)"));
    pHelp->addAction(MakeAction(ID_HELP_DOC, QStringLiteral("帮助文档(F1)")));
    pHelp->addAction(MakeAction(ID_APP_ABOUT, QStringLiteral("关于(&A)...")));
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
    int k = 0;
    for (int nId : TOOLBAR_ENTRIES) {
        if (nId == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* pAction = MakeAction(nId, ToolTipText(nId));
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
        ++k;
    }
}

void CTqStakoraDlg::CreateAccelerators()
{
    static const struct
    {
        QKeyCombination key;
        int nId;
    } s_accel[] = {
        {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_FILE_SAVE_AS},
        {Qt::CTRL | Qt::Key_I, ID_FILE_MERGE},
        {QKeyCombination(Qt::Key_F10), ID_EXPORT_DAOHENG},
        {QKeyCombination(Qt::Key_F1), ID_HELP_DOC},
        {QKeyCombination(Qt::Key_Delete), ID_LIST_DELETE},
        {Qt::CTRL | Qt::Key_Up, ID_LIST_MOVE_UP},
        {Qt::CTRL | Qt::Key_Down, ID_LIST_MOVE_DOWN},
        {QKeyCombination(Qt::Key_F4), ID_LIST_SORT},
        {Qt::CTRL | Qt::Key_F5, ID_VIEW_ZOOM_ALL},
        {QKeyCombination(Qt::Key_F5), ID_VIEW_REFRESH},
        {QKeyCombination(Qt::Key_Escape), ID_EXIT},
    };
    for (const auto& a : s_accel) {
        QShortcut* pShortcut = new QShortcut(QKeySequence(a.key), this);
        pShortcut->setContext(Qt::WindowShortcut);
        const int nId = a.nId;
        connect(pShortcut, &QShortcut::activated, this, [this, nId]() { OnCommand(nId); });
    }
}

void CTqStakoraDlg::SetupPointList()
{
    m_wndList.setModel(&m_listPoints);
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

    connect(m_wndList.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) { OnListItemChanged(cur.isValid() ? cur.row() : -1); });
    connect(&m_listPoints, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const int nCur = m_wndList.GetSelectionMark();
                if (nCur >= topLeft.row() && nCur <= bottomRight.row())
                    OnListItemChanged(nCur);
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
        m_graph.m_bShowMousePos = m_bDisMousePos;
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
    setWindowTitle(m_strFilePath.isEmpty() ? m_strTitle : m_strTitle + QStringLiteral(" -- ") + m_strFilePath);
}

bool CTqStakoraDlg::IsCommandEnabled(int nId) const
{
    switch (nId) {
    case ID_EXPORT_DAOHENG:
    case ID_EXPORT_SIWEI: return !m_strFilePath.isEmpty();
    default: return true;
    }
}

void CTqStakoraDlg::UpdateCommandUI()
{
    for (int nId : {int(ID_EXPORT_DAOHENG), int(ID_EXPORT_SIWEI)})
        if (QAction* pAction = CommandAction(nId))
            pAction->setEnabled(IsCommandEnabled(nId));
}

void CTqStakoraDlg::OnCommand(int nId)
{
    if (!IsCommandEnabled(nId))
        return;
    switch (nId) {
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_FILE_SAVE: OnFileSave(); break;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); break;
    case ID_FILE_MERGE: OnFileMerge(); break;
    case ID_EXIT: OnExit(); break;
    case ID_SETTINGS: OnSettings(); break;
    case ID_EXPORT_DAOHENG: OnExportDaoHeng(); break;
    case ID_EXPORT_SIWEI: OnExportSiWei(); break;
    case ID_LIST_MOVE_UP:
    case ID_POPUP_MOVE_UP: OnListMoveUp(); break;
    case ID_LIST_MOVE_DOWN:
    case ID_POPUP_MOVE_DOWN: OnListMoveDown(); break;
    case ID_LIST_DELETE:
    case ID_POPUP_DELETE: OnListDelete(); break;
    case ID_LIST_SORT:
    case ID_POPUP_SORT: OnListSort(); break;
    case ID_LIST_PROPERTIES:
    case ID_POPUP_PROPERTIES: OnListProperties(); break;
    case ID_POPUP_INSERT: OnListInsert(); break;
    case ID_VIEW_ZOOM_ALL: OnZoomAll(); break;
    case ID_VIEW_REFRESH: OnRefresh(); break;
    case ID_VIEW_PAN: OnPan(); break;
    case ID_VIEW_ZOOM_IN: OnZoomIn(); break;
    case ID_VIEW_ZOOM_OUT: OnZoomOut(); break;
    case ID_VIEW_SWITCH_LAYOUT: OnSwitchLayout(); break;
    case ID_HELP_DOC: OnHelp(); break;
    case ID_APP_ABOUT: OnAbout(); break;
    default: break;
    }
}

// Files -----------------------------------------------------------------------

bool CTqStakoraDlg::OpenPointFile(const QString& strPath)
{
    const CPointFileReport report = OpenFile(strPath);
    if (!report.bOk) {
        // Nothing was loaded: path, title, list and records stay as they were.
        Prompt()->MessageBox(QStringLiteral("文件无法读取，未打开:\r\n%1").arg(report.strError), QStringLiteral("提示"),
                             MB_OK | MB_ICONERROR);
        return false;
    }
    UpdateTitle();
    UpdateCommandUI();
    m_graph.vZoomAll();
    return true;
}

void CTqStakoraDlg::OnFileOpen()
{
    const QString strPath = Prompt()->FileDialog(true, Text(DAT_FILTER), QStringLiteral("*.dat"), false);
    if (strPath.isEmpty())
        return;
    OpenPointFile(strPath);
}

void CTqStakoraDlg::ReportSaveError(const QString& strPath, const QString& strReason)
{
    // The first line is the program's own; the reason and the file follow.
    Prompt()->MessageBox(Text(SAVE_ERROR) + QStringLiteral("\r\n") + strReason + QStringLiteral("\r\n")
                         + QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath()));
}

bool CTqStakoraDlg::SaveCurrentFile()
{
    if (m_strFilePath.isEmpty())
        return true;
    QString strError;
    if (!SaveFile(m_strFilePath, Graph().m_fileFormat, &strError)) {
        ReportSaveError(m_strFilePath, strError);
        return false;
    }
    return true;
}

void CTqStakoraDlg::OnFileSave()
{
    SaveCurrentFile();
}

bool CTqStakoraDlg::SaveEdits()
{
    if (m_strFilePath.isEmpty()) {
        // No file yet (points merged into an empty window): save as.
        OnFileSaveAs();
        return !m_strFilePath.isEmpty() && !m_bModified;
    }
    return SaveCurrentFile();
}

void CTqStakoraDlg::OnFileSaveAs()
{
    const QString strPath = Prompt()->FileDialog(false, Text(DAT_FILTER), QStringLiteral("*.dat"), true);
    if (strPath.isEmpty())
        return;
    QString strError;
    if (!SaveFile(strPath, Graph().m_fileFormat, &strError)) {
        ReportSaveError(strPath, strError);
        return;
    }
    m_strFilePath = strPath;
    UpdateTitle();
    UpdateCommandUI();
}

void CTqStakoraDlg::OnFileMerge()
{
    if (m_bModified) {
        const QString strAsk = QStringLiteral("文件%1已编辑，\r\n需先保存当前文件，才能导入合并\r\n是否保存？").arg(m_strFilePath);
        if (Prompt()->MessageBox(strAsk, QStringLiteral("更改保存提示"), MB_OKCANCEL) != IDOK)
            return;
        // The merge reloads the list from the file's points: edits that were
        // not written would be lost, so a failed save ends the merge.
        if (!SaveEdits())
            return;
    }
    const QString strPath = Prompt()->FileDialog(true, Text(MERGE_FILTER), QStringLiteral("*.dat"), false);
    if (strPath.isEmpty())
        return;
    const CPointFileReport report = MergeFile(strPath);
    if (!report.bOk) {
        Prompt()->MessageBox(QStringLiteral("文件无法读取，未合并:\r\n%1").arg(report.strError), QStringLiteral("提示"),
                             MB_OK | MB_ICONERROR);
        return;
    }
    m_graph.vZoomAll();
}

void CTqStakoraDlg::OnExportDaoHeng()
{
    if (m_strFilePath.isEmpty())
        return;
    const QString strPath = Prompt()->FileDialog(false, Text(ORG_FILTER), QStringLiteral("*.org"), true);
    if (strPath.isEmpty())
        return;
    CDaoHengSettings settings;
    settings.nInitVal = m_nInitVal;
    settings.bOutIND = m_bOutIND;
    settings.nTypePos = m_nTypePos;
    settings.nNotePos = m_nNotePos;
    QString strError;
    const bool bOk = ExportDaoHeng(*this, settings, strPath, &strError);
    if (bOk)
        Prompt()->MessageBox(QStringLiteral("导出成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else
        Prompt()->MessageBox(QStringLiteral("导出失败!\r\n%1").arg(strError), QStringLiteral("提示"),
                             MB_OK | MB_ICONERROR);
}

void CTqStakoraDlg::OnExportSiWei()
{
    if (m_strFilePath.isEmpty())
        return;
    const QString strPath = Prompt()->FileDialog(false, Text(MED_FILTER), QStringLiteral("*.med"), true);
    if (strPath.isEmpty())
        return;
    QString strError;
    if (m_graph.vExportSiWei(strPath, &strError))
        Prompt()->MessageBox(QStringLiteral("导出成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else
        Prompt()->MessageBox(QStringLiteral("导出失败!\r\n%1").arg(strError), QStringLiteral("提示"),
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
    const QString strCaption = QStringLiteral("系统提示");
    if (m_bModified) {
        const int nAnswer = Prompt()->MessageBox(QStringLiteral("保存修改并退出软件?"), strCaption,
                                                 MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer == IDNO)
            return true;
        if (nAnswer != IDYES)
            return false;
        // A failed save keeps the window open, and so the edits. Without a
        // file the edits go to a file the user chooses, or the window stays.
        return SaveEdits();
    }
    return Prompt()->MessageBox(QStringLiteral("是否退出软件?"), strCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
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
    if (!Graph().m_arrDHPT.isEmpty())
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
    if (nRow < 0 || nRow >= m_listPoints.GetItemCount())
        return;
    m_graph.SetCurPos(m_listPoints.GetItemValue(nRow, COL_X), m_listPoints.GetItemValue(nRow, COL_Y),
                      m_listPoints.GetItemValue(nRow, COL_H));
    m_graph.vRedraw(0);
}

// The list -----------------------------------------------------------------------

void CTqStakoraDlg::FillPointList()
{
    const int nMark = m_wndList.GetSelectionMark();
    CStakoraDoc::FillPointList();

    // The graph colours its points by type; records know their point's index.
    QVector<qint8> arrTypes(Graph().m_arrDHPT.size(), qint8(PT_UNKNOWN));
    for (const POWSTAKE_PNT_PROP& rec : std::as_const(m_arrPntProp))
        if (rec.nSeqNo >= 0 && rec.nSeqNo < arrTypes.size())
            arrTypes[rec.nSeqNo] = qint8(rec.nType);
    m_graph.SetPointTypes(std::move(arrTypes));
    // The new rows have no current row yet: nothing is marked.
    m_graph.ClearCurPos();

    m_wndList.EnsureRowVisible(nMark);
}

void CTqStakoraDlg::ReportUnreadLines(const QStringList& arrLines)
{
    if (arrLines.isEmpty())
        return;
    constexpr int SHOWN = 10;
    QString str = QStringLiteral("%1行数据无法读取，未载入:").arg(arrLines.size());
    for (int i = 0; i < arrLines.size() && i < SHOWN; ++i)
        str += QStringLiteral("\r\n") + arrLines.at(i);
    if (arrLines.size() > SHOWN)
        str += QStringLiteral("\r\n……(共%1行)").arg(arrLines.size());
    Prompt()->MessageBox(str, QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
}

void CTqStakoraDlg::ReportUndecodedNames(const QList<int>& arrLines)
{
    constexpr int SHOWN = 10;
    Prompt()->MessageBox(UndecodedNamesMessage(arrLines, SHOWN), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
}

// List editing -----------------------------------------------------------------------
// List edits (move, delete, insert, properties) change the list rows only; the
// records and the graph stay as last loaded until a save rebuilds them. Sorts
// reorder the records and refill the list.

void CTqStakoraDlg::OnListMoveUp()
{
    const int r = m_wndList.GetSelectionMark();
    if (r <= 0 || r >= m_listPoints.GetItemCount())
        return;
    m_listPoints.MoveItem(r, r - 1);
    m_wndList.SetSelectionMark(r - 1);
    m_bModified = 1;
}

void CTqStakoraDlg::OnListMoveDown()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r + 1 >= m_listPoints.GetItemCount())
        return;
    m_listPoints.MoveItem(r, r + 1);
    m_wndList.SetSelectionMark(r + 1);
    m_bModified = 1;
}

void CTqStakoraDlg::OnListDelete()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_listPoints.GetItemCount())
        return;
    const QString strAsk = QStringLiteral("确认删除数据") + m_listPoints.GetItemText(r, COL_NAME);
    if (Prompt()->MessageBox(strAsk, QStringLiteral("删除提示"), MB_OKCANCEL) != IDOK)
        return;
    m_listPoints.DeleteItem(r);
    // The row that took its place (the new last row at the end) is selected.
    m_wndList.SetSelectionMark(qMin(r, m_listPoints.GetItemCount() - 1));
    m_bModified = 1;
}

void CTqStakoraDlg::OnListInsert()
{
    const int r = m_wndList.GetSelectionMark();
    if (r < 0 || r >= m_listPoints.GetItemCount())
        return;
    // An empty row before the selected one, numbered with the row count; the
    // selected row keeps the selection. Filled through the property dialog.
    // It is an unsaved edit like a move: exit, merge and the sort ask first.
    m_listPoints.InsertEmptyRow(r);
    m_bModified = 1;
}

void CTqStakoraDlg::OnListProperties()
{
    ShowPointProperties(m_wndList.GetSelectionMark());
}

void CTqStakoraDlg::ShowPointProperties(int nRow)
{
    if (nRow < 0 || nRow >= m_listPoints.GetItemCount())
        return;
    CPntPropDlg dlg(this);
    // The row's texts, and the type, stake, sub-type and feature number of
    // the row's own name (also for rows inserted or moved since the load).
    FillPntPropDlg(dlg, *this, nRow);
    m_nCurType = dlg.m_nCurType;
    m_nCurStake = dlg.m_nCurStake;
    m_nCurSubType = dlg.m_nCurSubType;
    m_strCurFeatureNo = dlg.m_strCurFeatureNo;
    if (dlg.exec() != QDialog::Accepted)
        return;
    StorePntPropDlg(dlg, m_listPoints, nRow, Prompt());
    // The edited row is not saved yet: exit, merge and the sort ask first.
    m_bModified = 1;
    m_nCurType = dlg.m_nType;
    m_nCurStake = dlg.m_nStake;
    m_nCurSubType = dlg.m_nSubType;
    m_strCurFeatureNo = dlg.m_strFeatureNo;
}

void CTqStakoraDlg::OnListSort()
{
    RunSortCommand(*this);
}

void CTqStakoraDlg::OnListColumnClick(int nColumn)
{
    if (nColumn == COL_MILEAGE) {
        OnListSort();
        return;
    }
    CColumnSortState state;
    state.m_bSortToggle = m_bSortToggle;
    if (RunColumnSortCommand(*this, nColumn, state))
        m_bSortToggle = state.m_bSortToggle;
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
    const auto Add = [pMenu](int nId, const QString& strText) {
        QAction* pAction = pMenu->addAction(strText);
        pAction->setData(nId);
    };
    Add(ID_POPUP_MOVE_UP, QStringLiteral("上 移"));
    Add(ID_POPUP_MOVE_DOWN, QStringLiteral("下 移"));
    pMenu->addSeparator();
    Add(ID_POPUP_DELETE, QStringLiteral("删 除"));
    pMenu->addSeparator();
    Add(ID_POPUP_SORT, QStringLiteral("排 序"));
    pMenu->addSeparator();
    Add(ID_POPUP_INSERT, QStringLiteral("插 入"));
    Add(ID_POPUP_PROPERTIES, QStringLiteral("属 性"));
    return pMenu;
}

void CTqStakoraDlg::OnListRClick(int nRow, const QPoint& ptGlobal)
{
    // A right click on empty space shows nothing.
    if (nRow < 0 || nRow >= m_listPoints.GetItemCount())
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

CStakoraSettings CTqStakoraDlg::CurrentSettings() const
{
    CStakoraSettings st;
    st.nInitVal = m_nInitVal;
    st.bDisMousePos = m_bDisMousePos;
    st.bOutIND = m_bOutIND;
    st.nTypePos = m_nTypePos;
    st.nNotePos = m_nNotePos;
    st.bWarning = m_bWarning;
    return st;
}

void CTqStakoraDlg::TakeSettings(const CStakoraSettings& st)
{
    m_nInitVal = st.nInitVal;
    m_bDisMousePos = st.bDisMousePos;
    m_bOutIND = st.bOutIND;
    m_nTypePos = st.nTypePos;
    m_nNotePos = st.nNotePos;
    m_bWarning = st.bWarning;
}

void CTqStakoraDlg::OnSettings()
{
    CStakoraSettings st = CurrentSettings();
    CStakoraSetup dlg(this, Prompt());
    dlg.SetValues(st, m_graph);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The settings, the graph's show-coordinates and show-names flags, the
    // start stake (the graph's arrays only), and a repaint.
    dlg.ApplyValues(st, m_graph);
    TakeSettings(st);
}

void CTqStakoraDlg::OnHelp()
{
    OpenHelpDocument(Prompt(), m_fnOpenHelp);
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
    // Keys the file lacks keep the members' values (the defaults).
    CStakoraSettings st = CurrentSettings();
    st.LoadSettings(SettingsExeDir(), SettingsConfigDir());
    TakeSettings(st);
}

void CTqStakoraDlg::SaveSettings()
{
    // Beside the program, or in the configuration folder when that cannot
    // be written; nothing is said when neither can.
    CurrentSettings().SaveSettings(SettingsExeDir(), SettingsConfigDir());
}
