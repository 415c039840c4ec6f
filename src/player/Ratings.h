#pragma once
// Ratings: stars 0 to 5 written as the rating byte of an MPEG file's ID3v2
// popularimeter or as an Ogg Vorbis file's RATING comment, and shown in the
// catalog's rating column.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// 1, 52, 103, 154, 205, 255 for 0 to 5 stars.
uint8_t RatingByte(int stars);
// 0 for no rating (a byte below 2).
int StarsOfRatingByte(int ratingByte);
// The rating cell: empty for no rating, else CR LF and the star digit.
std::string RatingCellText(int ratingByte);
// The file's type has a rating writer (MPEG and Ogg Vorbis files).
bool CarriesRating(std::string_view path);

// What a rating of several files did: how many files took it, and the kinds
// of file among them that cannot hold one, named as the file filters name
// them ("FLAC"), in the order met.
struct RatingOutcome {
    int rated = 0;
    std::vector<std::string> kindsWithoutRating;
    // The file's kind goes on the list once.
    void noteWithoutRating(std::string_view path);
};
// The status text of a rating: the files rated, and the kinds that hold none.
std::string RatingOutcomeText(const RatingOutcome& outcome);

// Writes the rating into the file through its type's rating writer, keeping
// every other tag and the audio; returns the byte the file now holds. Throws on
// a file that cannot be written or whose type carries no rating.
uint8_t WriteFileRating(const std::string& path, uint8_t ratingByte, int stars);

// The rating cell of a catalog row in the view and in the master copy (the
// row named by the view's master-row link when the view is filtered), with the
// size and date of the file the rating was just written to.
void SetCatalogRating(platform::StringGrid& view, platform::StringGrid& master, int row, bool filtered,
                      int ratingByte);

// The pictures of the rating column: picture k for k stars, none for an
// empty cell; a cell without a star digit keeps its picture.
inline constexpr platform::GridObjectId FirstRatingPicture = 1;
void RefreshRatingColumn(platform::StringGrid& view);

}  // namespace sv
