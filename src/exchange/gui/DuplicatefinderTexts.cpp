// The window's step of the language pass; its criteria and result headers take
// the column names at the end of the pass.
#include "exchange/gui/Duplicatefinder.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// The copy/move and player items copy the main window's commands.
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
};

}  // namespace

void TfrmDupFinder::applyTexts() {
    ApplyLanguageRows(this, dupFinderTexts);
}

}  // namespace sv
