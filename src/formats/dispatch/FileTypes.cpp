#include "formats/dispatch/FileTypes.h"

#include <algorithm>

#include "formats/dispatch/FormatRoutines.h"

namespace sv {
namespace {

constexpr WritableTags id3{.id3v1 = true, .id3v2 = true};
// True Audio and AAC files carry ID3 tags or an APE tag; both are written.
constexpr WritableTags id3AndApe{.id3v1 = true, .id3v2 = true, .ape = true};
// Musepack and WavPack carry APEv2 tags; an ID3v2 tag in front of their
// magic makes the file unreadable to other programs.
constexpr WritableTags apeAndId3v1{.id3v1 = true, .ape = true};
// A Musepack (SV8) decoder takes an ID3v1 tag after the APE tag for a
// packet; WavPack decoders find their blocks by their marks and skip it.
constexpr WritableTags musepack{.id3v1 = true, .ape = true, .id3v1OnlyWhenPresent = true};
constexpr WritableTags apeOnly{.ape = true};
// An AC-3 stream has no room for a tag: decoders that frame it by its sync
// words take bytes after the last frame for part of it and drop that frame.
// A tag an earlier program appended is still written or removed.
constexpr WritableTags ac3{.ape = true, .apeOnlyWhenPresent = true};
constexpr WritableTags ogg{.native = true, .ownKind = TagKind::OGG};
constexpr WritableTags flac{.native = true, .ownKind = TagKind::FLAC};
constexpr WritableTags wma{.native = true, .ownKind = TagKind::WMA};
// A WAVE file keeps an ID3v1 tag after its RIFF data, where WAVE readers skip it.
constexpr WritableTags wave{.id3v1 = true};
// Speex comments are read but never written.
constexpr WritableTags speex{.ownKind = TagKind::OGG};
// A tag goes after the stream of True Audio, AAC, Musepack, WavPack and Monkey's
// Audio only while its last frame is whole (.lastFrameCut). MPEG audio decoders
// leave the ID3v1 tag at a file's end out of the last frame; AC-3 gets no new tag.

// clang-format off
constexpr FileTypeRow rows[] = {
    {.type = aftMp3, .masks = {"*.mp3"}, .read = ReadMPEGInfo, .takes = id3,
     .writeOwnTag = nullptr, .settingKey = "mp3", .colorKey = "Mp3",
     .newCatalogDefault = true, .addItemsDefault = true, .colorDefault = 0xDFFFDF,
     .filterName = "MP3",
     .addable = true, .inTagFilterEntries = true, .playable = true, .writeRating = WriteMpegRating,
     .addFiles = {1, "MP3"},
     .readsChosenID3Version = true, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftOgg, .masks = {"*.ogg"}, .read = ReadOggInfo, .takes = ogg, .writeOwnTag = WriteOggTags,
     .settingKey = "ogg", .colorKey = "Ogg",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xDFF4F4,
     .filterName = "OGG Vorbis",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = WriteOggRating,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftWma, .masks = {"*.wma"}, .read = ReadWMAInfo, .takes = wma, .writeOwnTag = WriteWMATags,
     .settingKey = "wma", .colorKey = "Wma",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFF4FF,
     .filterName = "Windows Media",
     .addable = true, .inTagFilterEntries = false, .playable = true, .writeRating = nullptr,
     .addFiles = {3, "Windows Media Audio"},
     .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    // Played from the catalog, though the player's Add Files does not offer it.
    {.type = aftApe, .masks = {"*.ape"}, .read = ReadAPEInfo, .takes = apeOnly, .writeOwnTag = WriteAPETags,
     .settingKey = "ape", .colorKey = "Ape",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFAF0E9,
     .filterName = "Monkey Audio",
     .addable = true, .inTagFilterEntries = true, .playable = true, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = APELastFrameCut},
    {.type = aftFlac, .masks = {"*.fla", "*.flac"}, .read = ReadFLACInfo, .takes = flac, .writeOwnTag = WriteFLACTags,
     .settingKey = "fla", .colorKey = "Fla",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xEAF7E8,
     .filterName = "FLAC",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftWav, .masks = {"*.wav"}, .read = ReadWAVInfo,
     .takes = wave, .writeOwnTag = nullptr, .settingKey = "wav", .colorKey = "Wav",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFDF,
     .filterName = "Wave",
     .addable = false, .inTagFilterEntries = true, .playable = true, .writeRating = nullptr,
     .addFiles = {2, "Wave"},
     .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = true,
     .lastFrameCut = nullptr},
    {.type = aftCda, .masks = {"*.cda"}, .read = ReadCDAInfo,
     .takes = {}, .writeOwnTag = nullptr, .settingKey = "cda", .colorKey = "Cda",
     .newCatalogDefault = false, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "CD Audio",
     .addable = false, .inTagFilterEntries = false, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = false, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftVqf, .masks = {"*.vqf"}, .read = ReadVQFInfo,
     .takes = {}, .writeOwnTag = nullptr, .settingKey = "vqf", .colorKey = "Vqf",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "TwinVQ",
     .addable = false, .inTagFilterEntries = false, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftSpx, .masks = {"*.spx"}, .read = ReadSpeexInfo, .takes = speex, .writeOwnTag = nullptr,
     .settingKey = "spx", .colorKey = "Spx",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "Speex",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftTta, .masks = {"*.tta"}, .read = ReadTTAInfo, .takes = id3AndApe, .writeOwnTag = nullptr,
     .settingKey = "tta", .colorKey = "Tta",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "True Audio",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = TTALastFrameCut},
    {.type = aftAac, .masks = {"*.aac"}, .read = ReadAACInfo, .takes = id3AndApe, .writeOwnTag = nullptr,
     .settingKey = "aac", .colorKey = "Aac",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "Advanced Audio Coding",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = AACLastFrameCut},
    {.type = aftMpc, .masks = {"*.mpc"}, .read = ReadMPCInfo, .takes = musepack, .writeOwnTag = nullptr,
     .settingKey = "mpc", .colorKey = "Mpc",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "Musepack (MPEG Plus)",
     .addable = true, .inTagFilterEntries = true, .playable = true, .writeRating = nullptr,
     .addFiles = {4, "Musepack (MPEG Plus)"},
     .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = MPCLastFrameCut},
    // AC-3 files carry APE tags.
    {.type = aftAc3, .masks = {"*.ac3"}, .read = ReadAC3Info, .takes = ac3, .writeOwnTag = WriteAPETags,
     .settingKey = "ac3", .colorKey = "Ac3",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "AC3",
     .addable = true, .inTagFilterEntries = true, .playable = true, .writeRating = nullptr,
     .addFiles = {5, "AC3"},
     .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = nullptr},
    {.type = aftWv, .masks = {"*.wv"}, .read = ReadWavPackInfo, .takes = apeAndId3v1,
     .writeOwnTag = nullptr, .settingKey = "wv", .colorKey = "Wv",
     .newCatalogDefault = true, .addItemsDefault = false, .colorDefault = 0xFFFFFF,
     .filterName = "WavPack",
     .addable = true, .inTagFilterEntries = true, .playable = false, .writeRating = nullptr,
     .addFiles = {}, .readsChosenID3Version = false, .hasFileSize = true, .waveContainer = false,
     .lastFrameCut = WavPackLastFrameCut},
};
// clang-format on

// One row per type, in type order.
constexpr bool rowsAreWhole() {
    for (int i = 0; i < AudioFileTypeCount; ++i)
        if (rows[i].type != i || rows[i].masks[0].empty())
            return false;
    return true;
}
static_assert(std::size(rows) == AudioFileTypeCount && rowsAreWhole());

// The types Add Files offers are played and hold the places 1 to n, one each.
constexpr bool addFilesPlacesAreWhole() {
    int offered = 0;
    for (const FileTypeRow& row : rows)
        if (row.addFiles.place != 0) {
            if (!row.playable || row.addFiles.label.empty())
                return false;
            ++offered;
        }
    for (int place = 1; place <= offered; ++place)
        if (std::ranges::count(rows, place, [](const FileTypeRow& row) { return row.addFiles.place; }) != 1)
            return false;
    return true;
}
static_assert(addFilesPlacesAreWhole());

}  // namespace

bool FileTypeRow::hasExtension(std::string_view extension) const {
    for (std::string_view mask : masks)
        if (!mask.empty() && mask.substr(1) == extension)
            return true;
    return false;
}

std::span<const FileTypeRow> FileTypeRows() {
    return rows;
}

const FileTypeRow& FileTypeRowOf(AudioFileType type) {
    return rows[static_cast<size_t>(type)];
}

const FileTypeRow* FileTypeOfExtension(std::string_view extension) {
    for (const FileTypeRow& row : rows)
        if (row.hasExtension(extension))
            return &row;
    return nullptr;
}

}  // namespace sv
