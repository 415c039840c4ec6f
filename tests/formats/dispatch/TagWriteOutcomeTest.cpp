// A tag write that stops names the tag it was writing, its version where the
// tag has one, and what is on disk: the file as it was, the tags its steps put
// there, or a file someone else changed meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "StreamHeaders.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/TagSave.h"
#include "formats/dispatch/TagWriteAttempt.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

// The reason a save gives for stopping, with `gate` asked before each of its
// writes; "written" when it did not stop.
std::string reasonOfSave(platform::WriteGate gate, const std::function<void()>& save) {
    platform::setWriteGateForTests(gate);
    std::string reason = "written";
    try {
        save();
    } catch (const platform::FileError& error) {
        reason = error.reason();
    }
    platform::setWriteGateForTests(nullptr);
    return reason;
}

std::string refusalOf(const std::string& path, TagWriteKind kind, TagField field, const std::string& value) {
    StructTags tags = ReadTags(path);
    TagFieldText(tags, field) = value;
    tags.Fields.reset().set(field);
    return reasonOfSave(nullptr, [&] { WriteFileTags(path, kind, false, tags); });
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

// A write of both ID3 tags whose disk fails at any of its steps (an ID3v2 tag
// written in place, into its padding, or one that grows): neither tag is
// written, and the reason says the file was left unchanged, as it was, or
// that it is half written until the next read puts its old bytes back.
size_t bytesBeforeTheFailure = 0;

TEST(TagWriteOutcome, AWriteStoppedAtAnyStepLeavesTheFileAndSaysSo) {
    for (const size_t tagSize : {size_t{256}, size_t{0}}) {
        SCOPED_TRACE(tagSize);
        ScratchDir dir;
        const std::string file =
            id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, tagSize) + mpegFrames(4) + id3v1Tag("Old");
        const auto saveTitle = [](const std::string& path) {
            StructTags tags = ReadTags(path);
            tags.Title = "New";
            tags.Fields.reset().set(tfTitle);
            WriteFileTags(path, twkID3v1v2, false, tags);
        };
        const std::vector<uint64_t> stops = StopPointsOf([&] { saveTitle(dir.put("model.mp3", file)); });
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            SCOPED_TRACE(stops[i]);
            const std::string path = dir.put("both.mp3", file);
            bytesBeforeTheFailure = stops[i];
            const std::string reason = reasonOfSave(
                [](size_t step) {
                    if (step > bytesBeforeTheFailure)
                        return false;
                    bytesBeforeTheFailure -= step;
                    return true;
                },
                [&] { saveTitle(path); });
            if (reason.ends_with("; the file was left unchanged")) {
                EXPECT_TRUE(readFile(path) == file);
                continue;
            }
            // A disk that fails for good once the file changed in place takes
            // no old bytes back either: the reason says the file is half
            // written, and the next read, once the disk works, puts them back.
            EXPECT_NE(reason.find("so the file is half written; its old bytes are kept in"),
                      std::string::npos)
                << reason;
            EXPECT_TRUE(ReadAsAReaderDoes(path) == file);
        }
    }
}

// Another program changes the file while a save of both ID3 tags builds its
// new version, before the first tag or after both: the save is refused, and
// says that the file was changed by someone else, neither that tags of this
// save were written nor that it changed the file in part.
std::string changedMeanwhile;
size_t writesBeforeTheChange = 0;

TEST(TagWriteOutcome, ASaveThatWroteNothingDoesNotSayItWrote) {
    ScratchDir dir;
    const std::string file =
        id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}) + mpegFrames(4) + id3v1Tag("Old");
    const auto save = [](const std::string& path) {
        StructTags tags = ReadTags(path);
        tags.Title = "A title longer than the tag";
        tags.Fields.reset().set(tfTitle);
        WriteFileTags(path, twkID3v1v2, false, tags);
    };
    const size_t writes = StopPointsOf([&] { save(dir.put("model.mp3", file)); }).size() - 1;
    for (const size_t before : {size_t{0}, writes - 1}) {
        SCOPED_TRACE(before);
        const std::string path = dir.put("both.mp3", file);
        changedMeanwhile = path;
        writesBeforeTheChange = before;
        const std::string reason = reasonOfSave(
            [](size_t) {
                if (writesBeforeTheChange-- == 0)
                    std::ofstream(changedMeanwhile, std::ios::app) << "another program's bytes";
                return true;
            },
            [&] { save(path); });
        EXPECT_TRUE(
            reason.ends_with("; this save did not change the file, which another save or program changed"))
            << reason;
        EXPECT_EQ(ReadTags(path, irmID3v2).Title, "Old");
    }
}

// What a write stopped by its last step says is on disk, by the steps before
// it that changed the file itself: the tags they wrote or removed there; a
// step that changed nothing is not named.
TEST(TagWriteOutcome, TheOutcomeNamesOnlyTheTagsPutOnDisk) {
    struct Step {
        const char* tag;
        TagChange change;
        bool changesTheFile;
    };
    const struct {
        std::vector<Step> steps;
        const char* outcome;
    } cases[] = {
        {{{"ID3v2.3 tag", TagChange::Write, false}}, "the file was left unchanged"},
        {{{"ID3v2.3 tag", TagChange::Write, true}, {"APE tag", TagChange::Write, false}},
         "only the ID3v2.3 tag was written"},
        {{{"APE tag", TagChange::Write, true}, {"ID3v2.3 tag", TagChange::Write, true}},
         "only the APE tag and the ID3v2.3 tag were written"},
        {{{"ID3v2.3 tag", TagChange::Write, true}, {"APE tag", TagChange::Removal, true}},
         "only the ID3v2.3 tag was written and the APE tag removed"},
        {{{"ID3v2.4 tag", TagChange::Removal, true}}, "only the ID3v2.4 tag was removed"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        const std::string path = dir.put("steps.mp3", mpegFrames(4));
        TagWriteAttempt attempt(path);
        for (const Step& step : c.steps)
            attempt.step(step.tag, step.change, [&] {
                if (step.changesTheFile)
                    platform::writeFileAtomically(path, readFile(path) + step.tag);
            });
        std::string reason;
        try {
            attempt.step("ID3v1 tag", [&] { throw platform::FileError(path, "the disk refused it"); });
        } catch (const TagWriteError& error) {
            reason = error.reason();
        }
        EXPECT_EQ(reason, std::string("ID3v1 tag: the disk refused it; ") + c.outcome);
    }
}

// A save of a file that an earlier save, cut short, may have left half
// written (the journal of its old bytes, which the file records, does not
// check): the windows' save is refused, and the reason says the file may be
// half written, names the journal and says that this save did not write the
// file, which stays as it is.
TEST(TagWriteOutcome, ASaveOfAFileThatMayBeHalfWrittenSaysSo) {
    ScratchDir dir;
    const std::string file =
        id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, 256) + mpegFrames(40) + id3v1Tag("Old");
    const auto saveTitle = [](const std::string& path, const std::string& title) {
        StructTags tags = ReadTags(path);
        tags.Title = title;
        tags.Fields.reset().set(tfTitle);
        SaveFileTags(path, {.asked = TagsAsked::ShownTags, .full = &tags});
    };
    const size_t done = LastStepThatWritesOf([&] { saveTitle(dir.put("model.mp3", file), "New"); });
    const std::string path = dir.put("song.mp3", file);
    ASSERT_EQ(StopBeforeStep(done, [&] { saveTitle(path, "New"); }), true);
    std::string journal;
    for (const auto& entry : std::filesystem::directory_iterator(dir.dir()))
        if (platform::IsNewFileOf(path, entry.path().string()))
            journal = entry.path().string();
    ASSERT_FALSE(journal.empty());
    std::fstream(journal, std::ios::in | std::ios::out | std::ios::binary).seekp(100).put('!');
    const std::string left = readFile(path);
    const std::string reason = reasonOfSave(nullptr, [&] { saveTitle(path, "Other"); });
    EXPECT_NE(reason.find("the file may be half written"), std::string::npos) << reason;
    EXPECT_NE(reason.find(journal), std::string::npos) << reason;
    EXPECT_TRUE(reason.ends_with("; this save did not write the file")) << reason;
    EXPECT_TRUE(readFile(path) == left);
}

}  // namespace
}  // namespace sv::test
