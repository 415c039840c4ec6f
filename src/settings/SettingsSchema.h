#pragma once
// Every setting the program keeps in its settings store: section, value name,
// kind and the default of its start-up reader, in one table. Code reads and
// writes settings through these accessors so that names and defaults live in
// one place.
//
// Each audio file type has a setting in sections "ColorHG", "NewCatalog" and
// "AddItems", named and defaulted by its row (formats/dispatch/FileTypes). Each
// section's run of them takes the ids `...FirstFileType` to `...LastFileType`
// in `AudioFileType` order; settings/FileTypeSettings gives a type's own.
// In the same way each tag kind with a row has its row colour in section
// "TagEdit" (ids `TagEditFirstKindColor` to `TagEditLastKindColor`, in TagKind
// order), named and defaulted by its row (formats/dispatch/TagKindRows);
// settings/TagKindSettings gives a kind's own.
//
// Not in the table: section `Recent` (kRecentSection), whose value names are
// catalog paths, read and written through the store itself.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/dispatch/AudioFileTypes.h"
#include "formats/records/FileTags.h"
#include "settings/SettingsStore.h"

namespace sv {

enum class SettingKind : uint8_t {
    Text,
    Integer,
    Boolean,
    Colour,  // 0x00BBGGRR as a signed integer; system colours are negative
    // A size or offset in pixels across (Width) or down (Height) the desktop,
    // stored as an integer and read only with readSettingSize.
    Width,
    Height,
};

// Each name is the section followed by the value name.
enum class Setting : uint16_t {
    // General
    GeneralLanguage,
    GeneralProgramStyle,
    GeneralGridStyle,
    GeneralOnStartup,
    GeneralRecent,
    GeneralRecoveryOf,
    GeneralSaveRecent,
    GeneralCheckUpdates,
    GeneralUpdateServer,
    GeneralAssociate,
    GeneralRemoveSpaces,
    GeneralShowSysTray,
    GeneralShowTaskBar,
    GeneralWinAmp,
    GeneralWMP,
    GeneralAIMP,
    GeneralGroupPanelWidth,
    GeneralGroupPanelHeight,
    GeneralGroups,
    GeneralToolBar,
    GeneralStatusBar,
    GeneralPlayer,
    GeneralSearchFooter,
    GeneralFooterAutoSearch,
    GeneralFooterSearchActiveCol,
    GeneralFooterSearchShowMatchCase,
    GeneralGridActivePage,
    GeneralViewStyleList,
    // ToolBar
    ToolBarButtonsText,
    // Player
    PlayerAjustToPlayer,
    PlayerVolume,
    PlayerWinampVolume,
    PlayerPlaylistVisible,
    PlayerRemainingTime,
    PlayerShuffle,
    PlayerRepeat,
    PlayerNotifycation,
    PlayerPanelWidth,
    PlayerAlwaysShow,
    PlayerMSTimeFormat,
    // CDDB
    CDDBAddress,
    CDDBMailAddr,
    CDDBMailExt,
    CDDBDriveIndex,
    CDDBShowHint,
    // ColorHG
    ColorHGEnabled,
    ColorHGFirstFileType,
    ColorHGLastFileType = ColorHGFirstFileType + AudioFileTypeCount - 1,
    // FNameTag
    FNameTagDelSpacesAuto,
    FNameTagReadID3v1,
    FNameTagReadID3v2,
    FNameTagSaveID3v1,
    FNameTagSaveID3v2,
    FNameTagRepaceEmpty,
    FNameTagClearGrid,
    FNameTagRefreshInCatalog,
    FNameTagTemplatesCount,
    FNameTagActivePageTag,
    FNameTagTemplate,
    // TagFName
    TagFNameDelSpacesAuto,
    TagFNameReadID3v1,
    TagFNameReadID3v2,
    TagFNameApplyToExt,
    TagFNameShowPath,
    TagFNameShowTags,
    TagFNameRefreshInCatalog,
    TagFNameColorHightlighting,
    TagFNameChSuccessful,
    TagFNameChError,
    TagFNameTemplatesCount,
    TagFNameTemplate,
    TagFNameTagsWidth,
    // TagEdit
    TagEditPanelHeight,
    TagEditID3v2Width,
    TagEditTabIndex,
    TagEditDelSpacesAuto,
    TagEditSaveID3v1,
    TagEditSaveID3v2,
    TagEditClearGrid,
    TagEditRefreshInCatalog,
    TagEditSynchronizePositions,
    TagEditColorHightlighting,
    TagEditFirstKindColor,
    TagEditLastKindColor = TagEditFirstKindColor + TagKindRowCount - 1,
    TagEditID3v1Edit,
    TagEditID3v2Edit,
    TagEditImageLyrics,
    TagEditImageAnimate,
    // Colors
    ColorsGridSelColor,
    ColorsGridSelColorTo,
    ColorsGridBackground,
    ColorsGridActiveRow,
    ColorsGridSelTextColor,
    ColorsGridHintColor,
    ColorsGridLineColor,
    ColorsGridBands,
    ColorsBandsPrimaryColor,
    ColorsBandsSecondaryColor,
    ColorsPictureBackground,
    ColorsBitmap,
    ColorsBitmapPosLeft,
    ColorsBitmapPosTop,
    ColorsBitmapCells,
    ColorsBitmapDisplay,
    // Fonts
    FontsGridCellsFontColor,
    FontsGridCellsFontName,
    FontsGridCellsFontSize,
    FontsGridCellsFontCharset,
    FontsGridCellsFontStyle,
    FontsGridFixedCellsFontColor,
    FontsGridFixedCellsFontName,
    FontsGridFixedCellsFontSize,
    FontsGridFixedCellsFontCharset,
    FontsGridFixedCellsFontStyle,
    // Grids
    GridsActiveRowShow,
    GridsSizeHeightWhileTyping,
    GridsSizeWidthWhileTyping,
    GridsWordWrap,
    GridsShowSel,
    GridsSelRect,
    GridsSelResize,
    GridsVertLine,
    GridsHorzLine,
    GridsHintShowSizing,
    GridsHintShowLargeText,
    GridsHintShowCells,
    GridsHideFocusRect,
    GridsCurWalk,
    GridsDblClick,
    GridsEnterKeyPress,
    GridsScrollBars,
    GridsHomeEndKey,
    GridsScrollHints,
    GridsLook,
    GridsDefaultRowHeight,
    GridsFixedRowHeight,
    // Find
    FindCount,
    FindWholeWord,
    FindMatchCase,
    FindFileName,
    FindArtist,
    FindTitle,
    FindAlbum,
    FindComment,
    FindLyrics,
    FindComposer,
    FindURL,
    FindOrigArtist,
    FindCopyright,
    FindEncoded,
    FindImgComment,
    FindUserField,
    FindImage,
    // DupFinder
    DupFinderArtist,
    DupFinderTitle,
    DupFinderAlbum,
    DupFinderYear,
    DupFinderGenre,
    DupFinderBitrate,
    DupFinderFrequency,
    DupFinderDuration,
    DupFinderFileName,
    DupFinderFileSize,
    // NewCatalog
    NewCatalogPathsCount,
    NewCatalogIncludeSubdirs,
    NewCatalogScanComputer,
    NewCatalogFirstFileType,
    NewCatalogLastFileType = NewCatalogFirstFileType + AudioFileTypeCount - 1,
    // AddItems
    AddItemsAddToEnd,
    AddItemsFirstFileType,
    AddItemsLastFileType = AddItemsFirstFileType + AudioFileTypeCount - 1,
    // DelSpaces
    DelSpacesBetweenWords,
    DelSpacesDeleteFrom,
    // ReplaceSymbols
    ReplaceSymbolsCaseSens,
    ReplaceSymbolsCount,
    // Positions
    PositionsCatalogMaximized,
    PositionsCatalogLeft,
    PositionsCatalogTop,
    PositionsCatalogWidth,
    PositionsCatalogHeight,
    PositionsTagEditMaximized,
    PositionsTagEditLeft,
    PositionsTagEditTop,
    PositionsTagEditWidth,
    PositionsTagEditHeight,
    PositionsTagFNameMaximized,
    PositionsTagFNameLeft,
    PositionsTagFNameTop,
    PositionsTagFNameWidth,
    PositionsTagFNameHeight,
    PositionsFNameTagMaximized,
    PositionsFNameTagLeft,
    PositionsFNameTagTop,
    PositionsFNameTagWidth,
    PositionsFNameTagHeight,
    PositionsFindMaximized,
    PositionsFindLeft,
    PositionsFindTop,
    PositionsFindWidth,
    PositionsFindHeight,
    PositionsDupFinderMaximized,
    PositionsDupFinderLeft,
    PositionsDupFinderTop,
    PositionsDupFinderWidth,
    PositionsDupFinderHeight,
    NumberOfSettings  // not a setting: the size of the table
};

struct SettingSpec {
    Setting id;
    std::string_view section;
    std::string_view name;
    SettingKind kind;
    std::string_view defaultText;  // as stored: "174", "1", "-2147483624"
    // For a count that drives a loop or a grid size: reads are clamped to
    // 0..maxCount and to the entries its section holds. 0 for every other setting.
    int32_t maxCount = 0;
    // The reading site computes the default (a window centred on the screen,
    // a swatch's current colour, a font's charset); defaultText is only the
    // design value. Read these with the overloads that take a default.
    bool defaultFromSite = false;
    // A colour that lives only during a run: reads give the default, writes
    // store nothing, so every run starts from the default.
    bool stored = true;
};

std::span<const SettingSpec> allSettings();
const SettingSpec& settingSpec(Setting setting);
// The stored default of an integer, boolean or colour setting as a number.
int32_t settingDefaultInteger(Setting setting);

// Reads and writes check the setting's kind and throw std::logic_error on a
// mismatch (Colour goes with the integer calls).
std::string readSettingText(const SettingsStore& store, Setting setting);
std::string readSettingText(const SettingsStore& store, Setting setting, std::string_view siteDefault);
int32_t readSettingInteger(const SettingsStore& store, Setting setting);
int32_t readSettingInteger(const SettingsStore& store, Setting setting, int32_t siteDefault);
bool readSettingBool(const SettingsStore& store, Setting setting);
// A Width or Height setting; a stored size beyond the desktop that way (or
// below 0) is no size the program had, and reads as the default.
int32_t readSettingSize(const SettingsStore& store, Setting setting, DesktopExtent desktop);
int32_t readSettingSize(const SettingsStore& store, Setting setting, DesktopExtent desktop,
                        int32_t siteDefault);

// The language the user chose: `GeneralLanguage`, where a missing or empty value is English.
std::string readChosenLanguage(const SettingsStore& store);

void writeSettingText(SettingsStore& store, Setting setting, std::string_view value);
void writeSettingInteger(SettingsStore& store, Setting setting, int32_t value);
void writeSettingBool(SettingsStore& store, Setting setting, bool value);

// Lists kept as numbered values: entry n is the value named prefix + n.
enum class SettingList : uint8_t {
    // Columns "0".."22": a catalog column is shown. When the section is missing
    // altogether the reader shows the columns a first run shows.
    VisibleColumns,
    FindHistory,        // Find "0".."9"
    ScanFolders,        // NewCatalog "0".."9"
    FNameTagTemplates,  // FNameTag "0", "1", ...
    TagFNameTemplates,  // TagFName "0", "1", ...
    ReplaceFind,        // ReplaceSymbols "find0", "find1", ...
    ReplaceWith,        // ReplaceSymbols "replace0", "replace1", ...
    NumberOfLists       // not a list
};

// The entries of VisibleColumns: one per catalog column the chooser lists.
inline constexpr int32_t CatalogColumnsInChooser = 23;

struct SettingListSpec {
    SettingList id;
    std::string_view section;
    std::string_view prefix;
    SettingKind kind;
    std::string_view defaultText;
    std::optional<Setting> count;  // the value that counts the entries, if any
    int32_t fixedLength;           // the number of entries of a list without a count
};

const SettingListSpec& settingListSpec(SettingList list);

std::string settingListValueName(SettingList list, int index);
// The number of entries to read back: the list's count clamped to what the
// program ever writes and to one past the last entry the section holds, or the
// fixed length of a list without a count.
int readSettingListLength(const SettingsStore& store, SettingList list);
std::string readSettingListText(const SettingsStore& store, SettingList list, int index);
bool readSettingListBool(const SettingsStore& store, SettingList list, int index);
void writeSettingListText(SettingsStore& store, SettingList list, int index, std::string_view value);
void writeSettingListBool(SettingsStore& store, SettingList list, int index, bool value);

// The windows whose bounds are kept in section "Positions", in the order they
// are written; each value name is the prefix + "Maximized", "Left", ...
struct WindowPositionSettings {
    std::string_view prefix;
    Setting maximized, left, top, width, height;
};
extern const std::array<WindowPositionSettings, 6> kWindowPositions;

// Grids that keep their column widths in a section of their own.
enum class ColumnWidthGrid : uint8_t {
    Catalog,  // the catalog grid and its master copy
    TagEdit,
    TagEditV1,
    Find,
    DupFinder,
    FNameTag1,
    FNameTag2,
    TagFName1,
    TagFName2,
};
inline constexpr std::array<std::string_view, 9> kColumnWidthSections = {
    "CatalogColSizes",   "TagEditColSizes",   "TagEditColSizesV1", "FindColSizes",      "DupFinderColSizes",
    "FNameTagColSizes1", "FNameTagColSizes2", "TagFNameColSizes1", "TagFNameColSizes2",
};
constexpr std::string_view columnWidthSection(ColumnWidthGrid grid) {
    return kColumnWidthSections[static_cast<size_t>(grid)];
}

// The program and grid styles; `GeneralProgramStyle` and `GeneralGridStyle`
// store an index into this list, so its order is part of the stored format.
inline constexpr std::array<std::string_view, 12> kStyleNames = {
    "Office 2003 - Blue",   "Office 2003 - Olive",    "Office 2003 - Silver",
    "Office 2007 - Luna",   "Office 2007 - Obsidian", "Office 2007 - Silver",
    "Windows XP - Classic", "Windows Vista",          "Windows 7",
    "Office 2010 - Blue",   "Office 2010 - Silver",   "Office 2010 - Black",
};

}  // namespace sv
