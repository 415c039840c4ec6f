#include "exchange/PlaylistImport.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "catalog/CatalogColumn.h"

using namespace sv;

namespace {

class CancelAfter : public TimerJobView {
  public:
    explicit CancelAfter(int steps) : left_(steps) {}
    void Step(int, int) override { --left_; }
    void ShowItem(const std::string&) override {}
    void ShowCounter(int, int) override {}
    bool Cancelled() const override { return left_ <= 0; }

  private:
    int left_;
};

TEST(PlaylistImport, DirectFillTakesTheListsTextsAndSkipsMissingFilesWhenAsked) {
    TempTree tree("import");
    const std::string a = tree.file("a.mp3", "x");
    tree.file("c.mp3", "x");
    const std::string list = tree.path("list.m3u");
    const auto entries = ReadPlaylistEntries(
        PlaylistForm::M3U, list,
        SplitPlaylistLines(
            "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\na.mp3\r\n#EXTINF:1,Gone - Away\r\nb.mp3\r\n"
            "#EXTINF:2,Third\r\nc.mp3\r\n"));
    platform::StringGrid sg(CatalogFileColumnCount, 2);
    EXPECT_EQ(FillRowsFromEntries(sg, entries, PlaylistForm::M3U, true), 2);
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(sg.cell(ccArtist, 1), "Artist");
    EXPECT_EQ(sg.cell(ccTitle, 1), "Title");
    EXPECT_EQ(sg.cell(ccDuration, 1), "3:35");
    EXPECT_EQ(sg.cell(ccFilePath, 1), tree.root());
    EXPECT_EQ(sg.cell(ccFileName, 2), "c.mp3");
    EXPECT_EQ(sg.cell(ccFileSize, 1), "");
    EXPECT_EQ(sg.cell(ccBitrate, 1), "");

    EXPECT_EQ(FillRowsFromEntries(sg, entries, PlaylistForm::M3U, false), 3);
    EXPECT_EQ(sg.cell(ccFileName, 2), "b.mp3");

    const auto wpl = ReadPlaylistEntries(
        PlaylistForm::Wpl, tree.path("l.wpl"),
        SplitPlaylistLines("<?wpl version=\"1.0\"?>\n<smil>\n<media src=\"a.mp3\"/>\n</smil>\n"));
    EXPECT_EQ(FillRowsFromEntries(sg, wpl, PlaylistForm::Wpl, false), 1);
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.cell(ccFilePath, 1) + sg.cell(ccFileName, 1), a);
    for (const auto& [col, text] : {std::pair{ccBitrate, "0"}, std::pair{ccFrequency, "0"},
                                    std::pair{ccDuration, "0:00"}, std::pair{ccFileSize, "0,00 MB"}})
        EXPECT_EQ(sg.cell(col, 1), text);
}

TEST(PlaylistImport, TheJobReadsEachFileAndStopsWhenCancelled) {
    TempTree tree("import");
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) files.push_back(tree.file("f" + std::to_string(i) + ".mp3", "not audio"));
    files.insert(files.begin() + 1, tree.path("missing.mp3"));
    platform::StringGrid sg(CatalogFileColumnCount, 5);
    CancelAfter never(1000);
    EXPECT_EQ(ImportPlaylistFiles(sg, files, true, CellFormat{}, never), 10);
    EXPECT_EQ(sg.rowCount(), 11);
    EXPECT_EQ(sg.cell(ccFileName, 2), "f1.mp3");
    EXPECT_EQ(ImportPlaylistFiles(sg, files, false, CellFormat{}, never), 11);
    EXPECT_EQ(sg.cell(ccFileName, 2), "missing.mp3");

    CancelAfter first(1);
    EXPECT_EQ(ImportPlaylistFiles(sg, files, true, CellFormat{}, first), 1);
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.cell(ccFileName, 1), "f0.mp3");
}

}  // namespace
