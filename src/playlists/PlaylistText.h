#pragma once
// The lines of a playlist, read front to back in pieces: a list is never held
// whole, and a line costs time in proportion to its length.
//
// A byte order mark says how the text is stored: UTF-8 (the mark is dropped),
// UTF-16 little- or big-endian (as lists saved by Windows programs may be;
// decoded to UTF-8). Without one the bytes are taken as they are. CR LF, LF
// and CR end a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/io/ByteSource.h"
#include "platform/GrowingBlock.h"

namespace sv {

// A list file to read. Throws platform::FileError when `path` is no regular
// file that opens: a FIFO or device named like a list would block or never end.
class PlaylistFileSource : public FileByteSource {
  public:
    explicit PlaylistFileSource(const std::string& path);
};

class PlaylistLines {
  public:
    // `source` must outlive the reader.
    explicit PlaylistLines(const ByteSource& source);

    // The next line without its end, valid until the next call; false at the
    // end. Throws platform::FileError when the source cannot be read.
    bool next(std::string_view& line);

    // Starts again at the first line.
    void rewind();

  private:
    enum class Encoding { Bytes, Utf16LE, Utf16BE };

    // The text at hand, in a block that keeps its pages as it grows, so a
    // line of any length costs its bytes about once.
    class Text {
      public:
        std::string_view view() const { return {block_.data(), size_}; }
        std::size_t size() const { return size_; }
        // Makes room for `count` more bytes at the end and returns where they go.
        char* grow(std::size_t count);
        void shrink(std::size_t size) { size_ = size; }
        void dropFront(std::size_t count);

      private:
        platform::GrowingBlock block_;
        std::size_t size_ = 0;
    };

    // Appends more text to the buffer; false at the end of the source.
    bool fill();
    void decodeUtf16(std::string_view bytes);

    const ByteSource& source_;
    Encoding encoding_ = Encoding::Bytes;
    std::uint64_t offset_ = 0;
    std::string raw_;  // bytes read, of which an odd one or half a pair may wait
    Text text_;        // the text from the current line on
    std::size_t lineStart_ = 0;
    std::size_t scanned_ = 0;  // no line end before this position of text_
    bool atEnd_ = false;
};

}  // namespace sv
