#pragma once
// The search of the find window: a text looked up in chosen catalog columns,
// each matching catalog row listed once in a result grid, with the field in
// which it matched first.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "settings/SettingsSchema.h"

namespace sv {

// The searchable fields in the order a search visits them; each box is titled
// with its catalog column's name.
struct FindField {
    const char* checkBox;
    Setting setting;
    int column;
};
extern const std::array<FindField, 14> FindFields;

enum FindResultColumn : int {
    frcArtist = 0,
    frcTitle,
    frcAlbum,
    frcYear,
    frcTrack,
    frcGenre,
    frcFoundAt,
    frcPath,
    frcCatalogRow,  // hidden: the catalog view row the result came from
};
inline constexpr int FindResultColumnCount = frcCatalogRow + 1;
inline constexpr int FindResultVisibleColumns = frcCatalogRow;

struct FindOptions {
    bool wholeWord = false;
    bool matchCase = false;
};

// Whether `cell` holds `query`: anywhere in it, or as one of its words (words
// end at blanks, line breaks and . , ( ) [ ]). Without `matchCase` letters of
// any script match whatever their case. An empty query matches nothing.
bool FindMatches(std::string_view cell, std::string_view query, const FindOptions& options);

// One run of the Find command over the catalog view.
class FindRun {
  public:
    // Empties the result grid to its one empty placeholder row.
    FindRun(platform::StringGrid& results, std::string query, const FindOptions& options, int catalogRows);

    // Appends the catalog rows that match in `column` and are not listed yet,
    // with `foundAt` as the field they were found in.
    void SearchColumn(const platform::StringGrid& catalog, int column, const std::string& foundAt);
    // The results listed so far.
    int Found() const { return found_; }

  private:
    platform::StringGrid& results_;
    std::string query_;
    FindOptions options_;
    std::vector<bool> listed_;
    int found_ = 0;
};

// Adds a query at the top of the recent list; an equal one (without regard to
// case) moves there instead and keeps its spelling.
void RememberQuery(std::vector<std::string>& recent, const std::string& query);

// The recent list and the options in the settings store: "Count" says how many
// there were; at most the first ten are kept.
std::vector<std::string> ReadFindHistory(const SettingsStore& store);
void StoreFindHistory(SettingsStore& store, const std::vector<std::string>& recent);

}  // namespace sv
