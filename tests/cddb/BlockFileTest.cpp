/*
 * Exercises TSearchFile, which reads, searches and edits a file block by block around one current
 * position. Searches and reads start at that position and move it, while Delete and Insert rewrite
 * the file on disk and keep the position within it. The cases lean on kSearchBlockSize to put
 * matches, lines and reads across block edges, where piecewise reading is most likely to go wrong.
 * A name has to be set and Open() has to succeed before other calls, which otherwise throw
 * EFileNotOpen.
 */
#include "cddb/BlockFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempTree.h"
#include "Unprivileged.h"
#include "platform/SafeFile.h"

using namespace sv;

namespace {

// Each test gets its own temporary folder and one file object, which is closed until open() is
// called.
struct BlockFileFixture : ::testing::Test {
    TempTree tree{"blockfile"};
    TSearchFile file;

    // Writes the content to data.txt and opens it. The path is returned so that a test can read
    // the file behind the object's back.
    std::string open(const std::string& content) {
        const std::string path = tree.file("data.txt", content);
        file.SetFileName(path);
        EXPECT_TRUE(file.Open());
        return path;
    }
    std::string contentOf(const std::string& path) { return platform::readWholeFile(path); }
    // Counts the entries directly in the folder, not those below, so a temporary file left by a
    // rewrite shows up as one too many.
    size_t filesInTree() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(tree.root()), {}));
    }
};

}  // namespace

TEST_F(BlockFileFixture, ClosedFileRaisesWithItsText) {
    EXPECT_FALSE(file.Open());  // no name
    file.SetFileName(tree.path("missing"));
    EXPECT_FALSE(file.Open());
    std::string text;
    // Each call has to throw; returning normally is reported as a failure under the expected text.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { file.GetFilePos(); }, "File position from closed file"},
        {[&] { file.SetFilePos(0); }, "File position from closed file"},
        {[&] { file.Eof(); }, "EOF on closed file"},
        {[&] { file.FindNext("x"); }, "Find in closed file"},
        {[&] { file.Read(1, text); }, "Read from closed file"},
        {[&] { file.ReadLn(text); }, "Read from closed file"},
        {[&] { file.Delete(0, 1); }, "Delete from closed file"},
        {[&] { file.Insert(0, "x"); }, "Insert into closed file"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const EFileNotOpen& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST_F(BlockFileFixture, FindsTextAcrossTheBlockBoundary) {
    // "NEEDLE" starts 3 bytes before the end of the first block.
    std::string content(kSearchBlockSize - 3, 'a');
    content += "NEEDLE" + std::string(9000, 'b') + "tail";
    open(content);
    ASSERT_TRUE(file.FindNext("NEEDLE"));
    // A match leaves the position on its first byte, not behind it.
    EXPECT_EQ(file.GetFilePos(), kSearchBlockSize - 3);
    std::string text;
    // Reading the six bytes moves the position past the match, so the next search goes on from
    // there.
    file.Read(6, text);
    EXPECT_EQ(text, "NEEDLE");
    ASSERT_TRUE(file.FindNext("tail"));
    EXPECT_EQ(file.GetFilePos(), static_cast<int32_t>(content.size()) - 4);

    // A search that finds nothing leaves the position at the end of the file.
    EXPECT_FALSE(file.FindNext("absent"));
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.GetFilePos(), static_cast<int32_t>(content.size()));

    // A match before the position is not found again.
    file.SetFilePos(kSearchBlockSize - 2);
    EXPECT_FALSE(file.FindNext("NEEDLE"));
}

TEST_F(BlockFileFixture, ReadLnKeepsCarriageReturnsAndTheLastLine) {
    // Only the line feed ends a line and is dropped; the carriage return stays. The empty third
    // line counts, and so does the last one without a line end.
    open("one\r\ntwo\r\n\nlast");
    std::string line;
    const char* expected[] = {"one\r", "two\r", "", "last"};
    for (const char* text : expected) {
        EXPECT_FALSE(file.Eof());
        file.ReadLn(line);
        EXPECT_EQ(line, text);
    }
    EXPECT_TRUE(file.Eof());
}

TEST_F(BlockFileFixture, LongLineIsReadWhole) {
    // Longer than three blocks, so the line has to be put together from several of them.
    const std::string longLine(3 * kSearchBlockSize + 100, 'x');
    open("a\n" + longLine + "\nz\n");
    std::string line;
    file.ReadLn(line);
    file.ReadLn(line);
    EXPECT_EQ(line, longLine);
    file.ReadLn(line);
    EXPECT_EQ(line, "z");
}

TEST_F(BlockFileFixture, PositionsAndReads) {
    std::string content;
    // Repeating the alphabet makes neighbouring bytes differ, so a read that is off by one is
    // noticed.
    for (int i = 0; i < 3 * kSearchBlockSize; ++i) content += static_cast<char>('a' + i % 26);
    open(content);

    // A position beyond the end is brought back to the file size.
    file.SetFilePos(1'000'000);
    EXPECT_EQ(file.GetFilePos(), static_cast<int32_t>(content.size()));
    EXPECT_TRUE(file.Eof());

    file.SetFilePos(kSearchBlockSize + 5);
    std::string text;
    file.Read(3, text);
    EXPECT_EQ(text, content.substr(kSearchBlockSize + 5, 3));
    file.SetFilePos(4);  // back into an earlier block
    file.Read(2, text);
    EXPECT_EQ(text, content.substr(4, 2));

    // One Read gives at most the rest of the block and the whole next one.
    file.SetFilePos(kSearchBlockSize - 10);
    file.Read(60000, text);
    EXPECT_EQ(text, content.substr(kSearchBlockSize - 10, kSearchBlockSize + 10));
    // Ten bytes come from the first block and a whole block from the second, so the position stops
    // at the start of the third, although 60000 bytes were asked for.
    EXPECT_EQ(file.GetFilePos(), 2 * kSearchBlockSize);
}

TEST_F(BlockFileFixture, DeleteAndInsertRewriteTheFile) {
    const std::string path = open("0123456789");
    file.SetFilePos(8);
    // The second offset is exclusive, so equal offsets delete nothing. Delete(2, 5) below removes
    // the bytes 2, 3 and 4.
    file.Delete(3, 3);
    EXPECT_EQ(contentOf(path), "0123456789");
    file.Delete(2, 5);
    EXPECT_EQ(contentOf(path), "0156789");
    // Seven bytes are left, so the old position 8 no longer exists and becomes 6, the last byte.
    EXPECT_EQ(file.GetFilePos(), 6);  // same offset, other byte

    file.Insert(1, "ab");
    EXPECT_EQ(contentOf(path), "0ab156789");
    // Inserting before the position does not shift it: offset 6 stays and now holds the "7".
    EXPECT_EQ(file.GetFilePos(), 6);
    std::string text;
    file.Read(3, text);
    EXPECT_EQ(text, "789");

    // Deleting the whole tail leaves the position at the new last byte.
    file.SetFilePos(8);
    file.Delete(4, 9);
    EXPECT_EQ(contentOf(path), "0ab1");
    EXPECT_EQ(file.GetFilePos(), 3);
    EXPECT_EQ(filesInTree(), 1u);  // no temporary file left
}

TEST_F(BlockFileFixture, FailedRewriteKeepsTheOriginal) {
    const std::string path = open("keep me");
    // The replacement cannot be put in place: a non-empty folder stands at the name.
    std::filesystem::rename(path, tree.path("moved"));
    tree.file("data.txt/inside", "x");
    EXPECT_THROW(file.Insert(0, "new "), platform::FileError);
    EXPECT_EQ(filesInTree(), 2u);  // "moved" and the folder, no temporary file

    // A folder the user may not write: the file stays as it was.
    std::filesystem::remove_all(path);
    std::filesystem::rename(tree.path("moved"), path);
    ::chmod(path.c_str(), 0666);
    ::chmod(tree.root().c_str(), 0555);
    // Root ignores permission bits, so the attempt runs without privileges. The file itself stays
    // writable; it is the read-only folder that has to make the rewrite fail.
    const auto kept = RunUnprivileged([&] {
        TSearchFile other;
        other.SetFileName(path);
        if (!other.Open())
            return false;
        try {
            other.Delete(0, 5);
            return false;
        } catch (const platform::FileError&) {
        }
        return platform::readWholeFile(path) == "keep me" && filesInTree() == 1;
    });
    ::chmod(tree.root().c_str(), 0755);
    // An empty result means the privileges could not be dropped. The folder is made writable again
    // before this point, because skipping leaves the test at once and the temporary tree still has
    // to be removed.
    if (!kept)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_TRUE(*kept);
}
