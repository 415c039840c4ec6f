/*
 * Checks the parts of the two renaming windows that need no window: case conversion, the list of
 * name templates, the insertion of placeholders, and the rows that carry tag values into the
 * grids. A TagFNameRow is filled either from a row of the catalog view or by reading a file, and
 * PutTagFNameRow then spreads it over the names grid and the tags grid at the same row number. The
 * file tests build their own bytes, so the expected sizes and durations follow from the byte and
 * frame counts.
 */
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CellTexts.h"
#include "platform/StringGrid.h"
#include "rename/FileNameToTagGrids.h"
#include "rename/FileNameToTagRows.h"
#include "rename/RenameStatus.h"
#include "rename/TagToFileNameRows.h"
#include "rename/TemplateList.h"
#include "settings/SettingsStore.h"
#include "texttools/NameCase.h"

namespace sv {
namespace {

TEST(NameCase, CommandsOnNamesAndExtensions) {
    const struct {
        const char* name;
        CaseCommand command;
        // When false, the text from the last dot on stays as it is. The dot counts wherever it
        // stands: "vol.1/track" splits into "vol" and ".1/track", so only the front part changes.
        bool extension;
        // Name and extension are converted apart, so FirstWord gives both a capital and a.MP3
        // becomes A.Mp3. With EveryWord a hyphen starts a new word in the name, as in World-Live,
        // but not in the extension, as in Tar-gz. An apostrophe does not start one, as in O'neil.
        const char* result;
    } cases[] = {
        {"my song.mp3", CaseCommand::Upper, false, "MY SONG.mp3"},
        {"my song.mp3", CaseCommand::Upper, true, "MY SONG.MP3"},
        {"hello world-live (remix).mp3", CaseCommand::EveryWord, true, "Hello World-Live (Remix).Mp3"},
        {"o'neil.MP3", CaseCommand::EveryWord, false, "O'neil.MP3"},
        {"THE best song.mp3", CaseCommand::FirstWord, false, "The best song.mp3"},
        {"a.MP3", CaseCommand::FirstWord, true, "A.Mp3"},
        {"x.a", CaseCommand::EveryWord, true, "X.A"},
        {"x.TAR-GZ", CaseCommand::EveryWord, true, "X.Tar-gz"},
        {"x.my ext(2)", CaseCommand::EveryWord, true, "X.My Ext(2)"},
        {"x.", CaseCommand::FirstWord, true, "X."},
        {"\xC3\x89T\xC3\x89.OGG", CaseCommand::Lower, true, "\xC3\xA9t\xC3\xA9.ogg"},
        {"", CaseCommand::EveryWord, true, ""},
        {"end-", CaseCommand::EveryWord, false, "End-"},
        {"vol.1/track", CaseCommand::Upper, false, "VOL.1/track"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFileNameCase(c.name, c.command, c.extension), c.result) << c.name;
    // ConvertCase sets no extension apart; here the dot just starts another word.
    EXPECT_EQ(ConvertCase("a b.c", CaseCommand::EveryWord), "A B.C");
}

TEST(TemplateList, AddRemoveIgnoreCase) {
    std::vector<std::string> list = {"%ARTIST - %TITLE", "%TRACK", "%ALBUM"};
    // Refused, because it differs from a listed template in case alone.
    EXPECT_FALSE(AddTemplate(list, "%artist - %title"));
    EXPECT_TRUE(AddTemplate(list, "%YEAR"));
    // The return value is the template that moves into the freed place, here %ALBUM after %TRACK.
    // Removing the last one gives an empty string, and so does a template that is not listed,
    // which also leaves the list as it was.
    EXPECT_EQ(RemoveTemplate(list, "%track"), "%ALBUM");
    EXPECT_EQ(RemoveTemplate(list, "%YEAR"), "");
    EXPECT_EQ(RemoveTemplate(list, "not listed"), "");
    EXPECT_EQ(list, (std::vector<std::string>{"%ARTIST - %TITLE", "%ALBUM"}));

    TempTree tree("templates");
    SettingsStore store(tree.path("s.ini"));
    WriteTagFNameTemplates(store, list);
    EXPECT_EQ(ReadTagFNameTemplates(store), list);
}

TEST(TemplateList, PlaceholderInsertion) {
    const struct {
        const char* text;
        // start is the insertion point, and length is the number of characters from there that the
        // placeholder replaces.
        int start;
        int length;
        // In these cases " - " is put on the left unless nothing stands there or the text already
        // ends in a hyphen, with or without a space. On the right it is put only before a percent
        // sign. "%A x %B" at 3 splits into "%A " and "x %B": the separator follows the existing
        // space, which gives two spaces, and none comes before the x.
        const char* result;
    } cases[] = {
        {"%ARTIST", 0, 0, "%TRACK - %ARTIST"},
        {"%ARTIST", 7, 0, "%ARTIST - %TRACK"},
        {"", 0, 0, "%TRACK"},
        {"%ARTIST -", 9, 0, "%ARTIST -%TRACK"},
        {"%ARTIST - ", 10, 0, "%ARTIST - %TRACK"},
        {"%A - %B", 5, 0, "%A - %TRACK - %B"},
        {"%A x %B", 3, 0, "%A  - %TRACKx %B"},
        {"%ARTIST", 0, 7, "%TRACK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertPlaceholder(c.text, c.start, c.length, "%TRACK").text, c.result) << c.text << c.start;
}

TEST(TagToFileNameRows, FromTheCatalogAndIntoTheGrids) {
    platform::StringGrid view(CatalogMasterColumnCount, 3);
    view.setCell(ccArtist, 2, "A");
    view.setCell(ccEncodedBy, 2, "E");
    view.setCell(ccDuration, 2, "3:00");
    view.setCell(ccFileSize, 2, "1.50 MB");
    view.setCell(ccFrequency, 2, "44100");
    view.setCell(ccFilePath, 2, "/m/");
    view.setCell(ccFileName, 2, "a.mp3");
    TagFNameRow file = TagFNameRowFromCatalog(view, 2);
    EXPECT_EQ(file.fields[tfEncodedBy], "E");
    // The unit is dropped on the way, so "1.50 MB" leaves the bare number.
    EXPECT_EQ(file.fields[patFileSize], "1.50");
    EXPECT_EQ(file.fields[patFrequency], "44100");

    // The setup has to supply the columns, as the grids start with a single cell.
    platform::StringGrid names(1, 1), tags(1, 1);
    SetupTagFNameGrids(names, tags);
    EXPECT_EQ(FirstNewTagFNameRow(names), 1);
    EXPECT_TRUE(names.isColumnHidden(rcCatalogRow));
    PutTagFNameRow(names, tags, 1, file);
    // The flag makes PutTagFNameRow give the row the status FileNotFound.
    file.missing = true;
    PutTagFNameRow(names, tags, 2, file);
    // The row number of the view travels with the file, so the catalog entry can be found again
    // after a rename.
    EXPECT_EQ(names.cell(rcCatalogRow, 1), "2");
    EXPECT_EQ(tags.cell(patDuration, 1), "3:00");
    EXPECT_EQ(RenameStatusOf(names, 2), RenameStatus::FileNotFound);
    EXPECT_EQ(FirstNewTagFNameRow(names), 3);
    // Folder and name are joined, and a file listed twice comes out twice.
    EXPECT_EQ(ListedTagFNamePaths(names), (std::vector<std::string>{"/m/a.mp3", "/m/a.mp3"}));
    EmptyTagFNameGrids(names, tags);
    // Emptying leaves the header and one blank row, so a count of 2 does not mean that a file is
    // listed.
    EXPECT_EQ(names.rowCount(), 2);
    EXPECT_EQ(RenameStatusOf(names, 1), RenameStatus::None);
}

// The header rows of both renaming windows' tag grids, and File Name to Tag's widths.
TEST(RenameGrids, HeadersAndWidths) {
    const auto headers = [](const platform::StringGrid& grid) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.colCount(); ++col) cells.push_back(grid.cell(col, 0));
        return cells;
    };
    // The count lets the caller stop early: ftCatalogRow is the last column of sg1 and hidden, so
    // passing it leaves out just that width.
    const auto widths = [](const platform::StringGrid& grid, int count) {
        std::vector<int> result;
        for (int col = 0; col < count; ++col) result.push_back(grid.columnWidth(col));
        return result;
    };
    platform::StringGrid names(1, 1), tags(1, 1);
    SetupTagFNameGrids(names, tags);
    // This grid has no file name column, so the index of a field is also its column: twelve tags
    // first, then four values of the stream and the file.
    EXPECT_EQ(headers(tags),
              (std::vector<std::string>{"Artist", "Title", "Album", "Year", "Track", "Genre", "Comment",
                                        "Composer", "Original Artist", "Copyright", "URL", "Encoded by",
                                        "Duration", "File Size", "Bitrate", "Frequency"}));

    platform::StringGrid sg1(1, 1), sg2(1, 1);
    SetupFNameTagGrids(sg1, sg2);
    EXPECT_EQ(headers(sg1), (std::vector<std::string>{"File Path", "File Name", "Artist", "Title", "Album",
                                                      "Year", "Track", "Genre", "Comment", ""}));
    EXPECT_EQ(widths(sg1, ftCatalogRow), (std::vector<int>{130, 175, 150, 120, 100, 35, 40, 100, 87}));
    EXPECT_TRUE(sg1.isColumnHidden(ftCatalogRow));
    // Without a path column, a tag in sg2 sits one column to the left of the same tag in sg1.
    EXPECT_EQ(headers(sg2), (std::vector<std::string>{"File Name", "Artist", "Title", "Album", "Year",
                                                      "Track", "Genre", "Comment", "Composer",
                                                      "Original Artist", "Copyright", "URL", "Encoded by"}));
    EXPECT_EQ(widths(sg2, sg2.colCount()),
              (std::vector<int>{175, 110, 150, 90, 35, 40, 75, 87, 79, 85, 73, 95, 95}));
}

TEST(TagToFileNameRows, ReadsAFileAndReportsAMissingOne) {
    TempTree tree("tagfname");
    TagFNameRow file;
    EXPECT_FALSE(ReadTagFNameFields(tree.path("none.mp3"), {}, file, CellFormat{}));
    const std::string path = tree.file("empty.wv", "");
    // A file without any content still counts as read; only the missing one gives false.
    EXPECT_TRUE(ReadTagFNameFields(path, {}, file, CellFormat{}));
    EXPECT_EQ(file.fields[patFileSize], "0.00");
}

// A read option names the tag the fields come from; the stream's values come
// from the MPEG header whichever tag is read.
TEST(TagToFileNameRows, AnMp3FileGivesTheTagItsReadOptionNames) {
    TempTree tree("tagfname");
    // An ID3v2 text frame starts with an encoding byte, 0 for ISO-8859-1. It is added by count,
    // because the literal "\0" would turn into an empty string.
    const auto text = [](const std::string& value) { return std::string(1, '\0') + value; };
    // The tags overlap in the artist alone: the title is only in ID3v1 and the composer only in
    // ID3v2. The results therefore show which tag was read and which one wins when both are.
    const std::string path = tree.file(
        "both.mp3", test::id3v2Tag(3, {{"TPE1", text("V2 Artist")}, {"TCOM", text("V2 Composer")}}) +
                        test::mpegFrames(40) + test::id3v1Tag("V1 Title", "V1 Artist"));
    struct Case {
        const char* name;
        TagReadOptions options;
        const char* artist;
        const char* title;
        const char* composer;
    };
    // ID3v1 alone fills fields Artist to Comment and leaves the rest as they were.
    const Case cases[] = {{"ID3v1", {true, false}, "V1 Artist", "V1 Title", "kept"},
                          {"ID3v2", {false, true}, "V2 Artist", "", "V2 Composer"},
                          {"both", {true, true}, "V2 Artist", "V1 Title", "V2 Composer"}};
    for (const Case& c : cases) {
        TagFNameRow file;
        // The marker tells a field left alone from one set to empty: reading ID3v2 alone replaces
        // the title with an empty text.
        file.fields.fill("kept");
        ASSERT_TRUE(ReadTagFNameFields(path, c.options, file, CellFormat{})) << c.name;
        EXPECT_EQ(file.fields[tfArtist], c.artist) << c.name;
        EXPECT_EQ(file.fields[tfTitle], c.title) << c.name;
        EXPECT_EQ(file.fields[tfComposer], c.composer) << c.name;
        EXPECT_EQ(file.fields[patBitrate], "128") << c.name;
        EXPECT_EQ(file.fields[patFrequency], "44100") << c.name;
        // 40 frames of 1152 samples at 44100 Hz last about 1.04 seconds.
        EXPECT_EQ(file.fields[patDuration], "0:01") << c.name;
    }
}

// One tag version of an MPEG file is read through the dispatch as the whole file is: the spaces the
// user asked to drop go in either read.
TEST(TagToFileNameRows, OneTagVersionDropsUnwantedSpacesAsBothDo) {
    TempTree tree("tagfname");
    const std::string path =
        tree.file("spaced.mp3", test::mpegFrames(40) + test::id3v1Tag("  Two   Words ", "Artist"));
    // RemoveUnwantedSpaces is a global. The destructor resets it even when an ASSERT leaves the
    // test early.
    struct SpacesDropped {
        SpacesDropped() { RemoveUnwantedSpaces = true; }
        ~SpacesDropped() { RemoveUnwantedSpaces = false; }
    } dropped;
    for (const TagReadOptions options : {TagReadOptions{true, false}, TagReadOptions{true, true}}) {
        TagFNameRow file;
        ASSERT_TRUE(ReadTagFNameFields(path, options, file, CellFormat{}));
        EXPECT_EQ(file.fields[tfTitle], "Two Words") << options.id3v2;
        EXPECT_EQ(file.fields[patDuration], "0:01") << options.id3v2;
    }
}

// %SIZE gives one form whether the row came from the catalog or from the file.
TEST(TagToFileNameRows, TheSizeFieldHasOneFormFromTheCatalogAndFromTheFile) {
    TempTree tree("tagfname");
    CellFormat comma;
    comma.decimalSeparator = ',';
    // 52429 divided by 1048576 is 0.0500002, which is shown with two decimals as 0.05.
    const std::string path = tree.file("tiny.wv", std::string(52429, '\0'));
    for (const CellFormat& format : {CellFormat{}, comma}) {
        TagFNameRow fromFile;
        ASSERT_TRUE(ReadTagFNameFields(path, {}, fromFile, format));
        platform::StringGrid view(CatalogMasterColumnCount, 2);
        // The byte count takes two routes, through FileSizeText and the removal of the unit here
        // and through the file reader above. Both have to end in the same text, decimal comma
        // included.
        view.setCell(ccFileSize, 1, FileSizeText(52429.0 / 1048576, format));
        EXPECT_EQ(TagFNameRowFromCatalog(view, 1).fields[patFileSize], fromFile.fields[patFileSize]);
        EXPECT_EQ(fromFile.fields[patFileSize], format.decimalSeparator == ',' ? "0,05" : "0.05");
    }
}

}  // namespace
}  // namespace sv
