// Files as other taggers and encoders write them are read as their writers
// meant them: one row per quirk, the fields a catalog row shows of it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "ReadTags.h"

using namespace sv;
using namespace sv::test;

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

// Turns a field name from a row into the text that was read for it: tag texts come from `tags`;
// bit rate, sample rate and duration come from `info`. Values are compared as displayed text, so
// "0:02" must match exactly.
std::string fieldOf(const StructTags& tags, const StructHeaderInfo& info, const std::string& name) {
    // The kind is not stored as a string, so it can't join the pointer table below and is
    // converted here.
    if (name == "TagKind")
        return std::string(TagKindText(tags.TagKind));
    const std::pair<const char*, const std::string*> fields[] = {
        {"Artist", &tags.Artist},   {"Title", &tags.Title},           {"Album", &tags.Album},
        {"Genre", &tags.Genre},     {"Comment", &tags.Comment},       {"Lyrics", &tags.Lyrics},
        {"BitRate", &info.BitRate}, {"SampleRate", &info.SampleRate}, {"Duration", &info.Duration},
    };
    for (const auto& [field, text] : fields)
        if (name == field)
            return *text;
    // Without this failure a misspelt name would return empty text and pass wherever a row expects
    // "", as damaged-frame.mp3 does for its album.
    ADD_FAILURE() << "no field " << name;
    return {};
}

TEST(QuirkFiles, ReadAsTheirWritersMeantThem) {
    // Rows stand in the order QuirkFiles() returns its files, so a new file needs its row at the
    // same position. Fields left out of a row go unchecked; wma-named.wav lists none, which leaves
    // only its size to compare.
    const std::pair<const char*, Shown> rows[] = {
        {"shorter-than-a-tenth.ogg",
         {{"TagKind", "OGG"}, {"Artist", "Short Artist"}, {"Title", "Short Title"}}},
        {"repeated-artist.ogg", {{"Artist", "First; Second"}, {"Title", "Duet"}, {"Duration", "0:02"}}},
        {"repeated-artist.flac", {{"Artist", "First; Second"}, {"Title", "Duet"}, {"Duration", "0:02"}}},
        {"unknown-length.flac", {{"Title", "Unknown Length"}, {"Duration", "0:02"}, {"BitRate", "2"}}},
        {"utf16-without-bom.mp3", {{"TagKind", "ID3v2"}, {"Title", "No Mark"}, {"Artist", "Little Endian"}}},
        {"empty-frame.mp3", {{"TagKind", "ID3v2"}, {"Title", "Title"}, {"Artist", "Artist"}}},
        {"damaged-frame.mp3", {{"TagKind", "ID3v2"}, {"Title", "After The Damage"}, {"Album", ""}}},
        {"comment-after-player-data.mp3", {{"Comment", "The comment"}, {"Lyrics", "The lyrics"}}},
        {"genre-number.mp3", {{"Genre", "Pop"}}},
        {"info-header.mp3", {{"BitRate", "128"}, {"SampleRate", "44100"}, {"Duration", "0:05"}}},
        {"adpcm-with-fact.wav", {{"BitRate", "32"}, {"SampleRate", "8000"}, {"Duration", "0:03"}}},
        {"lossless.wma",
         {{"Title", "Windows Title"}, {"BitRate", "882"}, {"SampleRate", "44100"}, {"Duration", "0:03"}}},
        {"preroll.wma", {{"BitRate", "128"}, {"Duration", "0:10"}}},
        {"nul-separated.ape", {{"TagKind", "APE"}, {"Artist", "piman; jzig"}, {"Title", "Two Artists"}}},
        {"custom-rate.wv", {{"SampleRate", "22000"}, {"Duration", "0:02"}}},
        {"unknown-length.wv", {{"SampleRate", "6000"}, {"Duration", "0:02"}}},
        {"version5.mpc", {{"BitRate", "128"}, {"SampleRate", "44100"}, {"Duration", "0:10"}}},
        {"ogg-named.mp3", {{"TagKind", "No Tags"}}},
        {"flac-named.ogg", {{"TagKind", "No Tags"}}},
        {"wma-named.wav", {}},
    };
    const std::vector<QuirkFile> files = QuirkFiles();
    // Must stop the test here: the loop counts over `files` but indexes `rows`, and a longer list
    // would read past the array.
    ASSERT_EQ(files.size(), std::size(rows));
    TempDir dir;
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [name, shown] = rows[i];
        // Pairing is by position, so a mismatch ends the test before one file's bytes are judged
        // by another's values.
        ASSERT_EQ(files[i].name, name);
        SCOPED_TRACE(name);
        // Written under the row's name to keep the extension, which may disagree with the content,
        // as in ogg-named.mp3.
        const auto [tags, info] = test::ReadShownFile(dir.write(name, files[i].bytes));
        for (const auto& [field, value] : shown) EXPECT_EQ(fieldOf(tags, info, field), value) << field;
        EXPECT_FLOAT_EQ(info.SizeMB, SizeInMB(files[i].bytes.size())) << "the file's own size";
    }
}

}  // namespace
