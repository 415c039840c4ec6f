#include "formats/io/ByteSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FormatFixtures.h"

using namespace sv;

namespace {

TEST(ByteSource, WindowGivesTheSameBytesAsTheSourceForEveryRead) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += static_cast<char>('a' + i % 26);
    const MemoryByteSource memory(bytes);
    const WindowedByteSource window(memory, 7);
    for (size_t offset = 0; offset <= bytes.size() + 2; ++offset)
        for (size_t count = 0; count <= 12; ++count)
            ASSERT_EQ(window.read(offset, count), memory.read(offset, count)) << offset << "+" << count;
}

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
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(FileByteSource(pipe).isOpen());
}

}  // namespace
