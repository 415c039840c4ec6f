/*
 * Checks the dialog functions without a user. While a ScriptedDialogs object lives, it answers the
 * requests from replies queued beforehand, in the order given, and records each request in
 * asked(). The tests therefore queue replies first, then call the dialog functions, then read both
 * the returned values and the record. A request with no reply left gets the refusing answer. One
 * test goes further and inspects the real chooser widgets while they are shown.
 */
#include "platform/gui/Dialogs.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QDialog>
#include <QLabel>

#include "WaitFor.h"
#include "platform/gui/AccessibleNames.h"

using namespace sv::platform;

TEST(DialogsGui, MessageBoxesAnswerFromScriptAndRecordKindIconAndTexts) {
    ScriptedDialogs script;
    script.replyAnswer(DialogAnswer::Yes);
    script.replyAnswer(DialogAnswer::No);
    script.replyAnswer(DialogAnswer::Cancel);

    EXPECT_TRUE(AskYesNo(nullptr, "Sonvela", "Remove?", MessageIcon::Warning));
    // No icon is passed here, and the record below shows Question as the default.
    EXPECT_FALSE(AskYesNo(nullptr, "Sonvela", "Again?"));
    EXPECT_EQ(AskYesNoCancel(nullptr, "Sonvela", "Save changes to catalog?"), DialogAnswer::Cancel);
    // An error box has nothing to answer, so three replies are enough for four requests.
    ShowError(nullptr, "Sonvela", "broken");

    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter record.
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
    // A modal dialog is recorded under its object name, which stands in the caption field.
    dialog.setObjectName("frmOptions");
    EXPECT_EQ(ShowModal(&dialog), QDialog::Rejected);
    ASSERT_EQ(script.asked().size(), 6u);
    EXPECT_EQ(script.asked()[5].kind, DialogKind::Modal);
    EXPECT_EQ(script.asked()[5].caption, "frmOptions");
}

TEST(DialogsGui, FileDialogsPassTitleFilterAndStartAndReturnTheChoice) {
    ScriptedDialogs script;
    // The reply's filter index differs from the 1 passed in the request, so a returned 2 can only
    // come from the reply.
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
    // Descriptions and patterns alternate between the bars. A semicolon within a pattern list
    // becomes a space, and ";;" joins the finished filters.
    EXPECT_EQ(ToQtFileFilter("Catalog|*.svl|Audio|*.mp3;*.ogg"), "Catalog (*.svl);;Audio (*.mp3 *.ogg)");
    EXPECT_EQ(ToQtFileFilter(""), "");
    // A description without a pattern after it yields no filter.
    EXPECT_EQ(ToQtFileFilter("dangling description"), "");
}

// The toolkit's own chooser as a screen reader meets it: each list is called by
// the label beside it, in the toolkit's language, for files and for folders.
TEST(DialogsGui, TheChoosersListsAreCalledByTheirLabels) {
    InstallCaptionNaming();  // as the program does before its first window
    QAccessible::setActive(true);
    ScriptedDialogs script;
    int heard = 0;
    // A failed ASSERT leaves only this lambda and not the test, so the count of lists heard shows
    // at the end whether both runs got through.
    const auto listen = [&heard](QDialog& chooser) {
        chooser.show();
        ASSERT_TRUE(sv::test::WaitForExposed(&chooser));
        const std::pair<const char*, const char*> lists[] = {{"lookInCombo", "lookInLabel"},
                                                             {"fileTypeCombo", "fileTypeLabel"}};
        for (const auto& [list, label] : lists) {
            auto* box = chooser.findChild<QWidget*>(list);
            auto* caption = chooser.findChild<QLabel*>(label);
            ASSERT_TRUE(box && caption) << list;
            const QString name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            // The '&' in a label only marks its shortcut letter and is no part of the spoken name.
            EXPECT_EQ(name.toStdString(), caption->text().remove(u'&').toStdString()) << list;
            ++heard;
        }
        chooser.hide();
    };
    // Each reply carries the check with it, to be run on the chooser while it is up.
    script.reply({.paths = {"/music/a.svl"}, .filterIndex = 2, .whileShown = listen});
    script.reply({.paths = {"/music/"}, .whileShown = listen});

    const auto file = ChooseOpenFile(nullptr, {"Open Catalog", "Catalog|*.svl|All|*.*", "/", 1});
    const auto folder = ChooseFolder(nullptr, "Folder", "/");
    // Switched off before the assertions below, since a failing ASSERT returns at once and would
    // leave accessibility active for later tests.
    QAccessible::setActive(false);

    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->paths, QStringList{"/music/a.svl"});
    EXPECT_EQ(file->filterIndex, 2);
    EXPECT_EQ(folder, QString("/music/"));
    // Two lists in each of two choosers make 4; a smaller count means that a check was skipped or
    // broken off.
    EXPECT_EQ(heard, 4) << "both lists of both choosers";
}
