#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "TempTree.h"

namespace fs = std::filesystem;
using namespace sv::platform;

namespace {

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

TEST_F(SafeFileTest, WritableGuardRestoresReadOnlyMode) {
    const std::string path = (dir / "ro.txt").string();
    writeFileAtomically(path, "x");
    ::chmod(path.c_str(), 0444);
    {
        WritableGuard guard(path);
        struct stat st {};
        ::stat(path.c_str(), &st);
        EXPECT_TRUE(st.st_mode & S_IWUSR);
        writeFileAtomically(path, "y");
    }
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(readWholeFile(path), "y");
}

TEST_F(SafeFileTest, ReadingAFifoIsRefusedInsteadOfBlocking) {
    const std::string path = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_THROW(readWholeFile(path), FileError);
    EXPECT_THROW(readWholeFile(dir.string()), FileError);
}

}  // namespace
