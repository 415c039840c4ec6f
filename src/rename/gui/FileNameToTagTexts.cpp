// The window's step of the language pass and the column names of its grids.
#include <QTabBar>

#include "catalog/ColumnHeaderTexts.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "rename/gui/FileNameToTag.h"

namespace sv {

namespace {

// Pop-up items copy the menu items of the same command, and the player items
// the main window's, so that one translation reaches both.
const LanguageRow fNameTagTexts[] = {
    Caption("frmFNameTag", texts::FNameTagCaption),
    Caption("mFile", texts::FNameTag_mFile),
    Caption("mEdit", texts::FNameTag_mEdit),
    Caption("mService", texts::FNameTag_mService),
    Caption("mProperties", texts::FNameTag_mProperties),
    Caption("mAddFiles", texts::FNameTag_mAddFiles),
    Caption("mAddFolder", texts::FNameTag_mAddFolder),
    Caption("mClose", texts::FNameTag_mClose),
    Caption("mEditCell", texts::FNameTag_mEditCell),
    Caption("mDelRow", texts::FNameTag_mDelRow),
    Caption("mClear", texts::FNameTag_mClear),
    Caption("mCut", texts::FNameTag_mCut),
    Caption("mCopy", texts::FNameTag_mCopy),
    Caption("mPaste", texts::FNameTag_mPaste),
    Caption("mPreView", texts::FNameTag_mPreView),
    Caption("mApply", texts::FNameTag_mApply),
    Caption("mSelectAll", texts::FNameTag_mSelectAll),
    Caption("mReplace", texts::FNameTag_mReplace),
    Caption("mRepList", texts::FNameTag_mRepList),
    Caption("mCounter", texts::FNameTag_mCounter),
    MainWindowCaption("mFind", "mSearchFooter"),
    Caption("mSymbCase", texts::FNameTag_mSymbCase),
    Caption("mCaseLower", texts::FNameTag_mCaseLower),
    Caption("mCaseUpper", texts::FNameTag_mCaseUpper),
    Caption("mCaseEveryWordBig", texts::FNameTag_mCaseEveryWordBig),
    Caption("mCaseFirstWordBig", texts::FNameTag_mCaseFirstWordBig),
    Caption("mAddSymbols", texts::FNameTag_mAddSymbols),
    Caption("mDelSymbols", texts::FNameTag_mDelSymbols),
    Caption("mDelSpaces", texts::TrimSpacesCommand),
    Caption("mDelSpacesAuto", texts::TrimSpacesAutomatically),
    CopyCaption("pSymbCase", "mSymbCase"),
    CopyCaption("pCaseLower", "mCaseLower"),
    CopyCaption("pCaseUpper", "mCaseUpper"),
    CopyCaption("pCaseEveryWordBig", "mCaseEveryWordBig"),
    CopyCaption("pCaseFirstWordBig", "mCaseFirstWordBig"),
    Caption("mReadID3v1", texts::FNameTag_mReadID3v1),
    Caption("mReadID3v2", texts::FNameTag_mReadID3v2),
    Caption("mSaveID3v1", texts::FNameTag_mSaveID3v1),
    Caption("mSaveID3v2", texts::FNameTag_mSaveID3v2),
    Caption("mReplaceEmp", texts::FNameTag_mReplaceEmp),
    Caption("mClearGrid", texts::FNameTag_mClearGrid),
    Caption("mRefreshInCatalog", texts::FNameTag_mRefreshInCatalog),
    Caption("lblcTagsFormat", texts::FNameTag_lblcTagsFormat),
    Caption("AdvPanelTemplates", texts::FNameTag_AdvPanelTemplates),
    Caption("AdvPanelGeneral", texts::FNameTag_AdvPanelGeneral),
    Caption("btnReView", texts::FNameTag_btnReView),
    Caption("btnRename", texts::FNameTag_btnRename),
    Caption("btnClose", texts::FNameTag_btnClose),
    Caption("lblcArtist", texts::FNameTag_lblcArtist),
    Caption("lblcName", texts::FNameTag_lblcName),
    Caption("lblcAlbum", texts::FNameTag_lblcAlbum),
    Caption("lblcYear", texts::FNameTag_lblcYear),
    Caption("lblcTrack", texts::FNameTag_lblcTrack),
    Caption("lblcGenre", texts::FNameTag_lblcGenre),
    Caption("lblcComment", texts::FNameTag_lblcComment),
    Caption("lblcComposer", texts::FNameTag_lblcComposer),
    Caption("lblcOriginal", texts::FNameTag_lblcOriginal),
    Caption("lblcCopyright", texts::FNameTag_lblcCopyright),
    Caption("lblcURL", texts::FNameTag_lblcURL),
    Caption("lblcCodedby", texts::FNameTag_lblcCodedby),
    Caption("lblaArtist", texts::FNameTag_lblaArtist),
    Caption("lblaAlbum", texts::FNameTag_lblaAlbum),
    Caption("lblaYear", texts::FNameTag_lblaYear),
    Caption("lblaGenre", texts::FNameTag_lblaGenre),
    CopyCaption("pSelectAll", "mSelectAll"),
    CopyCaption("pDeleteRow", "mDelRow"),
    CopyCaption("pClear", "mClear"),
    CopyCaption("pEditCell", "mEditCell"),
    CopyCaption("pCut", "mCut"),
    CopyCaption("pCopy", "mCopy"),
    CopyCaption("pPaste", "mPaste"),
    CopyCaption("pTrackNum", "mCounter"),
    Hint("btnAddTemplate", texts::FNameTag_btnAddTemplateHint),
    Hint("btnDelTemplate", texts::FNameTag_btnDelTemplateHint),
    Caption("pViewID3v1", texts::FNameTag_pViewID3v1),
    Caption("pViewID3v2", texts::FNameTag_pViewID3v2),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
};

// The column names of the ID3v1 grid (path, name, the seven ID3v1 fields; its
// hidden catalog-row column keeps its header), then of the ID3v2 grid.
constexpr std::array<int, 9> id3v1HeaderItems = {ccFilePath, ccFileName, ccArtist, ccTitle,  ccAlbum,
                                                 ccYear,     ccTrack,    ccGenre,  ccComment};
// The position in the array is the column number in sg2, so the order here must follow the grid's
// columns. Position 0 is the file name and position 4 the year, the column that BuildGrids gives a
// numeric editor. The size is written out on purpose to be checked by hand: an extra entry fails
// to compile, but a missing one is silently filled with 0 and would still be passed on as a column
// id.
constexpr std::array<int, 13> id3v2HeaderItems = {ccFileName,  ccArtist, ccTitle,    ccAlbum,    ccYear,
                                                  ccTrack,     ccGenre,  ccComment,  ccComposer, ccOrigArtist,
                                                  ccCopyright, ccURL,    ccEncodedBy};

}  // namespace

// Puts the window's texts into the current language. It can run again at each language change,
// because it sets every text afresh from its key and keeps nothing from the previous run.
void TfrmFNameTag::applyTexts() {
    // The rows address widgets and menu actions by object name, such as lblcArtist from
    // BuildTopPanel or mAddFiles from BuildMenus. A name changed there must be changed in the
    // table too, or the row no longer points at it.
    ApplyLanguageRows(this, fNameTagTexts);
    // Tabs of a QTabBar are not objects and have no object name, so no table row can reach them
    // and they are set by index. Index 0 is ID3v1 and 1 is ID3v2, the order in which BuildGrids
    // adds them.
    AdvTabSet->setTabText(0, Translated(texts::FNameTag_Id3v1Tab));
    AdvTabSet->setTabText(1, Translated(texts::FNameTag_Id3v2Tab));
    UpdateStatusBar();  // the selection count, in the new language
}

// Hands the language code what it needs to retitle this window later: a step for the captions, a
// binding for the column headers and the names of the grids with a search bar. The callbacks
// capture this, so they may run only while the window exists.
void TfrmFNameTag::registerTexts() {
    RegisterLanguageStep(this, 200, [this] { applyTexts(); });
    // Column names arrive as an argument instead of being looked up here, so the callback titles
    // both grids from whatever set it is given. The two arrays pick the names: the same ccArtist
    // entry heads column 2 of sg1 and column 1 of sg2.
    RegisterColumnHeaderBinding(this, 40, [this](const ColumnHeaderTexts& names) {
        TitleColumns(sg1, id3v1HeaderItems, names);
        TitleColumns(sg2, id3v2HeaderItems, names);
    });
    // These are the object names that BuildGrids gives the two grid views, not the names of the
    // grid members.
    RegisterSearchBarGrids(this, 10, {"sg1", "sg2"});
}

}  // namespace sv
