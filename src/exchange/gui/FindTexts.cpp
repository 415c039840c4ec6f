// The find window's step of the language pass.
#include "platform/gui/MainWindowServices.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow rows[] = {
    WindowCaption(texts::Find_Caption),
    Caption("AdvGroupBoxFind", texts::Find_AdvGroupBoxFind),
    Caption("cbWholeWords", texts::Find_cbWholeWords),
    Caption("cbCaseSens", texts::Find_cbCaseSens),
    Caption("AdvGroupBoxFindIn", texts::Find_AdvGroupBoxFindIn),
    Caption("btnFind", texts::Find_btnFind),
    Caption("btnShow", texts::Find_btnShow),
    Caption("btnClose", texts::Find_btnClose),
    Caption("pShowinCatalog", texts::Find_pShowinCatalog),
    Caption("pExplore", texts::Find_pExplore),
};

// The result grid's pop-up takes the main window's captions.
const LanguageRow mainWindowCopies[] = {
    MainWindowCaption("pTagEdit", "mID3Edit"),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
};

}  // namespace

void TfrmFind::applyTexts() {
    ApplyLanguageRows(this, rows);
    // The field boxes and the result grid's headers take the column names later in the pass.
    ApplyLanguageRows(this, mainWindowCopies, MainWindow().Window());
}

}  // namespace sv
