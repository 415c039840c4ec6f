#pragma once
// Ogg Vorbis files: stream properties and the program's Vorbis comments, and
// rewriting the comment header with every other comment kept.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/io/ByteSource.h"
#include "formats/records/FileTags.h"
#include "formats/vorbiscomment/VorbisComment.h"
#include "formats/vorbiscomment/VorbisKeys.h"

namespace sv {

inline constexpr std::array<const char*, 4> VORBIS_MODE{"Unknown", "Mono", "Stereo", "Multichannel"};

// The comments the program edits are the keys Ogg Vorbis holds in kVorbisKeys,
// each in its property.
class TOggVorbis : public VorbisFields {
  public:
    TOggVorbis() { FResetData(); }

    uint64_t FileSize = 0;
    uint8_t ChannelModeID = 0;  // channel count
    uint32_t SampleRate = 0;
    uint16_t BitRateNominal = 0;  // kbit/s
    uint64_t Samples = 0;
    uint32_t ID3v2Size = 0;  // a leading ID3v2 tag, whole
    std::string Vendor;
    uint16_t Track = 0;  // the number of the first track value; SaveTag writes TrackText

    void FResetData();
    // False, with everything empty, when the file is not Ogg Vorbis. Throws
    // platform::FileError when a read fails.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    // Writes the properties of `fields` (without them, those that differ from
    // what the file shows) into the file's comment header: the comments of
    // each are replaced by one per value (removed when emptied; TrackText
    // stands for the track of `fields`), every other comment stays in its
    // place. A comment header that keeps its size (padding after the comments
    // takes up or gives the difference) is written over the header pages in
    // place; otherwise the header pages are laid out anew and the audio pages
    // copied, renumbered only when the header's page count changes. False when
    // the file is not Ogg Vorbis; throws platform::FileError when it cannot be
    // read or written or its headers are too damaged to rewrite safely.
    bool SaveTag(const std::string& fileName, const std::optional<TagFieldSet>& fields = std::nullopt) const;
    // Empties the properties and leaves the comment header with the vendor and
    // only the comments of the keys kept by an Ogg clear; otherwise as SaveTag.
    bool ClearTag(const std::string& fileName);

    double FGetDuration() const;   // seconds
    uint16_t FGetBitRate() const;  // kbit/s
    bool FIsValid() const;
    bool FHasID3v2() const { return ID3v2Size > 0; }
    std::string FGetChannelMode() const;
    double FGetRatio() const;  // percent
    // The encoder version a known vendor text stands for, else the vendor text.
    std::string FGetEncoder() const;

  private:
    // `showRelated` shows the composer as artist and the original artist as
    // comment when those are missing, as the catalog does.
    bool readStream(const ByteSource& source, bool showRelated);
    // Reads the file, lets `edit` change its comment list and writes it back.
    bool saveList(const std::string& fileName,
                  const std::function<void(const TOggVorbis& onDisk, TVorbisComment& list)>& edit) const;
};

}  // namespace sv
