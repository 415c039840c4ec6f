// A Lyrics3 block before an ID3v1 tag holds long forms of the tag's texts,
// which its readers show in place of the tag's: an ID3v1 write of such a text
// gives its long form the new text (whole where the tag cuts it), and keeps
// every other field of the block byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/TagSave.h"
#include "formats/id3v1/Id3v1.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

std::string lyrics3Field(const std::string& name, const std::string& data) {
    char length[6];
    std::snprintf(length, sizeof length, "%05zu", data.size());
    return name + length + data;
}

std::string lyrics3Block(const std::vector<std::string>& fields) {
    std::string block = "LYRICSBEGIN";
    for (const std::string& field : fields) block += field;
    char size[7];
    std::snprintf(size, sizeof size, "%06zu", block.size());
    return block + size + "LYRICS200";
}

struct LongForm {
    const char* name;
    TagField field;
    std::string stored;  // in the block and, cut to 30 letters, in the tag
};

const LongForm kLongForms[] = {{"ETT", tfTitle, "Old title"},
                               {"EAR", tfArtist, "Auth"},
                               {"EAL", tfAlbum, "An extended album of more than thirty letters"},
                               {"INF", tfComment, "Old note"}};

// The block with one long form holding `text` (none: as stored).
std::string blockWith(const std::string& name = {}, const std::string& text = {}) {
    std::vector<std::string> fields{lyrics3Field("IND", "10")};
    for (const LongForm& form : kLongForms)
        fields.push_back(lyrics3Field(form.name, form.name == name ? text : form.stored));
    fields.push_back(lyrics3Field("LYR", "Line one\r\nline two"));
    return lyrics3Block(fields);
}

std::string tagOfLongForms() {
    std::string tag = id3v1Tag(kLongForms[0].stored, kLongForms[1].stored, kLongForms[3].stored);
    tag.replace(63, 30, kLongForms[2].stored.substr(0, 30));
    return tag;
}

std::string shownLongForm(const TID3v1& tag, TagField field) {
    switch (field) {
        case tfTitle:
            return tag.Title();
        case tfArtist:
            return tag.Artist();
        case tfAlbum:
            return tag.Album();
        default:
            return tag.Comment();
    }
}

// Each long form, made shorter or longer than the tag holds, through each
// save that writes the ID3v1 tag (the tag alone, and beside the full tag:
// ID3v2 of an MP3 file, APE of a WavPack file), with an APE tag in front of
// the block as ReplayGain taggers leave it and without one.
TEST(Lyrics3Block, AnEditedTextGoesIntoItsLongFormAndEveryOtherFieldKeepsItsBytes) {
    const std::string replayGain =
        apeTag({{"MP3GAIN_MINMAX", "000,179"}, {"REPLAYGAIN_TRACK_GAIN", "-4.080000 dB"}});
    const std::string wv = readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/mono.wv");
    const struct {
        const char* name;
        std::string front;  // the bytes before the block
        bool frontKept;     // or only its stream, the APE tag being written
        std::string stream;
    } files[] = {{"plain.mp3", mpegFrames(8), true, mpegFrames(8)},
                 {"replaygain.mp3", mpegFrames(8) + replayGain, true, mpegFrames(8)},
                 {"tagged.wv", wv + apeTag({{"Title", "Old title"}, {"Artist", "Auth"}}), false, wv}};
    // The tag editor's save of a row of the ID3v1 kind, and the two kinds of
    // write (the catalog's and the developer tool's) that take the ID3v1 tag.
    const auto editorSave = [](const std::string& path, TagField field, const std::string& text) {
        StructTags tags;
        ResetTags(tags);
        TagFieldText(tags, field) = text;
        tags.Fields.reset().set(field);
        SaveFileTags(path, {.asked = TagsAsked::RowKind, .kind = TagKind::ID3v1, .id3v1 = &tags});
    };
    const struct {
        const char* name;
        std::function<void(const std::string&, TagField, const std::string&)> save;
        bool writesFullTag;
    } saves[] = {{"the tag editor", editorSave, false},
                 {"kind 1",
                  [](const std::string& path, TagField field, const std::string& text) {
                      WriteOneField(path, twkID3v1, field, text);
                  },
                  false},
                 {"kind 3",
                  [](const std::string& path, TagField field, const std::string& text) {
                      WriteOneField(path, twkID3v1v2, field, text);
                  },
                  true}};
    const std::string texts[] = {"New", "A new text of forty-five letters, give or ta"};
    ScratchDir dir;
    for (const auto& file : files)
        for (const auto& save : saves)
            for (const LongForm& form : kLongForms)
                for (const std::string& text : texts) {
                    SCOPED_TRACE(std::string(file.name) + ", " + save.name + ", " + form.name + " " + text);
                    const std::string path = dir.put(file.name, file.front + blockWith() + tagOfLongForms());
                    save.save(path, form.field, text);

                    TID3v1 shown;
                    ASSERT_TRUE(shown.ReadFromFile(path));
                    for (const LongForm& other : kLongForms)
                        EXPECT_EQ(shownLongForm(shown, other.field), &other == &form ? text : other.stored);
                    const std::string saved = readFile(path);
                    const std::string block = blockWith(form.name, text);
                    ASSERT_GE(saved.size(), block.size() + 128);
                    EXPECT_EQ(saved.substr(saved.size() - 128 - block.size(), block.size()), block);
                    const std::string before = saved.substr(0, saved.size() - 128 - block.size());
                    if (file.frontKept || !save.writesFullTag) {
                        EXPECT_TRUE(before.ends_with(file.front));
                    } else {
                        EXPECT_TRUE(before.starts_with(file.stream));
                        EXPECT_EQ(before.find("APETAGEX", before.find("APETAGEX") + 8), before.size() - 32)
                            << "one APE tag, with its header, right before the block";
                        EXPECT_EQ(TagFieldText(ReadAPETag(path), form.field), text);
                        EXPECT_EQ(ReadAPETag(path).Title, form.field == tfTitle ? text : "Old title");
                    }
                }
}

// Fields that cannot be told apart after one whose length is no number: a
// long form read before them may hold bytes of the next, so the block is not
// rewritten, and a long form that may lie among them would still be shown.
TEST(Lyrics3Block, ABlockWhoseFieldsCannotBeToldApartRefusesAWriteOfItsLongForms) {
    const std::string stream = mpegFrames(8);
    const std::string file = stream +
                             lyrics3Block({lyrics3Field("ETT", "Extended title"), "0000xOld value",
                                           lyrics3Field("EAR", "Extended artist")}) +
                             id3v1Tag("Title", "Artist");
    ScratchDir dir;
    for (const TagField field : {tfTitle, tfArtist}) {
        const std::string path = dir.put("a.mp3", file);
        EXPECT_THROW(WriteOneField(path, twkID3v1, field, "New"), platform::FileError);
        EXPECT_TRUE(readFile(path) == file);
    }
    // A text the block holds no long form of is written in the tag alone.
    const std::string path = dir.put("a.mp3", file);
    WriteOneField(path, twkID3v1, tfAlbum, "New album");
    EXPECT_TRUE(readFile(path).starts_with(file.substr(0, file.size() - 128)));
}

}  // namespace
}  // namespace sv::test
