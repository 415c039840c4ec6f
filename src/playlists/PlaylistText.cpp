#include "playlists/PlaylistText.h"

namespace sv {

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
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

PlaylistLines::PlaylistLines(const ByteSource& source) : source_(source) {
    rewind();
}

void PlaylistLines::rewind() {
    offset_ = 0;
    raw_.clear();
    text_.clear();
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
        const std::size_t end = text_.find_first_of("\r\n", scanned_);
        // A CR that ends the text at hand may be the first half of CR LF.
        if (end != std::string::npos && (text_[end] == '\n' || end + 1 < text_.size() || atEnd_)) {
            line = std::string_view(text_).substr(lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            if (text_[end] == '\r' && lineStart_ < text_.size() && text_[lineStart_] == '\n')
                ++lineStart_;
            scanned_ = lineStart_;
            return true;
        }
        scanned_ = end == std::string::npos ? text_.size() : end;
        if (!atEnd_ && fill())
            continue;
        atEnd_ = true;
        if (end != std::string::npos)
            continue;  // the CR at the very end ends the last line
        if (lineStart_ >= text_.size())
            return false;
        line = std::string_view(text_).substr(lineStart_);
        lineStart_ = scanned_ = text_.size();
        return true;
    }
}

bool PlaylistLines::fill() {
    // The lines handed out are done with: only the current one is kept.
    text_.erase(0, lineStart_);
    scanned_ -= lineStart_;
    lineStart_ = 0;
    if (encoding_ == Encoding::Bytes) {
        const std::size_t had = text_.size();
        text_.resize(had + PieceBytes);
        const std::size_t got = source_.readAt(offset_, text_.data() + had, PieceBytes);
        text_.resize(had + got);
        offset_ += got;
        return got > 0;
    }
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
    std::size_t at = 0;
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i, at += 2) {
        const char32_t unit = unitAt(at);
        if (IsHighSurrogate(unit)) {
            if (i + 1 == units)
                break;  // its pair comes with the next piece
            const char32_t low = unitAt(at + 2);
            if (IsLowSurrogate(low)) {
                AppendUtf8(text_, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                at += 2;
                continue;
            }
            AppendUtf8(text_, Replacement);
            continue;
        }
        AppendUtf8(text_, IsLowSurrogate(unit) ? Replacement : unit);
    }
    raw_.erase(0, at);
    // What waits at the very end of the list is no whole character.
    if (!raw_.empty() && offset_ >= source_.size()) {
        AppendUtf8(text_, Replacement);
        raw_.clear();
    }
}

}  // namespace sv
