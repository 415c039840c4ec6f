/*
 * Checks how a template such as "%TRACK - %TITLE" is turned into new file names. PreviewGrids
 * fills a names grid and a tag grid row by row, and its preview() runs PreviewNewNames over both
 * and reads the new names back. The placeholder table and the helpers for padding and folder names
 * are also tested directly. A trimming preview changes the tag cells themselves, so the order of
 * previews on one object matters.
 */
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "platform/StringGrid.h"
#include "rename/FileNamePattern.h"
#include "rename/RenamePreview.h"
#include "rename/RenameStatus.h"

namespace sv {
namespace {

using platform::StringGrid;

// Names grid and tag grid of `files` rows, every row holding the same file data.
struct PreviewGrids {
    StringGrid names{RenameColumnCount, 1};
    StringGrid tags{PatternFieldCount, 1};

    explicit PreviewGrids(int files, std::string_view oldName = "track01.mp3") {
        // The grids start with row 0 alone and no row count is set: writing a cell in a new row
        // makes them grow, and preview() relies on that when it loops up to rowCount().
        for (int row = 1; row <= files; ++row) {
            names.setCell(rcFilePath, row, "/music/Live/");
            names.setCell(rcOldName, row, oldName);
            tags.setCell(tfArtist, row, "Some Band");
            tags.setCell(tfTitle, row, "First Song");
            tags.setCell(tfTrack, row, "3");
            tags.setCell(patDuration, row, "4:07");
        }
    }
    // Element 0 of the result is grid row 1. Passing false for trim hands over no TrimOptions at
    // all, which leaves tags and names untrimmed.
    std::vector<std::string> preview(std::string_view templateText, bool trim = true) {
        PreviewNewNames(names, tags, templateText,
                        trim ? std::optional<TrimOptions>(TrimOptions{}) : std::nullopt);
        std::vector<std::string> result;
        for (int row = 1; row < names.rowCount(); ++row) result.push_back(names.cell(rcNewName, row));
        return result;
    }
};

// The table is compared index by index, so moving an entry fails here as well as renaming one.
TEST(FileNamePattern, PlaceholdersInTheOrderTheyAreTried) {
    const std::pair<std::string_view, int> expected[] = {
        {"FILENAME", PlaceholderFileName},
        {"FILEDIR", PlaceholderFileDir},
        {"ARTIST", tfArtist},
        {"TITLE", tfTitle},
        {"ALBUM", tfAlbum},
        {"YEAR", tfYear},
        {"TRACK", tfTrack},
        {"GENRE", tfGenre},
        {"COMMENT", tfComment},
        {"COMPOSER", tfComposer},
        {"ORIGINAL", tfOrigArtist},
        {"COPYRIGHT", tfCopyright},
        {"URL", tfURL},
        {"ENCODED", tfEncodedBy},
        {"DURATION", patDuration},
        {"SIZE", patFileSize},
        {"BITRATE", patBitrate},
        {"FREQ", patFrequency},
    };
    const std::span<const PatternPlaceholder> placeholders = PatternPlaceholders();
    // Has to be an ASSERT: with a longer table the loop would read past the end of expected.
    ASSERT_EQ(placeholders.size(), std::size(expected));
    for (size_t i = 0; i < placeholders.size(); ++i) {
        EXPECT_EQ(placeholders[i].name, expected[i].first) << i;
        EXPECT_EQ(placeholders[i].field, expected[i].second) << i;
    }
}

TEST(FileNamePattern, WorkedExamplesOfTwelveFiles) {
    // A counter is start, step and pad flag. "%#[5]" has just the flag, so start and step are 0
    // and each file gets "0". Without a closing bracket the flag is not taken, hence "A1" and not
    // "A01". A start that is no number counts as 0. An unknown placeholder keeps its percent sign
    // here, unlike in ParseTagTemplate, and the colon of "4:07" becomes a blank.
    const struct {
        const char* templateText;
        const char* first;
        const char* second;
    } cases[] = {
        {"%TRACK - %ARTIST - %TITLE", "3 - Some Band - First Song.mp3", "3 - Some Band - First Song.mp3"},
        {"%#[1,1,1] %TITLE", "01 First Song.mp3", "02 First Song.mp3"},
        {"%#[10,5,0]-%FILENAME", "10-track01.mp3", "15-track01.mp3"},
        {"%FILEDIR - %DURATION", "Live - 4 07.mp3", "Live - 4 07.mp3"},
        {"%#[5]%TITLE", "0First Song.mp3", "0First Song.mp3"},
        {"Best of %artist", "Best of %artist.mp3", "Best of %artist.mp3"},
        {"%TITLES", "First SongS.mp3", "First SongS.mp3"},
        {"%X%ARTIST", "%XSome Band.mp3", "%XSome Band.mp3"},
        {"100%", "100%.mp3", "100%.mp3"},
        {"", "", ""},
        {"A%#[1,1,1", "A1.mp3", "A2.mp3"},
        {"%#[x,2,1]", "00.mp3", "02.mp3"},
        {"%#[1,1,0]-%#[100,-1,0]", "1-100.mp3", "2-99.mp3"},
        {"%#[1,1,1,5,]x", "01]x.mp3", "02]x.mp3"},  // a fourth number ends the counter
        {"%#[3,1,0,y,1]", "03.mp3", "04.mp3"},      // the field before "]" is the pad flag
    };
    for (const auto& c : cases) {
        // Twelve files take a counter from 1 to a two-digit last value, so padding shows in the
        // first two names.
        PreviewGrids grids(12);
        const std::vector<std::string> names = grids.preview(c.templateText);
        SCOPED_TRACE(c.templateText);
        EXPECT_EQ(names[0], c.first);
        EXPECT_EQ(names[1], c.second);
    }
}

// A name cannot hold the slash of a track count: %TRACK takes the track text
// before it as it stands.
TEST(FileNamePattern, TrackTakesTheTextBeforeTheCount) {
    // With no track text the name would be " - First Song.mp3"; the default trim removes the blank
    // in front.
    const std::pair<const char*, const char*> tracks[] = {
        {"4/13", "4 - First Song.mp3"}, {"04/13", "04 - First Song.mp3"}, {"7", "7 - First Song.mp3"},
        {"/9", "- First Song.mp3"},     {"", "- First Song.mp3"},
    };
    for (const auto& [track, name] : tracks) {
        PreviewGrids grids(1);
        grids.tags.setCell(tfTrack, 1, track);
        EXPECT_EQ(grids.preview("%TRACK - %TITLE")[0], name) << track;
    }
}

// The width is the digit count of start + step * (files - 1): {5, 5, 1} with 20 files ends at 100
// and needs 3. A flag of 2 does not pad and gives 0.
TEST(FileNamePattern, PadWidthFollowsTheLastValueAndPadsAfterTheSign) {
    EXPECT_EQ(CounterPadWidth({1, 1, 1}, 9), 1);
    EXPECT_EQ(CounterPadWidth({1, 1, 1}, 10), 2);
    EXPECT_EQ(CounterPadWidth({5, 5, 1}, 20), 3);
    EXPECT_EQ(CounterPadWidth({1, 1, 2}, 100), 0);

    // The last of the twelve values is -5 + 11 * 10 = 105, so the width is 3. The sign counts
    // towards it, which makes -5 "-05".
    PreviewGrids grids(12);
    const std::vector<std::string> names = grids.preview("%#[-5,10,1]");
    EXPECT_EQ(names[0], "-05.mp3");
    EXPECT_EQ(names[1], "005.mp3");
    EXPECT_EQ(names[2], "015.mp3");
    // A number wider than the width is not cut.
    EXPECT_EQ(PaddedNumber(-5, 1), "-5");
}

// The old extension is put back after the cut, so "%FILENAME" must return the old name unchanged,
// also with no dot or with UTF-8 letters.
TEST(FileNamePattern, FileNameCutsAtTheLastDotWhateverTheExtension) {
    const struct {
        const char* oldName;
        const char* newName;
    } cases[] = {
        {"song.wv", "song.wv"}, {"song.flac", "song.flac"},
        {"ab.mp3", "ab.mp3"},   {"a.b.ogg", "a.b.ogg"},
        {"noext", "noext"},     {"\xC3\xA9t\xC3\xA9.mp3", "\xC3\xA9t\xC3\xA9.mp3"},
    };
    for (const auto& c : cases) {
        PreviewGrids grids(1, c.oldName);
        EXPECT_EQ(grids.preview("%FILENAME")[0], c.newName) << c.oldName;
    }
}

// A slash at the end makes no difference, and the root alone has no folder name.
TEST(FileNamePattern, LastFolderName) {
    EXPECT_EQ(ExtractLastFolderName("/music/Live/"), "Live");
    EXPECT_EQ(ExtractLastFolderName("/music/Live"), "Live");
    EXPECT_EQ(ExtractLastFolderName("/"), "");
    EXPECT_EQ(ExtractLastFolderName("relative"), "relative");
}

// Trimming also shortens runs of blanks inside a text, and the trimmed tags are written back to
// the grid.
TEST(FileNamePattern, TrimsTagsAndNamesOnlyWhenAsked) {
    PreviewGrids grids(2);
    grids.tags.setCell(tfArtist, 1, "");
    grids.tags.setCell(tfTitle, 2, "  Two   Blanks ");
    grids.tags.setCell(patDuration, 2, " 5:00 ");
    // The untrimmed preview comes first because the next one alters the tag cells.
    EXPECT_EQ(grids.preview("%ARTIST - %TITLE", false)[0], " - First Song.mp3");
    const std::vector<std::string> trimmed = grids.preview("%ARTIST - %TITLE");
    EXPECT_EQ(trimmed[0], "- First Song.mp3");
    EXPECT_EQ(trimmed[1], "Some Band - Two Blanks.mp3");
    EXPECT_EQ(grids.tags.cell(tfTitle, 2), "Two Blanks");
    EXPECT_EQ(grids.tags.cell(patDuration, 2), " 5:00 ");  // technical columns are not trimmed
}

// A counter that ran on after three files would give 10. The added "x" makes sure the name comes
// from the second preview.
TEST(FileNamePattern, EveryPreviewStartsTheCountersAgain) {
    PreviewGrids grids(3);
    grids.preview("%#[7,1,0]");
    EXPECT_EQ(grids.preview("x%#[7,1,0]")[0], "x7.mp3");
}

}  // namespace
}  // namespace sv
