// What the field panel shows for one selected row of each kind and for mixed
// selections.
#include <gtest/gtest.h>

#include "tagedit/EditorRows.h"
#include "tagedit/FieldPanel.h"

using namespace sv;

namespace {

// Both the ID3v1 and the extended texts are filled whatever the kind. A field expected as Clear is
// therefore cleared because of the row's kind, not because its text was missing.
FieldRow Row(const std::string& kind, const std::string& extension) {
    FieldRow row{KindOfCell(kind), extension, {}, {}};
    row.id3v1[v1Artist] = "v1 artist";
    row.extended[teArtist] = "ext artist";
    row.extended[teLyrics] = "la la";
    return row;
}

// lyricsNow tells whether the lyrics commands are on at the moment, which matters for rows that
// can only turn them off.
FieldPanelState One(const std::string& kind, const std::string& extension, bool lyricsNow = false) {
    return ComputeFieldPanelState({Row(kind, extension)}, lyricsNow);
}

}  // namespace

TEST(FieldPanelSingleRow, KindsDecideFieldsGroupsAndSwitches) {
    struct Case {
        // The "On" members are about the field groups, the "Box" members about whether the
        // switches can be used, and the "Checked" members about whether they are set. A "No Tags"
        // .mp3 row has both groups off and both boxes usable but unchecked, so a tag can still be
        // switched on.
        const char* kind;
        const char* extension;
        FieldFill artist1, artist2, lyrics;
        bool id3v1On, extendedOn, lyricsPicturesOn;
        bool id3v1Box, extendedBox;
        const char* caption;
        bool id3v1Checked, extendedChecked;
        // No value means that the commands stay as they are, which is different from false.
        std::optional<bool> lyricsCommands, pictureCommands;
    };
    using F = FieldFill;
    // For a row without tags the extension picks the caption: .flac gives "FLAC Tags" and .mpc
    // gives "APE Tags", while .spx, which takes no tag, falls back to "ID3v2 Tags". An ID3v1 row
    // fills the lyrics field although its lyrics group is off and its second artist is cleared.
    const Case cases[] = {
        {"ID3v1, ID3v2", ".mp3", F::Value, F::Value, F::Value, true, true, true, true, true, "ID3v2 Tags",
         true, true, true, true},
        {"ID3v1", ".mp3", F::Value, F::Clear, F::Value, true, false, false, true, true, "ID3v2 Tags", true,
         false, true, true},
        {"ID3v1", ".wav", F::Value, F::Clear, F::Value, true, false, false, true, false, "ID3v2 Tags", true,
         false, std::nullopt, std::nullopt},
        {"ID3v2", ".mp3", F::Clear, F::Value, F::Value, false, true, true, true, true, "ID3v2 Tags", false,
         true, true, true},
        {"OGG", ".ogg", F::Clear, F::Value, F::Value, false, true, false, false, true, "OGG Tags", false,
         true, true, false},
        {"WMA", ".wma", F::Clear, F::Value, F::Value, false, true, false, false, true, "WMA Tags", false,
         true, true, false},
        {"No Tags", ".flac", F::Clear, F::Clear, F::Clear, false, false, false, false, true, "FLAC Tags",
         false, false, std::nullopt, std::nullopt},
        {"No Tags", ".wav", F::Clear, F::Clear, F::Clear, false, false, false, true, false, "ID3v2 Tags",
         false, false, std::nullopt, std::nullopt},
        {"No Tags", ".mp3", F::Clear, F::Clear, F::Clear, false, false, false, true, true, "ID3v2 Tags",
         false, false, true, true},
        // Musepack and WavPack take an APE tag and ID3v1; Speex takes no tag.
        {"No Tags", ".mpc", F::Clear, F::Clear, F::Clear, false, false, false, true, true, "APE Tags", false,
         false, std::nullopt, std::nullopt},
        {"APE", ".wv", F::Clear, F::Value, F::Value, false, true, false, false, true, "APE Tags", false, true,
         true, false},
        {"No Tags", ".spx", F::Clear, F::Clear, F::Clear, false, false, false, false, false, "ID3v2 Tags",
         false, false, std::nullopt, std::nullopt},
        {"Not Found", ".mp3", F::Clear, F::Clear, F::Clear, false, false, false, false, false, "ID3v2 Tags",
         false, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.extension);
        const FieldPanelState s = One(c.kind, c.extension);
        EXPECT_FALSE(s.unknownKind);
        EXPECT_EQ(s.fill[pfArtist1], c.artist1);
        EXPECT_EQ(s.fill[pfArtist2], c.artist2);
        EXPECT_EQ(s.fill[pfLyrics], c.lyrics);
        if (c.artist1 == F::Value) {
            EXPECT_EQ(s.value[pfArtist1], "v1 artist");
        }
        if (c.artist2 == F::Value) {
            EXPECT_EQ(s.value[pfArtist2], "ext artist");
        }
        EXPECT_EQ(s.id3v1Enabled, c.id3v1On);
        EXPECT_EQ(s.extendedEnabled, c.extendedOn);
        EXPECT_EQ(s.lyricsPicturesEnabled, c.lyricsPicturesOn);
        // An ASSERT, since the switches are dereferenced below and are absent for an unknown kind.
        ASSERT_TRUE(s.switches);
        EXPECT_EQ(s.switches->id3v1Enabled, c.id3v1Box);
        EXPECT_EQ(s.switches->extendedEnabled, c.extendedBox);
        EXPECT_EQ(s.switches->caption->english, c.caption);
        EXPECT_EQ(s.id3v1Checked, c.id3v1Checked);
        EXPECT_EQ(s.extendedChecked, c.extendedChecked);
        EXPECT_EQ(s.lyricsCommands, c.lyricsCommands);
        EXPECT_EQ(s.pictureCommands, c.pictureCommands);
    }
}

TEST(FieldPanelSingleRow, FormatKindsKeepTheLyricsMemoAndUnknownKindsChangeNothing) {
    EXPECT_TRUE(One("FLAC", ".flac").lyricsMemoEnabledAfter);
    EXPECT_FALSE(One("ID3v2", ".mp3").lyricsMemoEnabledAfter);

    const FieldPanelState cda = One("CDA", ".cda");
    // With an unknown kind the state asks for no change: each fill is Keep and there are no
    // switches to apply.
    EXPECT_TRUE(cda.unknownKind);
    for (FieldFill fill : cda.fill) EXPECT_EQ(fill, FieldFill::Keep);
    EXPECT_FALSE(cda.switches);

    // A restricted row leaves the lyrics commands alone unless they are on.
    EXPECT_EQ(One("No Tags", ".wav", true).lyricsCommands, false);
    // The commands are already off here, so the result is no value rather than false.
    EXPECT_EQ(One("No Tags", ".wav", false).lyricsCommands, std::nullopt);

    FieldRow pictured = Row("ID3v2", ".mp3");
    EXPECT_EQ(ComputeFieldPanelState({pictured}, false).pictures, PictureFill::Clear);
    // The summary text in the image cell is what turns Clear into Load; the row itself carries no
    // picture data.
    pictured.extended[teImage] = "jpeg, 12 bytes";
    EXPECT_EQ(ComputeFieldPanelState({pictured}, false).pictures, PictureFill::Load);
}

TEST(FieldPanelSeveralRows, MarkerCaptionsAndSwitches) {
    using F = FieldFill;
    {
        SCOPED_TRACE("two equal ID3v1, ID3v2 rows still show the marker");
        const FieldPanelState s =
            ComputeFieldPanelState({Row("ID3v1, ID3v2", ".mp3"), Row("ID3v1, ID3v2", ".mp3")}, false);
        // The marker does not depend on comparing texts: these rows hold the same artist and still
        // show it.
        EXPECT_EQ(s.fill[pfArtist1], F::Marker);
        EXPECT_EQ(s.fill[pfArtist2], F::Marker);
        EXPECT_EQ(s.fill[pfPicComment], F::Marker);
        EXPECT_EQ(s.switches->caption->english, "ID3v2 Tags");
        EXPECT_EQ(s.pictureCommands, true);
    }
    {
        SCOPED_TRACE("ID3v1 mp3 and OGG");
        const FieldPanelState s = ComputeFieldPanelState({Row("ID3v1", ".mp3"), Row("OGG", ".ogg")}, false);
        // The two rows have different captions of their own, "ID3v2 Tags" and "OGG Tags", so
        // neither can be used.
        EXPECT_EQ(s.switches->caption->english, "Other Tags");
        EXPECT_TRUE(s.switches->id3v1Enabled);
        EXPECT_TRUE(s.switches->extendedEnabled);
        // One row with the tag is enough to check a switch. Here the ID3v1 row checks one and the
        // OGG row the other.
        EXPECT_EQ(s.id3v1Checked, true);
        EXPECT_EQ(s.extendedChecked, true);
        EXPECT_EQ(s.fill[pfArtist1], F::Marker);
        EXPECT_EQ(s.fill[pfArtist2], F::Marker);
        EXPECT_EQ(s.fill[pfComposer], F::Marker);
    }
    {
        SCOPED_TRACE("ID3 rows of True Audio and MP3 files, a Musepack row with its APE tag");
        EXPECT_EQ(ComputeFieldPanelState({Row("ID3v1", ".tta"), Row("No Tags", ".mp3")}, false)
                      .switches->caption->english,
                  "ID3v2 Tags");
        // The ID3v1 row still counts as "APE Tags" because of its .mpc extension, so the captions
        // agree.
        const FieldPanelState s = ComputeFieldPanelState({Row("ID3v1", ".mpc"), Row("APE", ".wv")}, false);
        EXPECT_EQ(s.switches->caption->english, "APE Tags");
        EXPECT_EQ(s.pictureCommands, false);
    }
    {
        SCOPED_TRACE("two No Tags wav rows");
        const FieldPanelState s =
            ComputeFieldPanelState({Row("No Tags", ".wav"), Row("No Tags", ".wav")}, true);
        EXPECT_EQ(s.switches->caption->english, "ID3v2 Tags");
        EXPECT_TRUE(s.switches->id3v1Enabled);
        EXPECT_FALSE(s.switches->extendedEnabled);
        EXPECT_EQ(s.fill[pfArtist1], F::Clear);
        EXPECT_EQ(s.fill[pfLyrics], F::Clear);
        EXPECT_EQ(s.lyricsCommands, false);
        EXPECT_EQ(s.pictureCommands, false);
    }
    {
        SCOPED_TRACE("ID3v1 wav and WMA");
        const FieldPanelState s = ComputeFieldPanelState({Row("ID3v1", ".wav"), Row("WMA", ".wma")}, false);
        EXPECT_TRUE(s.switches->extendedEnabled);
        // Not "Other Tags": a .wav row cannot take an extended tag, so it has no say in the
        // caption and the WMA row decides alone.
        EXPECT_EQ(s.switches->caption->english, "WMA Tags");
        EXPECT_EQ(s.lyricsPicturesEnabled, false);
        // The memo has its own flag, which can be true while the lyrics and pictures group is off.
        EXPECT_TRUE(s.lyricsMemoEnabledAfter);
    }
    {
        SCOPED_TRACE("APE and FLAC rows alone");
        const FieldPanelState s = ComputeFieldPanelState({Row("APE", ".ape"), Row("FLAC", ".flac")}, false);
        EXPECT_EQ(s.switches->caption->english, "Other Tags");
        EXPECT_FALSE(s.switches->id3v1Enabled);
        // Neither format can hold an ID3v1 tag in the editor, so those fields are cleared, not
        // marked.
        EXPECT_EQ(s.fill[pfArtist1], F::Clear);
    }
    {
        SCOPED_TRACE("only unknown kinds: the fields stay");
        const FieldPanelState s = ComputeFieldPanelState({Row("CDA", ".cda"), Row("VQF", ".vqf")}, false);
        // Keep, not Clear: rows of unknown kinds must not wipe what the panel shows.
        EXPECT_EQ(s.fill[pfArtist1], F::Keep);
        EXPECT_EQ(s.fill[pfArtist2], F::Keep);
    }
}
