#pragma once
// Builds small ASF files in memory, so that each test shows the one field it
// is about.
#include "formats/asf/AsfDescriptions.h"
#include "formats/asf/AsfObjects.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sv::test {

inline constexpr asf::Guid kDataObject = asf::guidFromText("75B22636-668E-11CF-A6D9-00AA0062CE6C");

inline std::string asfObject(const asf::Guid& guid, const std::string& body) {
    std::string out(reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size());
    asf::appendU64(out, asf::kObjectHeaderSize + body.size());
    return out + body;
}

// A text as ASF stores it: UTF-16LE with a terminating zero.
inline std::string storedText(std::u16string_view text) {
    return text.empty() ? std::string() : asf::encodeUtf16le(text) + std::string(2, '\0');
}

struct TestDescriptor {
    std::u16string name;
    uint16_t type = asf::kUnicodeStringType;
    std::string value;  // raw value bytes

    static TestDescriptor text(std::u16string name, std::u16string_view value) {
        return {std::move(name), asf::kUnicodeStringType, storedText(value)};
    }
    static TestDescriptor dword(std::u16string name, uint32_t value) {
        std::string bytes;
        asf::appendU32(bytes, value);
        return {std::move(name), 3, bytes};
    }
};

// A record of a Metadata Library object; its stated value length may differ
// from the bytes it holds, as in files whose length field lost its high bytes.
struct LibraryRecord {
    std::u16string name;
    uint16_t type = asf::kUnicodeStringType;
    std::string value;          // raw value bytes
    uint32_t statedLength = 0;  // 0: the value's true length

    static LibraryRecord text(std::u16string name, std::u16string_view value) {
        return {std::move(name), asf::kUnicodeStringType, storedText(value)};
    }
    std::string bytes() const {
        const std::string stored = storedText(name);
        std::string out;
        asf::appendU16(out, 0);  // language
        asf::appendU16(out, 0);  // stream: the file's own
        asf::appendU16(out, static_cast<uint16_t>(stored.size()));
        asf::appendU16(out, type);
        asf::appendU32(out, statedLength ? statedLength : static_cast<uint32_t>(value.size()));
        return out + stored + value;
    }
};

// A Metadata Library object stating `count` records, holding `records`.
inline std::string metadataLibrary(uint16_t count, const std::vector<LibraryRecord>& records) {
    std::string body;
    asf::appendU16(body, count);
    for (const LibraryRecord& r : records) body += r.bytes();
    return asfObject(asf::kMetadataLibraryObject, body);
}

// A Header Extension Object holding `objects`; `statedDataSize` 0 states their true size.
inline std::string headerExtension(const std::string& objects, uint32_t statedDataSize = 0) {
    std::string body(16, '\x11');  // reserved GUID
    asf::appendU16(body, 6);
    asf::appendU32(body, statedDataSize ? statedDataSize : static_cast<uint32_t>(objects.size()));
    return asfObject(asf::kHeaderExtensionObject, body + objects);
}

inline constexpr asf::Guid kAudioMedia = asf::guidFromText("F8699E40-5B4D-11CF-A8FD-00805F5C442B");

struct AsfTestFile {
    uint64_t playDuration = 0;  // 100-nanosecond units; 0 as written while broadcast
    uint64_t preroll = 0;       // milliseconds
    uint32_t maxBitRate = 128000;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint32_t byteRate = 16000;
    std::optional<std::array<std::u16string, asf::kContentFieldCount>> content;
    std::vector<TestDescriptor> descriptors;
    bool withExtendedDescription = false;   // also when `descriptors` is empty
    std::vector<std::string> extraObjects;  // appended after the others, as they are
    std::string payload = "audio packets";

    std::string fileProperties() const {
        std::string body(76, '\0');
        asf::storeU64(body, 40, playDuration);
        asf::storeU64(body, 56, preroll);
        asf::appendU32(body, maxBitRate);
        return asfObject(asf::kFilePropertiesObject, body);
    }
    std::string streamProperties() const {
        std::string body(reinterpret_cast<const char*>(kAudioMedia.bytes.data()), kAudioMedia.bytes.size());
        body.resize(54, '\0');
        asf::appendU16(body, 0x161);  // format tag
        asf::appendU16(body, channels);
        asf::appendU32(body, sampleRate);
        asf::appendU32(body, byteRate);
        body.append(6, '\0');
        return asfObject(asf::kStreamPropertiesObject, body);
    }
    std::string contentDescription() const {
        std::string lengths, texts;
        for (const auto& text : *content) {
            asf::appendU16(lengths, static_cast<uint16_t>(storedText(text).size()));
            texts += storedText(text);
        }
        return asfObject(asf::kContentDescriptionObject, lengths + texts);
    }
    std::string extendedContentDescription() const {
        std::string body;
        asf::appendU16(body, static_cast<uint16_t>(descriptors.size()));
        for (const auto& d : descriptors) {
            const std::string name = storedText(d.name);
            asf::appendU16(body, static_cast<uint16_t>(name.size()));
            body += name;
            asf::appendU16(body, d.type);
            asf::appendU16(body, static_cast<uint16_t>(d.value.size()));
            body += d.value;
        }
        return asfObject(asf::kExtendedContentDescriptionObject, body);
    }

    std::vector<std::string> headerObjects() const {
        std::vector<std::string> objects{fileProperties(), streamProperties()};
        if (content)
            objects.push_back(contentDescription());
        if (withExtendedDescription || !descriptors.empty())
            objects.push_back(extendedContentDescription());
        objects.insert(objects.end(), extraObjects.begin(), extraObjects.end());
        return objects;
    }

    static std::string header(const std::vector<std::string>& objects) {
        std::string out(reinterpret_cast<const char*>(asf::kHeaderObject.bytes.data()), 16);
        std::string all;
        for (const auto& object : objects) all += object;
        asf::appendU64(out, asf::kHeaderFieldsSize + all.size());
        asf::appendU32(out, static_cast<uint32_t>(objects.size()));
        out += std::string("\x01\x02", 2);
        return out + all;
    }

    std::string bytes() const { return header(headerObjects()) + asfObject(kDataObject, payload); }
};

}  // namespace sv::test
