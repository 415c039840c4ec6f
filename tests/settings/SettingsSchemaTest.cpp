/*
 * Checks the table that describes the stored settings and the functions that read and write
 * through it. The table tests look at the rules its entries must keep, such as unique names,
 * grouped sections and defaults that parse. The others run the accessors on a store that starts
 * empty: a setting's entry gives the section, name, kind and default, and the reader turns missing
 * or damaged text into a usable value. List lengths and window sizes get bounds of their own,
 * because loops and layouts depend on them.
 */
#include "settings/SettingsSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "EveryFormatFiles.h"
#include "settings/FileTypeSettings.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool isInt32(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so
    // "12abc" is only caught by comparing the end. Empty text and numbers beyond 32 bits come back
    // as errors.
    return error == std::errc() && end == text.data() + text.size();
}

// A store on a file that never exists: every read gives its default.
SettingsStore emptyStore() {
    return SettingsStore((fs::temp_directory_path() / "sv-no-such-settings.ini").string());
}

TEST(SettingsSchemaTest, TableIsConsistent) {
    std::set<std::string> seen;
    std::set<std::string> sections;
    std::string previousSection;
    for (const SettingSpec& spec : allSettings()) {
        const std::string where = std::string(spec.section) + "/" + std::string(spec.name);
        SCOPED_TRACE(where);
        // Names are compared in lower case, so two that differ only in case count as duplicates.
        EXPECT_TRUE(seen.insert(lower(where)).second) << "duplicate value";
        // A section may start only once. In the order A, B, A the second A is already in the set,
        // so the insert fails.
        if (spec.section != previousSection) {
            EXPECT_TRUE(sections.insert(std::string(spec.section)).second)
                << "a section's values stay together";
        }
        previousSection = spec.section;
        if (spec.kind == SettingKind::Boolean) {
            EXPECT_TRUE(spec.defaultText == "0" || spec.defaultText == "1");
        } else if (spec.kind != SettingKind::Text) {
            // Integers and colours share this rule: their default text has to be a whole signed
            // 32-bit number.
            EXPECT_TRUE(isInt32(spec.defaultText));
        }
        if (spec.maxCount > 0) {
            EXPECT_EQ(spec.kind, SettingKind::Integer);
        }
        if (!spec.stored) {
            EXPECT_EQ(spec.kind, SettingKind::Colour) << "only the integer calls pass an unstored value by";
        }
    }
    for (int n = 0; n < static_cast<int>(SettingList::NumberOfLists); ++n) {
        const SettingListSpec& list = settingListSpec(static_cast<SettingList>(n));
        // The result of this insert is not checked, since a list may share its section with named
        // values. It brings in the sections for the comparison with the expected set below.
        sections.insert(std::string(list.section));
        if (list.count) {
            // The count must be in the list's own section, because the length is checked against
            // the entries found there.
            EXPECT_EQ(settingSpec(*list.count).section, list.section);
            EXPECT_GT(settingSpec(*list.count).maxCount, 0) << "a list's count is clamped";
        }
        // The first 30 entry names stand for the list here. They are lowered before the lookup
        // because the set holds lower-case keys.
        for (int n = 0; n < 30; ++n) {
            EXPECT_FALSE(
                seen.count(lower(std::string(list.section) + "/" + settingListValueName(list.id, n))))
                << "list entry clashes with a named value";
        }
    }
    const std::set<std::string> expected = {
        "General",    "ToolBar",  "Player",    "CDDB",           "ColorHG",   "FNameTag", "TagFName",
        "TagEdit",    "Colors",   "Fonts",     "Grids",          "Columns",   "Find",     "DupFinder",
        "NewCatalog", "AddItems", "DelSpaces", "ReplaceSymbols", "Positions",
    };
    // The sets must be equal, so a new section in the schema has to be added here as well, and a
    // dropped one removed.
    EXPECT_EQ(sections, expected);
    // The set removes repeats, so nine here means nine different sections.
    EXPECT_EQ(std::set<std::string_view>(kColumnWidthSections.begin(), kColumnWidthSections.end()).size(),
              9u);
}

TEST(SettingsSchemaTest, ListsAndWindowsFollowTheirValueNames) {
    for (const test::TypeFacts& facts : test::EveryTypeFacts()) {
        // The colour setting keeps the case of the key while the other two lower it: "Wv" in
        // ColorHG is "wv" in NewCatalog and AddItems.
        EXPECT_EQ(settingSpec(ColorHGSettingOf(facts.type)).name, facts.key);
        EXPECT_EQ(settingSpec(NewCatalogSettingOf(facts.type)).name, lower(facts.key));
        EXPECT_EQ(settingSpec(AddItemsSettingOf(facts.type)).name, lower(facts.key));
    }

    for (const WindowPositionSettings& window : kWindowPositions) {
        // The value name is the window's prefix plus one of these suffixes, such as "FindWidth".
        // An entry that points at another window's setting would fail on the prefix.
        const std::pair<Setting, const char*> values[] = {{window.maximized, "Maximized"},
                                                          {window.left, "Left"},
                                                          {window.top, "Top"},
                                                          {window.width, "Width"},
                                                          {window.height, "Height"}};
        for (const auto& [setting, suffix] : values) {
            EXPECT_EQ(settingSpec(setting).section, "Positions");
            EXPECT_EQ(settingSpec(setting).name, std::string(window.prefix) + suffix);
        }
        EXPECT_TRUE(settingSpec(window.left).defaultFromSite) << "the reader centres the window";
    }
    // The list decides how its entries are named: some put a word before the number, others use
    // the number alone.
    EXPECT_EQ(settingListValueName(SettingList::ReplaceWith, 3), "replace3");
    EXPECT_EQ(settingListValueName(SettingList::VisibleColumns, 22), "22");
}

TEST(SettingsSchemaTest, EmptyStoreGivesTheStartupDefaults) {
    const SettingsStore store = emptyStore();
    EXPECT_EQ(readSettingInteger(store, Setting::GeneralOnStartup), 1);
    EXPECT_EQ(readSettingInteger(store, Setting::GeneralProgramStyle), 4);
    EXPECT_EQ(kStyleNames[4], "Office 2007 - Obsidian");
    EXPECT_TRUE(readSettingBool(store, Setting::GridsVertLine));
    EXPECT_FALSE(readSettingBool(store, NewCatalogSettingOf(aftCda)));
    EXPECT_TRUE(readSettingBool(store, Setting::PositionsCatalogMaximized));
    EXPECT_EQ(readSettingInteger(store, Setting::ColorsGridHintColor), -2147483624);
    EXPECT_EQ(readSettingInteger(store, Setting::CDDBDriveIndex), -1);
    // Settings without a default argument take the one in the table; the calls with an extra
    // argument below hand in their own, which comes back because nothing is stored.
    EXPECT_EQ(readSettingText(store, Setting::CDDBAddress), "gnudb.gnudb.org");
    EXPECT_EQ(readSettingText(store, Setting::FNameTagTemplate), "%ARTIST - %TITLE");
    EXPECT_EQ(readSettingText(store, Setting::GeneralLanguage, "English"), "English");
    EXPECT_EQ(readSettingInteger(store, Setting::PositionsTagFNameTop, 512 - 275), 237);
    EXPECT_TRUE(readSettingListBool(store, SettingList::VisibleColumns, 7));
}

TEST(SettingsSchemaTest, AMissingOrEmptyLanguageIsEnglish) {
    SettingsStore store = emptyStore();
    EXPECT_EQ(readChosenLanguage(store), "English");
    for (const char* stored : {"", "German", "english"}) {
        writeSettingText(store, Setting::GeneralLanguage, stored);
        // Only empty text is replaced. A stored name is neither checked nor respelled, so
        // "english" comes back in lower case.
        EXPECT_EQ(readChosenLanguage(store), *stored ? stored : "English") << '"' << stored << '"';
    }
}

TEST(SettingsSchemaTest, AccessorsRoundTripAndRejectTheWrongKind) {
    SettingsStore store = emptyStore();
    writeSettingInteger(store, Setting::TagFNameChSuccessful, -2147483624);
    writeSettingBool(store, Setting::GridsVertLine, false);
    writeSettingText(store, Setting::FontsGridCellsFontStyle, ",Italic");
    writeSettingListText(store, SettingList::ReplaceFind, 0, "&");
    // Reading the store directly shows the section, name and text that really end up in it, which
    // a round trip through the accessors alone would not prove.
    EXPECT_EQ(store.ReadString("TagFName", "chSuccessful", ""), "-2147483624");
    EXPECT_FALSE(readSettingBool(store, Setting::GridsVertLine));
    EXPECT_EQ(readSettingText(store, Setting::FontsGridCellsFontStyle), ",Italic");
    EXPECT_EQ(store.ReadString("ReplaceSymbols", "find0", ""), "&");

    // The kind in the table decides, not the value: the default of this integer setting is 1 and
    // would pass as a boolean, but asking for the wrong type is a programming error and throws.
    EXPECT_THROW(readSettingBool(store, Setting::GeneralOnStartup), std::logic_error);
    EXPECT_THROW(readSettingInteger(store, Setting::GeneralLanguage), std::logic_error);
    EXPECT_THROW(writeSettingText(store, Setting::GridsVertLine, "1"), std::logic_error);
    EXPECT_THROW(readSettingListBool(store, SettingList::FindHistory, 0), std::logic_error);
}

// Counts drive loops and grid sizes: a stored count never exceeds what the
// program writes (or a sane limit where it writes any number), nor one past
// the last entry its section holds.
TEST(SettingsSchemaTest, ListLengthsAreClampedToWhatTheSectionHolds) {
    struct Case {
        SettingList list;
        const char* stored;
        std::vector<const char*> entries;
        int expected;
    };
    const std::vector<const char*> tenEntries = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The length is the smallest of the stored count, the list's limit and one past its highest
    // numbered entry. A count of 99999999 with entries 0 to 2 gives 3; an entry 5000 would allow
    // 5001, but the limit makes it 1000. In "x1", "-4" and "2a" there is no plain entry number, so
    // only "0" counts and the length is 1. Negative counts and text that is no number give 0.
    const Case cases[] = {
        {SettingList::FindHistory, "15", tenEntries, 10},
        {SettingList::FindHistory, "-3", tenEntries, 0},
        {SettingList::FindHistory, "4", tenEntries, 4},
        {SettingList::ScanFolders, "99999999", {"0", "1", "2"}, 3},
        {SettingList::FNameTagTemplates, "2147483647", {}, 0},
        // A gap in the entries is kept: the reader skips the missing one.
        {SettingList::TagFNameTemplates, "3", {"0", "2"}, 3},
        {SettingList::TagFNameTemplates, "5", {"0", "x1", "-4", "2a"}, 1},
        // Either list of a pair counts, and names match without regard to case.
        {SettingList::ReplaceFind, "2147483647", {"find0", "REPLACE1"}, 2},
        {SettingList::ReplaceWith, "1000000", {"find5000"}, 1000},
        {SettingList::ReplaceFind, "abc", {"find0"}, 0},
    };
    for (const Case& c : cases) {
        SettingsStore store = emptyStore();
        // The count is optional in a list's description, so a list added to these cases must have
        // one.
        const SettingSpec& count = settingSpec(*settingListSpec(c.list).count);
        store.WriteString(count.section, count.name, c.stored);
        // Only the entry names matter for the length, so the stored text can be anything.
        for (const char* entry : c.entries) store.WriteString(count.section, entry, "x");
        EXPECT_EQ(readSettingListLength(store, c.list), c.expected) << count.section << " " << c.stored;
    }
    // This list has its full length even when nothing is stored, so it does not depend on entries
    // in the section.
    EXPECT_EQ(readSettingListLength(emptyStore(), SettingList::VisibleColumns), 23);

    SettingsStore store = emptyStore();
    // The bound is applied on reading only: 15 is more than the 10 that the first case gives back,
    // yet it is stored unchanged.
    writeSettingInteger(store, Setting::FindCount, 15);
    EXPECT_EQ(store.ReadInteger("Find", "Count", 0), 15) << "the count is written as it is";
}

// A stored size fits the desktop that way, or it is damage and reads as the default.
TEST(SettingsSchemaTest, SizesAreBoundedByTheDesktop) {
    struct Case {
        Setting setting;
        const char* stored;
        int expected;
    };
    // The desktop's extent itself is still allowed, so 1280 passes and 1281 does not. A value
    // outside is replaced by the default, not cut to the limit. The bound follows the direction of
    // the setting: 1100 is too much for a height on a desktop 1024 high but fits as a width.
    const Case cases[] = {
        {Setting::GeneralGroupPanelWidth, "2147483647", 174}, {Setting::GeneralGroupPanelWidth, "-7", 174},
        {Setting::GeneralGroupPanelWidth, "1280", 1280},      {Setting::GeneralGroupPanelWidth, "1281", 174},
        {Setting::GeneralGroupPanelHeight, "1100", 175},      {Setting::TagEditID3v2Width, "1100", 1100},
        {Setting::ColorsBitmapPosLeft, "2147483647", 0},      {Setting::TagFNameTagsWidth, "abc", 315},
    };
    const DesktopExtent desktop{1280, 1024};
    for (const Case& c : cases) {
        SettingsStore store = emptyStore();
        const SettingSpec& spec = settingSpec(c.setting);
        store.WriteString(spec.section, spec.name, c.stored);
        EXPECT_EQ(readSettingSize(store, c.setting, desktop), c.expected) << spec.name << " " << c.stored;
    }
    SettingsStore store = emptyStore();
    store.WriteString("Positions", "FindWidth", "99999999");
    // The caller's own default takes the place of a damaged value too, not just of a missing one.
    EXPECT_EQ(readSettingSize(store, Setting::PositionsFindWidth, desktop, 640), 640);
    // Sizes are read only through the bound.
    EXPECT_THROW(readSettingInteger(store, Setting::GeneralGroupPanelWidth), std::logic_error);
}

}  // namespace
