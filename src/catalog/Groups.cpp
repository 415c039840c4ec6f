/*
 * Turns the master grid into the value list of one group kind, turns chosen values back into
 * master rows, and copies such rows into the view grid. Collecting and matching derive a row's
 * value through shared helpers, RowValueReader for tags and the path functions for folders, so a
 * listed value finds its rows again; a change to how one side forms values must suit the other.
 * Both compare a row with its predecessor first, which spares sorted catalogs most look-ups. No
 * state is kept between calls, so MatchGroupRows needs the kind and source folder that
 * CollectGroupValues was given.
 */
#include "catalog/Groups.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "catalog/CatalogColumn.h"
#include "lang/ComposedTexts.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "platform/Utf8Chars.h"

namespace sv {

using platform::PathDelim;
using platform::StringGrid;

namespace {

// RatingLabel accepts the digits '1' to '5' and RatingLabels lists five texts, so both must change
// along with this number.
constexpr int MaxStars = 5;

// "[n] word" per star count and the text of unrated rows, in the current language.
struct RatingLabels {
    std::string none = Text(texts::NoRating);
    std::array<std::string, MaxStars> stars = {"[1] " + RatingWord(1), "[2] " + RatingWord(2),
                                               "[3] " + RatingWord(3), "[4] " + RatingWord(4),
                                               "[5] " + RatingWord(5)};
};

// The column each kind reads its value from, in GroupKind order.
constexpr std::array<int, GroupKindCount> valueColumns = {
    ccFilePath, ccArtist, ccComposer, ccTitle, ccAlbum, ccYear, ccGenre, ccRating, ccFileName, ccFilePath};

// The value a master row gives to a kind other than the folders. The view is
// valid until the next call.
class RowValueReader {
  public:
    // The labels are built once per reader and only for ratings; for the other kinds labels_ stays
    // null and is not touched.
    explicit RowValueReader(GroupKind kind) : kind_(kind), column_(valueColumns[static_cast<size_t>(kind)]) {
        if (kind == gkRating)
            labels_ = std::make_unique<RatingLabels>();
    }

    std::string_view read(const StringGrid& grid, int row) {
        const std::string_view cell = grid.cellView(column_, row);
        switch (kind_) {
            case gkTitleLetter:
                // One character, not one byte: "Ärger" gives "Ä", so a letter is never cut in
                // half.
                return platform::utf8Prefix(cell, 1);
            case gkRating:
                return RatingLabel(cell);
            case gkFileType: {
                const std::string extension = platform::extractFileExt(cell);
                // "song.mp3" gives "MP3". Without the test for an empty extension, substr(1) would
                // throw for a name that has none. The result goes to buffer_ because the returned
                // view must outlive this block.
                buffer_ = extension.empty() ? std::string() : platform::upperCase(extension.substr(1));
                return buffer_;
            }
            default:
                return cell;
        }
    }

  private:
    // Joins the cell's lines without their CR LF before judging them: "4" followed by a line break
    // becomes "4" and gets the fourth label, while "1" and "2" on two lines become "12", which is
    // returned as it stands and forms a value of its own.
    std::string_view RatingLabel(std::string_view cell) {
        buffer_.clear();
        for (size_t at = 0; at < cell.size();) {
            const size_t lineBreak = cell.find("\r\n", at);
            buffer_.append(cell.substr(at, lineBreak == std::string_view::npos ? cell.npos : lineBreak - at));
            at = lineBreak == std::string_view::npos ? cell.size() : lineBreak + 2;
        }
        if (buffer_.empty() || buffer_ == "0")
            return labels_->none;
        if (buffer_.size() == 1 && buffer_[0] >= '1' && buffer_[0] <= '5')
            return labels_->stars[static_cast<size_t>(buffer_[0] - '1')];
        return buffer_;
    }

    GroupKind kind_;
    int column_;
    std::unique_ptr<RatingLabels> labels_;
    std::string buffer_;
};

// A duplicate-free list of values: caseless for tag values, exact for paths.
class ValueSet {
  public:
    explicit ValueSet(bool caseless) : caseless_(caseless) {}

    // Only a successful insertion into the look-up container extends the list. Caseless, a "ROCK"
    // after "Rock" folds to a key already present and is dropped, so the first spelling stays;
    // exact, both are listed.
    void add(std::string_view value) {
        if (caseless_ ? byFold_.try_emplace(platform::foldCaseKey(value), values_.size()).second
                      : exact_.emplace(value).second)
            values_.emplace_back(value);
    }

    // Sorted by the locale without regard to case; ties keep a fixed order.
    std::vector<std::string> sorted() const {
        struct Key {
            std::wstring collation;
            std::u32string folded;
        };
        // The keys are computed once per value instead of in every comparison. Indices are sorted
        // rather than values, so that keys and values_ stay in step.
        std::vector<Key> keys;
        keys.reserve(values_.size());
        for (const std::string& value : values_)
            keys.push_back({platform::caselessSortKey(value), platform::foldCase(value)});
        std::vector<size_t> order(values_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (const int c = keys[a].collation.compare(keys[b].collation); c != 0)
                return c < 0;
            if (const int c = keys[a].folded.compare(keys[b].folded); c != 0)
                return c < 0;
            // No two values are equal, so this byte comparison settles what the keys leave tied,
            // and the result does not depend on the order of adding although std::sort is not
            // stable.
            return values_[a] < values_[b];
        });
        std::vector<std::string> result;
        result.reserve(order.size());
        for (const size_t i : order) result.push_back(values_[i]);
        return result;
    }

  private:
    bool caseless_;
    std::unordered_map<std::string, size_t> byFold_;
    std::unordered_set<std::string> exact_;
    std::vector<std::string> values_;
};

// The delimiter at the end keeps "/music" from also covering "/music2/". An empty folder stays
// empty, which the callers take as having no source.
std::string SourcePrefix(std::string_view sourceFolder) {
    return sourceFolder.empty() ? std::string() : platform::includeTrailingPathDelimiter(sourceFolder);
}

// Removes one delimiter at most and returns a view into the caller's text.
std::string_view WithoutTrailingDelimiter(std::string_view folder) {
    if (!folder.empty() && folder.back() == PathDelim)
        folder.remove_suffix(1);
    return folder;
}

// The folder's own name: its last component.
std::string_view LastFolderName(std::string_view folder) {
    // With the delimiter left on, "/m/Rock/" would yield an empty name instead of "Rock".
    folder = WithoutTrailingDelimiter(folder);
    const size_t delimiter = folder.rfind(PathDelim);
    return delimiter == std::string_view::npos ? folder : folder.substr(delimiter + 1);
}

// Runs `visit` once per run of master rows that share a folder.
template <typename Visit>
void ForEachFolderRun(const StringGrid& sgtmp, Visit&& visit) {
    std::string previous;
    for (int row = 1; row < sgtmp.rowCount(); ++row) {
        const std::string_view folder = sgtmp.cellView(ccFilePath, row);
        // Every row is visited; the flag tells whether its folder equals the one before, so that
        // visitors can reuse their result. Row 1 never counts as a repeat, or an empty first
        // folder would equal the still empty `previous` and go unprocessed.
        if (row > 1 && folder == previous) {
            visit(row, folder, true);
            continue;
        }
        previous.assign(folder);
        visit(row, folder, false);
    }
}

// With source "/m", the folder "/m/Rock/Live/" adds "Rock" and "Rock/Live", so the top folder can
// be chosen even if no file lies directly in it. Without a source only the last name, "Live", is
// added.
std::vector<std::string> CollectFolderValues(const StringGrid& sgtmp, std::string_view sourceFolder) {
    const std::string source = SourcePrefix(sourceFolder);
    ValueSet values(false);
    ForEachFolderRun(sgtmp, [&](int, std::string_view folder, bool sameAsBefore) {
        if (sameAsBefore)
            return;
        if (source.empty()) {
            values.add(LastFolderName(folder));
        } else if (folder.starts_with(source)) {
            // The top folder below the source and the folder itself.
            const std::string_view relative = WithoutTrailingDelimiter(folder.substr(source.size()));
            const size_t delimiter = relative.find(PathDelim);
            values.add(delimiter == std::string_view::npos ? std::string_view()
                                                           : relative.substr(0, delimiter));
            values.add(relative);
        } else {
            // A folder outside the source keeps its full path, by which MatchFolderRows tells it
            // from a relative value.
            values.add(folder);
        }
    });
    std::vector<std::string> sorted = values.sorted();
    // The source itself and the folders directly below it add an empty value above. It sorts to
    // the front and is removed here, since it names no folder below the source.
    if (!source.empty() && !sorted.empty() && sorted.front().empty())
        sorted.erase(sorted.begin());
    return sorted;
}

std::vector<std::string> CollectTagValues(const StringGrid& sgtmp, GroupKind kind) {
    RowValueReader reader(kind);
    ValueSet values(true);
    std::string previous;
    for (int row = 1; row < sgtmp.rowCount(); ++row) {
        // An untitled row has no first letter, so it appears under no letter; MatchTagRows skips
        // the same rows.
        if (kind == gkTitleLetter && sgtmp.cellView(ccTitle, row).empty())
            continue;
        const std::string_view value = reader.read(sgtmp, row);
        // Sorted catalogs repeat a value row after row.
        if (row > 1 && value == previous)
            continue;
        // A copy is needed: the view may point into the reader's buffer, which the next read
        // overwrites.
        previous.assign(value);
        values.add(value);
    }
    return values.sorted();
}

// Rows listed under the first value they match, then joined in value order.
class RowBuckets {
  public:
    explicit RowBuckets(size_t valueCount) : buckets_(valueCount) {}
    void add(size_t value, int row) { buckets_[value].push_back(row); }
    // Follows the order of the values, not of the rows: with matches 1, 0, 1 for rows 1, 2, 3 the
    // result is 2, 1, 3. A row comes out once because the callers add it to one bucket only.
    std::vector<int> joined() const {
        std::vector<int> rows;
        for (const std::vector<int>& bucket : buckets_) rows.insert(rows.end(), bucket.begin(), bucket.end());
        return rows;
    }

  private:
    std::vector<std::vector<int>> buckets_;
};

// The largest size_t, so that std::min in MatchFolderRows replaces it with any real index.
constexpr size_t NoValue = static_cast<size_t>(-1);

std::vector<int> MatchFolderRows(const StringGrid& sgtmp, std::span<const std::string> values,
                                 std::string_view sourceFolder) {
    const std::string source = SourcePrefix(sourceFolder);
    // With a source folder a value names a folder and, through the delimiter
    // that ends it, its sub-folders, never a sibling that merely starts alike.
    // Without one it names every folder of that name. Either way a row's
    // folder is looked up, not compared with every value.
    std::unordered_map<std::string, size_t> valueOfKey;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        // try_emplace keeps the lowest index when two values give the same key. With source "/m/"
        // the value "Rock" becomes the key "/m/Rock/"; an empty value gets no key there and
        // matches nothing.
        if (source.empty())
            valueOfKey.try_emplace(value, i);
        else if (!value.empty())
            valueOfKey.try_emplace(platform::isAbsolutePath(value)
                                       ? platform::includeTrailingPathDelimiter(value)
                                       : source + value + PathDelim,
                                   i);
    }
    std::string key;
    auto firstMatch = [&](std::string_view folder) {
        if (source.empty()) {
            key.assign(LastFolderName(folder));
            const auto found = valueOfKey.find(key);
            return found == valueOfKey.end() ? NoValue : found->second;
        }
        // Every leading part of the folder that ends with a delimiter.
        size_t match = NoValue;
        // For "/m/Rock/Live/" the keys tried are "/", "/m/", "/m/Rock/" and "/m/Rock/Live/". If
        // both "Rock" (index 0) and "Rock/Live" (index 1) were chosen, the minimum 0 wins and the
        // row is listed under "Rock". A last component is tried only if a delimiter ends it.
        for (size_t end = folder.find(PathDelim); end != std::string_view::npos;
             end = folder.find(PathDelim, end + 1)) {
            key.assign(folder.substr(0, end + 1));
            if (const auto found = valueOfKey.find(key); found != valueOfKey.end())
                match = std::min(match, found->second);
        }
        return match;
    };
    RowBuckets buckets(values.size());
    // Declared outside the visitor so that the rows of a run reuse the match found for its first
    // row.
    size_t match = NoValue;
    ForEachFolderRun(sgtmp, [&](int row, std::string_view folder, bool sameAsBefore) {
        if (!sameAsBefore)
            match = firstMatch(folder);
        if (match != NoValue)
            buckets.add(match, row);
    });
    return buckets.joined();
}

// Values are looked up by the same folded key that ValueSet uses, so the one spelling listed finds
// rows in every spelling. Ratings are matched by their label text, so the values must come from
// the language that is current now.
std::vector<int> MatchTagRows(const StringGrid& sgtmp, GroupKind kind, std::span<const std::string> values) {
    std::unordered_map<std::string, size_t> valueOfFold;
    for (size_t i = 0; i < values.size(); ++i) valueOfFold.try_emplace(platform::foldCaseKey(values[i]), i);
    RowValueReader reader(kind);
    RowBuckets buckets(values.size());
    std::string previous;
    size_t match = NoValue;
    for (int row = 1; row < sgtmp.rowCount(); ++row) {
        if (kind == gkTitleLetter && sgtmp.cellView(ccTitle, row).empty())
            continue;
        const std::string_view value = reader.read(sgtmp, row);
        // Row 1 is looked up even if its value is empty and so equals the initial `previous`. If
        // an untitled row 1 was skipped, the next letter differs from the empty text and is looked
        // up as well.
        if (row == 1 || value != previous) {
            previous.assign(value);
            const auto found = valueOfFold.find(platform::foldCaseKey(value));
            match = found == valueOfFold.end() ? NoValue : found->second;
        }
        if (match != NoValue)
            buckets.add(match, row);
    }
    return buckets.joined();
}

}  // namespace

std::vector<std::string> CollectGroupValues(const StringGrid& sgtmp, GroupKind kind,
                                            std::string_view sourceFolder) {
    if (kind == gkAll)
        return {};
    std::vector<std::string> values =
        kind == gkFolder ? CollectFolderValues(sgtmp, sourceFolder) : CollectTagValues(sgtmp, kind);
    // The one empty row of an empty catalog has no value to offer.
    const bool emptyCatalog = sgtmp.rowCount() < 2 || sgtmp.cellView(ccFileSize, 1).empty();
    // In a filled catalog a single empty value stays, so that rows without, say, an artist can be
    // chosen. The file size in row 1 tells that case from the empty catalog.
    if (values.size() == 1 && values.front().empty() && emptyCatalog)
        values.clear();
    return values;
}

std::vector<int> MatchGroupRows(const StringGrid& sgtmp, GroupKind kind, std::span<const std::string> values,
                                std::string_view sourceFolder) {
    // Choosing nothing yields no rows rather than all of them.
    if (kind == gkAll || values.empty())
        return {};
    return kind == gkFolder ? MatchFolderRows(sgtmp, values, sourceFolder)
                            : MatchTagRows(sgtmp, kind, values);
}

// `sg` and `sgtmp` must be different grids: the view's rows are dropped before the master's cells
// are read. Master rows 4 and 9 become view rows 1 and 2, with "4" and "9" in ccMasterRow.
void FillFilteredView(StringGrid& sg, const StringGrid& sgtmp, std::span<const int> masterRows) {
    platform::GridUpdate update(sg);
    // Fresh rows: no picture, colour or link of the previous view survives.
    sg.setRowCount(1);
    sg.setRowCount(static_cast<int>(masterRows.size()) + 1);
    // Holds views only, so what they point to must last until setRowCells; that is why
    // masterRowText is declared outside the loop. Columns not assigned below stay empty.
    std::array<std::string_view, CatalogMasterColumnCount> texts;
    std::string masterRowText;
    int row = 1;
    for (const int masterRow : masterRows) {
        for (int col = ccArtist; col <= ccChanged; ++col)
            texts[static_cast<size_t>(col)] = sgtmp.cellView(col, masterRow);
        masterRowText = std::to_string(masterRow);
        texts[ccMasterRow] = masterRowText;
        sg.setRowCells(row++, texts);
    }
}

int FindGroupValue(std::span<const std::string> items, std::string_view needle, int from) {
    if (needle.empty())
        return -1;
    const std::string upperNeedle = platform::upperCase(needle);
    // A negative start counts as 0, and one past the end finds nothing. Passing the last hit + 1
    // continues a search.
    for (int i = std::max(from, 0); i < static_cast<int>(items.size()); ++i)
        if (platform::upperCase(items[static_cast<size_t>(i)]).find(upperNeedle) != std::string::npos)
            return i;
    return -1;
}

}  // namespace sv
