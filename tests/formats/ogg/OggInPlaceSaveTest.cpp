// A save whose comment header keeps its size (a text of the same length, or
// padding after the comments that gives or takes the difference) changes the
// header pages alone, in place: every page keeps its place, length, number and
// flags, the audio pages their bytes, and the file reads as Ogg Vorbis, to this
// program and to mutagen. Any other save rewrites the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FormatFixtures.h"
#include "IndependentTags.h"
#include "QuirkFiles.h"
#include "ReadTags.h"
#include "SmallDisk.h"
#include "StopMidWrite.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/ogg/OggPages.h"
#include "formats/ogg/OggVorbis.h"
#include "platform/FileError.h"

namespace sv {
namespace {

using test::readFile;
using test::ScratchDir;

constexpr uint32_t kEncodedSerial = 0x0660;

// An Ogg Vorbis stream as encoders lay it out: the identification header on a
// page of its own, the comment and setup headers on the pages after it (the
// setup beginning on the comment's last page), then `audioPages` pages of 16
// audio packets each, no two pages alike.
std::string encodedVorbis(const std::string& commentPacket, size_t audioPages) {
    const std::string identification = std::string("\x01vorbis", 7) + test::le32(0) + '\x02' +
                                       test::le32(44100) + test::le32(0) + test::le32(128000) +
                                       test::le32(0) + '\xB8' + '\x01';
    OggPage page;
    page.HeaderType = OggFirstPage;
    page.Serial = kEncodedSerial;
    page.Lacing = std::string(1, static_cast<char>(identification.size()));
    std::string file = BuildOggPage(page, identification);
    std::string setup("\x05vorbis", 7);
    for (size_t i = 0; i < 3000; ++i) setup += static_cast<char>(i * 7 % 251);
    const std::vector<std::string> headers = PaginateHeaderPackets({commentPacket, setup}, kEncodedSerial, 1);
    for (const std::string& headerPage : headers) file += headerPage;
    page.Lacing = std::string(16, static_cast<char>(250));
    for (size_t i = 0; i < audioPages; ++i) {
        page.HeaderType = i + 1 == audioPages ? OggLastPage : 0;
        page.Sequence = static_cast<uint32_t>(1 + headers.size() + i);
        page.Granule = (i + 1) * 4096;
        std::string body(4000, '\0');
        for (size_t b = 0; b < body.size(); ++b) body[b] = static_cast<char>((i * 31 + b * 13) % 251);
        file += BuildOggPage(page, body);
    }
    return file;
}

std::string commentHeader(const std::vector<std::string>& comments, size_t padding) {
    return test::vorbisCommentPacket(comments) + std::string(padding, '\0');
}

const std::vector<std::string> kFewComments{"TITLE=Old title", "ARTIST=Artist",
                                            "REPLAYGAIN_TRACK_GAIN=-3.50 dB"};

// The stream's pages as the tests' own parser reads them: each must check and
// follow the one before.
struct VorbisLayout {
    // Of each page that holds the headers: flags, granule position, number, lacing.
    std::vector<std::tuple<uint8_t, uint64_t, uint32_t, std::string>> headerPages;
    size_t headerBytes = 0;  // of those pages after the first
    std::string audio;       // the pages after them, as bytes
    std::vector<std::string> comments;
};

VorbisLayout layoutOf(const std::string& bytes, size_t start) {
    VorbisLayout layout;
    const std::vector<test::TestPage> pages = test::splitPages(bytes, start);
    size_t at = start, packetsEnded = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].checksumOk) << "page " << i;
        EXPECT_EQ(pages[i].sequence, i) << "page " << i;
        const size_t size = 27 + pages[i].lacing.size() + pages[i].body.size();
        if (packetsEnded >= 3) {
            layout.audio += bytes.substr(at, size);
        } else {
            layout.headerPages.emplace_back(pages[i].type, pages[i].granule, pages[i].sequence,
                                            pages[i].lacing);
            layout.headerBytes += i > 0 ? size : 0;
        }
        for (const char v : pages[i].lacing) packetsEnded += static_cast<uint8_t>(v) < 255;
        at += size;
    }
    const std::vector<std::string> packets = test::packetsOf(pages);
    if (packets.size() > 1)
        layout.comments = test::commentsOf(packets[1]);
    return layout;
}

std::vector<std::string> withTitle(std::vector<std::string> comments, const std::string& title) {
    std::replace_if(
        comments.begin(), comments.end(), [](const std::string& c) { return c.starts_with("TITLE="); },
        "TITLE=" + title);
    return comments;
}

ino_t inodeOfFile(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

void saveTitle(const std::string& path, const std::string& title) {
    test::WriteOneField(path, twkNative, tfTitle, title);
}

TEST(OggInPlaceSave, AHeaderThatKeepsItsSizeChangesOnlyItsPagesInPlace) {
    const std::string padded = encodedVorbis(commentHeader(kFewComments, 2048), 64);
    const std::string unpadded = encodedVorbis(commentHeader(kFewComments, 0), 64);
    // The title behind a comment that fills a page, so that the comment header
    // ends on the second page, which the setup header begins on.
    const std::string overTwoPages =
        encodedVorbis(commentHeader({"LYRICS=" + std::string(70000, 'l'), "TITLE=Old title"}, 0), 64);
    const struct {
        const char* name;
        std::string bytes;
        std::string title;
        bool inPlace;
        bool oneWrite;  // the bytes that change lie within one block of 4096
    } cases[] = {
        {"padding takes a longer title", padded, "A longer new title", true, true},
        {"padding takes what a shorter title frees", padded, "New", true, true},
        {"no padding, a title of the same length", unpadded, "New title", true, true},
        {"the same behind a leading ID3v2 tag", test::id3v2Prefix() + unpadded, "New title", true, false},
        {"a title of the same length on the page the setup begins", overTwoPages, "New title", true, false},
        {"a title longer than the padding", encodedVorbis(commentHeader(kFewComments, 16), 64),
         std::string(100, 't'), false, false},
        {"no padding, a longer title", unpadded, "A longer new title", false, false},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("song.ogg", c.bytes);
        const ino_t inode = inodeOfFile(path);
        const uint64_t written = test::BytesWrittenBy([&] { saveTitle(path, c.title); });
        const std::string saved = readFile(path);

        const size_t start = c.bytes.find("OggS");
        EXPECT_EQ(saved.substr(0, start), c.bytes.substr(0, start));
        const VorbisLayout before = layoutOf(c.bytes, start);
        const VorbisLayout after = layoutOf(saved, start);
        EXPECT_TRUE(after.audio == before.audio) << "the audio pages keep their bytes";
        EXPECT_EQ(after.comments, withTitle(before.comments, c.title));
        EXPECT_EQ(inodeOfFile(path) == inode, c.inPlace);
        if (c.inPlace) {
            EXPECT_EQ(after.headerPages, before.headerPages)
                << "each page keeps its place, length, number and flags";
            EXPECT_LE(written, c.oneWrite ? 4096 : 2 * before.headerBytes + 4096)
                << "the header pages and, journaled, their old bytes";
        }
        TOggVorbis ogg;
        ASSERT_TRUE(ogg.ReadFromFile(path));
        EXPECT_EQ(ogg.Title, c.title);
        EXPECT_TRUE(ogg.FIsValid());
        // mutagen takes no Ogg stream behind an ID3v2 tag.
        std::optional<test::IndependentTags> theirs =
            start == 0 ? test::ReadIndependently(path) : std::nullopt;
        if (theirs) {
            EXPECT_EQ((*theirs)["VORBIS:TITLE"], std::vector<std::string>{c.title});
        }
    }
}

// Stopped before any of its steps (each page it writes, each sync, the
// journal's naming and removal), as a kill there would stop it, the save
// leaves what the next reader finds to be the old file or the new one.
TEST(OggInPlaceSave, AKillAtAnyStepLeavesTheOldOrTheNewFile) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one write", encodedVorbis(commentHeader(kFewComments, 2048), 8)},
        {"journaled",
         encodedVorbis(commentHeader({"LYRICS=" + std::string(70000, 'l'), "TITLE=Old title"}, 0), 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto save = [](const std::string& path) { saveTitle(path, "New title"); };
        const std::string model = dir.put("model.ogg", c.bytes);
        const ino_t inode = inodeOfFile(model);
        const size_t steps = test::StepsOf([&] { save(model); });
        const std::string fresh = readFile(model);
        ASSERT_NE(fresh, c.bytes);
        EXPECT_EQ(inodeOfFile(model), inode) << "changed in place";
        for (size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            const std::string path = dir.put(std::to_string(step) + ".ogg", c.bytes);
            EXPECT_EQ(test::StopBeforeStep(step, [&] { save(path); }), true);
            const std::string now = test::ReadAsAReaderDoes(path);
            EXPECT_TRUE(now == c.bytes || now == fresh) << "a mix of the old file and the new one";
        }
    }
}

// With 3 MB free beside a 6 MB file, a save that must rewrite the file is
// refused with the file as it was, and one whose header keeps its size goes
// through.
TEST(OggInPlaceSave, AFullDiskRefusesOnlyTheSaveThatRewritesTheFile) {
    const std::string original = encodedVorbis(commentHeader(kFewComments, 2048), 1500);
    const std::optional<bool> passed = test::OnSmallDisk(12 << 20, [&](const std::string& disk) {
        const std::string path = disk + "/song.ogg";
        test::writeFile(path, original);
        test::LeaveRoom(disk, 3 << 20);
        try {
            saveTitle(path, std::string(4000, 't'));
            ADD_FAILURE() << "rewrote the file with less room than it takes";
        } catch (const platform::FileError& error) {
            EXPECT_NE(error.reason().find("the disk is full"), std::string::npos) << error.reason();
        }
        EXPECT_TRUE(readFile(path) == original);
        saveTitle(path, "A longer new title");
        EXPECT_EQ(test::ReadTags(path).Title, "A longer new title");
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_TRUE(*passed);
}

}  // namespace
}  // namespace sv
