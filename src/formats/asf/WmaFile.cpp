#include "formats/asf/WmaFile.h"

#include "formats/asf/AsfDescriptions.h"
#include "formats/asf/AsfObjects.h"
#include "formats/asf/WmaAttributes.h"
#include "formats/io/ByteSource.h"
#include "formats/records/FieldValues.h"
#include "platform/FileError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace sv {
namespace {

using asf::ByteCursor;

constexpr std::u16string_view kValueSeparatorU16 = u"; ";
static_assert(kValueSeparator == "; ");

// Offsets from the start of their objects.
constexpr size_t kPlayDurationOffset = 64;  // 100-nanosecond units, the preroll included
constexpr size_t kPrerollOffset = 80;       // milliseconds
constexpr size_t kMaxBitRateOffset = 100;
constexpr size_t kStreamTypeOffset = 24;
constexpr size_t kChannelsOffset = 80;  // inside the audio format that starts at 78

constexpr asf::Guid kAudioMedia = asf::guidFromText("F8699E40-5B4D-11CF-A8FD-00805F5C442B");
constexpr double kPlayDurationUnitsPerSecond = 1e7;
constexpr double kPrerollUnitsPerSecond = 1e3;

constexpr const char* WMA_MODE[] = {"Unknown", "Mono", "Stereo"};

// The attribute a descriptor name (as normalizedName() gives it) is shown
// from; nullptr for one the program does not show.
const WmaAttribute* attributeNamed(std::u16string_view normalized) {
    const auto names = [normalized](std::u16string_view name) {
        return name.size() == normalized.size() &&
               std::equal(name.begin(), name.end(), normalized.begin(), [](char16_t c, char16_t upper) {
                   return (c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c) == upper;
               });
    };
    for (const WmaAttribute& attribute : kWmaAttributes)
        if (names(attribute.name) || (!attribute.alsoRead.empty() && names(attribute.alsoRead)))
            return &attribute;
    return nullptr;
}

// A text held several times (several authors as attributes of one name, a
// genre per attribute) shows all its values, in file order; a value stored
// again in another place (some writers put the title both in the content
// description and in an attribute) counts once.
void addValue(std::u16string& text, std::u16string_view stored) {
    const std::u16string value = asf::trimText(stored);
    if (value.empty())
        return;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(kValueSeparatorU16, start), text.size());
        if (std::u16string_view(text).substr(start, end - start) == value)
            return;
        start = end + kValueSeparatorU16.size();
    }
    if (!text.empty())
        text.append(kValueSeparatorU16);
    text += value;
}

// Each text by its own length, as far as the object holds it; a text that
// cannot be decoded, and every one after it, shows nothing.
void readContentDescription(std::string_view object, WMAFileData& data) {
    const asf::ContentLayout layout = asf::readContentLayout(object);
    for (const WmaAttribute& attribute : kWmaAttributes)
        if (attribute.contentField && size_t(*attribute.contentField) < layout.firstUndecodable)
            addValue(data.Texts[attribute.field],
                     asf::decodeUtf16le(layout.texts[size_t(*attribute.contentField)]));
}

// A number descriptor's value as decimal text; empty when its length does not
// match its type.
std::u16string numberText(const asf::Descriptor& descriptor) {
    const size_t width = descriptor.type == asf::kWordType    ? 2
                         : descriptor.type == asf::kDwordType ? 4
                         : descriptor.type == asf::kQwordType ? 8
                                                              : 0;
    if (width == 0 || descriptor.value.size() != width)
        return {};
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(descriptor.value[i]);
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A named value of an attribute object, wherever it lies.
void readAttribute(std::u16string_view storedName, uint16_t type, std::string_view value, WMAFileData& data) {
    const WmaAttribute* attribute = attributeNamed(asf::normalizedName(storedName));
    if (!attribute)
        return;
    if (attribute->field == tfTrack) {
        // Most writers store the track as a number; it counts as its decimal text.
        data.Texts[tfTrack] = type == asf::kUnicodeStringType ? asf::decodeUtf16le(value)
                                                              : numberText(asf::Descriptor{{}, type, value});
        return;
    }
    if (type == asf::kUnicodeStringType)
        addValue(data.Texts[attribute->field], asf::decodeUtf16le(value));
}

void readExtendedContentDescription(std::string_view object, WMAFileData& data) {
    for (const asf::Descriptor& descriptor :
         asf::parseExtendedContentDescription(object, asf::Parse::WhatIsThere))
        readAttribute(asf::decodeUtf16le(descriptor.name), descriptor.type, descriptor.value, data);
}

// The attributes of the file (stream 0) in the Metadata and Metadata Library
// objects, after those of the description objects; a damaged extension adds
// nothing and takes nothing away.
void readHeaderExtension(std::string_view object, WMAFileData& data) {
    WMAFileData read = data;
    try {
        for (const asf::Object& inner : asf::parseHeaderExtension(object, asf::Parse::WhatIsThere)) {
            if (inner.guid != asf::kMetadataObject && inner.guid != asf::kMetadataLibraryObject)
                continue;
            for (const asf::MetadataRecord& record : asf::parseMetadata(inner.bytes, asf::Parse::WhatIsThere))
                if (record.stream == 0)
                    readAttribute(asf::decodeUtf16le(record.name), record.type, record.value, read);
        }
    } catch (const asf::FormatError&) {
        return;
    }
    data = std::move(read);
}

// Objects are read in file order, so a later object overrides an earlier one.
void readObject(const asf::Object& object, WMAFileData& data) {
    if (object.guid == asf::kFilePropertiesObject) {
        data.PlayDuration = ByteCursor(object.bytes, kPlayDurationOffset).u64();
        data.Preroll = ByteCursor(object.bytes, kPrerollOffset).u64();
        data.MaxBitRate = ByteCursor(object.bytes, kMaxBitRateOffset).u32();
    } else if (object.guid == asf::kStreamPropertiesObject) {
        // The first audio stream is the one measured, whatever its codec.
        if (data.Channels != 0 || ByteCursor(object.bytes, kStreamTypeOffset).guid() != kAudioMedia)
            return;
        ByteCursor cursor(object.bytes, kChannelsOffset);
        data.Channels = cursor.u16();
        data.SampleRate = cursor.u32();
        data.ByteRate = cursor.u32();
    } else if (object.guid == asf::kContentDescriptionObject) {
        readContentDescription(object.bytes, data);
    } else if (object.guid == asf::kExtendedContentDescriptionObject) {
        readExtendedContentDescription(object.bytes, data);
    }
}

// An audio stream the file's figures can be taken from.
bool isValid(const WMAFileData& data) {
    return data.Channels > 0 && data.SampleRate > 0;
}

// The header's play duration less the time the player buffers before playing;
// files without one (written while broadcast) are timed by their size.
double durationOf(const WMAFileData& data) {
    const double play = static_cast<double>(data.PlayDuration) / kPlayDurationUnitsPerSecond;
    const double preroll = static_cast<double>(data.Preroll) / kPrerollUnitsPerSecond;
    if (play > preroll)
        return play - preroll;
    return data.MaxBitRate > 0 ? static_cast<double>(data.FileSize) * 8 / data.MaxBitRate : 0;
}

// The decimal integer, with an optional sign, before any "/" (1 of "1/10");
// 0 for anything else.
int32_t trackNumber(std::u16string_view text) {
    text = text.substr(0, text.find(u'/'));
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return 0;
        ascii.push_back(static_cast<char>(c));
    }
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    if (begin != end && *begin == '+')
        ++begin;
    int32_t value = 0;
    const auto [rest, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && rest == end ? value : 0;
}

}  // namespace

void TWMAfile::FResetData() {
    valid_ = false;
    fileSize_ = 0;
    channelModeID_ = 0;
    sampleRate_ = 0;
    duration_ = 0;
    bitRate_ = 0;
    track_ = 0;
    data_ = WMAFileData();
}

const char* TWMAfile::FGetChannelMode() const {
    return channelModeID_ < std::size(WMA_MODE) ? WMA_MODE[channelModeID_] : WMA_MODE[0];
}

bool TWMAfile::ReadFromFile(const std::string& fileName) {
    const FileByteSource source(fileName);
    if (!source.isOpen()) {
        FResetData();
        return false;
    }
    return ReadFromSource(source);
}

bool TWMAfile::ReadFromSource(const ByteSource& source) {
    FResetData();
    try {
        const asf::HeaderLocation location =
            asf::locateHeader(source.read(0, asf::kHeaderFieldsSize), source.size());
        // A header that claims more than the file holds (a file cut short, a
        // size field gone wrong) is read as far as the file goes, as other
        // readers read it; writing such a file is still refused.
        const bool pastTheFile = location.start == asf::HeaderStart::Unreadable &&
                                 location.size > source.size() && source.size() <= MaxDeclaredSize;
        if (location.start != asf::HeaderStart::Found && !pastTheFile)
            return location.start == asf::HeaderStart::NotAsf;
        const uint64_t size = std::min(location.size, source.size());
        const std::string header = source.read(0, static_cast<size_t>(size));
        return header.size() == size && readHeader(header, source.size());
    } catch (const platform::FileError&) {
        return false;
    }
}

bool TWMAfile::readHeader(std::string_view header, uint64_t fileSize) {
    WMAFileData data;
    data.FileSize = fileSize;
    try {
        // Sizes and counts that run past their object are read as far as the bytes go.
        const std::vector<asf::Object> objects = asf::splitHeader(header, true).objects;
        for (const asf::Object& object : objects) {
            try {
                readObject(object, data);
            } catch (const asf::FormatError&) {
                // An object cut short gives what it holds; the others still count.
            }
        }
        for (const asf::Object& object : objects)
            if (object.guid == asf::kHeaderExtensionObject)
                readHeaderExtension(object.bytes, data);
    } catch (const asf::FormatError&) {
        return false;
    }
    // The texts count whatever the stream: a stream this reader cannot measure
    // (more channels, a lossless or pro codec) still has its attributes read
    // back, so a title written into it shows.
    for (const WmaAttribute& attribute : kWmaAttributes)
        data_.Texts[attribute.field] = asf::trimText(data.Texts[attribute.field]);
    track_ = trackNumber(data_.Texts[tfTrack]);
    fileSize_ = data.FileSize;
    if (!isValid(data))
        return true;

    valid_ = true;
    channelModeID_ = static_cast<uint8_t>(std::min<uint16_t>(data.Channels, UINT8_MAX));
    sampleRate_ = data.SampleRate;
    duration_ = durationOf(data);
    bitRate_ = static_cast<uint32_t>(uint64_t{data.ByteRate} * 8 / 1000);
    return true;
}

}  // namespace sv
