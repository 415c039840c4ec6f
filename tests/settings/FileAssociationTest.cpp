/*
 * Checks how the program becomes the desktop's default for its catalog files and how it gives that
 * place up again. The first tests work on plain text: the quoted program path, the generated
 * desktop file that also carries the previous default, and the edited list of defaults. The last
 * one runs the real desktop tools in a temporary folder, where each take or release starts from
 * the state the step before it left, so its order matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ScopedEnv.h"
#include "TempTree.h"
#include "platform/SafeFile.h"
#include "settings/FileAssociation.h"

namespace sv {
namespace {

TEST(FileAssociation, ExecArgumentsAreQuotedByTheDesktopEntryRules) {
    // The C++ literals add a layer of escaping of their own: in the third row the four backslashes
    // before the quote are two in the string, one to escape the quote and its double. A single
    // backslash in a path therefore comes out as four. A percent sign is doubled because it would
    // start a field code such as %f, yet it needs no quotes; a blank or an apostrophe needs the
    // quotes but no backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/sonvela", "/usr/bin/sonvela"},
        {"/opt/My Music/sonvela", "\"/opt/My Music/sonvela\""},
        // Inside quotes '"', '`', '$' and '\' take a backslash, which the
        // string value then doubles.
        {"/opt/a\"b/sv", "\"/opt/a\\\\\"b/sv\""},
        {"/opt/$HOME/sv", "\"/opt/\\\\$HOME/sv\""},
        {"/opt/back\\slash/sv", "\"/opt/back\\\\\\\\slash/sv\""},
        {"/opt/100%/sv", "/opt/100%%/sv"},
        {"/opt/it's/sv", "\"/opt/it's/sv\""},
    };
    for (const auto& [path, quoted] : cases) EXPECT_EQ(DesktopExecArgument(path), quoted) << path;
}

TEST(FileAssociation, TheDesktopFileOpensCatalogsAndRemembersThePreviousDefault) {
    const std::string file = CatalogDesktopFile("/opt/My Music/sonvela", "other.desktop");
    // The %f has to stay outside the quotes, since the desktop entry rules leave a field code
    // within a quoted argument undefined.
    EXPECT_NE(file.find("Exec=\"/opt/My Music/sonvela\" %f\n"), std::string::npos);
    EXPECT_NE(file.find("MimeType=application/x-sonvela-catalog;\n"), std::string::npos);
    EXPECT_EQ(RecordedPreviousDefault(file), "other.desktop");
    // With no previous default the result is empty, the same answer as for a refused name below,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(RecordedPreviousDefault(CatalogDesktopFile("/x", "")), "");
    // A name with a line break would add lines of its own: it is not recorded.
    EXPECT_EQ(RecordedPreviousDefault(CatalogDesktopFile("/x", "a.desktop\nExec=evil")), "");
    EXPECT_NE(CatalogMimePackage().find("<glob pattern=\"*.svl\"/>"), std::string::npos);
}

TEST(FileAssociation, ReleasingDropsOnlyOurDefault) {
    // Our name stands under two types here. Only the catalog type may lose it; the text/plain line
    // must come through unchanged.
    const std::string list =
        "[Default Applications]\n"
        "application/x-sonvela-catalog=sonvela.desktop;other.desktop;\n"
        "text/plain=sonvela.desktop;\n";
    EXPECT_EQ(WithoutOurDefault(list),
              "[Default Applications]\n"
              "application/x-sonvela-catalog=other.desktop;\n"
              "text/plain=sonvela.desktop;\n");
    // When we were the only name, the whole line goes instead of staying behind as a key without a
    // value.
    EXPECT_EQ(WithoutOurDefault("[Default Applications]\napplication/x-sonvela-catalog=sonvela.desktop;\n"),
              "[Default Applications]\n");
    EXPECT_TRUE(OurDefaultInList(list));
    // Only the first name of the line is the default, so standing second does not count as being
    // it.
    EXPECT_FALSE(OurDefaultInList(
        "[Default Applications]\napplication/x-sonvela-catalog=other.desktop;sonvela.desktop;\n"));
    // The group matters as well: an added association offers a program for the type but does not
    // make it the default.
    EXPECT_FALSE(OurDefaultInList("[Added Associations]\napplication/x-sonvela-catalog=sonvela.desktop;\n"));
}

// The exit status is zero only when the shell finds both tools; their paths are sent to /dev/null
// to keep them out of the test's output.
bool toolsPresent() {
    return std::system(
               "command -v xdg-mime >/dev/null 2>&1 && command -v update-mime-database >/dev/null 2>&1") == 0;
}

// The desktop tools on a private XDG home: taking the association makes us
// the default, releasing it gives the previous default back.
TEST(FileAssociation, RoundTripInAPrivateDataFolder) {
    if (!toolsPresent())
        GTEST_SKIP() << "xdg-mime or update-mime-database is not installed";
    TempTree tree("xdg");
    const std::string data = tree.path("data");
    const std::string config = tree.path("config");
    // A second program has to be declared for the same type, or there would be no previous default
    // to record and later return to.
    tree.file("data/applications/other.desktop",
              "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
              "MimeType=application/x-sonvela-catalog;\n");
    std::filesystem::create_directories(config);
    // The tools started below inherit the environment, so these two variables keep them on the
    // temporary folders and away from the user's real associations.
    const test::ScopedEnv dataHome("XDG_DATA_HOME", data);
    const test::ScopedEnv configHome("XDG_CONFIG_HOME", config);
    // xdg-mime looks at the running desktop to choose how it works, so the outcome could otherwise
    // vary with the session the test is started from.
    const test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", nullptr);
    const test::ScopedEnv session("DESKTOP_SESSION", nullptr);
    ASSERT_EQ(std::system("xdg-mime default other.desktop application/x-sonvela-catalog"), 0);
    ASSERT_EQ(CatalogDefaultApplication(), "other.desktop");

    // The desktop tools only name a default whose program exists.
    const std::string program = tree.file("bin/sonvela", "#!/bin/sh\n");
    // The file needs its execute permission, as the tools would not count it as a program without
    // it.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    TakeFileAssociation(data, program);
    EXPECT_EQ(CatalogDefaultApplication(), "sonvela.desktop");
    EXPECT_TRUE(std::filesystem::exists(data + "/mime/packages/x-sonvela-catalog.xml"));
    // Taking it twice keeps the first previous default.
    TakeFileAssociation(data, program);
    // At the second call the current default is already sonvela.desktop. Recording that would
    // overwrite other.desktop, and releasing would then have nothing to go back to.
    EXPECT_EQ(RecordedPreviousDefault(platform::readWholeFile(data + "/applications/sonvela.desktop")),
              "other.desktop");

    ReleaseFileAssociation(data, config);
    EXPECT_EQ(CatalogDefaultApplication(), "other.desktop");
    EXPECT_FALSE(std::filesystem::exists(data + "/applications/sonvela.desktop"));

    // A program folder with a blank: the user's list names us, and releasing gives the default back.
    const std::string spaced = tree.file("My Music/sonvela", "#!/bin/sh\n");
    std::filesystem::permissions(spaced, std::filesystem::perms::owner_all);
    TakeFileAssociation(data, spaced);
    EXPECT_TRUE(OurDefaultInList(platform::readWholeFile(config + "/mimeapps.list")));
    ReleaseFileAssociation(data, config);
    EXPECT_EQ(CatalogDefaultApplication(), "other.desktop");
    EXPECT_FALSE(OurDefaultInList(platform::readWholeFile(config + "/mimeapps.list")));

    // Another program's association is left alone.
    TakeFileAssociation(data, program);
    ASSERT_EQ(std::system("xdg-mime default other.desktop application/x-sonvela-catalog"), 0);
    // The default was changed after we took it, so releasing must not touch the list. Our desktop
    // file stays too, unlike in the releases above, where it is removed along with our default.
    ReleaseFileAssociation(data, config);
    EXPECT_EQ(CatalogDefaultApplication(), "other.desktop");
    EXPECT_TRUE(std::filesystem::exists(data + "/applications/sonvela.desktop"));
}

}  // namespace
}  // namespace sv
