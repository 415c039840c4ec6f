// The kind of a row after a tag switch, by its kind and file type.
#include <gtest/gtest.h>

#include "tagedit/EditorRows.h"
#include "tagedit/TagSwitches.h"

using namespace sv;

// Each row of the table starts from one kind, turns one switch on or off and compares the text of
// the kind that results.
TEST(TagSwitches, KindTransitions) {
    // id3v1Switch picks the function under test, on is the switch's new state, and after is the
    // cell text expected.
    struct Case {
        bool id3v1Switch;
        bool on;
        const char* kind;
        const char* extension;
        const char* after;
    };
    // A tag already there outweighs the extension: "ID3v2" on an .ogg file still gains ID3v1,
    // while "No Tags" on .ogg stays as it is. Turning a switch off takes away its own part, so
    // "ID3v1, ID3v2" keeps the other half. "Not Found" survives switching on but becomes "No Tags"
    // when the extended switch goes off, as does a text that names no kind.
    const Case cases[] = {
        {true, true, "ID3v2", ".ogg", "ID3v1, ID3v2"},
        {true, true, "No Tags", ".wav", "ID3v1"},
        {true, true, "No Tags", ".wv", "ID3v1"},
        {true, true, "No Tags", ".ogg", "No Tags"},
        {true, true, "OGG", ".ogg", "OGG"},
        {true, false, "ID3v1", ".mp3", "No Tags"},
        {true, false, "ID3v1, ID3v2", ".mp3", "ID3v2"},
        {true, false, "APE", ".ape", "APE"},
        {false, true, "ID3v1", ".mp3", "ID3v1, ID3v2"},
        {false, true, "ID3v1", ".wav", "ID3v1"},
        {false, true, "No Tags", ".tta", "ID3v2"},
        {false, true, "No Tags", ".wma", "WMA"},
        // Speex files take no tags; Musepack and WavPack take an APE tag, never ID3v2.
        {false, true, "No Tags", ".spx", "No Tags"},
        {false, true, "No Tags", ".mpc", "APE"},
        {false, true, "ID3v1", ".wv", "APE"},
        {false, true, "No Tags", ".ac3", "APE"},
        {false, true, "No Tags", ".fla", "FLAC"},
        {false, true, "No Tags", ".wav", "No Tags"},
        {false, true, "Not Found", ".mp3", "Not Found"},
        {false, false, "ID3v2", ".mp3", "No Tags"},
        {false, false, "ID3v1, ID3v2", ".mp3", "ID3v1"},
        {false, false, "ID3v1", ".mp3", "ID3v1"},
        {false, false, "WMA", ".wma", "No Tags"},
        {false, false, "FLAC", ".flac", "No Tags"},
        {false, false, "Not Found", ".mp3", "No Tags"},
        {false, false, "strange", ".mp3", "No Tags"},
    };
    // The kinds go in and come out as cell text, so KindOfCell and TagKindText are exercised too.
    // The message names the case, since a failure points at the same line for all of them.
    for (const Case& c : cases) {
        const TagKind kind = KindOfCell(c.kind);
        const TagKind after = c.id3v1Switch ? KindAfterID3v1Switch(kind, c.extension, c.on)
                                            : KindAfterExtendedSwitch(kind, c.extension, c.on);
        EXPECT_EQ(TagKindText(after), c.after) << (c.id3v1Switch ? "ID3v1 " : "extended ")
                                               << (c.on ? "on " : "off ") << c.kind << " " << c.extension;
    }
}
