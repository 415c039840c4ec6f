// The window's step of the language pass; its criteria and result headers take
// the column names at the end of the pass.
#include "exchange/gui/Duplicatefinder.h"
#include "lang/TextKeys.h"
#include "lang/gui/WindowTexts.h"

namespace sv {

namespace {

// The copy/move and player items copy the main window's commands.
const TextRow dupFinderTexts[] = {
    {"frmDupFinder", &texts::DupFinderCaption},
    {"btnSearch", &texts::DupFinder_btnSearch},
    {"btnShow", &texts::DupFinder_btnShow},
    {"btnClose", &texts::DupFinder_btnClose},
    {"AdvGroupBox", &texts::DupFinder_AdvGroupBox},
    {"cbCaseSensitive", &texts::DupFinder_cbCaseSensitive},
    {"pSelectAll", &texts::DupFinder_pSelectAll},
    {"pSelectNone", &texts::DupFinder_pSelectNone},
    {"pInverseSelection", &texts::DupFinder_pInverseSelection},
    {"pCopy", &texts::DupFinder_pCopy},
    {"pShowinCatalog", &texts::DupFinder_pShowinCatalog},
    {"pRemovefromCatalog", &texts::DupFinder_pRemovefromCatalog},
    {"pCopyMove", nullptr, "main:mCopyMove"},
    {"pDeleteFile", &texts::DupFinder_pDeleteFile},
    {"pExplore", &texts::DupFinder_pExplore},
    {"pWinamp", nullptr, "main:mWinAmp"},
    {"pWMP", nullptr, "main:mWMP"},
    {"pIntPlayer", nullptr, "main:mIntPlayer"},
    {"pPlayWinamp", nullptr, "main:mWAPlayFile"},
    {"pAddWinamp", nullptr, "main:mWAQueueFile"},
    {"pPlayWMP", nullptr, "main:mWAPlayFile"},
    {"pAddWMP", nullptr, "main:mWAQueueFile"},
    {"pPlayInt", nullptr, "main:mWAPlayFile"},
    {"pAddInt", nullptr, "main:mWAQueueFile"},
};

}  // namespace

void TfrmDupFinder::applyTexts() {
    ApplyTextRows(this, dupFinderTexts);
}

}  // namespace sv
