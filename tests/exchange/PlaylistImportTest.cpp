/*
 * Checks how a playlist becomes catalog rows, either straight from the list's own texts with
 * FillRowsFromPlaylist or through the job, ImportPlaylistFiles, which reads the files too. Both
 * return how many rows were filled and how many files the list named, two numbers that differ when
 * missing files are skipped. Rows start below the header, and a grid used again takes the row
 * count of the latest list.
 */
#include "exchange/PlaylistImport.h"

#include <gtest/gtest.h>

#include "FakeJobViews.h"
#include "HeldTagFile.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "platform/Encoding.h"

using namespace sv;

namespace {

// Starts with the byte order mark FF FE and puts the low byte of each unit first, so ä, U+00E4,
// becomes E4 00.
std::string Utf16LE(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : platform::utf8ToUtf16(utf8)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(PlaylistImport, DirectFillTakesTheListsTextsAndSkipsMissingFilesWhenAsked) {
    TempTree tree("import");
    const std::string a = tree.file("a.mp3", "x");
    tree.file("c.mp3", "x");
    const std::string list = tree.path("list.m3u");
    const MemoryByteSource m3u(
        "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\na.mp3\r\n#EXTINF:1,Gone - Away\r\nb.mp3\r\n"
        "#EXTINF:2,Third\r\nc.mp3\r\n");
    platform::StringGrid sg(CatalogMasterColumnCount, 2);
    // With the last argument true, b.mp3 is left out because it is not on disk: three files named,
    // two filled, and c.mp3 moves up to row 2. With false, further down, b.mp3 keeps that row.
    const PlaylistRows existing = FillRowsFromPlaylist(sg, PlaylistKind::M3U, m3u, list, true);
    EXPECT_EQ(existing.filled, 2);
    EXPECT_EQ(existing.named, 3u);
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(sg.cell(ccArtist, 1), "Artist");
    EXPECT_EQ(sg.cell(ccTitle, 1), "Title");
    // 215 seconds are 3 * 60 + 35.
    EXPECT_EQ(sg.cell(ccDuration, 1), "3:35");
    EXPECT_EQ(sg.cell(ccFilePath, 1), tree.root());
    EXPECT_EQ(sg.cell(ccFileName, 2), "c.mp3");
    EXPECT_EQ(sg.cell(ccFileSize, 1), "");
    EXPECT_EQ(sg.cell(ccBitrate, 1), "");

    EXPECT_EQ(FillRowsFromPlaylist(sg, PlaylistKind::M3U, m3u, list, false).filled, 3);
    EXPECT_EQ(sg.cell(ccFileName, 2), "b.mp3");

    // A list saved in UTF-16 by a Windows program.
    const std::string utf16 =
        Utf16LE("<?wpl version=\"1.0\"?>\r\n<smil>\r\n<media src=\"a.mp3\"/>\r\n</smil>\r\n");
    const MemoryByteSource wpl(utf16);
    EXPECT_EQ(FillRowsFromPlaylist(sg, PlaylistKind::Wpl, wpl, tree.path("l.wpl"), false).filled, 1);
    EXPECT_EQ(sg.rowCount(), 2);
    // Folder and name join without a separator, so the folder cell must end with its own.
    EXPECT_EQ(sg.cell(ccFilePath, 1) + sg.cell(ccFileName, 1), a);
    for (const auto& [col, text] : {std::pair{ccBitrate, "0"}, std::pair{ccFrequency, "0"},
                                    std::pair{ccDuration, "0:00"}, std::pair{ccFileSize, "0,00 MB"}})
        EXPECT_EQ(sg.cell(col, 1), text);
}

// A list that names no file is told, so that the catalog stays; a UTF-16
// list read as 8-bit text once named none.
TEST(PlaylistImport, TheEntriesAListNamesAreCounted) {
    // The PLS case with three File lines has no titles, lengths or NumberOfEntries and still names
    // three files, so this count does not depend on complete entries. None of the files need to
    // exist, as missing ones are not skipped here.
    const struct {
        PlaylistKind form;
        std::string bytes;
        std::size_t entries;
    } lists[] = {
        {PlaylistKind::M3U, "", 0},
        {PlaylistKind::M3U, "#EXTM3U\r\n#EXTINF:1,Only Info\r\n\r\n", 0},
        {PlaylistKind::Pls, "[playlist]\r\nNumberOfEntries=3\r\nTitle1=No File\r\n", 0},
        {PlaylistKind::Wpl, "<smil><body></body></smil>", 0},
        {PlaylistKind::M3U, Utf16LE("#EXTM3U\r\n#EXTINF:1,Ä\r\nä.mp3\r\nb.mp3\r\n"), 2},
        {PlaylistKind::Pls, Utf16LE("[playlist]\r\nFile1=a.mp3\r\nFile2=b.mp3\r\nFile3=c.mp3\r\n"), 3},
        {PlaylistKind::Wpl, Utf16LE("<smil><media src=\"a.mp3\"/>\r\n<media src=\"b.mp3\"/></smil>"), 2},
    };
    platform::StringGrid sg(CatalogMasterColumnCount, 2);
    for (const auto& list : lists)
        EXPECT_EQ(FillRowsFromPlaylist(sg, list.form, MemoryByteSource(list.bytes), "/l/x", false).named,
                  list.entries)
            << list.bytes;
}

TEST(PlaylistImport, TheJobReadsEachFileAndStopEndsTheReadingAtOnce) {
    TempTree tree("import");
    std::string m3u = "#EXTM3U\n";
    for (int i = 0; i < 10; ++i) {
        tree.file("f" + std::to_string(i) + ".mp3", "not audio");
        // The missing file comes second in the list, so row 2 shows whether it was skipped: f1.mp3
        // if so, missing.mp3 if not.
        m3u += "f" + std::to_string(i) + ".mp3\n" + (i == 0 ? "missing.mp3\n" : "");
    }
    const MemoryByteSource list(m3u);
    const std::string path = tree.path("list.m3u");
    platform::StringGrid sg(CatalogMasterColumnCount, 5);
    const PlaylistRows existing =
        ImportPlaylistFiles(sg, PlaylistKind::M3U, list, path, true, CellFormat{}, {});
    EXPECT_EQ(existing.filled, 10);
    EXPECT_EQ(existing.named, 11u);
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the job lets go of the last file it read";
    EXPECT_EQ(sg.rowCount(), 11);
    EXPECT_EQ(sg.cell(ccFileName, 2), "f1.mp3");
    // The file that cannot be opened still gets its row, which makes 11.
    EXPECT_EQ(ImportPlaylistFiles(sg, PlaylistKind::M3U, list, path, false, CellFormat{}, {}).filled, 11);
    EXPECT_EQ(sg.cell(ccFileName, 2), "missing.mp3");

    test::FakeJobView stopping;
    // Stops at the first step, while files are still left to read; the import must end with
    // ImportStopped and hold no file open afterwards.
    stopping.cancelAtStep = 0;
    ReadProgress progress(stopping);
    EXPECT_THROW(ImportPlaylistFiles(sg, PlaylistKind::M3U, list, path, true, CellFormat{}, progress.Steps()),
                 ImportStopped);
    EXPECT_FALSE(test::ID3ComponentsHoldAFile());
}

}  // namespace
