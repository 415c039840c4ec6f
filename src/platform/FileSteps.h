#pragma once
// The system calls that the platform's writers of a user's file are made of.
// Every write goes through the gate that tests set (setWriteGateForTests), so
// a test can stop any write of any writer after any number of bytes; every
// failure comes back as the system's error code, said in words by the helpers.
#include <sys/types.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sv::platform {

// What the kernel copies into a file in one step: a kill lands before or after
// a write within one such block, never inside it.
inline constexpr uint64_t kStepBlock = 4096;
// How much of a file is read at once to compare, copy or check it.
inline constexpr size_t kChunk = 1 << 20;

// A descriptor closed when it goes out of scope.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Hands the descriptor on, to be closed by its taker.
    int release();

  private:
    int fd_;
};

std::string systemError(const char* action, int error = errno);
// A failed write in words; a full disk and the file-size limit say so.
std::string writeError(int error);
// Why the system refuses to let the file be written at all.
std::string refusal(int error);

// Writes every byte at `offset`; the system's error code, or 0.
int writeAll(int fd, const char* bytes, size_t size, off_t offset);
// A step of a write that is no write of bytes (a sync, naming or removing a
// file, recording on a file) asks the gate too, for 0 bytes: the system's
// error code when the gate fails it, or 0.
int passStep();
// Cuts or extends the file to `size` bytes, through the gate; the system's
// error code, or 0.
int truncateFile(int fd, uint64_t size);
// Syncs the file's data (and its length), or all of it, through the gate; the
// system's error code, or 0.
int syncFile(int fd, bool dataOnly);

// Reads `size` bytes at `offset`; false when the file holds fewer or cannot be read.
bool readAll(int fd, char* into, size_t size, uint64_t offset);
// Copies bytes [begin, end) of `from` to the same place in `into`, in order
// from the start; the system's error code (EIO when `from` holds fewer), or 0.
int copyRange(int from, int into, uint64_t begin, uint64_t end);

}  // namespace sv::platform
