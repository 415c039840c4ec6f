#pragma once
// The Vorbis comments the program knows, for FLAC and Ogg Vorbis alike: one row
// per key, with what each format does with it. Both formats hold a known
// comment in the same property, so a key is spelled here once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// The properties of the known comments, each the values of its key joined.
struct VorbisFields {
    std::string TrackText;  // as stored, every value, the total included ("7", "1/10")
    std::string Artist, Album, Title, Date, Genre, Comment, Composer, Language, Copyright, URL, Encoder,
        Tones, Styles, Mood, Situation, Rating, Quality, Tempo, Type, Performer, License, Organization,
        Description, Location, Contact, ISRC, Lyrics, OrigArtist, EncodedBy;
};

// A format's use of a key it does not hold: FLAC keeps its comments among the
// extra fields, Ogg Vorbis passes over them.
inline constexpr TagField NotAKey = static_cast<TagField>(TagFieldCount + 1);

// Per format, the field of the record a key is shown in; NotInRecord: held in
// its property only; NotAKey: not held.
struct VorbisKey {
    std::string_view key;  // compared with every comment's key of every file a scan reads
    std::string VorbisFields::*property;
    TagField flac;
    TagField ogg;
    // Where an Ogg Vorbis write puts the key among the comments it adds (from 1);
    // 0 for a key Ogg Vorbis does not hold.
    int oggWriteOrder;
    // Clearing an Ogg Vorbis file's tags keeps the key's comments: the program
    // holds them beside the fields it edits but never writes them itself.
    bool keptByOggClear;
};

// In the order a FLAC write of every property goes; its first FlacBasicKeys
// rows are FLAC's basic set.
// clang-format off
inline constexpr VorbisKey kVorbisKeys[] = {
    {"TRACKNUMBER",    &VorbisFields::TrackText,    tfTrack,      tfTrack,      14, false},
    {"ARTIST",         &VorbisFields::Artist,       tfArtist,     tfArtist,      2, false},
    {"ALBUM",          &VorbisFields::Album,        tfAlbum,      tfAlbum,       3, false},
    {"TITLE",          &VorbisFields::Title,        tfTitle,      tfTitle,       1, false},
    {"DATE",           &VorbisFields::Date,         tfYear,       tfYear,        4, false},
    {"GENRE",          &VorbisFields::Genre,        tfGenre,      tfGenre,       5, false},
    {"COMMENT",        &VorbisFields::Comment,      tfComment,    tfComment,     6, false},
    {"COMPOSER",       &VorbisFields::Composer,     tfComposer,   tfComposer,    7, false},
    {"LANGUAGE",       &VorbisFields::Language,     NotInRecord,  NotAKey,       0, false},
    {"COPYRIGHT",      &VorbisFields::Copyright,    tfCopyright,  tfCopyright,   9, false},
    {"URL",            &VorbisFields::URL,          tfURL,        tfURL,        10, false},
    {"ENCODER",        &VorbisFields::Encoder,      tfEncodedBy,  NotAKey,       0, false},
    {"TONES",          &VorbisFields::Tones,        NotInRecord,  NotAKey,       0, false},
    {"STYLES",         &VorbisFields::Styles,       NotInRecord,  NotAKey,       0, false},
    {"MOOD",           &VorbisFields::Mood,         NotInRecord,  NotAKey,       0, false},
    {"SITUATION",      &VorbisFields::Situation,    NotInRecord,  NotAKey,       0, false},
    {"RATING",         &VorbisFields::Rating,       NotInRecord,  tfRating,     13, false},
    {"QUALITY",        &VorbisFields::Quality,      NotInRecord,  NotAKey,       0, false},
    {"TEMPO",          &VorbisFields::Tempo,        NotInRecord,  NotAKey,       0, false},
    {"TYPE",           &VorbisFields::Type,         NotInRecord,  NotAKey,       0, false},
    {"PERFORMER",      &VorbisFields::Performer,    tfOrigArtist, NotAKey,       0, true},
    {"LICENSE",        &VorbisFields::License,      NotInRecord,  NotAKey,       0, false},
    {"ORGANIZATION",   &VorbisFields::Organization, NotInRecord,  NotAKey,       0, false},
    {"DESCRIPTION",    &VorbisFields::Description,  NotInRecord,  NotAKey,       0, true},
    {"LOCATION",       &VorbisFields::Location,     NotInRecord,  NotAKey,       0, false},
    {"CONTACT",        &VorbisFields::Contact,      NotInRecord,  NotAKey,       0, false},
    {"ISRC",           &VorbisFields::ISRC,         NotInRecord,  NotAKey,       0, false},
    {"LYRICS",         &VorbisFields::Lyrics,       tfLyrics,     tfLyrics,     12, false},
    {"ORIGINALARTIST", &VorbisFields::OrigArtist,   NotAKey,      tfOrigArtist,  8, false},
    {"ENCODEDBY",      &VorbisFields::EncodedBy,    NotAKey,      tfEncodedBy,  11, false},
};
// clang-format on
inline constexpr size_t FlacBasicKeys = 20;

// The format whose use a loop follows: VorbisKey::flac or VorbisKey::ogg.
using VorbisFormat = TagField VorbisKey::*;

constexpr bool HoldsKey(const VorbisKey& row, VorbisFormat format) {
    return row.*format != NotAKey;
}
constexpr bool ShowsKey(const VorbisKey& row, VorbisFormat format) {
    return HoldsKey(row, format) && row.*format != NotInRecord;
}

// The row of the key a format shows `field` in; nullptr for a field it does not carry.
constexpr const VorbisKey* VorbisKeyOf(TagField field, VorbisFormat format) {
    for (const VorbisKey& row : kVorbisKeys)
        if (ShowsKey(row, format) && row.*format == field)
            return &row;
    return nullptr;
}

// The fields a format shows, each from one key; ~0 when a field is named twice.
constexpr TagFieldMask FieldsShownBy(VorbisFormat format) {
    TagFieldMask mask = 0;
    for (const VorbisKey& row : kVorbisKeys) {
        if (!ShowsKey(row, format))
            continue;
        if (mask & FieldBit(row.*format))
            return ~TagFieldMask{0};
        mask |= FieldBit(row.*format);
    }
    return mask;
}
static_assert(FieldsShownBy(&VorbisKey::flac) == kFormatKeyedFields);
static_assert(FieldsShownBy(&VorbisKey::ogg) == (kFormatKeyedFields | FieldBit(tfRating)));

constexpr size_t KeysHeldBy(VorbisFormat format) {
    size_t held = 0;
    for (const VorbisKey& row : kVorbisKeys) held += HoldsKey(row, format);
    return held;
}

// Each key Ogg Vorbis holds has a place of its own in its write order, the
// others none; FLAC holds its basic set.
static_assert([] {
    const auto held = static_cast<int>(KeysHeldBy(&VorbisKey::ogg));
    for (const VorbisKey& row : kVorbisKeys) {
        int samePlace = 0;
        for (const VorbisKey& other : kVorbisKeys) samePlace += other.oggWriteOrder == row.oggWriteOrder;
        if (HoldsKey(row, &VorbisKey::ogg)
                ? row.oggWriteOrder < 1 || row.oggWriteOrder > held || samePlace != 1
                : row.oggWriteOrder != 0)
            return false;
    }
    for (size_t i = 0; i < FlacBasicKeys; ++i)
        if (!HoldsKey(kVorbisKeys[i], &VorbisKey::flac))
            return false;
    return true;
}());

// The keys Ogg Vorbis holds, in the order its write adds them.
inline constexpr auto kOggWriteOrder = [] {
    std::array<const VorbisKey*, KeysHeldBy(&VorbisKey::ogg)> order{};
    for (const VorbisKey& row : kVorbisKeys)
        if (HoldsKey(row, &VorbisKey::ogg))
            order[static_cast<size_t>(row.oggWriteOrder - 1)] = &row;
    return order;
}();

}  // namespace sv
