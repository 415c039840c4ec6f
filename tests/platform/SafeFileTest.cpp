#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "KillAtRename.h"
#include "SmallDisk.h"
#include "StopMidWrite.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "platform/FileHold.h"

namespace fs = std::filesystem;
using namespace sv::platform;

namespace {

std::string attribute(const std::string& path, const char* name) {
    std::string value(256, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<size_t>(size));
    return value;
}

class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("safefile");
        dir = tree->dir();
    }
    void TearDown() override { tree.reset(); }
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    std::unique_ptr<TempTree> tree;
    fs::path dir;
};

TEST_F(SafeFileTest, ReplacesContentAndKeepsMode) {
    const std::string path = (dir / "a.txt").string();
    writeFileAtomically(path, "old");
    ::chmod(path.c_str(), 0640);
    writeFileAtomically(path, "new content");
    EXPECT_EQ(readWholeFile(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

// A name as long as the folder allows (as 85 letters of a CJK title take)
// still gets a hidden name beside it.
TEST_F(SafeFileTest, ANameAsLongAsTheSystemAllowsIsRewritten) {
    const std::string name = std::string(251, 'n') + ".mp3";
    const std::string path = (dir / name).string();
    writeFileAtomically(path, "old");
    writeFileAtomically(path, "new content");
    EXPECT_EQ(readWholeFile(path), "new content");
    EXPECT_EQ(entries(), 1u);
}

// Files beside the one written, named as the program names its own new files
// or as it once did, are the user's: no write removes them.
TEST_F(SafeFileTest, FilesNamedLikeTheProgramsNewFilesSurviveEveryWrite) {
    const std::string path = (dir / "song.mp3").string();
    writeFileAtomically(path, "old");
    const std::vector<std::string> users = {(dir / ".song.mp3.sv-new").string(),
                                            (dir / ".song.mp3.sv-new-0123456789abcdef").string()};
    for (const std::string& user : users) writeFileAtomically(user, "the user's own");
    writeFileAtomically(path, "new content");
    writeInPlace(path, *identityOfFile(path), 0, "NEW");
    EXPECT_EQ(readWholeFile(path), "NEW content");
    for (const std::string& user : users) EXPECT_EQ(readWholeFile(user), "the user's own") << user;
    EXPECT_EQ(entries(), 3u);
}

// Every name of a file shows the same content after a write, in place or by
// rewrite, and the file stays the one it was.
TEST_F(SafeFileTest, HardLinkedNamesStayInStepOnBothWritePaths) {
    const std::string path = (dir / "song.mp3").string();
    const std::string other = (dir / "other name.mp3").string();
    writeFileAtomically(path, "first content");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const FileIdentity before = *identityOfFile(path);

    writeFileAtomically(path, "a longer second content");
    EXPECT_EQ(readWholeFile(other), "a longer second content");
    writeFileAtomically(other, "short");
    EXPECT_EQ(readWholeFile(path), "short");
    writeInPlace(path, *identityOfFile(path), 0, "SH");
    EXPECT_EQ(readWholeFile(other), "SHort");
    // Changes pages apart are rewritten beside the file, then copied into it.
    writeFileAtomically(path, std::string(10000, 'a'));
    std::string spread(10000, 'a');
    spread[0] = spread[9000] = 'b';
    writeInPlace(path, *identityOfFile(path), 0, spread);
    EXPECT_EQ(readWholeFile(other), spread);

    const FileIdentity after = *identityOfFile(path);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(entries(), 2u) << "no temporary file is left";
}

// A NUL ends a path for the system: what comes before it (from a damaged
// table or list) names another file, which must not be written.
TEST_F(SafeFileTest, APathHoldingANulIsRefusedAndTheFileBeforeItUntouched) {
    const std::string before = (dir / "a").string();
    writeFileAtomically(before, "keep me");
    const std::string path = before + std::string(1, '\0') + "b.mp3";
    EXPECT_THROW(writeFileAtomically(path, "new"), FileError);
    EXPECT_THROW(writeInPlace(path, *identityOfFile(before), 0, "NEW"), FileError);
    EXPECT_THROW(WritableGuard{path}, FileError);
    EXPECT_EQ(readWholeFile(before), "keep me");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeFileTest, UncommittedWriterLeavesOriginalUntouched) {
    const std::string path = (dir / "b.txt").string();
    writeFileAtomically(path, "keep me");
    {
        AtomicFileWriter writer(path);
        writer.write("half");
    }
    EXPECT_EQ(readWholeFile(path), "keep me");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeFileTest, WritesThroughASymlinkToItsTarget) {
    const std::string target = (dir / "target.txt").string();
    const std::string link = (dir / "link.txt").string();
    writeFileAtomically(target, "1");
    fs::create_symlink(target, link);
    writeFileAtomically(link, "2");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "2");
}

TEST_F(SafeFileTest, MissingFolderIsAnError) {
    EXPECT_THROW(writeFileAtomically((dir / "no" / "c.txt").string(), "x"), FileError);
    EXPECT_THROW(readWholeFile((dir / "none").string()), FileError);
}

// The user's own read-only file is refused by a write, but inside a
// WritableGuard (a tag write) it is written beside itself: its mode is never
// opened up for the write, and the new file takes it, and its extended
// attributes (a browser notes where it downloaded a file in one).
TEST_F(SafeFileTest, AReadOnlyFileIsWrittenOnlyUnderAGuardAndBesideItself) {
    const std::string path = (dir / "ro.txt").string();
    writeFileAtomically(path, "old content");
    const std::string origin = "https://example.org/ro.txt";
    const bool hasOrigin =
        ::setxattr(path.c_str(), "user.xdg.origin.url", origin.data(), origin.size(), 0) == 0;
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    if (::geteuid() == 0) {
        ASSERT_TRUE(GiveToNobody(path));
    }
    const auto mode = [&path] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    };
    const std::optional<bool> written = RunUnprivileged([&] {
        const auto refused = [&](auto&& write) {
            try {
                write();
            } catch (const FileError&) {
                return readWholeFile(path) == "old content";
            }
            return false;
        };
        if (!refused([&] { writeFileAtomically(path, "new content"); }) ||
            !refused([&] { writeInPlace(path, *identityOfFile(path), 0, "NEW"); }))
            return false;
        const WritableGuard guard(path);
        writeFileAtomically(path, "new content");
        const FileIdentity before = *identityOfFile(path);
        writeInPlace(path, before, 0, "NEW");
        return readWholeFile(path) == "NEW content" && identityOfFile(path)->inode != before.inode &&
               mode() == 0444;
    });
    if (!written)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*written);
    EXPECT_EQ(mode(), 0444u);
    EXPECT_EQ(entries(), 1u);
    if (hasOrigin) {
        EXPECT_EQ(attribute(path, "user.xdg.origin.url"), origin);
    }
}

TEST_F(SafeFileTest, ReadingAFifoIsRefusedInsteadOfBlocking) {
    const std::string path = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_THROW(readWholeFile(path), FileError);
    EXPECT_THROW(readWholeFile(dir.string()), FileError);
}

// ---- Permissions, identity and interrupted writes ----

struct stat statOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

size_t entriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// A POSIX access ACL as the kernel stores it: the owner, "nobody" and the
// group may read and write, others read.
std::string aclGrantingNobody(uid_t nobody) {
    std::string acl;
    const auto put32 = [&](uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    const auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        put32(id);
    };
    put32(2);
    entry(0x01, 6, UINT32_MAX);  // owner
    entry(0x02, 6, nobody);      // named user
    entry(0x04, 6, UINT32_MAX);  // owning group
    entry(0x10, 6, UINT32_MAX);  // mask
    entry(0x20, 4, UINT32_MAX);  // others
    return acl;
}

TEST(SafeFileRights, SomeoneElsesFileIsRefusedAndUnchanged) {
    TempTree tree("rights");
    const std::string folder = tree.folder("shared");
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string path = tree.file("shared/song.flac", "original");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can only be made by root";
    const std::optional<bool> refused = RunUnprivileged([&] {
        const auto throws = [](auto&& write) {
            try {
                write();
            } catch (const FileError& error) {
                return std::strstr(error.what(), "may not write") != nullptr;
            }
            return false;
        };
        const FileIdentity identity = *identityOfFile(path);
        return throws([&] { writeFileAtomically(path, "replaced"); }) &&
               throws([&] { WritableGuard guard(path); }) &&
               throws([&] { writeInPlace(path, identity, 0, "x"); });
    });
    if (!refused)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*refused);
    EXPECT_EQ(readWholeFile(path), "original");
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(SafeFileRights, ARewriteKeepsOwnerGroupModeAndAttributes) {
    TempTree tree("owner");
    const std::string path = tree.file("song.ogg", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool otherOwner = GiveToNobody(path);
    const auto ids = NobodyIds();
    const bool hasAcl =
        ids && ::setxattr(path.c_str(), "system.posix_acl_access", aclGrantingNobody(ids->first).data(),
                          aclGrantingNobody(ids->first).size(), 0) == 0;
    const bool hasNote = ::setxattr(path.c_str(), "user.note", "kept", 4, 0) == 0;
    const struct stat before = statOf(path);

    writeFileAtomically(path, "new content");

    const struct stat after = statOf(path);
    EXPECT_EQ(readWholeFile(path), "new content");
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    if (hasAcl) {
        EXPECT_EQ(attribute(path, "system.posix_acl_access"), aclGrantingNobody(ids->first));
    }
    if (hasNote) {
        EXPECT_EQ(attribute(path, "user.note"), "kept");
    }
    if (!otherOwner || !hasAcl)
        GTEST_SKIP() << "owner checked only as root, ACL only where the file system has them";
}

TEST(SafeFileRights, AWriteInPlaceRefusesAFileChangedSinceItWasRead) {
    TempTree tree("identity");
    const std::string path = tree.file("a.mp3", "0123456789");
    const FileIdentity read = *identityOfFile(path);
    writeInPlace(path, read, 2, "ab");
    EXPECT_EQ(readWholeFile(path), "01ab456789");
    EXPECT_THROW(writeInPlace(path, read, 0, "zz"), FileError) << "the first write changed it";
    EXPECT_EQ(readWholeFile(path), "01ab456789");
    writeInPlace(path, *identityOfFile(path), 8, "XYZ", 11);
    EXPECT_EQ(readWholeFile(path), "01ab4567XYZ");
    writeInPlace(path, *identityOfFile(path), 4, "--", 6);
    EXPECT_EQ(readWholeFile(path), "01ab--");
}

// Runs `body` in a child process under a file-size limit of `limit` bytes;
// true when it returned true.
bool underFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{limit, limit};
        bool passed = false;
        try {
            passed = ::setrlimit(RLIMIT_FSIZE, &small) == 0 && body();
        } catch (...) {
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SafeFileInterrupted, TheFileSizeLimitIsReportedAndLeavesTheOriginal) {
    TempTree tree("fsize");
    const std::string original(300 * 1024, 'A');
    const std::string path = tree.file("big.wma", original);
    const bool reported = underFileSizeLimit(512 * 1024, [&] {
        const auto limitReported = [](auto&& write) {
            try {
                write();
            } catch (const FileError& error) {
                return std::strstr(error.what(), "file-size limit") != nullptr;
            }
            return false;
        };
        const FileIdentity identity = *identityOfFile(path);
        return limitReported([&] { writeFileAtomically(path, std::string(1 << 20, 'B')); }) &&
               limitReported([&] { writeInPlace(path, identity, 1000, std::string(1 << 20, 'C')); });
    });
    EXPECT_TRUE(reported) << "both writes fail with a message instead of ending the program";
    EXPECT_EQ(readWholeFile(path), original);
    EXPECT_EQ(entriesIn(tree.root()), 1u) << "no temporary file is left";
}

// The moment between naming the new file and the rename, hit on every run:
// the original stays whole, the complete new file waits under a name the
// program tells as its own, and the next write, in place or by rewrite,
// removes it.
TEST(SafeFileInterrupted, AKillBetweenNamingAndRenamingLeavesTheCompleteNewFileTillTheNextWrite) {
    TempTree tree("rename");
    const std::string path = tree.file("song.wv", "old content");
    for (const bool nextInPlace : {false, true}) {
        const size_t before = entriesIn(tree.root());
        const std::optional<bool> killed = KillAtRename([&] { writeFileAtomically(path, "new content"); });
        if (!killed)
            GTEST_SKIP() << "this system cannot stop a process at a system call";
        ASSERT_TRUE(*killed);
        EXPECT_EQ(readWholeFile(path), "old content");
        ASSERT_EQ(entriesIn(tree.root()), before + 1);
        size_t complete = 0;
        for (const auto& entry : fs::directory_iterator(tree.root()))
            if (entry.path() != path) {
                EXPECT_TRUE(IsNewFileOf(path, entry.path().string())) << entry.path();
                complete += readWholeFile(entry.path().string()) == "new content";
            }
        EXPECT_EQ(complete, 1u) << "the window was hit";
        if (nextInPlace)
            writeInPlace(path, *identityOfFile(path), 0, "OLD");
        else
            writeFileAtomically(path, "old content");
        EXPECT_EQ(entriesIn(tree.root()), 1u) << (nextInPlace ? "in place" : "rewrite");
    }
}

// Leaves a new file of the program's own beside `path`, as a kill before the
// rename does, and returns its name; nothing where no kill can be placed.
std::optional<std::string> leftoverOf(const std::string& path) {
    std::vector<fs::path> before;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        before.push_back(entry.path());
    const std::optional<bool> killed = KillAtRename([&] { writeFileAtomically(path, "new content"); });
    if (!killed || !*killed)
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (std::find(before.begin(), before.end(), entry.path()) == before.end())
            return entry.path().string();
    return std::nullopt;
}

// Only what is provably a leftover of the file's own goes: a file under the
// exact name of one, that is not a link, a folder, a file with a second name,
// another user's, or one of another file.
TEST(SafeFileInterrupted, TheNextWriteRemovesOnlyProvableLeftoversOfItsOwn) {
    TempTree tree("leftovers");
    const std::string path = tree.file("song.mp3", "old content");
    const std::string other = tree.file("other.mp3", "other");
    struct Lookalike {
        const char* name;
        std::function<bool(const std::string& leftover)> make;  // false: cannot be made here
    };
    const std::vector<Lookalike> lookalikes = {
        {"a symbolic link",
         [&](const std::string& leftover) {
             return fs::remove(leftover), ::symlink(other.c_str(), leftover.c_str()) == 0;
         }},
        {"a folder",
         [](const std::string& leftover) { return fs::remove(leftover), fs::create_directory(leftover); }},
        {"a file with a second name",
         [&](const std::string& leftover) {
             return ::link(leftover.c_str(), (tree.root() + "/second name").c_str()) == 0;
         }},
        {"upper case digits",
         [](const std::string& leftover) {
             std::string upper = leftover;
             for (size_t i = upper.size() - 16; i < upper.size(); ++i)
                 upper[i] = static_cast<char>(std::toupper(upper[i]));
             return upper != leftover && ::rename(leftover.c_str(), upper.c_str()) == 0;
         }},
        {"another user's", [](const std::string& leftover) { return GiveToNobody(leftover); }},
    };
    size_t kept = 2;
    for (const Lookalike& lookalike : lookalikes) {
        const std::optional<std::string> leftover = leftoverOf(path);
        if (!leftover)
            GTEST_SKIP() << "this system cannot stop a process at a system call";
        if (!lookalike.make(*leftover)) {
            fs::remove(*leftover);
            continue;
        }
        kept = entriesIn(tree.root());
    }
    ASSERT_TRUE(leftoverOf(other));
    ASSERT_TRUE(leftoverOf(path));
    ASSERT_EQ(entriesIn(tree.root()), kept + 2);
    writeInPlace(path, *identityOfFile(path), 0, "OLD");
    EXPECT_EQ(entriesIn(tree.root()), kept + 1) << "only the file's own leftover went";
    writeFileAtomically(other, "other again");
    EXPECT_EQ(entriesIn(tree.root()), kept) << "and the other file's with the other file's write";
    EXPECT_GE(kept, 2u + 4u) << "every lookalike but another user's file can be made by anyone";
}

// Pages that each hold bytes of their own, so that a page of the wrong
// version or at the wrong place shows.
std::string pagesOf(char mark, size_t pages, size_t extra) {
    std::string bytes(pages * 4096 + extra, mark);
    for (size_t i = 0; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(i / 4096 + 1);
    return bytes;
}

// A file in a folder of its own with a second name outside that folder, as
// a download tool links a finished file into a library.
struct LinkedFile {
    std::string path;
    std::string folder;
    LinkedFile(const TempTree& tree, const std::string& name, const std::string& content) {
        folder = tree.folder(name);
        path = tree.file(name + "/song.mp3", content);
        EXPECT_EQ(::link(path.c_str(), tree.path(name + " second name.mp3").c_str()), 0);
    }
};

// Leaves `file` as a kill halfway through the copy of `fresh` into it leaves
// it; returns its new version's path.
std::string cutShortHalfway(const TempTree& tree, const LinkedFile& file, const std::string& fresh) {
    const LinkedFile model(tree, fs::path(file.folder).parent_path().filename().string() + " model",
                           readWholeFile(file.path));
    return sv::test::CutCopyShortHalfway(file.path, model.path, fresh);
}

std::vector<std::string> attributeNamesOf(const std::string& path) {
    std::string list(4096, '\0');
    const ssize_t size = ::listxattr(path.c_str(), list.data(), list.size());
    std::vector<std::string> names;
    for (size_t at = 0; size > 0 && at < static_cast<size_t>(size); at = list.find('\0', at) + 1)
        names.push_back(list.c_str() + at);
    return names;
}

// A copy into a file with several names stopped after any of its steps, or
// failing there, leaves the file new up to a page and old after it (or not
// yet touched), beside its sealed new version: the next touch of the file
// finishes the copy, and the version goes. Shorter and longer new contents.
TEST(SafeFileInterrupted, ACopyIntoALinkedFileCutShortAnywhereIsFinishedByTheNextTouch) {
    const std::string old = pagesOf('o', 5, 100);
    for (const std::string& fresh : {pagesOf('n', 3, 10), pagesOf('N', 7, 3)}) {
        TempTree tree("linked");
        const LinkedFile model(tree, "model", old);
        const std::vector<uint64_t> stops =
            sv::test::StopPointsOf([&] { writeFileAtomically(model.path, fresh); });
        ASSERT_EQ(readWholeFile(model.path), fresh);
        size_t cutShort = 0;
        for (size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE(stops[i]);
            const LinkedFile file(tree, "stop" + std::to_string(i), old);
            const std::optional<bool> stopped =
                sv::test::StopWriteAfter(stops[i], [&] { writeFileAtomically(file.path, fresh); });
            ASSERT_EQ(stopped, i + 1 < stops.size());
            const std::string left = readWholeFile(file.path);
            cutShort += left != old && left != fresh;
            FinishInterruptedWrites(file.path);
            const std::string now = readWholeFile(file.path);
            EXPECT_TRUE(now == old || now == fresh) << "a mix of the old file and the new one";
            EXPECT_EQ(now == fresh, left != old);
            EXPECT_EQ(entriesIn(file.folder), 1u) << "the new version went";
        }
        EXPECT_GE(cutShort, 2u) << "the copy was cut short part-way";
    }
    // A copy that fails part-way (a broken disk) leaves the same.
    TempTree tree("failed");
    const LinkedFile file(tree, "failed", old);
    static int steps = 0;
    // The third page of the copy (steps that write no bytes not counted).
    setWriteGateForTests([](size_t bytes) { return bytes == 0 || ++steps != 9; });
    EXPECT_THROW(writeFileAtomically(file.path, pagesOf('n', 6, 0)), FileError);
    setWriteGateForTests(nullptr);
    EXPECT_NE(readWholeFile(file.path), old);
    ASSERT_EQ(entriesIn(file.folder), 2u);
    EXPECT_TRUE(FinishInterruptedWrites(file.path));
    EXPECT_EQ(readWholeFile(file.path), pagesOf('n', 6, 0));
    EXPECT_EQ(entriesIn(file.folder), 1u);
}

// A sealed new version finishes only the copy it was made for: a file that
// someone changed since, or a name that now names another file, is left as
// it is with the version beside it, which the next write of the file removes.
TEST(SafeFileInterrupted, ASealedVersionNeverOverwritesAFileChangedSince) {
    const std::string old = pagesOf('o', 5, 0);
    const std::string fresh = pagesOf('n', 5, 0);
    TempTree tree("changed");
    const LinkedFile changed(tree, "changed", old);
    cutShortHalfway(tree, changed, fresh);
    {
        std::fstream other(changed.path, std::ios::in | std::ios::out | std::ios::binary);
        other.seekp(-1, std::ios::end);
        other.put('!');
    }
    const std::string theirs = readWholeFile(changed.path);
    FinishInterruptedWrites(changed.path);
    EXPECT_EQ(readWholeFile(changed.path), theirs);
    EXPECT_EQ(entriesIn(changed.folder), 2u);
    writeFileAtomically(changed.path, "whole again");
    EXPECT_EQ(readWholeFile(changed.path), "whole again");
    EXPECT_EQ(entriesIn(changed.folder), 1u);

    const LinkedFile replaced(tree, "replaced", old);
    cutShortHalfway(tree, replaced, fresh);
    const std::string half = readWholeFile(replaced.path);
    const std::string another = tree.file("replaced/another.mp3", "another file");
    ASSERT_EQ(::rename(another.c_str(), replaced.path.c_str()), 0);
    FinishInterruptedWrites(replaced.path);
    EXPECT_EQ(readWholeFile(replaced.path), "another file");
    EXPECT_EQ(readWholeFile(tree.path("replaced second name.mp3")), half) << "the other name is not reached";
    EXPECT_EQ(entriesIn(replaced.folder), 2u) << "its only whole version stays";
    // The half-written file, which its other name still shows, is finished through that name.
    FinishInterruptedWrites(tree.path("replaced second name.mp3"));
    EXPECT_EQ(readWholeFile(tree.path("replaced second name.mp3")), fresh);
    EXPECT_EQ(entriesIn(replaced.folder), 1u);
}

// A copy cut short under one name is found and finished from any name the
// file keeps, in another folder, after the first name moved away, or after it
// was deleted and the file has one name left.
TEST(SafeFileInterrupted, ACopyCutShortIsFinishedFromEveryNameTheFileKeeps) {
    const std::string old = pagesOf('o', 5, 100);
    const std::string fresh = pagesOf('n', 6, 7);
    struct AfterTheKill {
        const char* name;
        std::function<void(const LinkedFile& file, const TempTree& tree)> act;
    };
    const std::vector<AfterTheKill> cases = {
        {"nothing", [](const LinkedFile&, const TempTree&) {}},
        {"the first name moved to another folder",
         [](const LinkedFile& file, const TempTree& tree) {
             ASSERT_EQ(::rename(file.path.c_str(), tree.file("elsewhere/moved.mp3").c_str()), 0);
         }},
        {"the first name deleted", [](const LinkedFile& file, const TempTree&) { fs::remove(file.path); }},
    };
    for (const AfterTheKill& after : cases) {
        SCOPED_TRACE(after.name);
        TempTree tree("any-name");
        const LinkedFile file(tree, "first", old);
        const std::string second = tree.path("first second name.mp3");
        cutShortHalfway(tree, file, fresh);
        after.act(file, tree);
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(second), fresh);
        for (const auto& entry : fs::recursive_directory_iterator(tree.root()))
            if (entry.is_regular_file() && entry.path().string().find("model") == std::string::npos) {
                EXPECT_EQ(readWholeFile(entry.path()), fresh)
                    << "every name shows the new file: " << entry.path();
                EXPECT_EQ(statOf(entry.path()).st_mode & 07777, 0644u) << "its mode is its own again";
                EXPECT_TRUE(attributeNamesOf(entry.path()).empty()) << "it records no copy";
            }
    }
}

// A new version that does not check (cut short, or changed since) may be the
// only whole one of a half-written file: no read removes it, and a write of
// the file is refused with what is on disk until the user removes it; then
// one write says it is gone, and the next one writes.
TEST(SafeFileInterrupted, AVersionThatDoesNotCheckStaysAndAWriteSaysWhatIsOnDisk) {
    const std::string old = pagesOf('o', 5, 0);
    const std::string fresh = pagesOf('n', 5, 0);
    const std::vector<std::pair<const char*, std::function<void(const std::string& version)>>> damages = {
        {"cut by 10 bytes",
         [](const std::string& version) { fs::resize_file(version, fs::file_size(version) - 10); }},
        {"a byte of its content changed",
         [](const std::string& version) {
             std::fstream bytes(version, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(100);
             bytes.put('!');
         }},
    };
    for (const auto& [damage, make] : damages) {
        SCOPED_TRACE(damage);
        TempTree tree("damaged");
        const LinkedFile file(tree, "song", old);
        const std::string second = tree.path("song second name.mp3");
        const std::string version = cutShortHalfway(tree, file, fresh);
        make(version);
        const std::string half = readWholeFile(file.path);
        const std::string leftVersion = readWholeFile(version);
        const auto refusal = [&] {
            try {
                writeFileAtomically(second, "a save");
            } catch (const FileError& error) {
                return error.reason();
            }
            return std::string("written");
        };
        for (const std::string& name : {file.path, second})
            EXPECT_EQ(sv::test::ReadAsAReaderDoes(name), half);
        const std::string told = refusal();
        EXPECT_NE(told.find("may be half written"), std::string::npos) << told;
        EXPECT_NE(told.find(version + ", does not check"), std::string::npos) << told;
        EXPECT_EQ(readWholeFile(file.path), half);
        EXPECT_EQ(readWholeFile(version), leftVersion) << "the version stays as it was";

        fs::remove(version);
        const std::string gone = refusal();
        EXPECT_NE(gone.find(version + ", is gone"), std::string::npos) << gone;
        EXPECT_EQ(readWholeFile(file.path), half);
        EXPECT_EQ(refusal(), "written");
        EXPECT_EQ(readWholeFile(file.path), "a save");
        EXPECT_EQ(entriesIn(file.folder), 1u);
    }
}

// A copy into a file with several names that grows needs room beyond what
// the file holds: on a full disk it is refused before the first byte of the
// file changes, and its new version goes. A copy cut short earlier that there
// is no room left to finish stays as it is, and a write says so; once there
// is room, the next read finishes it.
TEST(SafeFileInterrupted, AFullDiskRefusesACopyBeforeItsFirstByte) {
    const std::string old = pagesOf('o', 40, 100);
    const std::string fresh = pagesOf('n', 42, 0);
    const std::optional<bool> passed = sv::test::OnSmallDisk(1 << 20, [&](const std::string& disk) {
        ::setenv("TMPDIR", disk.c_str(), 1);
        const TempTree tree("full");
        const LinkedFile grows(tree, "grows", old);
        const LinkedFile half(tree, "half", old);
        const std::string version = cutShortHalfway(tree, half, fresh);
        const std::string halfBytes = readWholeFile(half.path);
        fs::remove_all(tree.path("half model"));
        fs::remove(tree.path("half model second name.mp3"));
        // The copy reserved its room before it began; a file system that does
        // not keep room past a file's end gives it back.
        const int fd = ::open(half.path.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_EQ(::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                              static_cast<off_t>((halfBytes.size() + 4095) / 4096 * 4096), 1 << 20),
                  0);
        ::close(fd);

        // Room for the new version (its content and its seal), not for the file to grow.
        sv::test::LeaveRoom(disk, (fresh.size() / 4096 + 1) * 4096);
        try {
            writeFileAtomically(grows.path, fresh);
            ADD_FAILURE() << "written on a full disk";
        } catch (const FileError& error) {
            EXPECT_NE(error.reason().find("the disk is full"), std::string::npos) << error.reason();
        }
        EXPECT_EQ(readWholeFile(tree.path("grows second name.mp3")), old);
        EXPECT_EQ(entriesIn(grows.folder), 1u) << "the new version went";

        sv::test::LeaveRoom(disk, 0);
        const std::string second = tree.path("half second name.mp3");
        try {
            FinishInterruptedWritesOrRefuse(second);
            ADD_FAILURE() << "finished on a full disk";
        } catch (const FileError& error) {
            EXPECT_NE(
                error.reason().find("the file is half written; finishing that copy failed (the disk is full"),
                std::string::npos)
                << error.reason();
        }
        EXPECT_EQ(readWholeFile(second), halfBytes);
        fs::remove(disk + "/filler");
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(second), fresh);
        EXPECT_FALSE(fs::exists(version));
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_TRUE(*passed);
}

// ---- A write in place writes only what differs, in one step ----

struct InPlaceCase {
    const char* name;
    uint64_t offset;
    std::string bytes;
    std::optional<uint64_t> newLength;
    uint64_t written;                     // bytes written into the file
    std::optional<uint64_t> journaled{};  // when journaled: the old bytes it changes or cuts off
};

// What the file holds after the write, built by hand.
std::string applied(std::string file, const InPlaceCase& c) {
    if (file.size() < c.offset + c.bytes.size())
        file.resize(c.offset + c.bytes.size());
    file.replace(c.offset, c.bytes.size(), c.bytes);
    if (c.newLength)
        file.resize(*c.newLength);
    return file;
}

std::string changedAt(std::string bytes, std::initializer_list<size_t> positions) {
    for (const size_t at : positions) bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

// Bytes that differ within one block are one write; any other change, of
// bytes pages apart or of bytes and the length, is journaled: about twice the
// bytes it changes, never a copy of the file.
TEST(SafeFileInPlace, WritesOnlyDifferingBytesInOneWriteOrJournaled) {
    std::string original(20000, '\0');
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>('a' + i % 23);
    const std::string head = original.substr(0, 12000);
    const std::vector<InPlaceCase> cases = {
        {"the same bytes", 0, head, std::nullopt, 0},
        {"a few bytes", 0, changedAt(head, {5000, 5003}), std::nullopt, 4},
        {"two changes in one page", 0, changedAt(head, {4096, 8191}), std::nullopt, 4096},
        {"a few bytes across a page boundary", 0, changedAt(head, {8190, 8193}), std::nullopt, 4,
         uint64_t{4}},
        {"changes pages apart", 0, changedAt(head, {100, 9000}), std::nullopt, 8901, uint64_t{8901}},
        {"the end cut off", 19000, {}, 19000, 0},
        {"the end cut off behind the same bytes", 18000, original.substr(18000, 100), 18100, 0},
        {"a change and a cut", 18000, "X", 19000, 1, uint64_t{1001}},
        {"a tail within the last page", 19990, original.substr(19990) + "tail", std::nullopt, 4},
        {"a tail into the next page", 19990, original.substr(19990) + std::string(500, 't'), std::nullopt,
         500, uint64_t{0}},
    };
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree("inplace");
        const std::string path = tree.file("song.flac", original);
        const FileIdentity before = *identityOfFile(path);
        const uint64_t written =
            sv::test::BytesWrittenBy([&] { writeInPlace(path, before, c.offset, c.bytes, c.newLength); });
        EXPECT_EQ(readWholeFile(path), applied(original, c));
        EXPECT_EQ(identityOfFile(path)->inode, before.inode);
        if (c.journaled) {
            EXPECT_GE(written, c.written + *c.journaled);
            EXPECT_LT(written, c.written + *c.journaled + 256)
                << "the journal holds the old bytes and a little more";
        } else {
            EXPECT_EQ(written, c.written);
        }
        if (c.written == 0 && c.newLength == std::nullopt) {
            EXPECT_EQ(*identityOfFile(path), before) << "nothing was written at all";
        }
        EXPECT_EQ(entriesIn(tree.root()), 1u);
    }
}

// A write stopped after any number of its bytes, as a kill stops it, leaves
// what the next read turns into the old file or the new one, whichever way it
// went.
TEST(SafeFileInPlace, AStoppedWriteLeavesTheOldOrTheNewFile) {
    std::string original(1 << 20, '\0');
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 7 % 251);
    const std::string large = changedAt(original.substr(4000, 300000), {0, 299999});
    const std::string small = changedAt(original.substr(4000, 300000), {200, 201});
    for (const std::string* bytes : {&large, &small}) {
        TempTree tree("stopped");
        const std::string path = tree.file("song.mp3", original);
        std::string changed = original;
        changed.replace(4000, bytes->size(), *bytes);
        for (const uint64_t stopAfter : {0, 1, 4096, 65536, 300000, 700000}) {
            SCOPED_TRACE(stopAfter);
            const FileIdentity before = *identityOfFile(path);
            const std::optional<bool> stopped =
                sv::test::StopWriteAfter(stopAfter, [&] { writeInPlace(path, before, 4000, *bytes); });
            ASSERT_TRUE(stopped.has_value()) << "the write failed";
            const std::string now = sv::test::ReadAsAReaderDoes(path);
            EXPECT_TRUE(now == original || now == changed) << "a mix of both";
            EXPECT_EQ(now == changed, !*stopped);
            if (now == changed)
                writeFileAtomically(path, original);
            for (const auto& entry : fs::directory_iterator(tree.root()))
                EXPECT_TRUE(entry.path() == path || IsNewFileOf(path, entry.path().string())) << entry.path();
        }
    }
}

// ---- Two saves of one file at once ----

sv::test::PausedWrite* pausedFirstSave = nullptr;

// A file in a folder of its own and a second name of it in another, each
// saved by another process: the first save holds the file, paused in the
// middle of its writes; the second is made while it holds it.
struct TwoNames {
    std::string path;
    std::string second;
    explicit TwoNames(const TempTree& tree)
        : path(tree.file("a/song.mp3", "old")), second(tree.path("b/song.mp3")) {
        tree.folder("b");
        EXPECT_EQ(::link(path.c_str(), second.c_str()), 0);
    }
};

// What a save of `path` inside a FileSave reports; empty when it saved.
std::string saveReport(const std::string& path, const std::string& content) {
    try {
        FileSave save(path);
        writeFileAtomically(path, content);
        save.commit();
    } catch (const FileError& error) {
        return error.reason();
    }
    return {};
}

// The second save waits for the first: it then refuses the file the first
// changed (its window read what is gone) and writes one the first left alone.
TEST(SafeFileHold, ASecondSaveWaitsForTheFirstAndRefusesTheFileOnceTheFirstChangedIt) {
    for (const bool firstChanges : {true, false}) {
        SCOPED_TRACE(firstChanges ? "the first save changes the file"
                                  : "the first save changes another file");
        TempTree tree("hold");
        const TwoNames file(tree);
        const std::string elsewhere = tree.path("elsewhere.txt");
        sv::test::PausedWrite first(0, [&] {
            FileSave save(file.second);
            writeFileAtomically(firstChanges ? file.second : elsewhere, "the first save's");
            save.commit();
        });
        ASSERT_TRUE(first.paused);
        pausedFirstSave = &first;
        setHoldWaitHookForTests([] { pausedFirstSave->resume(); });
        const std::string report = saveReport(file.path, "the second save's");
        setHoldWaitHookForTests(nullptr);
        EXPECT_TRUE(first.resume());
        if (firstChanges) {
            EXPECT_NE(
                report.find("another save changed the file while this one waited for it; this save did not "
                            "change the file"),
                std::string::npos)
                << report;
        } else {
            EXPECT_EQ(report, "");
        }
        const std::string expected = firstChanges ? "the first save's" : "the second save's";
        EXPECT_EQ(readWholeFile(file.path), expected);
        EXPECT_EQ(readWholeFile(file.second), expected);
        EXPECT_EQ(entriesIn(tree.path("a")), 1u);
    }
}

// A save that another holds longer than a save may wait is refused, and
// changes nothing.
TEST(SafeFileHold, ASaveIsRefusedWhileAnotherHoldsTheFileTooLong) {
    TempTree tree("held");
    const TwoNames file(tree);
    sv::test::PausedWrite first(0, [&] {
        FileSave save(file.second);
        writeFileAtomically(file.second, "the first save's");
        save.commit();
    });
    ASSERT_TRUE(first.paused);
    const std::string report = saveReport(file.path, "the second save's");
    EXPECT_NE(report.find("another save of the file is still running"), std::string::npos) << report;
    EXPECT_EQ(readWholeFile(file.path), "old");
    EXPECT_TRUE(first.resume());
    EXPECT_EQ(readWholeFile(file.path), "the first save's");
}

}  // namespace
