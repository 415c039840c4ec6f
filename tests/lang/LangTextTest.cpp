/*
 * Checks how a lookup of section and key turns the bytes of a language file into text, and when it
 * gives the caller's default instead. Each fixture test works in its own temporary folder: useFile
 * writes a file there and selects it through setLangIni, and LangText then reads from that
 * selection. The selection is shared by the whole process, worker threads included, so TearDown
 * puts it back to NoLanguageFile.
 */
#include "lang/Lang.h"

#include "platform/SafeFile.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <thread>

#include "TempTree.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

class LangTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("lang");
        dir = tree->dir();
        path = (dir / "Deutsch.lng").string();
    }
    void TearDown() override {
        // Deselect first, then delete the folder, so the shared selection never names a file in a
        // removed tree.
        setLangIni(std::string(NoLanguageFile));
        tree.reset();
    }
    // Bytes go to disk as given, so a test decides encoding, byte order mark and line ends itself.
    void useFile(std::string_view bytes) {
        platform::writeFileAtomically(path, bytes);
        setLangIni(path);
    }
    std::unique_ptr<TempTree> tree;
    fs::path dir;
    std::string path;
};

TEST_F(LangTextTest, NoFileGivesDefaultsWithoutTrailingBlanks) {
    EXPECT_EQ(LangIni()->path(), NoLanguageFile);
    // Only trailing blanks and tabs go: the two leading blanks stay, and in the next check a final
    // line feed stays too.
    EXPECT_EQ(LangText("Strings", "45", "  %d items \t "), "  %d items");
    EXPECT_EQ(LangText("Options", "200", "Language file not found:\n"), "Language file not found:\n");
    setLangIni((dir / "Missing.lng").string());
    EXPECT_EQ(LangText("Strings", "47", "items selected "), "items selected");
    setLangIni(dir.string());  // a folder is no language file
    EXPECT_EQ(LangText("Strings", "47", "items selected"), "items selected");
}

TEST_F(LangTextTest, AppliesTheReadingRules) {
    // Key 47 shows the order of the rules: blanks outside the quotes are dropped, then the pair of
    // quotes, while blanks inside survive. Key 49 has no closing quote, so its opening one counts
    // as text.
    useFile(
        "[strings]\r\n"
        "45=\r\n"
        "46=   Markiert: %d   \r\n"
        "47= \" in Anf\xFChrungszeichen \" \r\n"
        "48='einfach'\r\n"
        "49=\"nur eins\r\n"
        "50=''\r\n"
        "[Catalog]\r\n"
        "150=Lokaler Katalog\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Strings", "45", ""},  // present and empty: not the default
        {"STRINGS", "46", "Markiert: %d"},
        {"Strings", "47", " in Anführungszeichen "},
        {"Strings", "48", "einfach"},
        {"Strings", "49", "\"nur eins"},
        {"Strings", "50", ""},
        {"catalog", "150", "Lokaler Katalog"},
        {"Strings", "99", "default"},  // missing key
        {"Player", "1", "default"},    // missing section
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(LangText(c.section, c.key, "default "), c.expected);
    }
}

// One line saved in a legacy code page leaves the UTF-8 of every other line alone.
TEST_F(LangTextTest, DecodesEachLineOnItsOwn) {
    useFile(
        "\xEF\xBB\xBF[Strings]\r\n"
        "1=Preis in \xE2\x82\xAC\r\n"
        "2=Gr\xF6\xDF"
        "e\r\n"
        "3=\xD0\x9F\xD1\x83\xD1\x81\xD0\xBA\n"
        "4=Gr\xC3\xB6\xC3\x9F"
        "e");
    EXPECT_EQ(LangText("Strings", "1", ""), "Preis in €");
    EXPECT_EQ(LangText("Strings", "2", ""), "Größe");
    EXPECT_EQ(LangText("Strings", "3", ""), "Пуск");
    EXPECT_EQ(LangText("Strings", "4", ""), "Größe");
}

TEST_F(LangTextTest, CutsLongValuesAtWholeCharacters) {
    std::string ascii(3000, 'a');
    std::string accented;
    for (int i = 0; i < 3000; ++i) accented += "é";
    // The limit counts characters, not bytes: "é" takes two bytes in UTF-8, hence 2 *
    // MaxLanguageTextLength below. The 3000 must stay above the limit, or substr returns the whole
    // string and no cut is tested.
    useFile("[Strings]\n1=" + ascii + "\n2=" + accented + "\n");
    EXPECT_EQ(LangText("Strings", "1", ""), ascii.substr(0, MaxLanguageTextLength));
    EXPECT_EQ(LangText("Strings", "2", ""), accented.substr(0, 2 * MaxLanguageTextLength));
}

TEST_F(LangTextTest, SeesTheFileChangeAppearAndVanish) {
    useFile("[Strings]\n1=eins\n");
    EXPECT_EQ(LangText("Strings", "1", "one"), "eins");
    // setLangIni is not called again from here on, so the lookup itself has to notice each change.
    platform::writeFileAtomically(path, "[Strings]\n1=uno\n");
    EXPECT_EQ(LangText("Strings", "1", "one"), "uno");
    fs::remove(path);
    EXPECT_EQ(LangText("Strings", "1", "one"), "one");
    platform::writeFileAtomically(path, "[Strings]\n1=un\n");
    EXPECT_EQ(LangText("Strings", "1", "one"), "un");
}

TEST_F(LangTextTest, UnreadableOrSpecialFilesGiveDefaults) {
    // Opening a pipe for reading normally waits until a writer opens it, and none ever does here;
    // a lookup that waited would hang the test.
    const std::string fifo = (dir / "Pipe.lng").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    setLangIni(fifo);  // must not block waiting for a writer
    EXPECT_EQ(LangText("Strings", "1", "one"), "one");
}

TEST_F(LangTextTest, TranslationWithOtherPlaceholdersFallsBackToTheDefault) {
    // Key 49 offers %d where the English has %s, so formatLocalized formats the English; key 4
    // agrees on %d and is used.
    useFile("[Strings]\n49=Datei %d fehlt\n4=%d Ordner durchsucht\n");
    const char* english = "File '%s' Not Found";
    EXPECT_EQ(platform::formatLocalized(LangText("Strings", "49", english), english, {"/m/a.mp3"}),
              "File '/m/a.mp3' Not Found");
    EXPECT_EQ(
        platform::formatLocalized(LangText("Strings", "4", "%d Folders Scanned"), "%d Folders Scanned", {7}),
        "7 Ordner durchsucht");
}

TEST_F(LangTextTest, LooksUpFromTwoThreadsWhileTheFileChanges) {
    useFile("[Strings]\n1=a\n");
    auto lookups = [] {
        for (int i = 0; i < 2000; ++i) {
            const std::string text = LangText("strings", "1", "default");
            // "default" is a failure as well: no lookup may catch the file absent or half written
            // while it is being replaced.
            ASSERT_TRUE(text == "a" || text == "bb") << text;
        }
    };
    std::thread worker(lookups);
    for (int i = 0; i < 50; ++i)
        platform::writeFileAtomically(path, i % 2 ? "[Strings]\n1=a\n" : "[Strings]\n1=bb\n");
    lookups();
    // Join before the test ends, since TearDown changes the selection and removes the folder the
    // worker reads from.
    worker.join();
}

TEST(LanguagePaths, LanguageFilesLieInLanguagesBesideTheExecutable) {
    // The folder may come with or without its final slash; the result has exactly one.
    EXPECT_EQ(languagesFolder("/opt/sonvela/"), "/opt/sonvela/Languages/");
    EXPECT_EQ(languageFilePath("/opt/sonvela", "Deutsch"), "/opt/sonvela/Languages/Deutsch.lng");
}

}  // namespace
