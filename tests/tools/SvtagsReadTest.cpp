// The developer tool's read output: one JSON object per file, keyed by the
// fields' stable names, which scripts reading it rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
    const std::string audio = readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/mono.wv");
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

// A catalog whose one cell line (the lyrics) is 256 MB: `svtags catalog`
// loads its one row and saves the cell back whole.
TEST(SvtagsCatalog, ACatalogOfOneLongCellLineLoadsAndSavesWhole) {
    ScratchDir dir;
    constexpr std::size_t CellBytes = std::size_t{256} << 20;
    const std::string path = dir.path("long.svl");
    {
        std::ofstream out(path, std::ios::binary);
        out << "25,2\r\n20,1,a.mp3\r\n21,1,/music/\r\n12,1,";
        const std::string piece(1u << 20, 'x');
        for (std::size_t written = 0; written < CellBytes; written += piece.size()) out << piece;
        out << "\r\n";
    }
    const std::string copy = dir.path("copy.svl");
    const std::string out = SvtagsOutput("catalog " + path + " --save " + copy);
    EXPECT_NE(out.find("\"items\": 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"damaged\": false"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    std::ifstream saved(copy, std::ios::binary);
    std::string line;
    std::size_t longest = 0;
    while (std::getline(saved, line)) longest = std::max(longest, line.size());
    EXPECT_EQ(longest, std::string("12,1,").size() + CellBytes + 1);  // with its CR
}

}  // namespace
}  // namespace sv::test
