#pragma once
// The options window: the program's live settings object. Its controls hold
// the options while the program runs; every change acts at once on the
// windows it concerns, a few choices are also written to the store at once,
// and the rest reaches the store at exit. There is no OK or Cancel.
//
// Its creation ends start-up: it applies the stored settings to every window
// and runs what the windows asked for at the end of start-up.
#include "formats/dispatch/TagKindRows.h"
#include "platform/gui/Form.h"
#include "settings/gui/SettingsBinding.h"

#include <array>
#include <string>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace sv {

class ColorShape;
class FontSample;

class TfrmOptions : public TForm {
  public:
    explicit TfrmOptions(QWidget* owner);

    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();

    // Every bound setting of every window.
    const SettingsBindings& Bindings() const { return bindings_; }
    // The close pass after the catalog question: every window's settings, the
    // positions and column widths, the kept files; the store is written once.
    void WriteSettingsAtClose();

    // ---- Page list, banner, pages.
    QListWidget* ListView = nullptr;
    QLabel* AdvPanelCaption = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* grbGeneral = nullptr;
    QWidget* grbGrids = nullptr;
    QWidget* grbColor = nullptr;
    QWidget* grbFont = nullptr;
    QWidget* grbServices = nullptr;
    QPushButton* btnClose = nullptr;

    // ---- General page.
    QComboBox* cbMenuStyle = nullptr;
    QComboBox* cbGridStyle = nullptr;
    // The language list: the languages found at start-up, sorted without
    // regard to case; its selection is the language in use.
    QComboBox* cbLanguages = nullptr;
    QComboBox* cbAtTheStart = nullptr;
    QCheckBox* cbSaveRecent = nullptr;
    QCheckBox* cbAssociateFiles = nullptr;
    QCheckBox* cbRemoveSpaces = nullptr;
    QCheckBox* cbSysTray = nullptr;
    QCheckBox* cbTaskbar = nullptr;
    QCheckBox* cbAutoCheckUpdates = nullptr;
    QLineEdit* edWinAmp = nullptr;
    QLineEdit* edWMP = nullptr;
    QLineEdit* edAIMP = nullptr;
    QPushButton* btnWinAmpBrowse = nullptr;
    QPushButton* btnWMPBrowse = nullptr;
    QPushButton* btnAIMPBrowse = nullptr;

    // ---- Services page.
    QTabWidget* OfficePager = nullptr;
    QCheckBox* chTEHighLighting = nullptr;
    QGroupBox* gbTEHighlighting = nullptr;
    // One per tag kind, in TagKindRows() order.
    std::array<ColorShape*, TagKindCount> tagEditorShapes{};
    QCheckBox* chTagFnColorHighlighting = nullptr;
    QGroupBox* gbTagFnColorHight = nullptr;
    ColorShape* shTagFnSuccess = nullptr;
    ColorShape* shTagFnError = nullptr;
    QCheckBox* cbRemainingTime = nullptr;
    QGroupBox* grbPlTimeFormat = nullptr;
    QRadioButton* rbPlHrsMinSec = nullptr;
    QRadioButton* rbPlMinSec = nullptr;
    QCheckBox* chPlAlwaysPlayer = nullptr;
    QCheckBox* cbShowNotify = nullptr;
    QCheckBox* cbHiddenMode = nullptr;
    QCheckBox* cbOutputSameAsSource = nullptr;
    QLabel* lblOutputFolder = nullptr;
    QLineEdit* edConvertOutputPath = nullptr;
    QPushButton* gbtnOutConv = nullptr;

    // ---- "Strings Grids" page.
    QCheckBox* chSizeHeightWhileTyping = nullptr;
    QCheckBox* chSizeWidthWhileTyping = nullptr;
    QCheckBox* chWordWrap = nullptr;
    QCheckBox* chShowSel = nullptr;
    QCheckBox* chSelRectangle = nullptr;
    QCheckBox* chSelResize = nullptr;
    QCheckBox* chVertLine = nullptr;
    QCheckBox* chHorzLine = nullptr;
    QCheckBox* chHintShowSizing = nullptr;
    QCheckBox* chHintShowLargeText = nullptr;
    QCheckBox* chHintShowCells = nullptr;
    QCheckBox* chHideFocusRect = nullptr;
    QCheckBox* chCurWalk = nullptr;
    QCheckBox* chActiveRowShow = nullptr;
    QComboBox* cbGridMouseClick = nullptr;
    QComboBox* cbGridKeyPress = nullptr;
    QComboBox* cbScrollBars = nullptr;
    QComboBox* cbHomeEndKeyNav = nullptr;
    QComboBox* cbScrollHints = nullptr;
    QComboBox* cbLook = nullptr;
    QLineEdit* edFixedRowHeight = nullptr;
    QLineEdit* edDefRowHeight = nullptr;

    // ---- "Colors" page.
    ColorShape* shGridBackground = nullptr;
    ColorShape* shGridHint = nullptr;
    ColorShape* shGridLine = nullptr;
    ColorShape* shGridSelColor = nullptr;
    ColorShape* shGridSelColorTo = nullptr;
    ColorShape* shGridSelText = nullptr;
    ColorShape* shGridAcRow = nullptr;
    QCheckBox* chGridBands = nullptr;
    ColorShape* shBandsPrimary = nullptr;
    ColorShape* shBandsSecondary = nullptr;
    QCheckBox* chGridPicBackground = nullptr;
    QLineEdit* edBitmap = nullptr;
    QPushButton* btnBitmap = nullptr;
    QLineEdit* edLeftPos = nullptr;
    QLineEdit* edTopPos = nullptr;
    QComboBox* cbCells = nullptr;
    QComboBox* cbDisplay = nullptr;

    // ---- "Fonts" page.
    QGroupBox* grbCGridCellsFont = nullptr;
    QGroupBox* grbCGridFixedFont = nullptr;
    ColorShape* shGridCellsFont = nullptr;
    ColorShape* shGridFixedCellsFont = nullptr;
    FontSample* lblGridCellsFont = nullptr;
    FontSample* lblGridFixedFont = nullptr;

    // ---- Handlers other windows and the start-up pass call.
    void cbMenuStyleChange();
    void cbGridStyleChange();
    // Applies the language chosen in the list; a language whose file has gone
    // is reported and the list goes back to the language in use.
    void cbLanguagesChange();
    // Selects `name` in the list (case ignored) without applying it.
    void SelectLanguage(const std::string& name);
    // The choice stored at exit: the selected entry, empty when there is none.
    std::string LanguageChoice() const;
    // Lets the user pick a player's executable into its edit field.
    void btnWinAmpBrowseClick();
    void btnWMPBrowseClick();
    void btnAIMPBrowseClick();
    void chGridBandsClick();
    void chGridPicBackgroundClick();
    void chVertLineClick();
    // Every check box of the "Strings Grids" page put on the grids.
    void ApplyGridOptionBoxes();
    // The grid look read at start-up shown on the grid pages.
    void ShowGridLook();

  private:
    void FormCreate();
    void BuildPages();
    QWidget* BuildGeneralPage();
    QWidget* BuildServicesPage();
    QWidget* BuildGridsPage();
    QWidget* BuildColorsPage();
    QWidget* BuildFontsPage();
    void ConnectGeneralPage();
    void ConnectServicesPage();
    void ConnectGridPages();
    void BindOwnSettings(SettingsBindings& bindings);
    // Fills the language list and applies the stored language.
    void FillLanguageList();
    // The page list as wide as its captions' longest word and as high as its five items.
    void FitPageList();
    // The banner: the title of the page in front, in the current language.
    void ShowPageBanner();
    void ListViewChanging(int item);
    void OfficePagerChanging(int page);

    // General and Services handlers.
    void cbSysTrayClick();
    void cbTaskbarClick();
    void cbSaveRecentClick();
    void cbAtTheStartChange();
    void cbAssociateFilesClick();
    void BrowsePlayer(QLineEdit* edit);
    void chTEHighLightingClick();
    void chTagFnColorHighlightingClick();
    void cbOutputSameAsSourceClick();
    void gbtnOutConvClick();
    void PlayerOptionsChanged();

    // Grid page handlers.
    void shGridSelColorMouseUp(ColorShape* shape);

  public:
    // A swatch's fill put on the grids or windows it colours.
    void ApplyShapeFill(ColorShape* shape);

  private:
    void lblAcColFontClick(FontSample* sample);
    void ShowFontSample(FontSample* sample);
    void GridOptionClick(QCheckBox* box);
    void GridDropDownChange(QComboBox* box);
    void edFixedRowHeightChange();
    void edDefRowHeightChange();
    void edPicturePositionChange();

    SettingsBindings bindings_;
    bool languageFilesFound_ = false;
    // The language whose file was applied last; empty for the English defaults.
    std::string appliedLanguage_;
    // The background picture last loaded; a path to a missing file keeps it.
    std::string loadedPicture_;
};

inline TfrmOptions* frmOptions = nullptr;

}  // namespace sv
