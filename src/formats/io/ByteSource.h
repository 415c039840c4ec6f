#pragma once
// What the format classes read from: a file or bytes in memory, addressed by
// position, so that tests and fuzzers feed the same readers as the program.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "formats/io/OpenedFile.h"
#include "platform/FileError.h"
#include "platform/FileIdentity.h"

namespace sv {

// The most a reader takes into memory on the word of one size field of a file
// (a header, a tag, a block): far above any real file's, so that a damaged size
// field cannot make one read allocate hundreds of megabytes.
inline constexpr uint64_t MaxDeclaredSize = 64ull << 20;

// The text that refuses a size field claiming more than the file holds.
std::string ClaimsMoreThanTheFileHolds(const char* what, uint64_t claimed, uint64_t held);
// The text that refuses a size field above MaxDeclaredSize.
std::string ClaimsMoreThanAnyRealFile(const char* what, uint64_t claimed);

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Reads up to `count` bytes at `offset`; fewer at the end, none beyond it.
    // Throws platform::FileError on an I/O error.
    virtual size_t readAt(uint64_t offset, void* buffer, size_t count) const = 0;

    // Up to `count` bytes at `offset` as a string (shorter at the end).
    std::string read(uint64_t offset, size_t count) const;
    // The same bytes without a copy where the source holds them in memory,
    // else read into `spare`. The view lasts until the source reads again or
    // `spare` changes.
    std::string_view view(uint64_t offset, size_t count, std::string& spare) const;

  protected:
    // The `count` bytes at `offset` (all within the source) where the source
    // holds them in memory already; null where they must be read.
    virtual const char* heldAt(uint64_t /*offset*/, size_t /*count*/) const { return nullptr; }
};

class MemoryByteSource : public ByteSource {
  public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t readAt(uint64_t offset, void* buffer, size_t count) const override;

  protected:
    const char* heldAt(uint64_t offset, size_t) const override { return bytes_.data() + offset; }

  private:
    std::string_view bytes_;
};

// A regular file opened for reading. Anything else (a folder, a pipe, a device)
// does not open, so no reader ever blocks on it. Inside a SharedFileRead of the
// same path it reads through that scope's file instead of opening it again.
// Small reads near each other cost no system call each: the OpenedFile keeps
// what it read.
class FileByteSource : public ByteSource {
  public:
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool isOpen() const { return file_->isOpen(); }
    uint64_t size() const override { return file_->size(); }
    // The file as it was opened; a write in place checks it is still so.
    const platform::FileIdentity& identity() const { return file_->identity(); }
    size_t readAt(uint64_t offset, void* buffer, size_t count) const override;

  protected:
    const char* heldAt(uint64_t offset, size_t count) const override { return file_->bytesAt(offset, count); }

  private:
    std::shared_ptr<OpenedFile> file_;
};

// Runs a reader's ReadFromStream on a regular file. A file that does not open,
// or whose reading fails part way, reads as false; the reader keeps what it had
// read by then, as every reader does on a damaged file.
template <class Reader>
bool ReadRegularFile(Reader& reader, const std::string& fileName) {
    const FileByteSource file(fileName);
    if (!file.isOpen())
        return false;
    try {
        return reader.ReadFromStream(file);
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace sv
