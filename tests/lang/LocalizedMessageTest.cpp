/*
 * Checks that localizeMessage builds a complete message from a kind, a text key and arguments: the
 * kind decides buttons and icon, the key's translation or English default gives the text. The
 * fixture selects a small German file before each test and deselects it afterwards, because the
 * selection outlives the test.
 */
#include "lang/LocalizedMessage.h"

#include "lang/Lang.h"
#include "lang/TextKeys.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "TempTree.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

class LocalizedMessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("message");
        path = tree->path("German.lng");
        // Key 56 deliberately takes %d while the program passes a name, which forces the fallback
        // to English.
        platform::writeFileAtomically(path.string(),
                                      "[Strings]\n"
                                      "49=Datei '%s' nicht gefunden\n"
                                      "56=Katalog speichern: %d?\n"
                                      "[Options]\n"
                                      "200=Sprachdatei fehlt:\n");
        setLangIni(path.string());
    }
    void TearDown() override {
        setLangIni(std::string(NoLanguageFile));
        tree.reset();
    }
    std::unique_ptr<TempTree> tree;
    fs::path path;
};

TEST_F(LocalizedMessageTest, FillsTheTranslationOrFallsBackToEnglish) {
    // The key is looked up in the selected file, and its %s matches the argument's kind, so the
    // German text is filled in.
    const LocalizedMessage found = localizeMessage(MessageKind::Error, texts::FileNotFound, {"/m/a.mp3"});
    EXPECT_EQ(found.text, "Datei '/m/a.mp3' nicht gefunden");
    EXPECT_EQ(found.caption, "Sonvela");
    EXPECT_EQ(found.buttons, MessageButtons::Ok);
    EXPECT_EQ(found.icon, MessageIcon::Error);

    // The translation wants a number where the program passes a name.
    const LocalizedMessage save =
        localizeMessage(MessageKind::SaveQuestion, texts::SaveNamedCatalog, {"main.svl"});
    EXPECT_EQ(save.text, "Save changes to catalog: 'main.svl'?");
    EXPECT_EQ(save.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(save.icon, MessageIcon::Question);
}

TEST_F(LocalizedMessageTest, PutsThePathOnItsOwnLine) {
    const std::string language = "/opt/sonvela/Languages/Klingon.lng";
    // Called once per language: the lookup happens inside each call, so the second result follows
    // the changed selection. With no arguments to fill in, the path is appended right after the
    // text, and the text's own final line feed puts it on a new line.
    auto notFound = [&] {
        return localizeMessage(MessageKind::Error, {"Options", "200", "Language file not found:\n"}, {},
                               language)
            .text;
    };
    EXPECT_EQ(notFound(), "Sprachdatei fehlt:\n" + language);
    setLangIni(std::string(NoLanguageFile));
    EXPECT_EQ(notFound(), "Language file not found:\n" + language);
}

TEST_F(LocalizedMessageTest, TextWithoutArgumentsIsNotAFormat) {
    // Key 99 is not in the file, so the default is used. Read as a format, "% s" would be a string
    // conversion with a blank flag and would want an argument; without arguments the text must
    // pass through unchanged.
    const LocalizedMessage message =
        localizeMessage(MessageKind::WarningQuestion, {"Strings", "99", "100% sure?"});
    EXPECT_EQ(message.text, "100% sure?");
    EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
}

}  // namespace
