// A write of the fields a caller changed, on files whose fields hold several
// values as other taggers write them: the changed field is replaced whole and
// stored as several values where the format keeps them (the comment stays one
// text), every other field keeps all its values, read by another tag library.
#include <gtest/gtest.h>

#include "EveryFormatFiles.h"
#include "IndependentTags.h"
#include "ReadTags.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"

namespace sv::test {
namespace {

// The names another tag library gives the artist and the comment.
bool IsArtist(const std::string& name) {
    return name == "ID3:TPE1" || name == "APE:ARTIST" || name == "VORBIS:ARTIST" || name == "ASF:AUTHOR";
}

bool IsComment(const std::string& name) {
    return name.starts_with("ID3:COMM") || name == "APE:COMMENT" || name == "VORBIS:COMMENT" ||
           name == "ASF:DESCRIPTION";
}

std::optional<TagWriteKind> OwnKind(const std::string& extension) {
    const WritableTags takes = WritableTagsOf(extension);
    if (takes.native)
        return twkNative;
    if (takes.id3v2)
        return twkID3v2;
    if (takes.ape)
        return twkAPE;
    return std::nullopt;
}

TEST(SeveralValues, AnEditedFieldIsReplacedWholeAndTheOthersKeepEveryValue) {
    const EveryFormatFiles files("song", true);
    for (const FormatFile& file : files.files()) {
        const std::optional<TagWriteKind> kind = OwnKind(file.extension);
        if (!kind)
            continue;
        SCOPED_TRACE(file.path);
        const std::optional<IndependentTags> before = ReadIndependently(file.path);
        if (!before)
            GTEST_SKIP() << "another tag library (python3-mutagen) is not installed";
        StructTags tags;
        ResetTags(tags);
        tags.Artist = "X; Y";
        tags.Comment = "one; two";
        tags.Fields = TagFieldSet().set(tfArtist).set(tfComment);
        WriteFileTags(file.path, *kind, false, tags);

        IndependentTags after = *ReadIndependently(file.path);
        IndependentTags kept = *before;
        bool artist = false, comment = false;
        for (auto it = after.begin(); it != after.end();) {
            if (IsArtist(it->first)) {
                EXPECT_EQ(it->second, (std::vector<std::string>{"X", "Y"})) << it->first;
                artist = true;
            } else if (IsComment(it->first)) {
                EXPECT_EQ(it->second, std::vector<std::string>{"one; two"}) << it->first;
                comment = true;
            } else {
                ++it;
                continue;
            }
            kept.erase(it->first);
            it = after.erase(it);
        }
        std::erase_if(kept,
                      [](const auto& entry) { return IsArtist(entry.first) || IsComment(entry.first); });
        EXPECT_TRUE(artist && comment);
        EXPECT_EQ(after, kept);
        // The program's own reader shows what was typed.
        const StructTags back = test::ReadTags(file.path, irmID3v2);
        if (file.extension == ".mp3" || file.extension == ".wma") {
            EXPECT_EQ(back.Artist, "X; Y");
        }
    }
}

}  // namespace
}  // namespace sv::test
