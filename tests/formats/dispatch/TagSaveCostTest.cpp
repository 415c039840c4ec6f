// What a save writes to stay one change: the bytes of the tags that change and
// their old bytes beside the file, once, whether one tag changes or two at the
// two ends of the file, whether the file has one name or two, and however far
// a title edit moves the frames behind it within the padding; never a copy of
// the file while every tag fits where it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

TEST(TagSaveCost, ASaveWritesTheTagsThatChangeAndTheirOldBytesNeverTheFile) {
    const std::string padded = id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, 2048) + mpegFrames(200);
    const std::string picture = std::string("\0image/jpeg\0\3\0", 14) + std::string(200000, 'p');
    const std::string pictureLast = id3v2Tag(3,
                                             {{"TIT2", std::string(1, '\0') + "Old"},
                                              {"TPE1", std::string(1, '\0') + "Artist"},
                                              {"APIC", std::string(picture.data(), picture.size())}},
                                             picture.size() + 4096) +
                                    mpegFrames(200);
    const struct {
        const char* name;
        std::string bytes;
        TagField field;
        bool secondName;
        uint64_t changes;  // about the bytes of the file that change
    } cases[] = {
        {"only the ID3v2 tag changes", padded + id3v1Tag("Old"), tfComposer, false, 100},
        {"both tags change", padded + id3v1Tag("Old"), tfTitle, false, 200},
        {"both tags change, the file has two names", padded + id3v1Tag("Old"), tfTitle, true, 200},
        {"an ID3v1 tag is added", padded, tfTitle, false, 200},
        {"a title edit moves the picture behind it", pictureLast + id3v1Tag("Old"), tfTitle, false, 200050},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("song.mp3", c.bytes);
        const std::string second = path + " second name.mp3";
        ::unlink(second.c_str());
        if (c.secondName) {
            ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
        }
        const uint64_t inode = platform::identityOfFile(path)->inode;
        StructTags tags = ReadTags(path);
        TagFieldText(tags, c.field) = c.field == tfTitle ? "A longer new title" : "New";
        tags.Fields.reset().set(c.field);
        const uint64_t written = BytesWrittenBy([&] { WriteFileTags(path, twkID3v1v2, false, tags); });
        EXPECT_EQ(ReadTags(path, irmID3v2).*kTagFields[c.field].text, TagFieldText(tags, c.field));
        if (c.field == tfTitle) {
            EXPECT_EQ(ReadTags(path, irmID3v1).Title, "A longer new title");
        }
        EXPECT_EQ(platform::identityOfFile(path)->inode, inode) << "changed in place";
        EXPECT_LT(written, 2 * c.changes + 1024) << "the changed bytes and their old ones";
        if (c.secondName) {
            EXPECT_EQ(readFile(second), readFile(path));
        }
    }
}

}  // namespace
}  // namespace sv::test
