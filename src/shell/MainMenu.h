#pragma once

#include <QString>

#include <span>

// What the main window's menus and toolbar hold.
namespace vm::shell {

struct MenuEntry {
    /// 0 in the menu bar, 1 in one of its menus, and so on. An entry with deeper ones after it is a menu.
    int depth;
    QString name;
    /// "-" for a separator.
    QString caption;
    QString tag;
    /// The table that it lists, or else the registered window that it opens. With neither, the main window acts itself.
    QString table;
    QString window;
    QString icon;
};

struct ToolbarEntry {
    /// The Tag of the menu item whose command, icon and texts the button shares.
    QString tag;
    QString label;
};

std::span<const MenuEntry> MenuEntries();
std::span<const ToolbarEntry> ToolbarEntries();

}
