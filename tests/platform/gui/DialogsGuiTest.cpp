#include "platform/gui/Dialogs.h"

#include <gtest/gtest.h>
#include <QDialog>

using namespace sv::platform;

TEST(DialogsGui, MessageBoxesAnswerFromScriptAndRecordKindIconAndTexts) {
    ScriptedDialogs script;
    script.replyAnswer(DialogAnswer::Yes);
    script.replyAnswer(DialogAnswer::No);
    script.replyAnswer(DialogAnswer::Cancel);

    EXPECT_TRUE(AskYesNo(nullptr, "Sonvela", "Remove?", MessageIcon::Warning));
    EXPECT_FALSE(AskYesNo(nullptr, "Sonvela", "Again?"));
    EXPECT_EQ(AskYesNoCancel(nullptr, "Sonvela", "Save changes to catalog?"), DialogAnswer::Cancel);
    ShowError(nullptr, "Sonvela", "broken");

    ASSERT_EQ(script.asked().size(), 4u);
    EXPECT_EQ(script.asked()[0].kind, DialogKind::YesNo);
    EXPECT_EQ(script.asked()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(script.asked()[1].icon, MessageIcon::Question);
    EXPECT_EQ(script.asked()[2].kind, DialogKind::YesNoCancel);
    EXPECT_EQ(script.asked()[2].icon, MessageIcon::Question);
    EXPECT_EQ(script.asked()[2].text, "Save changes to catalog?");
    EXPECT_EQ(script.asked()[3].kind, DialogKind::Error);
    EXPECT_EQ(script.asked()[3].icon, MessageIcon::Error);
}

TEST(DialogsGui, UnscriptedRequestsGetTheRefusingAnswer) {
    ScriptedDialogs script;
    EXPECT_FALSE(AskYesNo(nullptr, "c", "t"));
    EXPECT_EQ(AskYesNoCancel(nullptr, "c", "t"), DialogAnswer::Cancel);
    EXPECT_FALSE(ChooseOpenFile(nullptr, {}).has_value());
    EXPECT_FALSE(ChooseFolder(nullptr, "Folder", "/").has_value());
    EXPECT_FALSE(ChooseColor(nullptr, Qt::red).has_value());
    QDialog dialog;
    dialog.setObjectName("frmOptions");
    EXPECT_EQ(ShowModal(&dialog), QDialog::Rejected);
    ASSERT_EQ(script.asked().size(), 6u);
    EXPECT_EQ(script.asked()[5].kind, DialogKind::Modal);
    EXPECT_EQ(script.asked()[5].caption, "frmOptions");
}

TEST(DialogsGui, FileDialogsPassTitleFilterAndStartAndReturnTheChoice) {
    ScriptedDialogs script;
    script.reply({.paths = {"/music/a.svl"}, .filterIndex = 2});
    auto choice = ChooseSaveFile(nullptr, {"Save Catalog", "Catalog|*.svl|All|*.*", "/music", 1});
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->paths, QStringList{"/music/a.svl"});
    EXPECT_EQ(choice->filterIndex, 2);
    EXPECT_EQ(script.asked()[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(script.asked()[0].caption, "Save Catalog");
    EXPECT_EQ(script.asked()[0].startPath, "/music");
}

TEST(DialogsGui, ProgramFiltersBecomeQtFilters) {
    EXPECT_EQ(ToQtFileFilter("Catalog|*.svl|Audio|*.mp3;*.ogg"), "Catalog (*.svl);;Audio (*.mp3 *.ogg)");
    EXPECT_EQ(ToQtFileFilter(""), "");
    EXPECT_EQ(ToQtFileFilter("dangling description"), "");
}
