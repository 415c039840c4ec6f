// Applying a language to the program and switching it from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <filesystem>
#include <set>

#include "ProgramHome.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "cddb/gui/Cddbhint.h"
#include "lang/EnglishTemplate.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "settings/gui/Options.h"

namespace sv {
namespace {

// Every text marked, its placeholders kept so that formats still fit.
QString Marked(const TextKey& text) {
    return QStringLiteral("[[%1/%2]] %3")
        .arg(platform::toQString(std::string(text.section)), platform::toQString(std::string(text.key)),
             platform::toQString(std::string(text.english)));
}

std::string MarkerLanguage() {
    std::string file;
    std::set<std::pair<std::string_view, std::string_view>> written;
    for (const TextKey& text : AllTextKeys()) {
        if (text.english.empty() || !written.insert({text.section, text.key}).second)
            continue;
        file += "[" + std::string(text.section) + "]\n" + std::string(text.key) + "=" +
                platform::toStdString(Marked(text)) + "\n";
    }
    return file;
}

QString English(const TextKey& text) {
    return platform::toQString(std::string(text.english));
}

struct MenuText {
    const char* item;
    const TextKey& text;
};
const MenuText menuTexts[] = {{"mFile", texts::MenuFile},          {"mEdit", texts::MenuEdit},
                              {"mView", texts::MenuView},          {"mService", texts::MenuService},
                              {"mHelp", texts::MenuHelp},          {"mOpen", texts::MenuOpenCatalog},
                              {"mSave", texts::MenuSaveCatalog},   {"tbNew", texts::CaptionNewCatalog},
                              {"tbFind", texts::CaptionFind},      {"atbSGClear", texts::CaptionClear},
                              {"tbWMP", texts::CaptionMediaPlayer}};
const MenuText hintTexts[] = {{"tbNew", texts::HintNewCatalog},
                              {"tbAddFiles", texts::HintAddFiles},
                              {"atbSGCut", texts::HintCut},
                              {"tbWMP", texts::HintMediaPlayer}};

class LanguageGui : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", MarkerLanguage());
        tree.file("app/Languages/English.lng", EnglishLanguageFile());
        tree.file("app/Languages/Bad.lng", "[Strings]\n11=Kaputt %s %s\n[Catalog]\n1=Datei\n[ToolBar]\n23=Suchen\n");
        tree.folder("app/Languages/Folder.lng");
        tree.file("config/Sonvela/Sonvela.ini", "[General]\nLanguage=" + stored + "\n");
    }
    QString text(const char* item) const { return frmMain->Item(item)->text(); }
    QString hint(const char* item) const { return frmMain->Item(item)->toolTip(); }
    QString address() const {
        return frmMain->findChild<QComboBox*>(QStringLiteral("cbAddress"))->currentText();
    }
    void expectTexts(QString (*expected)(const TextKey&)) const {
        for (const MenuText& entry : menuTexts)
            EXPECT_EQ(text(entry.item), expected(entry.text)) << entry.item;
        for (const MenuText& entry : hintTexts)
            EXPECT_EQ(hint(entry.item), expected(entry.text)) << entry.item;
        // Copies of menu captions.
        EXPECT_EQ(text("atbSGEdit"), text("mEditCell"));
        EXPECT_EQ(hint("tbAIMP"), text("mAIMP"));
        EXPECT_EQ(address(), expected(texts::LocalCatalogText));
        EXPECT_EQ(frmCDDBHint->lblHint->text(), expected(texts::CddbHint));
    }
    void choose(const char* item) { frmMain->Item(item)->trigger(); }

    std::string stored = "Marker";
};

TEST_F(LanguageGui, MarkerLanguageAtStartReachesEveryTextOfThePass) {
    expectTexts(&Marked);
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
    EXPECT_EQ(frmOptions->cbLanguages->currentText(), QStringLiteral("Marker"));
    // A folder named like a language file is no language.
    EXPECT_EQ(frmMain->Item("mLangFolder"), nullptr);
    EXPECT_EQ(frmOptions->cbLanguages->count(), 3);

    frmMain->mOpenClick();
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].caption, Marked(texts::MenuOpenCatalog));
    EXPECT_EQ(script().asked()[0].text, Marked(texts::CatalogDialogFilter));
}

TEST_F(LanguageGui, SwitchingBackToEnglishRestoresTheDefaults) {
    choose("mLangEnglish");
    expectTexts(&English);
    EXPECT_TRUE(frmMain->Item("mLangEnglish")->isChecked());
    EXPECT_FALSE(frmMain->Item("mLangMarker")->isChecked());
    EXPECT_EQ(frmMain->StatusPanelText(0), QStringLiteral("Items in database: 0"));
    EXPECT_TRUE(script().asked().empty());

    // The choice is stored when the program closes.
    frmMain->close();
    EXPECT_EQ(RegIni->ReadString("General", "Language", ""), "English");
}

TEST_F(LanguageGui, AMissingFileKeepsTheLanguageItsMarkAndTheListSelection) {
    const std::string english = AppFolder + "/Languages/English.lng";
    std::filesystem::remove(english);
    choose("mLangEnglish");
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::Error);
    EXPECT_TRUE(script().asked()[0].text.startsWith(Marked(texts::LanguageFileNotFound)));
    EXPECT_TRUE(script().asked()[0].text.contains(platform::toQString(english)));
    expectTexts(&Marked);
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
    EXPECT_FALSE(frmMain->Item("mLangEnglish")->isChecked());
    EXPECT_EQ(frmOptions->LanguageChoice(), "Marker");
}

TEST_F(LanguageGui, ALanguageWithoutTheHintShowsTheBuiltInOneAndABadFormatFallsBack) {
    choose("mLangEnglish");
    choose("mLangBad");
    EXPECT_EQ(text("mFile"), QStringLiteral("Datei"));
    // Every tool bar caption is written, also when the first one is the same in both languages.
    EXPECT_EQ(text("tbNew"), English(texts::CaptionNewCatalog));
    EXPECT_EQ(text("tbFind"), QStringLiteral("Suchen"));
    EXPECT_EQ(frmCDDBHint->lblHint->text(), English(texts::CddbHint));
    EXPECT_EQ(frmMain->StatusPanelText(0), QStringLiteral("Tracks in database: 0"));
}

class LanguageGuiStoredOutsideTheFolder : public LanguageGui {
  protected:
    void PrepareHome(const TempTree& tree) override {
        stored = "../Outside";
        tree.file("app/Outside.lng", "[Catalog]\n1=Outside\n");
        LanguageGui::PrepareHome(tree);
    }
};

TEST_F(LanguageGuiStoredOutsideTheFolder, OnlyANameFoundInTheFolderIsApplied) {
    EXPECT_EQ(text("mFile"), QStringLiteral("File"));
    EXPECT_EQ(frmOptions->cbLanguages->currentIndex(), -1);
    for (const char* item : {"mLangMarker", "mLangEnglish", "mLangBad"})
        EXPECT_FALSE(frmMain->Item(item)->isChecked()) << item;
}

class LanguageGuiStoredInOtherCase : public LanguageGui {
  protected:
    void PrepareHome(const TempTree& tree) override {
        stored = "marker";
        LanguageGui::PrepareHome(tree);
    }
};

TEST_F(LanguageGuiStoredInOtherCase, TheListedLanguageIsAppliedAndMarked) {
    expectTexts(&Marked);
    EXPECT_EQ(frmOptions->LanguageChoice(), "Marker");
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
}

}  // namespace
}  // namespace sv
