#pragma once
// Technical properties and text attributes of a WMA file, read straight from
// its ASF header.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

class ByteSource;

// What one read collects from the header, before the validity test.
struct WMAFileData {
    uint64_t FileSize = 0;
    uint64_t PlayDuration = 0;  // 100-nanosecond units
    uint64_t Preroll = 0;       // milliseconds
    uint32_t MaxBitRate = 0;
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t ByteRate = 0;
    std::array<std::u16string, TagFieldCount> Texts;  // by TagField, of the fields kWmaAttributes names
};

class TWMAfile {
  public:
    TWMAfile() { FResetData(); }

    // True when the file could be read, whether or not it is a valid WMA
    // file (one with an audio stream); the stream's properties are set only
    // for a valid one, the texts and the file's size for both.
    bool ReadFromFile(const std::string& fileName);
    // The same for a file whose whole content is `source`.
    bool ReadFromSource(const ByteSource& source);

    bool Valid() const { return valid_; }
    uint64_t FileSize() const { return fileSize_; }
    uint8_t ChannelModeID() const { return channelModeID_; }
    // "Unknown", "Mono" or "Stereo".
    const char* ChannelMode() const { return FGetChannelMode(); }
    uint32_t SampleRate() const { return sampleRate_; }
    double Duration() const { return duration_; }  // seconds
    uint32_t BitRate() const { return bitRate_; }  // kbit/s
    // The number before any "/" of the track text (1 of "1/10"); 0 when none.
    int32_t Track() const { return track_; }

    // The text shown in a field; empty for a field no attribute holds.
    const std::u16string& Text(TagField field) const { return data_.Texts[field]; }
    const std::u16string& Title() const { return Text(tfTitle); }
    const std::u16string& Artist() const { return Text(tfArtist); }
    const std::u16string& Album() const { return Text(tfAlbum); }
    const std::u16string& Year() const { return Text(tfYear); }
    const std::u16string& Genre() const { return Text(tfGenre); }
    const std::u16string& Comment() const { return Text(tfComment); }
    const std::u16string& Composer() const { return Text(tfComposer); }
    const std::u16string& OrigArtist() const { return Text(tfOrigArtist); }
    const std::u16string& Copyright() const { return Text(tfCopyright); }
    const std::u16string& URL() const { return Text(tfURL); }
    const std::u16string& EncodedBy() const { return Text(tfEncodedBy); }
    const std::u16string& Lyrics() const { return Text(tfLyrics); }

  private:
    void FResetData();
    const char* FGetChannelMode() const;
    bool readHeader(std::string_view header, uint64_t fileSize);

    bool valid_ = false;
    uint64_t fileSize_ = 0;
    uint8_t channelModeID_ = 0;
    uint32_t sampleRate_ = 0;
    double duration_ = 0;
    uint32_t bitRate_ = 0;
    int32_t track_ = 0;
    WMAFileData data_;  // texts, trimmed; several values of one text joined by the value separator
};

}  // namespace sv
