/*
 * Drops files and folders built in a scratch folder onto a catalog grid and checks which rows
 * appear, in what order, and which calls reach the view. Each drop test starts from the empty
 * catalog, hands a list of paths to AddDroppedFiles and reads the grid back as short texts
 * relative to the scratch folder. The last test works one level lower, on the file search and the
 * sub-folder listing. FileTypeEnabled is global and outlives a test, so the tests that depend on
 * it set it themselves first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeJobViews.h"
#include "HeldTagFile.h"
#include "JobFiles.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/AddDroppedFiles.h"

using namespace sv;
using platform::StringGrid;

namespace {

// The catalog's rows as "folder-relative path" texts.
std::vector<std::string> Rows(const StringGrid& sg, const std::string& base) {
    std::vector<std::string> rows;
    // Row 0 is the header. A path outside the base stays whole, so a stray row shows up in the
    // comparison instead of being cut short.
    for (int r = 1; r < sg.rowCount(); ++r) {
        std::string path = sg.cell(ccFilePath, r) + sg.cell(ccFileName, r);
        rows.push_back(path.starts_with(base) ? path.substr(base.size()) : path);
    }
    return rows;
}

// Empty means the header plus one blank row, not the header alone. The first file added has to
// fill that blank row; otherwise Rows would return an empty text ahead of it.
StringGrid EmptyCatalog() {
    return StringGrid(CatalogMasterColumnCount, 2);
}

}  // namespace

TEST(AddDroppedFiles, LooseFilesFirstThenTheFilesOfEveryFolderBelowTheDroppedOnes) {
    test::ScratchFolder scratch;
    const std::string base = scratch.folder();
    const std::string loose = scratch.write("loose.mp3", "x", "other");
    scratch.write("a2.ogg", "x", "A");
    scratch.write("A1.MP3", "x", "A");
    scratch.write("notes.txt", "x", "A");
    scratch.write("b.wv", "x", "A/B");
    scratch.write("c.flac", "x", "A/B/C");
    scratch.folder("Empty");
    FileTypeEnabled.fill(false);  // the drop looks for every type whatever the last scan used

    StringGrid sg = EmptyCatalog();
    test::FakeDropView view;
    // The list mixes a folder without its closing slash, a file, an empty folder with the slash
    // and a path that is not audio. The loose file comes second here but gets the first row.
    AddDroppedFiles(sg, {base + "A", loose, base + "Empty/", base + "other/readme.txt"}, CellFormat{}, view);

    EXPECT_EQ(Rows(sg, base), (std::vector<std::string>{"other/loose.mp3", "A/A1.MP3", "A/a2.ogg", "A/B/b.wv",
                                                        "A/B/C/c.flac"}));
    EXPECT_EQ(view.counters, std::vector<int>{0});
    EXPECT_EQ(view.tagPhases, 1);
    EXPECT_EQ(view.ends, 1);
}

TEST(AddDroppedFiles, OneDroppedFileIsAddedOrReportedAsUnsupported) {
    test::ScratchFolder scratch;
    const std::string base = scratch.folder();
    StringGrid sg = EmptyCatalog();
    test::FakeDropView view;
    AddDroppedFiles(sg, {scratch.write("one.mp3", test::HeldTagMp3Bytes())}, CellFormat{}, view);
    EXPECT_EQ(Rows(sg, base), std::vector<std::string>{"one.mp3"});
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the drop lets go of the last file it read";

    AddDroppedFiles(sg, {scratch.write("two.mp3", "x")}, CellFormat{}, view);
    EXPECT_EQ(Rows(sg, base), (std::vector<std::string>{"one.mp3", "two.mp3"}));

    AddDroppedFiles(sg, {scratch.write("list.txt", "x")}, CellFormat{}, view);
    // The header and two files: the text file got no row. The view is shared by the three drops,
    // so its end count reaches 3, the unsupported drop included.
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(view.unsupported, 1);
    EXPECT_EQ(view.ends, 3);
}

TEST(AddDroppedFiles, FolderWithoutAudioAddsNothing) {
    test::ScratchFolder scratch;
    scratch.write("readme.txt", "x", "docs");
    StringGrid sg = EmptyCatalog();
    test::FakeDropView view;
    AddDroppedFiles(sg, {scratch.folder("docs")}, CellFormat{}, view);
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.cell(ccFileName, 1), "");
    EXPECT_EQ(view.ends, 1);
}

TEST(AudioDiscovery, FilesOfAFolderAreOneSortedListEachFileOnce) {
    test::ScratchFolder scratch;
    const std::string folder = scratch.folder("m");
    for (const char* name : {"b.mp3", "A.ogg", "c.MP3", "d.flac", "e.wav"}) scratch.write(name, "x", "m");
    FileTypeEnabled.fill(false);
    // WAV stays off, so e.wav lies in the folder but must be missing from the result.
    FileTypeEnabled[aftMp3] = FileTypeEnabled[aftOgg] = FileTypeEnabled[aftFlac] = true;
    std::vector<std::string> found;
    FindAudioFiles({folder}, found);
    EXPECT_EQ(found, (std::vector<std::string>{folder + "A.ogg", folder + "b.mp3", folder + "c.MP3",
                                               folder + "d.flac"}));

    // The "x" already in each list shows that found folders are put in front of what the list
    // held. The second call drops the closing slash and must give the same list.
    std::vector<std::string> withDelimiter{"x"};
    std::vector<std::string> without{"x"};
    scratch.folder("m/sub/deeper");
    ListSubFolders(folder, withDelimiter);
    ListSubFolders(folder.substr(0, folder.size() - 1), without);
    EXPECT_EQ(withDelimiter, without);
    EXPECT_EQ(withDelimiter, (std::vector<std::string>{folder + "sub/", folder + "sub/deeper/", "x"}));
}
