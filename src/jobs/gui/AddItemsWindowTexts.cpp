// The add-items window's step of the language pass.
#include "jobs/gui/AddItemsWindow.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// A row finds its control by name alone, so each string must match the control's object name.
const LanguageRow rows[] = {
    WindowCaption(texts::AddItems_Caption),
    Headline(),
    Caption("lblCaptionExt", texts::AddItems_lblCaptionExt),
    Caption("lblPathCaption", texts::AddItems_lblPathCaption),
    Hint("btnBrowse", texts::BrowseHint),
    Caption("gbOptions", texts::AddItems_gbOptions),
    Caption("rbAddInSelected", texts::AddItems_rbAddInSelected),
    Caption("rbAddInEnd", texts::AddItems_rbAddInEnd),
    Caption("gbFormats", texts::FileFormatsGroup),
    Caption("btnOK", texts::AddItems_btnOK),
    Caption("btnCancel", texts::AddItems_btnCancel),
};

}  // namespace

// The file-type boxes have no rows in the table; their captions come from the file types' own
// texts.
void TfrmAddItems::applyTexts() {
    ApplyLanguageRows(this, rows);
    TitleFileTypeBoxes(typeBoxes);
}

// The step keeps the bare window pointer and runs applyTexts on it.
void TfrmAddItems::registerTexts() {
    RegisterLanguageStep(this, 70, [this] { applyTexts(); });
}

}  // namespace sv
