// Command ids of the main window: menus, toolbar, accelerators, the list's
// context menu and the tooltip texts are all keyed by them.
#pragma once

enum ECommandId
{
    ID_EXIT = 2,                 // 退  出 (also Esc, the close button, the hidden Cancel button)
    IDS_ABOUTBOX = 101,          // text of the about item
    ID_FILE_OPEN = 1148,         // 打  开
    ID_EXPORT_DAOHENG = 1149,    // 导  出 (DaoHeng *.org)
    ID_POPUP_MOVE_UP = 32780,    // context menu: 上 移
    ID_POPUP_MOVE_DOWN = 32781,  // context menu: 下 移
    ID_POPUP_DELETE = 32782,     // context menu: 删 除
    ID_POPUP_PROPERTIES = 32783, // context menu: 属 性
    ID_VIEW_ZOOM_ALL = 32786,    // 全图显示
    ID_VIEW_REFRESH = 32787,     // 刷  新
    ID_VIEW_ZOOM_IN = 32788,     // 放 大 (mouse mode)
    ID_VIEW_ZOOM_OUT = 32789,    // 缩 小 (mouse mode)
    ID_VIEW_PAN = 32798,         // 平  移 (mouse mode)
    ID_POPUP_SORT = 32800,       // context menu: 排 序
    ID_LIST_MOVE_UP = 32802,     // 上  移
    ID_LIST_MOVE_DOWN = 32804,   // 下  移
    ID_LIST_DELETE = 32805,      // 删  除
    ID_LIST_SORT = 32807,        // 排  序
    ID_LIST_PROPERTIES = 32809,  // 属  性
    ID_FILE_SAVE = 32814,        // 保  存
    ID_FILE_SAVE_AS = 32815,     // 另存为
    ID_VIEW_SWITCH_LAYOUT = 32817, // graph above the list / left of it
    ID_HELP_DOC = 32819,         // 帮助文档
    ID_FILE_MERGE = 32829,       // 导入合并
    ID_POPUP_INSERT = 32837,     // context menu: 插 入
    ID_VIEW_CHECK_RESULTS = 32850, // 检查结果: shows or hides the check results panel
    ID_CHECK_NEXT = 32851,       // the next entry of the check results (F8)
    ID_CHECK_PREV = 32852,       // the entry before (Shift+F8)
    ID_CHECK_EXPORT = 32853,     // 导出检查结果 to a CSV file
    ID_VIEW_PROFILE = 32860,     // 断面图: shows or hides the profile
    ID_VIEW_PROFILE_TAB = 32861, // 断面图在标签页中: the profile in a tab in place of the plan, else below it
    ID_FILE_EXPORT_PLOT = 32862, // 导出图形: the plan or the profile as PNG, SVG or PDF
    ID_FILE_PRINT = 32863,       // 打印 the plan or the profile
    ID_SETTINGS = 40005,         // 设  置
    ID_APP_ABOUT = 40009,        // 关于
    ID_EXPORT_SIWEI = 40011,     // 导出思维数据
    ID_EXPORT_GIS = 40012,       // 导出GIS/CAD数据 (KML, GeoPackage, GeoJSON, DXF)
    ID_FILE_RECENT = 57616,      // 最近打开的文件 (a submenu of the files opened last)
    ID_EDIT_FIND = 57636,        // 查找 a point by (part of) its name
    ID_EDIT_FIND_NEXT = 57637,   // 查找下一个
    ID_EDIT_FIND_PREV = 57638,   // 查找上一个
    ID_EDIT_GOTO = 57639,        // 转到行 by 序号
    ID_EDIT_UNDO = 57643,        // 撤销 the last edit
    ID_EDIT_REDO = 57644,        // 重做 the edit undone last
};

// The toolbar: its entries, 0 for a separator. Each button shows the image
// its command names in the command table.
constexpr int TOOLBAR_ENTRY_COUNT = 23;
constexpr int TOOLBAR_ENTRIES[TOOLBAR_ENTRY_COUNT] = {
    ID_FILE_OPEN,    ID_FILE_SAVE,      ID_FILE_SAVE_AS, ID_FILE_MERGE, 0,
    ID_SETTINGS,     ID_EXPORT_DAOHENG, ID_EXPORT_SIWEI, 0,
    ID_LIST_MOVE_UP, ID_LIST_MOVE_DOWN, ID_LIST_SORT,    ID_EDIT_UNDO,  ID_EDIT_REDO, 0,
    ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_IN,  ID_VIEW_ZOOM_OUT, ID_VIEW_REFRESH, ID_VIEW_PAN, 0,
    ID_HELP_DOC,     ID_EXIT,
};
