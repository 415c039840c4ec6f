/*
 * Serves byte ranges by position, from memory or from an opened file. read() goes through view(),
 * which clips the range to the source, asks heldAt() for bytes already in memory and otherwise has
 * readAt() fill the caller's spare string. A file source may share its OpenedFile, buffers
 * included, with other readers of the same path on its thread.
 */
#include "formats/io/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace sv {

std::string ClaimsMoreThanTheFileHolds(const char* what, uint64_t claimed, uint64_t held) {
    return std::string(what) + " claims " + std::to_string(claimed) + " bytes, but the file holds only " +
           std::to_string(held);
}

std::string ClaimsMoreThanAnyRealFile(const char* what, uint64_t claimed) {
    return std::string(what) + " claims " + std::to_string(claimed) + " bytes, more than " +
           std::to_string(MaxDeclaredSize >> 20) + " MB, which no real file needs";
}

std::string ByteSource::read(uint64_t offset, size_t count) const {
    std::string bytes;
    // Bytes in memory are copied once, with no cleared buffer made for them first.
    if (const std::string_view held = view(offset, count, bytes); held.data() != bytes.data())
        bytes.assign(held);
    return bytes;
}

std::string_view ByteSource::view(uint64_t offset, size_t count, std::string& spare) const {
    if (offset >= size() || count == 0)
        return {};
    // offset is below size() here, so the subtraction cannot wrap: 20 bytes asked at 90 of 100
    // give n = 10.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, size() - offset));
    if (const char* held = heldAt(offset, n))
        return {held, n};
    spare.resize(n);
    // readAt() may deliver fewer than n bytes; the second resize drops the rest.
    spare.resize(readAt(offset, spare.data(), n));
    return spare;
}

size_t MemoryByteSource::readAt(uint64_t offset, void* buffer, size_t count) const {
    if (offset >= bytes_.size())
        return 0;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, bytes_.size() - offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

FileByteSource::FileByteSource(const std::string& path) : file_(SharedFileRead::current(path)) {
    // With no shared file for this path it opens its own, so file_ is never null and isOpen() can
    // be asked after a failed open.
    if (!file_)
        file_ = std::make_shared<OpenedFile>(path);
}

FileByteSource::~FileByteSource() = default;

size_t FileByteSource::readAt(uint64_t offset, void* buffer, size_t count) const {
    return file_->readAt(offset, buffer, count);
}

}  // namespace sv
