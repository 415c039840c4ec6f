// The window's step of the language pass and the column names of its grids.
#include <QCheckBox>
#include <QTabBar>

#include "catalog/ColumnHeaderTexts.h"
#include "lang/KindTexts.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/QtText.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

namespace {

// Disabled twins, second labels and pop-up items copy the caption of their
// source right after it is set; the player items copy the main window's.
const LanguageRow tagEditTexts[] = {
    Caption("frmTagEdit", texts::TagEditCaption),
    Caption("mFile", texts::TagEdit_mFile),
    Caption("mEdit", texts::TagEdit_mEdit),
    Caption("mView", texts::TagEdit_mView),
    Caption("mService", texts::TagEdit_mService),
    Caption("mProperties", texts::TagEdit_mProperties),
    Caption("mAddFiles", texts::TagEdit_mAddFiles),
    Caption("mAddFolder", texts::TagEdit_mAddFolder),
    Caption("mClose", texts::TagEdit_mClose),
    Caption("mUndo", texts::TagEdit_mUndo),
    CopyCaption("mUndoDiz", "mUndo"),
    Caption("mRedo", texts::TagEdit_mRedo),
    CopyCaption("mRedoDiz", "mRedo"),
    Caption("mSelAll", texts::TagEdit_mSelAll),
    Caption("mEditSg", texts::TagEdit_mEditSg),
    Caption("mClear", texts::TagEdit_mClear),
    Caption("mClearSg", texts::TagEdit_mClearSg),
    Caption("mDelRow", texts::TagEdit_mDelRow),
    Caption("mReplaceOnlyEmpty", texts::TagEdit_mReplaceOnlyEmpty),
    Caption("mTagsRefresh", texts::TagEdit_mTagsRefresh),
    Caption("mSongText", texts::TagEdit_mSongText),
    Caption("mOpenText", texts::TagEdit_mOpenText),
    CopyCaption("mOpenTextDiz", "mOpenText"),
    Caption("mSaveText", texts::TagEdit_mSaveText),
    CopyCaption("mSaveTextDiz", "mSaveText"),
    Caption("mPic", texts::TagEdit_mPic),
    Caption("mPicFullSize", texts::TagEdit_mPicFullSize),
    Caption("mPicAnimate", texts::TagEdit_mPicAnimate),
    Caption("mOpenPic", texts::TagEdit_mOpenPic),
    CopyCaption("mOpenPicDiz", "mOpenPic"),
    Caption("mSavePic", texts::TagEdit_mSavePic),
    CopyCaption("mSavePicDiz", "mSavePic"),
    Caption("mSaveAllPic", texts::TagEdit_mSaveAllPic),
    Caption("mPicDel", texts::TagEdit_mPicDel),
    CopyCaption("mPicDelDiz", "mPicDel"),
    Caption("mPicDelAll", texts::TagEdit_mPicDelAll),
    Caption("mID3v1Edit", texts::TagEdit_mID3v1Edit),
    Caption("mID3v2Edit", texts::TagEdit_mID3v2Edit),
    Caption("mTextPicEdit", texts::TagEdit_mTextPicEdit),
    Caption("mID3v1TagsTab", texts::TagEdit_mID3v1TagsTab),
    Caption("mID3v2TagsTab", texts::TagEdit_mID3v2TagsTab),
    MainWindowCaption("mFind", "mSearchFooter"),
    Caption("mTagTrack", texts::TagEdit_mTagTrack),
    Caption("mSymbReg", texts::TagEdit_mSymbReg),
    Caption("mSRDown", texts::TagEdit_mSRDown),
    Caption("mSRUp", texts::TagEdit_mSRUp),
    Caption("mSREvFirstBig", texts::TagEdit_mSREvFirstBig),
    Caption("mSRFirstWordBig", texts::TagEdit_mSRFirstWordBig),
    Caption("mAutorepace", texts::TagEdit_mAutorepace),
    Caption("mAutorepList", texts::CharacterCombinationsList),
    Caption("mAddSymbols", texts::TagEdit_mAddSymbols),
    Caption("mDelSymbols", texts::TagEdit_mDelSymbols),
    Caption("mDelSpaces", texts::TrimSpacesCommand),
    Caption("mDelSpacesAuto", texts::TagEditTrimSpacesAutomatically),
    Caption("mSaveID3v1", texts::TagEdit_mSaveID3v1),
    Caption("mSaveID3v2", texts::TagEdit_mSaveID3v2),
    Caption("mColorHighlight", texts::TagEdit_mColorHighlight),
    Caption("mClearGrid", texts::TagEdit_mClearGrid),
    Caption("mSynchGridPos", texts::TagEdit_mSynchGridPos),
    Caption("mRefreshInCatalog", texts::TagEdit_mRefreshInCatalog),
    Caption("lblTrack1", texts::TagEdit_lblTrack1),
    CopyCaption("lblTrack2", "lblTrack1"),
    Caption("lblName1", texts::TagEdit_lblName1),
    CopyCaption("lblName2", "lblName1"),
    Caption("lblArtist1", texts::TagEdit_lblArtist1),
    CopyCaption("lblArtist2", "lblArtist1"),
    Caption("lblAlbum1", texts::TagEdit_lblAlbum1),
    CopyCaption("lblAlbum2", "lblAlbum1"),
    Caption("lblYear1", texts::TagEdit_lblYear1),
    CopyCaption("lblYear2", "lblYear1"),
    Caption("lblGenre1", texts::TagEdit_lblGenre1),
    CopyCaption("lblGenre2", "lblGenre1"),
    Caption("lblComment1", texts::TagEdit_lblComment1),
    CopyCaption("lblComment2", "lblComment1"),
    Caption("lblComposer", texts::TagEdit_lblComposer),
    Caption("lblOriginalArtist", texts::TagEdit_lblOriginalArtist),
    Caption("lblCopyright", texts::TagEdit_lblCopyright),
    Caption("lblURL", texts::TagEdit_lblURL),
    Caption("lblCodedBy", texts::TagEdit_lblCodedBy),
    Caption("lblSongText", texts::TagEdit_lblSongText),
    Caption("lblSongImg", texts::TagEdit_lblSongImg),
    Caption("lblPicSizePixCapt", texts::TagEdit_lblPicSizePixCapt),
    Caption("lblPicTypeCapt", texts::TagEdit_lblPicTypeCapt),
    Caption("lblPicSizeCapt", texts::TagEdit_lblPicSizeCapt),
    Caption("lblPicNoChange", texts::TagEdit_lblPicNoChange),
    Hint("edPicComment", texts::TagEdit_edPicCommentHint),
    Caption("mCopyFromID2", texts::TagEdit_mCopyFromID2),
    Caption("mCopyToID2", texts::TagEdit_mCopyToID2),
    Caption("btnCopyFromID2", texts::TagEdit_btnCopyFromID2),
    Caption("btnCopyToID2", texts::TagEdit_btnCopyToID2),
    Caption("btnRefresh", texts::TagEdit_btnRefresh),
    Caption("btnClose", texts::TagEdit_btnClose),
    CopyCaption("pImgFullSize", "mPicFullSize"),
    CopyCaption("pImgAnimate", "mPicAnimate"),
    CopyCaption("pImgAdd", "mOpenPic"),
    CopyCaption("pImgAddDiz", "mOpenPic"),
    CopyCaption("pImgSaveSel", "mSavePic"),
    CopyCaption("pImgSaveSelDiz", "mSavePic"),
    CopyCaption("pImgSaveAll", "mSaveAllPic"),
    CopyCaption("pImgDelSel", "mPicDel"),
    CopyCaption("pImgDelSelDiz", "mPicDel"),
    CopyCaption("pImgDelAll", "mPicDelAll"),
    Caption("pCutSg1", texts::TagEdit_pCutSg1),
    Caption("pCopySg1", texts::TagEdit_pCopySg1),
    Caption("pPasteSg1", texts::TagEdit_pPasteSg1),
    Caption("pShowID3v1", texts::TagEdit_pShowID3v1),
    CopyCaption("pSelAllSg1", "mSelAll"),
    CopyCaption("pEditSg1", "mEditSg"),
    CopyCaption("pClearV1", "mClearSg"),
    CopyCaption("pDelRowsSg1", "mDelRow"),
    CopyCaption("pSymbCaseSg1", "mSymbReg"),
    CopyCaption("pLowerCaseSg1", "mSRDown"),
    CopyCaption("pUpperCaseSg1", "mSRUp"),
    CopyCaption("pEvFirstWordCaseSg1", "mSREvFirstBig"),
    CopyCaption("pFirstWordCaseSg1", "mSRFirstWordBig"),
    MainWindowCaption("pWinampSg1", "mWinAmp"),
    MainWindowCaption("pWMPSg1", "mWMP"),
    MainWindowCaption("pIntPlayerSg1", "mIntPlayer"),
    MainWindowCaption("pPlayWinampSg1", "mWAPlayFile"),
    MainWindowCaption("pAddWinampSg1", "mWAQueueFile"),
    MainWindowCaption("pPlayWMPSg1", "mWAPlayFile"),
    MainWindowCaption("pAddWMPSg1", "mWAQueueFile"),
    MainWindowCaption("pPlayIntSg1", "mWAPlayFile"),
    MainWindowCaption("pAddIntSg1", "mWAQueueFile"),
    CopyCaption("pCut", "pCutSg1"),
    CopyCaption("pCopy", "pCopySg1"),
    CopyCaption("pPaste", "pPasteSg1"),
    Caption("pShowID3v2", texts::TagEdit_pShowID3v2),
    CopyCaption("pSelAll", "mSelAll"),
    CopyCaption("pEditSg", "mEditSg"),
    CopyCaption("pClear", "mClearSg"),
    CopyCaption("pDelRow", "mDelRow"),
    CopyCaption("pCase", "mSymbReg"),
    CopyCaption("pLowerCase", "mSRDown"),
    CopyCaption("pUpperCase", "mSRUp"),
    CopyCaption("pEvFirstWordCase", "mSREvFirstBig"),
    CopyCaption("pFirstWordCase", "mSRFirstWordBig"),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
    Caption("pCommentUndo", texts::TagEdit_pCommentUndo),
    CopyCaption("pCommentUndoDiz", "pCommentUndo"),
    Caption("pCommentCut", texts::TagEdit_pCommentCut),
    CopyCaption("pCommentCutDiz", "pCommentCut"),
    Caption("pCommentCopy", texts::TagEdit_pCommentCopy),
    CopyCaption("pCommentCopyDiz", "pCommentCopy"),
    Caption("pCommentPaste", texts::TagEdit_pCommentPaste),
    CopyCaption("pCommentPasteDiz", "pCommentPaste"),
    Caption("pCommentDelete", texts::TagEdit_pCommentDelete),
    CopyCaption("pCommentDeleteDiz", "pCommentDelete"),
    Caption("pCommentSelAll", texts::TagEdit_pCommentSelAll),
    Caption("pCommentLoadFile", texts::TagEdit_pCommentLoadFile),
    Caption("pCommentSaveFile", texts::TagEdit_pCommentSaveFile),
    CopyCaption("pLyricsUndo", "pCommentUndo"),
    CopyCaption("pLyricsUndoDiz", "pCommentUndo"),
    CopyCaption("pLyricsCut", "pCommentCut"),
    CopyCaption("pLyricsCutDiz", "pCommentCut"),
    CopyCaption("pLyricsCopy", "pCommentCopy"),
    CopyCaption("pLyricsCopyDiz", "pCommentCopy"),
    CopyCaption("pLyricsPaste", "pCommentPaste"),
    CopyCaption("pLyricsPasteDiz", "pCommentPaste"),
    CopyCaption("pLyricsDelete", "pCommentDelete"),
    CopyCaption("pLyricsDeleteDiz", "pCommentDelete"),
    CopyCaption("pLyricsSelAll", "pCommentSelAll"),
    CopyCaption("pLyricsLoadFile", "pCommentLoadFile"),
    CopyCaption("pLyricsSaveFile", "pCommentSaveFile"),
    Hint("sbtnLoadText", texts::TagEdit_sbtnLoadTextHint),
    Hint("sbtnSaveText", texts::TagEdit_sbtnSaveTextHint),
    Hint("sbtnLoadImg", texts::TagEdit_sbtnLoadImgHint),
    Hint("sbtnSaveImg", texts::TagEdit_sbtnSaveImgHint),
    Hint("sbtnDelPic", texts::TagEdit_sbtnDelPicHint),
};

// A dialog filter of the language file; "not found" leaves the dialogs' own.
void KeepDialogFilter(QWidget* window, const TextKey& text, std::initializer_list<const char*> dialogs) {
    // Text gives the language file's wording or, when there is none, the key's built-in English
    // one.
    const std::string filter = Text(text);
    // The comparison is by content, so a language file that repeats the English wording exactly
    // counts as "not found" too. In both cases nothing is stored by this call.
    if (filter == text.english)
        return;
    // One filter serves several dialogs, each under its own name such as "OpenText.Filter". The
    // names are plain strings, so a misspelt one is not caught when the code is built.
    for (const char* dialog : dialogs) KeepWindowText(window, dialog, platform::toQString(filter));
}

// The column names of the grids: the fifteen tags, the tag kind, file name and
// path; the ID3v1 grid's hidden catalog-row column keeps its header.
constexpr std::array<int, 18> headerItems = {
    ccArtist,  ccTitle,    ccAlbum,        ccYear,        ccTrack,    ccGenre,
    ccComment, ccComposer, ccOrigArtist,   ccCopyright,   ccURL,      ccEncodedBy,
    ccLyrics,  ccImage,    ccImageComment, chTagsVersion, ccFileName, ccFilePath};
// The order is the column order: seven tag texts, then kind, file name and path, which makes ten
// entries for columns 0 to 9. The size is written out, so an extra entry fails to build, but a
// missing one would be filled with 0 silently. Change the size together with the list.
constexpr std::array<int, 10> id3v1HeaderItems = {ccArtist, ccTitle,   ccAlbum,       ccYear,     ccTrack,
                                                  ccGenre,  ccComment, chTagsVersion, ccFileName, ccFilePath};

}  // namespace

// Puts the current language into the window: first the fixed captions of the table, then the texts
// that depend on the editor's state, then the dialog texts. It can run again at each language
// change, so each step sets a text afresh from its key and none builds on the translation shown
// before.
void TfrmTagEdit::applyTexts() {
    // Goes first because the table covers the captions with a fixed key. The two tag switches and
    // the tabs are not in it, and are set by the lines that follow.
    ApplyLanguageRows(this, tagEditTexts);
    // The caption comes from the tag kind itself and not from a key of this window, so the switch
    // uses the same name for the kind as TagKindCaption gives elsewhere.
    cbID3v1->setText(Translated(TagKindCaption(TagKind::ID3v1)));
    // Tab 0 takes its text from the check box, so the box must have its new caption already. In
    // the other order the tab would keep the previous language. Going through CaptionText gives
    // the tab the caption as text and not as the widget's raw string.
    AdvTabSet->setTabText(0, platform::CaptionText(cbID3v1));
    // The window keeps a pointer to the current caption, not the translated text, so a language
    // change translates whichever caption is in use at that time. The pointer must be set before
    // this step runs, as it is followed without a test.
    cbID3v2->setText(Translated(*switchCaption_));
    // Tab 1 has a caption pointer of its own and does not copy cbID3v2, so the tab and the switch
    // can show different texts. This pointer must be set beforehand as well.
    AdvTabSet->setTabText(1, Translated(*secondTabCaption_));
    NamePictureList();
    MarkUrlShortcut();
    // The same filter goes to the dialogs that open and save a text, so both offer the same file
    // types. If the language file has no filter, neither entry is stored.
    KeepDialogFilter(this, texts::TagEditLyricsFilter, {"OpenText.Filter", "SaveText.Filter"});
    // Titles are stored without the test that filters go through, so the English title is stored
    // as well when there is no translation. Opening and saving have separate keys, since their
    // titles differ.
    KeepWindowText(this, "OpenText.Title", platform::toQString(Text(texts::TagEdit_OpenTextTitle)));
    KeepWindowText(this, "SaveText.Title", platform::toQString(Text(texts::TagEdit_SaveTextTitle)));
    // Pictures follow the pattern of the lyrics dialogs: one shared filter for opening and saving,
    // then a title for each.
    KeepDialogFilter(this, texts::TagEditPictureFilter, {"OpenPic.Filter", "SavePic.Filter"});
    KeepWindowText(this, "OpenPic.Title", platform::toQString(Text(texts::TagEdit_OpenPicTitle)));
    // These texts are only kept under their names here; no dialog is opened by the language step.
    KeepWindowText(this, "SavePic.Title", platform::toQString(Text(texts::TagEdit_SavePicTitle)));
    // The selection count is written when the selection changes: write it again now.
    if (StatusPanels[0])
        UpdateTagEditStatusBar();
}

// Hooks the window into three services: the language step, the column names and the search bar.
// The callbacks do the work later and may run more than once, so anything that has to follow a
// language change belongs in applyTexts or in the header callback, not in this function.
void TfrmTagEdit::registerTexts() {
    // The callback captures the window by pointer, so it may be called only while the window
    // exists. The window is also passed as the first argument, as the owner of the registration.
    RegisterLanguageStep(this, 220, [this] { applyTexts(); });
    // Column names have a registration of their own because they arrive as a ColumnHeaderTexts set
    // and not through the caption table. The set is passed in at each call, so the callback keeps
    // no copy that could become outdated.
    RegisterColumnHeaderBinding(this, 20, [this](const ColumnHeaderTexts& names) {
        // The extended grid takes all 18 entries, matched to its columns by position. A column
        // added or moved in this grid needs the same change in headerItems, or the names after it
        // stand over the wrong cells.
        TitleColumns(sg, headerItems, names);
        // The ID3v1 grid has its own shorter list, because its file columns follow directly after
        // the comment: the kind is entry 7 here but entry 15 in headerItems. The same names
        // therefore cannot be shared by index between the two grids.
        TitleColumns(sgid3v1, id3v1HeaderItems, names);
    });
    // The grids are given by name, the same "sgid3v1" and "sg" under which
    // RegisterTagEditorSettings registers them. Renaming a grid means changing these strings too,
    // since the build does not check them.
    RegisterSearchBarGrids(this, 30, {"sgid3v1", "sg"});
}

}  // namespace sv
