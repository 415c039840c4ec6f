#pragma once
// Frame identifiers of ID3v2.2 (three characters) and ID3v2.3/2.4 (four
// characters), and the kind of frame object that represents each of them.
#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

enum TJvID3FrameID : uint8_t {
    fiErrorFrame,
    fiPaddingFrame,
    fiUnknownFrame,
    fiAudioCrypto,
    fiPicture,
    fiAudioSeekPoint,
    fiComment,
    fiCommercial,
    fiCryptoReg,
    fiEqualization2,
    fiEqualization,
    fiEventTiming,
    fiGeneralObject,
    fiGroupingReg,
    fiInvolvedPeople,
    fiLinkedInfo,
    fiCDID,
    fiMPEGLookup,
    fiOwnership,
    fiPrivate,
    fiPlayCounter,
    fiPopularimeter,
    fiPositionsync,
    fiBufferSize,
    fiVolumeAdj2,
    fiVolumeAdj,
    fiReverb,
    fiSeekFrame,
    fiSignature,
    fiSyncedLyrics,
    fiSyncedTempo,
    fiAlbum,
    fiBPM,
    fiComposer,
    fiContentType,
    fiCopyright,
    fiDate,
    fiEncodingTime,
    fiPlaylistDelay,
    fiOrigReleaseTime,
    fiRecordingTime,
    fiReleaseTime,
    fiTaggingTime,
    fiInvolvedPeople2,
    fiEncodedBy,
    fiLyricist,
    fiFileType,
    fiTime,
    fiContentGroup,
    fiTitle,
    fiSubTitle,
    fiInitialKey,
    fiLanguage,
    fiSongLen,
    fiMusicianCreditList,
    fiMediaType,
    fiMood,
    fiOrigAlbum,
    fiOrigFileName,
    fiOrigLyricist,
    fiOrigArtist,
    fiOrigYear,
    fiFileOwner,
    fiLeadArtist,
    fiBand,
    fiConductor,
    fiMixArtist,
    fiPartInSet,
    fiProducedNotice,
    fiPublisher,
    fiTrackNum,
    fiRecordingDates,
    fiNetRadioStation,
    fiNetRadioOwner,
    fiSize,
    fiAlbumSortOrder,
    fiPerformerSortOrder,
    fiTitleSortOrder,
    fiISRC,
    fiEncoderSettings,
    fiSetSubTitle,
    fiUserText,
    fiYear,
    fiUniqueFileID,
    fiTermsOfUse,
    fiUnsyncedLyrics,
    fiWWWCommercialInfo,
    fiWWWCopyright,
    fiWWWAudioFile,
    fiWWWArtist,
    fiWWWAudioSource,
    fiWWWRadioPage,
    fiWWWPayment,
    fiWWWPublisher,
    fiWWWUser,
    fiMetaCrypto,
    fiMetaCompression
};
constexpr int kID3FrameIDCount = 97;

// The frame classes of the engine; each frame ID belongs to exactly one.
enum class TJvID3FrameKind : uint8_t {
    Skip,  // kept as raw bytes: unknown IDs and kinds the engine does not parse
    Text,
    Number,
    Timestamp,
    SimpleList,
    DoubleList,
    User,
    Content,
    TermsOfUse,
    URL,
    URLUser,
    Picture,
    GeneralObj,
    AudioEncryption,
    Ownership,
    PlayCounter,
    Popularimeter,
    Binary
};
constexpr int kID3FrameKindCount = 18;

// The 3- or 4-character ID; NUL characters when the frame has no ID of that
// length. Any other size raises "Frame ID size can only be 3 or 4".
std::string ID3_FrameIDToString(TJvID3FrameID id, int size);
// "" and all-NUL texts give fiPaddingFrame; characters other than A-Z and 0-9,
// or a length other than 3 or 4, give fiErrorFrame; unknown IDs fiUnknownFrame.
TJvID3FrameID ID3_StringToFrameID(std::string_view text);
TJvID3FrameKind ID3_FrameKindOf(TJvID3FrameID id);
// The ID that a frame stored under `text` takes in a tag whose IDs have
// `length` characters (3 in version 2.2, 4 in 2.3 and 2.4): the table's form,
// or for the frames some players add to version 2.2 (sort names, the
// compilation flag) the form other writers give them in the later versions;
// empty when it has none there.
std::string ID3_FrameIDForLength(std::string_view text, size_t length);

}  // namespace sv
