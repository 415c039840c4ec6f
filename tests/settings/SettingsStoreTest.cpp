/*
 * Checks the INI-backed settings store through its public reads and writes, for the most part by
 * saving to a temporary folder and comparing what a second store reads from the same file. The
 * fixture owns the folder and the path, and reloaded() does the saving and reopening, so the
 * values compared have gone through the disk. Some tests first put raw bytes on the disk with
 * writeFileAtomically to see how hand-edited or older files are read, and others arrange for the
 * save itself to fail.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <memory>

#include "platform/Encoding.h"
#include "platform/SafeFile.h"

#include "TempTree.h"

namespace fs = std::filesystem;
using sv::SettingsStore;
using sv::platform::FileError;
using sv::platform::readWholeFile;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("settings");
        dir = tree->dir();
        // Only the path is made here, not the file, so a store opened on it starts from an absent
        // file and is empty.
        path = (dir / "Sonvela.ini").string();
    }
    void TearDown() override { tree.reset(); }
    // The second store is built from the file name alone, so it can know nothing but what save()
    // wrote. An exception from save() passes on to the calling test.
    SettingsStore reloaded(const SettingsStore& store) const {
        store.save();
        return SettingsStore(store.FileName());
    }
    std::unique_ptr<TempTree> tree;
    fs::path dir;
    std::string path;
};

// Texts that an INI form would otherwise mangle.
const std::vector<std::string> kAwkwardTexts = {
    "",
    "a=b==c",
    ";starts like a comment",
    "[looks like a section]",
    "  blanks at both ends  ",
    " ",
    "line\r\nbreak and lone\rCR and lone\nLF",
    "tab\there\t",
    "back\\slash \\x41 \\n stays",
    "Beyonc\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB5",
    "not UTF-8: \xFF\xFE \xC3",
    "control \x01\x1F\x7F",
};

TEST_F(SettingsStoreTest, EveryValueKindRoundTrips) {
    SettingsStore store(path);
    store.WriteString("General", "Language", "Deutsch");
    store.WriteInteger("General", "GroupPanelWidth", 174);
    store.WriteInteger("Player", "Min", INT32_MIN);
    store.WriteInteger("Player", "Max", INT32_MAX);
    // As a signed 32-bit number 0x80000018 is 2147483672 - 4294967296 = -2147483624, the text
    // expected below.
    store.WriteInteger("Colors", "GridHintColor", static_cast<int32_t>(0x80000018u));
    store.WriteBool("General", "Groups", false);
    store.WriteBool("General", "ToolBar", true);

    const SettingsStore back = reloaded(store);
    EXPECT_EQ(back.ReadString("General", "Language", "English"), "Deutsch");
    EXPECT_EQ(back.ReadInteger("General", "GroupPanelWidth", 0), 174);
    EXPECT_EQ(back.ReadInteger("Player", "Min", 0), INT32_MIN);
    EXPECT_EQ(back.ReadInteger("Player", "Max", 0), INT32_MAX);
    // Read as text to pin down the stored form: signed decimal, not hexadecimal or an unsigned
    // number.
    EXPECT_EQ(back.ReadString("Colors", "GridHintColor", ""), "-2147483624");
    // The default is the opposite of the stored value, here and on the next line, so a value lost
    // on the way to the disk cannot pass unnoticed.
    EXPECT_FALSE(back.ReadBool("General", "Groups", true));
    EXPECT_TRUE(back.ReadBool("General", "ToolBar", false));
}

TEST_F(SettingsStoreTest, AwkwardTextsRoundTripAsValuesNamesAndSections) {
    SettingsStore store(path);
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        store.WriteString("Values", "v" + std::to_string(i), kAwkwardTexts[i]);
        // The suffix gives even the empty text a section name that is not empty.
        store.WriteString(kAwkwardTexts[i] + "#section", "v", kAwkwardTexts[i]);
        // Here the text is the name and its index the value. If blanks were trimmed from names, "
        // " (index 5) would overwrite "" (index 0), and reading "" would give 5.
        store.WriteString("Names", kAwkwardTexts[i], std::to_string(i));
    }
    const SettingsStore back = reloaded(store);
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.ReadString("Values", "v" + std::to_string(i), "?"), kAwkwardTexts[i]);
        EXPECT_EQ(back.ReadString(kAwkwardTexts[i] + "#section", "v", "?"), kAwkwardTexts[i]);
        EXPECT_EQ(back.ReadString("Names", kAwkwardTexts[i], "?"), std::to_string(i));
    }
    const std::string file = readWholeFile(path);
    // Holds although two of the texts contain bytes that are not UTF-8 or are control characters,
    // so such bytes must be written in some escaped form.
    EXPECT_TRUE(sv::platform::isValidUtf8(file)) << "the file itself stays UTF-8";
    // A carriage return inside a value must not reach the file raw, and lines are not ended with
    // one either.
    EXPECT_EQ(file.find('\r'), std::string::npos);
}

TEST_F(SettingsStoreTest, RecentPathsAreExactAndKeepTheirOrder) {
    const std::vector<std::string> paths = {
        "  /music/a=b;c[d]/\xC3\xA9t\xC3\xA9.svl",
        "/music/Rock.svl",
        "/music/rock.svl",
        "/music/\xFFlegacy.svl",
    };
    SettingsStore store(path);
    // A value with the same name as the section erased next; the erase must not reach it.
    store.WriteString("General", "Recent", "kept");
    store.EraseSection("Recent");
    // The path is the value's name and its position the value, so the order can be checked through
    // ReadSection and each path through ReadString.
    for (size_t i = 0; i < paths.size(); ++i) store.WriteString("Recent", paths[i], std::to_string(i));

    const SettingsStore back = reloaded(store);
    EXPECT_EQ(back.ReadSection("recent"), paths) << "section names ignore case, Recent's value names do not";
    // No entry has this spelling. A lookup that ignored case would find one of the two rock files
    // instead of giving the default.
    EXPECT_EQ(back.ReadString("Recent", "/music/ROCK.svl", "none"), "none");
    EXPECT_EQ(back.ReadString("Recent", "/music/rock.svl", "none"), "2");
    EXPECT_EQ(back.ReadString("General", "Recent", ""), "kept") << "General/Recent is a different value";
}

TEST_F(SettingsStoreTest, NamesElsewhereIgnoreCase) {
    SettingsStore store(path);
    store.WriteInteger("Grids", "VertLine", 0);
    // Finds the entry written above despite the different case: the value becomes 1, while the
    // list keeps one name, in the spelling of the first write.
    store.WriteInteger("GRIDS", "vertline", 1);
    EXPECT_EQ(store.ReadSection("grids"), std::vector<std::string>{"VertLine"});
    EXPECT_TRUE(store.ReadBool("gRiDs", "VERTLINE", false));
    EXPECT_TRUE(store.KeyExists("grids"));
}

TEST_F(SettingsStoreTest, MissingAndMalformedNumbersGiveTheDefault) {
    struct Case {
        const char* stored;
        int32_t expected;
    };
    // Blanks around a number and a leading plus are accepted, but the rest of the text must be
    // digits: "12abc" gives the default, not 12. The range is that of int32_t, so 2147483648 is
    // one too many and gives 7, while -2147483648 still fits.
    const Case cases[] = {
        {"abc", 7}, {"", 7},      {"2", 2},    {"-5", -5},        {" 12 ", 12},
        {"+3", 3},  {"12abc", 7}, {"0x10", 7}, {"2147483648", 7}, {"-2147483648", INT32_MIN},
        {"1.5", 7}, {"- 1", 7},
    };
    SettingsStore store(path);
    for (const Case& c : cases) {
        store.WriteString("General", "OnStartup", c.stored);
        // Read straight from memory, with no save between, so this shows the parsing alone.
        EXPECT_EQ(store.ReadInteger("General", "OnStartup", 7), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(store.ReadInteger("General", "Missing", 7), 7);
    EXPECT_EQ(store.ReadInteger("NoSection", "OnStartup", 7), 7);
    EXPECT_EQ(store.ReadString("NoSection", "Language", "English"), "English");

    store.WriteString("Grids", "VertLine", "2");
    // A number other than 0 counts as true, not just 1.
    EXPECT_TRUE(store.ReadBool("Grids", "VertLine", false));
    store.WriteString("Grids", "VertLine", "");
    // An empty text is no number, so the default decides. Both defaults are tried because one
    // alone could not tell this from a fixed answer.
    EXPECT_TRUE(store.ReadBool("Grids", "VertLine", true));
    EXPECT_FALSE(store.ReadBool("Grids", "VertLine", false));
    store.WriteString("Grids", "VertLine", "0");
    EXPECT_FALSE(store.ReadBool("Grids", "VertLine", true));

    store.WriteString("General", "Language", "");
    EXPECT_EQ(store.ReadString("General", "Language", "English"), "")
        << "an empty value is not a missing one";
}

TEST_F(SettingsStoreTest, ReadSectionKeepsFirstWriteOrderAndEraseRemovesAll) {
    SettingsStore store(path);
    for (const char* name : {"Count", "0", "1", "WholeWord"}) store.WriteString("Find", name, "x");
    // Rewriting changes the value but not its place, so "0" stays second in the list below.
    store.WriteString("Find", "0", "rewritten");
    store.WriteString("Other", "Kept", "1");
    EXPECT_EQ(store.ReadSection("Find"), (std::vector<std::string>{"Count", "0", "1", "WholeWord"}));

    store.EraseSection("FIND");
    EXPECT_FALSE(store.KeyExists("Find"));
    EXPECT_TRUE(store.ReadSection("Find").empty());
    EXPECT_EQ(store.ReadString("Find", "0", "gone"), "gone");
    EXPECT_EQ(store.ReadString("Other", "Kept", ""), "1");
    // Erasing a section that does not exist must pass quietly.
    store.EraseSection("Never there");

    const SettingsStore back = reloaded(store);
    // The erased section must be gone from the file too, not just from the store in memory.
    EXPECT_FALSE(back.KeyExists("Find"));
    EXPECT_EQ(back.ReadString("Other", "Kept", ""), "1");
}

// The file holds a byte order mark, an entry before the first section, blanks around names and
// values, a repeated name, a line without an equals sign and a section header without its closing
// bracket. The reader drops what has no place and keeps the rest; the first of two equal names
// wins.
TEST_F(SettingsStoreTest, HandEditedFileIsReadLeniently) {
    sv::platform::writeFileAtomically(path,
                                      "\xEF\xBB\xBF"
                                      "Orphan=ignored\r\n"
                                      "; a comment\r\n"
                                      "  [General]  \r\n"
                                      "  Language  =  Fran\xC3\xA7"
                                      "ais  \r\n"
                                      "language=second copy loses\r\n"
                                      "no equals sign here\r\n"
                                      "WinAmp=C:\\Program Files\\Winamp\\winamp.exe\r\n"
                                      "[Positions\r\n"
                                      "CatalogLeft=-5000\r\n");
    const SettingsStore store(path);
    EXPECT_EQ(store.ReadSection("General"), (std::vector<std::string>{"Language", "WinAmp"}));
    // The literal is split because "a" is a hex digit and would be taken into the \xA7 escape
    // before it.
    EXPECT_EQ(store.ReadString("General", "Language", ""),
              "Fran\xC3\xA7"
              "ais");
    // Single backslashes in a hand-typed path come through unchanged.
    EXPECT_EQ(store.ReadString("General", "WinAmp", ""), "C:\\Program Files\\Winamp\\winamp.exe");
    // The header "[Positions" lacks its bracket but still opens the section.
    EXPECT_EQ(store.ReadInteger("Positions", "CatalogLeft", 0), -5000);
}

// The byte E7 followed by "a" is not valid UTF-8, so the file is taken as Windows-1252, where E7
// is ç. The store hands it out as UTF-8, the bytes C3 A7.
TEST_F(SettingsStoreTest, LegacyEightBitFileIsReadAsWindows1252) {
    sv::platform::writeFileAtomically(path,
                                      "[General]\nLanguage=Fran\xE7"
                                      "ais\n");
    EXPECT_EQ(SettingsStore(path).ReadString("General", "Language", ""),
              "Fran\xC3\xA7"
              "ais");
}

TEST_F(SettingsStoreTest, MissingOrUnreadableFileIsAnEmptyStore) {
    EXPECT_FALSE(SettingsStore((dir / "absent.ini").string()).KeyExists("NewCatalog"));
    // A folder stands where the file should be: reading finds nothing, and saving cannot replace
    // it, so the error comes at save() and not at construction.
    fs::create_directories(dir / "folder.ini");
    const SettingsStore store((dir / "folder.ini").string());
    EXPECT_FALSE(store.KeyExists("NewCatalog"));
    EXPECT_THROW(store.save(), FileError);
}

TEST_F(SettingsStoreTest, SaveCreatesTheMissingFolder) {
    SettingsStore store((dir / "config" / "Sonvela" / "Sonvela.ini").string());
    store.WriteBool("NewCatalog", "IncludeSubdirs", true);
    EXPECT_TRUE(reloaded(store).ReadBool("NewCatalog", "IncludeSubdirs", false));
}

TEST_F(SettingsStoreTest, SaveBelowAFileRaises) {
    // A plain file stands where the parent folder would have to be made, so the folder cannot be
    // created.
    sv::platform::writeFileAtomically((dir / "plain").string(), "x");
    SettingsStore store((dir / "plain" / "Sonvela.ini").string());
    store.WriteBool("General", "Groups", true);
    EXPECT_THROW(store.save(), FileError);
}

// A file-size limit makes the write fail part-way, like a full disk, also for root.
TEST_F(SettingsStoreTest, FailedSaveLeavesTheOldFileAndRaises) {
    SettingsStore original(path);
    original.WriteString("General", "Language", "old");
    original.save();
    const std::string before = readWholeFile(path);

    SettingsStore bigger(path);
    // 65536 bytes, sixteen times the limit set below, so the write is sure to run into it.
    bigger.WriteString("General", "Language", std::string(64 * 1024, 'x'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
    // limit again, and later tests would inherit it.
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error instead, so this must come before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(bigger.save(), FileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readWholeFile(path), before);
    // The one entry is Sonvela.ini itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file is left";
    EXPECT_EQ(SettingsStore(path).ReadString("General", "Language", ""), "old");
}

TEST_F(SettingsStoreTest, ColumnWidthsReplaceOnlyStoredWidthsThatFitTheDesktop) {
    SettingsStore store(path);
    store.writeColumnWidths("CatalogColSizes", {120, 0, 64, 0});
    EXPECT_EQ(store.ReadSection("CatalogColSizes"),
              (std::vector<std::string>{"Col0", "Col1", "Col2", "Col3"}));
    store.WriteString("CatalogColSizes", "Col1", "wide");
    store.WriteInteger("CatalogColSizes", "Col2", -40);
    store.WriteInteger("CatalogColSizes", "Col3", 2147483647);
    const sv::DesktopExtent desktop{1280, 1024};
    // Of the stored widths only Col0 is usable: "wide" is no number, -40 is negative and
    // 2147483647 is wider than the desktop. Those three keep the defaults 2, 3 and 4, and the
    // fifth column, which has nothing stored, keeps 5.
    EXPECT_EQ(reloaded(store).readColumnWidths("CatalogColSizes", {1, 2, 3, 4, 5}, desktop),
              (std::vector<int>{120, 2, 3, 4, 5}));
    // A section that was never written leaves all the defaults as they are.
    EXPECT_EQ(store.readColumnWidths("FindColSizes", {5, 6}, desktop), (std::vector<int>{5, 6}));
}

}  // namespace
