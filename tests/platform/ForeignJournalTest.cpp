// A journal is used only where the file's own record names it: whatever else
// lies beside a file under a journal's name (one planted, crafted with a valid
// seal, made for another file or before the record; one damaged or cut short;
// a huge file; a second name; a symbolic link) never changes the file, never
// stops a read, and what the record names but cannot be used is told, with
// every save of the file refused until the user decides.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DiskWithoutMarks.h"
#include "JournalTestSupport.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "platform/CopyBack.h"
#include "platform/FileJournal.h"
#include "platform/NewFileNames.h"

using namespace sv::test::journal;
using sv::test::ReadAsAReaderDoes;

namespace {

// Two changes of a small file, a page apart, so that a save journals them.
constexpr size_t kSmallFile = 3 * 4096;
std::vector<Region> twoChanges() {
    return {{200, patterned(300, 7), {}}, {kSmallFile - 128, patterned(128, 9), {}}};
}

std::string journalBeside(const std::string& path) {
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (IsNewFileOf(path, entry.path().string()))
            return entry.path().string();
    return {};
}

// A save of two changes stopped before its journal said it was done, taken
// once: the file's bytes all new, the journal beside it, and the file's
// record of it. Put back for each case, so every case starts from that state.
class KilledSave {
  public:
    explicit KilledSave(const std::string& path) : file_(path) {
        stopBeforeItIsDone(path, twoChanges());
        journal_ = journalBeside(path);
        EXPECT_FALSE(journal_.empty());
        bytes_ = readWholeFile(path);
        journalBytes_ = readWholeFile(journal_);
        ::stat(path.c_str(), &state_);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        record_ = recordOf(fd);
        ::close(fd);
    }
    const std::string& file() const { return file_; }
    const std::string& journal() const { return journal_; }
    const std::string& bytes() const { return bytes_; }
    const std::string& journalBytes() const { return journalBytes_; }

    // The file and its record as the kill left them (the record left out
    // where `recorded` is false), and `journal` at the journal's path.
    void restore(std::string_view journal, bool recorded = true) const {
        const int fd = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        EXPECT_EQ(::write(fd, bytes_.data(), bytes_.size()), static_cast<ssize_t>(bytes_.size()));
        forgetCopy(fd, state_.st_mode & 07777 & ~S_ISVTX);
        ::fchmod(fd, state_.st_mode & 07777);
        if (record_ && recorded) {
            EXPECT_EQ(recordCopy(fd, state_, *record_, false, false), "");
        }
        const struct timespec times[2] = {{0, UTIME_OMIT}, state_.st_mtim};
        ::futimens(fd, times);
        ::close(fd);
        place(journal_, journal);
    }
    static void place(const std::string& path, std::string_view bytes) {
        fs::remove(path);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }

  private:
    std::string file_;
    std::string journal_;
    std::string bytes_;
    std::string journalBytes_;
    struct stat state_ {};
    std::optional<WriteRecord> record_;
};

// The next read of a file that a journal it cannot use lies beside: the
// file stays as the kill left it and the journal stays; the read changes
// nothing, what it leaves says the file may be half written and names the
// journal, and a save (which settles first) is refused.
void expectToldAndNotUsed(const KilledSave& killed) {
    EXPECT_TRUE(ReadAsAReaderDoes(killed.file()) == killed.bytes()) << "the journal was used";
    const std::string told = InterruptedWriteLeftOf(killed.file());
    EXPECT_NE(told.find("may be half written"), std::string::npos) << told;
    EXPECT_NE(told.find(killed.journal()), std::string::npos) << told;
    EXPECT_THROW(FinishInterruptedWritesOrRefuse(killed.file()), FileError);
    EXPECT_TRUE(readWholeFile(killed.file()) == killed.bytes());
    EXPECT_TRUE(fs::exists(fs::symlink_status(killed.journal())));
}

// The next read of a file beside which lies what changed nothing of it: the
// file is `bytes`, nothing is told, and a save goes on.
void expectPassedOver(const std::string& file, const std::string& bytes) {
    EXPECT_TRUE(ReadAsAReaderDoes(file) == bytes) << "the file was changed";
    EXPECT_EQ(InterruptedWriteLeftOf(file), "");
    EXPECT_NO_THROW(FinishInterruptedWritesOrRefuse(file));
}

// Every journal of the file that does not check whole: each byte flipped from
// `from` on and the journal cut at every length from there, and where the
// disk takes them a second name, a symbolic link in its place and a sparse
// file of 64 GB with its header (a disk that keeps no record takes a journal
// whose header does not check for no journal at all).
void expectEveryDamagedJournalTold(const std::string& folder, size_t from, bool links) {
    std::ofstream(folder + "/song.mp3", std::ios::binary) << patterned(kSmallFile, 0);
    const KilledSave killed(folder + "/song.mp3");
    const std::string whole = killed.journalBytes();
    for (size_t at = from; at < whole.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at) + " flipped");
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        killed.restore(damaged);
        expectToldAndNotUsed(killed);
    }
    for (size_t length = from; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length));
        killed.restore(std::string_view(whole).substr(0, length));
        expectToldAndNotUsed(killed);
    }
    if (!links)
        return;
    {
        SCOPED_TRACE("a second name");
        killed.restore(whole);
        const std::string second = folder + "/snapshot of the journal";
        ASSERT_EQ(::link(killed.journal().c_str(), second.c_str()), 0);
        expectToldAndNotUsed(killed);
        fs::remove(second);
        EXPECT_TRUE(ReadAsAReaderDoes(killed.file()) != killed.bytes()) << "put back once it has one name";
    }
    {
        SCOPED_TRACE("a symbolic link");
        killed.restore(whole);
        const std::string target = folder + "/the journal elsewhere";
        fs::rename(killed.journal(), target);
        fs::create_symlink(target, killed.journal());
        expectToldAndNotUsed(killed);
        fs::remove(killed.journal());
        fs::remove(target);
    }
    {
        SCOPED_TRACE("64 GB");
        killed.restore(whole);
        fs::resize_file(killed.journal(), uint64_t{64} << 30);
        expectToldAndNotUsed(killed);
    }
}

// Journals the file's record does not name: the program's own of this file
// (as a kill before the record leaves it; so a stale journal whose new bytes
// the file holds again), another user's, one made for another file, one from
// a save before the one the record names, and a sparse file of 64 GB under
// such a name. None changes the file; the program's own goes.
void expectJournalsNotNamedPassedOver(const std::string& folder) {
    std::ofstream(folder + "/song.mp3", std::ios::binary) << patterned(kSmallFile, 0);
    const KilledSave killed(folder + "/song.mp3");
    {
        SCOPED_TRACE("the program's own, not recorded");
        killed.restore(killed.journalBytes(), false);
        expectPassedOver(killed.file(), killed.bytes());
        EXPECT_FALSE(fs::exists(killed.journal())) << "it changed nothing, and goes";
        EXPECT_EQ(modeOf(killed.file()), 0644u);
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("another user's");
        killed.restore(killed.journalBytes(), false);
        ASSERT_TRUE(GiveToNobody(killed.journal()));
        expectPassedOver(killed.file(), killed.bytes());
        EXPECT_TRUE(fs::exists(killed.journal())) << "not the program's to remove";
        fs::remove(killed.journal());
    }
    {
        SCOPED_TRACE("made for another file");
        const std::string other = folder + "/other.mp3";
        std::ofstream(other, std::ios::binary) << killed.bytes();
        ASSERT_EQ(::link(other.c_str(), (folder + "/other second name.mp3").c_str()), 0);
        const std::string planted = uniqueNewFileName(newFileStem(other), NewFileKind::Journal);
        KilledSave::place(planted, killed.journalBytes());
        expectPassedOver(other, killed.bytes());
        EXPECT_TRUE(fs::exists(planted));
    }
    {
        SCOPED_TRACE("from a save before the one recorded");
        killed.restore(killed.journalBytes());
        const std::string old = ReadAsAReaderDoes(killed.file());
        ASSERT_NE(old, killed.bytes()) << "put back";
        saveRegions(killed.file(), twoChanges());
        std::vector<Region> later = twoChanges();
        later[1].bytes = patterned(128, 3);
        stopBeforeItIsDone(killed.file(), later);
        const std::string planted = uniqueNewFileName(newFileStem(killed.file()), NewFileKind::Journal);
        KilledSave::place(planted, killed.journalBytes());
        ReadAsAReaderDoes(killed.file());
        expectPassedOver(killed.file(), applied(old, twoChanges()));
        EXPECT_EQ(journalBeside(killed.file()), "") << "both journals went";
    }
    {
        SCOPED_TRACE("64 GB under a journal's name");
        killed.restore(killed.journalBytes());
        const std::string huge = uniqueNewFileName(newFileStem(killed.file()), NewFileKind::Journal);
        KilledSave::place(huge, "");
        fs::resize_file(huge, uint64_t{64} << 30);
        expectPassedOver(killed.file(), patterned(kSmallFile, 0));
        EXPECT_TRUE(fs::exists(huge));
        saveRegions(killed.file(), twoChanges());
        EXPECT_EQ(readWholeFile(killed.file()), applied(patterned(kSmallFile, 0), twoChanges()));
    }
}

}  // namespace

TEST(ForeignJournal, AJournalTheRecordNamesThatDoesNotCheckIsToldAndNeverUsed) {
    TempTree tree("journal-damaged");
    expectEveryDamagedJournalTold(tree.dir().string(), 0, true);
    const std::optional<bool> passed = sv::test::OnSmallDisk(1 << 30, [](const std::string& disk) {
        expectEveryDamagedJournalTold(disk, 0, true);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(*passed);
}

// On a disk that keeps no record the journal beside the file is its record:
// one that does not check past its header is told as well.
TEST(ForeignJournal, OnADiskWithoutRecordsAJournalThatDoesNotCheckIsTold) {
    const std::optional<bool> passed = sv::test::OnDiskWithoutMarks([](const std::string& disk) {
        expectEveryDamagedJournalTold(disk, kJournalHeaderSize, false);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no exFAT disk can be mounted here (it takes root, a loop device, /dev/fuse, "
                        "exfat-fuse and exfatprogs)";
    EXPECT_TRUE(*passed);
}

// The journal that the record names is the one beside the file, whichever
// way the file's path is spelt: through a relative path or a linked folder, a
// read puts a whole journal's old bytes back and leaves one that does not
// check where it is, telling it.
TEST(ForeignJournal, TheRecordNamesItsJournalUnderEverySpellingOfItsPath) {
    TempTree tree("journal-spelt");
    fs::create_directories(tree.path("library"));
    fs::create_directory_symlink(tree.path("library"), tree.path("alias"));
    std::ofstream(tree.path("library/song.mp3"), std::ios::binary) << patterned(kSmallFile, 0);
    const KilledSave killed(tree.path("library/song.mp3"));
    const fs::path before = fs::current_path();
    fs::current_path(tree.dir());
    for (const char* spelt : {"library/song.mp3", "alias/song.mp3"}) {
        SCOPED_TRACE(spelt);
        killed.restore(killed.journalBytes());
        EXPECT_TRUE(ReadAsAReaderDoes(spelt) == patterned(kSmallFile, 0)) << "put back";
        std::string damaged = killed.journalBytes();
        damaged.back() = static_cast<char>(damaged.back() ^ 0x20);
        killed.restore(damaged);
        EXPECT_TRUE(ReadAsAReaderDoes(spelt) == killed.bytes());
        EXPECT_NE(InterruptedWriteLeftOf(spelt).find("may be half written"), std::string::npos);
        EXPECT_TRUE(fs::exists(killed.journal()));
    }
    fs::current_path(before);
}

TEST(ForeignJournal, AJournalTheRecordDoesNotNameChangesNothing) {
    TempTree tree("journal-foreign");
    expectJournalsNotNamedPassedOver(tree.dir().string());
    const std::optional<bool> passed = sv::test::OnSmallDisk(1 << 30, [](const std::string& disk) {
        expectJournalsNotNamedPassedOver(disk);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(*passed);
}
