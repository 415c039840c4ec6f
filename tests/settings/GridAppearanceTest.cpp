/*
 * Checks how the look of the grids is stored and read back, and where windows are placed. The grid
 * tests send a GridAppearance through a SettingsStore, first with chosen values and then with
 * missing and damaged ones, which have to give usable defaults. The window tests are arithmetic on
 * rectangles: centring, bringing back a window that lies off the screens, and the layouts of a
 * first run, which depend on the screen size.
 */
#include "settings/GridAppearance.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsSchema.h"
#include "settings/WindowPlacement.h"

using namespace sv;

namespace {

// No file of this name is expected in the temporary folder, so the store starts without values and
// reads fall through to their defaults until a test writes something.
SettingsStore storeWithoutLook() {
    return SettingsStore((std::filesystem::temp_directory_path() / "sv-no-such-grid-look.ini").string());
}

}  // namespace

TEST(FontStyles, EveryStyleIsWrittenAndReadBack) {
    struct Case {
        uint8_t styles;
        const char* text;
    };
    // The place before the first comma belongs to bold. Without bold the other names keep their
    // leading comma, so italic alone is ",Italic", while no style at all is an empty text.
    const Case cases[] = {
        {0, ""},
        {fsBold, "Bold"},
        {fsItalic, ",Italic"},
        {fsUnderline, ",Underline"},
        {fsBold | fsItalic, "Bold,Italic"},
        {fsItalic | fsUnderline, ",Italic,Underline"},
        {fsBold | fsItalic | fsUnderline | fsStrikeOut, "Bold,Italic,Underline,StrikeOut"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fontStylesText(c.styles), c.text);
        EXPECT_EQ(parseFontStyles(c.text), c.styles) << c.text;
    }
    // Values written by older versions and by hand read the same.
    EXPECT_EQ(parseFontStyles(",StrikeOut"), fsStrikeOut);
    // Reading is more lenient than writing: order, case and separator do not matter, so this gives
    // the same styles as "Bold,Italic".
    EXPECT_EQ(parseFontStyles("italic bold"), fsBold | fsItalic);
}

TEST(GridAppearance, RoundTripThroughTheStore) {
    SettingsStore store = storeWithoutLook();
    GridAppearance look = designGridAppearance();
    // The fields are name, size, colour, character set and styles, so 255 is the colour and 204
    // the character set.
    look.cellsFont = {"DejaVu Sans", 11, 255, 204, fsBold | fsItalic};
    look.fixedFont = {"Liberation Serif", 9, 65280, 0, fsUnderline};
    look.selectionColour = 123456;
    // A colour may have its highest bit set. This one is 0x80000018, negative as a signed 32-bit
    // number, and the sign has to survive the trip through text.
    look.hintColour = -2147483624;
    look.bands = true;
    look.pictureDisplay = PictureDisplay::Fixed;
    look.pictureCells = PictureCells::All;
    look.scrollBars = GridScrollBars::Vertical;
    look.homeEnd = HomeEndKeys::FirstLastColumn;
    look.scrollHints = GridScrollHints::Horizontal;
    look.look = GridLook::ListView;
    look.defaultRowHeight = 24;
    writeGridAppearance(store, look);
    // The fallback is the design look, so a value that was not stored would come back as the
    // design's and fail the comparisons below.
    const GridAppearance back = readGridAppearance(store, designGridAppearance());
    EXPECT_EQ(back.cellsFont.name, "DejaVu Sans");
    EXPECT_EQ(back.cellsFont.styles, fsBold | fsItalic);
    EXPECT_EQ(back.cellsFont.charset, 204);
    EXPECT_EQ(back.fixedFont.styles, fsUnderline);
    EXPECT_EQ(back.fixedFont.colour, 65280);
    EXPECT_EQ(back.selectionColour, 123456);
    EXPECT_EQ(back.hintColour, -2147483624);
    EXPECT_EQ(back.pictureCells, PictureCells::All);
    EXPECT_EQ(back.scrollBars, GridScrollBars::Vertical);
    EXPECT_EQ(back.homeEnd, HomeEndKeys::FirstLastColumn);
    EXPECT_EQ(back.look, GridLook::ListView);
    EXPECT_EQ(back.defaultRowHeight, 24);
}

TEST(GridAppearance, FirstRunAndHandEditedValues) {
    SettingsStore store = storeWithoutLook();
    GridAppearance current = designGridAppearance();
    // A marked value, to show that the fallback for this colour comes from the look passed in.
    current.activeRowColour = 777;
    // Nothing stored: the design look; colours that default to what is in use keep it.
    GridAppearance first = readGridAppearance(store, current);
    EXPECT_EQ(first.look, GridLook::XP);
    EXPECT_EQ(first.activeRowColour, 777);
    EXPECT_EQ(first.fixedFont.styles, fsBold);  // an empty stored style keeps the header bold
    EXPECT_EQ(first.cellsFont.styles, 0);

    // Indices outside their lists, sizes of nothing or far too much: the defaults.
    store.WriteString("Grids", "Look", "7");
    store.WriteString("Grids", "ScrollBars", "-1");
    store.WriteString("Colors", "BitmapCells", "abc");
    store.WriteString("Grids", "HomeEndKey", "5");
    store.WriteString("Grids", "DefaultRowHeight", "100000");
    store.WriteString("Fonts", "GridCellsFontSize", "0");
    // A bad value costs only its own setting. The row height of 100000 becomes 19 instead of being
    // cut to some maximum, and the font size of 0 becomes the size in the look passed in.
    const GridAppearance odd = readGridAppearance(store, current);
    EXPECT_EQ(odd.look, GridLook::XP);
    EXPECT_EQ(odd.scrollBars, GridScrollBars::Both);
    EXPECT_EQ(odd.pictureCells, PictureCells::Normal);
    EXPECT_EQ(odd.homeEnd, HomeEndKeys::FirstLastRow);
    EXPECT_EQ(odd.defaultRowHeight, 19);
    EXPECT_EQ(odd.cellsFont.size, current.cellsFont.size);
}

TEST(WindowPlacement, CentresAndBringsBackWindowsOffTheScreens) {
    // A 700 × 550 window on a 1280 × 1024 screen.
    const ScreenRect screen{0, 0, 1280, 1024};
    const ScreenRect centred = centredIn(screen, 700, 550);
    // (1280 - 700) / 2 = 290 and (1024 - 550) / 2 = 237.
    EXPECT_EQ(centred.left, 290);
    EXPECT_EQ(centred.top, 237);

    // Two areas side by side, given as left, top, width and height: the second begins at 1280,
    // where the first ends.
    const ScreenRect areas[] = {{0, 0, 1280, 1000}, {1280, 0, 1024, 768}};
    const ScreenRect onSecond{1500, 100, 600, 400};
    EXPECT_EQ(placedOnScreens(onSecond, areas).left, 1500);
    // The right edge is at -500 + 600 = 100, so part of the window still shows on the first area
    // and it keeps its place.
    const ScreenRect partlyOff{-500, -20, 600, 400};
    EXPECT_EQ(placedOnScreens(partlyOff, areas).left, -500);
    const ScreenRect gone{5000, 4000, 600, 400};
    const ScreenRect back = placedOnScreens(gone, areas);
    // A window that touches neither area is centred on the first one with its size kept: (1280 -
    // 600) / 2 = 340 and (1000 - 400) / 2 = 300.
    EXPECT_EQ(back.left, 340);
    EXPECT_EQ(back.top, 300);
    EXPECT_EQ(back.width, 600);
}

TEST(WindowPlacement, FirstRunLayoutByScreenSize) {
    using enum FirstRunWindow;
    const FirstRunLayout common = firstRunLayout(1024, 768, 740);
    // The main window is 800 wide, so it starts at (1024 - 800) / 2 = 112; the tag editor below
    // follows the same sum, (1024 - 886) / 2 = 69.
    EXPECT_EQ(common.main.left, 112);
    EXPECT_EQ(common.main.top, 84);
    EXPECT_EQ(common.main.width, 800);
    // The bounds are optional and missing for centred windows, so the test has to stop here before
    // it reads through them.
    ASSERT_TRUE(common[TagEdit].bounds);
    EXPECT_EQ(common[TagEdit].bounds->left, 69);
    EXPECT_EQ(common[TagEdit].bounds->top, 64);
    EXPECT_EQ(common[TagEdit].bounds->width, 886);
    EXPECT_TRUE(common[TagEdit].maximized);
    EXPECT_EQ(common.tagEditPanelHeight, 360);
    EXPECT_EQ(common.tagEditID3v2Width, 425);
    // Being centred and having bounds exclude each other: these windows are placed by their own
    // size, not by a stored rectangle.
    for (FirstRunWindow window : {TagFName, FNameTag, Find, DupFinder}) {
        EXPECT_TRUE(common[window].centred);
        EXPECT_FALSE(common[window].bounds);
        EXPECT_FALSE(common[window].maximized);
    }
    EXPECT_EQ(firstRunLayout(1280, 1024, 1000).tagEditID3v2Width, 460);

    // The smallest screen: fixed bounds, four maximized, nothing centred.
    const FirstRunLayout small = firstRunLayout(800, 600, 570);
    EXPECT_EQ(small[TagEdit].bounds->height, 570);
    EXPECT_EQ(small[Find].bounds->left, 132);
    for (FirstRunWindow window : {TagEdit, TagFName, FNameTag, DupFinder})
        EXPECT_TRUE(small[window].maximized);
    EXPECT_FALSE(small[Find].maximized);
    for (const FirstRunPlacement& place : small.windows) EXPECT_FALSE(place.centred);

    // Any other size centres the tag editor with its own size.
    const FirstRunLayout wide = firstRunLayout(1920, 1080, 1050);
    EXPECT_TRUE(wide[TagEdit].centred);
    EXPECT_FALSE(wide[TagEdit].bounds);
    EXPECT_EQ(wide.tagEditPanelHeight, 0);
}
