#pragma once
// A text file searched and read in blocks of 8192 bytes, so that a large file
// is never held whole: forward search (also across block boundaries), reading
// lines and byte runs, jumping to a position, and deleting or inserting bytes.
// Positions are byte offsets from the start of the file.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv {

namespace platform {
class AtomicFileWriter;
}

// An operation that needs an open file was called on a closed one.
class EFileNotOpen : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int32_t kSearchBlockSize = 8192;

class TSearchFile {
  public:
    TSearchFile();
    ~TSearchFile();
    TSearchFile(const TSearchFile&) = delete;
    TSearchFile& operator=(const TSearchFile&) = delete;

    // Closes an open file first.
    void SetFileName(const std::string& name);
    const std::string& GetFileName() const { return fileName_; }
    // False for an empty name or a file that cannot be opened; true at once when open.
    bool Open();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The last block was read and the position lies past its data.
    bool Eof();
    // The file size at EOF.
    int32_t GetFilePos();
    int32_t FileSize();
    // A position beyond the file size becomes the file size.
    void SetFilePos(int32_t position);
    // On success the position is the first byte of the match. The search stops
    // at a 0 byte; an empty text or one of a block's size or more is not found.
    bool FindNext(std::string_view text);
    // At most the rest of the current block and one further block.
    void Read(uint16_t count, std::string& text);
    // The text up to the next line feed, without it (a carriage return before it
    // stays); the rest of the file when no line feed follows.
    void ReadLn(std::string& text);
    // Removes the bytes from `from` up to, not including, `to`.
    void Delete(int32_t from, int32_t to);
    // The position keeps its byte offset.
    void Insert(int32_t position, std::string_view data);

  private:
    void requireOpen(const char* what) const;
    void ReadNextBlock();
    void loadBlockAt(int32_t position);
    int64_t fileSize() const;
    bool lastBlockRead() const { return nextRead_ >= fileSize(); }
    std::string_view blockText(int32_t from) const;
    // Writes the file anew through a temporary file renamed over it, then
    // reopens it and puts the position at `position` (clamped as SetFilePos).
    template <typename WriteContent>
    void rewrite(WriteContent writeContent, int32_t position);
    void copyRange(int64_t from, int64_t to, platform::AtomicFileWriter& out) const;

    std::string fileName_;
    int fd_ = -1;
    // The current block, followed by a 0 byte.
    std::array<char, kSearchBlockSize + 1> buffer_{};
    int32_t dataLength_ = 0;  // valid bytes in buffer_
    int32_t current_ = 0;     // position within buffer_; past the data when >= dataLength_
    bool haveBlock_ = false;
    int32_t blockStart_ = 0;  // file offset of buffer_[0]
    int64_t nextRead_ = 0;    // file offset the next block is read from
};

}  // namespace sv
