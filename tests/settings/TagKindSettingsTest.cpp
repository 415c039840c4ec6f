#include "settings/TagKindSettings.h"

#include <gtest/gtest.h>

#include <set>

using namespace sv;

// Each kind's rows are painted with a colour of their own, stored under the
// value name the settings file has always used.
TEST(TagKindSettings, EachKindHasItsOwnColourSetting) {
    std::set<Setting> colours;
    for (const TagKindRow& kind : TagKindRows()) {
        const Setting setting = ColorSettingOf(kind);
        EXPECT_EQ(settingSpec(setting).kind, SettingKind::Colour) << kind.text;
        EXPECT_TRUE(colours.insert(setting).second) << kind.text;
    }
    EXPECT_EQ(ColorSettingOf(*TagKindRowOf("ID3v1, ID3v2")), Setting::TagEditID3v1ID3v2);
    EXPECT_EQ(ColorSettingOf(*TagKindRowOf("WMA")), Setting::TagEditWmaColor);
    EXPECT_EQ(ColorSettingOf(*TagKindRowOf("No Tags")), Setting::TagEditNoTags);
}
