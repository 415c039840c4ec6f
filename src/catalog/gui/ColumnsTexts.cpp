// The window's step of the language pass; its list takes the column names
// right after it, with the other windows' column headers.
#include "catalog/gui/Columns.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow columnsTexts[] = {
    Caption("frmColumns", texts::ColumnsCaption),           CopyCaption("lblCaption", "frmColumns"),
    Caption("lblCaptionExt", texts::Columns_lblCaptionExt), Caption("btnOK", texts::Columns_btnOK),
    Caption("btnClose", texts::Columns_btnClose),
};

}  // namespace

void TfrmColumns::applyTexts() {
    ApplyLanguageRows(this, columnsTexts);
}

}  // namespace sv
