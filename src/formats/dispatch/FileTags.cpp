/*
 * Holds the helpers for the tag record that readers fill and writers take, plus the duration and
 * size conversions. A tags-only read starts from a record emptied by ResetTags and ends in
 * NormalizeTagSpaces, which applies CollapseSpaces only while the shared RemoveUnwantedSpaces is
 * set. TagFieldText reaches the texts by number, which lets the tag writer compare a record with
 * its file field by field.
 */
#include "formats/dispatch/FileTags.h"

#include <cmath>

#include "formats/io/BinaryText.h"
#include "platform/Duration.h"

namespace sv {

bool RemoveUnwantedSpaces = false;

void ResetTags(StructTags& tags) {
    for (std::string* text :
         {&tags.Artist, &tags.Title, &tags.Album, &tags.Year, &tags.Track, &tags.Genre, &tags.Comment,
          &tags.Composer, &tags.OrigArtist, &tags.Copyright, &tags.URL, &tags.EncodedBy, &tags.Lyrics,
          &tags.Pictures, &tags.PictureDescs, &tags.RatingText})
        text->clear();
    tags.RatingStars = 0;
    tags.HasTag = true;
    tags.Fields = AllTagFields;
}

std::string& TagFieldText(StructTags& tags, int field) {
    // The order must match TagField, since the number indexes this array directly; field must lie
    // from 0 to TagFieldCount - 1.
    std::string* const texts[] = {&tags.Artist,     &tags.Title,     &tags.Album,        &tags.Year,
                                  &tags.Track,      &tags.Genre,     &tags.Comment,      &tags.Composer,
                                  &tags.OrigArtist, &tags.Copyright, &tags.URL,          &tags.EncodedBy,
                                  &tags.Lyrics,     &tags.Pictures,  &tags.PictureDescs, &tags.RatingText};
    return *texts[field];
}

const std::string& TagFieldText(const StructTags& tags, int field) {
    return TagFieldText(const_cast<StructTags&>(tags), field);
}

void NormalizeTagSpaces(StructTags& tags) {
    if (!RemoveUnwantedSpaces)
        return;
    for (std::string* text : {&tags.Artist, &tags.Title, &tags.Album, &tags.Year, &tags.Track, &tags.Genre,
                              &tags.Comment, &tags.Composer, &tags.OrigArtist, &tags.Copyright, &tags.URL,
                              &tags.EncodedBy, &tags.Lyrics, &tags.PictureDescs})
        *text = CollapseSpaces(*text);
}

std::string CollapseSpaces(const std::string& text) {
    // The cast matters where char is signed: UTF-8 bytes from 128 up would be negative and be
    // trimmed as blanks.
    auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isControlOrBlank(text[begin])) ++begin;
    while (end > begin && isControlOrBlank(text[end - 1])) --end;
    std::string result;
    result.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        // Only a blank right after a kept blank is dropped: three blanks between words leave one,
        // while blank, tab, blank stays whole.
        if (text[i] == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += text[i];
    }
    return result;
}

std::string DurationText(double seconds) {
    // NaN and infinities count as 0; of finite values, 2.5 becomes 2 and 3.5 becomes 4.
    if (!std::isfinite(seconds))
        seconds = 0;
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    double rounded = std::fabs(std::nearbyint(seconds));
    // Beyond this no real file goes; the cap keeps the conversion defined.
    rounded = std::fmin(rounded, 1e15);
    return platform::durationText(static_cast<int64_t>(rounded));
}

float SizeInMB(uint64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) * (1.0 / 1048576.0));
}

}  // namespace sv
