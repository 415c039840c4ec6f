#pragma once
// A text of the program: where a language file keeps it and its English
// default. Every place that shows a text names one of these.
#include "platform/TextFormat.h"

#include <span>
#include <string>
#include <string_view>

namespace sv {

struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string_view english;
    // The key of the section that this text shared with another place before
    // it had a key of its own: a language file without `key` shows what it
    // holds there.
    std::string_view sharedKey = {};
};

// The text in the current language (LangText).
std::string Text(const TextKey& text);
// The text of `text`'s key in the current language, or `fallback` where the
// language file has none: for a key whose default depends on the moment.
std::string TextOr(const TextKey& text, std::string_view fallback);

// The text in the current language filled with `args`. A translation whose
// placeholders differ from the English default's in number, order or kind
// gives way to the default before it reaches the formatter.
std::string FormatText(const TextKey& text, platform::FormatArgs args);
inline std::string FormatText(const TextKey& text, std::initializer_list<platform::FormatArg> args) {
    return FormatText(text, platform::FormatArgs(args.begin(), args.size()));
}

// `translated` when its placeholders are those of `english`, else `english`.
std::string_view CheckedFormat(std::string_view translated, std::string_view english);

// Every text the program reads, in the order of its tables: what a complete
// language file holds. Some keys appear more than once, with the default of
// each place that reads them.
std::span<const TextKey> AllTextKeys();

}  // namespace sv
