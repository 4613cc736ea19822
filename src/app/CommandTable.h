// The main window's command table, its menus and its string table: which
// commands there are, their texts, keys, toolbar images and handlers, and
// where each stands in the menus.
#pragma once

#include <QString>

#include <vector>

// A menu: its title and its commands in order, 0 for a separator.
struct CMenuLayout
{
    const char* pszTitle; // source text in the window's translation context
    std::vector<int> arrIds;
};

// The menu bar's menus, and the list's context menu 197.
const std::vector<CMenuLayout>& MenuLayout();
const std::vector<int>& ListMenuLayout();

// The undo and redo entries name the edit they act on.
QString HistoryEntryText(const QString& strVerb, const QString& strEdit);

// Texts of the main window's string table, by id ("" for none).
QString StringResource(int nId);
