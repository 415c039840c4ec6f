/*
 * Pins down which catalog opens when the program starts and whether the new-catalog window appears
 * instead. Both questions take the same StartupChoice: the command line, the folder that relative
 * arguments resolve against, the startup option and the recent catalog. The last test ties this to
 * the settings: an absent file must read back as NoRecentCatalog, the value the tables use for no
 * recent catalog.
 */
#include "app/StartupCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempTree.h"
#include "settings/SettingsSchema.h"

using namespace sv;
namespace fs = std::filesystem;

TEST(StartupCatalog, ArgumentRecentAndOptionDecideTheCatalog) {
    const TempTree tree("startup");
    const fs::path folder = tree.dir();
    const std::string recent = (folder / "last.svl").string();
    // This file has to exist, because a recent catalog missing from the disk, such as gone below,
    // is not chosen.
    std::ofstream(recent) << "x";
    const std::string gone = (folder / "gone.svl").string();

    struct Case {
        std::vector<std::string> arguments;
        int onStartup;
        std::string recent;
        std::optional<std::string> expected;
    };
    // The extension matches in either case but must end the name, so a.svl.bak does not count.
    // From /home/u, ../x/a.Svl gives /home/x/a.Svl.
    const Case cases[] = {
        {{"Music.SVL"}, 1, recent, "/home/u/Music.SVL"},
        {{"/abs/a.svl", "b.svl"}, 0, recent, "/abs/a.svl"},
        {{"../x/a.Svl"}, 1, NoRecentCatalog, "/home/x/a.Svl"},
        {{"song.mp3"}, 1, recent, recent},
        {{}, 1, recent, recent},
        {{}, 0, recent, std::nullopt},
        {{}, 1, NoRecentCatalog, std::nullopt},
        {{}, 1, gone, std::nullopt},
        {{"a.svl.bak"}, 1, gone, std::nullopt},
    };
    for (const Case& c : cases) {
        const StartupChoice choice{c.arguments, "/home/u", c.onStartup, c.recent};
        EXPECT_EQ(ChooseStartupCatalog(choice), c.expected)
            << (c.arguments.empty() ? "(no argument)" : c.arguments.front());
    }
}

TEST(StartupCatalog, TheNewCatalogWindowOpensOnItsChoiceUnlessACatalogIsNamed) {
    const struct {
        std::vector<std::string> arguments;
        int onStartup;
        bool shows;
    } cases[] = {
        {{}, ShowNewCatalogAtStartup, true},
        {{"song.mp3"}, ShowNewCatalogAtStartup, true},
        {{"/abs/a.SVL"}, ShowNewCatalogAtStartup, false},
        {{}, OpenLastCatalogAtStartup, false},
        {{}, 0, false},
    };
    for (const auto& c : cases) {
        const StartupChoice choice{c.arguments, "/home/u", c.onStartup, NoRecentCatalog};
        EXPECT_EQ(ShowsNewCatalogAtStartup(choice), c.shows)
            << c.onStartup << (c.arguments.empty() ? "" : " " + c.arguments.front());
    }
}

TEST(StartupCatalog, ASettingsFileWithoutARecentCatalogReopensNone) {
    const TempTree tree("startup-none");
    const SettingsStore store((tree.dir() / "absent.ini").string());
    EXPECT_EQ(readSettingText(store, Setting::GeneralRecent), NoRecentCatalog);
}
