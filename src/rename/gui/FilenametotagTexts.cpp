// The window's step of the language pass.
#include "lang/TextKeys.h"
#include "lang/gui/WindowTexts.h"
#include "rename/gui/Filenametotag.h"

namespace sv {

namespace {

// Pop-up items copy the menu items of the same command, and the player items
// the main window's, so that one translation reaches both.
const TextRow fNameTagTexts[] = {
    {"frmFNameTag", &texts::FNameTagCaption},
    {"mFile", &texts::FNameTag_mFile},
    {"mEdit", &texts::FNameTag_mEdit},
    {"mService", &texts::FNameTag_mService},
    {"mProperties", &texts::FNameTag_mProperties},
    {"mAddFiles", &texts::FNameTag_mAddFiles},
    {"mAddFolder", &texts::FNameTag_mAddFolder},
    {"mClose", &texts::FNameTag_mClose},
    {"mEditCell", &texts::FNameTag_mEditCell},
    {"mDelRow", &texts::FNameTag_mDelRow},
    {"mClear", &texts::FNameTag_mClear},
    {"mCut", &texts::FNameTag_mCut},
    {"mCopy", &texts::FNameTag_mCopy},
    {"mPaste", &texts::FNameTag_mPaste},
    {"mPreView", &texts::FNameTag_mPreView},
    {"mApply", &texts::FNameTag_mApply},
    {"mSelectAll", &texts::FNameTag_mSelectAll},
    {"mReplace", &texts::FNameTag_mReplace},
    {"mRepList", &texts::FNameTag_mRepList},
    {"mCounter", &texts::FNameTag_mCounter},
    {"mFind", nullptr, "main:mSearchFooter"},
    {"mSymbCase", &texts::FNameTag_mSymbCase},
    {"mCaseLower", &texts::FNameTag_mCaseLower},
    {"mCaseUpper", &texts::FNameTag_mCaseUpper},
    {"mCaseEveryWordBig", &texts::FNameTag_mCaseEveryWordBig},
    {"mCaseFirstWordBig", &texts::FNameTag_mCaseFirstWordBig},
    {"mAddSymbols", &texts::FNameTag_mAddSymbols},
    {"mDelSymbols", &texts::FNameTag_mDelSymbols},
    {"mDelSpaces", &texts::FNameTag_mDelSpaces},
    {"mDelSpacesAuto", &texts::FNameTag_mDelSpacesAuto},
    {"pSymbCase", nullptr, "mSymbCase"},
    {"pCaseLower", nullptr, "mCaseLower"},
    {"pCaseUpper", nullptr, "mCaseUpper"},
    {"pCaseEveryWordBig", nullptr, "mCaseEveryWordBig"},
    {"pCaseFirstWordBig", nullptr, "mCaseFirstWordBig"},
    {"mReadID3v1", &texts::FNameTag_mReadID3v1},
    {"mReadID3v2", &texts::FNameTag_mReadID3v2},
    {"mSaveID3v1", &texts::FNameTag_mSaveID3v1},
    {"mSaveID3v2", &texts::FNameTag_mSaveID3v2},
    {"mReplaceEmp", &texts::FNameTag_mReplaceEmp},
    {"mClearGrid", &texts::FNameTag_mClearGrid},
    {"mRefreshInCatalog", &texts::FNameTag_mRefreshInCatalog},
    {"lblcTagsFormat", &texts::FNameTag_lblcTagsFormat},
    {"AdvPanelTemplates", &texts::FNameTag_AdvPanelTemplates},
    {"AdvPanelGeneral", &texts::FNameTag_AdvPanelGeneral},
    {"btnReView", &texts::FNameTag_btnReView},
    {"btnRename", &texts::FNameTag_btnRename},
    {"btnClose", &texts::FNameTag_btnClose},
    {"lblcArtist", &texts::FNameTag_lblcArtist},
    {"lblcName", &texts::FNameTag_lblcName},
    {"lblcAlbum", &texts::FNameTag_lblcAlbum},
    {"lblcYear", &texts::FNameTag_lblcYear},
    {"lblcTrack", &texts::FNameTag_lblcTrack},
    {"lblcGenre", &texts::FNameTag_lblcGenre},
    {"lblcComment", &texts::FNameTag_lblcComment},
    {"lblcComposer", &texts::FNameTag_lblcComposer},
    {"lblcOriginal", &texts::FNameTag_lblcOriginal},
    {"lblcCopyright", &texts::FNameTag_lblcCopyright},
    {"lblcURL", &texts::FNameTag_lblcURL},
    {"lblcCodedby", &texts::FNameTag_lblcCodedby},
    {"lblaArtist", &texts::FNameTag_lblaArtist},
    {"lblaAlbum", &texts::FNameTag_lblaAlbum},
    {"lblaYear", &texts::FNameTag_lblaYear},
    {"lblaGenre", &texts::FNameTag_lblaGenre},
    {"pSelectAll", nullptr, "mSelectAll"},
    {"pDeleteRow", nullptr, "mDelRow"},
    {"pClear", nullptr, "mClear"},
    {"pEditCell", nullptr, "mEditCell"},
    {"pCut", nullptr, "mCut"},
    {"pCopy", nullptr, "mCopy"},
    {"pPaste", nullptr, "mPaste"},
    {"pTrackNum", nullptr, "mCounter"},
    {"pViewID3v1", &texts::FNameTag_pViewID3v1},
    {"pViewID3v2", &texts::FNameTag_pViewID3v2},
    {"pWinamp", nullptr, "main:mWinAmp"},
    {"pWMP", nullptr, "main:mWMP"},
    {"pIntPlayer", nullptr, "main:mIntPlayer"},
    {"pPlayWinamp", nullptr, "main:mWAPlayFile"},
    {"pPlayWMP", nullptr, "main:mWAPlayFile"},
    {"pPlayInt", nullptr, "main:mWAPlayFile"},
    {"pAddWinamp", nullptr, "main:mWAQueueFile"},
    {"pAddWMP", nullptr, "main:mWAQueueFile"},
    {"pAddInt", nullptr, "main:mWAQueueFile"},
};

}  // namespace

// Runs over the whole table, so it can be repeated after each change of language. A row ties an
// object name to its text as a plain string: whoever renames a control must rename it here too,
// and in the third field of the rows that copy from it. For example, mCut has a text of its own,
// while pCut has a null text and names mCut as its source, so a new wording for mCut needs no
// second entry for the pop-up.
void TfrmFNameTag::applyTexts() {
    // Two kinds of source appear in the third field: a bare name is an item of this window, and
    // the prefix main: points to one of the main window. Each row that copies within this window
    // stands below the row of its source, as pTrackNum does below mCounter; keep new rows in that
    // order, so that a pass from top to bottom meets the source first. Several rows may share one
    // source: pPlayWinamp, pPlayWMP and pPlayInt all take the caption of mWAPlayFile, so they
    // cannot be worded apart without texts of their own.
    ApplyTextRows(this, fNameTagTexts);
}

}  // namespace sv
