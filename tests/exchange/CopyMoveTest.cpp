/*
 * Checks the planning and running of file copies and moves against real files in temporary trees.
 * PlanCopyMove turns source paths into items that carry a target and an outcome, and it already
 * settles refusals and repeats there. CopyMoveFiles then works through those same items in place,
 * takes its overwrite answers from a scripted view and leaves the final outcome in the item. The
 * tests read back the outcomes, the questions asked, the bytes on both sides and the number of
 * entries in a folder, mostly once for copy and once for move.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StopMidWrite.h"
#include "TempTree.h"
#include "exchange/CopyMoveFiles.h"
#include "exchange/CopyMovePlan.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Answers the overwrite questions from a script and records the targets asked about.
class ScriptedCopyMoveView : public CopyMoveView {
  public:
    // Used up from the front, one answer per question, so the order here has to be the order in
    // which existing targets are reached.
    std::deque<OverwriteAnswer> answers;
    std::vector<std::string> asked;
    std::vector<std::string> shown;
    // Keeps just the first argument of the latest Step call, so after a full run it shows how far
    // the count got.
    int lastStep = 0;

    OverwriteAnswer AskOverwrite(const std::string& target) override {
        asked.push_back(target);
        // An exhausted script answers No, so a question a test did not foresee leaves the old file
        // in place. The emptiness check is needed too, as front() on an empty deque is undefined.
        const OverwriteAnswer answer = answers.empty() ? OverwriteAnswer::No : answers.front();
        if (!answers.empty())
            answers.pop_front();
        // Once set, the flag stays set for the life of the view, whatever the later answers are. A
        // test that has cancelled therefore needs a new view for its next run.
        cancelled_ = cancelled_ || answer == OverwriteAnswer::Cancel;
        return answer;
    }
    void Step(int done, int) override { lastStep = done; }
    void ShowItem(const std::string& text) override { shown.push_back(text); }
    void ShowCounter(int, int) override {}
    bool Cancelled() const override { return cancelled_; }

  private:
    bool cancelled_ = false;
};

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, just like an empty file, so absence has to be checked with fs::exists instead.
std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the order of the items, so one comparison of the whole list checks number, order and
// values together.
std::vector<std::string> Targets(const std::vector<CopyMoveItem>& items) {
    std::vector<std::string> targets;
    for (const CopyMoveItem& item : items) targets.push_back(item.target);
    return targets;
}

std::vector<CopyMoveOutcome> Outcomes(const std::vector<CopyMoveItem>& items) {
    std::vector<CopyMoveOutcome> outcomes;
    for (const CopyMoveItem& item : items) outcomes.push_back(item.outcome);
    return outcomes;
}

// No stray temporary files are left beside the targets.
size_t EntriesIn(const std::string& folder) {
    // Counts the direct entries, subfolders included but not what is inside them. A
    // default-constructed iterator is the end of any folder; a folder that does not exist throws.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

// Works on path text alone: none of these files is created. In the ".." case,
// /music/A/../../../etc/x.mp3 climbs to /music, then to the root, and stays there on the third
// step, which gives /etc/x.mp3. It shares just the root with /music/B/2.mp3, so both keep their
// full path below /dest.
TEST(CopyMovePlan, TargetsWithAndWithoutTheHierarchy) {
    struct Case {
        std::vector<std::string> sources;
        bool keepHierarchy;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        // One folder: straight into the destination.
        {{"/music/A/1.mp3", "/music/A/2.mp3"}, true, {"/dest/1.mp3", "/dest/2.mp3"}},
        // Sibling folders are made below it.
        {{"/music/A/1.mp3", "/music/B/2.mp3"}, true, {"/dest/A/1.mp3", "/dest/B/2.mp3"}},
        // The common part ends at a folder, not inside a name.
        {{"/music/Ab/1.mp3", "/music/Ac/2.mp3"}, true, {"/dest/Ab/1.mp3", "/dest/Ac/2.mp3"}},
        // A single file keeps its whole folder path below the root.
        {{"/music/A/1.mp3"}, true, {"/dest/music/A/1.mp3"}},
        // Nothing shared but the root.
        {{"/x/1.mp3", "/y/2.mp3"}, true, {"/dest/x/1.mp3", "/dest/y/2.mp3"}},
        // Without the hierarchy everything lands in the destination.
        {{"/music/A/1.mp3", "/music/B/2.mp3"}, false, {"/dest/1.mp3", "/dest/2.mp3"}},
        // ".." is resolved before the common folder is found: nothing escapes.
        {{"/music/A/../../../etc/x.mp3", "/music/B/2.mp3"}, true, {"/dest/etc/x.mp3", "/dest/music/B/2.mp3"}},
    };
    for (const Case& c : cases) {
        // A destination without its trailing delimiter is a folder all the same.
        const std::vector<CopyMoveItem> items = PlanCopyMove(c.sources, "/dest", c.keepHierarchy);
        // The first source is printed on a mismatch, as the cases have no names.
        EXPECT_EQ(Targets(items), c.targets) << c.sources.front();
        for (const CopyMoveItem& item : items) EXPECT_EQ(item.outcome, CopyMoveOutcome::Pending);
    }
    // A NUL would make the system move the file named by the bytes before it.
    const std::vector<CopyMoveItem> refused =
        PlanCopyMove({"relative/x.mp3", "/music/..", std::string("/music/a\0b.mp3", 15)}, "/dest/", true);
    // Three ways to be refused: a path that is not absolute, one that resolves to the root and so
    // names no file, and one holding a NUL. The explicit length 15 counts 7 bytes for "/music/",
    // then "a", the NUL and the 6 of "b.mp3"; without it the string would end at the NUL. Refused
    // sources still get an item, in source order.
    EXPECT_EQ(Outcomes(refused),
              (std::vector{CopyMoveOutcome::Refused, CopyMoveOutcome::Refused, CopyMoveOutcome::Refused}));
}

TEST(CopyMoveFiles, CopyAndMoveBuildTheTreeAndKeepTheBytes) {
    TempTree tree("copymove");
    const std::string a = tree.file("music/A/1.mp3", "one");
    // 3 << 20 is 3,145,728 bytes, so a copy that ended after a first small block would differ from
    // its source.
    const std::string b = tree.file("music/B/2.mp3", std::string(3 << 20, 'x'));
    ::chmod(a.c_str(), 0640);

    // The mode 0640 is set before the copy because it differs from the 0644 a new file gets under
    // the common umask 022; a copy that did not carry the mode over would then show.
    std::vector<CopyMoveItem> copies = PlanCopyMove({a, b}, tree.path("copy"), true);
    ScriptedCopyMoveView view;
    CopyMoveFiles(copies, true, view);
    EXPECT_EQ(Outcomes(copies), (std::vector{CopyMoveOutcome::Copied, CopyMoveOutcome::Copied}));
    EXPECT_EQ(Content(tree.path("copy/A/1.mp3")), "one");
    EXPECT_EQ(Content(tree.path("copy/B/2.mp3")), Content(b));
    // 0640 spelled out: read and write for the owner, read for the group. The mask drops the
    // set-id and sticky bits from the comparison.
    EXPECT_EQ(fs::status(tree.path("copy/A/1.mp3")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // One entry is the copy itself; a leftover working file would make it two.
    EXPECT_EQ(EntriesIn(tree.path("copy/A")), 1u);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"1.mp3", "2.mp3"}));
    EXPECT_EQ(view.lastStep, 2);

    // The first run was a copy, so both sources are still there to be moved. Without the hierarchy
    // the files from A and B meet in one folder, which works because their names differ.
    std::vector<CopyMoveItem> moves = PlanCopyMove({a, b}, tree.path("flat"), false);
    CopyMoveFiles(moves, false, view);
    EXPECT_EQ(Outcomes(moves), (std::vector{CopyMoveOutcome::Moved, CopyMoveOutcome::Moved}));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(Content(tree.path("flat/1.mp3")), "one");
    // Compared with the earlier copy, since the move has taken b away.
    EXPECT_EQ(Content(tree.path("flat/2.mp3")), Content(tree.path("copy/B/2.mp3")));
    // The view served both runs, so this covers the copy and the move: no target existed
    // beforehand, hence no question.
    EXPECT_TRUE(view.asked.empty());
}

TEST(CopyMoveFiles, OverwriteQuestionYesNoCancel) {
    for (const bool copy : {true, false}) {
        // Made anew in each turn, so the move does not meet files the copy has already replaced.
        TempTree tree("overwrite");
        const std::string s1 = tree.file("src/1.mp3", "new1");
        const std::string s2 = tree.file("src/2.mp3", "new2");
        const std::string s3 = tree.file("src/3.mp3", "new3");
        const std::string s4 = tree.file("src/4.mp3", "new4");
        for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3"})
            tree.file(std::string("dest/") + name, std::string("old") + name);

        // The hierarchy is asked for, but all four sources share one folder, so the targets lie
        // directly in dest, on top of the old files.
        std::vector<CopyMoveItem> items = PlanCopyMove({s1, s2, s3, s4}, tree.path("dest"), true);
        ScriptedCopyMoveView view;
        // One answer each for files 1, 2 and 3. File 4 has none because the run has to end at the
        // Cancel.
        view.answers = {OverwriteAnswer::Yes, OverwriteAnswer::No, OverwriteAnswer::Cancel};
        CopyMoveFiles(items, copy, view);

        const CopyMoveOutcome done = copy ? CopyMoveOutcome::Copied : CopyMoveOutcome::Moved;
        // No and Cancel end differently: file 2 was decided and is Kept, while file 3, at which
        // the run was cancelled, stays Pending like file 4, which was not reached.
        EXPECT_EQ(Outcomes(items), (std::vector{done, CopyMoveOutcome::Kept, CopyMoveOutcome::Pending,
                                                CopyMoveOutcome::Pending}));
        EXPECT_EQ(view.asked.size(), 3u) << "Cancel stops before the next file";
        EXPECT_EQ(Content(tree.path("dest/1.mp3")), "new1");
        // A copy leaves the source and a move removes it, so the expected value is the flag
        // itself.
        EXPECT_EQ(fs::exists(s1), copy);
        EXPECT_EQ(Content(tree.path("dest/2.mp3")), "old2.mp3");
        EXPECT_EQ(Content(s2), "new2");
        EXPECT_EQ(Content(tree.path("dest/3.mp3")), "old3.mp3");
        EXPECT_EQ(Content(tree.path("dest/4.mp3")), "old4.mp3");
        // The four targets and nothing else; a temporary file or a backup of the replaced 1.mp3
        // would be a fifth entry.
        EXPECT_EQ(EntriesIn(tree.path("dest")), 4u);
    }
}

TEST(CopyMoveFiles, TheSameFileIsSkippedAndFailuresAreListed) {
    TempTree tree("samefile");
    const std::string song = tree.file("music/song.mp3", "audio");
    tree.file("other/song.mp3", "other");
    // Just a path: no file is created there, which is what makes its item fail.
    const std::string missing = tree.path("music/gone.mp3");
    // Sources in one folder copied into that very folder: the targets are the sources.
    for (const bool copy : {true, false}) {
        std::vector<CopyMoveItem> items = PlanCopyMove({song, missing}, tree.path("music"), false);
        ScriptedCopyMoveView view;
        // A Yes stands ready on purpose. If the run did ask about the file itself, it would be
        // told to go ahead, and the checks on the questions and the content could both catch it.
        view.answers = {OverwriteAnswer::Yes};
        CopyMoveFiles(items, copy, view);
        EXPECT_EQ(Outcomes(items), (std::vector{CopyMoveOutcome::SameFile, CopyMoveOutcome::Failed}));
        EXPECT_TRUE(view.asked.empty()) << "no question for the file itself";
        EXPECT_EQ(Content(song), "audio");
        const std::string text = CopyMoveFailureText(items);
        EXPECT_NE(text.find(song + ": the target is the file itself"), std::string::npos) << text;
        // Looks for the path and the colon alone and so leaves the wording of the reason open.
        EXPECT_NE(text.find(missing + ": "), std::string::npos) << text;
    }
    // A hard link is the same file under another name: moving onto it must not remove it.
    tree.folder("linked");
    // Source and target now have different paths but one inode, so comparing paths cannot tell
    // that they are the same. By POSIX, rename between two names of one file succeeds and does
    // nothing, so its success alone does not show that a move took place.
    fs::create_hard_link(song, tree.path("linked/song.mp3"));
    std::vector<CopyMoveItem> items = PlanCopyMove({song}, tree.path("linked"), false);
    ScriptedCopyMoveView view;
    CopyMoveFiles(items, false, view);
    EXPECT_EQ(Outcomes(items), (std::vector{CopyMoveOutcome::SameFile}));
    EXPECT_EQ(Content(song), "audio");
}

// Two files bound for one target, or a target that is another file of the
// run: settled before anything moves, asked about never, and nothing is lost.
TEST(CopyMoveFiles, NoFileOfTheRunReplacesAnother) {
    for (const bool copy : {true, false}) {
        TempTree tree("collide");
        const std::string a = tree.file("music/A/01 Track 1.flac", "first");
        const std::string b = tree.file("music/B/01 Track 1.flac", "second");
        const std::string c = tree.file("music/C/02.flac", "third");
        const std::string d = tree.file("music/D/02.flac", "fourth");
        tree.file("dest/02.flac", "old");
        // The first source to claim a target gets it. a takes "01 Track 1.flac", so b is refused;
        // the second a is the same source again and is merely Repeated; c takes "02.flac", so d is
        // refused.
        std::vector<CopyMoveItem> items = PlanCopyMove({a, b, a, c, d}, tree.path("dest"), false);
        EXPECT_EQ(Outcomes(items),
                  (std::vector{CopyMoveOutcome::Pending, CopyMoveOutcome::Refused, CopyMoveOutcome::Repeated,
                               CopyMoveOutcome::Pending, CopyMoveOutcome::Refused}));
        ScriptedCopyMoveView view;
        // Enough for the one question expected, about the old dest/02.flac. A further question
        // would be answered No and would show in the list of targets asked about.
        view.answers = {OverwriteAnswer::Yes};
        CopyMoveFiles(items, copy, view);
        EXPECT_EQ(view.asked, std::vector<std::string>{tree.path("dest/02.flac")})
            << "only the file found there before";
        EXPECT_EQ(Content(tree.path("dest/01 Track 1.flac")), "first");
        EXPECT_EQ(Content(tree.path("dest/02.flac")), "third");
        // Refused sources have to stay where they were with their bytes, in a move as well.
        EXPECT_EQ(Content(b), "second");
        EXPECT_EQ(Content(d), "fourth");
        const std::string text = CopyMoveFailureText(items);
        EXPECT_NE(text.find(b + ": goes to the same target as " + a), std::string::npos) << text;
        // The path of a does occur in the text, at the end of the line about b. With the colon
        // added, the search matches just a line that reports a itself.
        EXPECT_EQ(text.find(a + ":"), std::string::npos) << "a repeated listing is no failure";
    }
    // A target that is a source of the run under another name (here a link in
    // the destination) is found when it is reached, and left alone.
    TempTree tree("collide-link");
    const std::string a = tree.file("music/A/x.mp3", "a");
    const std::string b = tree.file("music/B/y.mp3", "b");
    tree.folder("dest");
    // The target planned for a is dest/x.mp3, which leads to b. By path it is neither a source nor
    // a second claim on a target, so the plan has no reason to refuse it.
    fs::create_symlink(b, tree.path("dest/x.mp3"));
    std::vector<CopyMoveItem> items = PlanCopyMove({a, b}, tree.path("dest"), false);
    ScriptedCopyMoveView view;
    // Both answers are Yes so that nothing but the run's own check can keep b from being replaced.
    view.answers = {OverwriteAnswer::Yes, OverwriteAnswer::Yes};
    CopyMoveFiles(items, false, view);
    EXPECT_EQ(Outcomes(items), (std::vector{CopyMoveOutcome::Refused, CopyMoveOutcome::Moved}));
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(Content(a), "a");
    EXPECT_EQ(Content(tree.path("dest/y.mp3")), "b");
}

TEST(CopyMoveFiles, AMoveAcrossFileSystemsKeepsTheBytes) {
    TempTree disk("crossfs");
    const std::string bytes(1 << 20, '\x5a');
    std::string source;
    std::string shmFolder;
    struct stat shm {};
    struct stat tmp {};
    // rename works within one file system only, so the two folders have to be on different
    // devices. If /dev/shm is missing or on the same device, source stays empty and the second
    // branch below is taken.
    if (::stat("/dev/shm", &shm) == 0 && ::stat(disk.root().c_str(), &tmp) == 0 && shm.st_dev != tmp.st_dev) {
        std::string pattern = "/dev/shm/sv-crossfs-XXXXXX";
        // mkdtemp writes the name it chose over the X characters in place, so afterwards pattern
        // holds the real folder.
        if (::mkdtemp(pattern.data())) {
            shmFolder = pattern;
            source = shmFolder + "/song.mp3";
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before the move reads it.
            std::ofstream(source, std::ios::binary) << bytes;
        }
    }
    std::string reason;
    CopyMoveOutcome outcome;
    const std::string target = disk.folder("dest") + "song.mp3";
    if (!source.empty()) {
        outcome = MoveFileSafely(source, target, reason);
    } else {
        // No second file system here: the fallback that a rename refused with EXDEV takes.
        source = disk.file("src/song.mp3", bytes);
        outcome = MoveFileByCopy(source, target, reason);
    }
    EXPECT_EQ(outcome, CopyMoveOutcome::Moved) << reason;
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Content(target), bytes);
    // This folder lies outside the temporary tree and has to be removed by hand. The checks above
    // are EXPECT, not ASSERT, so a failure still gets here.
    if (!shmFolder.empty())
        fs::remove_all(shmFolder);
}

// A file with a second name whose save a kill cut short while copying into
// it: Copy takes its whole new version, Move leaves nothing of that save
// behind, and one whose new version does not check is neither copied nor
// moved, with the reason.
TEST(CopyMoveFiles, AFileAKillLeftHalfCopiedIsFinishedFirstOrRefused) {
    // 20,580 and 24,583 bytes: different lengths, neither a multiple of 4096, and different
    // letters, so a mixture of old and new matches neither version.
    const std::string old(5 * 4096 + 100, 'o');
    const std::string fresh(6 * 4096 + 7, 'n');
    for (const bool copy : {true, false}) {
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "move") + (damaged ? ", damaged" : ""));
            TempTree tree("halfcopied");
            const std::string path = tree.file("music/song.mp3", old);
            const std::string model = tree.file("model/song.mp3", old);
            // Without the second name the case under test does not arise, so a link that cannot be
            // made ends the test.
            for (const std::string& file : {path, model})
                ASSERT_EQ(::link(file.c_str(), (file + " second name").c_str()), 0);
            const std::string version = sv::test::CutCopyShortHalfway(path, model, fresh);
            // Cutting off the last 10 bytes makes the new version incomplete, so it can no longer
            // be used to finish the save.
            if (damaged)
                fs::resize_file(version, fs::file_size(version) - 10);
            // Taken after the cut-off save, as this mixed state is what a refused run has to leave
            // untouched.
            const std::string half = Content(path);

            std::vector<CopyMoveItem> items = PlanCopyMove({path}, tree.path("dest"), false);
            ScriptedCopyMoveView view;
            CopyMoveFiles(items, copy, view);
            if (damaged) {
                EXPECT_EQ(Outcomes(items), (std::vector{CopyMoveOutcome::Failed}));
                EXPECT_NE(items[0].reason.find("does not check"), std::string::npos) << items[0].reason;
                EXPECT_FALSE(fs::exists(tree.path("dest/song.mp3")));
                EXPECT_EQ(Content(path), half);
                EXPECT_EQ(EntriesIn(tree.path("music")), 3u)
                    << "the file, its second name and its new version";
                continue;
            }
            EXPECT_EQ(Outcomes(items),
                      (std::vector{copy ? CopyMoveOutcome::Copied : CopyMoveOutcome::Moved}));
            EXPECT_EQ(Content(tree.path("dest/song.mp3")), fresh);
            // The second name shares its data with the source. If finishing the save had replaced
            // the source's name alone, the old or half-written bytes would still be here.
            EXPECT_EQ(Content(path + " second name"), fresh);
            // After a copy the file and its second name remain; after a move just the second name
            // does.
            EXPECT_EQ(EntriesIn(tree.path("music")), copy ? 2u : 1u) << "nothing of the save is left behind";
        }
    }
}
