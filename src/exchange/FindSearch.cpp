/*
 * Looks a text up in catalog columns and lists each matching catalog row once in a result grid. A
 * FindRun resets that grid and prepares the query when constructed, then takes one SearchColumn
 * call per column. Its row flags and result count carry over between those calls, so the first
 * column to match a row decides the field shown for it. The remaining functions keep a list of
 * recent queries, latest first, and move it to and from the settings store.
 */
#include "exchange/FindSearch.h"

#include <algorithm>

#include "catalog/CatalogColumn.h"
#include "platform/TextCase.h"

namespace sv {

const std::array<FindField, 14> FindFields = {{
    {"cbFileName", Setting::FindFileName, ccFileName},
    {"cbArtist", Setting::FindArtist, ccArtist},
    {"cbSongName", Setting::FindTitle, ccTitle},
    {"cbAlbum", Setting::FindAlbum, ccAlbum},
    {"cbComment", Setting::FindComment, ccComment},
    {"cbOrigArtist", Setting::FindOrigArtist, ccOrigArtist},
    {"cbComposer", Setting::FindComposer, ccComposer},
    {"cbURL", Setting::FindURL, ccURL},
    {"cbCoded", Setting::FindEncoded, ccEncodedBy},
    {"cbCopyright", Setting::FindCopyright, ccCopyright},
    {"cbSongText", Setting::FindLyrics, ccLyrics},
    {"cbPicComment", Setting::FindImgComment, ccImageComment},
    {"cbUserField", Setting::FindUserField, ccUserField},
    {"cbImage", Setting::FindImage, ccImage},
}};

namespace {

constexpr int MaxStoredQueries = 10;

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// ASCII.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The cell folded as the query was, into a buffer kept between calls: most
// cells are plain ASCII and need no allocation.
std::string_view Folded(std::string_view cell, std::string& buffer) {
    if (!IsAscii(cell)) {
        buffer = platform::foldCaseKey(cell);
        return buffer;
    }
    // For plain ASCII this must give the same result as foldCaseKey, which folded the query;
    // otherwise equal texts would not meet.
    buffer.assign(cell);
    for (char& c : buffer)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return buffer;
}

bool IsWordSeparator(char c) {
    switch (c) {
        case ' ':
        case '.':
        case ',':
        case '(':
        case ')':
        case '[':
        case ']':
        case '\r':
        case '\n':
            return true;
        default:
            return false;
    }
}

// Cuts the text at separators and compares each piece whole; the loop runs one step past the last
// character so that a word ending the text counts too. "Rock (Live)" gives "Rock", an empty piece,
// "Live" and another empty piece, so "Live" matches and "Liv" does not. A query that itself holds
// a separator equals no piece.
bool HasWord(std::string_view text, std::string_view word) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsWordSeparator(text[i]))
            continue;
        if (text.substr(start, i - start) == word)
            return true;
        start = i + 1;
    }
    return false;
}

}  // namespace

bool FindMatches(std::string_view cell, std::string_view query, const FindOptions& options) {
    if (query.empty() || cell.empty())
        return false;
    thread_local std::string cellBuffer;
    std::string foldedQuery;
    if (!options.matchCase) {
        foldedQuery = platform::foldCaseKey(query);
        query = foldedQuery;
        cell = Folded(cell, cellBuffer);
    }
    return options.wholeWord ? HasWord(cell, query) : cell.find(query) != std::string_view::npos;
}

FindRun::FindRun(platform::StringGrid& results, std::string query, const FindOptions& options,
                 int catalogRows)
    : results_(results),
      query_(options.matchCase ? std::move(query) : platform::foldCaseKey(query)),
      options_(options),
      listed_(static_cast<std::size_t>(std::max(catalogRows, 0))) {
    platform::GridUpdate update(results_);
    results_.setRowCount(1);
    results_.setRowCount(2);
}

void FindRun::SearchColumn(const platform::StringGrid& catalog, int column, const std::string& foundAt) {
    if (query_.empty())
        return;
    platform::GridUpdate update(results_);
    // The query is folded once; each cell is folded the same way.
    const FindOptions asIs{options_.wholeWord, true};
    std::string buffer;
    // Row 0 is the header. Rows beyond the count given at construction have no flag in listed_ and
    // are left out.
    const int rows = std::min<int>(catalog.rowCount(), static_cast<int>(listed_.size()));
    for (int row = 1; row < rows; ++row) {
        if (listed_[static_cast<std::size_t>(row)])
            continue;
        std::string_view cell = catalog.cellView(column, row);
        if (!options_.matchCase)
            cell = Folded(cell, buffer);
        // Both sides have their final form here, so asIs keeps FindMatches from folding them again
        // for every cell.
        if (!FindMatches(cell, query_, asIs))
            continue;
        listed_[static_cast<std::size_t>(row)] = true;
        const int at = ++found_;
        std::array<std::string, FindResultColumnCount> texts;
        // Relies on the catalog columns from ccArtist on standing in the same order as frcArtist
        // to frcGenre.
        for (int col = frcArtist; col <= frcGenre; ++col)
            texts[static_cast<std::size_t>(col)] = catalog.cell(ccArtist + col, row);
        texts[frcFoundAt] = foundAt;
        texts[frcPath] = catalog.cell(ccFilePath, row) + catalog.cell(ccFileName, row);
        texts[frcCatalogRow] = std::to_string(row);
        const std::array<std::string_view, FindResultColumnCount> views(
            {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]});
        results_.setRowCells(at, views);
    }
    // The header plus the results, but at least the placeholder: no results give 2 rows, three
    // give 4.
    results_.setRowCount(std::max(found_, 1) + 1);
}

void RememberQuery(std::vector<std::string>& recent, const std::string& query) {
    if (query.empty())
        return;
    const auto same = std::find_if(recent.begin(), recent.end(), [&query](const std::string& item) {
        return platform::sameTextIgnoreCase(item, query);
    });
    if (same == recent.end()) {
        recent.insert(recent.begin(), query);
        return;
    }
    // Brings the found query to the front and shifts those before it down by one: a, b, c becomes
    // c, a, b.
    std::rotate(recent.begin(), same, same + 1);
}

std::vector<std::string> ReadFindHistory(const SettingsStore& store) {
    std::vector<std::string> recent;
    const int count = readSettingListLength(store, SettingList::FindHistory);
    for (int i = 0; i < count; ++i) {
        std::string query = readSettingListText(store, SettingList::FindHistory, i);
        // An empty entry is skipped, so the list can be shorter than the stored count.
        if (!query.empty())
            recent.push_back(std::move(query));
    }
    return recent;
}

void StoreFindHistory(SettingsStore& store, const std::vector<std::string>& recent) {
    // The count is the full list length while the loop stops at MaxStoredQueries: 12 queries store
    // the count 12 and ten texts.
    writeSettingInteger(store, Setting::FindCount, static_cast<int32_t>(recent.size()));
    for (int i = 0; i < std::min<int>(MaxStoredQueries, static_cast<int>(recent.size())); ++i)
        writeSettingListText(store, SettingList::FindHistory, i, recent[static_cast<std::size_t>(i)]);
}

}  // namespace sv
