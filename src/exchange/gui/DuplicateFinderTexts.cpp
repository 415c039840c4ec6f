// The window's step of the language pass; its criteria and result headers take
// the column names at the end of the pass.
#include <QCheckBox>

#include "catalog/ColumnHeaderTexts.h"
#include "exchange/gui/DuplicateFinder.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// The copy/move, player and search-bar items copy the main window's commands.
const LanguageRow dupFinderTexts[] = {
    Caption("frmDupFinder", texts::DupFinderCaption),
    Caption("btnSearch", texts::DupFinder_btnSearch),
    Caption("btnShow", texts::DupFinder_btnShow),
    Caption("btnClose", texts::DupFinder_btnClose),
    Caption("AdvGroupBox", texts::DupFinder_AdvGroupBox),
    Caption("cbCaseSensitive", texts::DupFinder_cbCaseSensitive),
    Caption("pSelectAll", texts::DupFinder_pSelectAll),
    Caption("pSelectNone", texts::DupFinder_pSelectNone),
    Caption("pInverseSelection", texts::DupFinder_pInverseSelection),
    Caption("pCopy", texts::DupFinder_pCopy),
    Caption("pShowinCatalog", texts::DupFinder_pShowinCatalog),
    Caption("pRemovefromCatalog", texts::DupFinder_pRemovefromCatalog),
    MainWindowCaption("pCopyMove", "mCopyMove"),
    Caption("pDeleteFile", texts::DupFinder_pDeleteFile),
    Caption("pExplore", texts::DupFinder_pExplore),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
    MainWindowCaption("pSearchFooter", "mSearchFooter"),
};

// The column names of the result grid and, in the order of their boxes, of the criteria.
constexpr std::array<int, 12> headerItems = {ccFilePath, ccFileName,  ccArtist,   ccTitle,
                                             ccAlbum,    ccYear,      ccTrack,    ccGenre,
                                             ccBitrate,  ccFrequency, ccDuration, ccFileSize};
constexpr std::array<int, 10> criterionItems = {ccArtist,  ccTitle,     ccAlbum,    ccYear,     ccGenre,
                                                ccBitrate, ccFrequency, ccDuration, ccFileName, ccFileSize};

}  // namespace

void TfrmDupFinder::applyTexts() {
    ApplyLanguageRows(this, dupFinderTexts);
    if (statusPanels[0])
        UpdateDuplicateSelectionStatus();  // the selection count, in the new language
}

void TfrmDupFinder::registerTexts() {
    RegisterLanguageStep(this, 230, [this] { applyTexts(); });
    RegisterColumnHeaderBinding(this, 50, [this](const ColumnHeaderTexts& names) {
        for (size_t i = 0; i < criterionItems.size(); ++i)
            criterionBoxes[i]->setText(ColumnName(names, criterionItems[i]));
        TitleColumns(sg, headerItems, names);
    });
    RegisterSearchBarGrids(this, 40, {"sg"});
}

}  // namespace sv
