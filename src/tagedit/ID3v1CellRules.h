#pragma once
// The limits of the ID3v1 format, applied when the user ends an edit in a cell
// of the tag editor's ID3v1 grid.
#include <span>
#include <string>
#include <string_view>

namespace sv {

// An ID3v1 text is 30 bytes of ISO-8859-1: one byte per character; the
// comment has 28 when the tag also carries a track number.
inline constexpr size_t ID3v1TextLength = 30;
inline constexpr size_t ID3v1CommentLengthWithTrack = 28;

enum class ID3v1CellVerdict { Ok, WrongGenre, NotANumber };

struct ID3v1CellResult {
    ID3v1CellVerdict verdict = ID3v1CellVerdict::Ok;
    // The cell's text afterwards: cut, spelled as the genre list has it, or
    // empty after a refusal.
    std::string text;
};

// `column` is a `TagEditV1Column`; `trackSet` tells whether the row's track
// cell holds a number; `genres` are the entries of the genre list.
ID3v1CellResult CheckID3v1Cell(int column, std::string_view text, bool trackSet,
                               std::span<const std::string_view> genres);

// An optional sign followed by at least one decimal digit.
bool IsWholeNumber(std::string_view text);

}  // namespace sv
