#pragma once
// Technical properties and text attributes of a WMA file, read straight from
// its ASF header.
#include <cstdint>
#include <string>
#include <string_view>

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
    std::u16string Title, Artist, Album, Track, Year, Genre, Comment, Composer, OrigArtist, Copyright, URL,
        EncodedBy, Lyrics;
};

class TWMAfile {
  public:
    TWMAfile() { FResetData(); }

    // True when the file could be read, whether or not it is a valid WMA
    // file (one with an audio stream); the stream's properties are set only
    // for a valid one, the texts and the file's size for both.
    bool ReadFromFile(const std::string& fileName);
    // The same for a file whose whole content is `bytes`, or any other source.
    bool ReadFromBytes(std::string_view bytes);
    bool ReadFromSource(const ByteSource& source);

    bool Valid() const { return valid_; }
    uint64_t FileSize() const { return fileSize_; }
    uint8_t ChannelModeID() const { return channelModeID_; }
    // "Unknown", "Mono" or "Stereo".
    const char* ChannelMode() const { return FGetChannelMode(); }
    uint32_t SampleRate() const { return sampleRate_; }
    double Duration() const { return duration_; }  // seconds
    uint32_t BitRate() const { return bitRate_; }  // kbit/s
    int32_t Track() const { return track_; }

    const std::u16string& Title() const { return data_.Title; }
    const std::u16string& Artist() const { return data_.Artist; }
    const std::u16string& Album() const { return data_.Album; }
    const std::u16string& Year() const { return data_.Year; }
    const std::u16string& Genre() const { return data_.Genre; }
    const std::u16string& Comment() const { return data_.Comment; }
    const std::u16string& Composer() const { return data_.Composer; }
    const std::u16string& OrigArtist() const { return data_.OrigArtist; }
    const std::u16string& Copyright() const { return data_.Copyright; }
    const std::u16string& URL() const { return data_.URL; }
    const std::u16string& EncodedBy() const { return data_.EncodedBy; }
    const std::u16string& Lyrics() const { return data_.Lyrics; }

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
    WMAFileData data_;  // texts, trimmed
};

}  // namespace sv
