// The colour-highlighting window's step of the language pass.
#include <QLabel>

#include "catalog/gui/Filter.h"
#include "formats/dispatch/FileTypes.h"
#include "lang/KindTexts.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

// Widgets in the table are addressed by object name, so renaming one in the window needs the same
// change here.
const LanguageRow rows[] = {
    WindowCaption(texts::Filter_Caption),          Headline(),
    Caption("cbColor", texts::Filter_cbColor),     Caption("lblCaptionExt", texts::Filter_lblCaptionExt),
    Caption("gbOptions", texts::Filter_gbOptions), Caption("btnClose", texts::Filter_btnClose),
};

}  // namespace

void TfrmFilter::applyTexts() {
    ApplyLanguageRows(this, rows);
    // Each kind's label is looked up as "lbl" followed by the row's colour key. A kind without
    // such a label in the window is passed over.
    for (const FileTypeRow& row : FileTypeRows())
        if (auto* label = findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(row.colorKey)))
            label->setText(Translated(FileTypeCaption(row.type)));
}

void TfrmFilter::registerTexts() {
    RegisterLanguageStep(this, 110, [this] { applyTexts(); });
}

}  // namespace sv
