#include "catalog/CatalogHints.h"

#include "catalog/CatalogColumn.h"

namespace sv {

std::string RatingHintText(std::string_view cellText, const RatingHintTexts& texts) {
    std::string hint = texts.caption + ": ";
    for (char stars = '1'; stars <= '5'; ++stars) {
        if (cellText.find(stars) != std::string_view::npos) {
            hint += "[" + std::string(1, stars) + "] " + texts.words[static_cast<std::size_t>(stars - '1')];
            break;
        }
    }
    return hint;
}

std::string CatalogCellHint(int column, std::string_view text, const RatingHintTexts& texts) {
    if (text.empty())
        return {};
    return column == ccRating ? RatingHintText(text, texts) : std::string(text);
}

}  // namespace sv
