/*
 * Cuts the bytes of a list file into lines of UTF-8 text, one piece at a time. rewind() looks at
 * the byte order mark, which sets the encoding and the place where reading starts. next() searches
 * text_ for a line end and calls fill() when the text at hand runs out. fill() drops the lines
 * already handed out and reads one more piece; UTF-16 bytes pass through raw_ and decodeUtf16() on
 * their way into text_. A line is a view into text_, so filling makes the earlier ones invalid.
 */
#include "playlists/PlaylistText.h"

#include <algorithm>
#include <cstring>

namespace sv {

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

// The UTF-8 bytes of `code` in `out`; returns how many.
std::size_t Utf8Of(char32_t code, char (&out)[4]) {
    // Each byte after the first carries six bits, so U+20AC becomes E2 82 AC. `code` must not be a
    // surrogate; decodeUtf16() joins or replaces those before it calls here.
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

PlaylistFileSource::PlaylistFileSource(const std::string& path) : FileByteSource(path) {
    if (!isOpen())
        throw platform::FileError(path, "no regular file that can be opened");
}

// The new bytes count as text at once, before anything is written there, so a caller that fills
// fewer must call shrink() afterwards. At least doubling the capacity keeps repeated growth cheap.
char* PlaylistLines::Text::grow(std::size_t count) {
    if (size_ + count > block_.capacity())
        block_.growTo(std::max(size_ + count, block_.capacity() * 2));
    size_ += count;
    return block_.data() + size_ - count;
}

void PlaylistLines::Text::dropFront(std::size_t count) {
    if (count == 0)
        return;
    // Source and target overlap whenever more is kept than dropped, hence memmove.
    std::memmove(block_.data(), block_.data() + count, size_ - count);
    size_ -= count;
}

PlaylistLines::PlaylistLines(const ByteSource& source) : source_(source) {
    rewind();
}

void PlaylistLines::rewind() {
    offset_ = 0;
    raw_.clear();
    text_.shrink(0);
    lineStart_ = scanned_ = 0;
    atEnd_ = false;
    const std::string start = source_.read(0, 3);
    encoding_ = Encoding::Bytes;
    if (start.starts_with("\xEF\xBB\xBF")) {
        offset_ = 3;
    } else if (start.starts_with("\xFF\xFE")) {
        encoding_ = Encoding::Utf16LE;
        offset_ = 2;
    } else if (start.starts_with("\xFE\xFF")) {
        encoding_ = Encoding::Utf16BE;
        offset_ = 2;
    }
}

bool PlaylistLines::next(std::string_view& line) {
    for (;;) {
        // Taken anew in every round, because fill() shifts the text and can grow its block.
        const std::string_view text = text_.view();
        const std::size_t end = text.find_first_of("\r\n", scanned_);
        // A CR that ends the text at hand may be the first half of CR LF.
        if (end != std::string_view::npos && (text[end] == '\n' || end + 1 < text.size() || atEnd_)) {
            line = text.substr(lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            // CR LF counts as one end: in "a\r\nb" the CR is at 1, the line is "a" and the next
            // one starts at 3.
            if (text[end] == '\r' && lineStart_ < text.size() && text[lineStart_] == '\n')
                ++lineStart_;
            scanned_ = lineStart_;
            return true;
        }
        // Text without a line end is not searched again after the next piece arrives. A CR that
        // waits for its neighbour is kept in the search, so it is found once more.
        scanned_ = end == std::string_view::npos ? text.size() : end;
        if (!atEnd_ && fill())
            continue;
        atEnd_ = true;
        if (end != std::string_view::npos)
            continue;  // the CR at the very end ends the last line
        // A text that closes with a line end gives no extra empty line after it.
        if (lineStart_ >= text_.size())
            return false;
        line = text_.view().substr(lineStart_);
        lineStart_ = scanned_ = text_.size();
        return true;
    }
}

bool PlaylistLines::fill() {
    // The lines handed out are done with: only the current one is kept.
    text_.dropFront(lineStart_);
    // Positions count from the start of text_, so they move back by what was dropped.
    scanned_ -= lineStart_;
    lineStart_ = 0;
    if (encoding_ == Encoding::Bytes) {
        const std::size_t had = text_.size();
        const std::size_t got = source_.readAt(offset_, text_.grow(PieceBytes), PieceBytes);
        text_.shrink(had + got);
        offset_ += got;
        return got > 0;
    }
    // Bytes left over from the last piece stay in front, so a split unit or pair is completed by
    // the new ones.
    const std::size_t had = raw_.size();
    raw_.resize(had + PieceBytes);
    const std::size_t got = source_.readAt(offset_, raw_.data() + had, PieceBytes);
    raw_.resize(had + got);
    offset_ += got;
    decodeUtf16(raw_);
    return got > 0;
}

void PlaylistLines::decodeUtf16(std::string_view bytes) {
    const bool little = encoding_ == Encoding::Utf16LE;
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(little ? first | (second << 8) : (first << 8) | second);
    };
    const std::size_t units = bytes.size() / 2;
    // A unit gives at most three bytes of UTF-8, a pair four.
    const std::size_t had = text_.size();
    // The three spare bytes are for the replacement character that a lone odd byte at the end of
    // the list may need.
    char* const start = text_.grow(3 * units + 3);
    char* out = start;
    const auto put = [&](char32_t code) {
        char utf8[4];
        const std::size_t size = Utf8Of(code, utf8);
        std::memcpy(out, utf8, size);
        out += size;
    };
    std::size_t at = 0;
    for (std::size_t i = 0; i < units; ++i, at += 2) {
        const char32_t unit = unitAt(at);
        if (IsHighSurrogate(unit)) {
            if (i + 1 == units)
                break;  // its low half is still unread: the unit stays in raw_ for the next read
            const char32_t low = unitAt(at + 2);
            if (IsLowSurrogate(low)) {
                // Each half gives ten bits: D83D DE00 is 0x10000 + 0xF400 + 0x200, or U+1F600.
                put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                at += 2;
                continue;
            }
            // Only the high half is replaced. The unit after it is decoded on its own in the next
            // round, so no character is lost.
            put(Replacement);
            continue;
        }
        put(IsLowSurrogate(unit) ? Replacement : unit);
    }
    // `bytes` is a view of raw_, so the decoded part may go only after the loop has finished with
    // it.
    raw_.erase(0, at);
    // What waits at the very end of the list is no whole character.
    if (!raw_.empty() && offset_ >= source_.size()) {
        put(Replacement);
        raw_.clear();
    }
    text_.shrink(had + static_cast<std::size_t>(out - start));
}

}  // namespace sv
