/*
 * Moves two indexes inward over the unwanted ends, then copies what lies between, dropping
 * repeated spaces on request.
 */
#include "rename/TrimSpaces.h"

namespace sv {

namespace {

bool IsBlankOrControl(char c) {
    // Where char is signed, UTF-8 bytes from 128 up are negative and would count as blanks without
    // the cast.
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string TrimSpaces(std::string_view text, const TrimSpacesOptions& options) {
    size_t begin = 0;
    size_t end = text.size();
    if (options.from != TrimFrom::End)
        while (begin < end && IsBlankOrControl(text[begin])) ++begin;
    if (options.from != TrimFrom::Beginning)
        while (end > begin && IsBlankOrControl(text[end - 1])) --end;
    std::string result;
    result.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        // Only spaces collapse here; a tab between words is kept.
        if (options.betweenWords && text[i] == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += text[i];
    }
    return result;
}

}  // namespace sv
