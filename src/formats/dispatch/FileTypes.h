#pragma once
// One row per audio file type: its extensions, its readers and the writer of its
// own tag, the tags it takes, the value names and defaults of its settings, its names in the
// windows and open-file filters, and the features that take it. Every list of
// types in the program reads these rows, so a new type is its format folder and
// one row in FileTypes.cpp.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/apetag/TagAfterStream.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

// Fills the records from the file as `read` asks.
using FileReader = void (*)(const std::string& fileName, const FileRead& read, StructTags& tags,
                            StructHeaderInfo& info);
// The format's own tag; `clear` removes or empties it.
using OwnTagWriter = void (*)(const std::string& fileName, bool clear, StructTags& tags);
// The player's rating, as a popularimeter byte and as stars; returns the byte the file now holds.
using RatingWriter = uint8_t (*)(const std::string& fileName, uint8_t ratingByte, int stars);

// A type's entry in the player's Add Files filter, which keeps an order and
// labels of its own: `place` counts from 1 there; 0 means not offered.
struct AddFilesEntry {
    int place = 0;
    std::string_view label;  // "Windows Media Audio"
};

struct FileTypeRow {
    AudioFileType type;
    // Search masks in search order ("*.fla" before "*.flac"); each without its
    // star is an extension of the type. A second mask may be empty.
    std::array<std::string_view, 2> masks;
    FileReader read;
    WritableTags takes;
    OwnTagWriter writeOwnTag;  // null: the type takes no tag of its own or only ID3
    // The value name of the type in sections "NewCatalog" and "AddItems" ("mp3").
    std::string_view settingKey;
    // Its value name in section "ColorHG" ("Mp3"), which also names its check
    // boxes ("cbMp3") and its colour swatch ("shMp3").
    std::string_view colorKey;
    // What those three settings hold until the user changes them: a new
    // catalog's folder search takes the type, "Add Items" takes it, and the
    // colour of its rows when highlighting is on (0x00BBGGRR).
    bool newCatalogDefault;
    bool addItemsDefault;
    int32_t colorDefault;
    std::string_view filterName;  // "MP3" in the open-file filter entry "MP3 [*.mp3]|*.mp3"
    bool addable;                 // "Add Items" searches for it
    // Its own entry in the tag editor's and File Name to Tag's open-file
    // filters (those list Windows Media files only under "All Known Formats").
    bool inTagFilterEntries;
    bool playable;             // the player plays it
    RatingWriter writeRating;  // null: the player writes no rating into the file
    AddFilesEntry addFiles;    // only for a type the player plays
    // A read takes the ID3 version asked for (FileRead::id3Mode), and the tag editor
    // reads each ID3 tag by itself through the type's own reader.
    bool readsChosenID3Version;
    // False: a CD track file stands for a track on the disc and has no size.
    bool hasFileSize;
    // A RIFF WAVE file: it takes tags only when it holds MPEG Layer 3 data, and
    // an ID3v1 tag only after the audio its data chunk claims.
    bool waveContainer;
    // Whether a tag may be appended after the stream (TagAfterStream.h); null
    // where the decoders do not take one for part of the last frame.
    LastFrameCut lastFrameCut;

    bool hasExtension(std::string_view extension) const;
};

// The rows in AudioFileType order.
std::span<const FileTypeRow> FileTypeRows();
const FileTypeRow& FileTypeRowOf(AudioFileType type);
// The row of an extension (lower case, with its dot); null for no audio type.
const FileTypeRow* FileTypeOfExtension(std::string_view extension);

}  // namespace sv
