/*
 * Converts the look of the grids between the settings store and a GridAppearance value. Three
 * functions go through the same fields: one takes the schema's defaults alone, one reads the store
 * and one writes it, so a new field needs a line in each. Reading starts from a copy of the
 * caller's look, which also supplies the fallback for some colours, the charsets and the font
 * sizes. Drop-down indexes and row heights out of range fall back to the schema's defaults
 * instead. The two fonts share one reader and one writer, told apart by a table of their settings.
 */
#include "settings/GridAppearance.h"

#include <array>
#include <utility>

#include "platform/TextCase.h"
#include "settings/SettingsSchema.h"

namespace sv {
namespace {

// The order is also the order of the written text. Bold has to stay first, because fontStylesText
// puts a comma before every other word.
constexpr std::array<std::pair<FontStyle, std::string_view>, 4> kStyleWords = {{
    {fsBold, "Bold"},
    {fsItalic, "Italic"},
    {fsUnderline, "Underline"},
    {fsStrikeOut, "StrikeOut"},
}};

// Ignores ASCII case and looks for the word anywhere in the text, so separators and order do not
// matter: "italic bold" contains "Bold".
bool containsWord(std::string_view text, std::string_view word) {
    return platform::asciiLowerCase(text).find(platform::asciiLowerCase(word)) != std::string::npos;
}

// The stored index of a drop-down; one outside its entries reads as the default.
template <typename Choice>
Choice readChoice(const SettingsStore& store, Setting setting, int entries) {
    // entries must be the number of values in Choice, counted from 0. With 3 entries, index 2 is
    // accepted, while 3 and -1 give the default.
    const int32_t index = readSettingInteger(store, setting);
    if (index >= 0 && index < entries)
        return static_cast<Choice>(index);
    return static_cast<Choice>(settingDefaultInteger(setting));
}

// The settings that hold one font's parts, so that readFont and writeFont can serve both fonts.
struct FontSettings {
    Setting colour, name, size, charset, style;
};
// The values follow the member order colour, name, size, charset, style. All have the same type,
// so the compiler would not notice two of them swapped.
constexpr FontSettings kCellsFont{Setting::FontsGridCellsFontColor, Setting::FontsGridCellsFontName,
                                  Setting::FontsGridCellsFontSize, Setting::FontsGridCellsFontCharset,
                                  Setting::FontsGridCellsFontStyle};
constexpr FontSettings kFixedFont{Setting::FontsGridFixedCellsFontColor, Setting::FontsGridFixedCellsFontName,
                                  Setting::FontsGridFixedCellsFontSize,
                                  Setting::FontsGridFixedCellsFontCharset,
                                  Setting::FontsGridFixedCellsFontStyle};
// A font size beyond this is no size anyone chose.
constexpr int32_t kLargestFontSize = 200;

// Reads one font part by part. The current font steps in for an unusable size, for the charset
// and, if the flag is set, for an empty style; the colour and name come from the store without it.
GridFontSetting readFont(const SettingsStore& store, const FontSettings& keys, const GridFontSetting& current,
                         bool emptyStyleKeepsCurrent) {
    GridFontSetting font;
    font.colour = readSettingInteger(store, keys.colour);
    font.name = readSettingText(store, keys.name);
    font.size = readSettingInteger(store, keys.size);
    // Sizes 1 to 200 are kept; 0, a negative number or 201 gives way to the current size, not to
    // the schema's default.
    if (font.size <= 0 || font.size > kLargestFontSize)
        font.size = current.size;
    font.charset = readSettingInteger(store, keys.charset, current.charset);
    const std::string style = readSettingText(store, keys.style);
    // Empty text is also how a plain font is written. For the cells' font it therefore means no
    // styles, while for the fixed cells' font the flag lets the current styles stand.
    font.styles = style.empty() && emptyStyleKeepsCurrent ? current.styles : parseFontStyles(style);
    return font;
}

// Stores the parts as they are; the size is checked on reading, by readFont.
void writeFont(SettingsStore& store, const FontSettings& keys, const GridFontSetting& font) {
    writeSettingInteger(store, keys.colour, font.colour);
    writeSettingText(store, keys.name, font.name);
    writeSettingInteger(store, keys.size, font.size);
    writeSettingInteger(store, keys.charset, font.charset);
    writeSettingText(store, keys.style, fontStylesText(font.styles));
}

// A row higher than this is no height anyone chose; it reads as the default.
constexpr int32_t kHighestRow = 255;

// Heights 1 to 255 are kept; 0, a negative number or 256 gives the schema's default for that same
// setting.
int32_t readRowHeight(const SettingsStore& store, Setting setting) {
    const int32_t height = readSettingInteger(store, setting);
    return height > 0 && height <= kHighestRow ? height : settingDefaultInteger(setting);
}

}  // namespace

// Joins the bits of all the words found: "Bold,Italic" gives 1 | 2 = 3. Unknown words are passed
// over, and empty text gives 0.
uint8_t parseFontStyles(std::string_view text) {
    uint8_t styles = 0;
    for (const auto& [style, word] : kStyleWords)
        if (containsWord(text, word))
            styles |= style;
    return styles;
}

std::string fontStylesText(uint8_t styles) {
    std::string text;
    for (const auto& [style, word] : kStyleWords) {
        if (!(styles & style))
            continue;
        // The comma comes even when nothing precedes it, which keeps the first place for Bold.
        // Styles 6 (2 + 4) give ",Italic,Underline", and 9 (1 + 8) gives "Bold,StrikeOut".
        if (style != fsBold)
            text += ',';
        text += word;
    }
    return text;
}

// Takes no store, so the result depends on the schema alone, apart from the font colours and
// styles set here.
GridAppearance designGridAppearance() {
    GridAppearance look;
    // The values go by position: name, size, colour, charset, styles. The first 0 is thus the
    // colour and the last one means no styles, where the fixed cells' font has bold.
    look.cellsFont = {std::string(settingSpec(Setting::FontsGridCellsFontName).defaultText),
                      settingDefaultInteger(Setting::FontsGridCellsFontSize), 0,
                      settingDefaultInteger(Setting::FontsGridCellsFontCharset), 0};
    look.fixedFont = {std::string(settingSpec(Setting::FontsGridFixedCellsFontName).defaultText),
                      settingDefaultInteger(Setting::FontsGridFixedCellsFontSize), 0,
                      settingDefaultInteger(Setting::FontsGridFixedCellsFontCharset), fsBold};
    look.selectionColour = settingDefaultInteger(Setting::ColorsGridSelColor);
    look.selectionColourTo = settingDefaultInteger(Setting::ColorsGridSelColorTo);
    look.background = settingDefaultInteger(Setting::ColorsGridBackground);
    look.activeRowColour = settingDefaultInteger(Setting::ColorsGridActiveRow);
    look.selectedTextColour = settingDefaultInteger(Setting::ColorsGridSelTextColor);
    look.hintColour = settingDefaultInteger(Setting::ColorsGridHintColor);
    look.lineColour = settingDefaultInteger(Setting::ColorsGridLineColor);
    // The schema keeps this default as text, in which "1" stands for on.
    look.bands = settingSpec(Setting::ColorsGridBands).defaultText == "1";
    look.bandPrimary = settingDefaultInteger(Setting::ColorsBandsPrimaryColor);
    look.bandSecondary = settingDefaultInteger(Setting::ColorsBandsSecondaryColor);
    // These casts are not range-checked, so each drop-down's default in the schema must be the
    // index of an existing entry.
    look.pictureDisplay = static_cast<PictureDisplay>(settingDefaultInteger(Setting::ColorsBitmapDisplay));
    look.pictureCells = static_cast<PictureCells>(settingDefaultInteger(Setting::ColorsBitmapCells));
    look.scrollBars = static_cast<GridScrollBars>(settingDefaultInteger(Setting::GridsScrollBars));
    look.homeEnd = static_cast<HomeEndKeys>(settingDefaultInteger(Setting::GridsHomeEndKey));
    look.scrollHints = static_cast<GridScrollHints>(settingDefaultInteger(Setting::GridsScrollHints));
    look.look = static_cast<GridLook>(settingDefaultInteger(Setting::GridsLook));
    look.defaultRowHeight = settingDefaultInteger(Setting::GridsDefaultRowHeight);
    look.fixedRowHeight = settingDefaultInteger(Setting::GridsFixedRowHeight);
    return look;
}

// Two kinds of read are mixed here on purpose: those given a value from current fall back to the
// look in use, and the others leave the default to the schema. Moving a setting from one kind to
// the other changes what a user sees who never stored it.
GridAppearance readGridAppearance(const SettingsStore& store, const GridAppearance& current) {
    GridAppearance look = current;
    look.selectionColour = readSettingInteger(store, Setting::ColorsGridSelColor);
    look.selectionColourTo = readSettingInteger(store, Setting::ColorsGridSelColorTo);
    look.background = readSettingInteger(store, Setting::ColorsGridBackground);
    look.activeRowColour = readSettingInteger(store, Setting::ColorsGridActiveRow, current.activeRowColour);
    look.selectedTextColour = readSettingInteger(store, Setting::ColorsGridSelTextColor);
    look.hintColour = readSettingInteger(store, Setting::ColorsGridHintColor);
    look.lineColour = readSettingInteger(store, Setting::ColorsGridLineColor, current.lineColour);
    look.bands = readSettingBool(store, Setting::ColorsGridBands);
    look.bandPrimary = readSettingInteger(store, Setting::ColorsBandsPrimaryColor, current.bandPrimary);
    look.bandSecondary = readSettingInteger(store, Setting::ColorsBandsSecondaryColor);
    // The last argument is the number of entries in the enum and has to grow with it, or a newly
    // added choice would be stored but read back as the default.
    look.pictureCells = readChoice<PictureCells>(store, Setting::ColorsBitmapCells, 3);
    look.pictureDisplay = readChoice<PictureDisplay>(store, Setting::ColorsBitmapDisplay, 2);
    look.cellsFont = readFont(store, kCellsFont, current.cellsFont, false);
    // Only this font keeps its current styles when the stored style is empty.
    look.fixedFont = readFont(store, kFixedFont, current.fixedFont, true);
    look.scrollBars = readChoice<GridScrollBars>(store, Setting::GridsScrollBars, 4);
    // Every index but the first goes to the first and last row.
    look.homeEnd = readSettingInteger(store, Setting::GridsHomeEndKey) == 0 ? HomeEndKeys::FirstLastColumn
                                                                            : HomeEndKeys::FirstLastRow;
    look.scrollHints = readChoice<GridScrollHints>(store, Setting::GridsScrollHints, 4);
    look.look = readChoice<GridLook>(store, Setting::GridsLook, 4);
    look.defaultRowHeight = readRowHeight(store, Setting::GridsDefaultRowHeight);
    look.fixedRowHeight = readRowHeight(store, Setting::GridsFixedRowHeight);
    return look;
}

// Writes every field, including those that still equal their defaults, so a later change of a
// default in the schema does not reach a store saved here.
void writeGridAppearance(SettingsStore& store, const GridAppearance& look) {
    writeSettingInteger(store, Setting::ColorsGridSelColor, look.selectionColour);
    writeSettingInteger(store, Setting::ColorsGridSelColorTo, look.selectionColourTo);
    writeSettingInteger(store, Setting::ColorsGridBackground, look.background);
    writeSettingInteger(store, Setting::ColorsGridActiveRow, look.activeRowColour);
    writeSettingInteger(store, Setting::ColorsGridSelTextColor, look.selectedTextColour);
    writeSettingInteger(store, Setting::ColorsGridHintColor, look.hintColour);
    writeSettingInteger(store, Setting::ColorsGridLineColor, look.lineColour);
    writeSettingBool(store, Setting::ColorsGridBands, look.bands);
    writeSettingInteger(store, Setting::ColorsBandsPrimaryColor, look.bandPrimary);
    writeSettingInteger(store, Setting::ColorsBandsSecondaryColor, look.bandSecondary);
    // The drop-downs are stored as the enum's number, which readChoice checks against the entry
    // count on the way back.
    writeSettingInteger(store, Setting::ColorsBitmapCells, static_cast<int32_t>(look.pictureCells));
    writeSettingInteger(store, Setting::ColorsBitmapDisplay, static_cast<int32_t>(look.pictureDisplay));
    writeFont(store, kCellsFont, look.cellsFont);
    writeFont(store, kFixedFont, look.fixedFont);
    writeSettingInteger(store, Setting::GridsScrollBars, static_cast<int32_t>(look.scrollBars));
    writeSettingInteger(store, Setting::GridsHomeEndKey, static_cast<int32_t>(look.homeEnd));
    writeSettingInteger(store, Setting::GridsScrollHints, static_cast<int32_t>(look.scrollHints));
    writeSettingInteger(store, Setting::GridsLook, static_cast<int32_t>(look.look));
    // Heights are written unchecked; one outside 1 to 255 comes back from readRowHeight as the
    // default.
    writeSettingInteger(store, Setting::GridsDefaultRowHeight, look.defaultRowHeight);
    writeSettingInteger(store, Setting::GridsFixedRowHeight, look.fixedRowHeight);
}

}  // namespace sv
