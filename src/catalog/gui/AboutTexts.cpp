// The about box's step of the language pass.
#include <QLabel>
#include <QLayout>

#include <algorithm>

#include "catalog/gui/About.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

namespace {

const LanguageRow captionRow[] = {WindowCaption(texts::About_Caption)};

const LanguageRow fieldRows[] = {
    Caption("lblProductNamef", texts::About_lblProductNamef),
    Caption("lblVersionf", texts::About_lblVersionf),
    Caption("lblReleaseCapt", texts::About_lblReleaseCapt),
    Caption("lblHomepagef", texts::About_lblHomepagef),
    Caption("lblMailTof", texts::About_lblMailTof),
    Caption("btnOK", texts::ButtonOk),
    Hint("advimgLogo", texts::About_advimgLogoHint),
};

constexpr const char* fieldCaptions[] = {"lblProductNamef", "lblVersionf", "lblReleaseCapt", "lblHomepagef",
                                         "lblMailTof"};

// The values stand in one column 8 pixels right of the widest caption, never
// right of x = 236: a longer caption is cut rather than pushing them out.
constexpr int ValueColumnGap = 8;
constexpr int ValueColumnLimit = 236;

void PlaceValueColumn(TfrmAbout& about) {
    std::vector<QLabel*> captions;
    for (const char* name : fieldCaptions)
        if (auto* label = about.findChild<QLabel*>(QString::fromLatin1(name)))
            captions.push_back(label);
    if (captions.empty())
        return;
    int widest = 0;
    for (QLabel* label : captions) widest = std::max(widest, CaptionWidth(label));
    // Places are known once the window's layouts have run, shown or not.
    for (QWidget* widget : {static_cast<QWidget*>(&about), captions.front()->parentWidget()})
        if (widget->layout())
            widget->layout()->activate();
    const int left = captions.front()->mapTo(&about, QPoint(0, 0)).x();
    const int width = std::min(widest, ValueColumnLimit - ValueColumnGap - left);
    for (QLabel* label : captions) label->setFixedWidth(std::max(width, 0));
}

}  // namespace

void TfrmAbout::applyTexts() {
    ApplyLanguageRows(this, captionRow);
    SetCenteredPanelCaption(AdvPanelTop, Translated(texts::About_AdvPanelTop));
    ApplyLanguageRows(this, fieldRows);
    PlaceValueColumn(*this);
}

void TfrmAbout::registerTexts() {
    RegisterLanguageStep(this, 190, [this] { applyTexts(); });
}

}  // namespace sv
