/*
 * Cuts file names into tag values by a template and writes them into two grids. ParseFileNames()
 * reads the template once with ParseTagTemplate(), then has ParseFileName() cut the name in each
 * data row. A name that fits goes piece by piece through SetParsedField(); one that does not only
 * gets its row marked. The mark is an object in the first grid, which IsNameMismatchRow() reads
 * back later, so its answer is that of the last parse that reached the row.
 */
#include "rename/FileNameParser.h"

#include "formats/io/BinaryText.h"
#include "rename/FileNamePattern.h"

namespace sv {

namespace {

// The tag placeholder the text begins with: its field and name length, or field -1.
std::pair<int, size_t> LeadingTagPlaceholder(std::string_view text) {
    // The range check lets only tag fields through, so a placeholder for a technical property
    // counts as unknown here. The first name in table order that fits wins.
    for (const PatternPlaceholder& placeholder : PatternPlaceholders())
        if (placeholder.field >= 0 && placeholder.field < PatternTagFieldCount &&
            text.starts_with(placeholder.name))
            return {placeholder.field, placeholder.name.size()};
    return {-1, 0};
}

// The mark is kept as an object of the row, so that it travels with the row.
constexpr int MismatchMarkColumn = 1;
constexpr platform::GridObjectId MismatchMark = 1;

void MarkNameMismatch(platform::StringGrid& sg1, platform::StringGrid& sg2, int row,
                      std::optional<platform::GridColor> color) {
    // The object in sg1 decides for both grids. A row whose state stays the same is not repainted,
    // and a row that was never marked keeps whatever colour it has.
    const bool marked = sg1.object(MismatchMarkColumn, row) == MismatchMark;
    if (color.has_value() == marked)
        return;
    sg1.setObject(MismatchMarkColumn, row, color ? MismatchMark : platform::kNoGridObject);
    for (platform::StringGrid* grid : {&sg1, &sg2}) {
        if (color)
            grid->setRowColor(row, *color);
        else
            grid->clearRowColor(row);
    }
}

// Each cell is judged by itself, so one grid may take the value while the other keeps its own.
void WriteCell(platform::StringGrid& grid, int col, int row, std::string_view value, bool fillEmptyOnly) {
    if (!fillEmptyOnly || grid.cellView(col, row).empty())
        grid.setCell(col, row, value);
}

}  // namespace

// "%TRACK - %ARTIST - %TITLE" gives three fields and two separators, both " - ". inLiteral tells
// whether the next character extends the current separator or begins a new one; a "%" always
// resets it.
ParsedTagTemplate ParseTagTemplate(std::string_view text) {
    ParsedTagTemplate parsed;
    bool inLiteral = false;
    size_t index = 0;
    while (index < text.size()) {
        if (text[index] == '%') {
            ++index;
            inLiteral = false;
            const auto [field, length] = LeadingTagPlaceholder(text.substr(index));
            if (field >= 0) {
                parsed.fields.push_back(field);
                index += length;
            }
            continue;
        }
        // Literal text before the first placeholder is the name's prefix, not a separator.
        if (parsed.fields.empty()) {
            parsed.leading.push_back(text[index++]);
            continue;
        }
        if (!inLiteral) {
            parsed.separators.emplace_back();
            inLiteral = true;
        }
        parsed.separators.back().push_back(text[index++]);
    }
    return parsed;
}

// With "%TRACK - %ARTIST - %TITLE", the name "07 - Band - Song - Live.mp3" gives "07", "Band" and
// "Song - Live": each separator is taken at its first occurrence and the last field gets what
// remains.
std::optional<std::vector<ParsedPiece>> ParseFileName(const ParsedTagTemplate& parsed,
                                                      std::string_view fileName) {
    std::vector<ParsedPiece> pieces;
    // The extension is cut at its last dot, however long it is.
    std::string_view rest = FileNameStem(fileName);
    if (!parsed.leading.empty()) {
        // The leading text may stand further inside the name; what comes before it is skipped too.
        const size_t at = rest.find(parsed.leading);
        if (at == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(at + parsed.leading.size());
    }
    size_t position = 0;
    for (const std::string& separator : parsed.separators) {
        if (position >= parsed.fields.size())
            return pieces;
        const size_t at = rest.find(separator);
        if (at == std::string_view::npos)
            return std::nullopt;
        // Blanks are trimmed from the piece only, never from `rest`, since separators such as " -
        // " need theirs to be found.
        pieces.push_back({parsed.fields[position++], trimControlAndBlanks(rest.substr(0, at))});
        rest.remove_prefix(at + separator.size());
    }
    // All fields are already served when the template ends in literal text; what follows that text
    // in the name is then dropped.
    if (position < parsed.fields.size())
        pieces.push_back({parsed.fields[position], trimControlAndBlanks(rest)});
    return pieces;
}

void SetParsedField(platform::StringGrid& sg1, platform::StringGrid& sg2, int field, int row,
                    std::string_view value, const FileNameParseOptions& options) {
    const bool onlyEmpty = options.fillEmptyOnly;
    // A field's column is field + 1 in sg2 but field + 2 in sg1, and sg1 has no cells for fields
    // after tfComment.
    WriteCell(sg2, field + 1, row, value, onlyEmpty);
    if (field <= tfComment)
        WriteCell(sg1, field + 2, row, value, onlyEmpty);
    const GeneralInformation& general = options.general;
    const std::pair<const std::string&, int> overrides[] = {{general.artist, tfArtist},
                                                            {general.album, tfAlbum},
                                                            {general.year, tfYear},
                                                            {general.genre, tfGenre}};
    // These run after every piece. Without fillEmptyOnly they therefore replace a parsed value;
    // with it, the first text to reach an empty cell stays.
    for (const auto& [text, overridden] : overrides) {
        if (text.empty())
            continue;
        WriteCell(sg1, overridden + 2, row, text, onlyEmpty);
        WriteCell(sg2, overridden + 1, row, text, onlyEmpty);
    }
}

void ParseFileNames(platform::StringGrid& sg1, platform::StringGrid& sg2, std::string_view templateText,
                    const FileNameParseOptions& options) {
    const ParsedTagTemplate parsed = ParseTagTemplate(templateText);
    // A template without fields changes nothing, and marks from an earlier run stay as well.
    if (parsed.fields.empty())
        return;
    platform::GridUpdate update1(sg1);
    platform::GridUpdate update2(sg2);
    // Both grids are written by the same row number, so only rows that both have are visited.
    const int rows = std::min(sg1.rowCount(), sg2.rowCount());
    for (int row = 1; row < rows; ++row) {
        // The pieces own their text, so they stay valid while cells are being written. The name
        // itself is in column 0, which no field maps to.
        const std::optional<std::vector<ParsedPiece>> pieces = ParseFileName(parsed, sg2.cellView(0, row));
        MarkNameMismatch(sg1, sg2, row, pieces ? std::nullopt : std::optional(NameMismatchColor));
        if (pieces)
            for (const ParsedPiece& piece : *pieces)
                SetParsedField(sg1, sg2, piece.field, row, piece.value, options);
    }
}

bool IsNameMismatchRow(const platform::StringGrid& sg1, int row) {
    return sg1.object(MismatchMarkColumn, row) == MismatchMark;
}

}  // namespace sv
