#include "settings/FileTypeSettings.h"

#include <gtest/gtest.h>

#include "formats/dispatch/FileTypes.h"

using namespace sv;

// The settings file names each type by its row's keys; a row out of step with
// the schema would read and write another type's setting.
TEST(FileTypeSettings, EachTypesSettingsCarryItsRowsKeys) {
    for (const FileTypeRow& row : FileTypeRows()) {
        const SettingSpec& newCatalog = settingSpec(NewCatalogSettingOf(row.type));
        const SettingSpec& addItems = settingSpec(AddItemsSettingOf(row.type));
        const SettingSpec& colour = settingSpec(ColorHGSettingOf(row.type));
        EXPECT_EQ(newCatalog.section, "NewCatalog");
        EXPECT_EQ(newCatalog.name, row.settingKey);
        EXPECT_EQ(addItems.section, "AddItems");
        EXPECT_EQ(addItems.name, row.settingKey);
        EXPECT_EQ(colour.section, "ColorHG");
        EXPECT_EQ(colour.name, row.colorKey);
        EXPECT_EQ(colour.kind, SettingKind::Colour);
    }
    EXPECT_EQ(settingSpec(AddItemsSettingOf(aftFlac)).name, "fla");
    EXPECT_EQ(settingSpec(ColorHGSettingOf(aftWv)).name, "Wv");
}

// A fresh program stores what earlier versions stored for each type, now that
// the defaults come from the rows.
TEST(FileTypeSettings, EachTypesDefaultsAreTheStoredOnes) {
    const std::string_view newCatalog = "11111101111111";  // every type but CD tracks
    const std::string_view addItems = "10000000000000";    // MP3 only
    const std::string_view colours[] = {"14680031", "14677236", "16774399",
                                        "16445673", "15398888", "16777183"};
    for (const FileTypeRow& row : FileTypeRows()) {
        const auto type = static_cast<size_t>(row.type);
        SCOPED_TRACE(row.settingKey);
        EXPECT_EQ(settingSpec(NewCatalogSettingOf(row.type)).defaultText, newCatalog.substr(type, 1));
        EXPECT_EQ(settingSpec(AddItemsSettingOf(row.type)).defaultText, addItems.substr(type, 1));
        EXPECT_EQ(settingSpec(ColorHGSettingOf(row.type)).defaultText,
                  type < std::size(colours) ? colours[type] : "16777215");  // white
    }
}
