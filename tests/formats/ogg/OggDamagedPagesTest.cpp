// A save lays the header pages out anew (in place where they keep their
// lengths), and renumbers the audio pages when the header's page count
// changes: each such page is checked first. A damaged one (a checksum that
// fails, a broken lacing value, a number out of turn, a page cut short) makes
// the save a refusal with the file as it was, since a new checksum would pass
// it off as whole. Pages the save copies as they stand keep their damage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/ogg/OggPages.h"
#include "formats/ogg/OggVorbis.h"
#include "platform/FileError.h"

namespace sv {
namespace {

using test::readFile;
using test::ScratchDir;
using test::splitPages;

// Where each page of `bytes` starts.
std::vector<size_t> pageOffsets(const std::string& bytes) {
    std::vector<size_t> offsets;
    size_t at = 0;
    for (const test::TestPage& page : splitPages(bytes)) {
        offsets.push_back(at);
        at += 27 + page.lacing.size() + page.body.size();
    }
    return offsets;
}

void stampChecksum(std::string& bytes, size_t page, size_t size) {
    bytes.replace(page + 22, 4, 4, '\0');
    const uint32_t crc = OggChecksum(std::string_view(bytes).substr(page, size));
    for (int i = 0; i < 4; ++i) bytes[page + 22 + i] = static_cast<char>(crc >> (8 * i));
}

enum class Edit { Title, SameLengthTitle, HeaderOverMorePages };

bool save(const std::string& path, Edit edit) {
    TOggVorbis ogg;
    ogg.ReadFromFile(path);
    if (edit == Edit::Title)
        ogg.Title = "New title";
    else if (edit == Edit::SameLengthTitle)
        ogg.Title = "Best Title";  // the header pages keep their lengths: written in place
    else
        ogg.Lyrics = std::string(70000, 'x');  // more than one page holds
    return ogg.SaveTag(path);
}

TEST(OggDamagedPages, ASaveThatWouldLayOutADamagedPageAnewIsRefused) {
    // Page 0 identifies the stream, page 1 holds the comment and setup headers,
    // pages 2 and 3 the audio.
    const std::string good = readFile(test::fixturePath("tags.ogg"));
    const std::vector<size_t> page = pageOffsets(good);
    ASSERT_EQ(page.size(), 4u);
    const size_t audioBody = page[2] + 27 + static_cast<uint8_t>(good[page[2] + 26]);
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
        Edit edit;
    } cases[] = {
        {"a bit of an audio page", [&](std::string& b) { b[audioBody + 10] ^= 1; },
         Edit::HeaderOverMorePages},
        {"a lacing value of an audio page", [&](std::string& b) { b[page[2] + 27] -= 1; },
         Edit::HeaderOverMorePages},
        {"an audio page numbered out of turn",
         [&](std::string& b) {
             b[page[3] + 18] += 1;
             stampChecksum(b, page[3], b.size() - page[3]);
         },
         Edit::HeaderOverMorePages},
        {"the last audio page cut short", [&](std::string& b) { b.resize(b.size() - 100); },
         Edit::HeaderOverMorePages},
        {"a bit of the setup header", [&](std::string& b) { b[page[2] - 20] ^= 1; }, Edit::Title},
        {"a bit of the setup header, saved in place", [&](std::string& b) { b[page[2] - 20] ^= 1; },
         Edit::SameLengthTitle},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        const std::string path = dir.put("d.ogg", bytes);
        try {
            save(path, c.edit);
            ADD_FAILURE() << "saved";
        } catch (const platform::FileError& refusal) {
            EXPECT_NE(refusal.reason().find("damaged"), std::string::npos) << refusal.reason();
        }
        EXPECT_TRUE(readFile(path) == bytes);
        EXPECT_EQ(dir.entries().size(), 1u);
    }
}

TEST(OggDamagedPages, ADamagedPageTheSaveCopiesAsItStandsKeepsItsDamage) {
    std::string bytes = readFile(test::fixturePath("tags.ogg"));
    const std::vector<size_t> page = pageOffsets(bytes);
    bytes[page[3] + 40] ^= 1;
    ScratchDir dir;
    const std::string path = dir.put("d.ogg", bytes);

    ASSERT_TRUE(save(path, Edit::Title));
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find(bytes.substr(page[2])), std::string::npos);
    const std::vector<test::TestPage> pages = splitPages(saved);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_FALSE(pages[3].checksumOk);
    TOggVorbis again;
    ASSERT_TRUE(again.ReadFromFile(path));
    EXPECT_EQ(again.Title, "New title");
}

// Bytes on a damaged page (its checksum fails, or it is cut short) that do
// not read as the Vorbis headers are damage, and the refusal says so; "not an
// Ogg Vorbis file" is said of a stream whose pages check.
TEST(OggDamagedPages, AFileWhoseHeadersLieOnADamagedPageIsCalledDamaged) {
    const std::string good = readFile(test::fixturePath("tags.ogg"));
    const std::vector<size_t> page = pageOffsets(good);
    const size_t commentMark = page[1] + 27 + static_cast<uint8_t>(good[page[1] + 26]);
    const struct {
        const char* name;
        std::function<std::string()> bytes;
        const char* reason;
    } cases[] = {
        {"a bit of the identification header's mark",
         [&] {
             std::string b = good;
             b[page[0] + 29] ^= 1;
             return b;
         },
         "the Ogg page numbered 0 is damaged"},
        {"the first page's lacing value",
         [&] {
             std::string b = good;
             b[page[0] + 27] -= 4;
             return b;
         },
         "the Ogg page numbered 0 is damaged"},
        {"the first page cut short", [&] { return good.substr(0, 50); },
         "the Ogg page numbered 0 is damaged"},
        {"a bit of the comment header's mark",
         [&] {
             std::string b = good;
             b[commentMark + 1] ^= 1;
             return b;
         },
         "the Ogg page numbered 1 is damaged"},
        {"a Speex stream", [] { return readFile(test::fixturePath("tags.spx")); }, "not an Ogg Vorbis file"},
        {"no Ogg page", [] { return std::string(4000, 'x'); }, "not an Ogg Vorbis file"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes();
        const std::string path = dir.put("d.ogg", bytes);
        try {
            test::WriteOneField(path, twkNative, tfTitle, "New title");
            ADD_FAILURE() << "saved";
        } catch (const platform::FileError& refusal) {
            EXPECT_NE(refusal.reason().find(c.reason), std::string::npos) << refusal.reason();
        }
        EXPECT_TRUE(readFile(path) == bytes);
    }
}

}  // namespace
}  // namespace sv
