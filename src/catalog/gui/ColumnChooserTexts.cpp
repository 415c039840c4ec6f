// The column chooser's texts. They are written with the column names, after
// the catalog grids take theirs; the list then takes the names.
#include "catalog/gui/ColumnChooser.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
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

void TfrmColumns::registerTexts() {
    RegisterColumnHeaderBinding(this, 10, [this](const ColumnHeaderTexts& names) {
        applyTexts();
        // The chooser's entry i is catalog column i; its ticks stay.
        for (int i = 0; i < clb->count() && i < ColumnHeaderTextCount; ++i)
            clb->item(i)->setText(ColumnName(names, i));
    });
}

}  // namespace sv
