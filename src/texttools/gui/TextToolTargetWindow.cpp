/*
 * Keeps one window pointer per target number in a table that starts out empty; setting a number
 * outside 0 to 2 is ignored, and looking one up gives null.
 */
#include "texttools/gui/TextToolTargetWindow.h"

#include <array>

namespace sv {

namespace {

std::array<TextToolTargetWindow*, 3> targetWindows{};

}  // namespace

// Passing null clears the entry; the table does not own the windows.
void SetTextToolTargetWindow(int target, TextToolTargetWindow* window) {
    if (target >= 0 && target < static_cast<int>(targetWindows.size()))
        targetWindows[static_cast<size_t>(target)] = window;
}

TextToolTargetWindow* TextToolTargetWindowOf(int target) {
    if (target < 0 || target >= static_cast<int>(targetWindows.size()))
        return nullptr;
    return targetWindows[static_cast<size_t>(target)];
}

}  // namespace sv
