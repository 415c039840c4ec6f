#pragma once
// Every rewrite of a user's file (catalog, settings, audio) goes through here:
// the new content is written to a temporary file in the same folder, flushed to
// disk and renamed over the original, so a crash or a full disk never leaves a
// half-written file behind. The original's permission bits are kept.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace sv::platform {

class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& what);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Streams a new version of `path`. Nothing is visible at `path` until commit();
// destroying an uncommitted writer removes the temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(const void* data, size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // Flushes, syncs, gives the temporary file the original's mode and renames it.
    void commit();
    const std::string& temporaryPath() const { return tempPath_; }

private:
    void discard() noexcept;

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
};

void writeFileAtomically(const std::string& path, std::string_view bytes);

// Whole file as bytes; throws FileError when it cannot be read.
std::string readWholeFile(const std::string& path);

// Makes a read-only file writable for the owner for the guard's lifetime and
// restores the original mode on every path out.
class WritableGuard {
public:
    explicit WritableGuard(std::string path);
    ~WritableGuard();
    WritableGuard(const WritableGuard&) = delete;
    WritableGuard& operator=(const WritableGuard&) = delete;

private:
    std::string path_;
    mode_t originalMode_ = 0;
    bool changed_ = false;
};

}  // namespace sv::platform
