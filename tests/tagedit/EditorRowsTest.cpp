// Reading one file into an editor row, and the row bookkeeping of a fill.
#include <gtest/gtest.h>

#include "EveryFormatFiles.h"
#include "TagEditorFiles.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagKinds.h"

using namespace sv;
using platform::StringGrid;

// The "both" file carries a different artist in each tag, so a reader that mixed the two or let
// one stand in for the other would fail here. ID3v2 texts go to the extended array, ID3v1 texts to
// the id3v1 array.
TEST(ReadEditorRowTags, KindsAndWhereEachTagGoes) {
    const test::TagEditorFiles files;
    const EditorRowTags both = ReadEditorRowTags(files.both, "bytes");
    EXPECT_EQ(TagKindText(both.kind), "ID3v1, ID3v2");
    EXPECT_EQ(both.extended[teArtist], "Artist Two");
    EXPECT_EQ(both.id3v1[v1Artist], "Artist One");
    EXPECT_EQ(both.id3v1[v1Track], "7");

    const EditorRowTags v1 = ReadEditorRowTags(files.v1, "bytes");
    EXPECT_EQ(TagKindText(v1.kind), "ID3v1");
    EXPECT_EQ(v1.id3v1[v1Title], "Only One");
    // A file with only an ID3v1 tag leaves the extended texts empty; its title is not copied
    // across. The v2 file below checks the same in the other direction.
    EXPECT_EQ(v1.extended[teTitle], "");

    const EditorRowTags v2 = ReadEditorRowTags(files.v2, "bytes");
    EXPECT_EQ(TagKindText(v2.kind), "ID3v2");
    EXPECT_EQ(v2.extended[teTitle], "Title Two");
    EXPECT_EQ(v2.id3v1[v1Title], "");

    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.none, "bytes").kind), "No Tags");
    const EditorRowTags ogg = ReadEditorRowTags(files.ogg, "bytes");
    EXPECT_EQ(TagKindText(ogg.kind), "OGG");
    EXPECT_FALSE(ogg.extended[teArtist].empty());
    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.flac, "bytes").kind), "FLAC");
    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.wma, "bytes").kind), "WMA");
    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.ape, "bytes").kind), "APE");
    EXPECT_EQ(ReadEditorRowTags(files.ape, "bytes").extended[teArtist], "Ape Artist");
}

// The other types with ID3 tags show each tag on its own row, as MP3 does;
// Musepack and WavPack show their APE tag, and no ID3v1 row beside it.
TEST(ReadEditorRowTags, EachTagOfTheOtherTypesOnItsOwnRow) {
    const test::EveryFormatFiles files;
    for (const test::FormatFile& file : files.files()) {
        SCOPED_TRACE(file.path);
        const EditorRowTags row = ReadEditorRowTags(file.path, "bytes");
        // The order of these branches is the rule under test: an ID3v2 tag decides first, then an
        // APE tag, and an ID3v1 tag counts alone only when neither is there. A file with APE and
        // ID3v1 tags is therefore expected as "APE", not as a pair.
        if (file.id3v2) {
            EXPECT_EQ(TagKindText(row.kind), file.id3v1 ? "ID3v1, ID3v2" : "ID3v2");
            EXPECT_EQ(row.extended[teAlbum], "Old Album");
        } else if (file.ape) {
            EXPECT_EQ(TagKindText(row.kind), "APE");
            EXPECT_EQ(row.extended[teAlbum], "Old Album");
        } else if (file.id3v1) {
            EXPECT_EQ(TagKindText(row.kind), "ID3v1");
        }
        // The ID3v1 row holds the file's own ID3v1 tag, never another tag's texts.
        const bool id3v1Row = file.id3v1 && !file.ape;
        EXPECT_EQ(row.id3v1[v1Comment], id3v1Row ? "Old note" : "");
        EXPECT_EQ(row.id3v1[v1Track], id3v1Row ? "3" : "");
    }
    // Positions 5 and 4 depend on the order of files(). The suffix check stops the test if another
    // format has moved into position 5.
    const std::string wv = files.files()[5].path;
    ASSERT_TRUE(wv.ends_with(".wv"));
    // Must be an ASSERT, because the next line dereferences the optional. The tag that the editor
    // row leaves out for an APE file can still be read this way.
    ASSERT_TRUE(ReadOwnID3v1(wv).has_value());
    EXPECT_EQ((*ReadOwnID3v1(wv))[v1Comment], "Old note");
    EXPECT_FALSE(ReadOwnID3v1(files.files()[4].path).has_value());  // the .mpc
}

TEST(ReadEditorRowTags, UnreadableFilesGiveARowWithoutThrowing) {
    const test::TagEditorFiles files;
    const std::string garbage = files.dir.write("broken.mp3", std::string(64, '\xFF'));
    EXPECT_NO_THROW(ReadEditorRowTags(garbage, "bytes"));
    EXPECT_NO_THROW(ReadEditorRowTags(files.dir.path().string() + "/gone.ogg", "bytes"));
    // Even a missing file yields a kind with a text, so its row does not end up with an empty kind
    // cell.
    EXPECT_FALSE(
        TagKindText(ReadEditorRowTags(files.dir.path().string() + "/gone.ogg", "bytes").kind).empty());
}

TEST(EditorRows, FillStartsAfterTheListedRowsAndKeepsTheCatalogLink) {
    // Row 0 is the header, so a grid of two rows has one blank editor row. That row counts as
    // free, hence the answer 1.
    StringGrid sg(TagEditColumnCount, 2), v1(TagEditV1ColumnCount, 2);
    EXPECT_EQ(FirstFreeEditorRow(sg), 1);
    // The link is set before the row is written, and WriteEditorRow has to leave it alone: a save
    // finds the catalog row through it.
    v1.setCell(v1CatalogRow, 1, "12");
    EditorRowTags tags;
    tags.kind = TagKind::ID3v2;
    tags.extended[teArtist] = "A";
    // The tags written below have no ID3v1 artist, so this text must be overwritten with an empty
    // one rather than survive from the row's former content.
    v1.setCell(v1Artist, 1, "stale");
    WriteEditorRow(sg, v1, 1, "/music/x/song.mp3", tags);
    EXPECT_EQ(sg.cell(teFileName, 1), "song.mp3");
    EXPECT_EQ(sg.cell(teFilePath, 1), "/music/x/");
    EXPECT_EQ(v1.cell(v1FilePath, 1), "/music/x/");
    EXPECT_EQ(v1.cell(v1TagsVersion, 1), "ID3v2");
    EXPECT_EQ(v1.cell(v1Artist, 1), "");
    EXPECT_EQ(v1.cell(v1CatalogRow, 1), "12");
    // The path is the folder cell joined to the name cell, which works because the folder keeps
    // its trailing slash: "/music/x/" + "song.mp3".
    EXPECT_EQ(EditorRowPath(sg, 1), "/music/x/song.mp3");
    EXPECT_EQ(FirstFreeEditorRow(sg), 2);
}

TEST(EditorRows, CutAfterStopKeepsTheFilledRows) {
    StringGrid sg(TagEditColumnCount, 6), v1(TagEditV1ColumnCount, 6);
    // Only the kind cell of the ID3v1 grid is set, so that cell alone tells a filled row from a
    // blank one. Rows 1 and 2 plus the header make the 3 rows expected in both grids, which must
    // keep the same count for their row numbers to match.
    for (int row : {1, 2}) v1.setCell(v1TagsVersion, row, "ID3v1");
    CutUnfilledEditorRows(sg, v1);
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(v1.rowCount(), 3);

    StringGrid emptySg(TagEditColumnCount, 5), emptyV1(TagEditV1ColumnCount, 5);
    CutUnfilledEditorRows(emptySg, emptyV1);
    // With nothing filled the cut stops at 2 rows, not 1: the header and one blank row remain.
    EXPECT_EQ(emptySg.rowCount(), 2);
    EXPECT_EQ(emptyV1.rowCount(), 2);
}

TEST(TagKinds, PredicatesAndColourRoles) {
    struct Case {
        const char* kind;
        bool id3v1, extended;
        const char* colour;  // the kind whose colour the row takes; null: the grid's
    };
    // "Not Found" borrows the colour of "No Tags". The last four texts match no row of the colour
    // table, and "id3v1" among them shows that the comparison is case-sensitive.
    const Case cases[] = {
        {"ID3v1, ID3v2", true, true, "ID3v1, ID3v2"},
        {"ID3v1", true, false, "ID3v1"},
        {"ID3v2", false, true, "ID3v2"},
        {"WMA", false, true, "WMA"},
        {"OGG", false, true, "OGG"},
        {"APE", false, true, "APE"},
        {"FLAC", false, true, "FLAC"},
        {"No Tags", false, false, "No Tags"},
        {"Not Found", false, false, "No Tags"},
        {"", false, false, nullptr},
        {"CDA", false, false, nullptr},
        {"VQF", false, false, nullptr},
        {"id3v1", false, false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindAdmitsID3v1(KindOfCell(c.kind)), c.id3v1) << c.kind;
        EXPECT_EQ(KindAdmitsExtended(KindOfCell(c.kind)), c.extended) << c.kind;
        const std::optional<size_t> colour = KindColorIndexOf(KindOfCell(c.kind));
        // Checked with ASSERT so that the lookup below runs only when the case names a colour,
        // since streaming or comparing a null c.colour would not be valid.
        ASSERT_EQ(colour.has_value(), c.colour != nullptr) << c.kind;
        if (colour) {
            // The index points into TagKindRows(), so it is turned back into a kind text for the
            // comparison. "Not Found" thus arrives at the row whose text is "No Tags".
            EXPECT_EQ(TagKindText(TagKindRows()[*colour].kind), c.colour) << c.kind;
        }
    }
}

namespace {

// `count` rows named "r1" ... with catalog links "c1" ...
void FillRows(StringGrid& sg, StringGrid& v1, int count) {
    // One more than count, for the header in row 0.
    sg.setRowCount(count + 1);
    v1.setRowCount(count + 1);
    for (int row = 1; row <= count; ++row) {
        sg.setCell(teFileName, row, "r" + std::to_string(row));
        v1.setCell(v1FileName, row, "r" + std::to_string(row));
        v1.setCell(v1CatalogRow, row, "c" + std::to_string(row));
    }
}

}  // namespace

TEST(RemoveEditorRows, RowsMoveUpWithTheirLinksAndTheEditorKeepsOneRow) {
    StringGrid sg{TagEditColumnCount, 2};
    StringGrid v1{TagEditV1ColumnCount, 2};
    FillRows(sg, v1, 5);
    // Taking rows 3 and 2 out of r1 to r5 leaves r1, r4 and r5, which with the header makes 4
    // rows. Row 2 then holds r4 and must have brought its own link c4 along.
    RemoveEditorRows(sg, v1, {3, 2});
    ASSERT_EQ(sg.rowCount(), 4);
    ASSERT_EQ(v1.rowCount(), 4);
    EXPECT_EQ(sg.cell(teFileName, 2), "r4");
    EXPECT_EQ(v1.cell(v1FileName, 2), "r4");
    EXPECT_EQ(v1.cell(v1CatalogRow, 2), "c4");

    // The rows are given in ascending order this time and are all that is left. The grids keep one
    // blank row, and its old catalog link has to go as well.
    RemoveEditorRows(sg, v1, {1, 2, 3});
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.cell(teFileName, 1), "");
    EXPECT_EQ(v1.cell(v1CatalogRow, 1), "");

    FillRows(sg, v1, 1);
    // The only row is emptied instead of deleted, so a colour set on it would stay behind unless
    // it is cleared too.
    v1.setRowColor(1, 0x123456);
    RemoveEditorRows(sg, v1, {1});
    EXPECT_EQ(v1.rowCount(), 2);
    EXPECT_EQ(v1.cell(v1FileName, 1), "");
    EXPECT_FALSE(v1.rowColor(1).has_value());
}

TEST(EditorRowMarks, EditsAreUnsavedUntilMarkedAndMarksMoveWithRows) {
    StringGrid sg{TagEditColumnCount, 2};
    StringGrid v1{TagEditV1ColumnCount, 2};
    FillRows(sg, v1, 3);
    // Marking takes the row's present texts as its saved state; later cells are compared with
    // that.
    for (int row = 1; row <= 3; ++row) MarkEditorRowSaved(sg, row, std::nullopt);
    EXPECT_FALSE(HasUnsavedEditorRows(sg));
    sg.setCell(teArtist, 3, "edited");
    EXPECT_TRUE(IsEditorRowUnsaved(sg, 3));
    // Removing row 1 moves the edited row from 3 to 2. Its saved texts must move with it, or row 2
    // would be compared with those of another row.
    RemoveEditorRows(sg, v1, {1});
    EXPECT_TRUE(IsEditorRowUnsaved(sg, 2));
    EXPECT_FALSE(IsEditorRowUnsaved(sg, 1));
    // The changed cells are known one by one; a text put back is no change.
    sg.setCell(teAlbum, 2, "edited too");
    ChangedCells expected;
    expected.set(teArtist).set(teAlbum);
    EXPECT_EQ(ChangedEditorCells(sg, 2), expected);
    // The album was empty when the row was marked, so emptying it again leaves the artist as the
    // sole change.
    sg.setCell(teAlbum, 2, "");
    EXPECT_EQ(ChangedEditorCells(sg, 2), ChangedCells().set(teArtist));
    // Two texts that join to the same string still differ.
    sg.setCell(teArtist, 1, "ab");
    MarkEditorRowSaved(sg, 1, std::nullopt);
    sg.setCell(teArtist, 1, "a");
    // The row was marked with artist "ab" and an empty title and now has "a" and "b". Joined
    // without a separator both give "ab", so the comparison must keep the cells apart.
    sg.setCell(teTitle, 1, "b");
    EXPECT_TRUE(IsEditorRowUnsaved(sg, 1));
}
