#include "settings/SettingsWriteOrder.h"

#include <gtest/gtest.h>

#include <utility>

using namespace sv;

namespace {

TEST(SettingsWriteOrderTest, BlocksFollowTheirSectionsThenTheSchemaOrder) {
    // Each pair: a block that is written before the other.
    const std::pair<SettingsBlockStart, SettingsBlockStart> earlier[] = {
        // One section: the CD database window's block before its hint's.
        {Setting::CDDBAddress, Setting::CDDBShowHint},
        // Tag to File Name comes first in the file, though File Name to Tag comes first in the schema.
        {Setting::TagFNameDelSpacesAuto, Setting::FNameTagDelSpacesAuto},
        // The grid look before the visible columns, a list, before the find window.
        {Setting::ColorsGridSelColor, SettingList::VisibleColumns},
        {SettingList::VisibleColumns, Setting::FindCount},
        {Setting::DelSpacesBetweenWords, Setting::ReplaceSymbolsCaseSens},
    };
    for (const auto& [first, second] : earlier) {
        EXPECT_LT(first, second) << first.section << "/" << first.within;
        EXPECT_GT(second, first);
    }
}

TEST(SettingsWriteOrderTest, SectionsNotListedComeLastInTheSchemaOrder) {
    EXPECT_LT(SettingsBlockStart(Setting::ReplaceSymbolsCaseSens),
              SettingsBlockStart(Setting::GeneralLanguage));
    EXPECT_LT(SettingsBlockStart(Setting::GeneralLanguage), SettingsBlockStart(Setting::PositionsFindLeft));
}

}  // namespace
