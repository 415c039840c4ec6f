// The developer tool writes as a window's save does: the fields given, and no
// other field's stored bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"

namespace sv::test {
namespace {

int svtags(const std::string& arguments) {
    return std::system((std::string(SV_SVTAGS) + " " + arguments + " >/dev/null 2>&1").c_str());
}

TEST(SvtagsWrite, WritesOnlyTheFieldsGiven) {
    ScratchDir dir;
    const std::string audio = readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/mono.wv");
    // Blanks around a value, as some taggers store them: shown trimmed, kept as stored.
    const std::string path = dir.put(
        "a.wv",
        audio + apeTag({{"Title", "Old"}, {"Artist", "  Spaced  "}, {"Track", "1/2"}, {"Genre", "Rock"}}));

    ASSERT_EQ(svtags("write " + path + " --kind 4 \"Title=New title\" Comment=Line\\\\none"), 0);
    const std::string now = readFile(path);
    EXPECT_EQ(now.substr(0, audio.size()), audio);
    EXPECT_NE(now.find(std::string("Artist\0  Spaced  ", 17)), std::string::npos) << "the artist as stored";
    const StructTags back = test::ReadTags(path);
    EXPECT_EQ(back.Title, "New title");
    EXPECT_EQ(back.Comment, "Line\r\none");
    EXPECT_EQ(back.Track, "1/2");
    EXPECT_EQ(back.Genre, "Rock");

    // Nothing given, nothing written.
    ASSERT_EQ(svtags("write " + path + " --kind 4"), 0);
    EXPECT_EQ(readFile(path), now);
}

// Both kinds that write the ID3v1 tag (alone, and beside the ID3v2 tag) give
// a Lyrics3 block's extended artist the new artist, behind an APE tag of
// ReplayGain items or without one.
TEST(SvtagsWrite, AnArtistGoesIntoTheLyrics3BlockBesideTheID3v1Tag) {
    ScratchDir dir;
    const std::string stream = mpegFrames(8);
    const auto block = [](const std::string& artist) {
        return lyrics3Block({{"IND", "10"}, {"EAR", artist}, {"LYR", "Words"}});
    };
    for (const std::string& front : {stream, stream + apeTag({{"REPLAYGAIN_TRACK_GAIN", "-4.08 dB"}})})
        for (const char* kind : {"1", "3"}) {
            SCOPED_TRACE(std::string("kind ") + kind + (front == stream ? "" : ", behind an APE tag"));
            const std::string path = dir.put("a.mp3", front + block("Auth") + id3v1Tag("Title", "Auth"));
            ASSERT_EQ(svtags("write " + path + " --kind " + kind + " Artist=Auth2"), 0);
            const std::string now = readFile(path);
            const std::string tail = front + block("Auth2");
            ASSERT_GE(now.size(), tail.size() + 128);
            EXPECT_EQ(now.substr(now.size() - 128 - tail.size(), tail.size()), tail);
            EXPECT_EQ(test::ReadTags(path, irmID3v1).Artist, "Auth2");
        }
}

}  // namespace
}  // namespace sv::test
