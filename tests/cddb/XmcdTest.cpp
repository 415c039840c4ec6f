/*
 * Checks the conversion between disc data and the line-based xmcd entry text in both directions.
 * One complete entry is the base: parse tests change single lines of it and look at the result
 * code as well as the fields, and create tests rebuild the same disc from a TCDInfo and compare
 * lines. An entry lives in a fixed array whose first empty line ends it, so the helpers translate
 * between that array and plain line lists. The last tests cover long values and an entry that
 * outgrows the array.
 */
#include "cddb/Xmcd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TocBuilder.h"

using namespace sv;
using namespace sv::testing;

namespace {

using Lines = std::vector<std::string>;

// The id fits the numbers: the tracks start at 2, 172 and 340 seconds with digit sums 2, 10 and 7,
// together 19 or 0x13; 480 minus 2 seconds is 0x1de; three tracks give 03.
const Lines kCompleteEntry = {
    "# xmcd",
    "#",
    "# Track frame offsets:",
    "#\t150",
    "#\t12913",
    "#\t25500",
    "#",
    "# Disc length: 480 seconds",
    "#",
    "# Revision: 3",
    "# Submitted via: Sonvela 0.1",
    "#",
    "DISCID=1301de03",
    "DTITLE=Various / Hits",
    "DYEAR=1999",
    "DGENRE=Rock",
    "TTITLE0=One",
    "TTITLE1=Two",
    "TTITLE2=Three",
    "EXTD=",
    "EXTT0=",
    "EXTT1=",
    "EXTT2=",
    "PLAYORDER=",
};

// Slots not filled stay empty and so end the entry; lines beyond the array are dropped.
TEntryArray toEntry(const Lines& lines) {
    TEntryArray entry;
    for (size_t i = 0; i < lines.size() && i < entry.size(); ++i) entry[i] = lines[i];
    return entry;
}

Lines linesOf(const TEntryArray& entry) {
    Lines lines;
    for (const auto& line : entry) {
        if (line.empty())
            break;
        lines.push_back(line);
    }
    return lines;
}

// Replaces the first equal line; an empty replacement removes it. The assertion leaves only this
// helper, so the calling test goes on with the lines unchanged.
void replaceLine(Lines& lines, const std::string& old, const Lines& replacement) {
    auto at = std::find(lines.begin(), lines.end(), old);
    ASSERT_NE(at, lines.end()) << old;
    at = lines.erase(at);
    lines.insert(at, replacement.begin(), replacement.end());
}

// Both presets are probes: parsing has to keep the category, which the text does not hold, and has
// to reset the year even when there is no DYEAR line.
TCDInfo parse(const Lines& lines, int& result) {
    TCDInfo info;
    info.Category = "rock";
    info.DiscYear = "stale";
    result = ParseCDDBString(info, toEntry(lines));
    return info;
}

TCDInfo exampleInfo() {
    TCDInfo info;
    info.DiscID = "1301de03";
    info.DiscArtist = "Various";
    info.DiscTitle = "Hits";
    info.DiscYear = "1999";
    info.DiscGenre = "Rock";
    info.TrackTitles[0] = "One";
    info.TrackTitles[1] = "Two";
    info.TrackTitles[2] = "Three";
    info.Revision = 3;
    info.Toc = exampleToc();
    return info;
}

}  // namespace

// Replacing one escape after another would read the second backslash of C:\\new and the n as a
// line break. A single pass consumes the pair first and leaves C:\new. Unknown escapes and a lone
// final backslash stay as they are.
TEST(XmcdEscapes, OneLeftToRightPass) {
    const struct {
        const char* escaped;
        const char* text;
    } cases[] = {
        {R"(plain)", "plain"},         {R"(line\nbreak)", "line\r\nbreak"},
        {R"(tab\there)", "tab\there"}, {R"(C:\\new)", "C:\\new"},
        {R"(\\\\)", "\\\\"},           {R"(\\\n)", "\\\r\n"},
        {R"(odd\x)", "odd\\x"},        {R"(end\)", "end\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeEntryValue(c.escaped), c.text) << c.escaped;
    // CR LF, CR and LF each become one \n escape, and unescaping writes CR LF. A lone CR or LF
    // therefore does not come back as it was.
    EXPECT_EQ(EscapeEntryValue("a\\b\r\nc\rd\ne\tf"), R"(a\\b\nc\nd\ne\tf)");
    for (const char* text : {"C:\\new", "\\\\n", "a\tb\\", "x\r\ny"})
        EXPECT_EQ(UnescapeEntryValue(EscapeEntryValue(text)), text) << "CR LF comes back as it went";
}

TEST(XmcdParse, ReadsACompleteEntry) {
    int result = 0;
    const TCDInfo info = parse(kCompleteEntry, result);
    EXPECT_EQ(result, kEntryComplete);
    EXPECT_EQ(info.Category, "rock") << "kept";
    EXPECT_EQ(info.DiscID, "1301de03");
    EXPECT_EQ(info.DiscArtist, "Various");
    EXPECT_EQ(info.DiscTitle, "Hits");
    EXPECT_EQ(info.DiscYear, "1999");
    EXPECT_EQ(info.DiscGenre, "Rock");
    EXPECT_EQ(info.TrackTitles[2], "Three");
    EXPECT_EQ(info.Revision, 3);
    ASSERT_EQ(info.Toc.TrackCount, 3);
    EXPECT_EQ(FrameOffset(info.Toc.Tracks[1]), 12913);
    EXPECT_TRUE(info.Toc.Tracks[1].AudioTrack);
    // The disc length counts from the start of the disc like the offsets, so 480 seconds is a
    // lead-out at 8:00 with nothing added.
    EXPECT_EQ(info.Toc.LeadOut.Minute, 8);
    EXPECT_EQ(info.Toc.LeadOut.Second, 0);
}

TEST(XmcdParse, EntryVariants) {
    using Edit = std::function<void(Lines&)>;
    using Check = std::function<void(const TCDInfo&)>;
    // Each case edits a copy of the complete entry and names the code and the fields to expect.
    // 1152000 frames are 15360 seconds or 256:00, the first position past 255 minutes.
    const struct {
        const char* name;
        Edit edit;
        int result;
        Check check;
    } cases[] = {
        {"DTITLE without a separator",
         [](Lines& l) { replaceLine(l, "DTITLE=Various / Hits", {"DTITLE=Hits"}); }, kEntryComplete,
         [](const TCDInfo& i) {
             // Without the separator the whole text goes into the artist; DiscTextsOfEntry turns
             // such an entry's text into the album.
             EXPECT_EQ(i.DiscArtist, "Hits");
             EXPECT_EQ(i.DiscTitle, "");
         }},
        {"DTITLE over two lines",
         [](Lines& l) {
             // The pieces are joined before the split at the separator.
             replaceLine(l, "DTITLE=Various / Hits", {"DTITLE=Various / Hi", "DTITLE=ts"});
         },
         kEntryComplete,
         [](const TCDInfo& i) {
             EXPECT_EQ(i.DiscArtist, "Various");
             EXPECT_EQ(i.DiscTitle, "Hits");
         }},
        {"a split TTITLE",
         [](Lines& l) {
             replaceLine(l, "TTITLE1=Two", {"TTITLE1=Tw", "TTITLE1=o and more"});
         },
         kEntryComplete, [](const TCDInfo& i) { EXPECT_EQ(i.TrackTitles[1], "Two and more"); }},
        {"two DISCID lines join",
         [](Lines& l) {
             replaceLine(l, "DISCID=1301de03", {"DISCID=1301de03", "DISCID=,a1"});
         },
         kEntryComplete, [](const TCDInfo& i) { EXPECT_EQ(i.DiscID, "1301de03,a1"); }},
        {"escapes, also split over lines",
         [](Lines& l) {
             // The backslash ends one line and its n opens the next, so the lines must be joined
             // before unescaping.
             replaceLine(l, "TTITLE0=One", {R"(TTITLE0=C:\\new\tx\)", "TTITLE0=nend"});
         },
         kEntryComplete, [](const TCDInfo& i) { EXPECT_EQ(i.TrackTitles[0], "C:\\new\tx\r\nend"); }},
        {"no DYEAR and DGENRE",
         [](Lines& l) {
             replaceLine(l, "DYEAR=1999", {});
             replaceLine(l, "DGENRE=Rock", {});
         },
         kEntryComplete, [](const TCDInfo& i) { EXPECT_EQ(i.DiscYear, ""); }},
        {"offsets end at the disc length", [](Lines& l) { l.erase(l.begin() + 6); }, kEntryComplete,
         [](const TCDInfo& i) {
             EXPECT_EQ(i.Toc.TrackCount, 3);
             EXPECT_EQ(i.Toc.LeadOut.Minute, 8);
         }},
        {"disc length of 2458 seconds",
         [](Lines& l) { replaceLine(l, "# Disc length: 480 seconds", {"# Disc length: 2458 seconds"}); },
         kEntryComplete,
         [](const TCDInfo& i) {
             EXPECT_EQ(i.Toc.LeadOut.Minute, 40);
             EXPECT_EQ(i.Toc.LeadOut.Second, 58);
         }},
        {"an empty offset counts as a track",
         [](Lines& l) {
             // Nothing is left after the first two characters of "#x", yet the track count grows
             // to 4.
             replaceLine(l, "#\t25500", {"#\t25500", "#x"});
         },
         kEntryComplete, [](const TCDInfo& i) { EXPECT_EQ(i.Toc.TrackCount, 4); }},
        {"track keys that are not numbers are skipped",
         [](Lines& l) {
             // TTITLE1a must not be read as track 1, so the whole rest of the key has to be a
             // number.
             replaceLine(l, "TTITLE2=Three", {"TTITLE2=Three", "TTITLEx=Bad", "TTITLE1a=Bad", "EXTT-1=Bad"});
         },
         kEntryComplete,
         [](const TCDInfo& i) {
             EXPECT_EQ(i.TrackTitles[1], "Two");
             EXPECT_EQ(i.TrackExtData[1], "");
         }},
        {"no PLAYORDER", [](Lines& l) { l.pop_back(); }, kEntryCorrupt,
         [](const TCDInfo& i) { EXPECT_EQ(i.TrackTitles[2], "Three") << "titles are still filled"; }},
        {"no EXTT",
         [](Lines& l) {
             replaceLine(l, "EXTT0=", {}), replaceLine(l, "EXTT1=", {}), replaceLine(l, "EXTT2=", {});
         },
         kEntryCorrupt, [](const TCDInfo&) {}},
        {"no header", [](Lines& l) { l.erase(l.begin()); }, kEntryCorrupt, [](const TCDInfo&) {}},
        {"a blank line ends the entry",
         [](Lines& l) {
             replaceLine(l, "DISCID=1301de03", {"", "DISCID=1301de03"});
         },
         kEntryCorrupt, [](const TCDInfo& i) { EXPECT_EQ(i.DiscID, ""); }},
        {"an offset that is no number", [](Lines& l) { replaceLine(l, "#\t12913", {"#\t12x13"}); },
         kEntryCorrupt,
         [](const TCDInfo& i) {
             // Fields are filled line by line and a bad number ends the reading, so a corrupt
             // result can come with partly filled data.
             EXPECT_EQ(FrameOffset(i.Toc.Tracks[0]), 150) << "applied before the bad line";
             EXPECT_EQ(i.DiscID, "") << "not applied after it";
         }},
        {"an offset beyond 255 minutes", [](Lines& l) { replaceLine(l, "#\t12913", {"#\t1152000"}); },
         kEntryCorrupt, [](const TCDInfo&) {}},
        {"a negative disc length",
         [](Lines& l) { replaceLine(l, "# Disc length: 480 seconds", {"# Disc length: -480 seconds"}); },
         kEntryCorrupt, [](const TCDInfo&) {}},
        {"a revision that is no number",
         [](Lines& l) { replaceLine(l, "# Revision: 3", {"# Revision: three"}); }, kEntryCorrupt,
         [](const TCDInfo&) {}},
        {"more than 100 offsets", [](Lines& l) { replaceLine(l, "#\t25500", Lines(120, "#\t25500")); },
         kEntryCorrupt, [](const TCDInfo& i) { EXPECT_EQ(i.Toc.TrackCount, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = kCompleteEntry;
        c.edit(lines);
        int result = 0;
        const TCDInfo info = parse(lines, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(info.Category, "rock");
        c.check(info);
    }
}

TEST(XmcdParse, AFullArrayOfLinesIsReadToTheEnd) {
    Lines lines = kCompleteEntry;
    lines.pop_back();
    while (lines.size() < kEntryLineCount - 1) lines.push_back("TTITLE0=x");
    // With no empty line left, reading has to stop at the end of the array. PLAYORDER is required,
    // so a complete result shows that the last slot was read.
    lines.push_back("PLAYORDER=");
    int result = 0;
    const TCDInfo info = parse(lines, result);
    EXPECT_EQ(result, kEntryComplete);
    // The 23 lines kept and PLAYORDER leave the line count minus 24 fillers, each adding one x to
    // the three letters of One.
    EXPECT_EQ(info.TrackTitles[0].size(), 3 + kEntryLineCount - kCompleteEntry.size());
}

TEST(XmcdCreate, WritesTheEntryFormat) {
    TCDInfo info = exampleInfo();
    // The separator is written even with an empty title, so the text reads back as the artist.
    info.DiscArtist = "Hits";
    info.DiscTitle = "";
    info.TrackExtData[1] = "line\r\nbreak";
    TEntryArray entry;
    ASSERT_EQ(CreateCDDBString(info, entry, "Sonvela 0.1 "), kEntryComplete);
    const Lines expected = {
        "# xmcd",
        "#",
        "# Track frame offsets:",
        "#\t150",
        "#\t12913",
        "#\t25500",
        "#",
        "# Disc length: 480 seconds",
        "#",
        "# Revision: 3",
        "# Submitted via: Sonvela 0.1 ",
        "#",
        "DISCID=1301de03",
        "DTITLE=Hits / ",
        "DYEAR=1999",
        "DGENRE=Rock",
        "TTITLE0=One",
        "TTITLE1=Two",
        "TTITLE2=Three",
        "EXTD=",
        "EXTT0=",
        R"(EXTT1=line\nbreak)",
        "EXTT2=",
        "PLAYORDER=",
    };
    EXPECT_EQ(linesOf(entry), expected);
}

TEST(XmcdCreate, ZeroTracksWriteNoTrackLines) {
    TCDInfo info;
    TEntryArray entry;
    ASSERT_EQ(CreateCDDBString(info, entry, "v"), kEntryComplete);
    for (const auto& line : linesOf(entry)) {
        EXPECT_NE(line.rfind("#\t", 0), 0u) << line;
        EXPECT_NE(line.rfind("TTITLE", 0), 0u) << line;
        EXPECT_NE(line.rfind("EXTT", 0), 0u) << line;
    }
}

TEST(XmcdCreate, LongValuesContinueOnLinesOfTheSameKey) {
    const size_t width = kEntryLineWidth - std::string("TTITLE0=").size();
    TCDInfo info = exampleInfo();
    info.TrackTitles[0] = std::string(width, 'a');
    // The line break falls on the last free column, but its escape takes two characters. It has to
    // move whole to the next line, or readers that unescape single lines would see a lone
    // backslash and an n.
    info.TrackTitles[1] = std::string(width - 1, 'b') + "\n" + std::string(600, 'c') + "\\";
    TEntryArray entry;
    ASSERT_EQ(CreateCDDBString(info, entry, "v"), kEntryComplete);
    const Lines lines = linesOf(entry);

    auto first = std::find(lines.begin(), lines.end(), "TTITLE0=" + info.TrackTitles[0]);
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(*(first + 1), "TTITLE0=") << "a value of exactly the width ends with a bare key";

    // Readers that unescape each line on their own get the value back too.
    std::string unescapedPerLine;
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), kEntryLineWidth);
        if (line.rfind("TTITLE1=", 0) == 0)
            unescapedPerLine += UnescapeEntryValue(line.substr(8));
    }
    EXPECT_EQ(unescapedPerLine, std::string(width - 1, 'b') + "\r\n" + std::string(600, 'c') + "\\");

    TCDInfo back;
    ASSERT_EQ(ParseCDDBString(back, entry), kEntryComplete);
    EXPECT_EQ(back.TrackTitles[0], info.TrackTitles[0]);
    EXPECT_EQ(back.TrackTitles[1], unescapedPerLine);
}

TEST(XmcdCreate, RoundTripsThroughParse) {
    TCDInfo info = exampleInfo();
    // The title holds the separator itself; the split takes the first one, right after Various, so
    // the title survives.
    info.DiscTitle = "Tab\there / and \\ slash";
    info.DiscExtData = "notes\r\nmore";
    info.TrackExtData[2] = "x";
    TEntryArray entry;
    ASSERT_EQ(CreateCDDBString(info, entry, "v"), kEntryComplete);
    TCDInfo back;
    ASSERT_EQ(ParseCDDBString(back, entry), kEntryComplete);
    EXPECT_EQ(back.DiscArtist, info.DiscArtist);
    EXPECT_EQ(back.DiscTitle, info.DiscTitle);
    EXPECT_EQ(back.DiscExtData, info.DiscExtData);
    EXPECT_EQ(back.TrackExtData, info.TrackExtData);
    EXPECT_EQ(back.TrackTitles, info.TrackTitles);
    EXPECT_EQ(back.Revision, 3);
    EXPECT_EQ(FrameOffset(back.Toc.Tracks[2]), 25500);
}

TEST(XmcdCreate, MoreThan1024LinesIsTooLong) {
    TCDInfo info = exampleInfo();
    info.Toc = makeToc({}, {70, 0});
    for (int i = 0; i < 99; ++i) {
        info.Toc.Tracks[info.Toc.TrackCount++] = position({0, 2 + i}, true);
        // Each title needs several lines, and 99 of them outgrow the array.
        info.TrackTitles[i] = std::string(2400, 't');
    }
    TEntryArray entry;
    entry.fill("old");
    EXPECT_EQ(CreateCDDBString(info, entry, "v"), kEntryTooLong);
    // The array then holds a cut-off entry, so the result code must be checked before the lines
    // are used.
    EXPECT_EQ(entry[1023].rfind("TTITLE", 0), 0u) << "written up to the last line";

    TEntryArray shortEntry;
    shortEntry.fill("old");
    ASSERT_EQ(CreateCDDBString(exampleInfo(), shortEntry, "v"), kEntryComplete);
    // The entry fills slots 0 to 23; slot 24 is untouched. Pass an array that starts empty, or the
    // old text is read as part of the entry.
    EXPECT_EQ(shortEntry[kCompleteEntry.size()], "old") << "lines after the entry are left as they were";
}
