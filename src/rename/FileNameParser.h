#pragma once
// Fills the tag cells of File Name to Tag from the listed file names: a tag
// template ("%TRACK - %ARTIST - %TITLE") cuts each name at its literal
// separators, and each piece goes into the cells of its field in both grids.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "rename/RenameStatus.h"

namespace sv {

// A template read for parsing: the PatternField of each placeholder and each
// run of literal text between them, in template order. Literal text before the
// first placeholder is kept apart: it is skipped at the start of a name.
struct ParsedTagTemplate {
    std::string leading;
    std::vector<int> fields;
    std::vector<std::string> separators;
};

// Only the twelve tag placeholders count; a "%" that starts none of them is
// dropped and ends the literal run it stands in.
ParsedTagTemplate ParseTagTemplate(std::string_view text);

// The window's "General Information": a non-empty text overrides its field in
// every row that gets a value.
struct GeneralInformation {
    std::string artist;
    std::string album;
    std::string year;
    std::string genre;
};

struct FileNameParseOptions {
    bool fillEmptyOnly = false;  // "Fill Empty Cells Only"
    GeneralInformation general;
};

// Writes `value` into the cells of `field` (a PatternField of a tag) in row `row`
// of the ID3v2 grid `sg2` and, for Artist to Comment, of the ID3v1 grid `sg1`;
// then the General Information. With fillEmptyOnly a cell is written only while it is empty.
void SetParsedField(platform::StringGrid& sg1, platform::StringGrid& sg2, int field, int row,
                    std::string_view value, const FileNameParseOptions& options);

// The pieces of one file name (extension cut at its last "."), as pairs of field and value.
struct ParsedPiece {
    int field;
    std::string value;
    friend bool operator==(const ParsedPiece&, const ParsedPiece&) = default;
};
// Nothing when the name lacks a separator of the template (or its leading
// text): such a name does not match, and guessing its pieces would clear or
// misplace the file's tags.
std::optional<std::vector<ParsedPiece>> ParseFileName(const ParsedTagTemplate& parsed,
                                                      std::string_view fileName);

// Preview: every data row of `sg2` (its column 0 holds the file name) is parsed.
// A row whose name does not match keeps its cells and is marked in both grids
// (painted in NameMismatchColor); the mark of a row that matches is taken away.
void ParseFileNames(platform::StringGrid& sg1, platform::StringGrid& sg2, std::string_view templateText,
                    const FileNameParseOptions& options);

// The renaming windows' error colour.
inline constexpr platform::GridColor NameMismatchColor = RenameColors{}.error;

// The last Preview found that the row's name does not match its template:
// Apply passes its file over.
bool IsNameMismatchRow(const platform::StringGrid& sg1, int row);

}  // namespace sv
