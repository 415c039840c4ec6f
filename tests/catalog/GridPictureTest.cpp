/*
 * Checks the file name given to a saved grid picture and the print settings kept in an INI file.
 * Both deal with input that does not fit: a name with another format's extension, and values that
 * cannot be used.
 */
#include <gtest/gtest.h>

#include "TempTree.h"
#include "catalog/GridPicture.h"
#include "catalog/GridPrintSettings.h"

using namespace sv;

// A fitting extension stays as typed, in any letter case; another one is kept and the right one
// added after it. The dot in "/p.d/shot" belongs to the folder.
TEST(GridPictureFileName, TheFilterDecidesTheFormatAndTheNameGetsItsExtension) {
    const struct {
        const char* chosen;
        int filterIndex;
        const char* saved;
    } cases[] = {
        {"/p/shot", 1, "/p/shot.jpg"},         {"/p/shot.JPG", 1, "/p/shot.JPG"},
        {"/p/shot.png", 3, "/p/shot.png.jpg"}, {"/p/shot.jpg", 3, "/p/shot.jpg"},
        {"/p/shot", 2, "/p/shot.bmp"},         {"/p/shot.Bmp", 2, "/p/shot.Bmp"},
        {"/p/shot.jpg", 2, "/p/shot.jpg.bmp"}, {"/p.d/shot", 1, "/p.d/shot.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridPictureFileName(c.chosen, GridPictureFormatOf(c.filterIndex)), c.saved) << c.chosen;
}

TEST(GridPrintSettings, RoundTripAndDefaultsForWhatCannotBeRead) {
    TempTree tree("print");
    const std::string path = tree.path("printsettings.ini");
    EXPECT_EQ(LoadGridPrintSettings(path), GridPrintSettings{});

    GridPrintSettings changed;
    changed.landscape = true;
    changed.gridLines = false;
    changed.title = "My\nMusic";
    changed.fontSize = 12;
    // Zero is a valid margin and has to come back as 0, not as the default.
    changed.marginMm = 0;
    SaveGridPrintSettings(changed, path);
    GridPrintSettings expected = changed;
    // A line break would split the value in the INI file, so it comes back as a space.
    expected.title = "My Music";
    EXPECT_EQ(LoadGridPrintSettings(path), expected);

    // Out of range numbers give the defaults, and "yes" does not switch landscape on.
    tree.file("bad.ini", "[PrintSettings]\r\nFontSize=900\r\nMargin=-3\r\nLandscape=yes\r\nGridLines=0\r\n");
    const GridPrintSettings bad = LoadGridPrintSettings(tree.path("bad.ini"));
    EXPECT_EQ(bad.fontSize, GridPrintSettings{}.fontSize);
    EXPECT_EQ(bad.marginMm, GridPrintSettings{}.marginMm);
    EXPECT_FALSE(bad.landscape);
    EXPECT_FALSE(bad.gridLines);
}
