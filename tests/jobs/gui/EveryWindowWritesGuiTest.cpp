// Every window that writes tags, against every file type the program writes,
// on files whose fields hold several values: afterwards each file starts as it
// did, its audio is the same, the edited fields read back as typed from the
// tag that holds them, every other field keeps all its values (read by
// another tag library where one runs) and the other tags are as they were. A
// file that takes no tags (for the catalog's writes also a PCM WAVE file) is
// left alone and listed with the reason.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <map>

#include "EveryFormatFiles.h"
#include "IndependentTags.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "cddb/gui/CdDatabase.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "jobs/gui/Progress.h"
#include "rename/gui/FileNameToTag.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {
namespace {

using test::FormatFile;

constexpr const char* NewTitle = "New Title";

// The tag that holds the file's full set of texts, read on its own.
StructTags ExtendedTag(const FormatFile& file) {
    const WritableTags takes = WritableTagsOf(file.extension);
    if (takes.id3v2)
        return test::ReadID3Tag(file.path, irmID3v2);
    if (takes.ape)
        return test::ReadAPETag(file.path);
    if (takes.id3v1)
        return test::ReadID3Tag(file.path, irmID3v1);
    return test::ReadTags(file.path, irmID3v2);
}

bool TakesTags(const FormatFile& file) {
    return WritableTagsOf(file.extension).any();
}

// The names another tag library gives a field, in each kind of tag.
std::vector<std::string> IndependentNames(TagField field) {
    switch (field) {
        case tfArtist:
            return {"ID3:TPE1", "APE:ARTIST", "VORBIS:ARTIST", "ASF:AUTHOR"};
        case tfTitle:
            return {"ID3:TIT2", "APE:TITLE", "VORBIS:TITLE", "ASF:TITLE"};
        case tfAlbum:
            return {"ID3:TALB", "APE:ALBUM", "VORBIS:ALBUM", "ASF:WM/ALBUMTITLE"};
        case tfYear:
            return {"ID3:TDRC", "ID3:TYER", "APE:YEAR", "VORBIS:DATE", "ASF:WM/YEAR"};
        case tfTrack:
            return {"ID3:TRCK", "APE:TRACK", "VORBIS:TRACKNUMBER", "ASF:WM/TRACKNUMBER"};
        case tfGenre:
            return {"ID3:TCON", "APE:GENRE", "VORBIS:GENRE", "ASF:WM/GENRE"};
        default:
            return {};
    }
}

// The bytes of the ID3v1 fields a window writes, counted in the 128-byte tag.
std::vector<std::pair<size_t, size_t>> ID3v1Ranges(TagField field) {
    switch (field) {
        case tfTitle:
            return {{3, 30}};
        case tfArtist:
            return {{33, 30}};
        case tfAlbum:
            return {{63, 30}};
        case tfYear:
            return {{93, 4}};
        case tfTrack:
            return {{125, 2}};
        case tfGenre:
            return {{127, 1}};
        default:
            return {};
    }
}

// What one window did to one file, as the check below expects it.
enum class ID3v1After {
    Same,     // byte for byte (or still none)
    Written,  // holds the new title, and its other fields where the file had a tag
};

struct Expectation {
    bool written = true;  // false: the file is byte for byte as before
    ID3v1After id3v1 = ID3v1After::Same;
};

Expectation Untouched() {
    return {false, ID3v1After::Same};
}

struct Snapshot {
    std::string bytes;
    StructTags extended;
    StructTags id3v1;
    std::optional<test::IndependentTags> independent;
};

// The fields a window writes in these tests, and what each then holds.
struct Edits {
    TagFieldSet fields;
    std::map<TagField, std::vector<std::string>> values;
};

void CheckFile(const FormatFile& file, const Snapshot& before, const Expectation& expected,
               const Edits& edits, const std::string& window) {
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
    if (!edits.fields[tfAlbum]) {
        EXPECT_EQ(extended.Album, before.extended.Album);
    }
    if (before.bytes.find("REPLAYGAIN_TRACK_GAIN") != std::string::npos) {
        EXPECT_NE(after.find("REPLAYGAIN_TRACK_GAIN"), std::string::npos)
            << "a value the program does not own is lost";
    }
    // Every field nobody edited keeps all its values; an edited one holds
    // exactly what was typed.
    if (before.independent) {
        std::optional<test::IndependentTags> now = test::ReadIndependently(file.path);
        ASSERT_TRUE(now.has_value());
        test::IndependentTags kept = *before.independent;
        for (int field = 0; field < TagFieldCount; ++field) {
            if (!edits.fields[static_cast<size_t>(field)])
                continue;
            for (const std::string& name : IndependentNames(static_cast<TagField>(field))) {
                const auto value = edits.values.find(static_cast<TagField>(field));
                if (now->contains(name) && value != edits.values.end()) {
                    EXPECT_EQ((*now)[name], value->second) << name;
                }
                kept.erase(name);
                now->erase(name);
            }
        }
        EXPECT_EQ(*now, kept);
    }
    switch (expected.id3v1) {
        case ID3v1After::Same:
            EXPECT_EQ(test::RawID3v1(after), test::RawID3v1(before.bytes));
            break;
        case ID3v1After::Written: {
            EXPECT_EQ(test::ReadID3Tag(file.path, irmID3v1).Title, NewTitle);
            if (!file.id3v1)
                break;
            // The fields not edited keep their bytes: the genre number among them.
            std::string was = test::RawID3v1(before.bytes), is = test::RawID3v1(after);
            ASSERT_EQ(is.size(), 128u);
            for (int field = 0; field < TagFieldCount; ++field)
                if (edits.fields[static_cast<size_t>(field)])
                    for (const auto& [at, size] : ID3v1Ranges(static_cast<TagField>(field))) {
                        was.replace(at, size, size, '\0');
                        is.replace(at, size, size, '\0');
                    }
            EXPECT_EQ(is, was);
            break;
        }
    }
}

// One message lists every file passed over, each with the reason.
void CheckPassedOverListed(const platform::ScriptedDialogs& script, size_t asked,
                           const std::vector<std::string>& passedOver) {
    ASSERT_EQ(script.asked().size(), asked + 1) << "one message";
    const QString text = script.asked().back().text;
    for (const std::string& path : passedOver)
        EXPECT_TRUE(text.contains(QString::fromStdString(path))) << path << " in " << text.toStdString();
}

struct WindowCase {
    const char* name;
    // Writes "New Title" into every file through the window; the files are
    // named after their artist and title where the window takes them from
    // the name.
    std::function<void(const test::EveryFormatFiles&)> write;
    std::function<Expectation(const FormatFile&)> expect;
    Edits edits;
    // The files left alone, which the window lists.
    std::vector<std::string> passedOver;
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
    ASSERT_TRUE(test::ClickThroughWindow(frmTagEdit->btnRefresh));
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
    return {true, file.id3v1 && !file.ape ? ID3v1After::Written : ID3v1After::Same};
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
    ASSERT_TRUE(test::ClickThroughWindow(window.btnReView));
    ASSERT_TRUE(test::ClickThroughWindow(window.btnRename));
}

// A Musepack file gets no ID3v1 tag it did not have.
Expectation AfterFileNames(const FormatFile& file) {
    if (!TakesTags(file))
        return Untouched();
    const WritableTags takes = WritableTagsOf(file.extension);
    const bool id3v1 = takes.id3v1 && (!takes.id3v1OnlyWhenPresent || file.id3v1);
    return {true, id3v1 ? ID3v1After::Written : ID3v1After::Same};
}

void RefreshChangedTags(const test::EveryFormatFiles& files) {
    ListInCatalog(files.paths());
    platform::StringGrid& view = frmMain->CatalogView();
    std::map<int, std::string> shown;
    for (int row = 1; row < view.rowCount(); ++row) {
        shown[row] = view.cell(ccTitle, row);
        view.setCell(ccTitle, row, NewTitle);
        view.setCell(ccChanged, row, ChangedMark);
    }
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mTagsRefresh")));
    for (int row = 1; row < view.rowCount(); ++row) {
        const std::string extension = LowerCaseExtension(view.cell(ccFileName, row));
        EXPECT_EQ(view.cell(ccChanged, row), "");
        // A row whose file was passed over shows what the file holds again.
        const bool passedOver = extension == ".spx" || extension == ".wav";
        EXPECT_EQ(view.cell(ccTitle, row), passedOver ? shown[row] : std::string(NewTitle)) << extension;
    }
}

// The catalog's batch writes give files of the ID3 types both tags, and APE
// tagged files their APE tag alone. A PCM WAVE file's row shows none of its
// tags, so the row does not replace them.
Expectation AfterCatalogWrite(const FormatFile& file) {
    if (!TakesTags(file) || file.extension == ".wav")
        return Untouched();
    return {true, WritableTagsOf(file.extension).id3v2 ? ID3v1After::Written : ID3v1After::Same};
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
    const test::EveryFormatFiles files(window.stem, true);
    std::map<std::string, Snapshot> before;
    for (const FormatFile& file : files.files())
        before[file.path] = {test::readFile(file.path), TakesTags(file) ? ExtendedTag(file) : StructTags{},
                             test::ReadID3Tag(file.path, irmID3v1), test::ReadIndependently(file.path)};
    const size_t asked = script().asked().size();

    window.write(files);

    std::vector<std::string> passedOver;
    for (const FormatFile& file : files.files())
        for (const std::string& extension : window.passedOver)
            if (file.extension == extension)
                passedOver.push_back(file.path);
    CheckPassedOverListed(script(), asked, passedOver);
    for (const FormatFile& file : files.files())
        CheckFile(file, before[file.path], window.expect(file), window.edits, window.name);
}

const TagFieldSet TitleOnly = TagFieldSet().set(tfTitle);
const std::map<TagField, std::vector<std::string>> TypedTitle = {{tfTitle, {NewTitle}}};

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindowWrites,
    testing::Values(
        WindowCase{"TagEditor", SaveInTagEditor, AfterTagEditor, {TitleOnly, TypedTitle}, {".spx"}},
        WindowCase{"FileNameToTag",
                   ApplyFileNames,
                   AfterFileNames,
                   {TagFieldSet().set(tfTitle).set(tfArtist),
                    {{tfTitle, {NewTitle}}, {tfArtist, {"Old Artist", "Second Artist"}}}},
                   {".spx"},
                   "Old Artist; Second Artist - New Title"},
        WindowCase{"RefreshChangedTags",
                   RefreshChangedTags,
                   AfterCatalogWrite,
                   {TitleOnly, TypedTitle},
                   {".spx", ".wav"}},
        WindowCase{
            "CdDatabase",
            WriteDiscTitles,
            AfterCatalogWrite,
            {TagFieldSet().set(tfTitle).set(tfArtist).set(tfAlbum).set(tfYear).set(tfTrack).set(tfGenre),
             {{tfTitle, {NewTitle}}, {tfArtist, {"Old Artist"}}, {tfAlbum, {"Old Album"}}}},
            {".spx", ".wav"}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Ratings live in MP3 and Ogg Vorbis files only; every other file is left as
// it was, and the rated files keep their other fields as they were.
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
        const StructTags tags = test::ReadTags(file.path, irmID3v2);
        EXPECT_EQ(tags.RatingStars, 4);
        // The other frames of a version 2.4 tag keep their bytes, the user
        // text of three values among them.
        if (file.extension == ".mp3") {
            EXPECT_EQ(test::rawID3v2(after).version, 4);
            EXPECT_EQ(test::rawID3v2(after).bodies("TXXX"), test::rawID3v2(before[file.path]).bodies("TXXX"));
            EXPECT_EQ(test::rawID3v2(after).bodies("TPE1"), test::rawID3v2(before[file.path]).bodies("TPE1"));
        }
        EXPECT_EQ(tags.Title, file.extension == ".mp3" ? "Old Title" : "Test Title");
    }
}

}  // namespace
}  // namespace sv
