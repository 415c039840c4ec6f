#include "formats/io/FileRewrite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace sv {
namespace {

constexpr uint64_t CopyChunk = 1 << 20;

}  // namespace

void CopyRange(const ByteSource& source, uint64_t from, uint64_t to, platform::AtomicFileWriter& writer,
               const std::string& fileName) {
    if (from >= to)
        return;
    std::string chunk(static_cast<size_t>(std::min(CopyChunk, to - from)), '\0');
    for (uint64_t pos = from; pos < to;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(chunk.size(), to - pos));
        if (source.readAt(pos, chunk.data(), want) != want)
            throw platform::FileError(fileName, "the file changed while it was rewritten");
        writer.write(chunk.data(), want);
        pos += want;
    }
}

void RequireOpen(const FileByteSource& source, const std::string& fileName) {
    if (source.isOpen())
        return;
    // The reader does not keep why; asking the system again gives its words.
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec) && !std::filesystem::is_regular_file(fileName, ec))
        throw platform::FileError(fileName, "cannot open the file: not a regular file");
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    throw platform::FileError(fileName,
                              std::string("cannot open the file") +
                                  (fd < 0 ? std::string(": ") + std::strerror(error) : std::string()));
}

void RequireWritable(const std::string& fileName) {
    platform::requireMayWrite(fileName);
}

void RefuseRewrite(const std::string& fileName, const std::string& why) {
    throw platform::FileError(fileName, why + "; the file was left unchanged");
}

bool ReplacesInOneStep(const ByteSource& source, uint64_t from, std::string_view bytes) {
    return from <= source.size() && source.size() - from >= bytes.size();
}

void ReplaceFileRange(const std::string& fileName, const FileByteSource& source, uint64_t from, uint64_t to,
                      std::string_view bytes) {
    RequireOpen(source, fileName);
    to = std::min(to, source.size());
    from = std::min(from, to);
    // In place wherever nothing after the area moves: the same number of
    // bytes over the old ones, or an area that ends the file, of any new
    // length. writeInPlace writes only the bytes that differ and journals a
    // change that takes more than one step, so a kill leaves the old file or
    // the new one.
    if (bytes.size() == to - from) {
        platform::writeInPlace(fileName, source.identity(), from, bytes);
        return;
    }
    if (to == source.size()) {
        platform::writeInPlace(fileName, source.identity(), from, bytes, from + bytes.size());
        return;
    }
    platform::AtomicFileWriter writer(fileName);
    writer.expectUnchanged(source.identity());
    CopyRange(source, 0, from, writer, fileName);
    writer.write(bytes);
    CopyRange(source, to, source.size(), writer, fileName);
    writer.commit();
}

}  // namespace sv
