// The main window: toolbar, the plan graph of the line above the coloured
// point list, the menus, the accelerators and every command of the program.
// It is the point state of the program (CStakoraDoc) with the list and the
// graph on screen; every question and message goes through its CUserPrompt.
#pragma once

#include "app/CommandIds.h"
#include "controls/ListCtrlCl.h"
#include "dialogs/HelpDocument.h"
#include "files/StakoraDoc.h"
#include "graph/DaoHengGraph.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QVector>
#include <memory>

class QAction;
class QPushButton;
class QToolBar;
class CQtUserPrompt;
struct CStakoraSettings;

class CTqStakoraDlg : public QMainWindow, public CStakoraDoc
{
    Q_OBJECT
public:
    // pPrompt answers every question and shows every message; without one
    // the window shows real message boxes and file dialogs.
    explicit CTqStakoraDlg(CUserPrompt* pPrompt = nullptr, QWidget* pParent = nullptr);
    ~CTqStakoraDlg() override;

    // Settings (DH.ini, section "Porcress"); m_bWarning is the document's.
    int m_nInitVal = 1;
    int m_bDisMousePos = 0;
    int m_bOutIND = 0;
    int m_nTypePos = -90;
    int m_nNotePos = -100;

    int m_bSortToggle = 0;        // column-click sort toggle
    const QString m_strTitle;     // base window title
    int m_bGraphAbove = 1;        // 1 graph above the list, 0 graph left of it
    // Where the point property dialog starts.
    int m_nCurType = 0;
    int m_nCurStake = 0;
    int m_nCurSubType = 0;
    QString m_strCurFeatureNo = QStringLiteral("001");

    CDaoHengGraph m_graph;        // the plan graph of the line
    CListCtrlCl m_wndList;        // the point list (shows m_listPoints)
    QToolBar* m_pToolBar = nullptr;
    QVector<QPixmap> m_imgToolNormal;
    QVector<QPixmap> m_imgToolDisabled;
    QVector<QPixmap> m_imgToolHot;

    // Commands ----------------------------------------------------------------
    // Runs a command by id, as a menu item, a toolbar button or a key does.
    void OnCommand(int nId);
    // Whether a command can run now (the exports need an open file).
    bool IsCommandEnabled(int nId) const;
    // The menu item or toolbar action of a command (nullptr for a command without one).
    QAction* CommandAction(int nId) const { return m_mapActions.value(nId, nullptr); }
    // Tooltip text of a command: its string's text after the first line break.
    static QString ToolTipText(int nId);

    // Opens a point file without the file dialog (the command line's file).
    bool OpenPointFile(const QString& strPath);

    // Lays out the graph and the list: v = 1 graph above the list, 0 left of it.
    void LayoutWindow(int v);
    // Column widths of the list for a client width: W/18, 2W/18 seven times, 3W/18.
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
    void OnExit();
    // The exit question (and the save it may run); true when the window may close.
    bool AskExit();
    // Saves to the current file; false when the file could not be written
    // (reported). Nothing to do without a current file counts as success.
    bool SaveCurrentFile();
    // "Save file Open Error, for Test", then why and the file's full path.
    void ReportSaveError(const QString& strPath, const QString& strReason);
    // Saves the unsaved edits before they could be lost (exit, merge): to the
    // current file, or without one to a file the user chooses. False when
    // they were not written (the save failed or the choice was cancelled).
    bool SaveEdits();

    // View commands.
    void OnZoomAll();
    void OnRefresh();
    void OnPan();
    void OnZoomIn();
    void OnZoomOut();
    void OnSwitchLayout();
    void OnAbout();
    // The list's current row changed: mark its point on the graph.
    void OnListItemChanged(int nRow);

    // List editing, the settings and the help document.
    void OnListMoveUp();                  // 32802, 32780
    void OnListMoveDown();                // 32804, 32781
    void OnListDelete();                  // 32805, 32782
    void OnListInsert();                  // 32837
    void OnListProperties();              // 32809, 32783
    void OnListSort();                    // 32807, 32800
    void OnListColumnClick(int nColumn);  // click on a heading
    void OnListDblClick(int nRow);        // double click on a row
    void OnListRClick(int nRow, const QPoint& ptGlobal); // right click on a row
    void OnSettings();                    // 40005
    void OnHelp();                        // 32819
    // The property dialog of a list row.
    void ShowPointProperties(int nRow);
    // Context menu 197 of the list: 上 移, 下 移, 删 除, 排 序, 插 入, 属 性;
    // each action carries its command id.
    static QMenu* CreateListMenu(QWidget* pParent);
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
    // Enables the commands that need an open file.
    void UpdateCommandUI();

protected:
    // Remembers the selection mark, fills the list, scrolls to the row, gives
    // the graph the point types and clears its mark.
    void FillPointList() override;
    // One message with the first lines that could not be read and their count.
    void ReportUnreadLines(const QStringList& arrLines) override;
    void ReportUndecodedNames(const QList<int>& arrLines) override;

    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateAccelerators();
    void SetupPointList();
    QAction* MakeAction(int nId, const QString& strText);
    void CloseWindow();
    // The six settings of DH.ini from the members, and back.
    CStakoraSettings CurrentSettings() const;
    void TakeSettings(const CStakoraSettings& st);
    void ApplyColumnWidths();

    std::unique_ptr<CQtUserPrompt> m_pOwnPrompt;
    QWidget* m_pWorkArea = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QHash<int, QAction*> m_mapActions;
    bool m_bCloseApproved = false;
    bool m_bGraphCreated = false;
    int m_nColumnsForWidth = -1;
};

// Texts of the main window's string table, by id ("" for none).
QString StringResource(int nId);
