#include "tagedit/FieldPanel.h"

#include <algorithm>
#include <initializer_list>

#include "formats/dispatch/FileTags.h"
#include "formats/dispatch/WritableTags.h"
#include "tagedit/TagKinds.h"

namespace sv {

namespace {

constexpr int kFieldColumns[PanelFieldCount] = {
    v1Artist,   v1Title,      v1Album,     v1Year, v1Track,     v1Genre,  v1Comment,
    teArtist,   teTitle,      teAlbum,     teYear, teTrack,     teGenre,  teComment,
    teComposer, teOrigArtist, teCopyright, teURL,  teEncodedBy, teLyrics, teImageComment,
};

constexpr std::string_view kID3v2Caption = "ID3v2 Tags";
constexpr std::string_view kOtherCaption = "Other Tags";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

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
    const WritableTags takes = WritableTagsOf(ext);
    const bool extended = takes.id3v2 || takes.ape || takes.native;
    if (takes.id3v2 || !extended)
        return {takes.id3v1, extended, std::string(kID3v2Caption)};
    if (takes.ape)
        return {takes.id3v1, true, "APE Tags"};
    return {false, true, std::string(takes.ownKind) + " Tags"};
}

// A row whose file takes no ID3v2 tag: no lyrics or pictures through ID3v2.
bool IsRestrictedRow(std::string_view kind, std::string_view ext) {
    if (kind == TagKind::ID3v1 || kind == TagKind::NoTags)
        return !WritableTagsOf(ext).id3v2;
    return kind != TagKind::ID3v1v2 && kind != TagKind::ID3v2;
}

FieldPanelState SingleRow(const FieldRow& row, bool lyricsCommandsNow) {
    FieldPanelState s;
    const std::string& kind = row.kind;
    if (!IsKnownEditorKind(kind)) {
        s.unknownKind = true;
        return s;
    }
    s.markerLabelHidden = true;
    if (kind == TagKind::ID3v1v2 || kind == TagKind::ID3v2 || IsFormatTagKind(kind)) {
        if (kind == TagKind::ID3v1v2)
            FillID3v1(s, row);
        else
            Fill(s, pfArtist1, pfComment1, FieldFill::Clear);
        FillExtended(s, row, pfArtist2, pfLyrics);
        FillPictures(s, row);
        const bool id3 = !IsFormatTagKind(kind);
        SetGroups(s, kind == TagKind::ID3v1v2, true, id3);
        s.lyricsMemoEnabledAfter = !id3;
        s.switches = id3 ? TagSwitchState{true, true, std::string(kID3v2Caption)}
                         : TagSwitchState{false, true, kind + " Tags"};
        s.id3v1Checked = kind == TagKind::ID3v1v2;
        s.extendedChecked = true;
    } else if (kind == TagKind::ID3v1) {
        FillID3v1(s, row);
        Fill(s, pfArtist2, pfCodedBy, FieldFill::Clear);
        FillExtended(s, row, pfLyrics, pfLyrics);
        FillPictures(s, row);
        SetGroups(s, true, false, false);
        const WritableTags takes = WritableTagsOf(row.extension);
        s.switches = TagSwitchState{true, takes.id3v2 || takes.ape, std::string(kID3v2Caption)};
        s.id3v1Checked = true;
        s.extendedChecked = false;
    } else {
        // "No Tags", "Not Found" or no kind: nothing to show.
        Fill(s, pfArtist1, pfLyrics, FieldFill::Clear);
        const bool noTags = kind == TagKind::NoTags;
        if (noTags) {
            FillPictures(s, row);
        } else {
            s.pictures = PictureFill::Clear;
            s.fill[pfPicComment] = FieldFill::Clear;
        }
        SetGroups(s, false, false, false);
        s.switches =
            noTags ? NoTagsSwitches(row.extension) : TagSwitchState{false, false, std::string(kID3v2Caption)};
        s.id3v1Checked = false;
        s.extendedChecked = false;
    }
    if (!IsRestrictedRow(kind, row.extension)) {
        s.lyricsCommands = true;
        s.pictureCommands = true;
    } else if (lyricsCommandsNow || IsFormatTagKind(kind)) {
        s.lyricsCommands = IsFormatTagKind(kind);
        s.pictureCommands = false;
    }
    return s;
}

enum Family { fID3v2, fAPE, fFLAC, fOGG, fWMA, fWAV, FamilyCount };

Family FamilyOfExtension(std::string_view ext) {
    const WritableTags takes = WritableTagsOf(ext);
    if (takes.ownKind == TagKind::OGG)
        return fOGG;
    if (takes.id3v2)
        return fID3v2;
    if (takes.ape)
        return fAPE;
    if (takes.ownKind == TagKind::FLAC)
        return fFLAC;
    if (takes.ownKind == TagKind::WMA)
        return fWMA;
    return takes.id3v1 ? fWAV : fID3v2;
}

FieldPanelState SeveralRows(const std::vector<FieldRow>& rows) {
    FieldPanelState s;
    bool hasID3v1 = false, hasExtended = false, hasNoTags = false;
    bool picturesPossible = false, lyricsPossible = false;
    std::array<bool, FamilyCount> family{};
    for (const FieldRow& row : rows) {
        const std::string& kind = row.kind;
        hasID3v1 = hasID3v1 || Contains(kind, TagKind::ID3v1);
        hasExtended = hasExtended || Contains(kind, TagKind::ID3v2) || IsFormatTagKind(kind);
        hasNoTags = hasNoTags || kind == TagKind::NoTags;
        if (Contains(kind, TagKind::ID3v2))
            family[fID3v2] = true;
        if (kind == TagKind::WMA)
            family[fWMA] = true;
        if (kind == TagKind::APE)
            family[fAPE] = true;
        if (kind == TagKind::FLAC)
            family[fFLAC] = true;
        if (kind == TagKind::OGG)
            family[fOGG] = true;
        const WritableTags takes = WritableTagsOf(row.extension);
        picturesPossible = picturesPossible || (kind != TagKind::APE && takes.id3v2);
        lyricsPossible = lyricsPossible || takes.id3v2 || takes.ape || takes.native;
    }
    if (hasID3v1 || hasNoTags)
        for (const FieldRow& row : rows) family[FamilyOfExtension(row.extension)] = true;

    const int formats = family[fAPE] + family[fFLAC] + family[fOGG] + family[fWMA];
    std::string caption(kID3v2Caption);
    if (formats == 1 && !family[fID3v2])
        caption = family[fAPE]    ? "APE Tags"
                  : family[fFLAC] ? "FLAC Tags"
                  : family[fOGG]  ? "OGG Tags"
                                  : "WMA Tags";
    else if (formats > 0)
        caption = kOtherCaption;
    if (family[fWAV] && !family[fID3v2] && formats == 0)
        s.switches = TagSwitchState{true, false, caption};
    else if (!hasID3v1 && !family[fID3v2] && !family[fWAV])
        s.switches = TagSwitchState{false, true, caption};
    else
        s.switches = TagSwitchState{true, true, caption};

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
            if (family[fID3v2]) {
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
    if (rows.empty())
        return SingleRow(FieldRow{}, lyricsCommandsNow);
    return SeveralRows(rows);
}

}  // namespace sv
