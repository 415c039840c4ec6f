#pragma once
// The hint of a catalog cell whose text does not fit: the text itself, and for
// the rating column the rating in words.
#include <array>
#include <string>
#include <string_view>

namespace sv {

struct RatingHintTexts {
    std::string caption = "Rating";
    // The words for one to five stars.
    std::array<std::string, 5> words = {"Bad", "Poor", "Good", "Very Good", "Awesome"};
    // The words for a file without a rating.
    std::string none = "No Rating";
};

// "[n] word" by the first of the digits 1 to 5, tried in that order, that
// the cell's text holds; empty without one.
std::string RatingWords(std::string_view cellText, const RatingHintTexts& texts);

// "Rating: " followed by the rating's words.
std::string RatingHintText(std::string_view cellText, const RatingHintTexts& texts);

// The hint of a cell of `column`: empty stays empty.
std::string CatalogCellHint(int column, std::string_view text, const RatingHintTexts& texts);

// What a screen reader says for a cell of `column`, whose picture it cannot
// see: a rating in words (no stars are words too), the whole text of any
// other cell.
std::string CatalogCellSpokenText(int column, std::string_view text, const RatingHintTexts& texts);

}  // namespace sv
