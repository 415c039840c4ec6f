// The list's file of every writable type, and fixtures with quirks of their
// format, through the dispatch: the record comes back as written, a second
// write of the same record changes no byte, and a truncated copy is either
// refused untouched or read without harm.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileOfEachType.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

std::string fileName(const std::string& relative) {
    return std::filesystem::path(relative).filename().string();
}

// A file the suite writes: the list's file of a type, or a fixture.
struct RoundTripFile {
    std::string name;  // its extension is the file's
    FileOfType type;
};

void PrintTo(const RoundTripFile& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RoundTripFile> roundTripFiles() {
    std::vector<RoundTripFile> files;
    for (const FileOfType& type : FilesOfEachWritableType())
        files.push_back({"listed" + type.extension, type});
    for (const char* relative :
         {"vorbis/tags.ogg", "vorbis/picture-over-two-pages.ogg", "vorbis/tags.flac", "vorbis/picture.flac",
          "ffmpeg-mpcenc/mono.wv", "ffmpeg-mpcenc/sv8-44k-stereo-ape.mpc", "ffmpeg-mpcenc/sv8-48k-mono.mpc",
          "ffmpeg-mpcenc/mono.tta", "ffmpeg-mpcenc/adts-lc.aac"}) {
        const std::string extension = std::filesystem::path(relative).extension().string();
        files.push_back(
            {fileName(relative),
             {extension, FileTypeOfExtension(extension),
              FormatFileBytes{extension, readFile(std::string(SV_TEST_FIXTURES) + "/" + relative), ""}}});
    }
    return files;
}

class RewriteRoundTrip : public testing::TestWithParam<RoundTripFile> {};

TEST_P(RewriteRoundTrip, WritesAreFaithfulAndAFixedPoint) {
    ASSERT_TRUE(Listed(GetParam().type));
    const std::string& original = GetParam().type.file->bytes;
    ScratchDir dir;
    const std::string path = dir.put("f-" + GetParam().name, original);
    // A type whose only tag is ID3v1 keeps 30 Latin-1 characters a field and no composer.
    const WritableTags takes = WritableTagsOf(LowerCaseExtension(path));
    const bool id3v1Only = !takes.id3v2 && !takes.ape && !takes.native;
    StructTags tags = test::ReadTags(path);
    tags.Artist = id3v1Only ? "Artist" : "Artist \xF0\x9F\x8E\xB5";
    tags.Title = std::string(id3v1Only ? 30 : 300, 't');
    tags.Album = "";
    tags.Composer = id3v1Only ? "" : "Composer";
    tags.Year = "1999";
    tags.RatingText = "-1";
    WriteFileTags(path, twkID3v1v2, false, tags);
    const std::string first = readFile(path);
    if (!takes.id3v2) {
        EXPECT_EQ(first.substr(0, 4), original.substr(0, 4)) << "the stream's own magic first";
    }

    StructTags reread = test::ReadTags(path);
    EXPECT_EQ(reread.Artist, tags.Artist);
    EXPECT_EQ(reread.Title, tags.Title);
    EXPECT_EQ(reread.Album, "");
    EXPECT_EQ(reread.Composer, tags.Composer);
    EXPECT_EQ(reread.Year, "1999");

    WriteFileTags(path, twkID3v1v2, false, reread);
    EXPECT_EQ(readFile(path), first);
}

TEST_P(RewriteRoundTrip, TruncatedCopiesAreRefusedOrReadWithoutHarm) {
    ASSERT_TRUE(Listed(GetParam().type));
    ScratchDir dir;
    const std::string& whole = GetParam().type.file->bytes;
    for (size_t cut = 0; cut < whole.size(); cut += whole.size() / 23 + 1) {
        SCOPED_TRACE(cut);
        const std::string bytes = whole.substr(0, cut);
        const std::string path = dir.put("cut-" + GetParam().name, bytes);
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

INSTANTIATE_TEST_SUITE_P(Fixtures, RewriteRoundTrip, testing::ValuesIn(roundTripFiles()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace sv::test
