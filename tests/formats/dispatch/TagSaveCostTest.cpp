// What a save writes to stay one change: a tag that fits its area alone is
// written in place, a few bytes; two tags that each change are one new version
// of the file, written once, whether both fit or one must be added.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

TEST(TagSaveCost, TwoChangedTagsAreOneNewVersionAndOneTagAFewBytes) {
    const std::string padded = id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, 2048) + mpegFrames(200);
    const struct {
        const char* name;
        std::string bytes;
        TagField field;
        bool newVersion;
    } cases[] = {
        {"only the ID3v2 tag changes", padded + id3v1Tag("Old"), tfComposer, false},
        {"both tags change in place", padded + id3v1Tag("Old"), tfTitle, true},
        {"an ID3v1 tag is added", padded, tfTitle, true},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("song.mp3", c.bytes);
        const uint64_t inode = platform::identityOfFile(path)->inode;
        StructTags tags = ReadTags(path);
        TagFieldText(tags, c.field) = "New";
        tags.Fields.reset().set(c.field);
        const uint64_t written = BytesWrittenBy([&] { WriteFileTags(path, twkID3v1v2, false, tags); });
        EXPECT_EQ(ReadTags(path, irmID3v2).*kTagFields[c.field].text, "New");
        if (c.newVersion) {
            EXPECT_NE(platform::identityOfFile(path)->inode, inode);
            EXPECT_GE(written, c.bytes.size());
            EXPECT_LT(written, c.bytes.size() + 4096) << "the file is written once";
            EXPECT_EQ(ReadTags(path, irmID3v1).Title, "New");
        } else {
            EXPECT_EQ(platform::identityOfFile(path)->inode, inode);
            EXPECT_LT(written, 4096u);
        }
    }
}

}  // namespace
}  // namespace sv::test
