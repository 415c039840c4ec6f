#pragma once
// A text of the program: where a language file keeps it and its English
// default. Every place that shows a text names one of these.
#include "platform/Format.h"

#include <span>
#include <string>
#include <string_view>

namespace sv {

struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string_view english;
};

// The text in the current language (LangText).
std::string Text(const TextKey& text);

// The text in the current language filled with `args`; a translation whose
// placeholders do not fit them gives way to the English default.
std::string FormatText(const TextKey& text, platform::FormatArgs args);
inline std::string FormatText(const TextKey& text, std::initializer_list<platform::FormatArg> args) {
    return FormatText(text, platform::FormatArgs(args.begin(), args.size()));
}

// Every text the program reads, in the order of its tables: what a complete
// language file holds. Some keys appear more than once, with the default of
// each place that reads them.
std::span<const TextKey> AllTextKeys();

}  // namespace sv
