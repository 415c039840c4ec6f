#pragma once
// The order the close pass writes the windows' blocks of settings in, taken
// from the settings the blocks begin with, so that a new settings file keeps
// its sections in one fixed order.
#include <array>
#include <compare>
#include <cstddef>
#include <string_view>

#include "settings/SettingsSchema.h"

namespace sv {

// The sections the windows' own blocks of settings begin with, in the order the
// close pass writes the blocks (after the main and options windows' own
// settings), which fixes where a new settings file has these sections. A block
// whose section is not listed comes after them all, so a new window's section
// goes after the others without a place of its own here.
inline constexpr std::array<std::string_view, 13> kWindowSectionsInWriteOrder = {
    "CDDB", "ColorHG",   "TagFName",   "FNameTag", "TagEdit",   "Colors",         "Columns",
    "Find", "DupFinder", "NewCatalog", "AddItems", "DelSpaces", "ReplaceSymbols",
};

// A window's block of settings by the setting or list it writes first. Blocks
// are written in the order of their first sections in kWindowSectionsInWriteOrder;
// blocks that begin in one section, or in sections not listed, follow the
// schema's order of their first settings.
struct SettingsBlockStart {
    SettingsBlockStart(Setting first);
    SettingsBlockStart(SettingList first);
    size_t section;  // its index in kWindowSectionsInWriteOrder, or the list's size
    size_t within;   // the schema's order of the settings, the lists after them
    auto operator<=>(const SettingsBlockStart&) const = default;
};

}  // namespace sv
