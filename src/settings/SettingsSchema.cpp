/*
 * Describes the settings by section, name, kind and default in one table indexed by setting id,
 * and does the typed reads and writes of a SettingsStore through it. The table is built on first
 * use by merging the fixed rows with runs generated from the file type and tag kind rows;
 * compile-time checks hold the fixed rows and the lists to the order of their enums. The typed
 * accessors check the kind first and throw std::logic_error on a mismatch, then pass section and
 * name on to the store. Stored counts of numbered lists are cut to the entries their section
 * holds.
 */
#include "settings/SettingsSchema.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/TagKindRows.h"
#include "platform/TextCase.h"

namespace sv {
namespace {

// Most entries the program writes to its bounded lists.
constexpr int32_t kFindHistoryLength = 10;
constexpr int32_t kScanFolderListLength = 10;
// The pattern lists and the replacement table grow without a limit of their
// own; a stored count beyond these is not something the program wrote.
constexpr int32_t kMostPatterns = 1000;
constexpr int32_t kMostReplacementPairs = 1000;

// Rows stand in the order of the Setting enum, because settingSpec finds a row by position; ids of
// the generated runs have no row here. A new setting therefore needs its enum value and its row at
// the same place. Defaults are text whatever the kind: a Boolean is on for "1" alone, and colours
// are decimal, 13434828 being 0xCCFFCC. A system colour is written as a negative number, since
// 0x80000018 fits a signed 32-bit value only as -2147483624.
constexpr SettingSpec kSettings[] = {
    // General
    // Empty counts as "English" (readChosenLanguage).
    {Setting::GeneralLanguage, "General", "Language", SettingKind::Text, ""},
    {Setting::GeneralProgramStyle, "General", "ProgramStyle", SettingKind::Integer, "4"},
    {Setting::GeneralGridStyle, "General", "GridStyle", SettingKind::Integer, "4"},
    {Setting::GeneralOnStartup, "General", "OnStartup", SettingKind::Integer, "1"},
    // The marker of "no catalog to reopen".
    {Setting::GeneralRecent, "General", "Recent", SettingKind::Text, "?none"},
    // The catalog whose unsaved rows the recovery copy in the data folder holds;
    // empty for a catalog that had no file yet.
    {Setting::GeneralRecoveryOf, "General", "RecoveryOf", SettingKind::Text, ""},
    {Setting::GeneralSaveRecent, "General", "SaveRecent", SettingKind::Boolean, "1"},
    {Setting::GeneralCheckUpdates, "General", "CheckUpdates", SettingKind::Boolean, "0"},
    // The web server the update check asks for the newest version.
    {Setting::GeneralUpdateServer, "General", "UpdateServer", SettingKind::Text,
     "https://sonvela.example.org"},
    {Setting::GeneralAssociate, "General", "Associate", SettingKind::Boolean, "1"},
    {Setting::GeneralRemoveSpaces, "General", "RemoveSpaces", SettingKind::Boolean, "0"},
    {Setting::GeneralShowSysTray, "General", "ShowSysTray", SettingKind::Boolean, "0"},
    {Setting::GeneralShowTaskBar, "General", "ShowTaskBar", SettingKind::Boolean, "1"},
    // No such player is installed here by default: empty means not configured.
    {Setting::GeneralWinAmp, "General", "WinAmp", SettingKind::Text, ""},
    {Setting::GeneralWMP, "General", "WMP", SettingKind::Text, ""},
    {Setting::GeneralAIMP, "General", "AIMP", SettingKind::Text, ""},
    {Setting::GeneralGroupPanelWidth, "General", "GroupPanelWidth", SettingKind::Width, "174"},
    {Setting::GeneralGroupPanelHeight, "General", "GroupPanelHeight", SettingKind::Height, "175"},
    {Setting::GeneralGroups, "General", "Groups", SettingKind::Boolean, "1"},
    {Setting::GeneralToolBar, "General", "ToolBar", SettingKind::Boolean, "1"},
    {Setting::GeneralStatusBar, "General", "StatusBar", SettingKind::Boolean, "1"},
    {Setting::GeneralPlayer, "General", "Player", SettingKind::Boolean, "1"},
    {Setting::GeneralSearchFooter, "General", "SearchFooter", SettingKind::Boolean, "0"},
    {Setting::GeneralFooterAutoSearch, "General", "FooterAutoSearch", SettingKind::Boolean, "0"},
    {Setting::GeneralFooterSearchActiveCol, "General", "FooterSearchActiveCol", SettingKind::Boolean, "0"},
    {Setting::GeneralFooterSearchShowMatchCase, "General", "FooterSearchShowMatchCase", SettingKind::Boolean,
     "0"},
    {Setting::GeneralGridActivePage, "General", "GridActivePage", SettingKind::Boolean, "1"},
    {Setting::GeneralViewStyleList, "General", "ViewStyleList", SettingKind::Boolean, "1"},
    // ToolBar
    {Setting::ToolBarButtonsText, "ToolBar", "ButtonsText", SettingKind::Integer, "1"},
    // Player
    {Setting::PlayerAjustToPlayer, "Player", "AjustToPlayer", SettingKind::Integer, "0"},
    {Setting::PlayerVolume, "Player", "Volume", SettingKind::Integer, "51"},
    {Setting::PlayerWinampVolume, "Player", "WinampVolume", SettingKind::Integer, "51"},
    {Setting::PlayerPlaylistVisible, "Player", "PlaylistVisible", SettingKind::Boolean, "0"},
    {Setting::PlayerRemainingTime, "Player", "RemainingTime", SettingKind::Boolean, "0"},
    {Setting::PlayerShuffle, "Player", "Shuffle", SettingKind::Boolean, "0"},
    {Setting::PlayerRepeat, "Player", "Repeat", SettingKind::Boolean, "0"},
    {Setting::PlayerNotifycation, "Player", "Notifycation", SettingKind::Boolean, "1"},
    {Setting::PlayerPanelWidth, "Player", "PanelWidth", SettingKind::Width, "150"},
    {Setting::PlayerAlwaysShow, "Player", "AlwaysShow", SettingKind::Boolean, "1"},
    {Setting::PlayerMSTimeFormat, "Player", "MSTimeFormat", SettingKind::Boolean, "0"},
    // CDDB
    // A free CD database server.
    {Setting::CDDBAddress, "CDDB", "Address", SettingKind::Text, "gnudb.gnudb.org"},
    {Setting::CDDBMailAddr, "CDDB", "MailAddr", SettingKind::Text, ""},
    {Setting::CDDBMailExt, "CDDB", "MailExt", SettingKind::Text, ""},
    {Setting::CDDBDriveIndex, "CDDB", "DriveIndex", SettingKind::Integer, "-1"},
    {Setting::CDDBShowHint, "CDDB", "ShowHint", SettingKind::Boolean, "0"},
    // ColorHG
    {Setting::ColorHGEnabled, "ColorHG", "Enabled", SettingKind::Boolean, "0"},
    // Then one per file type (kFileTypeRuns).
    // FNameTag
    {Setting::FNameTagDelSpacesAuto, "FNameTag", "DelSpacesAuto", SettingKind::Boolean, "1"},
    {Setting::FNameTagReadID3v1, "FNameTag", "ReadID3v1", SettingKind::Boolean, "1"},
    {Setting::FNameTagReadID3v2, "FNameTag", "ReadID3v2", SettingKind::Boolean, "1"},
    {Setting::FNameTagSaveID3v1, "FNameTag", "SaveID3v1", SettingKind::Boolean, "1"},
    {Setting::FNameTagSaveID3v2, "FNameTag", "SaveID3v2", SettingKind::Boolean, "1"},
    {Setting::FNameTagRepaceEmpty, "FNameTag", "RepaceEmpty", SettingKind::Boolean, "0"},
    {Setting::FNameTagClearGrid, "FNameTag", "ClearGrid", SettingKind::Boolean, "1"},
    {Setting::FNameTagRefreshInCatalog, "FNameTag", "RefreshInCatalog", SettingKind::Boolean, "1"},
    {Setting::FNameTagTemplatesCount, "FNameTag", "TemplatesCount", SettingKind::Integer, "0", kMostPatterns},
    {Setting::FNameTagActivePageTag, "FNameTag", "ActivePageTag", SettingKind::Integer, "0"},
    {Setting::FNameTagTemplate, "FNameTag", "Template", SettingKind::Text, "%ARTIST - %TITLE"},
    // TagFName
    {Setting::TagFNameDelSpacesAuto, "TagFName", "DelSpacesAuto", SettingKind::Boolean, "1"},
    {Setting::TagFNameReadID3v1, "TagFName", "ReadID3v1", SettingKind::Boolean, "0"},
    {Setting::TagFNameReadID3v2, "TagFName", "ReadID3v2", SettingKind::Boolean, "0"},
    {Setting::TagFNameApplyToExt, "TagFName", "ApplyToExt", SettingKind::Boolean, "0"},
    {Setting::TagFNameShowPath, "TagFName", "ShowPath", SettingKind::Boolean, "1"},
    {Setting::TagFNameShowTags, "TagFName", "ShowTags", SettingKind::Boolean, "0"},
    {Setting::TagFNameRefreshInCatalog, "TagFName", "RefreshInCatalog", SettingKind::Boolean, "1"},
    {Setting::TagFNameColorHightlighting, "TagFName", "ColorHightlighting", SettingKind::Boolean, "1"},
    {Setting::TagFNameChSuccessful, "TagFName", "chSuccessful", SettingKind::Colour, "13434828"},
    {Setting::TagFNameChError, "TagFName", "chError", SettingKind::Colour, "10079487"},
    {Setting::TagFNameTemplatesCount, "TagFName", "TemplatesCount", SettingKind::Integer, "0", kMostPatterns},
    {Setting::TagFNameTemplate, "TagFName", "Template", SettingKind::Text, "%ARTIST - %TITLE"},
    {Setting::TagFNameTagsWidth, "TagFName", "TagsWidth", SettingKind::Width, "315"},
    // TagEdit
    {Setting::TagEditPanelHeight, "TagEdit", "PanelHeight", SettingKind::Height, "305"},
    {Setting::TagEditID3v2Width, "TagEdit", "ID3v2Width", SettingKind::Width, "321"},
    {Setting::TagEditTabIndex, "TagEdit", "TabIndex", SettingKind::Integer, "1"},
    {Setting::TagEditDelSpacesAuto, "TagEdit", "DelSpacesAuto", SettingKind::Boolean, "1"},
    {Setting::TagEditSaveID3v1, "TagEdit", "SaveID3v1", SettingKind::Boolean, "1"},
    {Setting::TagEditSaveID3v2, "TagEdit", "SaveID3v2", SettingKind::Boolean, "1"},
    {Setting::TagEditClearGrid, "TagEdit", "ClearGrid", SettingKind::Boolean, "1"},
    {Setting::TagEditRefreshInCatalog, "TagEdit", "RefreshInCatalog", SettingKind::Boolean, "1"},
    {Setting::TagEditSynchronizePositions, "TagEdit", "SynchronizePositions", SettingKind::Boolean, "0"},
    {Setting::TagEditColorHightlighting, "TagEdit", "ColorHightlighting", SettingKind::Boolean, "1"},
    // Then one per tag kind (the kinds' run).
    {Setting::TagEditID3v1Edit, "TagEdit", "ID3v1Edit", SettingKind::Boolean, "1"},
    {Setting::TagEditID3v2Edit, "TagEdit", "ID3v2Edit", SettingKind::Boolean, "1"},
    {Setting::TagEditImageLyrics, "TagEdit", "ImageLyrics", SettingKind::Boolean, "1"},
    {Setting::TagEditImageAnimate, "TagEdit", "ImageAnimate", SettingKind::Boolean, "1"},
    // Colors
    {Setting::ColorsGridSelColor, "Colors", "GridSelColor", SettingKind::Colour, "9758459"},
    {Setting::ColorsGridSelColorTo, "Colors", "GridSelColorTo", SettingKind::Colour, "1414638"},
    {Setting::ColorsGridBackground, "Colors", "GridBackground", SettingKind::Colour, "16777215"},
    {Setting::ColorsGridActiveRow, "Colors", "GridActiveRow", SettingKind::Colour, "13156791", 0, true},
    {Setting::ColorsGridSelTextColor, "Colors", "GridSelTextColor", SettingKind::Colour, "0"},
    {Setting::ColorsGridHintColor, "Colors", "GridHintColor", SettingKind::Colour, "-2147483624"},
    {Setting::ColorsGridLineColor, "Colors", "GridLineColor", SettingKind::Colour, "13682877", 0, true},
    {Setting::ColorsGridBands, "Colors", "GridBands", SettingKind::Boolean, "1"},
    {Setting::ColorsBandsPrimaryColor, "Colors", "BandsPrimaryColor", SettingKind::Colour, "16248808", 0,
     true},
    {Setting::ColorsBandsSecondaryColor, "Colors", "BandsSecondaryColor", SettingKind::Colour, "16777215"},
    {Setting::ColorsPictureBackground, "Colors", "PictureBackground", SettingKind::Boolean, "0"},
    {Setting::ColorsBitmap, "Colors", "Bitmap", SettingKind::Text, ""},
    {Setting::ColorsBitmapPosLeft, "Colors", "BitmapPosLeft", SettingKind::Width, "0"},
    {Setting::ColorsBitmapPosTop, "Colors", "BitmapPosTop", SettingKind::Height, "0"},
    {Setting::ColorsBitmapCells, "Colors", "BitmapCells", SettingKind::Integer, "2"},
    {Setting::ColorsBitmapDisplay, "Colors", "BitmapDisplay", SettingKind::Integer, "1"},
    // Fonts
    {Setting::FontsGridCellsFontColor, "Fonts", "GridCellsFontColor", SettingKind::Colour, "0"},
    {Setting::FontsGridCellsFontName, "Fonts", "GridCellsFontName", SettingKind::Text, "Tahoma"},
    {Setting::FontsGridCellsFontSize, "Fonts", "GridCellsFontSize", SettingKind::Integer, "8"},
    {Setting::FontsGridCellsFontCharset, "Fonts", "GridCellsFontCharset", SettingKind::Integer, "1", 0, true},
    {Setting::FontsGridCellsFontStyle, "Fonts", "GridCellsFontStyle", SettingKind::Text, ""},
    {Setting::FontsGridFixedCellsFontColor, "Fonts", "GridFixedCellsFontColor", SettingKind::Colour, "0"},
    {Setting::FontsGridFixedCellsFontName, "Fonts", "GridFixedCellsFontName", SettingKind::Text, "Tahoma"},
    {Setting::FontsGridFixedCellsFontSize, "Fonts", "GridFixedCellsFontSize", SettingKind::Integer, "8"},
    {Setting::FontsGridFixedCellsFontCharset, "Fonts", "GridFixedCellsFontCharset", SettingKind::Integer, "1",
     0, true},
    {Setting::FontsGridFixedCellsFontStyle, "Fonts", "GridFixedCellsFontStyle", SettingKind::Text, ""},
    // Grids
    {Setting::GridsActiveRowShow, "Grids", "ActiveRowShow", SettingKind::Boolean, "0"},
    {Setting::GridsSizeHeightWhileTyping, "Grids", "SizeHeightWhileTyping", SettingKind::Boolean, "0"},
    {Setting::GridsSizeWidthWhileTyping, "Grids", "SizeWidthWhileTyping", SettingKind::Boolean, "0"},
    {Setting::GridsWordWrap, "Grids", "WordWrap", SettingKind::Boolean, "0"},
    {Setting::GridsShowSel, "Grids", "ShowSel", SettingKind::Boolean, "1"},
    {Setting::GridsSelRect, "Grids", "SelRect", SettingKind::Boolean, "0"},
    {Setting::GridsSelResize, "Grids", "SelResize", SettingKind::Boolean, "0"},
    {Setting::GridsVertLine, "Grids", "VertLine", SettingKind::Boolean, "1"},
    {Setting::GridsHorzLine, "Grids", "HorzLine", SettingKind::Boolean, "0"},
    {Setting::GridsHintShowSizing, "Grids", "HintShowSizing", SettingKind::Boolean, "1"},
    {Setting::GridsHintShowLargeText, "Grids", "HintShowLargeText", SettingKind::Boolean, "1"},
    {Setting::GridsHintShowCells, "Grids", "HintShowCells", SettingKind::Boolean, "0"},
    {Setting::GridsHideFocusRect, "Grids", "HideFocusRect", SettingKind::Boolean, "1"},
    {Setting::GridsCurWalk, "Grids", "CurWalk", SettingKind::Boolean, "0"},
    {Setting::GridsDblClick, "Grids", "DblClick", SettingKind::Integer, "1"},
    {Setting::GridsEnterKeyPress, "Grids", "EnterKeyPress", SettingKind::Integer, "2"},
    {Setting::GridsScrollBars, "Grids", "ScrollBars", SettingKind::Integer, "0"},
    {Setting::GridsHomeEndKey, "Grids", "HomeEndKey", SettingKind::Integer, "1"},
    {Setting::GridsScrollHints, "Grids", "ScrollHints", SettingKind::Integer, "1"},
    {Setting::GridsLook, "Grids", "Look", SettingKind::Integer, "3"},
    {Setting::GridsDefaultRowHeight, "Grids", "DefaultRowHeight", SettingKind::Integer, "19"},
    {Setting::GridsFixedRowHeight, "Grids", "FixedRowHeight", SettingKind::Integer, "20"},
    // Find
    {Setting::FindCount, "Find", "Count", SettingKind::Integer, "0", kFindHistoryLength},
    {Setting::FindWholeWord, "Find", "WholeWord", SettingKind::Boolean, "0"},
    {Setting::FindMatchCase, "Find", "MatchCase", SettingKind::Boolean, "0"},
    {Setting::FindFileName, "Find", "FileName", SettingKind::Boolean, "1"},
    {Setting::FindArtist, "Find", "Artist", SettingKind::Boolean, "1"},
    {Setting::FindTitle, "Find", "Title", SettingKind::Boolean, "1"},
    {Setting::FindAlbum, "Find", "Album", SettingKind::Boolean, "1"},
    {Setting::FindComment, "Find", "Comment", SettingKind::Boolean, "1"},
    {Setting::FindLyrics, "Find", "Lyrics", SettingKind::Boolean, "0"},
    {Setting::FindComposer, "Find", "Composer", SettingKind::Boolean, "0"},
    {Setting::FindURL, "Find", "URL", SettingKind::Boolean, "0"},
    {Setting::FindOrigArtist, "Find", "OrigArtist", SettingKind::Boolean, "0"},
    {Setting::FindCopyright, "Find", "Copyright", SettingKind::Boolean, "0"},
    {Setting::FindEncoded, "Find", "Encoded", SettingKind::Boolean, "0"},
    {Setting::FindImgComment, "Find", "ImgComment", SettingKind::Boolean, "0"},
    {Setting::FindUserField, "Find", "UserField", SettingKind::Boolean, "0"},
    {Setting::FindImage, "Find", "Image", SettingKind::Boolean, "0"},
    // DupFinder
    {Setting::DupFinderArtist, "DupFinder", "Artist", SettingKind::Boolean, "0"},
    {Setting::DupFinderTitle, "DupFinder", "Title", SettingKind::Boolean, "0"},
    {Setting::DupFinderAlbum, "DupFinder", "Album", SettingKind::Boolean, "0"},
    {Setting::DupFinderYear, "DupFinder", "Year", SettingKind::Boolean, "0"},
    {Setting::DupFinderGenre, "DupFinder", "Genre", SettingKind::Boolean, "0"},
    {Setting::DupFinderBitrate, "DupFinder", "Bitrate", SettingKind::Boolean, "0"},
    {Setting::DupFinderFrequency, "DupFinder", "Frequency", SettingKind::Boolean, "0"},
    {Setting::DupFinderDuration, "DupFinder", "Duration", SettingKind::Boolean, "0"},
    {Setting::DupFinderFileName, "DupFinder", "FileName", SettingKind::Boolean, "1"},
    {Setting::DupFinderFileSize, "DupFinder", "FileSize", SettingKind::Boolean, "1"},
    // NewCatalog
    {Setting::NewCatalogPathsCount, "NewCatalog", "PathsCount", SettingKind::Integer, "0",
     kScanFolderListLength},
    {Setting::NewCatalogIncludeSubdirs, "NewCatalog", "IncludeSubdirs", SettingKind::Boolean, "1"},
    {Setting::NewCatalogScanComputer, "NewCatalog", "ScanComputer", SettingKind::Boolean, "0"},
    // Then one per file type (kFileTypeRuns).
    // AddItems
    {Setting::AddItemsAddToEnd, "AddItems", "AddToEnd", SettingKind::Boolean, "0"},
    // Then one per file type (kFileTypeRuns).
    // DelSpaces
    {Setting::DelSpacesBetweenWords, "DelSpaces", "BetweenWords", SettingKind::Boolean, "1"},
    {Setting::DelSpacesDeleteFrom, "DelSpaces", "DeleteFrom", SettingKind::Integer, "2"},
    // ReplaceSymbols
    {Setting::ReplaceSymbolsCaseSens, "ReplaceSymbols", "CaseSens", SettingKind::Boolean, "0"},
    {Setting::ReplaceSymbolsCount, "ReplaceSymbols", "Count", SettingKind::Integer, "0",
     kMostReplacementPairs},
    // Positions
    {Setting::PositionsCatalogMaximized, "Positions", "CatalogMaximized", SettingKind::Boolean, "1"},
    {Setting::PositionsCatalogLeft, "Positions", "CatalogLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsCatalogTop, "Positions", "CatalogTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsCatalogWidth, "Positions", "CatalogWidth", SettingKind::Width, "800"},
    {Setting::PositionsCatalogHeight, "Positions", "CatalogHeight", SettingKind::Height, "600"},
    {Setting::PositionsTagEditMaximized, "Positions", "TagEditMaximized", SettingKind::Boolean, "0"},
    {Setting::PositionsTagEditLeft, "Positions", "TagEditLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsTagEditTop, "Positions", "TagEditTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsTagEditWidth, "Positions", "TagEditWidth", SettingKind::Width, "807"},
    {Setting::PositionsTagEditHeight, "Positions", "TagEditHeight", SettingKind::Height, "640"},
    {Setting::PositionsTagFNameMaximized, "Positions", "TagFNameMaximized", SettingKind::Boolean, "0"},
    {Setting::PositionsTagFNameLeft, "Positions", "TagFNameLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsTagFNameTop, "Positions", "TagFNameTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsTagFNameWidth, "Positions", "TagFNameWidth", SettingKind::Width, "700"},
    {Setting::PositionsTagFNameHeight, "Positions", "TagFNameHeight", SettingKind::Height, "550"},
    {Setting::PositionsFNameTagMaximized, "Positions", "FNameTagMaximized", SettingKind::Boolean, "0"},
    {Setting::PositionsFNameTagLeft, "Positions", "FNameTagLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsFNameTagTop, "Positions", "FNameTagTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsFNameTagWidth, "Positions", "FNameTagWidth", SettingKind::Width, "800"},
    {Setting::PositionsFNameTagHeight, "Positions", "FNameTagHeight", SettingKind::Height, "540"},
    {Setting::PositionsFindMaximized, "Positions", "FindMaximized", SettingKind::Boolean, "0"},
    {Setting::PositionsFindLeft, "Positions", "FindLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsFindTop, "Positions", "FindTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsFindWidth, "Positions", "FindWidth", SettingKind::Width, "535"},
    {Setting::PositionsFindHeight, "Positions", "FindHeight", SettingKind::Height, "450"},
    {Setting::PositionsDupFinderMaximized, "Positions", "DupFinderMaximized", SettingKind::Boolean, "0"},
    {Setting::PositionsDupFinderLeft, "Positions", "DupFinderLeft", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsDupFinderTop, "Positions", "DupFinderTop", SettingKind::Integer, "0", 0, true},
    {Setting::PositionsDupFinderWidth, "Positions", "DupFinderWidth", SettingKind::Width, "600"},
    {Setting::PositionsDupFinderHeight, "Positions", "DupFinderHeight", SettingKind::Height, "540"},
};

// Rows follow the SettingList enum, which settingListSpec uses as an index. A list with a count
// setting carries 0 as its fixed length, while VisibleColumns has no count and a length set here.
// An empty prefix means that entries are named by their number alone. The two replacement lists
// share a section and a count, so their prefixes keep find0 and replace0 apart. Prefixes have to
// be lower case, because entriesHeld compares them with lower-cased names.
constexpr SettingListSpec kLists[] = {
    {SettingList::VisibleColumns, "Columns", "", SettingKind::Boolean, "1", std::nullopt,
     CatalogColumnsInChooser},
    {SettingList::FindHistory, "Find", "", SettingKind::Text, "", Setting::FindCount, 0},
    {SettingList::ScanFolders, "NewCatalog", "", SettingKind::Text, "", Setting::NewCatalogPathsCount, 0},
    {SettingList::FNameTagTemplates, "FNameTag", "", SettingKind::Text, "", Setting::FNameTagTemplatesCount,
     0},
    {SettingList::TagFNameTemplates, "TagFName", "", SettingKind::Text, "", Setting::TagFNameTemplatesCount,
     0},
    {SettingList::ReplaceFind, "ReplaceSymbols", "find", SettingKind::Text, "", Setting::ReplaceSymbolsCount,
     0},
    {SettingList::ReplaceWith, "ReplaceSymbols", "replace", SettingKind::Text, "",
     Setting::ReplaceSymbolsCount, 0},
};

// The settings every audio file type has, one run per section in type order,
// each named and defaulted by the type's row.
struct FileTypeRun {
    // The id for the first file type; the other types take the ids right after it,
    // AudioFileTypeCount in all.
    Setting first;
    std::string_view section;
    SettingKind kind;
    // Picks the column of the type's row that holds the value name: colorKey for the colours,
    // settingKey for the two Boolean runs.
    std::string_view FileTypeRow::*name;
    bool FileTypeRow::*flagDefault;  // a Boolean run's; the Colour run's is the row's colorDefault
};
// NewCatalog and AddItems take their value names from the same column, so the section alone tells
// their settings apart.
constexpr FileTypeRun kFileTypeRuns[] = {
    {Setting::ColorHGFirstFileType, "ColorHG", SettingKind::Colour, &FileTypeRow::colorKey, nullptr},
    {Setting::NewCatalogFirstFileType, "NewCatalog", SettingKind::Boolean, &FileTypeRow::settingKey,
     &FileTypeRow::newCatalogDefault},
    {Setting::AddItemsFirstFileType, "AddItems", SettingKind::Boolean, &FileTypeRow::settingKey,
     &FileTypeRow::addItemsDefault},
};

constexpr size_t kNumberOfSettings = static_cast<size_t>(Setting::NumberOfSettings);

// Gives null for an id in the middle of a run as well, so a caller has to step over a run as a
// whole from its first id.
constexpr const FileTypeRun* runStartingAt(size_t id) {
    for (const FileTypeRun& run : kFileTypeRuns)
        if (static_cast<size_t>(run.first) == id)
            return &run;
    return nullptr;
}

// The ids of the runs filled from rows starting at `id`: a file types' run,
// the tag kinds' run, or none.
constexpr size_t rowRunLength(size_t id) {
    if (runStartingAt(id) != nullptr)
        return AudioFileTypeCount;
    // addKindColors appends one spec for each row of TagKindRows, and this length has to match it.
    // If the two differed, the settings after the run would be found under the wrong ids.
    return id == static_cast<size_t>(Setting::TagEditFirstKindColor) ? TagKindRowCount : 0;
}

// kSettings holds every id in order but those of the runs filled from rows.
constexpr bool settingsTableLeavesOnlyTheRuns() {
    // id walks the enum while the loop walks the rows. After the row of ColorHGEnabled, for
    // example, id stands on ColorHGFirstFileType, jumps over one id per file type and has to meet
    // FNameTagDelSpacesAuto, the next row. The jump is a loop because one run may start where
    // another ends.
    size_t id = 0;
    for (const SettingSpec& spec : kSettings) {
        while (rowRunLength(id) != 0) id += rowRunLength(id);
        // Compares with the current id and then moves on, so a row that is missing, doubled or out
        // of place shows up at the first id that differs.
        if (static_cast<size_t>(spec.id) != id++)
            return false;
    }
    while (rowRunLength(id) != 0) id += rowRunLength(id);
    // Catches enum values added after the last row, which the loop over the rows can't notice; id
    // would end short of the number of settings.
    return id == kNumberOfSettings;
}
// The constructor of SettingsTable relies on this: it takes the next fixed row without testing for
// the end of kSettings.
static_assert(settingsTableLeavesOnlyTheRuns());

// For tables without gaps, where position and id have to be equal from 0 on. kSettings can't use
// it because of its runs.
template <typename Spec, size_t N>
constexpr bool idsFollowTableOrder(const Spec (&table)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(table[i].id) != i)
            return false;
    return true;
}
// The size is checked as well, since a table that lacks its last rows would still be in order and
// settingListSpec would then index past its end.
static_assert(std::size(kLists) == static_cast<size_t>(SettingList::NumberOfLists) &&
              idsFollowTableOrder(kLists));

// Every setting by id: kSettings with the runs filled from the file types'
// and the tag kinds' rows.
class SettingsTable {
  public:
    SettingsTable() {
        // The default colours become text before the first spec is made, because the specs only
        // view these strings. A later assignment could change or move the characters under a view.
        for (const FileTypeRow& row : FileTypeRows())
            colorTexts_[static_cast<size_t>(row.type)] = std::to_string(row.colorDefault);
        // The slot comes from TagKindIndex and not from the position of the row; addKindColors
        // uses the same index to find the text again.
        for (const TagKindRow& row : TagKindRows())
            kindColorTexts_[TagKindIndex(row)] = std::to_string(row.colorDefault);
        // Reserving saves reallocations but leaves the size at 0, which the loop below needs as
        // its first id.
        specs_.reserve(kNumberOfSettings);
        const SettingSpec* fixed = std::begin(kSettings);
        // The size of specs_ is the id of the next setting. At each turn either a whole run is
        // appended or one fixed row is copied, so position and id stay equal to the end.
        while (specs_.size() < kNumberOfSettings) {
            // The tag kinds' run is tested for on its own because runStartingAt knows just the
            // runs of kFileTypeRuns.
            if (specs_.size() == static_cast<size_t>(Setting::TagEditFirstKindColor)) {
                addKindColors();
                continue;
            }
            const FileTypeRun* run = runStartingAt(specs_.size());
            if (run == nullptr) {
                // Fixed rows are copied in their own order; the compile-time check has shown that
                // the next one belongs to this id.
                specs_.push_back(*fixed++);
                continue;
            }
            // Ids are counted up and not derived from row.type, so FileTypeRows has to list the
            // types in the order the enum gives their settings.
            for (const FileTypeRow& row : FileTypeRows()) {
                // A null flagDefault marks the colour run. A row whose colorDefault is 255 gets
                // the text "255" there, while in a Boolean run a set flag gives "1" and a clear
                // one "0". The view stays valid in both cases: it points into colorTexts_ or at a
                // literal.
                const std::string_view defaultText =
                    run->flagDefault == nullptr ? std::string_view(colorTexts_[static_cast<size_t>(row.type)])
                                                : (row.*run->flagDefault ? "1" : "0");
                // The id is read from the size before push_back grows the vector, so it is the
                // position the new spec will take.
                specs_.push_back({static_cast<Setting>(specs_.size()), run->section, row.*run->name,
                                  run->kind, defaultText});
            }
        }
    }
    SettingsTable(const SettingsTable&) = delete;  // the specs view its texts
    // With the copies deleted the class has no implicit move either. A moved table could leave
    // views behind as well, because short strings keep their characters inside the string object.
    SettingsTable& operator=(const SettingsTable&) = delete;

    // Nothing changes specs_ after the constructor, so the span and references into it hold as
    // long as the table lives.
    std::span<const SettingSpec> specs() const { return specs_; }

  private:
    // The tag editor's row colour of each kind; a colour not kept lives only during a run.
    void addKindColors() {
        // As with the file types, the ids are counted up, so the rows have to stand in the order
        // of the enum's kind colours. colorKept decides whether readSettingInteger and
        // writeSettingInteger go to the store for this colour.
        for (const TagKindRow& row : TagKindRows())
            specs_.push_back({static_cast<Setting>(specs_.size()), "TagEdit", row.colorSetting,
                              SettingKind::Colour, kindColorTexts_[TagKindIndex(row)], 0, false,
                              row.colorKept});
    }

    // Default colours as text, indexed by file type. They are viewed by the ColorHG run; the
    // Boolean runs use literals.
    std::array<std::string, AudioFileTypeCount> colorTexts_;
    // Default colours as text, indexed by TagKindIndex.
    std::array<std::string, TagKindCount> kindColorTexts_;
    // Indexed by setting id. The generated colour specs view the two arrays above, which are fixed
    // in size and so don't move their strings while this vector is filled.
    std::vector<SettingSpec> specs_;
};

std::span<const SettingSpec> settingsTable() {
    // Built on the first call, once even when several threads ask, and kept until the program
    // ends. References to specs and views of their texts can therefore be held for the whole run.
    static const SettingsTable table;
    return table.specs();
}

// Finds the spec and makes sure its kind is one the caller can handle. It looks at the schema and
// not at the stored value, so a mismatch is a mistake in the calling code, whatever the settings
// file contains; hence a logic_error naming the section and the setting.
const SettingSpec& checkedSpec(Setting setting, std::initializer_list<SettingKind> kinds) {
    const SettingSpec& spec = settingSpec(setting);
    for (SettingKind kind : kinds)
        if (spec.kind == kind)
            return spec;
    throw std::logic_error("setting " + std::string(spec.section) + "/" + std::string(spec.name) +
                           " is read or written as the wrong kind");
}

// The same check for a list, where one kind holds for all its entries. The message names section
// and prefix, since the entries have just numbers beyond that.
const SettingListSpec& checkedListSpec(SettingList list, SettingKind kind) {
    const SettingListSpec& spec = settingListSpec(list);
    if (spec.kind != kind)
        throw std::logic_error("list " + std::string(spec.section) + "/" + std::string(spec.prefix) +
                               " is read or written as the wrong kind");
    return spec;
}

// One past the highest entry of the lists that `count` counts which its
// section holds: a stored count beyond it would only bring back empty entries.
int32_t entriesHeld(const SettingsStore& store, Setting count) {
    // Stays 0 when the section has no numbered entry. Holes don't lower the result: entries 0, 1
    // and 3 give 4.
    int32_t held = 0;
    for (const SettingListSpec& list : kLists) {
        // A list without a count setting has an empty optional, which differs from any setting, so
        // VisibleColumns is passed over. ReplaceSymbolsCount matches two lists and the longer one
        // wins: find0, find1 and replace2 give 3.
        if (list.count != count)
            continue;
        for (const std::string& name : store.ReadSection(list.section)) {
            // At least one character has to follow the prefix and at most nine may. Nine digits
            // end at 999999999, so neither the number nor index + 1 can overflow an int32_t. The
            // case of the prefix doesn't matter: Find0 counts for the prefix find.
            if (name.size() <= list.prefix.size() || name.size() > list.prefix.size() + 9 ||
                platform::asciiLowerCase(std::string_view(name).substr(0, list.prefix.size())) != list.prefix)
                continue;
            int32_t index = 0;
            const char* digits = name.data() + list.prefix.size();
            const auto [end, error] = std::from_chars(digits, name.data() + name.size(), index);
            // The rest of the name has to be a number to its very end. This leaves out the single
            // settings that share the section: in Find, whose prefix is empty, Count and WholeWord
            // don't parse at all. A name such as 3x stops before the end, and -1 parses but is
            // refused as negative.
            if (error == std::errc() && end == name.data() + name.size() && index >= 0)
                held = std::max(held, index + 1);
        }
    }
    return held;
}

}  // namespace

// Parses the default without checking the kind, so it serves the size settings as well as integers
// and colours. For "-2147483624" it gives the system colour 0x80000018.
int32_t settingDefaultInteger(Setting setting) {
    const std::string_view text = settingSpec(setting).defaultText;
    int32_t value = 0;
    // On text that is empty, not a number or out of range, from_chars leaves value alone and the
    // result is 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The position of a spec in the span is its setting's id.
std::span<const SettingSpec> allSettings() {
    return settingsTable();
}

// The id is used as an index without a check, so it has to be a real setting; NumberOfSettings is
// one past the last. The reference stays valid for the whole run.
const SettingSpec& settingSpec(Setting setting) {
    return settingsTable()[static_cast<size_t>(setting)];
}

// Hands the schema's default to the overload below, which checks the kind and reads the store.
std::string readSettingText(const SettingsStore& store, Setting setting) {
    return readSettingText(store, setting, settingSpec(setting).defaultText);
}

// For a caller whose fallback differs from the schema's: siteDefault goes to the store in place of
// defaultText, while section, name and kind still come from the schema.
std::string readSettingText(const SettingsStore& store, Setting setting, std::string_view siteDefault) {
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Text});
    return store.ReadString(spec.section, spec.name, siteDefault);
}

int32_t readSettingInteger(const SettingsStore& store, Setting setting) {
    return readSettingInteger(store, setting, settingDefaultInteger(setting));
}

// Serves Integer and Colour settings. Widths and heights are refused, so that they have to go
// through readSettingSize, where the desktop bounds them.
int32_t readSettingInteger(const SettingsStore& store, Setting setting, int32_t siteDefault) {
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Integer, SettingKind::Colour});
    // A setting that isn't stored gives the caller's default without a look at the store, even if
    // the file has a value of that name.
    if (!spec.stored)
        return siteDefault;
    const int32_t value = store.ReadInteger(spec.section, spec.name, siteDefault);
    // A list count has a maxCount above 0 and is held between 0 and the smaller of that limit and
    // the entries found. With 500 stored in Find/Count and entries 0 to 3 present, min(10, 4)
    // gives 4; a negative count gives 0. entriesHeld is never negative, so the bounds of the clamp
    // are in order. Other values pass unchanged, which negative system colours need.
    return spec.maxCount > 0 ? std::clamp(value, 0, std::min(spec.maxCount, entriesHeld(store, setting)))
                             : value;
}

// The schema's default serves here both as the fallback and as the default for the bounding.
int32_t readSettingSize(const SettingsStore& store, Setting setting, DesktopExtent desktop) {
    return readSettingSize(store, setting, desktop, settingDefaultInteger(setting));
}

int32_t readSettingSize(const SettingsStore& store, Setting setting, DesktopExtent desktop,
                        int32_t siteDefault) {
    // The kind does more than guard the call: it chooses the desktop extent the size is bounded
    // by, the width for Width and the height for Height. siteDefault is used twice, as the store's
    // fallback and as an argument of boundedSize.
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Width, SettingKind::Height});
    return boundedSize(store.ReadInteger(spec.section, spec.name, siteDefault),
                       spec.kind == SettingKind::Width ? desktop.width : desktop.height, siteDefault);
}

bool readSettingBool(const SettingsStore& store, Setting setting) {
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Boolean});
    // A default other than "1" counts as false, an empty one included.
    return store.ReadBool(spec.section, spec.name, spec.defaultText == "1");
}

std::string readChosenLanguage(const SettingsStore& store) {
    std::string name = readSettingText(store, Setting::GeneralLanguage);
    // The schema's default is empty, so a missing language ends here just like one stored as
    // empty. Another name is returned as it stands, without a check that such a language exists.
    return name.empty() ? "English" : name;
}

void writeSettingText(SettingsStore& store, Setting setting, std::string_view value) {
    // The check comes before the write, so a call for the wrong kind throws and leaves the store
    // as it was.
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Text});
    store.WriteString(spec.section, spec.name, value);
}

void writeSettingInteger(SettingsStore& store, Setting setting, int32_t value) {
    // Accepts sizes too, unlike the integer reader. Values are written as given: the limits on
    // counts and sizes are applied when they are read back.
    const SettingSpec& spec = checkedSpec(
        setting, {SettingKind::Integer, SettingKind::Colour, SettingKind::Width, SettingKind::Height});
    // The counterpart of the test in readSettingInteger: the write is dropped silently, so a
    // caller can treat such a colour like the others.
    if (!spec.stored)
        return;
    store.WriteInteger(spec.section, spec.name, value);
}

void writeSettingBool(SettingsStore& store, Setting setting, bool value) {
    const SettingSpec& spec = checkedSpec(setting, {SettingKind::Boolean});
    store.WriteBool(spec.section, spec.name, value);
}

// Indexes without a check, as settingSpec does, so NumberOfLists must not be passed.
const SettingListSpec& settingListSpec(SettingList list) {
    return kLists[static_cast<size_t>(list)];
}

std::string settingListValueName(SettingList list, int index) {
    // Entry 2 of ReplaceFind is find2; entry 2 of FindHistory, which has no prefix, is just 2.
    // entriesHeld takes these names apart again, so a change of the form has to be made in both
    // places.
    return std::string(settingListSpec(list).prefix) + std::to_string(index);
}

int readSettingListLength(const SettingsStore& store, SettingList list) {
    const SettingListSpec& spec = settingListSpec(list);
    // Tests whether the list has a count setting, not whether the count is 0. A counted list gets
    // its length through readSettingInteger and so with the clamp; both replacement lists share
    // one setting and come out equally long.
    return spec.count ? readSettingInteger(store, *spec.count) : spec.fixedLength;
}

// The index isn't compared with the length of the list. The caller takes its range from
// readSettingListLength; the entry default is the fallback for a hole below that length.
std::string readSettingListText(const SettingsStore& store, SettingList list, int index) {
    const SettingListSpec& spec = checkedListSpec(list, SettingKind::Text);
    return store.ReadString(spec.section, settingListValueName(list, index), spec.defaultText);
}

bool readSettingListBool(const SettingsStore& store, SettingList list, int index) {
    const SettingListSpec& spec = checkedListSpec(list, SettingKind::Boolean);
    // The default of VisibleColumns is "1", so a column without a stored value counts as visible.
    return store.ReadBool(spec.section, settingListValueName(list, index), spec.defaultText == "1");
}

// Writes the entry alone. The caller also has to write the list's count setting, or the reader's
// length won't include a new entry. Entries beyond a lowered count stay in the section until
// something removes them, hidden by the count.
void writeSettingListText(SettingsStore& store, SettingList list, int index, std::string_view value) {
    store.WriteString(checkedListSpec(list, SettingKind::Text).section, settingListValueName(list, index),
                      value);
}

// VisibleColumns, the one Boolean list, has a fixed length, so there is no count to write along
// with it.
void writeSettingListBool(SettingsStore& store, SettingList list, int index, bool value) {
    store.WriteBool(checkedListSpec(list, SettingKind::Boolean).section, settingListValueName(list, index),
                    value);
}

// Ties together the five settings that keep one window's place. The name is also the start of
// their value names in the Positions section: "Find" goes with FindMaximized, FindLeft, FindTop,
// FindWidth and FindHeight. The settings differ in kind, so they need different readers:
// readSettingBool for the first, readSettingInteger for left and top, readSettingSize for width
// and height.
const std::array<WindowPositionSettings, 6> kWindowPositions = {{
    {"Catalog", Setting::PositionsCatalogMaximized, Setting::PositionsCatalogLeft,
     Setting::PositionsCatalogTop, Setting::PositionsCatalogWidth, Setting::PositionsCatalogHeight},
    {"TagEdit", Setting::PositionsTagEditMaximized, Setting::PositionsTagEditLeft,
     Setting::PositionsTagEditTop, Setting::PositionsTagEditWidth, Setting::PositionsTagEditHeight},
    {"TagFName", Setting::PositionsTagFNameMaximized, Setting::PositionsTagFNameLeft,
     Setting::PositionsTagFNameTop, Setting::PositionsTagFNameWidth, Setting::PositionsTagFNameHeight},
    {"FNameTag", Setting::PositionsFNameTagMaximized, Setting::PositionsFNameTagLeft,
     Setting::PositionsFNameTagTop, Setting::PositionsFNameTagWidth, Setting::PositionsFNameTagHeight},
    {"Find", Setting::PositionsFindMaximized, Setting::PositionsFindLeft, Setting::PositionsFindTop,
     Setting::PositionsFindWidth, Setting::PositionsFindHeight},
    {"DupFinder", Setting::PositionsDupFinderMaximized, Setting::PositionsDupFinderLeft,
     Setting::PositionsDupFinderTop, Setting::PositionsDupFinderWidth, Setting::PositionsDupFinderHeight},
}};

}  // namespace sv
