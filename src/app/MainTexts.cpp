// The main window's step of the language pass: its menus and the copies of
// their captions into the pop-up, tool-bar and tray menus, the explorer pane,
// ratings, status panel, tool bars, edit pop-up, catalog dialogs, player,
// playlist, group kinds and search bars.
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/PlayerPart.h"
#include "exchange/ExportKinds.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "player/gui/Player.h"

namespace sv {

namespace {

// The Export menu's items, one per form; the menu rows below copy two of them.
const std::vector<LanguageRow>& ExportMenuRows() {
    // The table is built on the first call and kept until the program ends, so later language
    // passes reuse it and the returned reference stays valid. menuText is dereferenced for each
    // form, so a form without a text key must not be listed in ExportFileRows.
    static const std::vector<LanguageRow> rows = [] {
        std::vector<LanguageRow> made;
        for (const ExportFileRow& form : ExportFileRows())
            made.push_back(Caption(form.menuItem, *form.menuText));
        return made;
    }();
    return rows;
}

// Rows in the order the pass writes them; components that other rows copy
// from stand above their copies.
const LanguageRow menuRows[] = {
    // Menu bar and File menu.
    Caption("mFile", texts::Main_mFile), Caption("mEdit", texts::Main_mEdit),
    Caption("mView", texts::Main_mView), Caption("mService", texts::Main_mService),
    Caption("mHelp", texts::Main_mHelp), Caption("mCreate", texts::Main_mCreate),
    Caption("mOpen", texts::Main_mOpen), Caption("mImport", texts::Main_mImport),
    Caption("mImpBin", texts::Main_mImpBin), Caption("mImpCSV", texts::Main_mImpCSV),
    Caption("mImpSQL", texts::Main_mImpSQL), Caption("mImpXLS", texts::Main_mImpXLS),
    Caption("mRecent", texts::Main_mRecent), Caption("mSave", texts::Main_mSave),
    Caption("mSaveAs", texts::Main_mSaveAs), Caption("mAutosave", texts::Main_mAutosave),
    Caption("mExport", texts::Main_mExport), CopyCaption("mImpM3U", "mExpM3U"),
    CopyCaption("mImpPLS", "mExpPLS"), Caption("mAddFiles", texts::Main_mAddFiles),
    Caption("mAddFolder", texts::Main_mAddFolder), Caption("mRefreshDisk", texts::Main_mRefreshDisk),
    Caption("mPrint", texts::Main_mPrint), Caption("mPrintProp", texts::Main_mPrintProp),
    Caption("mExit", texts::Main_mExit),
    // The File menu's playlist and picture items.
    Caption("mImpWPL", texts::Main_mImpWPL), Caption("mExpJpeg", texts::Main_mExpJpeg),
    Caption("mExpBitmap", texts::Main_mExpBitmap), Caption("mExpToClipboard", texts::Main_mExpToClipboard),
    // Edit menu; a disabled twin shows its item's caption.
    Caption("mUndo", texts::Main_mUndo), Caption("mRedo", texts::Main_mRedo),
    CopyCaption("mUndoDiz", "mUndo"), CopyCaption("mRedoDiz", "mRedo"), Caption("mCut", texts::Main_mCut),
    Caption("mCopy", texts::Main_mCopy), Caption("mPaste", texts::Main_mPaste),
    Caption("mSelAll", texts::Main_mSelAll), Caption("mEditCell", texts::Main_mEditCell),
    Caption("mClearSel", texts::Main_mClearSel), Caption("mRowsDel", texts::Main_mRowsDel),
    Caption("mFileDel", texts::Main_mFileDel), Caption("mTagsRefresh", texts::Main_mTagsRefresh),
    Caption("mElProp", texts::Main_mElProp), Caption("mFind", texts::Main_mFind),
    Caption("mReplace", texts::Main_mReplace), Caption("mAutorepList", texts::CharacterCombinationsList),
    Caption("mExplore", texts::Main_mExplore), Caption("mCopyMove", texts::Main_mCopyMove),
    // View menu.
    Caption("mToolbar", texts::Main_mToolbar), Caption("mStatusBar", texts::Main_mStatusBar),
    Caption("mGroups", texts::Main_mGroups), Caption("mCols", texts::Main_mCols),
    Caption("mFilter", texts::Main_mFilter), Caption("mSearchFooter", texts::Main_mSearchFooter),
    Caption("mSFooterOptions", texts::Main_mSFooterOptions),
    Caption("mSFAutosearch", texts::Main_mSFAutosearch),
    Caption("mSFSearchActiveCol", texts::Main_mSFSearchActiveCol),
    Caption("mSFShowMatchCase", texts::Main_mSFShowMatchCase), Caption("mPlayer", texts::Main_mPlayer),
    Caption("mPlaylistEditor", texts::Main_mPlaylistEditor),
    // Service menu; the other players' submenus take the Winamp submenu's captions.
    Caption("mTagFName", texts::Main_mTagFName), Caption("mFNameTag", texts::Main_mFNameTag),
    Caption("mID3Edit", texts::Main_mID3Edit), Caption("mWinAmp", texts::Main_mWinAmp),
    Caption("mWAPlayFile", texts::Main_mWAPlayFile), Caption("mWAQueueFile", texts::Main_mWAQueueFile),
    Caption("mWAPause", texts::Main_mWAPause), Caption("mWAPlay", texts::Main_mWAPlay),
    Caption("mWAStop", texts::Main_mWAStop), Caption("mWANextTrack", texts::Main_mWANextTrack),
    Caption("mWAPrevTrack", texts::Main_mWAPrevTrack), Caption("mWMP", texts::Main_mWMP),
    CopyCaption("mWMPPlayFile", "mWAPlayFile"), CopyCaption("mWMPQueueFile", "mWAQueueFile"),
    CopyCaption("mWMPPause", "mWAPause"), CopyCaption("mWMPPlay", "mWAPlay"),
    CopyCaption("mWMPStop", "mWAStop"), CopyCaption("mWMPNextTrack", "mWANextTrack"),
    CopyCaption("mWMPPrevTrack", "mWAPrevTrack"), Caption("mAIMP", texts::Main_mAIMP),
    CopyCaption("mAIMPPlayFile", "mWAPlayFile"), CopyCaption("mAIMPPause", "mWAPause"),
    CopyCaption("mAIMPPlay", "mWAPlay"), CopyCaption("mAIMPStop", "mWAStop"),
    CopyCaption("mAIMPNextTrack", "mWANextTrack"), CopyCaption("mAIMPPrevTrack", "mWAPrevTrack"),
    Caption("mIntPlayer", texts::Main_mIntPlayer), CopyCaption("mIntPlayFile", "mWAPlayFile"),
    CopyCaption("mIntQueueFile", "mWAQueueFile"), CopyCaption("mIntPause", "mWAPause"),
    CopyCaption("mIntPlay", "mWAPlay"), CopyCaption("mIntStop", "mWAStop"),
    CopyCaption("mIntNextTrack", "mWANextTrack"), CopyCaption("mIntPrevTrack", "mWAPrevTrack"),
    Caption("mJumptotime", texts::Main_mJumptotime), CopyCaption("pJumptotime", "mJumptotime"),
    Caption("mOptions", texts::Main_mOptions), Caption("mDupFinder", texts::Main_mDupFinder),
    Caption("mCDDatabase", texts::Main_mCDDatabase), Caption("mConvertTo", texts::Main_mConvertTo),
    Caption("mAdjustIntPlayer", texts::Main_mAdjustIntPlayer),
    Caption("pIntToItself", texts::Main_pIntToItself), Caption("pIntToWinamp", texts::Main_pIntToWinamp),
    // The AIMP and Language items.
    Caption("pIntToAIMP", texts::Main_pIntToAIMP), CopyCaption("mAIMPAddtoPlaylist", "mWAQueueFile"),
    Caption("mLanguage", texts::Main_mLanguage),
    // Help menu, the groups panel's search button, pages, explorer pane and small pop-ups.
    Caption("mHelpProgram", texts::Main_mHelpProgram), Caption("mSvWWW", texts::Main_mSvWWW),
    Caption("mTellFriend", texts::Main_mTellFriend), Caption("mAbout", texts::Main_mAbout),
    Caption("mCheckUpdates", texts::Main_mCheckUpdates), Hint("btnNext", texts::Main_btnNextHint),
    Caption("mGridBrowser", texts::Main_mGridBrowser), Caption("mCatExplorer", texts::Main_mCatExplorer),
    // The pages and the explorer's address label follow in code.
};

// These rows go in after menuRows, because they copy captions written there: pExpConvert takes
// mConvertTo, and the tray and grid pop-ups take mWinAmp, mCut and others. Some sources are copies
// themselves; pIntPauseTray reads mWMPPause, which menuRows has filled from mWAPause. Inside the
// table a source stands above its copies too, so pExpDelete comes after atbExpDelete.
const LanguageRow explorerRows[] = {
    Caption("atbExpBack", texts::Main_atbExpBack), Caption("atbExpForw", texts::Main_atbExpForw),
    Caption("atbExpUp", texts::Main_atbExpUp), Caption("atbExpDelete", texts::Main_atbExpDelete),
    Caption("atbExpRefresh", texts::Main_atbExpRefresh), Caption("atbExpView", texts::Main_atbExpView),
    // The tool bar's buttons show no word: their hint is their caption.
    Copy("atbExpBack", TextProperty::Hint, "atbExpBack"),
    Copy("atbExpForw", TextProperty::Hint, "atbExpForw"), Copy("atbExpUp", TextProperty::Hint, "atbExpUp"),
    Copy("atbExpDelete", TextProperty::Hint, "atbExpDelete"),
    Copy("atbExpRefresh", TextProperty::Hint, "atbExpRefresh"),
    Copy("atbExpView", TextProperty::Hint, "atbExpView"), CopyCaption("pExpConvert", "mConvertTo"),
    // The explorer's pop-ups.
    Caption("pExpOpen", texts::Main_pExpOpen), Caption("pExpShowCatalog", texts::Main_pExpShowCatalog),
    Caption("pExpViewMarks", texts::Main_pExpViewMarks), Caption("pExpViewList", texts::Main_pExpViewList),
    Caption("pPlAdjustInt", texts::Main_pPlAdjustInt),
    Caption("pPlAdjustWinamp", texts::Main_pPlAdjustWinamp),
    Caption("pPlAdjustAIMP", texts::Main_pPlAdjustAIMP),
    Caption("pPlFindInCatalog", texts::Main_pPlFindInCatalog), CopyCaption("pExpDelete", "atbExpDelete"),
    CopyCaption("pExpView", "atbExpView"), CopyCaption("pExpRefresh", "atbExpRefresh"),
    CopyCaption("pExpViewMarksSp", "pExpViewMarks"), CopyCaption("pExpViewListSp", "pExpViewList"),
    Caption("pInvert", texts::Main_pInvert), Caption("pSelectAll", texts::Main_pSelectAll),
    Caption("pSelectNone", texts::Main_pSelectNone),
    // The tool bar's player drop-down menus.
    CopyCaption("pwaPlayFile", "mWAPlayFile"), CopyCaption("pwaPlayQ", "mWAQueueFile"),
    CopyCaption("pwaPause", "mWAPause"), CopyCaption("pwaPlay", "mWAPlay"), CopyCaption("pwaStop", "mWAStop"),
    CopyCaption("pwaNextTrack", "mWANextTrack"), CopyCaption("pwaPrewTrack", "mWAPrevTrack"),
    CopyCaption("pAIMPPlayFile", "mWAPlayFile"), CopyCaption("pAIMPPause", "mWAPause"),
    CopyCaption("pAIMPPlay", "mWAPlay"), CopyCaption("pAIMPStop", "mWAStop"),
    CopyCaption("pAIMPNext", "mWANextTrack"), CopyCaption("pAIMPPrev", "mWAPrevTrack"),
    CopyCaption("pWMPPlayFile", "mWAPlayFile"), CopyCaption("pWMPPlayQ", "mWAQueueFile"),
    CopyCaption("pWMPPause", "mWAPause"), CopyCaption("pWMPPlay", "mWAPlay"),
    CopyCaption("pWMPStop", "mWAStop"), CopyCaption("pWMPNextTrack", "mWANextTrack"),
    CopyCaption("pWMPPrevTrack", "mWAPrevTrack"),
    // Tray menu; its show item is titled again each time the menu opens.
    Caption("pTrayShow", texts::HideProgram), Caption("pTrayClose", texts::Main_pTrayClose),
    CopyCaption("pWinampTray", "mWinAmp"), CopyCaption("pWMPTray", "mWMP"),
    CopyCaption("pIntPlayerTray", "mIntPlayer"), CopyCaption("pTrayAbout", "mAbout"),
    CopyCaption("pWAPauseTray", "mWAPause"), CopyCaption("pWMPPauseTray", "mWMPPause"),
    CopyCaption("pIntPauseTray", "mWMPPause"), CopyCaption("pWAPlayTray", "mWAPlay"),
    CopyCaption("pWMPPlayTray", "mWMPPlay"), CopyCaption("pIntPlayTray", "mWMPPlay"),
    CopyCaption("pWAStopTray", "mWAStop"), CopyCaption("pWMPStopTray", "mWMPStop"),
    CopyCaption("pIntStopTray", "mWMPStop"), CopyCaption("pWANextTray", "mWANextTrack"),
    CopyCaption("pWMPNextTray", "mWMPNextTrack"), CopyCaption("pIntNextTray", "mWMPNextTrack"),
    CopyCaption("pWAPrevTray", "mWAPrevTrack"), CopyCaption("pWMPPrevTray", "mWMPPrevTrack"),
    CopyCaption("pIntPrevTray", "mWMPPrevTrack"),
    // Catalog grid pop-up menu.
    CopyCaption("pCut", "mCut"), CopyCaption("pCopy", "mCopy"), CopyCaption("pPaste", "mPaste"),
    CopyCaption("pEdit", "mEditCell"), CopyCaption("pClear", "mClearSel"),
    CopyCaption("pDelRows", "mRowsDel"), Caption("pRefreshGrid", texts::Main_pRefreshGrid),
    CopyCaption("pDelFile", "mFileDel"), CopyCaption("pCopyMove", "mCopyMove"),
    CopyCaption("pSgWinAmp", "mWinAmp"), CopyCaption("pSgPlayWinamp", "mWAPlayFile"),
    CopyCaption("pSgAddWinamp", "mWAQueueFile"), CopyCaption("pSgWMP", "mWMP"),
    CopyCaption("pSgPlayWMP", "mWAPlayFile"), CopyCaption("pSgAddWMP", "mWAQueueFile"),
    CopyCaption("pSgIntPlayer", "mIntPlayer"), CopyCaption("pSgPlayInt", "mWAPlayFile"),
    CopyCaption("pSgAddInt", "mWAQueueFile"), CopyCaption("pTagFName", "mTagFName"),
    CopyCaption("pFNameTag", "mFNameTag"), CopyCaption("pTagEdit", "mID3Edit"),
    CopyCaption("pSgExplore", "mExplore"), CopyCaption("pConvertTo", "mConvertTo"),
    // The AIMP submenu takes the Winamp submenu's captions.
    CopyCaption("pSgAIMP", "mAIMP"), CopyCaption("pSgPlayAIMP", "mWAPlayFile"),
    CopyCaption("pSgAddAIMP", "mWAQueueFile"),
    // The ratings.
    Caption("pRating", texts::Main_pRating), Caption("pRating0", texts::NoRating),
    Caption("pSortAscending", texts::Main_pSortAscending),
    Caption("pSortDescending", texts::Main_pSortDescending),
    // The star items and the player pane's ratings follow in code.
};

// Every copy here has its source directly above it, so the table depends on no other. The first
// three rows title the actions that ConnectViewCommands creates with English captions; their names
// must agree with the object names set there.
const LanguageRow popupRows[] = {
    Caption("pToolBarShowText", texts::Main_pToolBarShowText),
    Caption("pToolBarSelTextRight", texts::Main_pToolBarSelTextRight),
    Caption("pToolBarNoText", texts::Main_pToolBarNoText),
    // Each edit item and its disabled twin.
    Caption("pEdUndo", texts::Main_pEdUndo),
    CopyCaption("pEdUndoDiz", "pEdUndo"),
    Caption("pEdCut", texts::Main_pEdCut),
    CopyCaption("pEdCutDiz", "pEdCut"),
    Caption("pEdCopy", texts::Main_pEdCopy),
    CopyCaption("pEdCopyDiz", "pEdCopy"),
    Caption("pEdPaste", texts::Main_pEdPaste),
    CopyCaption("pEdPasteDiz", "pEdPaste"),
    Caption("pEdDelete", texts::Main_pEdDelete),
    CopyCaption("pEdDeleteDiz", "pEdDelete"),
    Caption("pEdSelAll", texts::Main_pEdSelAll),
};

// Applied after menuRows, from which the Winamp, WMP, search bar and properties items take their
// captions. pRemoveItem crosses properties: its caption is the hint of btnDelete, so btnDelete has
// to be written first. The shuffle, repeat, fade-out and stop rows are in turn sources for
// playerControlRows.
const LanguageRow playerRows[] = {
    Hint("btnNew", texts::Main_btnNewHint),
    Hint("btnOpen", texts::Main_btnOpenHint),
    Hint("btnSave", texts::Main_btnSaveHint),
    Hint("btnAddFiles", texts::Main_btnAddFilesHint),
    Hint("btnAddFolder", texts::Main_btnAddFolderHint),
    Hint("btnDelete", texts::Main_btnDeleteHint),
    Hint("btnShuffle", texts::Main_btnShuffleHint),
    Hint("btnRepeat", texts::Main_btnRepeatHint),
    Caption("pPlayItem", texts::Main_pPlayItem),
    Copy("pRemoveItem", TextProperty::Caption, "btnDelete", TextProperty::Hint),
    CopyCaption("pElProp", "mElProp"),
    Caption("pShuffle", texts::Main_pShuffle),
    Caption("pRepeat", texts::Main_pRepeat),
    Caption("pFadeOut", texts::Main_pFadeOut),
    Caption("pStopCurTr", texts::Main_pStopCurTr),
    CopyCaption("pSearchFooter", "mSearchFooter"),
    CopyCaption("pWinamp", "mWinAmp"),
    CopyCaption("pPlayWinamp", "mWAPlayFile"),
    CopyCaption("pAddWinamp", "mWAQueueFile"),
    CopyCaption("pWMP", "mWMP"),
    CopyCaption("pPlayWMP", "mWAPlayFile"),
    CopyCaption("pAddWMP", "mWAQueueFile"),
    // The playlist's dialogs take their buttons' hints as titles when they open.
};

// Applied after playerRows, since pPlShuffle, pPlRepeat, pPlFadeOut and pPlStopCurTr copy captions
// written there; pPropery reaches back to mElProp in menuRows. The position and volume menu items
// take the hints of the panels as captions, so the text of panPosRight also titles mIntForward,
// and each panel row stands above the item that reads it.
const LanguageRow playerControlRows[] = {
    Hint("lblPrev", texts::Main_lblPrevHint),
    Hint("lblPlay", texts::Main_lblPlayHint),
    Hint("lblPause", texts::Main_lblPauseHint),
    Hint("lblStop", texts::Main_lblStopHint),
    Hint("lblNext", texts::Main_lblNextHint),
    Hint("panPosLeft", texts::Main_panPosLeftHint),
    Hint("panPosRight", texts::Main_panPosRightHint),
    Copy("mIntForward", TextProperty::Caption, "panPosRight", TextProperty::Hint),
    Copy("mIntBackward", TextProperty::Caption, "panPosLeft", TextProperty::Hint),
    Hint("panVolLeft", texts::Main_panVolLeftHint),
    Hint("panVolRight", texts::Main_panVolRightHint),
    Copy("mIntVolTurnUp", TextProperty::Caption, "panVolRight", TextProperty::Hint),
    Copy("mIntVolTurnDown", TextProperty::Caption, "panVolLeft", TextProperty::Hint),
    Hint("lblPos", texts::Main_lblPosHint),
    Hint("lblPlaylist", texts::Main_lblPlaylistHint),
    CopyCaption("pPlShuffle", "pShuffle"),
    CopyCaption("pPlRepeat", "pRepeat"),
    CopyCaption("pPlFadeOut", "pFadeOut"),
    CopyCaption("pPlStopCurTr", "pStopCurTr"),
    CopyCaption("pPropery", "mElProp"),
};

// A row is one of two kinds, and copiedFrom tells which. With copiedFrom null, caption and hint
// must both be set, as in the tbNew row, because applyToolBarTexts dereferences them unchecked.
// With copiedFrom set, as in the atbSGEdit row, both are null and neither is read.
struct ToolBarText {
    const char* button;
    const TextKey* caption;  // nullptr: a copy of a menu item's caption
    const TextKey* hint;
    const char* copiedFrom;
};

// In the order the pass writes them; main tool bar first, then the grid's.
const ToolBarText toolBarTexts[] = {
    {"tbNew", &texts::Main_tbNew, &texts::Main_tbNewHint, nullptr},
    {"tbOpen", &texts::Main_tbOpen, &texts::Main_tbOpenHint, nullptr},
    {"tbSave", &texts::Main_tbSave, &texts::Main_tbSaveHint, nullptr},
    {"tbAddFolder", &texts::Main_tbAddFolder, &texts::Main_tbAddFolderHint, nullptr},
    {"tbAddFiles", &texts::Main_tbAddFiles, &texts::Main_tbAddFilesHint, nullptr},
    {"atbSGCut", &texts::Main_atbSGCut, &texts::Main_atbSGCutHint, nullptr},
    {"atbSGCopy", &texts::Main_atbSGCopy, &texts::Main_atbSGCopyHint, nullptr},
    {"atbSGPaste", &texts::Main_atbSGPaste, &texts::Main_atbSGPasteHint, nullptr},
    {"atbSGUndo", &texts::Main_atbSGUndo, &texts::Main_atbSGUndoHint, nullptr},
    {"atbSGRedo", &texts::Main_atbSGRedo, &texts::Main_atbSGRedoHint, nullptr},
    {"atbSGEdit", nullptr, nullptr, "mEditCell"},
    {"atbSGRemove", nullptr, nullptr, "mRowsDel"},
    {"atbSGClear", &texts::Main_atbSGClear, &texts::Main_atbSGClearHint, nullptr},
    {"tbGroups", &texts::Main_tbGroups, &texts::Main_tbGroupsHint, nullptr},
    {"tbRefresh", &texts::Main_tbRefresh, &texts::Main_tbRefreshHint, nullptr},
    {"tbFind", &texts::Main_tbFind, &texts::Main_tbFindHint, nullptr},
    {"tbOptions", &texts::Main_tbOptions, &texts::Main_tbOptionsHint, nullptr},
    {"tbTagEdit", &texts::Main_tbTagEdit, &texts::Main_tbTagEditHint, nullptr},
    {"tbWinamp", &texts::Main_tbWinamp, &texts::Main_tbWinampHint, nullptr},
    {"tbWMP", &texts::Main_tbWMP, &texts::Main_tbWMPHint, nullptr},
    {"tbAIMP", nullptr, nullptr, "mAIMP"},
};

// The star items of the grid's rating menu, from one star up.
constexpr std::array<const TextKey*, 5> ratingWords = {
    &texts::RatingBad, &texts::RatingPoor, &texts::RatingGood, &texts::RatingVeryGood, &texts::RatingAwesome};

// "pRating3" and the like: the items of one rating menu by their stars.
std::string Numbered(const char* prefix, int stars) {
    return prefix + std::to_string(stars);
}

// A missing component gives an empty string, the same as a component with no text. A caller that
// must tell them apart has to look the component up itself, as ApplyRatingTexts does for pRating.
QString TextOf(QWidget* form, const std::string& name, TextProperty property = TextProperty::Caption) {
    const QObject* component = FindTextComponent(form, name.c_str());
    return component ? ComponentText(component, property) : QString();
}

// A name not found under form is passed over silently, so a pass over a window that lacks some
// component writes what is there and carries on. A misspelled name shows itself only as a text
// that does not change with the language.
void SetTextOf(QWidget* form, const std::string& name, TextProperty property, const QString& text) {
    if (QObject* component = FindTextComponent(form, name.c_str()))
        SetComponentText(component, property, text);
}

// Runs after explorerRows, which writes pRating and pRating0. The star items are made here because
// each puts its number before the translated word. Stars count from 1 and ratingWords from 0, so 3
// stars reads ratingWords[2], RatingGood, and gives "[3] " followed by that word.
void ApplyRatingTexts(QWidget* main) {
    for (int stars = 1; stars <= 5; ++stars)
        SetTextOf(main, Numbered("pRating", stars), TextProperty::Caption,
                  QStringLiteral("[%1] ").arg(stars) + Translated(*ratingWords[stars - 1]));
    // The player pane's rating menu and star hints are built from the grid pop-up's captions.
    if (!FindTextComponent(main, "pRating"))
        return;
    // Past this point pRating is known to exist. Without the check above, a missing grid pop-up
    // would yield empty strings, and they would overwrite the captions and hints of the player
    // pane.
    const QString setRating = TextOf(main, "pRating");
    SetTextOf(main, "pSetRatingPlayer", TextProperty::Caption, setRating);
    // Counts down to 0, since the player's menu also has an item for no rating. Its source,
    // pRating0, was titled by explorerRows and not by the loop above.
    for (int stars = 5; stars >= 0; --stars)
        SetTextOf(main, Numbered("pPlRating", stars), TextProperty::Caption,
                  TextOf(main, Numbered("pRating", stars)));
    // Stops at 1: no hint is written for zero stars. The hint joins the menu's title and the
    // item's caption, so for 4 stars it is the text of pRating, a colon and a space, then "[4] "
    // and the word from RatingVeryGood.
    for (int stars = 5; stars >= 1; --stars)
        SetTextOf(main, Numbered("imgRating", stars), TextProperty::Hint,
                  setRating + QStringLiteral(": ") + TextOf(main, Numbered("pRating", stars)));
}

// The search-bar texts of the catalog grid, handed on to every other grid's bar.
struct SearchBarTexts {
    // applySearchBarTexts fills these fields by position, and all nine are plain strings, so a
    // change in their order here compiles without complaint and puts texts on the wrong controls.
    // Keep both lists in step.
    QString findNext, findPrevious, highlight, matchCase;
    QString findNextHint, findPreviousHint, highlightHint, closeHint;
    QString box;  // what the search box is called: the bar's own menu item
};

// footer must not be null; where a grid may be absent, the callers look it up first and skip the
// call. The texts come in ready made, so the same set serves every bar.
void TitleSearchBar(platform::SearchFooter* footer, const SearchBarTexts& texts) {
    // The name is handed over as a function with its own copy of box. texts is a local of
    // applySearchBarTexts, so a captured reference would dangle if the function were called after
    // that method had returned.
    platform::NameAfter(footer->edit, [box = texts.box] { return box; });
    footer->btnFindNext->setText(texts.findNext);
    footer->btnFindPrev->setText(texts.findPrevious);
    footer->btnHighlight->setText(texts.highlight);
    footer->cbMatchCase->setText(texts.matchCase);
    footer->btnFindNext->setToolTip(texts.findNextHint);
    footer->btnFindPrev->setToolTip(texts.findPreviousHint);
    footer->btnHighlight->setToolTip(texts.highlightHint);
    footer->btnClose->setToolTip(texts.closeHint);
}

}  // namespace

// The steps are ordered by what they read. menuRows comes early because the page tabs, the
// explorer rows, the tool bar, the file dialogs, the player rows and the search bars all take
// captions from menu items; explorerRows precedes the ratings, and playerRows precedes
// playerControlRows. The copies are plain strings, not links, so after a change of language the
// whole pass has to run again, and a step moved ahead of its source would show the former
// language.
void TfrmMain::applyTexts() {
    // Goes before menuRows, whose import items mImpM3U and mImpPLS copy the captions of mExpM3U
    // and mExpPLS written here.
    ApplyLanguageRows(this, ExportMenuRows());
    ApplyLanguageRows(this, menuRows);
    // The page titles are read back from the menu items and not translated again, so tab and menu
    // show the same words. Page 0 is the grid and page 1 the explorer, the numbering mViewClick
    // relies on as well.
    AdvOfficePager->setTabText(0, Item("mGridBrowser")->text());
    AdvOfficePager->setTabText(1, Item("mCatExplorer")->text());
    // The padding, two spaces before and one after, is added here, so the translations need not
    // carry it.
    SetTextOf(this, "lblExplorerPath", TextProperty::Caption,
              QStringLiteral("  ") + Translated(texts::Main_lblExplorerPath) + QStringLiteral(" "));
    ApplyLanguageRows(this, explorerRows);
    ApplyRatingTexts(this);

    // The first panel is as wide as the count's text before it is filled in.
    QLabel* countPanel = statusPanels_[0];
    // The translated text is measured and given 35 pixels to spare, the same margin as in
    // BuildStatusBar. A text 120 pixels wide gives a minimum of 155. The width is set anew on each
    // pass, so it can shrink as well as grow with the language.
    countPanel->setMinimumWidth(
        QFontMetrics(statusBar()->font()).horizontalAdvance(Translated(texts::DatabaseCount)) + 35);

    applyToolBarTexts();
    ApplyLanguageRows(this, popupRows);
    platform::GridView::setFitColumnsCaption(Translated(texts::Main_pFitColumns));
    applyCatalogDialogTexts();
    ApplyLanguageRows(this, playerRows);
    if (auto* playlist = findChild<platform::GridView*>(QStringLiteral("sgPlaylist"))) {
        const std::string title = Text(texts::ColumnTitle);
        platform::StringGrid& grid = playlist->grid();
        // Row 0 holds the headers. The number sign is written as it is in every language, so it
        // has no text key.
        grid.setCell(0, 0, "#");
        // One column stands for artist and title together, so its header is joined from two column
        // texts; with the words Artist and Title it reads "Artist - Title".
        grid.setCell(1, 0, Text(texts::ColumnArtist) + " - " + title);
        grid.setCell(2, 0, Text(texts::HeaderLength));
    }
    ApplyLanguageRows(this, playerControlRows);
    // player_ may be null here, and the pass then goes on without this step.
    if (player_)
        player_->Playback().RetellVolume();
    FillGroupKindList();
    applySearchBarTexts();
}

// Builds one set of texts and gives it to the catalog grid's bar, the playlist's bar and those of
// the grids that ForEachSearchBarGrid reports. The last text is the caption of mSearchFooter, so
// menuRows must have been written first, or the search boxes would be named in the former
// language.
void TfrmMain::applySearchBarTexts() {
    const SearchBarTexts texts{
        Translated(texts::Main_SearchFindNext),      Translated(texts::Main_SearchFindPrev),
        Translated(texts::Main_SearchHighlight),     Translated(texts::Main_SearchMatchCase),
        Translated(texts::Main_SearchFindNextHint),  Translated(texts::Main_SearchFindPrevHint),
        Translated(texts::Main_SearchHighlightHint), Translated(texts::Main_SearchCloseHint),
        platform::CaptionText(Item("mSearchFooter"))};
    TitleSearchBar(sgView->searchFooter(), texts);
    // The playlist grid is looked up by name and may be absent. The catalog grid's view above is
    // used unchecked and has to exist by now.
    if (auto* playlist = findChild<platform::GridView*>(QStringLiteral("sgPlaylist")))
        TitleSearchBar(playlist->searchFooter(), texts);
    // texts is captured by reference, so the callback has to be finished with before this method
    // returns and must not be kept for later. A window without a grid view of the given name is
    // skipped.
    ForEachSearchBarGrid([&texts](QWidget* window, const char* grid) {
        if (auto* view = window->findChild<platform::GridView*>(QString::fromLatin1(grid)))
            TitleSearchBar(view->searchFooter(), texts);
    });
}

// Runs after menuRows, because atbSGEdit, atbSGRemove and tbAIMP copy menu captions. What Item
// returns is used unchecked, so each name in toolBarTexts must belong to an existing action.
void TfrmMain::applyToolBarTexts() {
    // Every caption is written, also when the first one happens to be unchanged.
    for (const ToolBarText& entry : toolBarTexts) {
        QAction* button = Item(entry.button);
        if (entry.copiedFrom) {
            // One string serves as hint and caption, so for tbAIMP both are what mAIMP shows at
            // this moment. A later change of the menu item does not reach the button until the
            // next pass.
            const QString text = Item(entry.copiedFrom)->text();
            button->setToolTip(text);
            button->setText(text);
        } else {
            // The hint is set explicitly, since an action without a tool tip of its own shows one
            // that Qt derives from its text.
            button->setToolTip(Translated(*entry.hint));
            button->setText(Translated(*entry.caption));
        }
    }
}

void TfrmMain::applyCatalogDialogTexts() {
    const std::string filter = Text(texts::CatalogDialogFilter);
    if (filter != texts::CatalogDialogFilter.english) {
        OpenDialog.filter = platform::toQString(filter);
        // Opening and saving share one filter text, so the two dialogs cannot drift apart.
        SaveDialog.filter = OpenDialog.filter;
    }
    // The titles come from the menu items, so menuRows must have run. The save dialog takes the
    // caption of mSave, not that of mSaveAs.
    OpenDialog.title = Item("mOpen")->text();
    SaveDialog.title = Item("mSave")->text();
}

}  // namespace sv
