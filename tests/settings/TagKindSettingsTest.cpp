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
        EXPECT_EQ(settingSpec(setting).kind, SettingKind::Colour) << TagKindText(kind.kind);
        EXPECT_TRUE(colours.insert(setting).second) << TagKindText(kind.kind);
    }
    EXPECT_EQ(settingSpec(ColorSettingOf(RowOfKind(TagKind::ID3v1v2))).name, "ID3v1ID3v2");
    EXPECT_EQ(settingSpec(ColorSettingOf(RowOfKind(TagKind::WMA))).name, "WmaColor");
    EXPECT_EQ(settingSpec(ColorSettingOf(RowOfKind(TagKind::NoTags))).name, "NoTags");
}
