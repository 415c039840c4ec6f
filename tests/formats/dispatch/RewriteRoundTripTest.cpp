// Every writable fixture through the dispatch: the record comes back as written,
// a second write of the same record changes no byte, and a truncated copy is
// either refused untouched or read without harm.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

using test::readFile;

// The parameter is a fixture's path below the fixtures folder.
std::string fixtureBytes(const std::string& relative) {
    return readFile(std::string(SV_TEST_FIXTURES) + "/" + relative);
}

std::string fileName(const std::string& relative) {
    return std::filesystem::path(relative).filename().string();
}

class RewriteRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(RewriteRoundTrip, WritesAreFaithfulAndAFixedPoint) {
    test::ScratchDir dir;
    const std::string path = dir.put("f-" + fileName(GetParam()), fixtureBytes(GetParam()));
    StructTags tags = test::ReadTags(path);
    tags.Artist = "Artist \xF0\x9F\x8E\xB5";
    tags.Title = std::string(300, 't');
    tags.Album = "";
    tags.Composer = "Composer";
    tags.Year = "1999";
    tags.RatingText = "-1";
    WriteFileTags(path, twkID3v1v2, false, tags);
    const std::string first = readFile(path);
    if (!WritableTagsOf(LowerCaseExtension(path)).id3v2) {
        EXPECT_EQ(first.substr(0, 4), fixtureBytes(GetParam()).substr(0, 4))
            << "the stream's own magic first";
    }

    StructTags reread = test::ReadTags(path);
    EXPECT_EQ(reread.Artist, tags.Artist);
    EXPECT_EQ(reread.Title, tags.Title);
    EXPECT_EQ(reread.Album, "");
    EXPECT_EQ(reread.Composer, "Composer");
    EXPECT_EQ(reread.Year, "1999");

    WriteFileTags(path, twkID3v1v2, false, reread);
    EXPECT_EQ(readFile(path), first);
}

TEST_P(RewriteRoundTrip, TruncatedCopiesAreRefusedOrReadWithoutHarm) {
    test::ScratchDir dir;
    const std::string whole = fixtureBytes(GetParam());
    for (size_t cut = 0; cut < whole.size(); cut += whole.size() / 23 + 1) {
        SCOPED_TRACE(cut);
        const std::string bytes = whole.substr(0, cut);
        const std::string path = dir.put("cut-" + fileName(GetParam()), bytes);
        StructTags tags = test::ReadShownFile(path).tags;
        tags.Title = "X";
        try {
            WriteFileTags(path, twkNative, false, tags);
        } catch (const platform::FileError&) {
            EXPECT_EQ(readFile(path), bytes);
        }
        EXPECT_EQ(dir.entries().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RewriteRoundTrip,
                         testing::Values("vorbis/tags.ogg", "vorbis/picture-over-two-pages.ogg",
                                         "vorbis/tags.flac", "vorbis/picture.flac", "formats2/mono.wv",
                                         "formats2/sv8-44k-stereo-ape.mpc", "formats2/sv8-48k-mono.mpc",
                                         "formats2/mono.tta", "formats2/adts-lc.aac"),
                         [](const auto& info) {
                             std::string name = fileName(info.param);
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace sv
