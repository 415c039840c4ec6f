/*
 * Converts between stars, rating bytes and the text of the rating cell, writes ratings into files
 * and shows them in the catalog. RatingByte and StarsOfRatingByte are the two directions of one
 * scale, and the cell text is built from the byte, not from the stars asked for. After a write,
 * SetCatalogRating updates the view row and then copies it to the master; RefreshRatingColumn
 * later derives the pictures from the cell text.
 */
#include "player/Ratings.h"

#include <algorithm>
#include <charconv>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/TagSave.h"
#include "lang/TextKeys.h"

namespace sv {

namespace {

constexpr int StarStep = 51;
constexpr int StarRounding = 26;

}  // namespace

uint8_t RatingByte(int stars) {
    // Five stars need their own case: 5 * 51 + 1 is 256, which would wrap to 0 in a byte.
    if (stars >= 5)
        return 255;
    // Three stars give 3 * 51 + 1 = 154. A negative count is treated as 0 stars and gives 1, which
    // reads back as no rating.
    return static_cast<uint8_t>(std::max(stars, 0) * StarStep + 1);
}

int StarsOfRatingByte(int ratingByte) {
    if (ratingByte < 2)
        return 0;
    // Bytes between the written values round to the nearest star: 75 gives 101 / 51 = 1 and 76
    // gives 102 / 51 = 2. Bytes 2 to 24 round to 0, so RatingCellText shows a "0" for them instead
    // of an empty cell.
    return ratingByte % StarStep == 0 ? ratingByte / StarStep : (ratingByte + StarRounding) / StarStep;
}

std::string RatingCellText(int ratingByte) {
    return ratingByte < 2 ? std::string() : "\r\n" + std::to_string(StarsOfRatingByte(ratingByte));
}

bool CarriesRating(std::string_view path) {
    const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(std::string(path)));
    return type && type->writeRating;
}

void RatingOutcome::noteWithoutRating(std::string_view path) {
    const std::string extension = LowerCaseExtension(std::string(path));
    const FileTypeRow* type = FileTypeOfExtension(extension);
    // A file of unknown type is listed by its lower-cased extension.
    std::string kind = type ? std::string(type->filterName) : extension;
    if (std::find(kindsWithoutRating.begin(), kindsWithoutRating.end(), kind) == kindsWithoutRating.end())
        kindsWithoutRating.push_back(std::move(kind));
}

std::string RatingOutcomeText(const RatingOutcome& outcome) {
    std::string text = FormatText(texts::FilesRated, {outcome.rated});
    if (outcome.kindsWithoutRating.empty())
        return text;
    std::string kinds;
    for (const std::string& kind : outcome.kindsWithoutRating) {
        if (!kinds.empty())
            kinds += ", ";
        kinds += kind;
    }
    return text + ' ' + FormatText(texts::KindsWithoutRating, {kinds});
}

uint8_t WriteFileRating(const std::string& path, uint8_t ratingByte, int stars) {
    // The byte returned is the one SaveFileTags reports, which callers should show in place of the
    // one they asked for.
    return SaveFileTags(path, {.asked = TagsAsked::Rating, .ratingStars = stars, .ratingByte = ratingByte})
        .ratingByte;
}

void SetCatalogRating(platform::StringGrid& view, platform::StringGrid& master, int row, bool filtered,
                      int ratingByte) {
    const std::string text = RatingCellText(ratingByte);
    view.setCell(ccRating, row, text);
    // The file was just written: the row's size and date show it as it is now.
    ShowFileSizeAndDate(view, row, view.cell(ccFilePath, row) + view.cell(ccFileName, row),
                        SystemCellFormat());
    int masterRow = row;
    if (filtered) {
        const std::string_view link = view.cellView(ccMasterRow, row);
        const auto [end, error] = std::from_chars(link.data(), link.data() + link.size(), masterRow);
        // The link must be a whole number of at least 1. On a failed parse masterRow still holds
        // the view's row, which in a filtered view may be another file in the master, so nothing
        // is copied.
        if (error != std::errc() || end != link.data() + link.size() || masterRow < 1)
            return;
    }
    if (masterRow >= master.rowCount())
        return;
    // Copied from the view's cells, so both grids show the same rating, size and date.
    for (const int col : {ccRating, ccFileSize, ccFileDate})
        master.setCell(col, masterRow, view.cellView(col, row));
}

void RefreshRatingColumn(platform::StringGrid& view) {
    if (view.isColumnHidden(ccRating) || view.colCount() <= ccRating)
        return;
    platform::GridUpdate update(view);
    for (int row = 1; row < view.rowCount(); ++row) {
        const std::string_view cell = view.cellView(ccRating, row);
        if (cell.empty()) {
            view.setObject(ccRating, row, platform::kNoGridObject);
            continue;
        }
        // The picture follows the digit: "\r\n4" gives FirstRatingPicture + 3, which is picture 4.
        // The line break before the digit is why the cell is searched and not compared.
        for (char star = '1'; star <= '5'; ++star) {
            if (cell.find(star) != std::string_view::npos) {
                view.setObject(ccRating, row, FirstRatingPicture + (star - '1'));
                break;
            }
        }
    }
}

}  // namespace sv
