/*
 * Turns the first setting or list of a window's block into the two numbers blocks are sorted by,
 * section place before schema place.
 */
#include "settings/SettingsWriteOrder.h"

#include <algorithm>

namespace sv {
namespace {

size_t windowSectionIndex(std::string_view section) {
    // "CDDB" gives 0; a section not in the list gives 13, the list's size, and so sorts last.
    return static_cast<size_t>(
        std::find(kWindowSectionsInWriteOrder.begin(), kWindowSectionsInWriteOrder.end(), section) -
        kWindowSectionsInWriteOrder.begin());
}

}  // namespace

SettingsBlockStart::SettingsBlockStart(Setting first)
    : section(windowSectionIndex(settingSpec(first).section)), within(static_cast<size_t>(first)) {}

SettingsBlockStart::SettingsBlockStart(SettingList first)
    : section(windowSectionIndex(settingListSpec(first).section)),
      within(static_cast<size_t>(Setting::NumberOfSettings) + static_cast<size_t>(first)) {}

}  // namespace sv
