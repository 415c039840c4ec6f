#pragma once
// The grid commands, each with its tool bar twin (none for Select All), that
// one rule enables once the catalog has rows. The Edit menu connects them; the
// catalog's state enables them.
#include "app/Main.h"

namespace sv {

struct EditCommand {
    const char* item;
    const char* button;
    void (TfrmMain::*click)();
};

inline constexpr EditCommand editCommands[] = {
    {"mCut", "atbSGCut", &TfrmMain::mCutClick},
    {"mCopy", "atbSGCopy", &TfrmMain::mCopyClick},
    {"mPaste", "atbSGPaste", &TfrmMain::mPasteClick},
    {"mEditCell", "atbSGEdit", &TfrmMain::mEditCellClick},
    {"mClearSel", "atbSGClear", &TfrmMain::mClearSelClick},
    {"mSelAll", nullptr, &TfrmMain::mSelAllClick},
    {"mReplace", nullptr, &TfrmMain::mReplaceClick},
};

}  // namespace sv
