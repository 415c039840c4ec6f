#include "formats/flac/FlacFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "formats/id3/Id3v2.h"
#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/records/FieldValues.h"
#include "formats/vorbiscomment/VorbisComment.h"
#include "platform/SafeFile.h"

namespace sv {

bool bTAG_PreserveDate = false;

namespace {

constexpr std::string_view StreamMark("fLaC", 4);
constexpr size_t BlockHeaderSize = 4;
constexpr uint8_t LastBlockFlag = 0x80;
constexpr uint8_t BlockTypeMask = 0x7F;
constexpr uint8_t StreamInfoBlock = 0;
constexpr uint32_t StreamInfoSize = 34;
constexpr uint8_t PaddingBlock = 1;
constexpr uint8_t CommentBlock = 4;
// Never a block type: the first byte of an audio frame where a block was expected.
constexpr uint8_t InvalidBlock = 127;
constexpr uint32_t MaxBlockLength = 0xFFFFFF;
// Padding given to a file whose metadata had to grow beyond their old size.
constexpr uint32_t RewritePadding = 4096;
// Metadata written in place are built in memory; larger ones are streamed through a rewrite.
constexpr uint64_t MaxInPlaceMetadata = 64u << 20;

uint32_t readBE24(std::string_view bytes, size_t pos) {
    if (pos + 3 > bytes.size())
        return 0;
    const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(bytes[pos + i])}; };
    return byte(0) << 16 | byte(1) << 8 | byte(2);
}

std::string blockHeader(uint8_t type, bool last, uint32_t length) {
    std::string header(BlockHeaderSize, '\0');
    header[0] = static_cast<char>(type | (last ? LastBlockFlag : 0));
    header[1] = static_cast<char>(length >> 16);
    header[2] = static_cast<char>(length >> 8);
    header[3] = static_cast<char>(length);
    return header;
}

bool isBasicKey(std::string_view key) {
    for (size_t i = 0; i < FlacBasicKeys; ++i)
        if (key == kVorbisKeys[i].key)
            return true;
    return false;
}

// A stream whose encoder did not know its length stores 0 samples; the last
// audio frame tells them. Its header is looked for this far from the end.
constexpr uint64_t LastFrameSearch = 64u << 10;
constexpr uint64_t LargestLastFrameSearch = 16u << 20;

uint8_t frameHeaderCrc(std::string_view bytes) {
    uint8_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// What an audio frame's header says of the samples it holds.
struct FrameSamples {
    uint64_t first = 0;
    uint32_t count = 0;
};

// The header of an audio frame at `at`, checked by its CRC and against the
// stream's channels and bits; `fixedBlockSize` turns a frame number into samples.
std::optional<FrameSamples> audioFrameAt(std::string_view bytes, size_t at, uint8_t channels,
                                         uint8_t bitsPerSample, uint32_t fixedBlockSize) {
    const auto byte = [&](size_t i) {
        return at + i < bytes.size() ? static_cast<uint8_t>(bytes[at + i]) : 0;
    };
    if (byte(0) != 0xFF || (byte(1) & 0xFE) != 0xF8 || at + 6 > bytes.size())
        return std::nullopt;
    const bool variable = byte(1) & 1;
    const uint8_t sizeCode = byte(2) >> 4, rateCode = byte(2) & 0xF;
    const uint8_t assignment = byte(3) >> 4, bitsCode = (byte(3) >> 1) & 7;
    constexpr uint8_t bitsByCode[8] = {0, 8, 12, 0, 16, 20, 24, 32};
    if (sizeCode == 0 || rateCode == 15 || assignment > 10 || (byte(3) & 1) ||
        (assignment < 8 ? assignment + 1u : 2u) != channels ||
        (bitsCode != 0 && bitsByCode[bitsCode] != bitsPerSample))
        return std::nullopt;
    // The frame or sample number, in the UTF-8 form.
    size_t pos = 4;
    const uint8_t lead = byte(pos++);
    int ones = 0;  // the lead byte's high bits set: one more than the bytes that follow
    while (ones < 8 && (lead << ones & 0x80)) ++ones;
    if (ones == 1 || ones == 8)  // a continuation byte, or 0xFF
        return std::nullopt;
    const int more = std::max(ones - 1, 0);
    uint64_t number = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const uint8_t next = byte(pos++);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        number = number << 6 | (next & 0x3F);
    }
    uint32_t count = sizeCode == 1   ? 192
                     : sizeCode <= 5 ? 576u << (sizeCode - 2)
                     : sizeCode >= 8 ? 256u << (sizeCode - 8)
                                     : 0;
    if (sizeCode == 6)
        count = byte(pos++) + 1u;
    else if (sizeCode == 7) {
        count = (byte(pos) << 8 | byte(pos + 1)) + 1u;
        pos += 2;
    }
    pos += rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    if (at + pos + 1 > bytes.size() || frameHeaderCrc(bytes.substr(at, pos)) != byte(pos))
        return std::nullopt;
    return FrameSamples{variable ? number : number * fixedBlockSize, count};
}

// One block of the rewritten metadata: its bytes come from the file or are given.
struct OutputBlock {
    uint8_t type;
    uint32_t length;
    uint64_t fileOffset;      // of the data when taken from the file
    const std::string* data;  // the data when given; null for file data or zero padding
};

}  // namespace

void TFLACfile::FResetData(bool streamPart, bool tagPart) {
    if (streamPart) {
        Header.clear();
        FileName.clear();
        Channels = 0;
        SampleRate = 0;
        BitsPerSample = 0;
        Samples = 0;
        FileLength = 0;
        StreamOffset = 0;
        AudioOffset = 0;
        Bitrate = 0;
        MetaBlocks.clear();
        VorbisIndex = 0;
        VCOffset = 0;
        TagSize = 0;
        PaddingIndex = 0;
        PaddingLength = 0;
        commentsIntact_ = true;
    }
    if (tagPart) {
        Vendor.clear();
        TagSize = 0;
        Exists = false;
        static_cast<VorbisFields&>(*this) = {};
        ExtraFields.clear();
    }
}

bool TFLACfile::ReadFromFile(const std::string& fileName) {
    FResetData(true, true);
    const FileByteSource file(fileName);
    RequireOpen(file, fileName);
    const bool valid = ReadFromStream(file);
    FileName = fileName;
    return valid;
}

bool TFLACfile::ReadFromStream(const ByteSource& source) {
    FResetData(false, true);
    TVorbisComment list;
    const bool valid = readMetadata(source, list);
    Vendor = list.Vendor;
    Exists = list.Count() > 0;
    // The comments of a known key show in its property, several values joined;
    // the others are kept as extra fields.
    for (size_t i = 0; i < list.Count(); ++i) {
        if (list.Comments[i].find('=') == std::string::npos)
            continue;
        const std::string key = list.GetKey(i);
        std::string value = list.GetValueI(i);
        std::string* field = nullptr;
        for (const VorbisKey& k : kVorbisKeys)
            if (HoldsKey(k, &VorbisKey::flac) && key == k.key)
                field = &(this->*k.property);
        if (field)
            AppendFieldValue(*field, value);
        else
            ExtraFields.emplace_back(key, std::move(value));
    }
    return valid;
}

bool TFLACfile::readMetadata(const ByteSource& source, TVorbisComment& list) {
    FResetData(true, false);
    list.Clear();
    FileLength = source.size();
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    StreamOffset = id3v2.Exists ? id3v2.Size : 0;
    Header = source.read(StreamOffset, HeaderSize);
    if (Header.size() < HeaderSize || !Header.starts_with(StreamMark))
        return false;
    // The values below are read at fixed places of a stream-info block of 34 bytes.
    if ((Header[4] & BlockTypeMask) != StreamInfoBlock || readBE24(Header, 5) < StreamInfoSize)
        return false;

    const auto byte = [&](size_t i) { return static_cast<uint8_t>(Header[i]); };
    SampleRate = byte(18) * 4096u + byte(19) * 16u + (byte(20) >> 4);
    Channels = static_cast<uint8_t>(((byte(20) >> 1) & 7) + 1);
    BitsPerSample = static_cast<uint8_t>((byte(20) & 1) * 16 + (byte(21) >> 4) + 1);
    Samples = uint64_t{byte(21) & 0x0Fu} << 32 | readBE32(Header, 22);

    // Blocks follow the stream-info block by its stored length.
    uint64_t pos = StreamOffset + StreamMark.size() + BlockHeaderSize + readBE24(Header, 5);
    bool last = byte(4) & LastBlockFlag;
    bool damaged = pos > FileLength;
    while (!last && !damaged) {
        const std::string header = source.read(pos, BlockHeaderSize);
        damaged = header.size() < BlockHeaderSize;
        if (damaged)
            break;
        TFlacBlock block;
        block.Type = static_cast<uint8_t>(header[0]) & BlockTypeMask;
        block.Last = static_cast<uint8_t>(header[0]) & LastBlockFlag;
        block.Length = readBE24(header, 1);
        block.DataOffset = pos + BlockHeaderSize;
        damaged = block.Type == InvalidBlock || block.Length > FileLength - block.DataOffset;
        if (damaged) {
            // A comment block that runs past the file shows the comments it
            // holds; the scan (and so any rewrite) stops there.
            if (block.Type == CommentBlock && VorbisIndex == 0)
                list.LoadFromSource(
                    MemoryByteSource(source.read(block.DataOffset, FileLength - block.DataOffset)));
            break;
        }
        MetaBlocks.push_back(block);
        const int ordinal = static_cast<int>(MetaBlocks.size());
        if (block.Type == CommentBlock && VorbisIndex == 0) {
            VorbisIndex = ordinal;
            VCOffset = block.DataOffset;
            TagSize = block.Length;
            const std::string data = source.read(block.DataOffset, block.Length);
            // Bytes after the comments its count claims are damage too: readers
            // that end the block where its comments end would take them for the
            // next block, and a rewrite would lose them.
            uint64_t listEnd = 0;
            commentsIntact_ =
                list.LoadFromSource(MemoryByteSource(data), 0, &listEnd) && listEnd == data.size();
        } else if (block.Type == PaddingBlock && PaddingIndex == 0) {
            PaddingIndex = ordinal;
            PaddingLength = block.Length;
        }
        last = block.Last;
        pos = block.DataOffset + block.Length;
    }
    if (!damaged)
        AudioOffset = pos;
    if (Samples == 0 && AudioOffset > 0)
        Samples = samplesUpToLastFrame(source);
    if (FIsValid() && AudioOffset > 0) {
        // A damaged stream-info block can claim a stream of microseconds; the
        // rate of its audio bytes is then kept in range.
        const double rate = std::round((FileLength - AudioOffset) / 1000.0 * 8 / FGetDuration());
        Bitrate = static_cast<uint32_t>(std::fmin(rate, UINT32_MAX));
    }
    return FIsValid();
}

uint64_t TFLACfile::samplesUpToLastFrame(const ByteSource& source) const {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(Header[i]); };
    const uint32_t fixedBlockSize = byte(10) << 8 | byte(11);
    const uint32_t largestFrame = byte(15) << 16 | byte(16) << 8 | byte(17);
    const uint64_t audioBytes = FileLength > AudioOffset ? FileLength - AudioOffset : 0;
    const uint64_t span =
        std::min({audioBytes, std::max(LastFrameSearch, 2 * uint64_t{largestFrame}), LargestLastFrameSearch});
    const std::string tail = source.read(FileLength - span, static_cast<size_t>(span));
    for (size_t at = tail.size(); at-- > 0;)
        if (const auto frame = audioFrameAt(tail, at, Channels, BitsPerSample, fixedBlockSize))
            return frame->first + frame->count;
    return 0;
}

bool TFLACfile::SaveToFile(const std::string& fileName, bool basicOnly) {
    // A field equal to what a reader shows now keeps its comments untouched.
    return saveList(fileName, basicOnly, [this](const TFLACfile& onDisk, TVorbisComment& list) {
        for (const VorbisKey& k : kVorbisKeys)
            if (HoldsKey(k, &VorbisKey::flac) && this->*k.property != onDisk.*k.property)
                list.ReplaceValues(std::string(k.key), (this->*k.property).empty()
                                                           ? std::vector<std::string>{}
                                                           : std::vector<std::string>{this->*k.property});
    });
}

bool TFLACfile::SaveValues(const std::string& fileName, const std::vector<KeyValues>& edits) {
    return saveList(fileName, false, [&edits](const TFLACfile&, TVorbisComment& list) {
        for (const auto& [key, values] : edits) list.ReplaceValues(key, values);
    });
}

bool TFLACfile::saveList(const std::string& fileName, bool basicOnly,
                         const std::function<void(const TFLACfile& onDisk, TVorbisComment& list)>& edit) {
    const FileByteSource file(fileName);
    RequireOpen(file, fileName);
    const ByteSource& source = file;
    TFLACfile onDisk;
    if (!onDisk.ReadFromStream(source))
        return false;
    TVorbisComment list;
    readMetadata(source, list);
    FileName = fileName;
    if (AudioOffset == 0)
        RefuseRewrite(fileName, "the FLAC metadata blocks are damaged");
    if (!commentsIntact_)  // writing it back would lose the comments after the damage
        RefuseRewrite(fileName, "the FLAC comment block is damaged");

    edit(onDisk, list);
    if (basicOnly)
        std::erase_if(list.Comments,
                      [](const std::string& c) { return !isBasicKey(upperAscii(c.substr(0, c.find('=')))); });
    if (list.Vendor.empty())
        list.Vendor = DefaultVendor;
    std::string data;
    list.SaveToStream(data);
    if (data.size() > MaxBlockLength)
        RefuseRewrite(fileName, "the comments do not fit a FLAC metadata block");
    rebuildFile(source, file.identity(), data);
    Vendor = list.Vendor;
    Exists = list.Count() > 0;
    return true;
}

void TFLACfile::rebuildFile(const ByteSource& source, const platform::FileIdentity& identity,
                            const std::string& comments) {
    const auto n = static_cast<int64_t>(comments.size());
    const bool hasComment = VorbisIndex > 0;
    const bool hasPadding = PaddingIndex > 0;
    // The bytes the old comment and first padding block take, and those of further
    // padding blocks; new metadata that fit there leave the audio where it was.
    const int64_t room = (hasComment ? TagSize + int64_t{BlockHeaderSize} : 0) +
                         (hasPadding ? PaddingLength + int64_t{BlockHeaderSize} : 0);
    int64_t extraPadding = 0;
    for (size_t i = 0; i < MetaBlocks.size(); ++i)
        if (MetaBlocks[i].Type == PaddingBlock && static_cast<int>(i) + 1 != PaddingIndex)
            extraPadding += MetaBlocks[i].Length + int64_t{BlockHeaderSize};
    const bool fits = room - n - 2 * int64_t{BlockHeaderSize} > 0;
    int64_t padding = fits ? room + extraPadding - n - 2 * int64_t{BlockHeaderSize} : RewritePadding;
    if (padding > MaxBlockLength)  // more freed space than one padding block holds
        padding = RewritePadding;
    // Every block keeps its place: the comment block is written where it was,
    // the padding where the first padding block was (the others give it their
    // room). A new comment block goes after the other blocks, a new padding
    // block last.
    std::vector<OutputBlock> blocks;
    const OutputBlock commentBlock{CommentBlock, static_cast<uint32_t>(n), 0, &comments};
    const OutputBlock paddingBlock{PaddingBlock, static_cast<uint32_t>(padding), 0, nullptr};
    for (size_t i = 0; i < MetaBlocks.size(); ++i) {
        const TFlacBlock& b = MetaBlocks[i];
        const int ordinal = static_cast<int>(i) + 1;
        if (ordinal == VorbisIndex)
            blocks.push_back(commentBlock);
        else if (ordinal == PaddingIndex)
            blocks.push_back(paddingBlock);
        else if (b.Type != PaddingBlock)
            blocks.push_back({b.Type, b.Length, b.DataOffset, nullptr});
    }
    if (!hasComment) {
        const auto afterOthers = std::find_if(blocks.rbegin(), blocks.rend(), [](const OutputBlock& b) {
                                     return b.type != PaddingBlock;
                                 }).base();
        blocks.insert(afterOthers, commentBlock);
    }
    if (!hasPadding)
        blocks.push_back(paddingBlock);

    std::error_code noTime;
    const auto modified = std::filesystem::last_write_time(FileName, noTime);
    const uint64_t streamInfo = StreamOffset + StreamMark.size();
    const uint64_t metadataStart = streamInfo + BlockHeaderSize + readBE24(Header, 5);
    uint64_t metadataSize = 0;
    for (const OutputBlock& b : blocks) metadataSize += BlockHeaderSize + b.length;
    if (metadataStart + metadataSize == AudioOffset && metadataSize <= MaxInPlaceMetadata) {
        // The metadata keep their size: the audio frames stay untouched, and of
        // the metadata only what differs is written (a picture that kept its
        // place is not), in one step or else through a rewrite beside the file.
        std::string metadata;
        metadata.reserve(static_cast<size_t>(metadataSize));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const OutputBlock& b = blocks[i];
            metadata += blockHeader(b.type, i + 1 == blocks.size(), b.length);
            if (b.data)
                metadata += *b.data;
            else if (b.type == PaddingBlock)
                metadata.append(b.length, '\0');
            else if (const std::string data = source.read(b.fileOffset, b.length); data.size() == b.length)
                metadata += data;
            else
                throw platform::FileError(FileName, "the file changed while it was rewritten");
        }
        platform::writeInPlace(FileName, identity, metadataStart, metadata);
    } else {
        platform::AtomicFileWriter writer(FileName);
        writer.expectUnchanged(identity);
        // A leading ID3v2 tag stays in front of the stream.
        CopyRange(source, 0, StreamOffset, writer, FileName);
        std::string info = source.read(streamInfo, BlockHeaderSize + readBE24(Header, 5));
        info[0] = static_cast<char>(static_cast<uint8_t>(info[0]) & BlockTypeMask);
        writer.write(StreamMark);
        writer.write(info);
        for (size_t i = 0; i < blocks.size(); ++i) {
            const OutputBlock& b = blocks[i];
            writer.write(blockHeader(b.type, i + 1 == blocks.size(), b.length));
            if (b.data)
                writer.write(*b.data);
            else if (b.type == PaddingBlock)  // the file's padding blocks are never copied
                writer.write(std::string(b.length, '\0'));
            else
                CopyRange(source, b.fileOffset, b.fileOffset + b.length, writer, FileName);
        }
        CopyRange(source, AudioOffset, source.size(), writer, FileName);
        writer.commit();
    }
    if (bTAG_PreserveDate && !noTime) {
        std::error_code ignored;  // the tags are written; a date that cannot be set back is no failure
        std::filesystem::last_write_time(FileName, modified, ignored);
    }
}

bool TFLACfile::RemoveFromFile(const std::string& fileName) {
    FResetData(false, true);
    return saveList(fileName, false, [](const TFLACfile&, TVorbisComment& list) { list.Comments.clear(); });
}

bool TFLACfile::FIsValid() const {
    return Header.starts_with(StreamMark) && Channels > 0 && SampleRate > 0 && BitsPerSample > 0 &&
           Samples > 0;
}

double TFLACfile::FGetDuration() const {
    return FIsValid() && SampleRate > 0 ? static_cast<double>(Samples) / SampleRate : 0;
}

double TFLACfile::FGetRatio() const {
    if (!FIsValid())
        return 0;
    return FileLength / (static_cast<double>(Samples) * Channels * BitsPerSample / 8) * 100;
}

std::string TFLACfile::FGetChannelMode() const {
    if (!FIsValid())
        return {};
    return Channels == 1 ? "Mono" : Channels == 2 ? "Stereo" : "Multi Channel";
}

}  // namespace sv
