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
