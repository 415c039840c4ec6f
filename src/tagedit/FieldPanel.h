#pragma once
// What the tag editor's field panel shows for the selected rows, worked out
// without widgets: one selected row shows its values, several show the
// no-changes marker in every field their kinds allow. The window then applies
// the state to its controls in one step.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lang/TextKey.h"
#include "tagedit/TagEditColumns.h"

namespace sv {

// The fields of the panel, ID3v1 group first, then the extended group, then
// the lyrics and the picture comment.
enum PanelField : int {
    pfArtist1,
    pfName1,
    pfAlbum1,
    pfYear1,
    pfTrack1,
    pfGenre1,
    pfComment1,
    pfArtist2,
    pfName2,
    pfAlbum2,
    pfYear2,
    pfTrack2,
    pfGenre2,
    pfComment2,
    pfComposer,
    pfOrigArtist,
    pfCopyright,
    pfURL,
    pfCodedBy,
    pfLyrics,
    pfPicComment,
    PanelFieldCount
};
inline constexpr int FirstExtendedField = pfArtist2;

// The cell each field shows: ID3v1 fields map to `sgid3v1` columns, the
// others to `sg` columns.
int FieldColumn(PanelField field);

// Per field: it shows the marker for several rows and the user has not changed
// its text since; such a field is never written back.
using MixedFields = std::array<bool, PanelFieldCount>;

// One selected row as the fill sees it.
struct FieldRow {
    TagKind kind = TagKind::None;
    std::string extension;  // lower-cased, with its dot
    std::array<std::string, TagEditV1TextCount> id3v1;
    std::array<std::string, TagEditTagTextCount> extended;
};

enum class FieldFill { Keep, Clear, Value, Marker };
enum class PictureFill { Keep, Clear, Load };

struct TagSwitchState {
    bool id3v1Enabled = true;
    bool extendedEnabled = true;
    const TextKey* caption = nullptr;  // the extended tag's switch
};

struct FieldPanelState {
    // One row of a kind the editor does not know: report it, change nothing.
    bool unknownKind = false;
    std::array<FieldFill, PanelFieldCount> fill{};
    std::array<std::string, PanelFieldCount> value{};
    // Group enabling, in the order ID3v1, extended, lyrics and pictures; the
    // lyrics memo may be enabled again on its own after the groups.
    std::optional<bool> id3v1Enabled, extendedEnabled, lyricsPicturesEnabled;
    bool lyricsMemoEnabledAfter = false;
    std::optional<TagSwitchState> switches;
    std::optional<bool> id3v1Checked, extendedChecked;
    PictureFill pictures = PictureFill::Keep;
    std::optional<bool> lyricsCommands, pictureCommands;
    bool markerLabelHidden = false;
    bool lyricsLabelReset = false;
};

// `lyricsCommandsNow` is whether the lyrics commands are available before the
// fill: a single restricted row of another kind leaves them as they are.
FieldPanelState ComputeFieldPanelState(const std::vector<FieldRow>& rows, bool lyricsCommandsNow);

}  // namespace sv
