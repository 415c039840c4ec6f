// The CD-database window's step of the language pass.
#include "cddb/gui/CdDatabase.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// Pairs the object names given in buildControls with text keys. The label holding "@" has no row,
// so it reads the same in each language.
const LanguageRow rows[] = {
    WindowCaption(texts::CDDB_Caption),
    Caption("AdvGroupBox", texts::CDDB_AdvGroupBox),
    Caption("lblAddr", texts::CDDB_lblAddr),
    Caption("lblMail", texts::CDDB_lblMail),
    Caption("lblDrive", texts::CDDB_lblDrive),
    Caption("lblAlbums", texts::CDDB_lblAlbums),
    Caption("lblTitles", texts::CDDB_lblTitles),
    Caption("btnGetAlbum", texts::CDDB_btnGetAlbum),
    Caption("btnGetTitles", texts::CDDB_btnGetTitles),
    Caption("btnWriteTags", texts::CDDB_btnWriteTags),
    Caption("btnClose", texts::CDDB_btnClose),
    Caption("btnImage", texts::CDDB_btnImage),
};

}  // namespace

void TfrmCDDB::applyTexts() {
    ApplyLanguageRows(this, rows);
}

// The constructor calls this before buildControls, so the rows can find their controls only in a
// pass that runs after the controls were created.
void TfrmCDDB::registerTexts() {
    RegisterLanguageStep(this, 30, [this] { applyTexts(); });
}

}  // namespace sv
