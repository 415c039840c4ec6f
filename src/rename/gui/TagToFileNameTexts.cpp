// The window's step of the language pass and the column names of its grids.
#include "catalog/ColumnHeaderTexts.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "rename/gui/TagToFileName.h"

namespace sv {

namespace {

// The options panel's boxes and the pop-up items copy the menu items of the
// same command; the two grids' pop-up menus share their edit, case and player texts.
const LanguageRow tagFNameTexts[] = {
    Caption("frmTagFName", texts::TagFNameCaption),
    Caption("mFile", texts::TagFName_mFile),
    Caption("mEdit", texts::TagFName_mEdit),
    Caption("mService", texts::TagFName_mService),
    Caption("mProperties", texts::TagFName_mProperties),
    Caption("mAddFiles", texts::TagFName_mAddFiles),
    Caption("mAddFolder", texts::TagFName_mAddFolder),
    Caption("mClose", texts::TagFName_mClose),
    Caption("mDelRow", texts::TagFName_mDelRow),
    Caption("mClearSelected", texts::TagFName_mClearSelected),
    Caption("mPreView", texts::TagFName_mPreView),
    Caption("mRename", texts::TagFName_mRename),
    Caption("mEditCell", texts::TagFName_mEditCell),
    Caption("mCut", texts::TagFName_mCut),
    Caption("mCopy", texts::TagFName_mCopy),
    Caption("mPaste", texts::TagFName_mPaste),
    Caption("mSelectAll", texts::TagFName_mSelectAll),
    Caption("mReplace", texts::TagFName_mReplace),
    Caption("mRepList", texts::TagFName_mRepList),
    MainWindowCaption("mFind", "mSearchFooter"),
    Caption("mCounter", texts::TagFName_mCounter),
    Caption("mSymbCase", texts::TagFName_mSymbCase),
    Caption("mCaseLower", texts::TagFName_mCaseLower),
    Caption("mCaseUpper", texts::TagFName_mCaseUpper),
    Caption("mCaseEveryWordBig", texts::TagFName_mCaseEveryWordBig),
    Caption("mCaseFirstWordBig", texts::TagFName_mCaseFirstWordBig),
    Caption("mApplyToExt", texts::TagFName_mApplyToExt),
    Caption("mAddSymbols", texts::TagFName_mAddSymbols),
    Caption("mDelSymbols", texts::TagFName_mDelSymbols),
    Caption("mDelSpaces", texts::TrimSpacesCommand),
    Caption("mDelSpacesAuto", texts::TrimSpacesAutomatically),
    Caption("mReadID3v1", texts::TagFName_mReadID3v1),
    Caption("mReadID3v2", texts::TagFName_mReadID3v2),
    Caption("mShowPath", texts::TagFName_mShowPath),
    Caption("mShowTags", texts::TagFName_mShowTags),
    Caption("mShowColor", texts::TagFName_mShowColor),
    Caption("mRefreshInCatalog", texts::TagFName_mRefreshInCatalog),
    CopyCaption("cbRefreshInCatalog", "mRefreshInCatalog"),
    Caption("lblcFNameFormat", texts::TagFName_lblcFNameFormat),
    Caption("AdvPanelTemplates", texts::TagFName_AdvPanelTemplates),
    Caption("AdvPanelOptions", texts::TagFName_AdvPanelOptions),
    Caption("btnPrev", texts::TagFName_btnPrev),
    Caption("btnRename", texts::TagFName_btnRename),
    Caption("lblcArtist", texts::TagFName_lblcArtist),
    Caption("lblcName", texts::TagFName_lblcName),
    Caption("lblcAlbum", texts::TagFName_lblcAlbum),
    Caption("lblcYear", texts::TagFName_lblcYear),
    Caption("lblcTrack", texts::TagFName_lblcTrack),
    Caption("lblcGenre", texts::TagFName_lblcGenre),
    Caption("lblcComment", texts::TagFName_lblcComment),
    Caption("lblcComposer", texts::TagFName_lblcComposer),
    Caption("lblcOriginal", texts::TagFName_lblcOriginal),
    Caption("lblcCopyright", texts::TagFName_lblcCopyright),
    Caption("lblcURL", texts::TagFName_lblcURL),
    Caption("lblcEncoded", texts::TagFName_lblcEncoded),
    Caption("lblcLength", texts::TagFName_lblcLength),
    Caption("lblcSize", texts::TagFName_lblcSize),
    Caption("lblcBitrate", texts::TagFName_lblcBitrate),
    Caption("lblcFreq", texts::TagFName_lblcFreq),
    Caption("lblcFName", texts::TagFName_lblcFName),
    Caption("lblcFDir", texts::TagFName_lblcFDir),
    CopyCaption("cbReadID3v1", "mReadID3v1"),
    CopyCaption("cbReadID3v2", "mReadID3v2"),
    CopyCaption("cbShowFilePath", "mShowPath"),
    CopyCaption("cbShowTags", "mShowTags"),
    CopyCaption("cbShowColor", "mShowColor"),
    CopyCaption("pCut", "mCut"),
    CopyCaption("pCopy", "mCopy"),
    CopyCaption("pPaste", "mPaste"),
    Caption("pEdit", texts::TagFName_pEdit),
    Caption("pClear", texts::TagFName_pClear),
    Caption("pDelRow", texts::TagFName_pDelRow),
    Caption("pShowTags", texts::TagFName_pShowTags),
    Caption("pSg1SelAll", texts::TagFName_pSg1SelAll),
    CopyCaption("pSymbCase", "mSymbCase"),
    CopyCaption("pCaseLower", "mCaseLower"),
    CopyCaption("pCaseUpper", "mCaseUpper"),
    CopyCaption("pCaseEveryWordBig", "mCaseEveryWordBig"),
    CopyCaption("pCaseFirstWordBig", "mCaseFirstWordBig"),
    CopyCaption("pSymbCaseTag", "mSymbCase"),
    CopyCaption("pCaseLowerTag", "mCaseLower"),
    CopyCaption("pCaseUpperTag", "mCaseUpper"),
    CopyCaption("pCaseEveryWordBigTag", "mCaseEveryWordBig"),
    CopyCaption("pCaseFirstWordBigTag", "mCaseFirstWordBig"),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
    CopyCaption("pID3Cut", "pCut"),
    CopyCaption("pID3Copy", "pCopy"),
    CopyCaption("pID3Paste", "pPaste"),
    CopyCaption("pSg2SelAll", "pSg1SelAll"),
    CopyCaption("pEditID3", "pEdit"),
    CopyCaption("pClearID3", "pClear"),
    CopyCaption("pDelRowID3", "pDelRow"),
    Caption("pShowFile", texts::TagFName_pShowFile),
    Hint("btnAddTemplate", texts::TagFName_btnAddTemplateHint),
    Hint("btnDelTemplate", texts::TagFName_btnDelTemplateHint),
    MainWindowCaption("pWinamp2", "mWinAmp"),
    MainWindowCaption("pWMP2", "mWMP"),
    MainWindowCaption("pIntPlayer2", "mIntPlayer"),
    MainWindowCaption("pPlayWinamp2", "mWAPlayFile"),
    MainWindowCaption("pPlayWMP2", "mWAPlayFile"),
    MainWindowCaption("pPlayInt2", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp2", "mWAQueueFile"),
    MainWindowCaption("pAddWMP2", "mWAQueueFile"),
    MainWindowCaption("pAddInt2", "mWAQueueFile"),
};

// The column names of the tag grid, then of the file-name grid: path, new name,
// old name, status (its hidden last column keeps its header).
constexpr std::array<int, 16> tagHeaderItems = {
    ccArtist,     ccTitle,     ccAlbum, ccYear,      ccTrack,    ccGenre,    ccComment, ccComposer,
    ccOrigArtist, ccCopyright, ccURL,   ccEncodedBy, ccDuration, ccFileSize, ccBitrate, ccFrequency};
// Entries stand in the order of the grid's columns, so a column moved or inserted in the grid
// needs the same change here, or the headers after it name the wrong data.
constexpr std::array<int, 4> nameHeaderItems = {ccFilePath, chNewFileName, chOldFileName, chStatus};

}  // namespace

// Applies the caption and hint table, then renews the status text. The grid headers are not part
// of it: they come through the column binding in registerTexts. The first string in a row is the
// object name of the control to change, such as mAddFiles from BuildMenus or btnPrev from
// BuildTopPanel, so a rename there needs the same rename in the table.
void TfrmTagFName::applyTexts() {
    // Some rows copy from rows that are copies themselves: pID3Cut takes its caption from pCut,
    // and pCut takes its own from mCut. In the table each source stands above the rows that copy
    // it, so one pass from top to bottom fills the whole chain. A new copy belongs below its
    // source; placed above it, it would pick up the text of the previous language in such a pass.
    ApplyLanguageRows(this, tagFNameTexts);
    // The panels are made in the constructor, and a language pass may come before that; the check
    // on the first panel then skips the refresh, since there is no label to write to. The count
    // has to be rebuilt here because it is formatted text, not a caption that the table could
    // replace.
    if (statusPanels[0])
        UpdateStatusBar();  // the selection count, in the new language
}

// Hooks the window into three shared mechanisms: the language pass, the column names and the
// search bars of the grids. The window goes along as the first argument, and the two callbacks
// capture it, so they must not be called once it is destroyed.
void TfrmTagFName::registerTexts() {
    RegisterLanguageStep(this, 210, [this] { applyTexts(); });
    // The names arrive as an argument, so the callback holds no copy of them and both grids get
    // their headers from the same set each time it runs.
    RegisterColumnHeaderBinding(this, 30, [this](const ColumnHeaderTexts& names) {
        // Sixteen names go to the tag grid and four to the file-name grid; swapped, the files
        // would be headed by tag names.
        TitleColumns(sgTmp, tagHeaderItems, names);
        TitleColumns(sg, nameHeaderItems, names);
    });
    // These strings are the object names that BuildGrids gives the two grid views, not the names
    // of the members, although they look alike. The settings registration uses the same two
    // strings, so a renamed view must be followed in both places.
    RegisterSearchBarGrids(this, 20, {"sg", "sgTmp"});
}

}  // namespace sv
