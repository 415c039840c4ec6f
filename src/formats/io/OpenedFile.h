#pragma once
// One regular file opened for reading, shared by every reader that looks at it
// during one read of its tags and properties. A scan reads many small files,
// and the readers of one file (ID3v1, ID3v2, APE, Lyrics3, the stream) each
// look at its start or its end: the file is opened once, its head and tail are
// read once each, and those reads are served from memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/SafeFile.h"

namespace sv {

// The system calls of this thread's file reads, for benchmarks.
struct FileReadCounts {
    uint64_t opens = 0;
    uint64_t stats = 0;
    uint64_t reads = 0;
    uint64_t advice = 0;
    uint64_t closes = 0;
    uint64_t total() const { return opens + stats + reads + advice + closes; }
};
FileReadCounts& ThisThreadFileReads();

class OpenedFile {
  public:
    // Covers the start of a file: the ID3v2 tag and first frames of an MP3,
    // the metadata blocks of a FLAC, the header pages of an Ogg file.
    static constexpr size_t HeadBytes = 64 * 1024;
    // Covers the end: ID3v1, a Lyrics3 block, an APE tag footer, the last Ogg page.
    static constexpr size_t TailBytes = 16 * 1024;

    explicit OpenedFile(std::string path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    uint64_t size() const { return identity_.size; }
    const platform::FileIdentity& identity() const { return identity_; }

    // Throws platform::FileError on an I/O error.
    size_t readAt(uint64_t offset, void* buffer, size_t count) const;
    // Asks the system to bring head and tail into the page cache without waiting
    // for them: a read-ahead thread keeps the disk busy while the parser works,
    // and the parser's own reads then come from memory.
    void adviseWillNeed() const;

  private:
    size_t readFromFile(uint64_t offset, void* buffer, size_t count) const;
    void loadHead() const;
    void loadTail() const;

    std::string path_;
    int fd_ = -1;
    platform::FileIdentity identity_;
    // Not zero-filled first: they are read into at once.
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
    };
    void load(Buffer& buffer, uint64_t offset, size_t count) const;
    mutable Buffer head_;
    mutable Buffer tail_;
    mutable bool headLoaded_ = false;
    mutable bool tailLoaded_ = false;
};

// While one lives on a thread, every FileByteSource of its path on that thread
// reads through its OpenedFile instead of opening the file again. Scopes nest:
// an inner scope of the same path keeps the outer one's file.
class SharedFileRead {
  public:
    explicit SharedFileRead(const std::string& path);
    // Takes a file opened ahead of time (FileReadAhead).
    explicit SharedFileRead(std::shared_ptr<OpenedFile> file);
    ~SharedFileRead();
    SharedFileRead(const SharedFileRead&) = delete;
    SharedFileRead& operator=(const SharedFileRead&) = delete;

    // The file shared on this thread for `path`; null when none is.
    static std::shared_ptr<OpenedFile> current(const std::string& path);

  private:
    std::shared_ptr<OpenedFile> previous_;
};

}  // namespace sv
