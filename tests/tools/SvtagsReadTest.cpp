// The developer tool's read output: one JSON object per file, keyed by the
// fields' stable names, which scripts reading it rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "VorbisFixtures.h"

namespace sv::test {
namespace {

std::string svtagsOutput(const std::string& arguments) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen((std::string(SV_SVTAGS) + " " + arguments + " 2>/dev/null").c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

TEST(SvtagsRead, NamesEveryFieldInOrder) {
    ScratchDir dir;
    const std::string audio = readFile(std::string(SV_TEST_FIXTURES) + "/formats2/mono.wv");
    const std::string path = dir.put("a.wv", audio + apeTag({{"Title", "Old"}, {"Artist", "Someone"}}));

    const std::string out = svtagsOutput("read " + path);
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
