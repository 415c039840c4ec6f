/*
 * Decides what the tag editor's panel shows for a selection, as plain data with no control
 * touched. ComputeFieldPanelState sends one row, or none, to SingleRow and several to SeveralRows.
 * Both start from a state in which every field is Keep and every optional is unset, and set just
 * what their case calls for; anything left over means no change. The kind of a row decides which
 * fields are filled, while the file's extension decides which tags could still be switched on.
 */
#include "tagedit/FieldPanel.h"

#include <algorithm>
#include <initializer_list>

#include "formats/dispatch/WritableTags.h"
#include "formats/records/FileTags.h"
#include "lang/KindTexts.h"
#include "lang/TextKeys.h"
#include "tagedit/TagKinds.h"

namespace sv {

namespace {

// Indexed by PanelField, so the order must follow that enum. The first seven entries index the
// ID3v1 texts of a FieldRow and the rest the extended ones, which is why the two fill helpers must
// not swap ranges.
constexpr int kFieldColumns[PanelFieldCount] = {
    v1Artist,   v1Title,      v1Album,     v1Year, v1Track,     v1Genre,  v1Comment,
    teArtist,   teTitle,      teAlbum,     teYear, teTrack,     teGenre,  teComment,
    teComposer, teOrigArtist, teCopyright, teURL,  teEncodedBy, teLyrics, teImageComment,
};

const TextKey* ID3v2Caption() {
    return &TagKindCaption(TagKind::ID3v2);
}

// Both ends are included, and the range relies on the enum's order.
void Fill(FieldPanelState& s, int first, int last, FieldFill fill) {
    for (int f = first; f <= last; ++f) s.fill[static_cast<size_t>(f)] = fill;
}

void FillID3v1(FieldPanelState& s, const FieldRow& row) {
    for (int f = pfArtist1; f <= pfComment1; ++f) {
        s.fill[static_cast<size_t>(f)] = FieldFill::Value;
        s.value[static_cast<size_t>(f)] = row.id3v1[static_cast<size_t>(FieldColumn(PanelField(f)))];
    }
}

void FillExtended(FieldPanelState& s, const FieldRow& row, int first, int last) {
    for (int f = first; f <= last; ++f) {
        s.fill[static_cast<size_t>(f)] = FieldFill::Value;
        s.value[static_cast<size_t>(f)] = row.extended[static_cast<size_t>(FieldColumn(PanelField(f)))];
    }
}

// Pictures of one row: none, or the file's own (read by the picture viewer).
void FillPictures(FieldPanelState& s, const FieldRow& row) {
    // On Load the picture comment stays at Keep, as its text comes with the picture and not from
    // the row.
    s.pictures = row.extended[teImage].empty() ? PictureFill::Clear : PictureFill::Load;
    if (s.pictures == PictureFill::Clear)
        s.fill[pfPicComment] = FieldFill::Clear;
}

void SetGroups(FieldPanelState& s, bool id3v1, bool extended, bool lyricsPictures) {
    s.id3v1Enabled = id3v1;
    s.extendedEnabled = extended;
    s.lyricsPicturesEnabled = lyricsPictures;
}

// The switches of a row without tags: one for each tag its file type takes.
TagSwitchState NoTagsSwitches(std::string_view ext) {
    // Three cases: a type that takes ID3v2 gets both switches as it allows; one that takes no
    // extended tag gets that switch disabled, still captioned ID3v2; any other gets the caption of
    // its own kind, which ExtendedKindOf must supply.
    const WritableTags takes = WritableTagsOf(ext);
    const bool extended = takes.id3v2 || takes.ape || takes.native;
    if (takes.id3v2 || !extended)
        return {takes.id3v1, extended, ID3v2Caption()};
    // The format's own tag, or the APE tag, stands in for ID3v2.
    return {takes.id3v1, true, &TagKindCaption(ExtendedKindOf(takes)->kind)};
}

// A row whose lyrics and pictures cannot go through ID3v2: a format's own tag,
// or an ID3v1 or tagless row of a file that takes no ID3v2 tag.
bool IsRestrictedRow(const TagKindRow* tags, std::string_view ext) {
    // The order matters: a row that already has ID3v2 is unrestricted whatever its extension says.
    // A kind without a TagKindRow falls through to restricted.
    if (tags && tags->id3v2)
        return false;
    if (tags && !tags->ownTag)
        return !WritableTagsOf(ext).id3v2;
    return true;
}

FieldPanelState SingleRow(const FieldRow& row, bool lyricsCommandsNow) {
    FieldPanelState s;
    const TagKind kind = row.kind;
    // Returning here leaves every field at Keep, so the panel goes on showing what it did before.
    if (!IsKnownEditorKind(kind)) {
        s.unknownKind = true;
        return s;
    }
    s.markerLabelHidden = true;
    const TagKindRow* tags = TagKindRowOf(kind);
    const bool ownTag = tags && tags->ownTag;
    // Tested before plain ID3v1, so a row with both tags lands here and fills both groups.
    if (tags && tags->extended()) {
        if (tags->id3v1)
            FillID3v1(s, row);
        else
            Fill(s, pfArtist1, pfComment1, FieldFill::Clear);
        FillExtended(s, row, pfArtist2, pfLyrics);
        FillPictures(s, row);
        SetGroups(s, tags->id3v1, true, !ownTag);
        // For a format's own tag the lyrics and pictures group is disabled as a whole, then the
        // lyrics memo alone comes back on. The window must therefore apply this flag after the
        // groups.
        s.lyricsMemoEnabledAfter = ownTag;
        s.switches = ownTag ? TagSwitchState{false, true, &TagKindCaption(tags->kind)}
                            : TagSwitchState{true, true, ID3v2Caption()};
        s.id3v1Checked = tags->id3v1;
        s.extendedChecked = true;
    } else if (tags && tags->id3v1) {
        FillID3v1(s, row);
        Fill(s, pfArtist2, pfCodedBy, FieldFill::Clear);
        // Lyrics are still shown from the extended texts, though the group is disabled below and
        // the other extended fields are cleared.
        FillExtended(s, row, pfLyrics, pfLyrics);
        FillPictures(s, row);
        SetGroups(s, true, false, false);
        const WritableTags takes = WritableTagsOf(row.extension);
        // The switch stays available if the file could take an ID3v2 or APE tag, even though the
        // row has none yet.
        s.switches = TagSwitchState{true, takes.id3v2 || takes.ape, ID3v2Caption()};
        s.id3v1Checked = true;
        s.extendedChecked = false;
    } else {
        // No tags, a file not found or no kind: nothing to show.
        Fill(s, pfArtist1, pfLyrics, FieldFill::Clear);
        // Only a file known to have no tags may still load pictures and offer switches; the other
        // kinds get everything cleared and disabled.
        const bool noTags = kind == TagKind::NoTags;
        if (noTags) {
            FillPictures(s, row);
        } else {
            s.pictures = PictureFill::Clear;
            s.fill[pfPicComment] = FieldFill::Clear;
        }
        SetGroups(s, false, false, false);
        s.switches = noTags ? NoTagsSwitches(row.extension) : TagSwitchState{false, false, ID3v2Caption()};
        s.id3v1Checked = false;
        s.extendedChecked = false;
    }
    // An unrestricted row turns both command sets on. A restricted row with its own tag keeps
    // lyrics and loses pictures. Any other restricted row turns both off if lyrics commands were
    // on, and otherwise leaves both unset.
    if (!IsRestrictedRow(tags, row.extension)) {
        s.lyricsCommands = true;
        s.pictureCommands = true;
    } else if (lyricsCommandsNow || ownTag) {
        s.lyricsCommands = ownTag;
        s.pictureCommands = false;
    }
    return s;
}

// The tag families of several rows: ID3v2, each format's own tag (APE
// included), and WAVE files, whose only tag is ID3v1.
struct Families {
    bool id3v2 = false;
    bool wave = false;
    std::array<bool, TagKindCount> ownTags{};  // by TagKindIndex

    // ID3v2 wins over an own tag, and a kind with neither, such as plain ID3v1, adds no family.
    void add(const TagKindRow& kind) {
        if (kind.id3v2)
            id3v2 = true;
        else if (kind.ownTag)
            ownTags[TagKindIndex(kind)] = true;
    }
    // The family of a file's type, whatever tag its row shows.
    void addTypeOf(std::string_view ext) {
        // A type that takes no tag at all is counted as ID3v2, so the families are never left
        // empty after this call.
        const WritableTags takes = WritableTagsOf(ext);
        if (const TagKindRow* kind = ExtendedKindOf(takes))
            add(*kind);
        else if (takes.id3v1)
            wave = true;
        else
            id3v2 = true;
    }
    int ownTagCount() const { return static_cast<int>(std::count(ownTags.begin(), ownTags.end(), true)); }
    // The caption of the extended tag's switch: one format's own tag alone, or
    // several kinds of extended tag together.
    const TextKey* caption() const {
        // One own tag alone gives its own caption; the same tag next to an ID3v2 row, or two
        // different own tags, gives the general one.
        const int formats = ownTagCount();
        if (formats == 0)
            return ID3v2Caption();
        if (formats > 1 || id3v2)
            return &texts::TagEdit_OtherTags;
        // The position found is a TagKindIndex, so it can index TagKindRows directly.
        const auto only = std::find(ownTags.begin(), ownTags.end(), true) - ownTags.begin();
        return &TagKindCaption(TagKindRows()[static_cast<size_t>(only)].kind);
    }
};

FieldPanelState SeveralRows(const std::vector<FieldRow>& rows) {
    FieldPanelState s;
    bool hasID3v1 = false, hasExtended = false, hasNoTags = false;
    bool picturesPossible = false, lyricsPossible = false;
    Families family;
    for (const FieldRow& row : rows) {
        const TagKindRow* tags = TagKindRowOf(row.kind);
        hasID3v1 = hasID3v1 || (tags && tags->id3v1);
        hasExtended = hasExtended || (tags && tags->extended());
        hasNoTags = hasNoTags || row.kind == TagKind::NoTags;
        // The first pass gathers the families of the tags the rows show now.
        if (tags)
            family.add(*tags);
        const WritableTags takes = WritableTagsOf(row.extension);
        // Pictures go into ID3v2, which a row showing the type's APE tag does not write.
        picturesPossible = picturesPossible || (!(tags && tags->ownTag) && takes.id3v2);
        lyricsPossible = lyricsPossible || takes.id3v2 || takes.ape || takes.native;
    }
    // A row with ID3v1 or no tags may be given another tag, so the types of all rows join the
    // families, including rows that already show an extended tag.
    if (hasID3v1 || hasNoTags)
        for (const FieldRow& row : rows) family.addTypeOf(row.extension);

    const int formats = family.ownTagCount();
    const TextKey* caption = family.caption();
    // Two ID3v1 rows whose types take nothing else set just `wave`, so the extended switch is
    // disabled. Rows showing just own tags disable the ID3v1 switch instead. Every other mix
    // leaves both usable.
    if (family.wave && !family.id3v2 && formats == 0)
        s.switches = TagSwitchState{true, false, caption};
    else if (!hasID3v1 && !family.id3v2 && !family.wave)
        s.switches = TagSwitchState{false, true, caption};
    else
        s.switches = TagSwitchState{true, true, caption};

    // When no row has a tag and none is NoTags, neither branch runs and the fields stay at Keep.
    if (hasID3v1 || hasExtended) {
        if (hasID3v1) {
            Fill(s, pfArtist1, pfComment1, FieldFill::Marker);
            s.id3v1Enabled = true;
            s.lyricsPicturesEnabled = true;
        } else {
            Fill(s, pfArtist1, pfComment1, FieldFill::Clear);
            s.id3v1Enabled = false;
        }
        if (hasExtended) {
            Fill(s, pfArtist2, pfComment2, FieldFill::Marker);
            Fill(s, pfComposer, pfCodedBy, FieldFill::Marker);
            s.extendedEnabled = true;
            s.fill[pfLyrics] = FieldFill::Marker;
            s.lyricsLabelReset = true;
            s.pictures = PictureFill::Clear;
            // Without ID3v2 among the rows, pictures have nowhere to go: the group is disabled,
            // the lyrics memo is enabled again and the picture comment is left alone.
            if (family.id3v2) {
                s.lyricsPicturesEnabled = true;
                s.fill[pfPicComment] = FieldFill::Marker;
            } else {
                s.lyricsPicturesEnabled = false;
                s.lyricsMemoEnabledAfter = true;
            }
        } else {
            Fill(s, pfArtist2, pfLyrics, FieldFill::Clear);
            s.extendedEnabled = false;
            s.lyricsPicturesEnabled = false;
        }
    } else if (hasNoTags) {
        s.lyricsLabelReset = true;
        SetGroups(s, false, false, false);
        Fill(s, pfArtist1, pfPicComment, FieldFill::Clear);
        s.pictures = PictureFill::Clear;
    }
    // One capable row is enough to turn a command on for the whole selection, and the earlier
    // state of the commands plays no part here.
    s.pictureCommands = picturesPossible;
    s.lyricsCommands = lyricsPossible;
    s.id3v1Checked = hasID3v1;
    s.extendedChecked = hasExtended;
    return s;
}

}  // namespace

int FieldColumn(PanelField field) {
    return kFieldColumns[field];
}

FieldPanelState ComputeFieldPanelState(const std::vector<FieldRow>& rows, bool lyricsCommandsNow) {
    if (rows.size() == 1)
        return SingleRow(rows.front(), lyricsCommandsNow);
    // An empty selection is treated as one default row, with kind None, no extension and empty
    // texts.
    if (rows.empty())
        return SingleRow(FieldRow{}, lyricsCommandsNow);
    return SeveralRows(rows);
}

}  // namespace sv
