/*
 * Holds the main menu as one flat list fixed at compile time and hands it out with the export and
 * conversion items filled in. A submenu is a head entry, its contents and an end entry, nested
 * like brackets, which lets BuildMainMenu rebuild the tree with a stack. WithTableItems copies the
 * list and puts the rows of two tables behind their heads; MainMenuLayout does this once and then
 * returns a view of the same entries. The names become Qt object names by which actions are looked
 * up, so they must stay unique.
 */
#include "app/MainMenuLayout.h"

#include <string_view>
#include <vector>

#include "exchange/ExportKinds.h"
#include "player/ConvertList.h"

namespace sv {

namespace {

using E = MenuEntry;

// Opens a submenu that a later End() must close. The name may not be null, because WithTableItems
// compares it as text.
constexpr E Sub(const char* name, const char* caption) {
    return {E::Submenu, name, caption};
}
// Closes the innermost open submenu, whichever it is; nothing ties it to a certain head.
constexpr E End() {
    return {E::EndSubmenu, nullptr, nullptr};
}
// A separator has a name only where a command hides it with its items.
constexpr E Sep(const char* name = nullptr) {
    // Without a name the pointer stays null, and BuildMainMenu then sets no object name.
    return {E::Separator, name, nullptr};
}
// The shortcut is written in Qt's portable form, such as "Ctrl+Del", and null means none. Only the
// pointers are kept, so the texts must live as long as the menu list; literals and static tables
// do.
constexpr E It(const char* name, const char* caption, const char* shortcut = nullptr) {
    return {E::Item, name, caption, shortcut};
}
// A check entry joins no group, so it switches on and off by itself.
constexpr E Ck(const char* name, const char* caption, const char* shortcut = nullptr) {
    return {E::Check, name, caption, shortcut};
}
// Choices that exclude each other must stand in the same submenu with no other submenu between
// them, since each head and each end starts a new radio group.
constexpr E Rd(const char* name, const char* caption, const char* shortcut = nullptr) {
    return {E::Radio, name, caption, shortcut};
}

// The order here is the order on screen. A missing End() would put the following menus inside the
// one left open, and one too many would pop an empty stack in BuildMainMenu. For example, mFile
// and then mImport are pushed, the next End() pops mImport, and so mRecent lands in mFile.
// BuildMainMenu uses several items without checking that they were found, among them mExit,
// mOptions and mGridBrowser, so removing one here means changing that code too.
constexpr E layout[] = {
    Sub("mFile", "File"),
    It("mCreate", "Create New Catalog..."),
    It("mOpen", "Open Catalog"),
    Sub("mImport", "Import"),
    It("mImpBin", "Binary [BIN]"),
    It("mImpCSV", "Excel Book [CSV]"),
    It("mImpSQL", "SQL-File [SQL]"),
    It("mImpXLS", "Excel Book [XLS]"),
    It("mImpM3U", "Playlist [M3U]"),
    It("mImpPLS", "Playlist [PLS]"),
    It("mImpWPL", "Windows Media Player Playlist [WPL]"),
    End(),
    Sub("mRecent", "Open Recent"),
    End(),
    Sep(),
    It("mSave", "Save Catalog"),
    It("mSaveAs", "Save Catalog As..."),
    Ck("mAutosave", "Autosave"),
    Sub("mExport", "Export"),
    // The export forms' items come first.
    Sep(),
    It("mExpJpeg", "JPEG File [JPG]"),
    It("mExpBitmap", "Bitmap File [BMP]"),
    It("mExpToClipboard", "Save to clipboard as image"),
    End(),
    Sep(),
    It("mAddFiles", "Add Files to Catalog"),
    It("mAddFolder", "Add Folder to Catalog"),
    It("mRefreshDisk", "Update Catalog", "F5"),
    Sep(),
    It("mPrint", "Print...", "Alt+P"),
    It("mPrintProp", "Print Options..."),
    Sep(),
    It("mExit", "Exit", "Alt+F4"),
    End(),

    Sub("mEdit", "Edit"),
    It("mUndo", "Undo", "Ctrl+Z"),
    It("mUndoDiz", "Undo", "Ctrl+Z"),
    It("mRedo", "Redo", "Ctrl+Y"),
    It("mRedoDiz", "Redo", "Ctrl+Y"),
    Sep("mSep5"),
    It("mCut", "Cut", "Ctrl+X"),
    It("mCopy", "Copy", "Ctrl+C"),
    It("mPaste", "Paste", "Ctrl+V"),
    It("mSelAll", "Select All", "Ctrl+A"),
    Sep(),
    It("mEditCell", "Edit"),
    It("mClearSel", "Clear Selected"),
    It("mRowsDel", "Remove Items", "Ctrl+Del"),
    It("mFileDel", "Delete File", "Shift+Del"),
    Sep(),
    It("mTagsRefresh", "Refresh Changed Tags", "Ctrl+T"),
    It("mElProp", "File Properties..."),
    Sep(),
    It("mFind", "Find...", "Ctrl+F"),
    It("mReplace", "Replace Character Combinations", "Ctrl+R"),
    It("mAutorepList", "Character Combinations List..."),
    Sep(),
    It("mExplore", "Explore...", "Ctrl+E"),
    It("mCopyMove", "Copy / Move Files...", "Ctrl+M"),
    End(),

    Sub("mView", "View"),
    Ck("mToolbar", "Tool Bar"),
    Ck("mStatusBar", "Hint Bar"),
    Ck("mGroups", "Groups"),
    It("mCols", "Columns..."),
    It("mFilter", "Color Highlighting..."),
    Sep(),
    Ck("mSearchFooter", "Search Footer", "Alt+F"),
    Sub("mSFooterOptions", "Search Footer Options"),
    Ck("mSFAutosearch", "Autosearch"),
    Ck("mSFSearchActiveCol", "Search Active Column Only"),
    Ck("mSFShowMatchCase", "Show \"Match Case\""),
    End(),
    Sep(),
    Ck("mPlayer", "Built-in Player"),
    Ck("mPlaylistEditor", "Playlist Editor", "Alt+G"),
    Sep(),
    Rd("mGridBrowser", "String Grid Browser"),
    Rd("mCatExplorer", "Catalog Explorer", "Ctrl+Tab"),
    End(),

    Sub("mService", "Service"),
    It("mTagFName", "Tag To Filename...", "Alt+1"),
    It("mFNameTag", "Filename To Tag...", "Alt+2"),
    It("mID3Edit", "ID3-Tags Editor...", "Alt+3"),
    Sep(),
    Sub("mWinAmp", "Winamp Controls"),
    It("mWAPlayFile", "Play File"),
    It("mWAQueueFile", "Add to Playlist"),
    Sep(),
    It("mWAPause", "Pause"),
    It("mWAPlay", "Play"),
    It("mWAStop", "Stop"),
    It("mWANextTrack", "Next Track"),
    It("mWAPrevTrack", "Previous Track"),
    End(),
    Sub("mWMP", "Media Player Controls"),
    It("mWMPPlayFile", "Play File"),
    It("mWMPQueueFile", "Add to Playlist"),
    Sep(),
    It("mWMPPause", "Pause"),
    It("mWMPPlay", "Play"),
    It("mWMPStop", "Stop"),
    It("mWMPNextTrack", "Next Track"),
    It("mWMPPrevTrack", "Previous Track"),
    End(),
    Sub("mAIMP", "AIMP Controls"),
    It("mAIMPPlayFile", "Play File"),
    It("mAIMPAddtoPlaylist", "Add to Playlist"),
    Sep(),
    It("mAIMPPause", "Pause"),
    It("mAIMPPlay", "Play"),
    It("mAIMPStop", "Stop"),
    It("mAIMPNextTrack", "Next Track"),
    It("mAIMPPrevTrack", "Previous Track"),
    End(),
    Sub("mIntPlayer", "Built-in Player Controls"),
    It("mIntPlayFile", "Play File"),
    It("mIntQueueFile", "Add to Playlist"),
    It("mJumptotime", "Jump to time...", "Ctrl+J"),
    Sep(),
    It("mIntPause", "Pause", "Alt+C"),
    It("mIntPlay", "Play", "Alt+X"),
    It("mIntStop", "Stop", "Alt+V"),
    It("mIntNextTrack", "Next Track", "Alt+B"),
    It("mIntPrevTrack", "Previous Track", "Alt+Z"),
    It("mIntForward", "Forward 5 seconds", "Alt+Right"),
    It("mIntBackward", "Backward 5 seconds", "Alt+Left"),
    It("mIntVolTurnUp", "Turn Volume Up", "Alt+Up"),
    It("mIntVolTurnDown", "Turn Volume Down", "Alt+Down"),
    End(),
    Sub("mAdjustIntPlayer", "Tie Built-in Player To..."),
    Rd("pIntToItself", "Built-in Player"),
    Rd("pIntToWinamp", "Winamp"),
    Rd("pIntToAIMP", "AIMP"),
    End(),
    Sep(),
    Sub("mConvertTo", "Convert to"),
    // The converter's formats.
    End(),
    Sep(),
    It("mDupFinder", "Duplicates Finder...", "Ctrl+D"),
    It("mCDDatabase", "Get Album Titles from FreeDB...", "Alt+4"),
    Sep(),
    It("mOptions", "Options", "Ctrl+P"),
    End(),

    Sub("mHelp", "Help"),
    It("mHelpProgram", "Sonvela Help"),
    It("mSvWWW", "Sonvela on the Web"),
    It("mTellFriend", "Tell a Friend About Sonvela"),
    Sep(),
    It("mCheckUpdates", "Check for updates..."),
    It("mAbout", "About"),
    End(),
};

// Each submenu built from a table gets its rows' items right after its head.
std::vector<MenuEntry> WithTableItems() {
    // The constant list cannot grow, so the table rows go into a copy.
    std::vector<MenuEntry> entries;
    for (const E& entry : layout) {
        // The head is added before its name is looked at, which puts the table's rows after it and
        // ahead of the entries written in the list. With two export rows A and B the result runs
        // mExport, A, B, separator, mExpJpeg.
        entries.push_back(entry);
        // Only heads go on to the comparison. End entries and most separators have a null name,
        // from which a string_view must not be made.
        if (entry.kind != E::Submenu)
            continue;
        // The names must match those in the list exactly; a renamed head would silently lose its
        // table items. The rows become plain items without shortcuts, and under mConvertTo they
        // are the whole content, as its End() follows directly.
        if (std::string_view(entry.name) == "mExport")
            for (const ExportFileRow& form : ExportFileRows())
                entries.push_back(It(form.menuItem, form.caption()));
        else if (std::string_view(entry.name) == "mConvertTo")
            for (const ConvertTarget& target : ConvertTargets)
                entries.push_back(It(target.menuItem, target.format));
    }
    return entries;
}

}  // namespace

// The list is built at the first call and not changed afterwards, so the returned span stays valid
// until the program's static objects are destroyed. Later calls return the same entries without
// building them again.
std::span<const MenuEntry> MainMenuLayout() {
    static const std::vector<MenuEntry> entries = WithTableItems();
    return entries;
}

}  // namespace sv
