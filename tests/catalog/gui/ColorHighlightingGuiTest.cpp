// The colour highlighting window and the colouring of the catalog view.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/gui/ColumnChooser.h"
#include "catalog/gui/Filter.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

using namespace sv;
using sv::test::Child;

namespace {

// Cases put file names into the main window's catalog grid, work the filter window and then read
// the row colours back from the grid.
class ColorHighlightingGui : public test::ProgramTest {
  protected:
    platform::StringGrid& sg() { return frmMain->CatalogView(); }
    // Row 0 is left alone, so the names start at row 1 and the grid needs one row more than there
    // are names: four names make five rows.
    void SetFiles(const std::vector<std::string>& names) {
        sg().setRowCount(static_cast<int>(names.size()) + 1);
        for (size_t i = 0; i < names.size(); ++i) sg().setCell(ccFileName, static_cast<int>(i) + 1, names[i]);
    }
    platform::GridColor Swatch(AudioFileType type) { return frmFilter->SwatchColors()[type]; }
};

}  // namespace

TEST_F(ColorHighlightingGui, TheSwitchColoursAKnownCatalogAndTakesTheColoursAway) {
    SetFiles({"a.mp3", "b.OGG", "c.flac", "d"});
    QCheckBox* cbColor = Child<QCheckBox>(frmFilter, "cbColor");
    ASSERT_FALSE(cbColor->isChecked());
    frmFilter->show();
    cbColor->click();

    // The colour goes by the extension, whatever its case. The name without one, in row 4, gets
    // the same colour as the MP3 file.
    EXPECT_EQ(sg().rowColor(1), 14680031u);
    EXPECT_EQ(sg().rowColor(2), 14677236u);
    EXPECT_EQ(sg().rowColor(3), 15398888u);
    EXPECT_EQ(sg().rowColor(4), 14680031u);
    // The pass has to end the grid's update state and put the progress bar back, hidden and at
    // zero.
    EXPECT_FALSE(sg().isUpdating());
    EXPECT_TRUE(frmFilter->ProgressBar->isHidden());
    EXPECT_EQ(frmFilter->ProgressBar->value(), 0);

    cbColor->click();
    for (int row = 1; row <= 4; ++row) EXPECT_FALSE(sg().rowColor(row).has_value()) << row;
}

TEST_F(ColorHighlightingGui, ASwatchChangeWhileOffOnlyChangesTheSwatch) {
    SetFiles({"a.ogg"});
    platform::ScriptedDialogs answers;
    answers.reply({.color = QColor(1, 2, 3)});
    QTest::mouseClick(Child<QLabel>(frmFilter, "shOgg"), Qt::RightButton);
    // A GridColor holds blue in the high byte and red in the low one, so QColor(1, 2, 3) becomes
    // 0x030201.
    EXPECT_EQ(Swatch(aftOgg), 0x030201u);
    EXPECT_FALSE(sg().rowColor(1).has_value());

    frmFilter->cbColor->setChecked(true);
    answers.reply({.color = QColor(4, 5, 6)});
    QTest::mouseClick(Child<QLabel>(frmFilter, "shOgg"), Qt::LeftButton);
    EXPECT_EQ(sg().rowColor(1), 0x060504u);
}

TEST_F(ColorHighlightingGui, SettingModeFollowsTheSwitchAndLeavesRowsAloneWhenOff) {
    SetFiles({"a.wv"});
    sg().setRowColor(1, 42);
    // With the second argument true the switch decides, not the first argument: true colours
    // nothing while it is off, and false below still colours while it is on. The 42 is a marker
    // that shows the row was not touched.
    ApplyColorHighlighting(true, true);
    EXPECT_EQ(sg().rowColor(1), 42u);

    frmFilter->cbColor->setChecked(true);
    ApplyColorHighlighting(false, true);
    EXPECT_EQ(sg().rowColor(1), Swatch(aftWv));
}

TEST_F(ColorHighlightingGui, TheUntickedColumnsAreHiddenAgainAfterwards) {
    SetFiles({"a.mp3"});
    frmColumns->clb->item(ccFilePath)->setCheckState(Qt::Unchecked);
    frmMain->RehideCatalogColumns();
    ASSERT_TRUE(sg().isColumnHidden(ccFilePath));
    ApplyColorHighlighting(true, false);
    EXPECT_TRUE(sg().isColumnHidden(ccFilePath));
    // A column that is still ticked stays visible, so the hiding goes by each column's own tick.
    EXPECT_FALSE(sg().isColumnHidden(ccArtist));
}

TEST_F(ColorHighlightingGui, TheSwitchAndColoursGoToSectionColorHGAndBack) {
    frmFilter->cbColor->setChecked(true);
    frmFilter->SetSwatchColor(aftAc3, 0x123456);
    frmFilter->WriteSettings(*RegIni);
    EXPECT_EQ(RegIni->ReadString("ColorHG", "Enabled", ""), "1");
    // Colours are stored as decimal text, here 1193046.
    EXPECT_EQ(RegIni->ReadString("ColorHG", "Ac3", ""), std::to_string(0x123456));

    // Both values are changed first, so what is seen after reading can only come from the
    // settings.
    frmFilter->cbColor->setChecked(false);
    frmFilter->SetSwatchColor(aftAc3, 0);
    frmFilter->ReadSettings(*RegIni);
    EXPECT_TRUE(frmFilter->cbColor->isChecked());
    EXPECT_EQ(Swatch(aftAc3), 0x123456u);
    EXPECT_EQ(Swatch(aftMp3), 14680031u);
}
