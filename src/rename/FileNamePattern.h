#pragma once
// The naming-template language: literal text, placeholders ("%ARTIST") and
// counters ("%#[start,step,pad]"). Tag to File Name expands it into new file
// names; the file-name parser reads the same placeholder names back, and track
// numbering writes counters in its syntax.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/records/FileTags.h"
#include "texttools/CounterNumbers.h"

namespace sv {

// The fields a placeholder reads: the tag fields that have one (which the
// file-name parser knows too), numbered as their TagField, then the technical
// properties, which only the expander reads.
inline constexpr int PatternTagFieldCount = [] {
    int count = 0;
    for (const TagFieldRow& row : kTagFields) count += row.placeholder.empty() ? 0 : 1;
    return count;
}();
static_assert(
    [] {
        for (const TagFieldRow& row : kTagFields)
            if (row.placeholder.empty() != (row.field >= PatternTagFieldCount))
                return false;
        return true;
    }(),
    "the tag fields with a placeholder come first");
enum PatternField : int {
    patDuration = PatternTagFieldCount,
    patFileSize,
    patBitrate,
    patFrequency,
};
inline constexpr int PatternFieldCount = patFrequency + 1;

// Whether a window's placeholder list (items with a `placeholder` such as
// "%ARTIST") begins with the tag fields' placeholders in field order.
template <class Items>
constexpr bool BeginsWithTagPlaceholders(const Items& items) {
    if (std::size(items) < static_cast<size_t>(PatternTagFieldCount))
        return false;
    for (int field = 0; field < PatternTagFieldCount; ++field) {
        const std::string_view shown = items[field].placeholder;
        if (!shown.starts_with('%') || shown.substr(1) != kTagFields[field].placeholder)
            return false;
    }
    return true;
}

// Placeholders that read the file's own name and folder instead of a field.
inline constexpr int PlaceholderFileName = -1;
inline constexpr int PlaceholderFileDir = -2;

struct PatternPlaceholder {
    std::string_view name;  // without the "%"
    int field;              // a PatternField, or PlaceholderFileName / PlaceholderFileDir
};

// The placeholders in the order they are tried. Each name is matched
// as a case-sensitive prefix: "%TITLES" is the title followed by "S", and
// "%title" is literal text.
std::span<const PatternPlaceholder> PatternPlaceholders();

// The last folder name of a folder path: one trailing delimiter is ignored
// ("/music/Live/" gives "Live"; a path without another delimiter is returned whole).
std::string ExtractLastFolderName(std::string_view folder);
// What %TRACK gives in a file name: the track text before a "/" as it stands
// ("04/13" gives "04"), since a name cannot hold the slash of a track count.
std::string_view TrackNumberText(std::string_view track);
// The name up to its last "." (the whole name when it has none).
std::string_view FileNameStem(std::string_view fileName);

// What one file offers the expander.
struct PatternSource {
    std::string_view folder;   // with its trailing delimiter
    std::string_view oldName;  // the current name with its extension
    std::array<std::string_view, PatternFieldCount> fields{};
};

class FileNamePattern {
  public:
    explicit FileNamePattern(std::string_view text);

    bool empty() const { return elements_.empty(); }

    // The expansion for the file at `index` (0 for the first) of a run over
    // `fileCount` files, without the extension.
    std::string Expand(const PatternSource& source, int64_t index, int64_t fileCount) const;

  private:
    enum class Kind : uint8_t { Literal, Placeholder, Counter };
    struct Element {
        Kind kind;
        int value;            // placeholder field, or counter index
        std::string literal;  // literal text
    };
    void addLiteral(std::string_view text);

    std::vector<Element> elements_;
    std::vector<PatternCounter> counters_;
};

}  // namespace sv
