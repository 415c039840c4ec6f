// Saving editor rows into real files of every writable kind and back into
// their catalog rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "EveryStopOfASave.h"
#include "FakeJobViews.h"
#include "HeldTagFile.h"
#include "QuirkFiles.h"
#include "ReadTags.h"
#include "TagEditorFiles.h"
#include "Unprivileged.h"
#include "VorbisFixtures.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "tagedit/EditorRows.h"
#include "tagedit/SaveEditorTags.h"
#include "tagedit/TagKinds.h"
#include "tagedit/TagSwitches.h"

using namespace sv;
using platform::StringGrid;

namespace {

// An MP3 whose ID3v2 tag holds lyrics, one picture and a rating, and which
// carries an ID3v1 tag as well.
std::string RichMp3(const test::TempDir& dir) {
    const std::string lyrics = std::string("\0eng\0", 5) + "La la la";
    const std::string picture = std::string(
                                    "\0image/jpeg\0\x03"
                                    "Front\0",
                                    19) +
                                "\xFF\xD8\xFF\xE0jpegdata";
    const std::string rating = std::string("me@x\0\xC4", 6);
    const std::string tag = test::id3v2Tag(3, {{"TPE1", std::string("\0Old Artist", 11)},
                                               {"TIT2", std::string("\0Old Title", 10)},
                                               {"USLT", lyrics},
                                               {"APIC", picture},
                                               {"POPM", rating}});
    return dir.write("rich.mp3", tag + test::mpegFrames(20) + test::id3v1Tag("V1 Title", "V1 Artist"));
}

struct Editor {
    StringGrid sg{TagEditColumnCount, 2};
    StringGrid sgid3v1{TagEditV1ColumnCount, 2};
    StringGrid view{CatalogMasterColumnCount, 2};
    StringGrid master{CatalogMasterColumnCount, 2};

    // One editor row per file, each linked to the catalog row of the same number.
    explicit Editor(const std::vector<std::string>& files) {
        const int rows = static_cast<int>(files.size()) + 1;
        for (StringGrid* grid : {&sg, &sgid3v1, &view, &master}) grid->setRowCount(rows);
        for (int row = 1; row < rows; ++row) {
            const std::string& path = files[static_cast<size_t>(row - 1)];
            sgid3v1.setCell(v1CatalogRow, row, std::to_string(row));
            WriteEditorRow(sg, sgid3v1, row, path, ReadEditorRowTags(path, "bytes"));
            for (StringGrid* grid : {&view, &master}) {
                grid->setCell(ccFilePath, row, platform::extractFilePath(path));
                grid->setCell(ccFileName, row, platform::extractFileName(path));
                grid->setCell(ccRating, row, "\r\n4");
                grid->setCell(ccUserField, row, "mine");
                grid->setCell(ccChanged, row, "+");
            }
        }
    }

    // Saves the given rows, every row when none is given.
    EditorSaveResult Save(EditorSaveOptions options = {}, test::FakeEditorSaveView* given = nullptr,
                          std::vector<int> rows = {}) {
        test::FakeEditorSaveView quiet;
        test::FakeEditorSaveView& v = given ? *given : quiet;
        if (rows.empty())
            for (int row = 1; row < sg.rowCount(); ++row) rows.push_back(row);
        return SaveEditorRows(sg, sgid3v1, rows, options, {&view, &master, false}, v);
    }
};

std::string MpegAudio(const std::string& path) {
    const std::string bytes = platform::readWholeFile(path);
    const size_t start = bytes.find("\xFF\xFB\x90\x00");
    const size_t end = bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0
                           ? bytes.size() - 128
                           : bytes.size();
    return bytes.substr(start, end - start);
}

}  // namespace

// A row's tags reach the file as one change, whether its ID3v2 tag grows past
// its padding, both its tags fit where they are, or every tag goes: a save
// stopped after any of its steps leaves the old file or the new one, never the
// new ID3v2 tag with the old ID3v1 tag, nor one of them removed.
TEST(SaveEditorRows, AStoppedSaveOfBothTagsLeavesTheOldOrTheNewFile) {
    const test::TempDir dir;
    const std::string rich = platform::readWholeFile(RichMp3(dir));
    // Its ID3v2 tag has room to spare, so that an edit of it is written in place.
    const std::string padded = test::id3v2Tag(3, {{"TIT2", std::string("\0Old Title", 10)}}, 2048) +
                               test::mpegFrames(20) + test::id3v1Tag("V1 Title", "V1 Artist");
    const struct {
        const char* name;
        const std::string& original;
        std::function<void(Editor&)> edit;
    } edits[] = {
        {"the ID3v2 tag grows", rich,
         [](Editor& e) {
             e.sg.setCell(teLyrics, 1, std::string(5000, 'l'));
             e.sgid3v1.setCell(v1Title, 1, "V1 New");
         }},
        {"both tags fit", padded,
         [](Editor& e) {
             e.sg.setCell(teTitle, 1, "New Title");
             e.sgid3v1.setCell(v1Title, 1, "V1 New");
         }},
        {"every tag goes", rich, [](Editor& e) { SetEditorRowKind(e.sg, e.sgid3v1, 1, TagKind::NoTags); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const auto save = [&](const std::string& path) {
            Editor editor({path});
            edit.edit(editor);
            EXPECT_TRUE(editor.Save().failures.empty());
        };
        test::ExpectEachStopLeavesOldOrNew(
            edit.original, [&](const std::string& name) { return dir.write(name + ".mp3", edit.original); },
            save);
    }
}

TEST(SaveEditorRows, MixedKindsTakeTheEditedArtistAndKeepTheRest) {
    const test::TagEditorFiles files;
    const std::string rich = RichMp3(files.dir);
    Editor editor({rich, files.ogg, files.flac, files.ape, files.wma});
    ASSERT_EQ(editor.sg.cell(teTagsVersion, 1), "ID3v1, ID3v2");
    const std::string audioBefore = MpegAudio(rich);
    const std::string oggLyricsBefore = test::ReadTags(files.ogg, irmID3v2).Lyrics;
    for (int row = 1; row < editor.sg.rowCount(); ++row) {
        editor.sg.setCell(teArtist, row, "New Artist " + std::to_string(row));
        EXPECT_TRUE(IsEditorRowUnsaved(editor.sg, row));
    }
    editor.sgid3v1.setCell(v1Artist, 1, "V1 New");

    const EditorSaveResult result = editor.Save();
    EXPECT_TRUE(result.failures.empty());
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the save lets go of the last file it wrote";

    const StructTags v2 = test::ReadTags(rich, irmID3v2);
    EXPECT_EQ(v2.Artist, "New Artist 1");
    EXPECT_EQ(v2.Title, "Old Title");
    EXPECT_EQ(v2.Lyrics, "La la la");
    EXPECT_EQ(v2.Pictures, "jpeg, 12 bytes");
    EXPECT_EQ(v2.PictureDescs, "Front");
    EXPECT_EQ(v2.RatingStars, 4);
    const StructTags v1 = test::ReadTags(rich, irmID3v1);
    EXPECT_EQ(v1.Artist, "V1 New");
    EXPECT_EQ(v1.Title, "V1 Title");
    EXPECT_EQ(MpegAudio(rich), audioBefore);
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "New Artist 2");
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Lyrics, oggLyricsBefore);
    EXPECT_EQ(test::ReadTags(files.flac, irmID3v2).Artist, "New Artist 3");
    EXPECT_EQ(test::ReadTags(files.ape, irmID3v2).Artist, "New Artist 4");
    EXPECT_EQ(test::ReadTags(files.ape, irmID3v2).Title, "Ape Title");
    EXPECT_EQ(test::ReadTags(files.wma, irmID3v2).Artist, "New Artist 5");

    for (int row = 1; row < editor.sg.rowCount(); ++row) {
        EXPECT_FALSE(IsEditorRowUnsaved(editor.sg, row)) << row;
        EXPECT_EQ(editor.view.cell(ccChanged, row), "") << row;
        EXPECT_EQ(editor.master.cell(ccArtist, row), editor.view.cell(ccArtist, row)) << row;
        EXPECT_EQ(editor.view.cell(ccUserField, row), "mine");
    }
    // The catalog shows each field as its read of both tags would.
    EXPECT_EQ(editor.view.cell(ccArtist, 1), "New Artist 1");
    EXPECT_EQ(editor.view.cell(ccTitle, 1), "Old Title");
    // The rating cell: kept for ID3v2 and Ogg rows, emptied for the other formats.
    EXPECT_EQ(editor.view.cell(ccRating, 1), "\r\n4");
    EXPECT_EQ(editor.view.cell(ccRating, 2), "\r\n4");
    EXPECT_EQ(editor.view.cell(ccRating, 3), "");
    EXPECT_FALSE(HasUnsavedEditorRows(editor.sgid3v1));
}

// A title made shorter on the ID3v2 page is the title the catalog shows after
// the save, and the save counts what it wrote and which edited rows still wait.
TEST(SaveEditorRows, TheCatalogShowsTheTitleTypedAndTheSaveCountsWhatItLeft) {
    const test::TempDir dir;
    std::vector<std::string> files;
    for (const char* name : {"a", "b", "c"})
        files.push_back(dir.write(std::string(name) + ".mp3", platform::readWholeFile(RichMp3(dir))));
    Editor editor(files);
    for (int row = 1; row <= 3; ++row) editor.sg.setCell(teTitle, row, "Short");
    EXPECT_EQ(CountUnsavedEditorRows(editor.sg, editor.sgid3v1), 3);

    const EditorSaveResult result = editor.Save({}, nullptr, {1});
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.filesSaved, 1);
    EXPECT_EQ(CountUnsavedEditorRows(editor.sg, editor.sgid3v1), 2);
    EXPECT_EQ(editor.view.cell(ccTitle, 1), "Short");
    EXPECT_EQ(test::ReadTags(files[0], irmMerged).Title, "Short") << "as a new read of the catalog shows it";
    EXPECT_EQ(editor.view.cell(ccTitle, 2), "") << "a row not saved is not refreshed";
}

// Files as other programs write them: the editor shows what the catalog shows,
// and a save with nothing changed neither refuses nor rewrites any of them.
TEST(SaveEditorRows, FilesOfOtherWritersKeepWhatTheyShowOnASaveWithNoChange) {
    const test::TempDir dir;
    for (const test::QuirkFile& file : test::QuirkFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = dir.write(file.name, file.bytes);
        StructTags catalog;
        ResetTags(catalog);
        StructHeaderInfo info;
        ReadFileInfo(path, catalog, info);
        const EditorRowTags before = ReadEditorRowTags(path, "bytes");
        const std::array<std::string, ExtendedTagTextCount> catalogTexts = {
            catalog.Artist, catalog.Title,     catalog.Album,    catalog.Year,       catalog.Track,
            catalog.Genre,  catalog.Comment,   catalog.Composer, catalog.OrigArtist, catalog.Copyright,
            catalog.URL,    catalog.EncodedBy, catalog.Lyrics,   catalog.Pictures,   catalog.PictureDescs};
        EXPECT_EQ(before.extended, catalogTexts);

        Editor editor({path});
        const EditorSaveResult saved = editor.Save();
        EXPECT_TRUE(saved.failures.empty()) << TagWriteFailureText(saved.failures);
        EXPECT_EQ(platform::readWholeFile(path), file.bytes);
        const EditorRowTags after = ReadEditorRowTags(path, "bytes");
        EXPECT_EQ(after.kind, before.kind);
        EXPECT_EQ(after.extended, before.extended);
        EXPECT_EQ(after.id3v1, before.id3v1);
        StructTags reread;
        ResetTags(reread);
        ReadFileInfo(path, reread, info);
        EXPECT_EQ(reread.TagKind, catalog.TagKind);
        EXPECT_EQ(reread.HasTag, catalog.HasTag);

        // A typed title changes the title alone; a row without a tag takes
        // none, is listed and shows the file's values again.
        editor.sg.setCell(teTitle, 1, "Typed");
        const EditorSaveResult typed = editor.Save();
        const EditorRowTags edited = ReadEditorRowTags(path, "bytes");
        EXPECT_EQ(edited.id3v1, before.id3v1);
        EditorRowTags expected = before;
        if (before.kind == TagKind::NoTags) {
            ASSERT_EQ(typed.failures.files.size(), 1u);
            EXPECT_NE(typed.failures.files[0].reason.find("no tag is switched on"), std::string::npos);
            EXPECT_EQ(platform::readWholeFile(path), file.bytes);
            EXPECT_EQ(editor.sg.cell(teTitle, 1), before.extended[teTitle]);
        } else {
            EXPECT_TRUE(typed.failures.empty()) << TagWriteFailureText(typed.failures);
            expected.extended[teTitle] = "Typed";
        }
        EXPECT_EQ(edited.extended, expected.extended);
    }
}

TEST(SaveEditorRows, EachFileGetsOnlyItsOwnRowsTexts) {
    // A record carried from one file to the next would put the first file's
    // lyrics into the second.
    const test::TagEditorFiles files;
    const std::string rich = RichMp3(files.dir);
    Editor editor({rich, files.v2});
    editor.Save();
    const StructTags second = test::ReadTags(files.v2, irmID3v2);
    EXPECT_EQ(second.Lyrics, "");
    EXPECT_EQ(second.Pictures, "");
    EXPECT_EQ(second.Artist, "Artist Two");
}

TEST(SaveEditorRows, KindsDecideWhichTagsTheFileKeeps) {
    const test::TagEditorFiles files;
    const std::string rich = RichMp3(files.dir);
    Editor editor({rich, files.both, files.ogg});
    // The ID3v1 switch turned off on the first row, "No Tags" for the others.
    editor.sg.setCell(teTagsVersion, 1, "ID3v2");
    editor.sg.setCell(teTagsVersion, 2, "No Tags");
    editor.sg.setCell(teTagsVersion, 3, "No Tags");
    const std::string audioBefore = MpegAudio(rich);
    editor.Save();

    EXPECT_FALSE(test::ReadTags(rich, irmID3v1).HasTag);
    const StructTags v2 = test::ReadTags(rich, irmID3v2);
    EXPECT_EQ(v2.Artist, "Old Artist");
    EXPECT_EQ(v2.Lyrics, "La la la");
    EXPECT_EQ(v2.RatingStars, 4);
    EXPECT_EQ(MpegAudio(rich), audioBefore);

    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.both, "bytes").kind), "No Tags");
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "");
    // A "No Tags" row empties its catalog row's tags and rating, not the user field.
    EXPECT_EQ(editor.view.cell(ccArtist, 2), "");
    EXPECT_EQ(editor.view.cell(ccRating, 2), "");
    EXPECT_EQ(editor.view.cell(ccUserField, 2), "mine");
}

TEST(SaveEditorRows, AnID3v1RowLosesItsExtendedTagAndThoseCells) {
    const test::TagEditorFiles files;
    const std::string rich = RichMp3(files.dir);
    Editor editor({rich});
    editor.sg.setCell(teTagsVersion, 1, "ID3v1");
    editor.Save({true, false});
    EXPECT_EQ(TagKindText(ReadEditorRowTags(rich, "bytes").kind), "ID3v1");
    EXPECT_EQ(editor.sg.cell(teLyrics, 1), "");
    EXPECT_EQ(editor.sg.cell(teImage, 1), "");
    // Save2 off: the catalog's rating stays.
    EXPECT_EQ(editor.view.cell(ccRating, 1), "\r\n4");
}

TEST(SaveEditorRows, RowsNotWrittenStillReachTheCatalogMarkedChanged) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.v1});
    const std::string before = platform::readWholeFile(files.v2);
    editor.sg.setCell(teArtist, 1, "Catalog Only");
    editor.sg.setCell(teTagsVersion, 2, "Not Found");
    editor.sgid3v1.setCell(v1Artist, 2, "Also Catalog");
    editor.Save({false, false});
    EXPECT_EQ(platform::readWholeFile(files.v2), before);
    EXPECT_EQ(editor.view.cell(ccArtist, 1), "Catalog Only");
    EXPECT_EQ(editor.view.cell(ccChanged, 1), "+");
    EXPECT_EQ(editor.master.cell(ccChanged, 1), "+");
    EXPECT_EQ(editor.view.cell(ccArtist, 2), "Also Catalog");
    EXPECT_EQ(editor.view.cell(ccChanged, 2), "+");
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sg, 1));
}

TEST(SaveEditorRows, AFailingFileIsListedKeepsItsMarkAndTheJobGoesOn) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.ogg});
    editor.sg.setCell(teArtist, 1, "Lost");
    editor.sg.setCell(teArtist, 2, "Kept");
    std::filesystem::remove(files.v2);
    const EditorSaveResult result = editor.Save();
    ASSERT_EQ(result.failures.files.size(), 1u);
    EXPECT_EQ(result.failures.files[0].path, files.v2);
    EXPECT_EQ(editor.view.cell(ccChanged, 1), "+");
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sg, 1));
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "Kept");
    EXPECT_EQ(editor.view.cell(ccChanged, 2), "");
}

TEST(SaveEditorRows, AFileTheUserMayNotWriteIsRefusedUntouched) {
    const test::TagEditorFiles files;
    std::filesystem::permissions(files.dir.path(),
                                 std::filesystem::perms::others_exec | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(files.v2, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::string before = platform::readWholeFile(files.v2);
    const std::optional<bool> refused = RunUnprivileged([&] {
        Editor editor({files.v2});
        editor.sg.setCell(teArtist, 1, "Not Allowed");
        const EditorSaveResult result = editor.Save();
        return result.failures.files.size() == 1 && editor.view.cell(ccChanged, 1) == "+" &&
               IsEditorRowUnsaved(editor.sg, 1);
    });
    if (!refused)
        GTEST_SKIP() << "no unprivileged user";
    EXPECT_TRUE(*refused);
    EXPECT_EQ(platform::readWholeFile(files.v2), before);
}

TEST(SaveEditorRows, CatalogLinksAreCheckedBeforeAnyCellIsWritten) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.ogg, files.flac, files.ape});
    editor.view.setCell(ccFileName, 1, "another.mp3");  // the catalog row now holds another file
    editor.sgid3v1.setCell(v1CatalogRow, 2, "-2");
    editor.sgid3v1.setCell(v1CatalogRow, 3, "9");
    editor.sgid3v1.setCell(v1CatalogRow, 4, "x");
    for (int row = 1; row <= 4; ++row) editor.sg.setCell(teArtist, row, "Linked?");
    editor.Save();
    for (int row = 1; row <= 4; ++row) {
        EXPECT_NE(editor.view.cell(ccArtist, row), "Linked?") << row;
        EXPECT_EQ(editor.view.cell(ccChanged, row), "+") << row;
    }
}

TEST(SaveEditorRows, AFilteredViewWritesTheMasterRowItNames) {
    const test::TagEditorFiles files;
    Editor editor({files.v2});
    editor.master.setRowCount(4);
    editor.master.setCell(ccFileName, 3, "v2.mp3");
    editor.view.setCell(ccMasterRow, 1, "3");
    editor.sg.setCell(teArtist, 1, "Filtered");
    test::FakeEditorSaveView view;
    SaveEditorRows(editor.sg, editor.sgid3v1, {1}, {}, {&editor.view, &editor.master, true}, view);
    EXPECT_EQ(editor.master.cell(ccArtist, 3), "Filtered");
    EXPECT_NE(editor.master.cell(ccArtist, 1), "Filtered");
}

// Rows picked apart are saved alone: an edited row between them waits, its file untouched.
TEST(SaveEditorRows, TheRowsBetweenTheSavedRowsKeepTheirEditsUnsaved) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.ogg, files.flac});
    const std::string between = platform::readWholeFile(files.ogg);
    for (int row = 1; row <= 3; ++row) editor.sg.setCell(teArtist, row, "Picked");
    EXPECT_TRUE(editor.Save({}, nullptr, {1, 3}).failures.empty());
    EXPECT_EQ(test::ReadTags(files.v2, irmID3v2).Artist, "Picked");
    EXPECT_EQ(test::ReadTags(files.flac, irmID3v2).Artist, "Picked");
    EXPECT_EQ(platform::readWholeFile(files.ogg), between);
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sg, 2));
    EXPECT_EQ(editor.view.cell(ccChanged, 2), "+");
}

TEST(SaveEditorRows, CancelStopsAfterTheRowAtHandAndUnknownKindsAreReported) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.ogg, files.flac});
    editor.sg.setCell(teTagsVersion, 1, "CDA");
    for (int row = 1; row <= 3; ++row) editor.sg.setCell(teArtist, row, "Step");
    test::FakeEditorSaveView view;
    view.cancelAtStep = 1;  // Cancel pressed while the second row is written
    editor.Save({}, &view);
    EXPECT_EQ(view.unknown, std::vector<std::string>{files.v2});
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "Step");
    EXPECT_NE(test::ReadTags(files.flac, irmID3v2).Artist, "Step");
    EXPECT_NE(editor.view.cell(ccArtist, 3), "Step");
}

TEST(TrimEditorRows, TrimsTheTagTextsChangedButNotTheImageCell) {
    StringGrid sg{TagEditColumnCount, 3};
    StringGrid sgid3v1{TagEditV1ColumnCount, 3};
    sg.setCell(teArtist, 1, "  Two   Words ");
    sg.setCell(teImage, 1, "jpeg, 5 bytes ");
    sg.setCell(teImageComment, 1, " Front ");
    sgid3v1.setCell(v1Comment, 1, " note");
    sg.setCell(teArtist, 2, " outside ");
    TrimEditorRows(sg, sgid3v1, {1}, TrimOptions{});
    EXPECT_EQ(sg.cell(teArtist, 1), "Two Words");
    EXPECT_EQ(sg.cell(teImage, 1), "jpeg, 5 bytes ");
    EXPECT_EQ(sg.cell(teImageComment, 1), "Front");
    EXPECT_EQ(sgid3v1.cell(v1Comment, 1), "note");
    EXPECT_EQ(sg.cell(teArtist, 2), " outside ");

    // A row read from its file: only what changed since is trimmed, an
    // untouched field keeps its exact text.
    sgid3v1.setCell(v1Comment, 2, " 00000000 00000000");
    MarkEditorRowSaved(sg, 2, std::nullopt);
    MarkEditorRowSaved(sgid3v1, 2, std::nullopt);
    sgid3v1.setCell(v1Title, 2, " New ");
    TrimEditorRows(sg, sgid3v1, {2}, TrimOptions{});
    EXPECT_EQ(sgid3v1.cell(v1Title, 2), "New");
    EXPECT_EQ(sgid3v1.cell(v1Comment, 2), " 00000000 00000000");
    EXPECT_EQ(sg.cell(teArtist, 2), " outside ");
}

// Musepack and WavPack rows hold their texts in an APE tag: turning the
// extended switch on for a row that showed the file's ID3v1 tag gives it an
// APE tag beside that ID3v1 tag, and the edits made to the ID3v1 row reach the
// file rather than being marked saved unwritten.
TEST(SaveEditorRows, AnApeTagAddedBesideAnID3v1TagKeepsTheID3v1Edits) {
    const test::TagEditorFiles files;
    const std::string stream = platform::readWholeFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/sv8-48k-mono.mpc");
    const std::string mpc = files.dir.write("v1.mpc", stream + test::id3v1Tag("Old Title", "Old Artist"));
    Editor editor({mpc});
    ASSERT_EQ(editor.sg.cell(teTagsVersion, 1), "ID3v1");
    editor.sgid3v1.setCell(v1Title, 1, "V1 Edited");
    SetEditorRowKind(editor.sg, editor.sgid3v1, 1, KindAfterExtendedSwitch(TagKind::ID3v1, ".mpc", true));
    editor.sg.setCell(teTitle, 1, "Ape Title");

    editor.Save({true, true});
    const StructTags id3v1 = test::ReadID3Tag(mpc, irmID3v1);
    EXPECT_EQ(id3v1.Title, "V1 Edited");
    EXPECT_EQ(id3v1.Artist, "Old Artist");
    EXPECT_FALSE(IsEditorRowUnsaved(editor.sgid3v1, 1));
    EXPECT_EQ(ReadEditorRowTags(mpc, "bytes").extended[teTitle], "Ape Title");
    EXPECT_EQ(platform::readWholeFile(mpc).substr(0, stream.size()), stream);

    // Without "Save ID3v1" the ID3v1 edits stay unsaved.
    editor.sgid3v1.setCell(v1Title, 1, "Not written");
    editor.Save({false, true});
    EXPECT_EQ(test::ReadID3Tag(mpc, irmID3v1).Title, "V1 Edited");
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sgid3v1, 1));
}

// Of a saved range whose rows took an edit, a row whose kind took none of
// it (no tag switched on) is listed with the reason, its file left alone;
// a range without edits lists nothing, and a row without edits is not
// written at all.
// A row's save of which one part is refused writes neither part: a Musepack
// file, which gets no new ID3v1 tag, keeps its APE tag as it was too, and the
// reason says so.
TEST(SaveEditorRows, ARefusedPartLeavesTheWholeFileAsItWas) {
    const test::TagEditorFiles files;
    const std::string stream = platform::readWholeFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/sv8-48k-mono.mpc");
    const std::string mpc = files.dir.write("ape.mpc", stream + test::apeTag({{"Title", "Old Title"}}));
    const std::string before = platform::readWholeFile(mpc);
    Editor editor({mpc});
    ASSERT_EQ(editor.sg.cell(teTagsVersion, 1), "APE");
    editor.sg.setCell(teTitle, 1, "New Title");
    editor.sgid3v1.setCell(v1Title, 1, "V1 Title");

    const EditorSaveResult result = editor.Save({true, true});
    ASSERT_EQ(result.failures.files.size(), 1u);
    const std::string& reason = result.failures.files[0].reason;
    EXPECT_TRUE(reason.find("get no new ID3v1 tag") != std::string::npos &&
                reason.ends_with("; the file was left unchanged"))
        << reason;
    EXPECT_TRUE(platform::readWholeFile(mpc) == before) << "the APE tag was written";
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sg, 1));
    EXPECT_TRUE(IsEditorRowUnsaved(editor.sgid3v1, 1));
}

TEST(SaveEditorRows, RowsThatTookNoneOfTheEditsAreListedAndUneditedRowsNotWritten) {
    const test::TagEditorFiles files;
    Editor editor({files.v2, files.none, files.both});
    ASSERT_EQ(editor.sg.cell(teTagsVersion, 2), "No Tags");
    const std::string none = platform::readWholeFile(files.none);
    const std::string both = platform::readWholeFile(files.both);
    EXPECT_TRUE(editor.Save().failures.empty());
    EXPECT_EQ(platform::readWholeFile(files.both), both) << "nothing to write, nothing written";

    editor.sg.setCell(teTitle, 1, "Typed");
    const EditorSaveResult result = editor.Save();
    ASSERT_EQ(result.failures.files.size(), 1u);
    EXPECT_EQ(result.failures.files[0].path, files.none);
    EXPECT_NE(result.failures.files[0].reason.find("no tag is switched on"), std::string::npos);
    EXPECT_EQ(platform::readWholeFile(files.none), none);
    EXPECT_EQ(platform::readWholeFile(files.both), both);
    EXPECT_EQ(test::ReadTags(files.v2, irmID3v2).Title, "Typed");
}
