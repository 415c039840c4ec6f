/*
 * Turns a catalog cell's text into its hint or its spoken form: rating cells go through
 * RatingWords, any other text passes unchanged.
 */
#include "catalog/CatalogHints.h"

#include "catalog/CatalogColumn.h"

namespace sv {

std::string RatingWords(std::string_view cellText, const RatingHintTexts& texts) {
    // Digits are tried by value, not by position, so a text holding both 5 and 3 gives the words
    // for 3, at index 2.
    for (char stars = '1'; stars <= '5'; ++stars)
        if (cellText.find(stars) != std::string_view::npos)
            return "[" + std::string(1, stars) + "] " + texts.words[static_cast<std::size_t>(stars - '1')];
    return {};
}

std::string RatingHintText(std::string_view cellText, const RatingHintTexts& texts) {
    return texts.caption + ": " + RatingWords(cellText, texts);
}

std::string CatalogCellHint(int column, std::string_view text, const RatingHintTexts& texts) {
    if (text.empty())
        return {};
    return column == ccRating ? RatingHintText(text, texts) : std::string(text);
}

std::string CatalogCellSpokenText(int column, std::string_view text, const RatingHintTexts& texts) {
    if (column != ccRating)
        return std::string(text);
    // Without a digit from 1 to 5 the words are empty, and texts.none is spoken instead.
    std::string words = RatingWords(text, texts);
    return words.empty() ? texts.none : words;
}

}  // namespace sv
