// The main window: toolbar, the plan graph of the line above the coloured
// point list, the menus and the accelerators, all built from one table of
// commands. The window owns the document (CStakoraDoc) and shows it; every
// edit goes through the history of edits (undo and redo); every question
// and message goes through its CUserPrompt.
#pragma once

#include "app/CommandIds.h"
#include "commands/EditHistory.h"
#include "controls/ListCtrlCl.h"
#include "dialogs/HelpDocument.h"
#include "files/StakoraDoc.h"
#include "graph/DaoHengGraph.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QVector>
#include <memory>
#include <vector>

class QAction;
class QPushButton;
class CFindBar;
class QToolBar;
class CCheckPanel;
class CProfileGraph;
class QTabBar;
class CEditCommand;
class CQtUserPrompt;
class CUserPrompt;

class CTqStakoraDlg : public QMainWindow
{
    Q_OBJECT
public:
    // pPrompt answers every question and shows every message; without one
    // the window shows real message boxes and file dialogs.
    explicit CTqStakoraDlg(CUserPrompt* pPrompt = nullptr, QWidget* pParent = nullptr);
    ~CTqStakoraDlg() override;

    CStakoraDoc& Doc() { return m_doc; }
    const CStakoraDoc& Doc() const { return m_doc; }
    CEditHistory& History() { return m_history; }
    CUserPrompt* Prompt() const { return m_pPrompt; }

    const QString m_strTitle;     // base window title
    int m_bGraphAbove = 1;        // 1 graph above the list, 0 graph left of it
    // Where the point property dialog starts.
    int m_nCurType = 0;
    int m_nCurStake = 0;
    int m_nCurSubType = 0;
    QString m_strCurFeatureNo = QStringLiteral("001");

    CDaoHengGraph m_graph;        // the plan graph of the line
    CProfileGraph* m_pProfile = nullptr; // the profile of the line (视图 → 断面图)
    int m_bProfileShown = 0;      // the profile is shown
    int m_bProfileAsTab = 0;      // in a tab in place of the plan, else below the plan
    QTabBar* m_pViewTabs = nullptr; // 平面图 / 断面图 when the profile is in a tab
    CListCtrlCl m_wndList;        // the point list (shows the document's rows)
    QToolBar* m_pToolBar = nullptr;
    QVector<QPixmap> m_imgToolNormal;
    QVector<QPixmap> m_imgToolDisabled;
    QVector<QPixmap> m_imgToolHot;

    // Commands ----------------------------------------------------------------
    // One row of the command table: the command's id, its menu text, its
    // tooltip (the string table's text), its keys, its toolbar image (-1:
    // none) and its handler. Menus, toolbar, row menu and keys are built
    // from the table.
    struct CCommand
    {
        int nId;
        const char* pszMenu; // source text in the window's translation context
        QList<QKeyCombination> keys;
        int nImage;
        void (CTqStakoraDlg::*pfnHandler)();
    };
    static const std::vector<CCommand>& CommandTable();
    static const CCommand* FindCommand(int nId);

    // Runs a command by id, as a menu item, a toolbar button or a key does.
    void OnCommand(int nId);
    // Whether a command can run now (the exports need an open file, undo an edit).
    bool IsCommandEnabled(int nId) const;
    // The menu item or toolbar action of a command (nullptr for a command without one).
    QAction* CommandAction(int nId) const { return m_mapActions.value(nId, nullptr); }
    // Tooltip text of a command: its string's text after the first line break.
    static QString ToolTipText(int nId);

    // Opens a point file without the file dialog (the command line's file,
    // a recent file, a dropped file), asking first when there are unsaved edits.
    bool OpenPointFile(const QString& strPath);
    // Merges a point file without the file dialog (a file dropped with Ctrl held).
    void MergePointFile(const QString& strPath);

    // The files opened last, the newest first (at most nine).
    QStringList m_arrRecent;
    static constexpr int RECENT_COUNT = 9;
    // The folder the file dialogs start in: the current file's, else the one used last.
    QString DialogFolder() const;
    // The user's configuration (stakora.conf in the configuration folder):
    // what the window remembers beyond DH.ini.
    static QString UserConfigPath();
    // Puts the window where it was when it last closed; false when there
    // is nothing to restore (the program then shows it maximised).
    bool RestorePlacement();
    // Find: the bar below the list.
    CFindBar* m_pFindBar = nullptr;

    // Lays out the graph and the list: v = 1 graph above the list, 0 left of it.
    void LayoutWindow(int v);
    // Column widths of the list for the visible width of its rows: W/18,
    // 2W/18 seven times, 3W/18.
    static QVector<int> ColumnWidths(int nClientWidth);

    // Whether the window has been let go by the exit question.
    bool IsClosing() const { return m_bCloseApproved; }

    // File commands.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileMerge();
    void OnExportDaoHeng();
    void OnExportSiWei();
    // 处理 → 导出GIS/CAD数据: the export dialog, then the export behind a progress dialog.
    void OnExportGis();
    void OnExit();
    // The exit question (and the save it may run); true when the window may close.
    bool AskExit();
    // Saves to the current file; false when the file was not written (a
    // failure is reported, a question may have been cancelled). Nothing to
    // do without a current file counts as success.
    bool SaveCurrentFile();
    // Saves the unsaved edits before they could be lost (exit, merge, open):
    // to the current file, or without one to a file the user chooses. False
    // when they were not written.
    bool SaveEdits();

    // View commands.
    void OnZoomAll();
    void OnRefresh();
    void OnPan();
    void OnZoomIn();
    void OnZoomOut();
    // Checks the entry of the graph's mouse mode (平移, 放大, 缩小).
    void ShowMouseMode();
    void OnSwitchLayout();
    void OnAbout();
    // The list's current row changed: mark its point on the graph.
    void OnListItemChanged(int nRow);

    // Check results. The check messages of the last load, merge, save, sort
    // or export are in the panel; they are also shown as message boxes (one
    // for the lines that could not be read, then one per message) unless
    // the setting 检查结果只在面板中显示 is on or a box's 本次不再提示 was ticked.
    CCheckPanel* CheckPanel() const { return m_pCheckPanel; }
    void OnViewCheckResults();   // shows or hides the panel
    void OnNextCheckResult();    // F8
    void OnPrevCheckResult();    // Shift+F8
    void OnExportCheckResults(); // every entry to a CSV file
    // The profile and the plots (TqStakoraDlgProfile.cpp).
    void OnViewProfile();        // shows or hides the profile
    void OnViewProfileTab();     // the profile in a tab, or below the plan
    void OnExportPlot();         // 文件 → 导出图形
    void OnPrint();              // 文件 → 打印, with a preview
    // Shows the panel in front.
    void ShowCheckPanel();
    // An entry of the panel chosen: its row selected, shown and marked on
    // the graph; opened: the property dialog of its row.
    void OnCheckEntry(int nMessage);
    // Selects a list row (none when negative) and scrolls it to the middle.
    void SelectAndShowRow(int nRow);
    void OnCheckEntryOpened(int nMessage);
    // The list row a message is about now, -1 for none: its own row while
    // that row still has the point's name, else the nearest row with that
    // name (rows move); a repeated feature's first row; for a name that
    // could not be decoded, the first row with that name.
    int CheckMessageRow(const CCheckMessage& msg) const;
    // The setting 检查结果只在面板中显示, kept in the user's configuration
    // (written at once when it changes).
    bool ChecksInPanelOnly() const { return m_bChecksInPanelOnly; }
    void SetChecksInPanelOnly(bool bOnly);
    static constexpr const char* KEY_CHECKS_IN_PANEL = "checkResults/onlyInPanel";

    // List editing, the history, the settings and the help document.
    void OnListMoveUp();
    void OnListMoveDown();
    void OnListDelete();
    void OnListInsert();
    void OnListProperties();
    void OnListSort();
    void OnUndo();
    void OnRedo();
    void OnFind();
    void OnFindNext();
    void OnFindPrevious();
    void OnGotoRow();
    void OnListColumnClick(int nColumn);  // click on a heading
    void OnListDblClick(int nRow);        // double click on a row
    void OnListRClick(int nRow, const QPoint& ptGlobal); // right click on a row
    void OnSettings();
    void OnHelp();
    // The property dialog of a list row.
    void ShowPointProperties(int nRow);
    // Context menu 197 of the list: 上 移, 下 移, 删 除, 排 序, 插 入, 属 性,
    // 撤销 and 重做; each action carries its command id.
    QMenu* CreateListMenu(QWidget* pParent);
    // DH.ini: read when the window opens, written when it closes.
    void LoadSettings();
    void SaveSettings();
    // The folders DH.ini is kept in: the program's folder and the user's
    // configuration folder (empty: the usual ones). Windows opened afterwards
    // read and write there; tests keep their settings in a folder of their own.
    static void SetSettingsFolders(const QString& strExeDir, const QString& strConfigDir);
    static QString SettingsExeFolder();
    static QString SettingsConfigFolder();

    // Opens the help document once found (none: the desktop's viewer).
    CHelpOpener m_fnOpenHelp;

    // The window title for the current file.
    void UpdateTitle();
    // Enables the commands that need an open file or an edit to undo, and
    // names the edit in the undo and redo entries.
    void UpdateCommandUI();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    // Shows the check messages gathered while a command ran once the
    // outermost command ends: one message for the lines that could not be
    // read, then one box per check message.
    class CMessageBatch
    {
    public:
        explicit CMessageBatch(CTqStakoraDlg& dlg) : m_dlg(dlg) { ++m_dlg.m_nBatchDepth; }
        ~CMessageBatch();
        CMessageBatch(const CMessageBatch&) = delete;
        CMessageBatch& operator=(const CMessageBatch&) = delete;

    private:
        CTqStakoraDlg& m_dlg;
    };
    void ShowPendingMessages();
    // One message for the lines that could not be read, or for the names
    // that held bytes that could not be decoded: strHead, the first texts
    // and, when there are more, their count. And one check message. With
    // bOffer the box has the check box 本次不再提示; true when it was ticked.
    bool ShowSummary(const QString& strHead, const QStringList& arrFirst, qsizetype nCount, bool bOffer);
    bool ShowCheckMessage(const QString& strText, bool bOffer);
    void CreateCheckPanel();
    // Fits the whole line into the graph after a load or a merge; a check
    // panel that then opens and takes room from the graph fits it again.
    void FitGraph();

    void CreateMenus();
    void ShowRecentMenu(QMenu* pMenu);
    // Help → Language (中文, English, the window's language checked); a choice
    // is kept in stakora.conf and shown from the next start.
    void CreateLanguageMenu(QMenu* pParent);
    void ChooseLanguage(const QString& strCode);
    void AddRecentFile(const QString& strPath);
    // A file dialog that starts in DialogFolder(); the folder chosen is remembered.
    QString AskFile(bool bOpen, const QString& strFilter, const QString& strDefExt, bool bConfirmOverwrite);
    void FindName(bool bForward);
    void CreateToolBar();
    void CreateAccelerators();
    void SetupPointList();
    void ConnectDocument();
    QAction* MakeAction(int nId);
    void CloseWindow();
    void ApplyColumnWidths();
    void Push(CEditCommand* pCommand);
    // The unsaved edits before they are replaced (open): save, discard or cancel.
    bool AskSaveBeforeReplacing();
    // Opens a point file, with no question; the history starts anew.
    bool LoadPointFile(const QString& strPath);
    // The questions before a save: lines that could not be read, a file
    // changed on disk. False when the user cancels.
    bool AskBeforeSave(const QString& strPath);
    bool SaveTo(const QString& strPath);
    // The sort command's question about unsaved edits; true to go on.
    bool AskSortQuestion();
    void OnPointsReloaded();
    void CreateProfileView();
    // Places the profile beside the plan in the plan's room, after the plan was placed.
    void PlaceProfileView();
    // The profile of the records again; with bReport its height flags are reported.
    void UpdateProfile(bool bReport);
    // The list row that shows a record, -1 when none does.
    int RowOfRecord(int nRecord) const;

    CStakoraDoc m_doc;
    CEditHistory m_history{m_doc};
    std::unique_ptr<CQtUserPrompt> m_pOwnPrompt;
    CUserPrompt* m_pPrompt = nullptr;
    QWidget* m_pWorkArea = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QHash<int, QAction*> m_mapActions;
    bool m_bCloseApproved = false;
    bool m_bGraphCreated = false;
    int m_nColumnsForWidth = -1;
    int m_nMarkBeforeReset = -1;
    int m_nBatchDepth = 0;
    std::vector<CCheckMessage> m_arrPending;
    QString m_strLastFolder;
    bool m_bBatchChecked = false;  // a check began since the messages were last shown
    bool m_bBatchFitted = false;   // the graph was fitted to new points since then
    CCheckPanel* m_pCheckPanel = nullptr;
    bool m_bChecksInPanelOnly = false;
};

