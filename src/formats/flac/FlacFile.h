#pragma once
// FLAC files: stream properties, the metadata blocks, and the Vorbis comment
// block, rewritten with every block and comment the program does not edit kept.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/io/ByteSource.h"
#include "formats/records/FileTags.h"
#include "formats/vorbiscomment/VorbisComment.h"
#include "formats/vorbiscomment/VorbisKeys.h"
#include "platform/FileIdentity.h"

namespace sv {

// When set, a rewrite keeps the file's modification time. Off by default; the
// program itself never turns it on.
extern bool bTAG_PreserveDate;

// One metadata block after the stream-info block, where it lies in the file.
struct TFlacBlock {
    uint8_t Type = 0;
    bool Last = false;
    uint32_t Length = 0;
    uint64_t DataOffset = 0;
};

class TFLACfile : public VorbisFields {
  public:
    static constexpr size_t HeaderSize = 42;  // "fLaC" and the stream-info block
    static constexpr const char* DefaultVendor = "reference libFLAC 1.1.0 20030126";

    TFLACfile() { FResetData(true, true); }

    // Stream part.
    std::string Header;  // the first HeaderSize bytes from "fLaC" on
    std::string FileName;
    uint8_t Channels = 0;
    uint32_t SampleRate = 0;
    uint8_t BitsPerSample = 0;
    uint64_t Samples = 0;
    uint64_t FileLength = 0;
    uint64_t StreamOffset = 0;  // of "fLaC": the size of a leading ID3v2 tag
    uint64_t AudioOffset = 0;   // of the first audio frame; 0 when the metadata are damaged
    uint32_t Bitrate = 0;       // kbit/s

    // Block bookkeeping; ordinals count the blocks after the stream-info block from 1.
    std::vector<TFlacBlock> MetaBlocks;  // every block after the stream-info block, in file order
    int VorbisIndex = 0;
    uint64_t VCOffset = 0;
    uint32_t TagSize = 0;
    int PaddingIndex = 0;
    uint32_t PaddingLength = 0;

    // Tag part: the comments the program knows, each in the property of its key
    // (kVorbisKeys, the values of a repeated key joined), and every other comment
    // in ExtraFields.
    std::string Vendor;
    bool Exists = false;
    std::vector<std::pair<std::string, std::string>> ExtraFields;

    void FResetData(bool streamPart, bool tagPart);
    // The result is FIsValid. Throws platform::FileError when the file cannot be
    // read.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    // Writes the properties into the file's comment block: changed fields
    // replace their comment (or remove it when emptied), other comments and
    // blocks stay. With `basicOnly` only FLAC's basic set of keys is kept. The
    // metadata keep their size when the padding allows, so the audio frames stay
    // where they were; otherwise 4096 bytes of padding follow. False when the file
    // is not a valid FLAC file; throws platform::FileError when it cannot be read
    // or written or its metadata are damaged.
    bool SaveToFile(const std::string& fileName, bool basicOnly);
    // Writes only the comments of the keys listed: every comment of each key
    // gives way to one comment per value (none remove them); the properties are
    // not consulted and every other comment and block stays. Otherwise as SaveToFile.
    using KeyValues = std::pair<std::string, std::vector<std::string>>;
    bool SaveValues(const std::string& fileName, const std::vector<KeyValues>& edits);
    // Removes every comment: the comment block holds the vendor and a count of 0.
    bool RemoveFromFile(const std::string& fileName);

    bool FIsValid() const;
    double FGetDuration() const;
    double FGetRatio() const;
    std::string FGetChannelMode() const;

  private:
    // Reads the file, lets `edit` change its comment list and writes it back.
    bool saveList(const std::string& fileName, bool basicOnly,
                  const std::function<void(const TFLACfile& onDisk, TVorbisComment& list)>& edit);
    // The stream part and the file's whole comment list; the result is FIsValid.
    bool readMetadata(const ByteSource& source, TVorbisComment& list);
    // The samples up to the end of the last audio frame; 0 when none is found.
    uint64_t samplesUpToLastFrame(const ByteSource& source) const;
    // Writes the file anew with `comments` as its comment block data.
    void rebuildFile(const ByteSource& source, const platform::FileIdentity& identity,
                     const std::string& comments);

    bool commentsIntact_ = true;  // the comment block holds just its comments, all read
};

}  // namespace sv
