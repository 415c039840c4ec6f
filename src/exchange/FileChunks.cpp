#include "exchange/FileChunks.h"

#include "platform/FileError.h"

namespace sv {

FileChunks::FileChunks(const std::string& path) : file_(path) {
    // A FIFO or device named where a file is expected would block or never end.
    if (!file_.isOpen())
        throw platform::FileError(path, "no regular file that can be opened");
}

std::size_t FileChunks::readInto(std::string& out, std::size_t count) {
    const std::size_t start = out.size();
    out.resize(start + count);
    const std::size_t got = file_.readAt(offset_, out.data() + start, count);
    out.resize(start + got);
    offset_ += got;
    return got;
}

}  // namespace sv
