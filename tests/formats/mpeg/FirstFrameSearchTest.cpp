// A large .mp3 without MPEG frames (a 4 GiB sparse file of zeros) is read
// once, and only as far as a first frame is looked for after its tag, by
// every reader of MPEG files; a frame within that reach is still found.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "TempTree.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/OpenedFile.h"
#include "formats/mpeg/MpegAudio.h"
#include "formats/records/FirstFrameSearch.h"

namespace sv::test {
namespace {

constexpr uint64_t kFourGiB = 4ull << 30;
constexpr size_t kSearchBlock = 3458;  // a first frame starts in the first half of a block

// A sparse file of `size` bytes holding `pieces` at their offsets, zeros elsewhere.
std::string sparseMp3(const TempTree& tree, const std::string& name, uint64_t size,
                      const std::vector<std::pair<uint64_t, std::string>>& pieces) {
    const std::string path = tree.file(name);
    std::filesystem::resize_file(path, size);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    for (const auto& [at, bytes] : pieces)
        EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)), ssize_t(bytes.size()));
    ::close(fd);
    return path;
}

// The bytes this thread reads from files while `read` runs.
template <class Read>
uint64_t bytesReadBy(Read&& read) {
    const uint64_t before = ThisThreadFileReads().bytes;
    read();
    return ThisThreadFileReads().bytes - before;
}

TEST(FirstFrameSearch, AFileWithoutFramesIsReadOnceAsFarAsTheSearchGoes) {
    TempTree tree("first-frame");
    const std::string tag = id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Zeros"}}, 4096);
    const std::string path = sparseMp3(tree, "zeros.mp3", kFourGiB, {{0, tag}});
    // The search's reach and the file's head and end, which the tag readers look at.
    const uint64_t once = FirstFrameSearchBytes + OpenedFile::HeadLimit + OpenedFile::TailLimit;

    ShownFile shown;
    EXPECT_LT(bytesReadBy([&] { shown = ReadShownFile(path); }), once);
    EXPECT_EQ(shown.tags.Title, "Zeros");
    EXPECT_EQ(shown.info.Duration, "0:00");
    EXPECT_LT(bytesReadBy([&] { EXPECT_EQ(ReadTags(path).Title, "Zeros"); }), once);
    EXPECT_LT(bytesReadBy([&] { EXPECT_TRUE(TMPEGaudio().ReadFromFile(path)); }), once);
    // Opening the whole tag for a write looks for its frame as far.
    EXPECT_LT(bytesReadBy([&] {
                  TJvID3v2 id3v2;
                  id3v2.SetFileName(path);
                  id3v2.Open();
                  EXPECT_FALSE(id3v2.FileInfo().IsValid());
              }),
              once);
}

TEST(FirstFrameSearch, AFrameWithinReachIsFoundAndOneBeyondIsNot) {
    TempTree tree("first-frame-reach");
    const std::string tag = id3v2Tag(3, {}, 4096);
    // The last block that starts within the reach, and a block past it.
    const uint64_t within = tag.size() + (FirstFrameSearchBytes / kSearchBlock - 1) * kSearchBlock;
    const uint64_t beyond = tag.size() + FirstFrameSearchBytes + kSearchBlock;
    const struct {
        uint64_t at;
        bool found;
    } cases[] = {{within, true}, {beyond, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const std::string path = sparseMp3(tree, "frames.mp3", 8u << 20, {{0, tag}, {c.at, mpegFrames(40)}});
        TMPEGaudio mpeg;
        ASSERT_TRUE(mpeg.ReadFromFile(path));
        EXPECT_EQ(mpeg.FirstFrame.Found, c.found);
        EXPECT_EQ(mpeg.FGetSampleRate(), c.found ? 44100 : 0);
        TJvID3v2 id3v2;
        id3v2.SetFileName(path);
        id3v2.Open();
        EXPECT_EQ(id3v2.FileInfo().IsValid(), c.found);
        if (c.found) {
            EXPECT_EQ(id3v2.FileInfo().HeaderPosition, static_cast<int64_t>(c.at));
        }
    }
}

}  // namespace
}  // namespace sv::test
