// Every window that writes tags, against every file type the program writes:
// afterwards each file starts as it did, its audio is the same, the edited
// field reads back from the tag that holds it, the other fields and the other
// tags are as they were, and a file that takes no tags (for the catalog's
// writes also a PCM WAVE file) is left alone without an error, its catalog
// row still marked changed where it was.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <map>

#include "EveryFormatFiles.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "cddb/gui/Cddatabase.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/WritableTags.h"
#include "jobs/gui/Progress.h"
#include "rename/gui/Filenametotag.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {
namespace {

using test::FormatFile;

constexpr const char* NewTitle = "New Title";

// The tag that holds the file's full set of texts, read on its own.
StructTags ExtendedTag(const FormatFile& file) {
    StructTags tags;
    ResetTags(tags);
    StructHeaderInfo unused;
    const WritableTags takes = WritableTagsOf(file.extension);
    if (takes.id3v2)
        ReadID3Tags(file.path, irmID3v2, tags, EnglishPictureSizeWord);
    else if (takes.ape)
        ReadAPEInfo(file.path, false, tags, unused);
    else if (takes.id3v1)
        ReadID3Tags(file.path, irmID3v1, tags, EnglishPictureSizeWord);
    else
        ReadFileTags(file.path, file.extension, irmID3v2, tags);
    return tags;
}

StructTags ID3v1Tag(const std::string& path) {
    StructTags tags;
    ResetTags(tags);
    ReadID3Tags(path, irmID3v1, tags, EnglishPictureSizeWord);
    return tags;
}

bool TakesTags(const FormatFile& file) {
    return WritableTagsOf(file.extension).any();
}

// What one window did to one file, as the check below expects it.
enum class ID3v1After {
    Same,     // byte for byte (or still none)
    Written,  // holds the new title (and its other fields where the file had a tag)
};

struct Expectation {
    bool written = true;  // false: the file is byte for byte as before
    ID3v1After id3v1 = ID3v1After::Same;
    bool albumKept = true;
};

Expectation Untouched() {
    return {false, ID3v1After::Same, true};
}

struct Snapshot {
    std::string bytes;
    StructTags extended;
    StructTags id3v1;
};

void CheckFile(const FormatFile& file, const Snapshot& before, const Expectation& expected,
               const std::string& window) {
    SCOPED_TRACE(window + " " + file.path);
    const std::string after = test::readFile(file.path);
    if (!expected.written) {
        EXPECT_EQ(after, before.bytes);
        return;
    }
    EXPECT_EQ(after.substr(0, 4), before.bytes.substr(0, 4)) << "the file no longer starts with its magic";
    const std::string audio = test::AudioOf(file.extension, before.bytes, file.audio);
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(test::hashBytes(test::AudioOf(file.extension, after, file.audio)), test::hashBytes(audio));
    const StructTags extended = ExtendedTag(file);
    EXPECT_EQ(extended.Title, NewTitle);
    if (expected.albumKept) {
        EXPECT_EQ(extended.Album, before.extended.Album);
    }
    if (before.bytes.find("REPLAYGAIN_TRACK_GAIN") != std::string::npos) {
        EXPECT_NE(after.find("REPLAYGAIN_TRACK_GAIN"), std::string::npos)
            << "a value the program does not own is lost";
    }
    switch (expected.id3v1) {
        case ID3v1After::Same:
            EXPECT_EQ(test::RawID3v1(after), test::RawID3v1(before.bytes));
            break;
        case ID3v1After::Written: {
            const StructTags id3v1 = ID3v1Tag(file.path);
            EXPECT_EQ(id3v1.Title, NewTitle);
            if (file.id3v1) {
                EXPECT_EQ(id3v1.Comment, before.id3v1.Comment);
            }
            break;
        }
    }
}

struct WindowCase {
    const char* name;
    // Writes "New Title" into every file through the window; the files are
    // named after their title where the window takes it from the name.
    std::function<void(const test::EveryFormatFiles&)> write;
    std::function<Expectation(const FormatFile&)> expect;
    const char* stem = "song";
};

void ListInCatalog(const std::vector<std::string>& paths) {
    test::ListFilesInCatalog(paths);
    Filtered = false;
}

// The user types the title into the ID3v2 and the ID3v1 title fields with
// every row selected, as a click into each field and the keys would.
void TypeTitle(QLineEdit* field) {
    frmTagEdit->sgEnter();
    ASSERT_TRUE(test::TypeThroughWindow(field, NewTitle));
}

void SaveInTagEditor(const test::EveryFormatFiles& files) {
    const std::vector<std::string> paths = files.paths();
    ListInCatalog(paths);
    std::vector<int> rows;
    for (size_t i = 0; i < paths.size(); ++i) rows.push_back(static_cast<int>(i) + 1);
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    frmTagEdit->AddFiles(paths, rows, frmTagEdit);
    frmTagEdit->show();
    ASSERT_TRUE(test::WaitForExposed(frmTagEdit));
    platform::StringGrid& sg = frmTagEdit->sg;
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    sg.setSelection({0, 1, 0, sg.rowCount() - 1});
    frmTagEdit->FillFieldsFromSelection();
    TypeTitle(frmTagEdit->edName2);
    TypeTitle(frmTagEdit->edName1);
    const int speexRow = sg.rowCount() - 1;
    ASSERT_EQ(LowerCaseExtension(sg.cell(teFileName, speexRow)), ".spx");
    frmMain->CatalogView().setCell(ccTitle, speexRow, "Shown Title");
    frmTagEdit->mTagsRefresh->trigger();
    for (int row = 1; row < sg.rowCount(); ++row) {
        EXPECT_FALSE(IsEditorRowUnsaved(sg, row)) << sg.cell(teFileName, row);
        EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, row), "");
    }
    // The Speex file's catalog row is left as it was.
    EXPECT_EQ(frmMain->CatalogView().cell(ccTitle, speexRow), "Shown Title");
}

// The ID3v1 title field reaches the rows that show their ID3v1 tag; the
// ID3v1 tag beside an APE tag stays as it was.
Expectation AfterTagEditor(const FormatFile& file) {
    if (!TakesTags(file))
        return Untouched();
    return {true, file.id3v1 && !file.ape ? ID3v1After::Written : ID3v1After::Same, true};
}

void ApplyFileNames(const test::EveryFormatFiles& files) {
    TfrmFNameTag& window = *frmFNameTag;
    for (const char* item : {"mSaveID3v1", "mSaveID3v2", "mReadID3v1", "mReadID3v2"})
        window.Item(item)->setChecked(true);
    window.Item("mReplaceEmp")->setChecked(false);
    window.Item("mRefreshInCatalog")->setChecked(false);
    window.AddFiles(files.paths());
    window.show();
    ASSERT_TRUE(test::WaitForExposed(&window));
    ASSERT_TRUE(test::TypeThroughWindow(window.ComboBox, "%ARTIST - %TITLE"));
    window.btnReView->click();
    window.btnRename->click();
}

Expectation AfterFileNames(const FormatFile& file) {
    if (!TakesTags(file))
        return Untouched();
    return {true, WritableTagsOf(file.extension).id3v1 ? ID3v1After::Written : ID3v1After::Same, true};
}

void RefreshChangedTags(const test::EveryFormatFiles& files) {
    ListInCatalog(files.paths());
    platform::StringGrid& view = frmMain->CatalogView();
    for (int row = 1; row < view.rowCount(); ++row) {
        view.setCell(ccTitle, row, NewTitle);
        view.setCell(ccChanged, row, ChangedMark);
    }
    frmMain->Item("mTagsRefresh")->trigger();
    for (int row = 1; row < view.rowCount(); ++row) {
        const std::string extension = LowerCaseExtension(view.cell(ccFileName, row));
        EXPECT_EQ(view.cell(ccChanged, row), extension == ".spx" || extension == ".wav" ? ChangedMark : "");
    }
}

// The catalog's batch writes give files of the ID3 types both tags, and APE
// tagged files their APE tag alone. A PCM WAVE file's row shows none of its
// tags, so the row does not replace them.
Expectation AfterCatalogWrite(const FormatFile& file) {
    if (!TakesTags(file) || file.extension == ".wav")
        return Untouched();
    return {true, WritableTagsOf(file.extension).id3v2 ? ID3v1After::Written : ID3v1After::Same, true};
}

// The disc's album goes into every file.
Expectation AfterDiscTitles(const FormatFile& file) {
    Expectation expected = AfterCatalogWrite(file);
    expected.albumKept = false;
    return expected;
}

void WriteDiscTitles(const test::EveryFormatFiles& files) {
    ListInCatalog(files.paths());
    TCDInfo& disc = frmCDDB->cddb->CDInfo;
    disc.Toc.TrackCount = static_cast<uint8_t>(files.files().size());
    disc.DiscArtist = "Old Artist";
    disc.DiscTitle = "Old Album";
    for (size_t i = 0; i < files.files().size(); ++i) disc.TrackTitles[i] = NewTitle;
    frmCDDB->btnWriteTagsClick();
}

class EveryWindowWrites : public test::ProgramTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindowWrites, EveryFileTypeWhole) {
    const WindowCase& window = GetParam();
    const test::EveryFormatFiles files(window.stem);
    std::map<std::string, Snapshot> before;
    for (const FormatFile& file : files.files())
        before[file.path] = {test::readFile(file.path), TakesTags(file) ? ExtendedTag(file) : StructTags{},
                             ID3v1Tag(file.path)};
    const size_t asked = script().asked().size();

    window.write(files);

    // No file failed: a file that takes no tags is passed over without a message.
    EXPECT_EQ(script().asked().size(), asked);
    for (const FormatFile& file : files.files())
        CheckFile(file, before[file.path], window.expect(file), window.name);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindowWrites,
    testing::Values(WindowCase{"TagEditor", SaveInTagEditor, AfterTagEditor},
                    WindowCase{"FileNameToTag", ApplyFileNames, AfterFileNames, "Old Artist - New Title"},
                    WindowCase{"RefreshChangedTags", RefreshChangedTags, AfterCatalogWrite},
                    WindowCase{"CdDatabase", WriteDiscTitles, AfterDiscTitles}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Ratings live in MP3 and Ogg Vorbis files only; every other file is left as it was.
class RatingEveryType : public test::ProgramTest {};

TEST_F(RatingEveryType, OnlyFilesThatCarryARatingChange) {
    const test::EveryFormatFiles files;
    std::map<std::string, std::string> before;
    for (const FormatFile& file : files.files()) before[file.path] = test::readFile(file.path);
    ListInCatalog(files.paths());
    frmMain->SetRatingOfSelection(4);
    for (const FormatFile& file : files.files()) {
        SCOPED_TRACE(file.path);
        const std::string after = test::readFile(file.path);
        if (file.extension != ".mp3" && file.extension != ".ogg") {
            EXPECT_EQ(after, before[file.path]);
            continue;
        }
        EXPECT_EQ(after.substr(0, 4), before[file.path].substr(0, 4));
        EXPECT_EQ(test::AudioOf(file.extension, after, file.audio),
                  test::AudioOf(file.extension, before[file.path], file.audio));
        StructTags tags;
        ResetTags(tags);
        ReadFileTags(file.path, file.extension, irmID3v2, tags);
        EXPECT_EQ(tags.RatingStars, 4);
        EXPECT_EQ(tags.Title, file.extension == ".mp3" ? "Old Title" : "Test Title");
    }
}

}  // namespace
}  // namespace sv
