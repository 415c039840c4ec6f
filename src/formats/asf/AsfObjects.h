#pragma once
// The object layer of ASF (the container of WMA files): GUIDs, little-endian
// fields and the walk over the objects inside the Header Object. Every length
// read from a file is checked against the bytes present.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sv::asf {

// A header that cannot be what it claims: a field runs past its object, an
// object past the header.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Guid {
    std::array<unsigned char, 16> bytes{};
    friend bool operator==(const Guid&, const Guid&) = default;
};

namespace detail {
consteval unsigned hexDigit(char c) {
    return c <= '9' ? unsigned(c - '0') : c <= 'F' ? unsigned(c - 'A' + 10) : unsigned(c - 'a' + 10);
}
consteval unsigned char hexByte(std::string_view text, size_t at) {
    return static_cast<unsigned char>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1]));
}
}  // namespace detail

// From the usual text form; on disk the first three groups are little-endian.
consteval Guid guidFromText(std::string_view text) {
    constexpr size_t positions[16] = {6, 4, 2, 0, 11, 9, 16, 14, 19, 21, 24, 26, 28, 30, 32, 34};
    Guid guid;
    for (size_t i = 0; i < 16; ++i) guid.bytes[i] = detail::hexByte(text, positions[i]);
    return guid;
}

inline constexpr Guid kHeaderObject = guidFromText("75B22630-668E-11CF-A6D9-00AA0062CE6C");
inline constexpr Guid kFilePropertiesObject = guidFromText("8CABDCA1-A947-11CF-8EE4-00C00C205365");
inline constexpr Guid kStreamPropertiesObject = guidFromText("B7DC0791-A9B7-11CF-8EE6-00C00C205365");
inline constexpr Guid kPaddingObject = guidFromText("1806D474-CADF-4509-A4BA-9AABCB96AAE8");
inline constexpr Guid kContentDescriptionObject = guidFromText("75B22633-668E-11CF-A6D9-00AA0062CE6C");
inline constexpr Guid kExtendedContentDescriptionObject =
    guidFromText("D2D0A440-E307-11D2-97F0-00A0C95EA850");

// Every object starts with its GUID and its 64-bit size (header included).
inline constexpr size_t kObjectHeaderSize = 24;
// The Header Object's own fields: GUID, size, object count, two reserved bytes.
inline constexpr size_t kHeaderFieldsSize = 30;
inline constexpr size_t kHeaderSizeOffset = 16;
inline constexpr size_t kHeaderCountOffset = 24;
inline constexpr size_t kFilePropertiesFileSizeOffset = 40;

// Reads little-endian fields from a byte range; reading past its end throws
// FormatError.
class ByteCursor {
  public:
    explicit ByteCursor(std::string_view bytes, size_t position = 0);

    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    Guid guid();
    std::string_view take(size_t count);
    void skip(size_t count) { take(count); }
    size_t remaining() const { return bytes_.size() - position_; }

  private:
    std::string_view bytes_;
    size_t position_;
};

void appendU16(std::string& out, uint16_t value);
void appendU32(std::string& out, uint32_t value);
void appendU64(std::string& out, uint64_t value);
void storeU32(std::string& out, size_t at, uint32_t value);
void storeU64(std::string& out, size_t at, uint64_t value);

enum class HeaderStart {
    NotAsf,      // the file does not begin with the Header Object
    Unreadable,  // it does, but the file ends before the header does
    TooLarge,    // its size field claims more than MaxDeclaredSize
    Found,
};

struct HeaderLocation {
    HeaderStart start = HeaderStart::Unreadable;
    uint64_t size = 0;  // the whole Header Object, its own fields included
};

// Looks at the first kHeaderFieldsSize bytes (or fewer, when the file is shorter).
HeaderLocation locateHeader(std::string_view firstBytes, uint64_t fileSize);

struct Object {
    Guid guid;
    std::string_view bytes;  // the whole object, GUID and size included
};

struct HeaderObjects {
    std::vector<Object> objects;
    // False when the walk ended early: a size below an object header's, or the
    // header ended before the announced number of objects.
    bool complete = false;
    // Bytes of the header after the announced objects.
    std::string_view trailing;
};

// Splits the Header Object `header` (exactly its size) into its objects. An
// object running past the header throws FormatError, or with `cutLast` ends
// the walk as the last object, cut at the header's end (a reader takes what
// it holds).
HeaderObjects splitHeader(std::string_view header, bool cutLast = false);

}  // namespace sv::asf
