#pragma once
// The main menu as data: every item the program's commands fill, with the
// English caption it carries until a language is applied and its key.
#include <span>

namespace sv {

struct MenuEntry {
    enum Kind { Item, Check, Radio, Separator, Submenu, EndSubmenu };
    Kind kind;
    const char* name;
    const char* caption;
    // The item's key in portable text ("Ctrl+F"), or none.
    const char* shortcut = nullptr;
};

// Top-level menus are Submenu entries; the Service menu's "Language" submenu
// is left to the language menu builder.
std::span<const MenuEntry> MainMenuLayout();

}  // namespace sv
