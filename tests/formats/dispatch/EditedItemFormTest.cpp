// An edited item keeps the form it was read in: a Vorbis comment its key's
// spelling, an APE item its key's spelling and flags, the APE tag its flags
// and header. So a save of one field that keeps the value's length changes
// the value's bytes alone, in every format that carries these tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"

namespace sv::test {
namespace {

struct EditedItem {
    const char* name;  // its extension is the file's
    std::string bytes;
    TagWriteKind kind;
    TagField field;
    std::string typed;
    std::string storedBefore, storedAfter;  // the edited item as stored
};

void PrintTo(const EditedItem& c, std::ostream* out) {
    *out << c.name;
}

std::string encoderFile(const std::string& name) {
    return readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/" + name);
}

// A FLAC file of flacFile's layout whose comment block is followed by a
// padding block, as encoders leave room for tags.
std::string flacWithPadding(const std::vector<std::string>& comments) {
    constexpr size_t commentBlock = 42;  // after "fLaC" and the stream info
    std::string file = flacFile(comments, 0);
    const size_t length =
        static_cast<uint8_t>(file[commentBlock + 2]) << 8 | static_cast<uint8_t>(file[commentBlock + 3]);
    file[commentBlock] = '\x04';  // no longer the last block
    return file.insert(commentBlock + 4 + length,
                       std::string("\x81\x00\x04\x00", 4) + std::string(1024, '\0'));
}

// An APE item's key and value as stored.
std::string keyed(const std::string& key, const std::string& value) {
    return key + '\0' + value;
}

// `bytes` with the one run `from` replaced by `to`.
std::string replacedOnce(std::string bytes, const std::string& from, const std::string& to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

const std::vector<EditedItem>& editedItems() {
    using namespace std::string_literals;
    const std::vector<std::string> comments{"TITLE=Old title", "artist=Auth", "Album=Old album",
                                            "tracknumber=1/2", "REPLAYGAIN_TRACK_GAIN=-3.50 dB"};
    // As WavPack writes its tag (the footer's second flag set), with keys in
    // capitals as some taggers write them, a read-only item and cover art.
    const auto ape = [](bool withHeader) {
        return apeTag({{"TITLE", "Old title"},
                       {"ARTIST", "Auth", 1},
                       {"Cover Art (Front)", "front.jpg\0\xFF\xD8\xFF\xE0"s, 2},
                       {"track", "1/2"}},
                      withHeader, 0x40000000);
    };
    const std::string mpc = encoderFile("sv8-44k-stereo-ape.mpc");
    const std::string v1 = id3v1Tag("Old title", "Auth");
    static const std::vector<EditedItem> all = {
        {"artist.flac", flacWithPadding(comments), twkNative, tfArtist, "Beth", "artist=Auth", "artist=Beth"},
        {"track.flac", flacWithPadding(comments), twkNative, tfTrack, "3/2", "tracknumber=1/2",
         "tracknumber=3/2"},
        {"artist.ogg", oggVorbisFile(comments, 8000), twkNative, tfArtist, "Beth", "artist=Auth",
         "artist=Beth"},
        {"album.ogg", oggVorbisFile(comments, 8000), twkNative, tfAlbum, "New album", "Album=Old album",
         "Album=New album"},
        {"artist.ape", "MAC " + std::string(3000, '\x11') + ape(true), twkNative, tfArtist, "Beth",
         keyed("ARTIST", "Auth"), keyed("ARTIST", "Beth")},
        {"headerless.ape", "MAC " + std::string(3000, '\x11') + ape(false), twkNative, tfTitle, "New title",
         keyed("TITLE", "Old title"), keyed("TITLE", "New title")},
        {"track.wv", encoderFile("mono.wv") + ape(true) + v1, twkAPE, tfTrack, "3/2", keyed("track", "1/2"),
         keyed("track", "3/2")},
        {"artist.mpc", mpc.substr(0, mpc.size() - 105) + ape(true), twkAPE, tfArtist, "Beth",
         keyed("ARTIST", "Auth"), keyed("ARTIST", "Beth")},
        {"artist.tta", encoderFile("mono.tta") + ape(true) + v1, twkAPE, tfArtist, "Beth",
         keyed("ARTIST", "Auth"), keyed("ARTIST", "Beth")},
        {"artist.aac", encoderFile("adts-lc.aac") + ape(true), twkAPE, tfArtist, "Beth",
         keyed("ARTIST", "Auth"), keyed("ARTIST", "Beth")},
        {"track.ac3", encoderFile("stereo-64k.ac3") + ape(true), twkNative, tfTrack, "3/2",
         keyed("track", "1/2"), keyed("track", "3/2")},
    };
    return all;
}

class EditedItemForm : public testing::TestWithParam<EditedItem> {};

// Where two byte strings first differ, for a message shorter than a file.
std::string firstDifference(const std::string& now, const std::string& expected) {
    const auto [at, _] = std::mismatch(now.begin(), now.end(), expected.begin(), expected.end());
    const size_t offset = static_cast<size_t>(at - now.begin());
    return "the file differs from byte " + std::to_string(offset) + " on: \"" + now.substr(offset, 24) +
           "\" where \"" + expected.substr(std::min(offset, expected.size()), 24) + "\" was expected";
}

TEST_P(EditedItemForm, ASaveOfTheSameLengthChangesTheValueAlone) {
    const EditedItem& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.put(c.name, c.bytes);
    WriteOneField(path, c.kind, c.field, c.typed);
    const std::string now = readFile(path);
    if (std::string(c.name).ends_with(".ogg")) {
        // The pages of the comment packet take a new checksum.
        std::vector<std::string> expected = packetsOf(splitPages(c.bytes));
        expected.at(1) = replacedOnce(expected.at(1), c.storedBefore, c.storedAfter);
        const std::vector<std::string> packets = packetsOf(splitPages(now));
        ASSERT_EQ(packets.size(), expected.size());
        for (size_t i = 0; i < packets.size(); ++i)
            EXPECT_TRUE(packets[i] == expected[i])
                << "packet " << i << ": " << firstDifference(packets[i], expected[i]);
    } else {
        const std::string expected = replacedOnce(c.bytes, c.storedBefore, c.storedAfter);
        EXPECT_TRUE(now == expected) << firstDifference(now, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EditedItemForm, testing::ValuesIn(editedItems()),
                         [](const testing::TestParamInfo<EditedItem>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace sv::test
