/*
 * Shows three messages through ShowLangMessage and checks what the dialog script recorded: the
 * wording comes from the language file when it has the key, otherwise from the English text given
 * with the key, and the message kind decides buttons and icon.
 */
#include "app/LangMessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lang/Lang.h"
#include "lang/TextKeys.h"

#include "TempTree.h"

using namespace sv;
namespace fs = std::filesystem;

TEST(LangMessageBoxGui, TextComesFromTheCurrentLanguageAndKindPicksButtonsAndIcon) {
    const TempTree tree("lang");
    const fs::path file = tree.file("German.lng", "[strings]\n57=Katalog speichern?\n");
    setLangIni(file.string());

    platform::ScriptedDialogs script;
    script.replyAnswer(platform::DialogAnswer::No);
    script.replyAnswer(platform::DialogAnswer::Yes);
    EXPECT_EQ(ShowLangMessage(nullptr, MessageKind::SaveQuestion, texts::SaveCatalogQuestion),
              platform::DialogAnswer::No);
    EXPECT_EQ(ShowLangMessage(nullptr, MessageKind::WarningQuestion, {"Strings", "58", "Remove?"}),
              platform::DialogAnswer::Yes);
    // Both scripted replies are used up by the two questions, so the Ok here does not come from
    // the script.
    EXPECT_EQ(ShowLangMessage(nullptr, MessageKind::Error, {"Strings", "59", "Broken"}),
              platform::DialogAnswer::Ok);

    // The language set above outlasts the test's own objects, so it is put back before the ASSERT,
    // which can leave the test early.
    setLangIni(std::string(NoLanguageFile));

    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked()[0].kind, platform::DialogKind::YesNoCancel);
    EXPECT_EQ(script.asked()[0].text, "Katalog speichern?");
    EXPECT_EQ(script.asked()[0].caption, "Sonvela");
    EXPECT_EQ(script.asked()[1].kind, platform::DialogKind::YesNo);
    EXPECT_EQ(script.asked()[1].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(script.asked()[1].text, "Remove?");
    EXPECT_EQ(script.asked()[2].kind, platform::DialogKind::Error);
}
