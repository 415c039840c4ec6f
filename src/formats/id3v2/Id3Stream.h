#pragma once
// The memory stream that holds one tag body while it is read or written. A
// frame is read inside a read window: no read ever passes the window's end,
// so a malformed length inside a frame cannot reach the next frame's bytes.
// A write window checks that a frame writes exactly the size it announced.
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <utility>

#include "formats/id3v2/Id3StringPair.h"
#include "formats/id3v2/Id3Types.h"
#include "formats/io/ByteBuffer.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TJvID3Stream {
  public:
    TJvID3Stream() = default;
    // Empty, growing into the memory of `spare` (a buffer of an earlier stream).
    explicit TJvID3Stream(ByteBuffer&& spare) : FBytes(std::move(spare)) { FBytes.clear(); }
    // Hands the buffer over for a later stream; the stream is empty after.
    ByteBuffer TakeBuffer() { return std::exchange(FBytes, {}); }

    // Plain stream
    std::span<const uint8_t> Bytes() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }
    // New bytes are zeros. Out of line, as Write is: inlined where the sizes are constants, it made
    // GCC 12 at -O3 report an overflow in the vector's growth copy that no size can cause.
    void SetSize(size_t size);
    void Reserve(size_t size) { FBytes.reserve(size); }
    size_t Position() const { return FPosition; }
    void Seek(size_t position) { FPosition = position; }
    // Reads at most `count` bytes, never past the open read window or the end.
    size_t Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    // Replaces the content with `count` bytes of the source, position 0.
    // Raises "Stream read error" when the source holds fewer.
    void ReadFromStream(std::istream& source, size_t count);
    void LoadBytes(const uint8_t* data, size_t count);
    // Replaces the content with up to `count` bytes of the source at `offset`,
    // read straight into the buffer, position 0. Returns the bytes that arrived;
    // the content holds those and no more.
    size_t LoadFromSource(const ByteSource& source, uint64_t offset, size_t count);

    // Frame windows
    void BeginReadFrame(uint32_t length);
    void BeginWriteFrame(uint32_t length);
    void EndReadFrame();
    void EndWriteFrame();
    void MoveToNextFrame();
    bool ReadingFrame() const { return FReadingFrame; }
    int64_t GetBytesTillEndOfFrame() const;
    int64_t GetBytesTillEndOfTag() const;
    bool CanRead(size_t count) const;
    size_t WritePadding(int64_t count);

    // Encodings
    TJvID3Encoding DestEncoding() const { return FDestEncoding; }
    void InitAllowedEncodings(TJvID3Version version, TJvID3ForceEncoding forced);
    void SetSourceEncoding(TJvID3Encoding encoding);
    void UpdateDestEncoding();
    // Chooses the destination encoding of a frame about to be written: the one
    // it was stored in (with its byte order mark) where the version knows it
    // and the text fits it. Text that ISO-8859-1 cannot hold is written as
    // UTF-16, which every version knows, whatever the allowed set says: an
    // encoding byte 0 would lose it.
    void ChooseFrameEncoding(TJvID3Encoding frameEncoding, bool textFitsLatin1,
                             const TJvID3TextForm& stored = {});
    // Copies source, destination and allowed encodings (for the temporary stream).
    void CopyEncodingsFrom(const TJvID3Stream& other);
    size_t ReadEnc(TJvID3Encoding& encoding);
    // The encoding byte last read.
    TJvID3Encoding SourceEncoding() const { return FSourceEncoding; }
    // The last text read ended with a terminator; its UTF-16 mark was FE FF.
    bool LastTextTerminated() const { return FLastTextTerminated; }
    bool LastMarkBigEndian() const { return FLastMarkBigEndian; }
    size_t WriteEnc();

    // Numbers (big-endian); each returns the bytes read or written. A number
    // cut off by the window's end raises "Unexpected end of frame data".
    size_t ReadFixedNumber(uint32_t& value);
    size_t WriteFixedNumber(uint32_t value);
    size_t ReadFixedNumber3(uint32_t& value);
    size_t WriteFixedNumber3(uint32_t value);
    size_t ReadNumber(uint32_t& value);
    size_t ReadSyncSafeInteger(uint32_t& value);
    size_t ReadSyncSafeInteger(uint32_t& value, size_t bytes);
    size_t ReadSyncSafeInteger(int64_t& value, size_t bytes);
    size_t WriteSyncSafeInteger(uint32_t value);
    size_t WriteSyncSafeInteger(uint32_t value, size_t bytes);
    size_t WriteSyncSafeInteger(int64_t value, size_t bytes);
    size_t ReadLanguage(std::string& language);
    size_t WriteLanguage(const std::string& language);
    size_t ReadDate(TJvID3DateTime& date);
    size_t WriteDate(TJvID3DateTime date);

    // Texts, all UTF-8 in memory. Reading stops at a terminator (consumed) or
    // at the window's end; writing adds no terminator unless named so.
    size_t ReadStringA(std::string& text);
    size_t ReadStringW(std::string& text);
    size_t ReadStringUTF8(std::string& text);
    size_t ReadStringEnc(TJvID3StringPair& pair);
    size_t ReadUserString(TJvID3StringPair& first, TJvID3StringPair& second);
    size_t WriteStringA(const std::string& text);
    size_t WriteStringW(const std::string& text);
    size_t WriteStringUTF8(const std::string& text);
    size_t WriteStringEnc(const TJvID3StringPair& pair);
    size_t WriteTerminatorA();
    size_t WriteTerminatorW();
    size_t WriteTerminatorEnc();
    size_t WriteUserString(const TJvID3StringPair& first, const TJvID3StringPair& second);
    size_t WriteUserStringA(const std::string& first, const std::string& second);
    size_t WriteUserStringW(const std::string& first, const std::string& second);
    size_t WriteUserStringUTF8(const std::string& first, const std::string& second);

  private:
    size_t readableBytes() const;
    void readExact(uint8_t* buffer, size_t count);
    std::string readRawString();
    size_t readEncodedString(std::string& text, bool& unicodeMember);
    uint64_t readBigEndian(size_t bytes);
    size_t writeBigEndian(uint64_t value, size_t bytes);
    size_t writeSyncSafe(uint64_t value, size_t bytes);
    uint64_t readSyncSafe(size_t bytes);

    ByteBuffer FBytes;
    size_t FPosition = 0;
    bool FReadingFrame = false;
    bool FWritingFrame = false;
    size_t FFrameStart = 0;
    uint32_t FFrameLength = 0;
    TJvID3Encoding FSourceEncoding = ienISO_8859_1;
    TJvID3Encoding FDestEncoding = ienISO_8859_1;
    TJvID3Encodings FAllowedEncodings{ienISO_8859_1};
    bool FVersionKnowsEveryEncoding = false;  // version 2.4
    bool FBigEndianMark = false;              // of UTF-16 written
    bool FLastTextTerminated = false;
    bool FLastMarkBigEndian = false;
};

}  // namespace sv
