// The window's step of the language pass; its list takes the column names
// right after it, with the other windows' column headers.
#include "catalog/gui/Columns.h"
#include "lang/TextKeys.h"
#include "lang/gui/WindowTexts.h"

namespace sv {

namespace {

const TextRow columnsTexts[] = {
    {"frmColumns", &texts::ColumnsCaption},           {"lblCaption", nullptr, "frmColumns"},
    {"lblCaptionExt", &texts::Columns_lblCaptionExt}, {"btnOK", &texts::Columns_btnOK},
    {"btnClose", &texts::Columns_btnClose},
};

}  // namespace

void TfrmColumns::applyTexts() {
    ApplyTextRows(this, columnsTexts);
}

}  // namespace sv
