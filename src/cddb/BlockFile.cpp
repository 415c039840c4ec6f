/*
 * Reads, searches and edits a file through a buffer of one block. The position is blockStart_ plus
 * current_, while nextRead_ is the file offset where the next block begins; ReadNextBlock and
 * loadBlockAt keep the three in step. Searching and reading move on block by block and treat a 0
 * byte as the end of a text. Delete and Insert write a complete new file, replace the old one and
 * load the block at the position again. A file must be open for all of this, or EFileNotOpen is
 * thrown.
 */
#include "cddb/BlockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/SafeFile.h"

namespace sv {

namespace {

// A search stops at a 0 byte, as in a NUL-terminated text.
std::string_view untilNul(std::string_view text) {
    // Without a 0 byte find gives npos, and the smaller value is the whole length.
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

}  // namespace

TSearchFile::TSearchFile() = default;

TSearchFile::~TSearchFile() {
    Close();
}

// Only remembers the name; the file is not touched until Open.
void TSearchFile::SetFileName(const std::string& name) {
    Close();
    fileName_ = name;
}

bool TSearchFile::Open() {
    if (fileName_.empty())
        return false;
    // An open file keeps its position; it is not read from the start again.
    if (IsOpen())
        return true;
    fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st {};
    // Only regular files are accepted; a directory, for one, can be opened for reading but is
    // turned away here.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return false;
    }
    nextRead_ = 0;
    haveBlock_ = false;
    dataLength_ = 0;
    current_ = 0;
    ReadNextBlock();
    return true;
}

void TSearchFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    haveBlock_ = false;
}

void TSearchFile::requireOpen(const char* what) const {
    if (!IsOpen())
        throw EFileNotOpen(what);
}

int64_t TSearchFile::fileSize() const {
    // Asked of the system at each call, so a file that has grown or shrunk is seen.
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw platform::FileError(fileName_, std::strerror(errno));
    return st.st_size;
}

// Loads the block at nextRead_ and puts the position at its start. At the end of the file nothing
// is read and the block is empty. A failed read throws.
void TSearchFile::ReadNextBlock() {
    blockStart_ = static_cast<int32_t>(nextRead_);
    haveBlock_ = true;
    ssize_t got = 0;
    if (nextRead_ < fileSize()) {
        do got = ::pread(fd_, buffer_.data(), kSearchBlockSize, nextRead_);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            throw platform::FileError(fileName_, std::strerror(errno));
    }
    dataLength_ = static_cast<int32_t>(got);
    // The closing 0 goes behind the data, so the buffer needs one byte more than a block.
    buffer_[dataLength_] = '\0';
    nextRead_ += got;
    // An empty block leaves the position past it.
    current_ = 0;
}

// Blocks start at multiples of the block size. With blocks of 1000 bytes, position 2345 loads the
// one at 2000 and sets current_ to 345.
void TSearchFile::loadBlockAt(int32_t position) {
    nextRead_ = static_cast<int64_t>(position) / kSearchBlockSize * kSearchBlockSize;
    ReadNextBlock();
    current_ = position - blockStart_;
}

bool TSearchFile::Eof() {
    requireOpen("EOF on closed file");
    return lastBlockRead() && (!haveBlock_ || current_ >= dataLength_);
}

int32_t TSearchFile::GetFilePos() {
    requireOpen("File position from closed file");
    if (Eof())
        return static_cast<int32_t>(fileSize());
    return haveBlock_ ? blockStart_ + current_ : blockStart_;
}

int32_t TSearchFile::FileSize() {
    requireOpen("File position from closed file");
    return static_cast<int32_t>(fileSize());
}

void TSearchFile::SetFilePos(int32_t position) {
    requireOpen("File position from closed file");
    // Positions outside the file are pulled to its start or end.
    position = static_cast<int32_t>(std::clamp<int64_t>(position, 0, fileSize()));
    // A position inside the loaded block only moves current_, without reading the file.
    if (!haveBlock_ || position >= nextRead_ || position < blockStart_)
        loadBlockAt(position);
    else
        current_ = position - blockStart_;
}

// The view points into buffer_ and holds only until the next block is read; at or past the end of
// the data it is empty.
std::string_view TSearchFile::blockText(int32_t from) const {
    if (from >= dataLength_)
        return {};
    return std::string_view(buffer_.data() + from, dataLength_ - from);
}

// Leaves the position on the first byte of the match, or at the end of the data when there is
// none. An empty text, or one as long as a block or longer, is refused without moving.
bool TSearchFile::FindNext(std::string_view text) {
    requireOpen("Find in closed file");
    if (text.empty() || text.size() >= static_cast<size_t>(kSearchBlockSize))
        return false;
    for (;;) {
        const std::string_view rest = untilNul(blockText(current_));
        if (const size_t at = rest.find(text); at != std::string_view::npos) {
            current_ += static_cast<int32_t>(at);
            return true;
        }
        if (lastBlockRead()) {
            current_ = dataLength_;
            return false;
        }
        // A match may start in this block and end in the next: join the tail
        // of this block with the first bytes of the next one.
        const int32_t overlap = static_cast<int32_t>(text.size()) - 1;
        // For a text of 4 bytes, the last 3 of this block meet the first 3 of the next. Bytes
        // before current_ stay out, so nothing already passed is found again.
        const int32_t tailStart = std::max(current_, dataLength_ - overlap);
        std::string joined(blockText(tailStart));
        std::string peek(static_cast<size_t>(overlap), '\0');
        // Reads at an offset without moving nextRead_, so ReadNextBlock still loads the next block
        // from its first byte.
        ssize_t got = ::pread(fd_, peek.data(), peek.size(), nextRead_);
        if (got < 0)
            throw platform::FileError(fileName_, std::strerror(errno));
        joined.append(peek, 0, static_cast<size_t>(got));
        if (const size_t at = untilNul(joined).find(text); at != std::string::npos) {
            // The position stays in this block, where the match begins, although it ends in the
            // next.
            current_ = tailStart + static_cast<int32_t>(at);
            return true;
        }
        ReadNextBlock();
    }
}

// Takes bytes from this block and at most the following one. With 100 left and a count of 250, it
// takes 100, loads the next block and takes 150. A 0 byte cuts the text of its piece, but the
// position still moves by the full count.
void TSearchFile::Read(uint16_t count, std::string& text) {
    requireOpen("Read from closed file");
    text.clear();
    const int32_t left = std::max(0, dataLength_ - current_);
    if (count <= left) {
        text = untilNul(blockText(current_).substr(0, count));
        current_ += count;
        return;
    }
    text = untilNul(blockText(current_));
    ReadNextBlock();
    const int32_t remaining = count - left;
    if (remaining <= dataLength_) {
        text += untilNul(blockText(0).substr(0, static_cast<size_t>(remaining)));
        current_ = remaining;
    } else {
        text += untilNul(blockText(0));
        current_ = dataLength_;
    }
}

// Measures the line by searching for its end, goes back and reads it. From the start of "ab\ncd"
// it gives "ab" and leaves the position on "c"; the next call finds no break, gives "cd" and stays
// at the end. A carriage return before the break remains in the text.
void TSearchFile::ReadLn(std::string& text) {
    requireOpen("Read from closed file");
    const int32_t start = GetFilePos();
    FindNext("\n");
    int32_t count = GetFilePos() - start;
    SetFilePos(start);
    // A line longer than two blocks is read in several runs.
    text.clear();
    std::string part;
    while (count > 0) {
        Read(static_cast<uint16_t>(std::min<int32_t>(count, kSearchBlockSize)), part);
        // An empty piece leaves count unchanged, so without this stop the loop could run on for
        // ever.
        if (part.empty())
            break;
        text += part;
        count -= static_cast<int32_t>(part.size());
    }
    SetFilePos(GetFilePos() + 1);
}

// Copies the bytes from `from` up to but not including `to`, with its own offset, so buffer and
// position stay as they are. If the file ends too early it throws, and the new content is never
// committed.
void TSearchFile::copyRange(int64_t from, int64_t to, platform::AtomicFileWriter& out) const {
    std::vector<char> chunk(1 << 16);
    while (from < to) {
        const ssize_t got =
            ::pread(fd_, chunk.data(), static_cast<size_t>(std::min<int64_t>(to - from, chunk.size())), from);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw platform::FileError(fileName_, got < 0 ? std::strerror(errno) : "the file became shorter");
        out.write(chunk.data(), static_cast<size_t>(got));
        from += got;
    }
}

template <typename WriteContent>
void TSearchFile::rewrite(WriteContent writeContent, int32_t position) {
    // A file the user may not write is refused, not replaced.
    if (::access(fileName_.c_str(), W_OK) != 0)
        throw platform::FileError(fileName_, "the file may not be written");
    // The original stays in place until the new content is complete; a failure
    // on the way removes the temporary file and keeps it unchanged.
    platform::AtomicFileWriter out(fileName_);
    // Must run before Close, since the content is copied from the old file through fd_.
    writeContent(out);
    out.commit();
    Close();
    // The old descriptor belongs to the replaced file; the new content is reached only by opening
    // the name again.
    fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw platform::FileError(fileName_, std::strerror(errno));
    loadBlockAt(static_cast<int32_t>(std::clamp<int64_t>(position, 0, fileSize())));
}

// Removes the bytes from `from` up to but not including `to`. Taking 10 to 30 out of 100 leaves
// 80: a position of 50 stays 50, while 90 moves to 79, the last byte. For an emptied file the -1
// is raised to 0 in rewrite.
void TSearchFile::Delete(int32_t from, int32_t to) {
    requireOpen("Delete from closed file");
    const int64_t size = fileSize();
    from = static_cast<int32_t>(std::clamp<int64_t>(from, 0, size));
    to = static_cast<int32_t>(std::clamp<int64_t>(to, 0, size));
    if (from >= to)
        return;
    const int32_t position = GetFilePos();
    const int64_t newSize = size - (to - from);
    rewrite(
        [&](platform::AtomicFileWriter& out) {
            copyRange(0, from, out);
            copyRange(to, size, out);
        },
        newSize > position ? position : static_cast<int32_t>(newSize - 1));
}

// A position past the end appends. The current position keeps its number and does not follow its
// byte: after 10 bytes go in at 20, position 50 is on the byte that was at 40.
void TSearchFile::Insert(int32_t position, std::string_view data) {
    requireOpen("Insert into closed file");
    const int64_t size = fileSize();
    position = static_cast<int32_t>(std::clamp<int64_t>(position, 0, size));
    const int32_t current = GetFilePos();
    rewrite(
        [&](platform::AtomicFileWriter& out) {
            copyRange(0, position, out);
            out.write(data);
            copyRange(position, size, out);
        },
        current);
}

}  // namespace sv
