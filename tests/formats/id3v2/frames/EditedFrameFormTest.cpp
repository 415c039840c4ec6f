// An edited frame keeps the form it was read in (its closing terminator, its
// encoding and byte order mark where the new text fits them), so a same-length
// edit writes a frame of the same length and every frame after it keeps its
// bytes and place.
#include <gtest/gtest.h>

#include <functional>

#include "Id3TestSupport.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/id3v2/frames/Id3UserFrame.h"

using namespace sv;
using namespace sv::test;

namespace {

// Gives only the encoding byte and the characters, with no closing terminator. A case that wants
// one adds kNul itself, which lets the table spell out both forms of the same text.
Bytes latin1(const std::string& text) {
    return kLatin1 + bytes(text);
}

// One edit of one frame. The new value has as many characters as the old one, so stored and edited
// must come out equally long: "Old Title" and "New Title" are both 9 characters, 11 bytes with the
// encoding byte and the terminator.
struct FormCase {
    const char* name;
    const char* id22;
    const char* id;  // of versions 2.3 and 2.4
    // Frame content without its header; the test adds the header for each version, so one entry
    // serves all three.
    Bytes stored;
    Bytes edited;
    // Gets the base class and casts to a reference of the concrete one, so a frame read as another
    // class throws std::bad_cast instead of being skipped.
    std::function<void(TJvID3Frame&)> edit;
};

// Built once, at the first call, and shared by every version and position; the cases must
// therefore stay constant.
const std::vector<FormCase>& formCases() {
    static const std::vector<FormCase> cases = {
        {"text with its terminator", "TT2", "TIT2", latin1("Old Title") + kNul, latin1("New Title") + kNul,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3TextFrame&>(f).SetText("New Title"); }},
        {"text without a terminator", "TT2", "TIT2", latin1("Old Title"), latin1("New Title"),
         [](TJvID3Frame& f) { dynamic_cast<TJvID3TextFrame&>(f).SetText("New Title"); }},
        {"UTF-16 with a big-endian mark", "TT2", "TIT2", kUtf16 + Bytes{0xFE, 0xFF} + utf16be(u"Old") + kNulW,
         kUtf16 + Bytes{0xFE, 0xFF} + utf16be(u"New") + kNulW,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3TextFrame&>(f).SetText("New"); }},
        {"UTF-16 without a terminator", "TT2", "TIT2", kUtf16 + utf16(u"Old"), kUtf16 + utf16(u"New"),
         [](TJvID3Frame& f) { dynamic_cast<TJvID3TextFrame&>(f).SetText("New"); }},
        {"people parted by a slash", "TP1", "TPE1", latin1("Old/Band") + kNul, latin1("New/Band") + kNul,
         [](TJvID3Frame& f) {
             // The list is set item by item and the slash is put back on writing, so the expected
             // content is "New/Band" followed by the one terminator it was read with.
             dynamic_cast<TJvID3SimpleListFrame&>(f).SetList({"New", "Band"});
         }},
        {"a genre without a terminator", "TCO", "TCON", latin1("Rock"), latin1("Jazz"),
         [](TJvID3Frame& f) { dynamic_cast<TJvID3SimpleListFrame&>(f).SetList({"Jazz"}); }},
        {"a comment", "COM", "COMM", latin1("eng") + kNul + bytes("Old text") + kNul,
         latin1("eng") + kNul + bytes("New text") + kNul,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3ContentFrame&>(f).SetText("New text"); }},
        {"lyrics in UTF-16", "ULT", "USLT",
         kUtf16 + bytes("eng") + utf16(u"") + kNulW + utf16(u"Old") + kNulW,
         kUtf16 + bytes("eng") + utf16(u"") + kNulW + utf16(u"New") + kNulW,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3ContentFrame&>(f).SetText("New"); }},
        {"a user text", "TXX", "TXXX", latin1("key") + kNul + bytes("Old value") + kNul,
         latin1("key") + kNul + bytes("New value") + kNul,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3UserFrame&>(f).SetValue("New value"); }},
        {"a user link", "WXX", "WXXX", latin1("") + kNul + bytes("http://old.example/") + kNul,
         latin1("") + kNul + bytes("http://new.example/") + kNul,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3URLUserFrame&>(f).SetURL("http://new.example/"); }},
        {"a link", "WAR", "WOAR", bytes("http://old.example/") + kNul, bytes("http://new.example/") + kNul,
         [](TJvID3Frame& f) { dynamic_cast<TJvID3URLFrame&>(f).SetURL("http://new.example/"); }},
    };
    return cases;
}

// A controller that reads and writes as the program's component does: every
// text as ISO-8859-1 where it allows.
struct ProgramController : MemoryController {
    // On their own these settings ask for ISO-8859-1, which could hold "New". The UTF-16 cases
    // therefore show that the encoding a frame was read in wins over the setting.
    explicit ProgramController(uint8_t version) : MemoryController(version) {
        SetReadEncodingAs(ifeISO_8859_1);
        SetWriteEncodingAs(ifeISO_8859_1);
    }
};

}  // namespace

TEST(Id3EditedFrameForm, ASameLengthEditLeavesEveryOtherByteInPlace) {
    for (const uint8_t version : {2, 3, 4}) {
        for (const FormCase& c : formCases()) {
            const std::string id = version == 2 ? c.id22 : c.id;
            // The two neighbours differ in form on purpose: this one ends with a terminator and
            // the next one does not, and neither may gain or lose a byte.
            const Bytes before = frameIn(version, version == 2 ? "TAL" : "TALB", latin1("Album") + kNul);
            const Bytes after = frameIn(version, version == 2 ? "TT3" : "TIT3", latin1("Sub"));
            // The edited frame stands first, in the middle and last, so it is tried with frames
            // after it, on both sides and before it.
            for (const int position : {0, 1, 2}) {
                SCOPED_TRACE(std::string(c.name) + " in 2." + std::to_string(version) + " at " +
                             std::to_string(position));
                // Builds both the input and the expected output, so the two bodies can differ only
                // in the content of the edited frame.
                const auto layout = [&](const Bytes& edited) {
                    const Bytes frame = frameIn(version, id, edited);
                    return position == 0   ? frame + before + after
                           : position == 1 ? before + frame + after
                                           : before + after + frame;
                };
                ProgramController controller(version);
                controller.ReadBody(layout(c.stored));
                // An assertion that stops the test here, because the next lines use the frame at
                // the given position without a null check.
                ASSERT_EQ(controller.Frames().GetCount(), 3);
                c.edit(*controller.Frames().GetFrame(position));
                // The edit must have ended the frame's as-stored state; the comparison below is
                // about a frame written from its fields.
                ASSERT_FALSE(controller.Frames().GetFrame(position)->IsAsStored());
                EXPECT_EQ(controller.WriteBody(), layout(c.edited));
            }
        }
    }
}

// The stored encoding gives way only where the new text does not fit it, and
// an encoding the version does not know is not kept.
TEST(Id3EditedFrameForm, TheStoredEncodingStaysWhereTheNewTextFitsIt) {
    const struct {
        const char* name;
        uint8_t version;
        Bytes stored;
        std::string text;
        // A terminator that was read is kept in the width of the encoding written: the one null
        // byte after the Latin-1 "Old" becomes a wide one after the Cyrillic text. The big-endian
        // text had none and gets none.
        Bytes written;
    } cases[] = {
        {"Latin-1 taking a text it cannot hold", 3, latin1("Old") + kNul, kCyrillicUtf8,
         kUtf16 + utf16(kCyrillic) + kNulW},
        {"UTF-8 in 2.4", 4, kUtf8 + bytes("Old") + kNul, "Caf\xC3\xA9", kUtf8 + bytes("Caf\xC3\xA9") + kNul},
        {"UTF-16 big-endian in 2.4", 4, kUtf16BE + utf16be(u"Old"), "New", kUtf16BE + utf16be(u"New")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramController controller(c.version);
        controller.ReadBody(frameIn(c.version, "TIT2", c.stored));
        controller.FrameAt<TJvID3TextFrame>(0).SetText(c.text);
        EXPECT_EQ(controller.WriteBody(), frameIn(c.version, "TIT2", c.written));
    }
    // Written into version 2.3, a 2.4 frame's UTF-8 becomes UTF-16.
    ProgramController controller(4);
    controller.ReadBody(frameIn(4, "TIT2", kUtf8 + bytes("Old") + kNul));
    controller.FrameAt<TJvID3TextFrame>(0).SetText("New");
    // Set after reading and editing, so the frame is still parsed as 2.4 and only the writing
    // follows the rules of 2.3.
    controller.SetWriteVersionAs(ifv2_3);
    // UTF-8 is not an encoding of 2.3, and the controller asks for ISO-8859-1, which holds "New";
    // the result is a Latin-1 frame that still has its terminator.
    EXPECT_EQ(controller.WriteBody(), frameIn(3, "TIT2", latin1("New") + kNul));
}
