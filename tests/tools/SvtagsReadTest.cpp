// The developer tool's read output: one JSON object per file, keyed by the
// fields' stable names, which scripts reading it rely on.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "SvtagsOutput.h"
#include "VorbisFixtures.h"

namespace sv::test {
namespace {

TEST(SvtagsRead, NamesEveryFieldInOrder) {
    ScratchDir dir;
    const std::string audio = readFile(std::string(SV_TEST_FIXTURES) + "/formats2/mono.wv");
    const std::string path = dir.put("a.wv", audio + apeTag({{"Title", "Old"}, {"Artist", "Someone"}}));

    const std::string out = SvtagsOutput("read " + path);
    std::vector<std::string> keys;
    const std::regex key("\"([A-Za-z]+)\": ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    const std::vector<std::string> expected = {
        "path",      "Artist",  "Title",    "Album",        "Year",       "Track",
        "Genre",     "Comment", "Composer", "OrigArtist",   "Copyright",  "URL",
        "EncodedBy", "Lyrics",  "Pictures", "PictureDescs", "RatingText", "RatingStars",
        "TagKind",   "HasTag",  "SizeMB",   "BitRate",      "SampleRate", "Duration"};
    EXPECT_EQ(keys, expected);
    EXPECT_NE(out.find("\"Title\": \"Old\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"Artist\": \"Someone\""), std::string::npos) << out;
}

}  // namespace
}  // namespace sv::test
