/*
 * Checks the search that turns starting folders into a list of audio files, on real folder trees
 * made for each test. The search has four steps: a walk lists the folders below a start, the list
 * is sorted, folders reached twice are dropped, and files of the enabled types are gathered folder
 * by folder. Steps are tested alone first, and a later test runs them together, with and without
 * the listings the walk kept. Which types count is global state in FileTypeEnabled, so tests set
 * it before searching and the fixture restores it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DeepFolder.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "catalog/AudioFileDiscovery.h"
#include "formats/dispatch/AudioFileTypes.h"

using namespace sv;

namespace {

using Paths = std::vector<std::string>;

// The paths below the tree's root, for readable expectations.
Paths Relative(const TempTree& tree, const Paths& paths) {
    // A path outside the root keeps its full text behind "outside:", so it cannot equal an
    // expected relative path and shows up whole in a failure.
    Paths relative;
    for (const std::string& path : paths)
        relative.push_back(path.starts_with(tree.root()) ? path.substr(tree.root().size())
                                                         : "outside:" + path);
    return relative;
}

void EnableOnly(std::initializer_list<AudioFileType> types) {
    FileTypeEnabled.fill(false);
    for (AudioFileType type : types) FileTypeEnabled[type] = true;
}

class AudioFileDiscovery : public ::testing::Test {
  protected:
    // FileTypeEnabled outlives a test, so a narrowed selection would leak into whatever runs next
    // in the same process.
    void TearDown() override { EnableAllFileTypes(); }
};

TEST_F(AudioFileDiscovery, OneSortedListPerFolderOfRegularFilesOnly) {
    TempTree tree("found");
    for (const char* name : {"b.mp3", "A.ogg", "c.MP3", "X.MP3", ".hidden.mp3", "song.flac", "song.fla",
                             "notes.txt", "d.wma", "e.wav"})
        tree.file(name);
    // A folder with an audio file's name must not be taken for a file. The song inside it is not
    // found either, because FindAudioFiles searches the given folders without going below them.
    tree.folder("folder.mp3");
    tree.file("folder.mp3/inner.mp3");
    // Odd names: a byte that is no UTF-8, a line break.
    tree.file("z\xE9.mp3");
    tree.file("y\nline.mp3");

    // The order ignores case: b.mp3, c.MP3, X.MP3, where byte order would put X.MP3 before b.mp3.
    // The flac type covers .fla as well, and with no type enabled nothing is found.
    const struct {
        std::initializer_list<AudioFileType> types;
        Paths expected;
    } cases[] = {
        {{aftMp3, aftOgg}, {".hidden.mp3", "A.ogg", "b.mp3", "c.MP3", "X.MP3", "y\nline.mp3", "z\xE9.mp3"}},
        {{aftMp3, aftWma}, {".hidden.mp3", "b.mp3", "c.MP3", "d.wma", "X.MP3", "y\nline.mp3", "z\xE9.mp3"}},
        {{aftFlac}, {"song.fla", "song.flac"}},
        {{aftWav}, {"e.wav"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EnableOnly(c.types);
        Paths found;
        FindAudioFiles({tree.root()}, found);
        EXPECT_EQ(Relative(tree, found), c.expected);
    }
}

TEST_F(AudioFileDiscovery, AddableSearchNeverTakesWaveCdOrTwinVq) {
    TempTree tree("addable");
    for (const char* name : {"a.wav", "b.cda", "c.vqf", "d.mp3", "e.wv"}) tree.file(name);
    EnableAllFileTypes();
    Paths found;
    FindAddableAudioFiles({tree.root()}, found);
    EXPECT_EQ(Relative(tree, found), (Paths{"d.mp3", "e.wv"}));

    EnableOnly({aftWav});
    found.clear();
    FindAddableAudioFiles({tree.root()}, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(AudioFileDiscovery, FoldersKeepTheirGivenOrderAndNamesDifferingInCaseAreTwoFiles) {
    TempTree tree("order");
    tree.file("Z/song.mp3");
    tree.file("Z/Song.mp3");
    tree.file("A/a.mp3");
    EnableAllFileTypes();
    Paths found;
    // Sorting works within a folder, so Z stays ahead of A as given. Song.mp3 and song.mp3 tie
    // when case is ignored, and byte order then puts the capital first.
    FindAudioFiles({tree.path("Z"), tree.path("A/")}, found);
    EXPECT_EQ(Relative(tree, found), (Paths{"Z/Song.mp3", "Z/song.mp3", "A/a.mp3"}));
}

TEST_F(AudioFileDiscovery, SortPathListIgnoresCaseForOrderOnlyAndDropsExactRepeats) {
    Paths paths{"/m/b.mp3", "/m/A.mp3", "/m/a.mp3", "/m/b.mp3", "/m/C.mp3"};
    SortPathList(paths);
    EXPECT_EQ(paths, (Paths{"/m/A.mp3", "/m/a.mp3", "/m/b.mp3", "/m/C.mp3"}));
}

TEST_F(AudioFileDiscovery, ListSubFoldersSortsEveryLevelWithOrWithoutTrailingDelimiter) {
    TempTree tree("subfolders");
    for (const char* folder : {"b/deep/deeper", "A", "c", ".hidden"}) tree.folder(folder);
    tree.file("c/file.mp3");

    // The entry already in the list shows that ListSubFolders appends to it rather than starting
    // it afresh.
    Paths withDelimiter{"/first/"};
    ListSubFolders(tree.root(), withDelimiter);
    Paths withoutDelimiter;
    ListSubFolders(tree.path(""), withoutDelimiter);
    // The second list is put through SortPathList and the first is not, so their equality shows
    // that the walk already delivers folders in that order.
    withoutDelimiter.insert(withoutDelimiter.begin(), "/first/");
    SortPathList(withoutDelimiter);

    EXPECT_EQ(withDelimiter, withoutDelimiter);
    EXPECT_EQ(withDelimiter.front(), "/first/");
    EXPECT_EQ(Relative(tree, Paths(withDelimiter.begin() + 1, withDelimiter.end())),
              (Paths{".hidden/", "A/", "b/", "b/deep/", "b/deep/deeper/", "c/"}));
}

TEST_F(AudioFileDiscovery, LinksAreFollowedOnceAndNeverBackUpTheTree) {
    TempTree outside("outside");
    outside.folder("shared/inner");
    TempTree tree("links");
    tree.folder("music/real");
    tree.link("music/real/up", tree.path("music"));      // a loop back to an ancestor
    tree.link("music/self", tree.path("music/self"));    // a link to itself: no folder at all
    tree.link("music/parent", tree.root());              // above the starting folder
    tree.link("music/alias", tree.path("music/real"));   // a second way into a walked folder
    tree.link("music/shared1", outside.path("shared"));  // one folder outside, reached twice
    tree.link("music/shared2", outside.path("shared"));

    Paths folders;
    ListSubFolders(tree.path("music"), folders);
    // Links wait for the real folders, so "real" keeps its own path, and the
    // outside folder is listed once under the first link that reached it.
    const Paths relative = Relative(tree, folders);
    EXPECT_EQ(std::count(relative.begin(), relative.end(), "music/real/"), 1);
    EXPECT_EQ(std::count_if(relative.begin(), relative.end(),
                            [](const std::string& p) { return p.find("shared") != std::string::npos; }),
              2);  // the shared folder and its inner folder, under one of the links
    for (const std::string& path : relative) {
        EXPECT_EQ(path.find("up/"), std::string::npos) << path;
        EXPECT_EQ(path.find("parent/"), std::string::npos) << path;
        EXPECT_EQ(path.find("alias/"), std::string::npos) << path;
        EXPECT_EQ(path.find("self/"), std::string::npos) << path;
    }
    // The three are real, the shared folder and its inner folder; the start itself is not listed.
    EXPECT_EQ(folders.size(), 3u);
}

TEST_F(AudioFileDiscovery, WalkSharedByRootsListsEachFolderOnceAndStopsWhenAsked) {
    TempTree tree("roots");
    tree.folder("a/b/c");
    SubFolderWalk walk;
    Paths folders;
    // The walk remembers folders between calls: a/b gives a/b/c, then a finds both a/b and a/b/c
    // known, and the third call finds nothing new either.
    walk.listSubFolders(tree.path("a/b"), folders);
    walk.listSubFolders(tree.path("a"), folders);
    walk.listSubFolders(tree.path("a/"), folders);
    // "a/b" started a walk of its own, so its caller holds it already.
    EXPECT_EQ(Relative(tree, folders), (Paths{"a/b/c/"}));

    // The callback answers true once and false from the second call on, so the walk ends after a/b
    // and does not list a/b/c.
    int asked = 0;
    SubFolderWalk stopping(false, [&asked] { return ++asked < 2; });
    Paths partial;
    stopping.listSubFolders(tree.path("a"), partial);
    EXPECT_EQ(Relative(tree, partial), (Paths{"a/b/"}));
}

TEST_F(AudioFileDiscovery, DropRepeatedFoldersKeepsTheFirstNameOfEachFolder) {
    TempTree tree("repeats");
    tree.folder("real");
    tree.link("alias", tree.path("real"));
    // Folders are compared by what they lead to, not by spelling: alias, and real without its
    // delimiter, are both the first entry again. The gone folder does not exist, yet its first
    // name stays and the repeat goes.
    Paths folders{tree.path("real/"), tree.path("alias/"), tree.path("real"), tree.path("gone/"),
                  tree.path("gone/")};
    DropRepeatedFolders(folders);
    EXPECT_EQ(Relative(tree, folders), (Paths{"real/", "gone/"}));
}

// What the walk read of each folder serves the check for repeated folders and
// the file search; they must find exactly what reading the folders again finds.
TEST_F(AudioFileDiscovery, FilesFromTheWalksListingsAreTheFilesOfReadingTheFoldersAgain) {
    TempTree outside("walkedoutside");
    outside.file("shared/g.ape");
    TempTree tree("walked");
    for (const char* file :
         {"music/a.mp3", "music/B.ogg", "music/c.fla", "music/c.flac", "music/notes.txt",
          "music/folder.mp3/inner.mp3", "music/rock/e.MP3", "music/rock/live/f.wv", "music/rock/live/h.wav"})
        tree.file(file);
    tree.link("music/rock/live/up", tree.path("music"));  // back up the tree: not followed
    tree.link("music/alias", tree.path("music/rock"));    // a second way into a walked folder
    tree.link("music/shared", outside.path("shared"));    // a folder outside, walked through the link
    // A link to a file counts as a file under its own name; a link to nothing, and a link to a
    // folder named like a song, do not.
    std::filesystem::create_symlink(tree.path("music/a.mp3"), tree.path("music/linked.mp3"));
    std::filesystem::create_symlink(tree.path("music/gone.mp3"), tree.path("music/broken.mp3"));
    std::filesystem::create_directory_symlink(tree.path("music/rock"), tree.path("music/rock.mp3"));
    // One file and one folder below the music whose paths are too long to read.
    test::DeepFolder deep(tree.path("music/"));
    // This file must still be found close to the limit. The 250-byte name one level deeper is the
    // file that is too long, and together with the folder it makes the count of 2 in the cases
    // below.
    deep.file(deep.lastLevel() - 2, "fits.mp3");
    deep.file(deep.lastLevel() - 1, std::string(246, 'n') + ".mp3");

    const struct {
        Paths starts;
        std::initializer_list<AudioFileType> types;
        bool addable;
        Paths expected;
        int tooLong;
    } cases[] = {
        {{"music/"},
         {aftMp3, aftOgg, aftFlac, aftApe, aftWv, aftWav},
         false,
         {"music/a.mp3", "music/B.ogg", "music/c.fla", "music/c.flac", "music/linked.mp3", "fits.mp3",
          "music/folder.mp3/inner.mp3", "music/rock/e.MP3", "music/rock/live/f.wv", "music/rock/live/h.wav",
          "music/shared/g.ape"},
         2},
        // Nested, repeated and linked starting folders; fewer types.
        {{"music/rock/", "music/", "music/alias/", "music/"},
         {aftMp3, aftWv},
         false,
         {"music/a.mp3", "music/linked.mp3", "fits.mp3", "music/folder.mp3/inner.mp3", "music/rock/e.MP3",
          "music/rock/live/f.wv"},
         2},
        // The add-files search never takes wave files.
        {{"music/rock/"}, {aftWav, aftWv}, true, {"music/rock/live/f.wv"}, 0},
    };
    for (const auto& c : cases) {
        EnableOnly(c.types);
        // One full search over a case's starting folders. A single walk serves them all, so nested
        // or repeated starts do not count the same too-long path twice: the second case still
        // expects 2.
        const auto search = [&](bool fromListings) {
            SubFolderWalk walk;
            Paths folders;
            for (const std::string& start : c.starts) {
                // The walk leaves out its starting folder, so it is added by hand.
                folders.push_back(tree.path(start));
                walk.listSubFolders(tree.path(start), folders);
            }
            SortPathList(folders);
            // The listings are taken after the last start is walked and kept in a local, because
            // the pointer handed to the later steps refers to it.
            const FolderListings listed = walk.takeListings();
            // A null pointer makes both later steps read the folders from disk again.
            const FolderListings* used = fromListings ? &listed : nullptr;
            DropRepeatedFolders(folders, used);
            Paths found;
            int tooLong = walk.tooLongPaths();
            tooLong += c.addable ? FindAddableAudioFiles(folders, found, {}, used)
                                 : FindAudioFiles(folders, found, {}, used);
            found = Relative(tree, found);
            for (std::string& path : found)
                if (path.ends_with("/fits.mp3"))
                    path = "fits.mp3";  // deep down
            return std::pair(found, tooLong);
        };
        const auto [fromListings, tooLongFromListings] = search(true);
        const auto [readAgain, tooLongReadAgain] = search(false);
        EXPECT_EQ(fromListings, c.expected) << c.starts.front();
        EXPECT_EQ(readAgain, c.expected) << c.starts.front();
        EXPECT_EQ(tooLongFromListings, c.tooLong) << c.starts.front();
        EXPECT_EQ(tooLongReadAgain, c.tooLong) << c.starts.front();
    }
}

TEST_F(AudioFileDiscovery, UnreadableFoldersAreSkippedAndTheRestIsFound) {
    TempTree tree("locked");
    tree.file("open/a.mp3");
    tree.file("locked/hidden.mp3");
    tree.folder("locked/below");
    tree.file("z/b.mp3");
    // Mode 0 does not stop a process running as root, so the search below runs without privileges.
    ASSERT_EQ(::chmod(tree.path("locked").c_str(), 0), 0);
    EnableAllFileTypes();

    const std::optional<bool> result = RunUnprivileged([&tree] {
        Paths folders{tree.root()};
        ListSubFolders(tree.root(), folders);
        Paths found;
        FindAudioFiles(folders, found);
        // The locked folder itself is still listed, being an entry of the readable root, but
        // neither locked/below nor hidden.mp3 can be reached. The empty path is the root, put in
        // first.
        return Relative(tree, folders) == Paths{"", "locked/", "open/", "z/"} &&
               Relative(tree, found) == Paths{"open/a.mp3", "z/b.mp3"};
    });
    if (!result)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*result);
}

TEST_F(AudioFileDiscovery, CreateFolderPathMakesEveryMissingLevel) {
    TempTree tree("create");
    CreateFolderPath(tree.path("a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.path("a/b/c")));
    CreateFolderPath(tree.path("a/b/c/"));  // existing: nothing happens
    EXPECT_TRUE(std::filesystem::is_directory(tree.path("a/b/c")));
    // An empty path must simply return; an exception here would fail the test.
    CreateFolderPath("");
    tree.file("file");
    CreateFolderPath(tree.path("file/below"));  // cannot be made; reported by its later use
    EXPECT_FALSE(std::filesystem::exists(tree.path("file/below")));
}

}  // namespace
