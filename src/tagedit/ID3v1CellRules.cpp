/*
 * Decides what a cell of the ID3v1 grid holds after an edit: the text is refused with an empty
 * result, or accepted in the form to store. The column picks the rule, and empty text passes every
 * rule, so a cell can be cleared.
 */
#include "tagedit/ID3v1CellRules.h"

#include <algorithm>
#include <cctype>

#include "platform/TextCase.h"
#include "platform/Utf8Chars.h"
#include "tagedit/TagEditColumns.h"

namespace sv {

namespace {

constexpr size_t kYearLength = 4;
constexpr size_t kTrackLength = 3;

}  // namespace

bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

ID3v1CellResult CheckID3v1Cell(int column, std::string_view text, bool trackSet,
                               std::span<const std::string_view> genres) {
    if (!text.empty() && column == v1Genre) {
        const auto entry = std::find_if(genres.begin(), genres.end(), [&](std::string_view genre) {
            return platform::sameTextIgnoreCase(genre, text);
        });
        if (entry == genres.end())
            return {ID3v1CellVerdict::WrongGenre, {}};
        // Returns the list's spelling, so "rock" typed against an entry "Rock" becomes "Rock".
        return {ID3v1CellVerdict::Ok, std::string(*entry)};
    }
    if (!text.empty() && (column == v1Year || column == v1Track)) {
        if (!IsWholeNumber(text))
            return {ID3v1CellVerdict::NotANumber, {}};
        // The number test comes before the cut: "20045" as a year becomes "2004", but "2004-05" is
        // refused, not shortened.
        return {ID3v1CellVerdict::Ok,
                std::string(text.substr(0, column == v1Year ? kYearLength : kTrackLength))};
    }
    const size_t limit = column == v1Comment && trackSet ? ID3v1CommentLengthWithTrack : ID3v1TextLength;
    return {ID3v1CellVerdict::Ok, std::string(platform::utf8Prefix(text, limit))};
}

}  // namespace sv
