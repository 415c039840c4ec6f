#pragma once
// Builders of tag bodies and a controller that reads and writes them in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3Stream.h"

namespace sv::test {

using Bytes = std::vector<uint8_t>;

inline Bytes bytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// What a stream holds, as a value to compare.
inline Bytes bytesOf(const TJvID3Stream& stream) {
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

// A text frame's leading encoding byte, and the ends of its strings.
inline const Bytes kLatin1{0}, kUtf16{1}, kUtf16BE{2}, kUtf8{3};
inline const Bytes kNul{0}, kNulW{0, 0};

// The bytes of a text as a frame holds it.
inline Bytes text(const std::string& s) {
    return bytes(s);
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes synchsafe(uint32_t n) {
    return {uint8_t(n >> 21 & 0x7F), uint8_t(n >> 14 & 0x7F), uint8_t(n >> 7 & 0x7F), uint8_t(n & 0x7F)};
}

inline Bytes frame22(const std::string& id, const Bytes& content) {
    const auto n = static_cast<uint32_t>(content.size());
    return bytes(id) + Bytes{uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)} + content;
}

// `size` overrides the size field (for frames that lie about their size).
inline Bytes frame23(const std::string& id, const Bytes& content, uint8_t status = 0, uint8_t format = 0,
                     int64_t size = -1) {
    const auto n = static_cast<uint32_t>(size < 0 ? content.size() : size);
    return bytes(id) +
           Bytes{uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), status, format} + content;
}

inline Bytes frame24(const std::string& id, const Bytes& content, uint8_t status = 0, uint8_t format = 0) {
    return bytes(id) + synchsafe(static_cast<uint32_t>(content.size())) + Bytes{status, format} + content;
}

// A frame in the header form of the version (2, 3 or 4).
inline Bytes frameIn(uint8_t version, const std::string& id, const Bytes& content) {
    return version == 2 ? frame22(id, content) : version == 3 ? frame23(id, content) : frame24(id, content);
}

// UTF-16 with a little-endian byte-order mark, as encoding 1 writes it.
inline Bytes utf16(const std::u16string& text) {
    Bytes out{0xFF, 0xFE};
    for (char16_t u : text) out.insert(out.end(), {uint8_t(u & 0xFF), uint8_t(u >> 8)});
    return out;
}

inline Bytes utf16be(const std::u16string& text) {
    Bytes out;
    for (char16_t u : text) out.insert(out.end(), {uint8_t(u >> 8), uint8_t(u & 0xFF)});
    return out;
}

// "Privet" in Cyrillic letters, a text that ISO-8859-1 cannot hold.
inline const std::u16string kCyrillic = u"\u041F\u0440\u0438\u0432\u0435\u0442";
inline const std::string kCyrillicUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

template <typename F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// An active controller whose tag body comes from memory.
class MemoryController : public TJvID3Controller {
  public:
    explicit MemoryController(uint8_t majorVersion = 3) : TJvID3Controller("ID3v2") {
        Header().MajorVersion = majorVersion;
        Header().HasTag = true;
        FActive = true;
    }

    void ReadBody(const Bytes& body) {
        BeginReading();
        try {
            Stream().LoadBytes(body.data(), body.size());
            Stream().InitAllowedEncodings(GetReadVersion(), ReadEncodingAs());
            Frames().Read();
        } catch (...) {
            EndReading();
            throw;
        }
        EndReading();
    }

    Bytes WriteBody() {
        BeginWriting();
        Bytes out;
        try {
            Stream().InitAllowedEncodings(GetWriteVersion(), WriteEncodingAs());
            Frames().Write();
            out = bytesOf(Stream());
        } catch (...) {
            EndWriting();
            throw;
        }
        EndWriting();
        return out;
    }

    // The body as written when every frame was changed: how the engine writes
    // a frame the program sets, checks and corrects (an unchanged one keeps
    // the bytes it was read from).
    Bytes WriteBodyAsEdited() {
        for (int i = 0; i < Frames().GetCount(); ++i) Frames().GetFrame(i)->Changed();
        return WriteBody();
    }

    // The frame at the index, as the class it is expected to be.
    template <typename T>
    T& FrameAt(int index) {
        return dynamic_cast<T&>(*Frames().GetFrame(index));
    }

    // Converts the frames and makes the version the tag's own.
    void ChangeVersion(uint8_t majorVersion) {
        Frames().ChangeToVersion(static_cast<TJvID3Version>(majorVersion - 1));
        Header().MajorVersion = majorVersion;
    }
};

}  // namespace sv::test
