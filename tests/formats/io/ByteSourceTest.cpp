/*
 * Checks that FileByteSource opens regular files only and cuts a read short at the end of the
 * data.
 */
#include "formats/io/ByteSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FormatFixtures.h"

using namespace sv;

namespace {

TEST(ByteSource, OnlyRegularFilesOpen) {
    test::TempDir dir;
    const FileByteSource file(dir.write("a.bin", "abc"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 3u);
    EXPECT_EQ(file.read(1, 10), "bc");
    EXPECT_FALSE(FileByteSource(dir.path().string()).isOpen());
    EXPECT_FALSE(FileByteSource((dir.path() / "missing").string()).isOpen());
    // A pipe named like an audio file must not block a scan.
    const std::string pipe = (dir.path() / "pipe.mp3").string();
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(FileByteSource(pipe).isOpen());
}

}  // namespace
