/*
 * Lays out the main window's commands as static tables built on first use and kept for the
 * program's life. MenuLayout and ListMenuLayout give menus as sequences of command ids, with 0
 * marking a separator. CommandTable pairs each id with a menu text, its shortcut keys, a toolbar
 * image number and a dialog handler. StringResource holds a second set of texts by id,
 * translatable for the newer commands and fixed for the rest. FindCommand and ToolTipText look
 * commands and texts up by id.
 */
#include "app/CommandTable.h"

#include "app/CommandIds.h"
#include "app/TqStakoraDlg.h"

#include <QCoreApplication>

// The vector is a function-local static, so it is built once on the first call and later calls
// share it. The reference stays valid until the program ends. The "&F"-style markers in the titles
// give each menu its Alt mnemonic.
const std::vector<CMenuLayout>& MenuLayout()
{
    static const std::vector<CMenuLayout> s_menus = {
        {u"文件(&F)", {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_MERGE, 0, ID_FILE_EXPORT_PLOT, ID_FILE_PRINT, 0,
          ID_FILE_RECENT, 0, ID_EXIT}},
        {u"处理(&P)", {ID_SETTINGS, 0, ID_EXPORT_DAOHENG, ID_EXPORT_SIWEI, ID_EXPORT_GIS}},
        {u"列表(&L)",
         {ID_LIST_MOVE_UP, ID_LIST_MOVE_DOWN, 0, ID_LIST_DELETE, 0, ID_LIST_SORT, 0, ID_LIST_PROPERTIES, 0,
          ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV, ID_EDIT_GOTO}},
        {u"视图(&V)",
         {ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_REFRESH, ID_VIEW_PAN, 0, ID_VIEW_SWITCH_LAYOUT,
          ID_VIEW_PROFILE, ID_VIEW_PROFILE_TAB, 0, ID_VIEW_CHECK_RESULTS, ID_CHECK_NEXT, ID_CHECK_PREV, ID_CHECK_EXPORT}},
        {u"帮助(&H)", {ID_HELP_DOC, ID_APP_ABOUT}},
    };
    return s_menus;
}

// The list's context menu 197.
const std::vector<int>& ListMenuLayout()
{
    // The popup ids are separate from the list menu's ids, but the command table maps them to the
    // same handlers (OnListMoveUp and so on), so both menus act alike. The one extra command here
    // is OnListInsert. Undo and redo reuse the edit ids directly.
    static const std::vector<int> s_ids = {
        ID_POPUP_MOVE_UP, ID_POPUP_MOVE_DOWN, 0, ID_POPUP_DELETE, 0, ID_POPUP_SORT, 0,
        ID_POPUP_INSERT,  ID_POPUP_PROPERTIES, 0, ID_EDIT_UNDO, ID_EDIT_REDO,
    };
    return s_ids;
}

// The undo and redo entries name the edit they act on.
QString HistoryEntryText(const QString& strVerb, const QString& strEdit)
{
    // With verb "撤销" and edit "删除" the result is "撤销 删除". With an empty edit it is just "撤销", so
    // no trailing space is left.
    return strEdit.isEmpty() ? strVerb : strVerb + u' ' + strEdit;
}


// Ids with no case fall to the default and give a null QString. The translated entries use the
// dialog's context "CTqStakoraDlg", so they change with the installed language; the QStringLiteral
// entries never do. Id 1 falls through to the exit text. No text here contains '\n', so
// ToolTipText returns these texts whole.
QString StringResource(int nId)
{
    // The newer commands' texts can be translated; their menu items show them.
    switch (nId) {
    case ID_VIEW_CHECK_RESULTS: return QCoreApplication::translate("CTqStakoraDlg", "检查结果");
    case ID_CHECK_NEXT: return QCoreApplication::translate("CTqStakoraDlg", "下一条检查结果(F8)");
    case ID_CHECK_PREV: return QCoreApplication::translate("CTqStakoraDlg", "上一条检查结果(Shift+F8)");
    case ID_CHECK_EXPORT: return QCoreApplication::translate("CTqStakoraDlg", "导出检查结果...");
    case ID_VIEW_PROFILE: return QCoreApplication::translate("CTqStakoraDlg", "断面图");
    case ID_VIEW_PROFILE_TAB: return QCoreApplication::translate("CTqStakoraDlg", "断面图在标签页中(代替平面图)");
    case ID_FILE_EXPORT_PLOT: return QCoreApplication::translate("CTqStakoraDlg", "导出图形...");
    case ID_FILE_PRINT: return QCoreApplication::translate("CTqStakoraDlg", "打印(Ctrl+P)...");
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
    case ID_EXPORT_GIS: return QStringLiteral("导出GIS、Google Earth或CAD文件");
    case ID_EDIT_FIND: return QStringLiteral("查找点名");
    case ID_EDIT_GOTO: return QStringLiteral("转到行");
    case ID_EDIT_UNDO: return QStringLiteral("撤销");
    case ID_EDIT_REDO: return QStringLiteral("重做");
    default: return QString();
    }
}

// The command table ---------------------------------------------------------------

const std::vector<CTqStakoraDlg::CCommand>& CTqStakoraDlg::CommandTable()
{
    using D = CTqStakoraDlg;
    // Each entry holds the id, the menu text, a list of keys, an image number and a member
    // handler. Every image number here is -1 or one of the drawings 0–18 in ToolbarImages.cpp,
    // where for example 0 is the folder and 14 the door. Esc is bound to OnExit, which is why the
    // find bar overrides Esc in its box. Redo and zoom in each carry two key combinations.
    // ID_FILE_RECENT has no handler (nullptr). Entries with a null text rely on StringResource.
    static const std::vector<CCommand> s_table = {
        {ID_FILE_OPEN, u"打  开(Ctrl+O)", {Qt::CTRL | Qt::Key_O}, 0, &D::OnFileOpen},
        {ID_FILE_SAVE, u"保  存(Ctrl+S)", {Qt::CTRL | Qt::Key_S}, 1, &D::OnFileSave},
        {ID_FILE_SAVE_AS, u"另存为(Shift+Ctrl+S)", {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, 2, &D::OnFileSaveAs},
        {ID_FILE_MERGE, u"导入合并(Ctrl+I)", {Qt::CTRL | Qt::Key_I}, 3, &D::OnFileMerge},
        {ID_EXIT, u"退  出(Esc)", {QKeyCombination(Qt::Key_Escape)}, 14, &D::OnExit},
        {ID_SETTINGS, u"设  置(&S)...", {}, 4, &D::OnSettings},
        {ID_EXPORT_DAOHENG, u"导  出(F10)...", {QKeyCombination(Qt::Key_F10)}, 5, &D::OnExportDaoHeng},
        {ID_EXPORT_SIWEI, u"导出思维数据", {}, 6, &D::OnExportSiWei},
        {ID_EXPORT_GIS, u"导出GIS/CAD数据", {}, -1, &D::OnExportGis},
        {ID_LIST_MOVE_UP, u"上  移(Ctrl+↑)", {Qt::CTRL | Qt::Key_Up}, 7, &D::OnListMoveUp},
        {ID_LIST_MOVE_DOWN, u"下  移(Ctrl+↓)", {Qt::CTRL | Qt::Key_Down}, 8, &D::OnListMoveDown},
        {ID_LIST_DELETE, u"删  除(Del)", {QKeyCombination(Qt::Key_Delete)}, -1, &D::OnListDelete},
        {ID_LIST_SORT, u"排  序(F4)", {QKeyCombination(Qt::Key_F4)}, 9, &D::OnListSort},
        {ID_LIST_PROPERTIES, u"属  性", {}, -1, &D::OnListProperties},
        {ID_EDIT_UNDO, u"撤销", {Qt::CTRL | Qt::Key_Z}, 15, &D::OnUndo},
        {ID_FILE_RECENT, u"最近打开的文件", {}, -1, nullptr},
        {ID_EDIT_FIND, u"查  找(Ctrl+F)", {Qt::CTRL | Qt::Key_F}, -1, &D::OnFind},
        {ID_EDIT_FIND_NEXT, u"查找下一个(F3)", {QKeyCombination(Qt::Key_F3)}, -1, &D::OnFindNext},
        {ID_EDIT_FIND_PREV, u"查找上一个(Shift+F3)", {Qt::SHIFT | Qt::Key_F3}, -1, &D::OnFindPrevious},
        {ID_EDIT_GOTO, u"转到行(Ctrl+G)...", {Qt::CTRL | Qt::Key_G}, -1, &D::OnGotoRow},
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
        {ID_VIEW_ZOOM_IN, u"放  大(Ctrl++)", {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, 17, &D::OnZoomIn},
        {ID_VIEW_ZOOM_OUT, u"缩  小(Ctrl+-)", {Qt::CTRL | Qt::Key_Minus}, 18, &D::OnZoomOut},
        {ID_VIEW_SWITCH_LAYOUT, u"切换布局(图在上/图在左)", {}, -1, &D::OnSwitchLayout},
        // Menu texts from the string table (translatable).
        {ID_VIEW_CHECK_RESULTS, nullptr, {}, -1, &D::OnViewCheckResults},
        {ID_CHECK_NEXT, nullptr, {QKeyCombination(Qt::Key_F8)}, -1, &D::OnNextCheckResult},
        {ID_CHECK_PREV, nullptr, {Qt::SHIFT | Qt::Key_F8}, -1, &D::OnPrevCheckResult},
        {ID_CHECK_EXPORT, nullptr, {}, -1, &D::OnExportCheckResults},
        {ID_VIEW_PROFILE, nullptr, {}, -1, &D::OnViewProfile},
        {ID_VIEW_PROFILE_TAB, nullptr, {}, -1, &D::OnViewProfileTab},
        {ID_FILE_EXPORT_PLOT, nullptr, {}, -1, &D::OnExportPlot},
        {ID_FILE_PRINT, nullptr, {Qt::CTRL | Qt::Key_P}, -1, &D::OnPrint},
        {ID_HELP_DOC, u"帮助文档(F1)", {QKeyCombination(Qt::Key_F1)}, 13, &D::OnHelp},
        {ID_APP_ABOUT, u"关于(&A)...", {}, -1, &D::OnAbout},
    };
    return s_table;
}

// A linear scan that returns the first entry whose id matches, so with duplicate ids the earlier
// entry wins. The pointer refers into the static table and never dangles. Separators (id 0) and
// unknown ids give nullptr, which callers must check.
const CTqStakoraDlg::CCommand* CTqStakoraDlg::FindCommand(int nId)
{
    for (const CCommand& c : CommandTable())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

// Id 0 is the separator value, so it gets no tip. Otherwise the tip is the text after the first
// line break: "A\nB" gives "B", a text with no break is returned whole, and an id with no string
// gives an empty tip.
QString CTqStakoraDlg::ToolTipText(int nId)
{
    if (nId == 0)
        return QString();
    const QString str = StringResource(nId);
    const qsizetype nBreak = str.indexOf(u'\n');
    return nBreak >= 0 ? str.mid(nBreak + 1) : str;
}

