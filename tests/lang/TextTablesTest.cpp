// The named texts: the English language file made from them, the composed
// rating words, and format texts of a translation that do not fit.
#include "lang/ComposedTexts.h"
#include "lang/EnglishTemplate.h"
#include "lang/GlobalTexts.h"
#include "lang/Lang.h"
#include "lang/TextKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "TempTree.h"

using namespace sv;

namespace {

class TextTablesTest : public ::testing::Test {
  protected:
    void TearDown() override { setLangIni(std::string(NoLanguageFile)); }
    void useLanguage(std::string_view bytes) {
        const std::string path = tree.file("Test.lng", bytes);
        setLangIni(path);
    }
    TempTree tree{"texts"};
};

TEST_F(TextTablesTest, ShippedEnglishFileIsTheOneTheTablesMake) {
    std::ifstream shipped(std::string(SV_SOURCE_DIR) + "/Languages/English.lng", std::ios::binary);
    ASSERT_TRUE(shipped) << "Languages/English.lng is missing; run tools/langtemplate";
    std::stringstream contents;
    contents << shipped.rdbuf();
    EXPECT_EQ(contents.str(), EnglishLanguageFile())
        << "regenerate it with: langtemplate Languages/English.lng";
}

TEST_F(TextTablesTest, EnglishFileShowsEveryPlaceItsOwnDefault) {
    useLanguage(EnglishLanguageFile());
    for (const TextKey& text : AllTextKeys()) {
        SCOPED_TRACE(std::string(text.section) + "/" + std::string(text.key));
        // A default with blanks at either end is written quoted and comes back whole.
        EXPECT_EQ(LangText(text.section, text.key, std::string(text.english)), text.english);
    }
}

// A translator writes a key once, so every place that reads it shows one text:
// a key has one default, and a file that holds it shows that text everywhere.
TEST_F(TextTablesTest, EveryKeyIsNumericWithOneDefault) {
    std::map<std::pair<std::string_view, std::string_view>, std::string_view> defaults;
    for (const TextKey& text : AllTextKeys()) {
        SCOPED_TRACE(std::string(text.section) + "/" + std::string(text.key));
        EXPECT_FALSE(text.section.empty());
        EXPECT_FALSE(text.english.empty());
        EXPECT_EQ(text.key.find_first_not_of("0123456789"), std::string_view::npos);
        const auto [known, added] = defaults.try_emplace({text.section, text.key}, text.english);
        EXPECT_EQ(known->second, text.english);
    }
}

// A text that once shared its key with another place shows what an older file
// holds for that key, until the file gives it a key of its own.
TEST_F(TextTablesTest, ATextSplitFromASharedKeyFallsBackToIt) {
    useLanguage("[Options]\n39=Leerzeichen entfernen\n");
    EXPECT_EQ(Text(texts::OptionsTrimSpacesDuringScan), "Leerzeichen entfernen");
    EXPECT_EQ(Text(texts::NewCatalog_cbRemoveSpaces), "Leerzeichen entfernen");
    useLanguage("[Options]\n39=Leerzeichen entfernen\n301=Leerzeichen beim Suchen entfernen\n");
    EXPECT_EQ(Text(texts::OptionsTrimSpacesDuringScan), "Leerzeichen beim Suchen entfernen");
    useLanguage("");
    EXPECT_EQ(Text(texts::OptionsTrimSpacesDuringScan), "Trim spaces during the scan");
    EXPECT_EQ(Text(texts::NewCatalog_cbRemoveSpaces), "Remove unwanted spaces during the scan");
}

TEST_F(TextTablesTest, TranslationWhosePlaceholdersDifferFallsBackToTheDefault) {
    useLanguage("[Strings]\n41=%s von %s\n45=%d ausgewählt\n11=Einträge: %d\n");
    ApplyGlobalTexts();
    const GlobalTexts& global = CurrentGlobalTexts();
    EXPECT_EQ(global.selectedOfTotal.format({3, 7}), "3 of 7 Items selected");
    EXPECT_EQ(global.selectionSummary.format({2, 1.5, "3:00", 128}),
              "2 items selected (1.50 MB selected, 3:00 total length, 128 kbps in average)");
    EXPECT_EQ(FormatText(texts::DatabaseCount, {4}), "Einträge: 4");
    useLanguage("");
    ApplyGlobalTexts();
}

TEST_F(TextTablesTest, GlobalTextsAndTheOldRootCaption) {
    useLanguage("[Catalog]\n150=Lokaler Katalog\n151=Gesamt:\n");
    ApplyGlobalTexts();
    EXPECT_EQ(CurrentGlobalTexts().totalItemsLabel, "Gesamt: ");
    EXPECT_EQ(CurrentGlobalTexts().selectedItemsLabel, "Selected items: ");
    setLangIni(std::string(NoLanguageFile));
    EXPECT_EQ(ApplyGlobalTexts(), "Lokaler Katalog");
    EXPECT_EQ(CurrentGlobalTexts().localCatalog, "Local Catalog");
}

TEST_F(TextTablesTest, RatingWordsFollowTheLanguage) {
    EXPECT_EQ(RatingWord(3), "Good");
    EXPECT_EQ(RatingWord(5), "Awesome");
    EXPECT_EQ(RatingWord(0), "");
    EXPECT_EQ(RatingWord(6), "");
    useLanguage("[Strings]\n67=Super\n");
    EXPECT_EQ(RatingWord(5), "Super");
}

}  // namespace

namespace {

TEST(CheckedFormat, TakesATranslationOnlyWithTheDefaultsPlaceholders) {
    const struct {
        const char* translated;
        const char* english;
        bool taken;
    } cases[] = {
        {"%d von %d gewählt", "%d of %d Items selected", true},
        {"%3d von %-2d", "%d of %d", true},             // width and flags may differ
        {"100%% %s", "%s", true},                       // "%%" is no placeholder
        {"%d ausgewählt", "%d of %d selected", false},  // one fewer
        {"%s von %d", "%d of %d", false},               // another kind
        {"%d %d %d", "%d %d", false},                   // one more
        {"%2:d %1:d", "%d %d", false},                  // reordered by index
        {"kaputt %", "%d", false},                      // unfinished
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckedFormat(c.translated, c.english), c.taken ? c.translated : c.english) << c.translated;
}

}  // namespace
