#pragma once
// One regular file opened for reading, shared by every reader that looks at it
// during one read of its tags and properties. A scan reads many small files,
// and the readers of one file (ID3v1, ID3v2, APE, Lyrics3, the stream) each
// look at its start or its end: the file is opened once, and what they read is
// kept in memory. Only what they ask for is read: a small first read at the
// start and at the end, grown when a reader asks for more, and a window for
// the small reads elsewhere (a frame search through the middle).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileIdentity.h"

namespace sv {

// The system calls of this thread's file reads, for benchmarks, and how many
// reads found their bytes outside the page cache and waited for the disk.
struct FileReadCounts {
    uint64_t opens = 0;
    uint64_t stats = 0;
    uint64_t reads = 0;
    uint64_t advice = 0;
    uint64_t closes = 0;
    uint64_t diskWaits = 0;
    uint64_t bytes = 0;  // read from files
    uint64_t total() const { return opens + stats + reads + advice + closes; }
    FileReadCounts& operator+=(const FileReadCounts& other);
};
FileReadCounts& ThisThreadFileReads();

class OpenedFile {
  public:
    // The first read at the start: an ID3v2 tag of text frames with its padding
    // and the first MPEG frames, the metadata blocks of a FLAC, the header pages
    // of an Ogg file, an ASF header. It grows when a reader asks for the bytes
    // after it, up to HeadLimit: a tag with a picture is read once, however
    // many readers look at it.
    static constexpr size_t FirstHeadBytes = 8 * 1024;
    static constexpr size_t HeadLimit = 256 * 1024;
    // The first read at the end: ID3v1, a Lyrics3 block, an APE tag footer, the
    // MPEG encoder search. It grows the same way up to TailLimit (the last Ogg
    // page, an APE tag).
    static constexpr size_t FirstTailBytes = 4 * 1024;
    static constexpr size_t TailLimit = 64 * 1024;
    // Small reads elsewhere come from one window of this size; a read of at least
    // this size goes straight into the reader's buffer.
    static constexpr size_t WindowBytes = 16 * 1024;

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
    // The `count` bytes at `offset` (all within the file) where this file keeps
    // them in memory, read in first when a buffer is meant for them; null for
    // a read that goes straight to the file, and for a file that is not open.
    const char* bytesAt(uint64_t offset, size_t count) const;
    // For a read-ahead thread: true when the file's start is in the page cache
    // already; otherwise asks the system to bring its head and tail in without
    // waiting for them, so that the parser's reads later come from memory.
    bool bringIntoMemory() const;

  private:
    struct Buffers;
    size_t readFromFile(uint64_t offset, void* buffer, size_t count) const;
    Buffers& buffers() const;
    // The bytes of [offset, end) when they are in memory; null otherwise.
    const char* heldBytes(uint64_t offset, uint64_t end) const;
    // Brings them in when one of the buffers is meant for them.
    const char* loadBytes(uint64_t offset, uint64_t end) const;
    void growHead(uint64_t end) const;
    void growTail(uint64_t offset) const;
    void loadWindow(uint64_t offset) const;
    void adviseHeadAndTail() const;

    std::string path_;
    int fd_ = -1;
    platform::FileIdentity identity_;
    // Borrowed from this thread's spare buffers at the first read, given back when closed.
    mutable std::unique_ptr<Buffers> buffers_;
    // What is in memory: [0, headEnd_), [tailStart_, size), [windowStart_, windowEnd_).
    mutable uint64_t headEnd_ = 0;
    mutable uint64_t tailStart_ = 0;
    mutable uint64_t windowStart_ = 0;
    mutable uint64_t windowEnd_ = 0;
    mutable bool advised_ = false;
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
