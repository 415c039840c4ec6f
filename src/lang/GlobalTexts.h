#pragma once
// Texts the language pass sets once and windows read later: selection
// summaries, status formats and the explorer's root caption. Set and read on
// the UI thread.
#include "lang/TextKey.h"

#include <string>

namespace sv {

// A format text of the current language with the default it must agree with.
struct LanguageFormat {
    const TextKey* key;
    std::string text;
    // Filled in; a translation that does not fit `args` gives way to the default.
    std::string format(platform::FormatArgs args) const;
    std::string format(std::initializer_list<platform::FormatArg> args) const {
        return format(platform::FormatArgs(args.begin(), args.size()));
    }
};

struct GlobalTexts {
    LanguageFormat selectionSummary;
    LanguageFormat selectionSummaryOne;
    std::string selectionCount;
    LanguageFormat selectedOfTotal;
    std::string totalItemsLabel;     // followed by one blank
    std::string selectedItemsLabel;  // followed by one blank
    std::string localCatalog;
};

// The texts of the language applied last; English before any.
const GlobalTexts& CurrentGlobalTexts();

// Back to the English texts and no root caption, as at the program's start.
void ResetGlobalTexts();

// Looks the global texts up in the current language file (the pass's first
// step) and returns the previous root caption of the explorer.
std::string ApplyGlobalTexts();

}  // namespace sv
