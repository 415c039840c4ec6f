/*
 * Replaces in one pass from left to right, copying the stretch before each hit and then the new
 * text. Exact matching works on the bytes; matching without case searches a folded copy but copies
 * from the original.
 */
#include "texttools/ReplaceText.h"

#include "platform/Encoding.h"
#include "platform/TextCase.h"

namespace sv {

namespace {

std::string ReplaceExact(std::string_view text, std::string_view oldText, std::string_view newText) {
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(oldText); at != std::string_view::npos; at = text.find(oldText, from)) {
        result.append(text.substr(from, at - from)).append(newText);
        // The search resumes behind the hit, so hits never overlap: "aa" to "b" turns "aaa" into
        // "ba".
        from = at + oldText.size();
    }
    return result.append(text.substr(from));
}

}  // namespace

std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText,
                        bool caseSensitive) {
    // An empty needle would match without moving on, and the loops would never end.
    if (oldText.empty())
        return std::string(text);
    if (caseSensitive)
        return ReplaceExact(text, oldText, newText);

    // Folding maps one code point to one, so positions in the folded text are
    // positions in the text itself.
    const std::u32string original = platform::utf8ToUtf32(text);
    const std::u32string folded = platform::foldCase(text);
    const std::u32string needle = platform::foldCase(oldText);
    const std::u32string replacement = platform::utf8ToUtf32(newText);
    std::u32string result;
    result.reserve(original.size());
    size_t from = 0;
    for (size_t at = folded.find(needle); at != std::u32string::npos; at = folded.find(needle, from)) {
        // Text outside the hits keeps its case: "Foo BAR" with "bar" to "x" gives "Foo x".
        result.append(original, from, at - from).append(replacement);
        from = at + needle.size();
    }
    result.append(original, from);
    return platform::utf32ToUtf8(result);
}

}  // namespace sv
