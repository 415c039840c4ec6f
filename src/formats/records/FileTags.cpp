/*
 * Maps tag kinds to their texts and back, resets and tidies tag records, and formats durations and
 * sizes. The record functions walk kTagFields where they treat fields alike, so a new row there is
 * covered without a change here.
 */
#include "formats/records/FileTags.h"

#include <cmath>

#include "formats/io/BinaryText.h"
#include "platform/Duration.h"

namespace sv {

bool RemoveUnwantedSpaces = false;

namespace {

// By TagKind, in its order.
constexpr std::string_view kTagKindTexts[] = {
    "ID3v1", "ID3v2", "ID3v1, ID3v2", "WMA", "APE", "OGG", "FLAC", "No Tags", "CDA", "VQF", "Not Found", "",
};
// Catches a kind added without a text, but not texts in the wrong order, which would mislabel
// kinds in both lookups.
static_assert(std::size(kTagKindTexts) == static_cast<size_t>(TagKind::None) + 1);

}  // namespace

std::string_view TagKindText(TagKind kind) {
    return kTagKindTexts[static_cast<size_t>(kind)];
}

std::optional<TagKind> TagKindOfText(std::string_view text) {
    for (size_t i = 0; i < std::size(kTagKindTexts); ++i)
        if (kTagKindTexts[i] == text)
            return static_cast<TagKind>(i);
    return std::nullopt;
}

void ResetTags(StructTags& tags) {
    for (const TagFieldRow& row : kTagFields) (tags.*row.text).clear();
    tags.RatingStars = 0;
    tags.HasTag = true;
    tags.Fields = AllTagFields;
}

// Leaves the other texts and Fields untouched, so it can follow the filling of the record.
void FinishOwnTagRead(StructTags& tags, TagKind kind, bool hasTag) {
    tags.Pictures.clear();
    tags.PictureDescs.clear();
    tags.RatingText.clear();
    tags.RatingStars = 0;
    tags.TagKind = kind;
    tags.HasTag = hasTag;
}

void NormalizeTagSpaces(StructTags& tags) {
    if (!RemoveUnwantedSpaces)
        return;
    for (const TagFieldRow& row : kTagFields)
        if (row.typed)
            tags.*row.text = CollapseSpaces(tags.*row.text);
}

std::string CollapseSpaces(const std::string& text) {
    // The cast matters for UTF-8: where char is signed, bytes from 128 up are negative and would
    // be trimmed as blanks.
    auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isControlOrBlank(text[begin])) ++begin;
    while (end > begin && isControlOrBlank(text[end - 1])) --end;
    std::string result;
    result.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        // Only a blank directly after a blank is dropped, so a blank following a tab stays.
        if (text[i] == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += text[i];
    }
    return result;
}

std::string DurationText(double seconds) {
    // Must precede the cap: fmin ignores a NaN and would return 1e15.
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
