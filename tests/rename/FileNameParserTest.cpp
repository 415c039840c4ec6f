/*
 * Checks how file names are cut into tag texts by a template such as "%ARTIST - %TITLE".
 * ParseTagTemplate turns the template into leading text, fields and separators, ParseFileName
 * splits one name with them, and ParseFileNames fills the rows of two grids, sg1 for ID3v1 and sg2
 * for ID3v2. The grid tests list the names first, then set the cells that should survive or be
 * replaced, and only then parse. A field's column differs between the grids: artist is column 2 in
 * sg1 and column 1 in sg2.
 */
#include <gtest/gtest.h>

#include "platform/StringGrid.h"
#include "rename/FileNameParser.h"
#include "rename/FileNamePattern.h"
#include "rename/FileNameToTagRows.h"

namespace sv {
namespace {

// Text before the first field is joined into one leading text, while later text is cut at the
// percent signs. A percent sign that starts no tag field is dropped, so "%artist-%X-%YEAR" leads
// with "artist-X-". Fields are matched by case and by prefix, which leaves "S_" after "%ARTISTS_".
// FILENAME is no tag field and counts as plain text.
TEST(ParseTagTemplate, FieldsSeparatorsAndLeadingText) {
    const struct {
        const char* text;
        std::string leading;
        std::vector<int> fields;
        // Empty texts are not stored, so this list can be shorter than the number of gaps:
        // "%ARTIST%TITLE" has two fields and no separator.
        std::vector<std::string> separators;
    } cases[] = {
        {"%TRACK - %ARTIST - %TITLE", "", {tfTrack, tfArtist, tfTitle}, {" - ", " - "}},
        {"%ARTIST%TITLE", "", {tfArtist, tfTitle}, {}},
        {"%ARTISTS_%TITLE", "", {tfArtist, tfTitle}, {"S_"}},
        {"%ARTIST - %TITLE (live)", "", {tfArtist, tfTitle}, {" - ", " (live)"}},
        {"%artist-%X-%YEAR", "artist-X-", {tfYear}, {}},
        {"%ARTIST%x%ENCODED", "", {tfArtist, tfEncodedBy}, {"x"}},
        {"%ARTIST-%%-%FILENAME", "", {tfArtist}, {"-", "-", "FILENAME"}},
        {"(%TRACK) %COMPOSER", "(", {tfTrack, tfComposer}, {") "}},
        {"", "", {}, {}},
        {"no placeholders", "no placeholders", {}, {}},
    };
    for (const auto& c : cases) {
        const ParsedTagTemplate parsed = ParseTagTemplate(c.text);
        EXPECT_EQ(parsed.leading, c.leading) << c.text;
        EXPECT_EQ(parsed.fields, c.fields) << c.text;
        EXPECT_EQ(parsed.separators, c.separators) << c.text;
    }
}

// Separators are sought from the left and the last field takes the rest, so "Band - Song - Live"
// gives "Band" and "Song - Live". Pieces lose blanks and control characters at both ends, which
// lets "%ARTIST-%TITLE" read "Band - Song". Where no separator stands between two fields, the
// first takes the whole text and the second gets no piece.
TEST(ParseFileName, PiecesOfTheWorkedExamples) {
    using Pieces = std::vector<ParsedPiece>;
    const struct {
        const char* pattern;
        const char* name;
        // Pieces keep the order of the template, and a repeated field gives two of them. An empty
        // piece is still a match, as ".mp3" shows.
        Pieces pieces;
    } cases[] = {
        {"%TRACK - %ARTIST - %TITLE",
         "01 - Some Band - First Song.mp3",
         {{tfTrack, "01"}, {tfArtist, "Some Band"}, {tfTitle, "First Song"}}},
        {"%ARTIST - %TITLE", "Band - Song - Live.mp3", {{tfArtist, "Band"}, {tfTitle, "Song - Live"}}},
        {"%ARTIST-%TITLE", "Band - Song.mp3", {{tfArtist, "Band"}, {tfTitle, "Song"}}},
        {"%ARTIST%TITLE", "Band Song.mp3", {{tfArtist, "Band Song"}}},
        {"%ARTIST - %TITLE (live)", "Band - Song (live).mp3", {{tfArtist, "Band"}, {tfTitle, "Song"}}},
        // The extension goes at its last dot, whatever its length.
        {"%TRACK - %ARTIST - %TITLE",
         "01 - Band - Song.flac",
         {{tfTrack, "01"}, {tfArtist, "Band"}, {tfTitle, "Song"}}},
        {"%ARTIST - %TITLE", "Band - Song", {{tfArtist, "Band"}, {tfTitle, "Song"}}},
        {"%ARTIST - %TITLE", "a.b - c.d.ogg", {{tfArtist, "a.b"}, {tfTitle, "c.d"}}},
        {"(%TRACK) %TITLE", "(07) Song.mp3", {{tfTrack, "07"}, {tfTitle, "Song"}}},
        {"%ARTIST_%ARTIST", "One_Two.mp3", {{tfArtist, "One"}, {tfArtist, "Two"}}},
        {"%TITLE", "\t Padded \x01.mp3", {{tfTitle, "Padded"}}},
        {"%TITLE", ".mp3", {{tfTitle, ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFileName(ParseTagTemplate(c.pattern), c.name), c.pieces)
            << c.pattern << " | " << c.name;
}

// One missing separator rejects the whole name: "01 - Band Song" has the first " - " but not the
// second, so not even "01" is returned.
TEST(ParseFileName, ANameWithoutASeparatorOfTheTemplateDoesNotMatch) {
    // The first entry spells out std::pair because the element type is deduced from it; the bare
    // braces after it depend on that.
    for (const auto& [pattern, name] : {std::pair{"%ARTIST - %TITLE", "09 Fire song 23.mp3"},
                                        {"%TRACK - %ARTIST - %TITLE", "01 - Band Song.mp3"},
                                        {"%ARTIST - %TITLE (live)", "Band - Song.mp3"},
                                        {"(%TRACK) %TITLE", "07 Song.mp3"}})
        EXPECT_EQ(ParseFileName(ParseTagTemplate(pattern), name), std::nullopt) << pattern << " | " << name;
}

// GoogleTest builds the fixture anew for each test, so cells and row colours carry over only
// between the steps of one test.
class ParseGrids : public testing::Test {
  protected:
    // Writes nothing but the names, below row 0. A test that lists a second time has to blank the
    // tag cells itself.
    void list(std::initializer_list<const char*> names) {
        sg1.setRowCount(static_cast<int>(names.size()) + 1);
        sg2.setRowCount(static_cast<int>(names.size()) + 1);
        int row = 1;
        for (const char* name : names) {
            sg1.setCell(ftName, row, name);
            // The increment belongs in the second call: both grids must get the name in the same
            // row.
            sg2.setCell(0, row++, name);
        }
    }
    platform::StringGrid sg1{FNameTagV1ColumnCount, 2};
    platform::StringGrid sg2{FNameTagV2ColumnCount, 2};
};

// "Writer" does not fit the first template, so row 2 takes its text from the second parse alone.
TEST_F(ParseGrids, PiecesGoToBothGridsAndComposerOnlyToTheID3v2Grid) {
    list({"01 - Band - Song.flac", "Writer.mp3"});
    ParseFileNames(sg1, sg2, "%TRACK - %ARTIST - %TITLE", {});
    EXPECT_EQ(sg2.cell(5, 1), "01");
    EXPECT_EQ(sg1.cell(6, 1), "01");
    EXPECT_EQ(sg2.cell(1, 1), "Band");
    EXPECT_EQ(sg1.cell(2, 1), "Band");
    EXPECT_EQ(sg2.cell(2, 1), "Song");
    EXPECT_EQ(sg1.cell(3, 1), "Song");

    // Copied after the first parse, so the comparison shows what "%COMPOSER" alone does to sg1.
    std::vector<std::string> before;
    for (int col = 0; col < sg1.colCount(); ++col) before.push_back(sg1.cell(col, 2));
    ParseFileNames(sg1, sg2, "%COMPOSER", {});
    EXPECT_EQ(sg2.cell(8, 2), "Writer");
    for (int col = 0; col < sg1.colCount(); ++col) EXPECT_EQ(sg1.cell(col, 2), before[col]) << col;
}

// Without a tag field the typed values stay out too. Filled cells may be overwritten here, so
// "Other Band" would otherwise replace "Kept".
TEST_F(ParseGrids, TemplatesWithoutPlaceholdersChangeNothing) {
    list({"Band - Song.mp3"});
    sg1.setCell(2, 1, "Kept");
    const FileNameParseOptions options{false, {"Other Band", "Album", "1999", "Rock"}};
    for (const char* pattern : {"", "plain text", "%FILENAME - %DURATION"}) {
        ParseFileNames(sg1, sg2, pattern, options);
        EXPECT_EQ(sg1.cell(2, 1), "Kept") << pattern;
        EXPECT_EQ(sg2.cell(3, 1), "") << pattern;
    }
}

// With the option off, a typed value beats a parsed one and both beat the old cell. With it on the
// order is reversed: old cell, parsed value, typed value.
TEST_F(ParseGrids, GeneralInformationOverridesAndFillEmptyOnlyKeepsTexts) {
    list({"Band - Song.mp3", "Band - Song.mp3"});
    sg1.setCell(2, 2, "Read V1");
    sg2.setCell(2, 2, "Read Title");
    // Without the option the typed artist wins over the parsed one, everywhere.
    FileNameParseOptions options{false, {"Other Band", "", "2001", ""}};
    ParseFileNames(sg1, sg2, "%ARTIST - %TITLE", options);
    for (int row : {1, 2}) {
        EXPECT_EQ(sg1.cell(2, row), "Other Band");
        EXPECT_EQ(sg2.cell(1, row), "Other Band");
        EXPECT_EQ(sg1.cell(5, row), "2001");
        EXPECT_EQ(sg2.cell(4, row), "2001");
        EXPECT_EQ(sg2.cell(2, row), "Song");
    }

    // With it no filled cell changes, a parsed value beats the typed one, and
    // the typed one fills what stays empty.
    list({"Band - Song.mp3", "Band - Song.mp3"});
    // Cells filled by the first parse would count as filled and block the second. Column 0 of sg2
    // is skipped because it holds the name.
    for (int col = 1; col < sg2.colCount(); ++col) sg2.setCell(col, 1, ""), sg2.setCell(col, 2, "");
    for (int col = 2; col <= 8; ++col) sg1.setCell(col, 1, ""), sg1.setCell(col, 2, "");
    sg1.setCell(2, 2, "Read V1");
    sg2.setCell(2, 2, "Read Title");
    options = {true, {"Other Band", "Typed Album", "", ""}};
    ParseFileNames(sg1, sg2, "%ARTIST - %TITLE", options);
    EXPECT_EQ(sg1.cell(2, 1), "Band");
    EXPECT_EQ(sg2.cell(1, 1), "Band");
    // Cells are judged one by one, not per field: the ID3v1 artist stays while the empty ID3v2
    // artist of the same row takes "Band".
    EXPECT_EQ(sg1.cell(2, 2), "Read V1");
    EXPECT_EQ(sg2.cell(1, 2), "Band");
    EXPECT_EQ(sg2.cell(2, 2), "Read Title");
    EXPECT_EQ(sg1.cell(3, 2), "Song");
    EXPECT_EQ(sg1.cell(4, 1), "Typed Album");
    EXPECT_EQ(sg2.cell(3, 1), "Typed Album");

    // A template without "%ARTIST" leaves the empty artist cells to the typed artist.
    list({"Song.mp3"});
    for (int col = 1; col < sg2.colCount(); ++col) sg2.setCell(col, 1, "");
    for (int col = 2; col <= 8; ++col) sg1.setCell(col, 1, "");
    ParseFileNames(sg1, sg2, "%TITLE", options);
    EXPECT_EQ(sg1.cell(2, 1), "Other Band");
    EXPECT_EQ(sg2.cell(1, 1), "Other Band");
}

// The name starts with the separator, so the artist is empty but the name matches, and the empty
// text replaces "Old". The blank in front must still be there when " - " is sought, so trimming
// has to follow the cut.
TEST_F(ParseGrids, AnEmptyPieceClearsItsCellsWithoutTheOption) {
    list({" - Song.mp3"});
    sg1.setCell(2, 1, "Old");
    sg2.setCell(1, 1, "Old");
    ParseFileNames(sg1, sg2, "%ARTIST - %TITLE", {});
    EXPECT_EQ(sg1.cell(2, 1), "");
    EXPECT_EQ(sg2.cell(1, 1), "");
    EXPECT_EQ(sg2.cell(2, 1), "Song");
}

// A mismatch holds back the whole row, typed album included, and colours it in both grids. Row 2
// is parsed as usual.
TEST_F(ParseGrids, ARowWhoseNameDoesNotMatchKeepsItsCellsAndIsMarkedUntilItMatches) {
    list({"09 Fire song 23.mp3", "Band - Song.mp3"});
    sg1.setCell(2, 1, "Kept Artist");
    sg2.setCell(1, 1, "Kept Artist");
    sg2.setCell(2, 1, "Kept Title");
    FileNameParseOptions options;
    options.general.album = "Album";
    ParseFileNames(sg1, sg2, "%ARTIST - %TITLE", options);
    EXPECT_EQ(sg1.cell(2, 1), "Kept Artist");
    EXPECT_EQ(sg2.cell(2, 1), "Kept Title");
    EXPECT_EQ(sg2.cell(3, 1), "");  // no General Information either
    EXPECT_TRUE(IsNameMismatchRow(sg1, 1));
    EXPECT_EQ(sg1.rowColor(1), NameMismatchColor);
    EXPECT_EQ(sg2.rowColor(1), NameMismatchColor);
    EXPECT_FALSE(IsNameMismatchRow(sg1, 2));
    EXPECT_FALSE(sg2.rowColor(2).has_value());
    EXPECT_EQ(sg2.cell(1, 2), "Band");

    // A lone "%TITLE" has no separator to miss, so row 1 now matches, loses its mark and has "Kept
    // Title" replaced.
    ParseFileNames(sg1, sg2, "%TITLE", {});
    EXPECT_FALSE(IsNameMismatchRow(sg1, 1));
    EXPECT_FALSE(sg1.rowColor(1).has_value());
    EXPECT_EQ(sg2.cell(2, 1), "09 Fire song 23");
}

}  // namespace
}  // namespace sv
