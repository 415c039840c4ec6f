/*
 * Keeps one shared set of texts that starts out in English and is refilled from the current
 * language file by ApplyGlobalTexts. The set is changed in place, so a reference from
 * CurrentGlobalTexts shows the new texts after a language pass. The new language file must be set
 * before that pass.
 */
#include "lang/GlobalTexts.h"

#include "lang/TextKeys.h"

namespace sv {

namespace {

GlobalTexts EnglishGlobalTexts() {
    return {{&texts::SelectionSummaryFormat, std::string(texts::SelectionSummaryFormat.english)},
            {&texts::SelectionSummaryOneFormat, std::string(texts::SelectionSummaryOneFormat.english)},
            std::string(texts::SelectionCountText.english),
            {&texts::SelectedOfTotalFormat, std::string(texts::SelectedOfTotalFormat.english)},
            std::string(texts::TotalItemsLabel.english) + " ",
            std::string(texts::SelectedItemsLabel.english) + " ",
            {}};
}

GlobalTexts& current() {
    static GlobalTexts texts = EnglishGlobalTexts();
    return texts;
}

}  // namespace

std::string LanguageFormat::format(platform::FormatArgs args) const {
    return platform::formatLocalized(CheckedFormat(text, key->english), key->english, args);
}

void ResetGlobalTexts() {
    current() = EnglishGlobalTexts();
}

const GlobalTexts& CurrentGlobalTexts() {
    return current();
}

std::string ApplyGlobalTexts() {
    GlobalTexts& global = current();
    global.selectionSummary.text = Text(texts::SelectionSummaryFormat);
    global.selectionSummaryOne.text = Text(texts::SelectionSummaryOneFormat);
    global.selectionCount = Text(texts::SelectionCountText);
    global.selectedOfTotal.text = Text(texts::SelectedOfTotalFormat);
    // The blank is added after the lookup because LanguageFile::text cuts trailing blanks from
    // defaults and unquoted values.
    global.totalItemsLabel = Text(texts::TotalItemsLabel) + " ";
    global.selectedItemsLabel = Text(texts::SelectedItemsLabel) + " ";
    // Taken out before the new caption replaces it; the first pass returns an empty string, as the
    // English set has no root caption.
    std::string old = std::move(global.localCatalog);
    global.localCatalog = Text(texts::LocalCatalogText);
    return old;
}

}  // namespace sv
