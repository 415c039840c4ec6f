// A tag write that stops names the tag it was writing, its version where the
// tag has one, and what became of the file: left unchanged, or which tags of
// the write were written before it stopped.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "StreamHeaders.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

std::string refusalOf(const std::string& path, TagWriteKind kind, TagField field, const std::string& value) {
    StructTags tags = ReadTags(path);
    TagFieldText(tags, field) = value;
    tags.Fields.reset().set(field);
    try {
        WriteFileTags(path, kind, false, tags);
    } catch (const platform::FileError& error) {
        return error.reason();
    }
    return "written";
}

TEST(TagWriteOutcome, ARefusalNamesTheTagByItsVersion) {
    // A tag whose size claims more than the file holds is read as far as it goes, and not written.
    std::string v22 = id3v2Tag(2, {{"TT2", std::string(1, '\0') + "Title"}}) + mpegFrames(4);
    v22.replace(6, 4, syncsafe32(100000));
    const std::string v24 = id3v2Tag(4, {{"TIT2", std::string(1, '\0') + "Title"}}) + mpegFrames(4);
    MonkeyNew monkey;
    std::string ape = apeTag({{"Title", "Title"}});
    ape.replace(ape.size() - 20, 4, le32(100000));  // the footer's size
    const struct {
        const char* name;
        std::string bytes;
        TagWriteKind kind;
        TagField field;
        const char* value;
        const char* reason;
    } cases[] = {
        {"a.mp3", v22, twkID3v2, tfTitle, "New", "ID3v2.2 tag: the ID3v2 tag claims 100000 bytes"},
        {"b.mp3", v24, twkID3v2, tfYear, "2004-13",
         "ID3v2.4 tag: the year \"2004-13\" is no date of an ID3v2.4 tag; the file was left unchanged"},
        {"c.ape", monkeyNewHeader(monkey) + std::string(3000, 'a') + ape, twkNative, tfTitle, "New",
         "APE tag: the APE tag claims 100000 bytes"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put(c.name, c.bytes);
        const std::string reason = refusalOf(path, c.kind, c.field, c.value);
        EXPECT_TRUE(reason.starts_with(c.reason) && reason.ends_with("; the file was left unchanged"))
            << reason;
        EXPECT_TRUE(readFile(path) == c.bytes);
    }
}

// A write of both ID3 tags whose second step fails (the disk refuses the
// ID3v1 tag's bytes): an ID3v2 tag written in place (into its padding) stays
// written, and the reason says so; one that needed a new version of the file
// goes with the save, which leaves the file as it was.
TEST(TagWriteOutcome, AWriteStoppedAfterOneTagSaysWhatBecameOfTheFile) {
    struct Case {
        size_t tagSize;  // 0: no padding
        const char* outcome;
        const char* id3v2Title;
    };
    for (const Case& c : {Case{256, "; only the ID3v2.3 tag was written", "New"},
                          Case{0, "; the file was left unchanged", "Old"}}) {
        SCOPED_TRACE(c.outcome);
        ScratchDir dir;
        const std::string file = id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, c.tagSize) +
                                 mpegFrames(4) + id3v1Tag("Old");
        const auto saveTitle = [](const std::string& path, TagWriteKind kind) {
            StructTags tags = ReadTags(path);
            tags.Title = "New";
            tags.Fields.reset().set(tfTitle);
            WriteFileTags(path, kind, false, tags);
        };
        gatedBytes = BytesWrittenBy([&] { saveTitle(dir.put("model.mp3", file), twkID3v2); });
        const std::string path = dir.put("both.mp3", file);
        platform::setWriteGateForTests([](size_t step) {
            if (step > gatedBytes)
                return false;
            gatedBytes -= step;
            return true;
        });
        std::string reason = "written";
        try {
            saveTitle(path, twkID3v1v2);
        } catch (const platform::FileError& error) {
            reason = error.reason();
        }
        platform::setWriteGateForTests(nullptr);
        EXPECT_TRUE(reason.starts_with("ID3v1 tag: ") && reason.ends_with(c.outcome)) << reason;
        EXPECT_EQ(ReadTags(path, irmID3v2).Title, c.id3v2Title);
        EXPECT_EQ(ReadTags(path, irmID3v1).Title, "Old");
    }
}

}  // namespace
}  // namespace sv::test
