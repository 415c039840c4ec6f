#include "formats/io/FileRewrite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    if (!source.isOpen())
        throw platform::FileError(fileName, "cannot open the file");
}

void RequireWritable(const std::string& fileName) {
    platform::requireMayWrite(fileName);
}

void RefuseRewrite(const std::string& fileName, const std::string& why) {
    throw platform::FileError(fileName, why + "; the file was left unchanged");
}

void ReplaceFileRange(const std::string& fileName, const FileByteSource& source, uint64_t from, uint64_t to,
                      std::string_view bytes) {
    RequireOpen(source, fileName);
    to = std::min(to, source.size());
    from = std::min(from, to);
    if (to == source.size()) {
        platform::writeInPlace(fileName, source.identity(), from, bytes, from + bytes.size());
        return;
    }
    if (bytes.size() == to - from) {
        platform::writeInPlace(fileName, source.identity(), from, bytes);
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
