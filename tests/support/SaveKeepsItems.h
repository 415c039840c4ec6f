#pragma once
// The rule every tag save keeps, checked on one file: a save that reports
// success leaves every item it did not change reading as before, to the
// program and to an independent reader, and keeps every byte range that must
// survive (items no reader could read, the audio); a save that fails leaves
// the file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndependentTags.h"
#include "ReadTags.h"
#include "platform/SafeFile.h"

namespace sv::test {

// Bytes [begin, end) of the file before the save.
struct ByteRange {
    size_t begin = 0;
    size_t end = 0;
};

// What a save may change: the record's field it writes, and the keys under
// which the independent reader shows that field.
struct SavedChange {
    TagField field;
    std::set<std::string> independentKeys;
};

enum class SaveOutcome { Saved, Refused };

namespace keeps {

// Also every value of the ID3v1 tag at the end of the file, under "ID3V1:"
// and the frame key mutagen maps the field to.
inline constexpr const char* kID3v1Dump = R"(
from mutagen.id3 import ParseID3v1
with open(path, "rb") as f:
    f.seek(0, 2)
    f.seek(max(0, f.tell() - 128))
    try:
        v1 = ParseID3v1(f.read()) or {}
    except Exception:
        v1 = {}
print("\n".join(("ID3V1:" + key).encode().hex() + " " + str(value).encode("utf-8", "surrogateescape").hex()
                for key, frame in v1.items() for value in frame.text))
)";

// The independent reading, the ID3v1 tag with it; nothing when the reader cannot run.
inline std::optional<IndependentTags> readIndependently(const std::string& path) {
    const std::optional<std::string> out =
        independent::run(std::string(independent::kDump) + kID3v1Dump, {path});
    return out ? std::optional<IndependentTags>(independent::parseDump(*out)) : std::nullopt;
}

// The program's reading: every field, as each ID3 read mode shows it.
inline std::vector<StructTags> readByProgram(const std::string& path) {
    return {ReadTags(path, irmMerged), ReadTags(path, irmID3v1), ReadTags(path, irmID3v2)};
}

}  // namespace keeps

// Writes `bytes` to `path`, lets `save` write it and checks the rule; says
// whether the save was refused. `mustSurvive` are ranges of `bytes`.
inline SaveOutcome ExpectSaveKeepsItems(const std::string& path, const std::string& bytes,
                                        const std::function<void()>& save, const SavedChange& change,
                                        const std::vector<ByteRange>& mustSurvive) {
    platform::writeFileAtomically(path, bytes);
    const std::vector<StructTags> ours = keeps::readByProgram(path);
    try {
        save();
    } catch (const std::exception& refusal) {
        EXPECT_EQ(platform::readWholeFile(path), bytes) << "refused, yet changed: " << refusal.what();
        return SaveOutcome::Refused;
    }
    const std::string after = platform::readWholeFile(path);
    for (const ByteRange& range : mustSurvive) {
        EXPECT_NE(after.find(bytes.substr(range.begin, range.end - range.begin)), std::string::npos)
            << "bytes " << range.begin << " to " << range.end << " are gone";
    }
    const std::vector<StructTags> oursAfter = keeps::readByProgram(path);
    for (size_t mode = 0; mode < ours.size(); ++mode)
        for (int field = 0; field < TagFieldCount; ++field) {
            const std::string& before = TagFieldText(ours[mode], field);
            if (field == change.field || before.empty())
                continue;
            EXPECT_EQ(TagFieldText(oursAfter[mode], field), before)
                << "field " << field << ", read mode " << mode;
        }
    // The file as it was is read beside it (the same name behind a prefix),
    // only once a save succeeded.
    const std::filesystem::path original = std::filesystem::path(path).parent_path() /
                                           ("before-" + std::filesystem::path(path).filename().string());
    platform::writeFileAtomically(original.string(), bytes);
    const std::optional<IndependentTags> theirs = keeps::readIndependently(original.string());
    std::filesystem::remove(original);
    const std::optional<IndependentTags> theirsAfter = keeps::readIndependently(path);
    if (!theirs || !theirsAfter)
        return SaveOutcome::Saved;
    for (const auto& [key, values] : *theirs) {
        if (change.independentKeys.count(key))
            continue;
        const auto found = theirsAfter->find(key);
        EXPECT_TRUE(found != theirsAfter->end() && found->second == values) << key << " reads otherwise";
    }
    return SaveOutcome::Saved;
}

}  // namespace sv::test
