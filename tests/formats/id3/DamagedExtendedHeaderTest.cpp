// ID3v2 tags that announce an extended header which cannot stand where it
// is (a size field of 0, a tag whose size was zeroed): where the frames begin
// is unknown, so the tag shows as present, and a save is refused with the
// tag named and the file as it was, in every version that has the header.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "Id3FileFixtures.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

constexpr uint8_t kExtendedHeaderFlag = 0x40;

// An extended header of `version` whose size field holds `size` (2.3 counts
// the bytes after the field, 2.4 the whole header), with `flags`.
Bytes extendedHeader(uint8_t version, uint32_t size, uint8_t flags = 0) {
    if (version == 3)
        return bytes(be32(size)) + Bytes{flags, 0, 0, 0, 0, 0};
    return synchsafe(size) + Bytes{1, flags};
}

std::string taggedFile(uint8_t version, const Bytes& extended) {
    return tag(version, extended + frameIn(version, "TIT2", latin1Text("Old title")), 200,
               kExtendedHeaderFlag) +
           silentFrames(8);
}

std::string withTagSizeZeroed(std::string file) {
    return file.replace(6, 4, std::string(4, '\0'));
}

TEST(DamagedExtendedHeader, ASaveIsRefusedNamingTheTagAndTheFileStays) {
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
        const char* shownKind;
    } cases[] = {
        {"2.3, tag size zeroed", withTagSizeZeroed(taggedFile(3, extendedHeader(3, 6))),
         "ID3v2.3 tag: an extended header is announced, but the tag holds no room for one", "No Tags"},
        {"2.4, tag size zeroed", withTagSizeZeroed(taggedFile(4, extendedHeader(4, 6))),
         "ID3v2.4 tag: an extended header is announced, but the tag holds no room for one", "No Tags"},
        {"2.3, size 0", taggedFile(3, extendedHeader(3, 0)),
         "ID3v2.3 tag: the extended header claims 0 bytes, fewer than its fields take", "ID3v2"},
        {"2.4, size 0", taggedFile(4, extendedHeader(4, 0)),
         "ID3v2.4 tag: the extended header claims 0 bytes, fewer than its fields take", "ID3v2"},
        {"2.3, CRC flagged in six bytes", taggedFile(3, extendedHeader(3, 6, 0x80)),
         "ID3v2.3 tag: the extended header claims 6 bytes, fewer than its fields take", "ID3v2"},
        {"2.4, past the tag", taggedFile(4, extendedHeader(4, 5000)),
         "ID3v2.4 tag: the extended header claims 5000 bytes, more than the tag holds", "ID3v2"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("damaged.mp3", c.bytes);
        EXPECT_EQ(TagKindText(ReadShownFile(path).tags.TagKind), c.shownKind);
        for (const TagWriteKind kind : {twkID3v2, twkID3v1v2}) {
            StructTags tags = ReadTags(path);
            tags.Title = "New";
            tags.Fields.reset().set(tfTitle);
            try {
                WriteFileTags(path, kind, false, tags);
                ADD_FAILURE() << "written";
            } catch (const platform::FileError& error) {
                EXPECT_EQ(error.reason(), std::string(c.reason) + "; the file was left unchanged");
            }
            EXPECT_TRUE(readFile(path) == c.bytes);
        }
    }
    // The same tags with a sound extended header are written.
    for (const uint8_t version : {3, 4}) {
        const std::string path = dir.put("sound.mp3", taggedFile(version, extendedHeader(version, 6)));
        EXPECT_EQ(ReadTags(path).Title, "Old title");
        StructTags tags = ReadTags(path);
        tags.Title = "New";
        tags.Fields.reset().set(tfTitle);
        WriteFileTags(path, twkID3v2, false, tags);
        EXPECT_EQ(ReadTags(path).Title, "New");
    }
}

}  // namespace
}  // namespace sv::test
