#include "exchange/FileChunks.h"

#include <filesystem>

#include "platform/SafeFile.h"

namespace sv {

FileChunks::FileChunks(const std::string& path) : path_(path) {
    // A FIFO or device named where a file is expected would block or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw platform::FileError(path, "not a regular file");
    in_.open(path, std::ios::binary);
    if (!in_)
        throw platform::FileError(path, "cannot open the file");
    size_ = std::filesystem::file_size(path, ec);
    if (ec)
        throw platform::FileError(path, ec.message());
}

std::size_t FileChunks::readInto(std::string& out, std::size_t count) {
    const std::size_t start = out.size();
    out.resize(start + count);
    in_.read(out.data() + start, static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(in_.gcount());
    out.resize(start + got);
    if (in_.bad())
        throw platform::FileError(path_, "cannot read the file");
    return got;
}

}  // namespace sv
