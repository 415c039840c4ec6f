// The new-catalog window's step of the language pass.
#include "jobs/gui/NewCatalog.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// Each row pairs a widget's object name with a text key, so renaming a widget means changing its
// row too. SpecifyFolder serves both lblStatus1 and lblDirList.
const LanguageRow rows[] = {
    WindowCaption(texts::NewCatalog_Caption),
    // The headline and the line below it read the caption's key again.
    Caption("lblCaption", texts::NewCatalog_Caption),
    Caption("lblCaptionExt", texts::NewCatalog_Caption),
    Caption("lblFolderPath", texts::NewCatalog_lblFolderPath),
    Caption("cbScanSubDirs", texts::NewCatalog_cbScanSubDirs),
    Caption("btnScan", texts::NewCatalog_btnScan),
    Caption("btnStop", texts::NewCatalog_btnStop),
    Caption("btnClose", texts::NewCatalog_btnClose),
    Caption("cbRemoveSpaces", texts::NewCatalog_cbRemoveSpaces),
    Caption("gbFormats", texts::FileFormatsGroup),
    Caption("cbScanComputer", texts::NewCatalog_cbScanComputer),
    Caption("lblStatus1", texts::SpecifyFolder),
    Caption("lblDirList", texts::SpecifyFolder),
    Hint("btnListAdd", texts::NewCatalog_btnListAddHint),
    Hint("btnListDel", texts::NewCatalog_btnListDelHint),
};

}  // namespace

// The file type boxes are not in the table, so they get their titles in a separate call. The table
// includes lblStatus1, so a language pass also replaces the status shown there.
void TfrmNewCatalog::applyTexts() {
    ApplyLanguageRows(this, rows);
    TitleFileTypeBoxes(typeBoxes);
}

void TfrmNewCatalog::registerTexts() {
    // The step captures this, so it must not run once the window is gone.
    RegisterLanguageStep(this, 90, [this] { applyTexts(); });
}

}  // namespace sv
