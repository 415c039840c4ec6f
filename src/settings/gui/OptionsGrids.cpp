// The "Strings Grids", "Colors" and "Fonts" pages of the options window:
// every change reaches the grids of all windows at once.
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <charconv>
#include <filesystem>

#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "platform/gui/UpDown.h"
#include "settings/ProgramGlobals.h"
#include "settings/gui/GridOptions.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/Options.h"
#include "settings/gui/OptionsControls.h"
#include "settings/gui/OptionsPages.h"
#include "settings/gui/OptionsWidgets.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

using namespace options;
using platform::GridView;

namespace {

// Swatch outlines for the bands: black while bands are on, the inactive caption text colour while
// off. The second literal is too large for a signed 32-bit integer, so it is cast and becomes a
// negative value with the same bits.
constexpr int32_t kBlack = 0;
constexpr int32_t kInactiveCaptionText = static_cast<int32_t>(0x80000013);
// The position in this list is what gets stored: GridDropDownChange writes the chosen index, so
// "Edit" is 0 and "Do nothing" is 8. Inserting or reordering entries changes the meaning of values
// already saved; both action boxes share the list.
constexpr const char* kGridActions[] = {"Edit",
                                        "Play File with Winamp",
                                        "Add File to Winamp",
                                        "Play File with Media Player",
                                        "Add File to Media Player",
                                        "Play File with Int. Player",
                                        "Add File to Int. Playlist",
                                        "Play File with AIMP",
                                        "Do nothing"};

// One row ties a check box to the grids and to the store. The name serves as object name and as
// lookup key, the property is what SetGridOption receives, and the setting is what BindGridPages
// reads and writes.
struct GridOptionBox {
    const char* name;
    const char* text;
    const char* property;
    Setting setting;
    // The find and duplicate grids neither grow while typing nor walk into editors.
    bool skipsSearchGrids;
};
// BuildGridsPage pairs these rows by index with its own two arrays, so a row added, removed or
// moved here needs the same change there. The other users find the box by its object name.
constexpr GridOptionBox kGridOptionBoxes[] = {
    {"chSizeHeightWhileTyping", "Auto-resize height while typing", "SizeHeightWhileTyping",
     Setting::GridsSizeHeightWhileTyping, true},
    {"chSizeWidthWhileTyping", "Auto-resize width while typing", "SizeWidthWhileTyping",
     Setting::GridsSizeWidthWhileTyping, true},
    {"chWordWrap", "Word wrap", "WordWrap", Setting::GridsWordWrap, false},
    {"chShowSel", "Show selection", "ShowSelection", Setting::GridsShowSel, false},
    {"chSelRectangle", "Selection rectangle", "SelectionRectangle", Setting::GridsSelRect, false},
    {"chSelResize", "Selection resizer", "SelectionResizer", Setting::GridsSelResize, false},
    {"chHintShowSizing", "Display resize hint", "HintShowSizing", Setting::GridsHintShowSizing, false},
    {"chHintShowLargeText", "Display long text hint", "HintShowLargeText", Setting::GridsHintShowLargeText,
     false},
    {"chHintShowCells", "Display cell hint", "HintShowCells", Setting::GridsHintShowCells, false},
    {"chHideFocusRect", "Hide focus rect", "HideFocusRect", Setting::GridsHideFocusRect, false},
    {"chCurWalk", "Edit while navigation", "CursorWalkEditor", Setting::GridsCurWalk, true},
    {"chActiveRowShow", "Show active row", "ActiveRowShow", Setting::GridsActiveRowShow, false},
};

// A grid without a registry entry counts as an ordinary one, so it receives the options that the
// search grids are spared.
bool isSearchGrid(const GridView* grid) {
    const GridEntry* entry = RegisteredGrid(grid);
    return entry && entry->searchResults;
}

// The list is taken by value, so the caller's own list stays without the playlist and can still be
// used for changes that must not reach it. With no playlist grid the list comes back unchanged.
std::vector<GridView*> withPlaylist(std::vector<GridView*> grids) {
    if (GridView* playlist = PlaylistGrid())
        grids.push_back(playlist);
    return grids;
}

// Only grids whose registry entry is marked for bands are touched by the bands switch and the band
// colours.
std::vector<GridView*> bandGrids() {
    return OptionGridsWhere([](const GridEntry& entry) { return entry.bands; });
}

// The field's whole number; nothing for a text that is none, so the grids keep their value.
std::optional<int> wholeNumber(const QLineEdit* field) {
    const std::string text = platform::toStdString(field->text().trimmed());
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text: "19" gives 19, while "", "19px", "+5" and a
    // value too large for an int give nothing. Checking the end pointer matters because from_chars
    // stops happily at the first character it can't use.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

QLineEdit* numberField(QWidget* parent, const char* name, const char* text, int highest) {
    QLineEdit* field = edit(parent, name, text);
    // The validator limits what is typed, but it lets the field be emptied and does not check text
    // set by the program. Handlers of these fields therefore still have to cope with a text that
    // is no number.
    field->setValidator(new QIntValidator(0, highest, field));
    field->setMaximumWidth(70);
    return field;
}

// The field with its up-down buttons beside it, stepping from 0 to `highest`.
QWidget* withUpDown(QLineEdit* field, const char* upDownName, int highest) {
    // The box takes over the field's present parent, so it has to be created before the field is
    // moved into it. The extra level does not hide the field or its buttons from findChild, which
    // searches all descendants.
    auto* box = new QWidget(field->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    field->setParent(box);
    row->addWidget(field);
    row->addWidget(new platform::UpDown(box, upDownName, field, 0, highest));
    // The stretch takes the spare width, which keeps the buttons right against the field.
    row->addStretch(1);
    return box;
}

// The swatch is called by the caption beside it.
void addSwatch(QGridLayout* layout, int row, int col, ColorShape* shape, QLabel* caption) {
    caption->setBuddy(shape);
    layout->addWidget(shape, row, col);
    layout->addWidget(caption, row, col + 1);
}

// Controls are looked up by object name and a name that is not found is skipped, so a renamed
// control silently stops following the switch. The check box itself is not in the list, since it
// must stay usable to turn the picture on again.
void pictureControlsEnabled(QWidget* page, bool on) {
    for (const char* name :
         {"lblCBitmap", "lblCCells", "lblCLeftPos", "lblCTopPos", "lblCDisplay", "edBitmap", "edLeftPos",
          "edTopPos", "udLeftPos", "udTopPos", "btnBitmap", "cbCells", "cbDisplay"})
        if (auto* control = page->findChild<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(on);
}

}  // namespace

// Sets the value first and saves straight after, so a choice does not wait for the window to
// close. Only the save is guarded: an exception thrown while setting the value still reaches the
// caller.
void WriteAtOnce(Setting setting, int32_t value) {
    writeSettingInteger(*RegIni, setting, value);
    try {
        RegIni->save();
    } catch (...) {
        // The close pass writes it again.
    }
}

// Creates the controls in their design state and connects nothing; ConnectGridPages does that
// afterwards. The page is returned without a parent, and it must sit inside the options window
// before ApplyGridOptionBoxes or BindGridPages search the window for its boxes.
QWidget* TfrmOptions::BuildGridsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("grbGrids"));
    auto* layout = new QGridLayout(page);
    layout->setVerticalSpacing(2);
    // Addresses of the member pointers, so that the loop below can fill them. Both arrays must
    // keep the order of kGridOptionBoxes, because the index is all that links a member, its start
    // state and its table row.
    QCheckBox** boxes[] = {&chSizeHeightWhileTyping,
                           &chSizeWidthWhileTyping,
                           &chWordWrap,
                           &chShowSel,
                           &chSelRectangle,
                           &chSelResize,
                           &chHintShowSizing,
                           &chHintShowLargeText,
                           &chHintShowCells,
                           &chHideFocusRect,
                           &chCurWalk,
                           &chActiveRowShow};
    const bool designState[] = {false, false, false, true, false, false,
                                false, true,  false, true, false, false};
    int row = 0;
    // Seven boxes go in each column, each spanning two grid columns: index 6 lands in row 6,
    // column 0, index 7 in row 0, column 2, and the last, index 11, in row 4, column 2.
    for (size_t i = 0; i < std::size(kGridOptionBoxes); ++i) {
        *boxes[i] = check(page, kGridOptionBoxes[i].name, kGridOptionBoxes[i].text, designState[i]);
        layout->addWidget(*boxes[i], static_cast<int>(i % 7), static_cast<int>(i / 7) * 2, 1, 2);
    }
    chVertLine = check(page, "chVertLine", "Vertical line", true);
    chHorzLine = check(page, "chHorzLine", "Horizontal line", false);
    // Rows 5 and 6 of the right-hand column are the two places the twelve boxes above leave free.
    // A thirteenth table row would land on the first of them.
    layout->addWidget(chVertLine, 5, 2, 1, 2);
    layout->addWidget(chHorzLine, 6, 2, 1, 2);
    // First row below both columns of check boxes, which use rows 0 to 6.
    row = 7;
    cbGridMouseClick = new QComboBox(page);
    cbGridMouseClick->setObjectName(QStringLiteral("cbGridMouseClick"));
    cbGridKeyPress = new QComboBox(page);
    cbGridKeyPress->setObjectName(QStringLiteral("cbGridKeyPress"));
    for (const char* action : kGridActions) {
        cbGridMouseClick->addItem(QString::fromLatin1(action));
        cbGridKeyPress->addItem(QString::fromLatin1(action));
    }
    cbGridKeyPress->setCurrentIndex(2);
    // For scroll bars, scroll hints and look, GridDropDownChange casts the chosen index directly
    // to the enumeration, and ShowGridLook casts back for all four boxes. The item order therefore
    // has to match the enumerators' values.
    cbScrollBars = dropDown(page, "cbScrollBars", {"Both", "None", "Vertical", "Horizontal"}, 0);
    cbHomeEndKeyNav = dropDown(page, "cbHomeEndKeyNav", {"First-Last Column", "First-Last Row"}, 1);
    cbScrollHints = dropDown(page, "cbScrollHints", {"Both", "None", "Vertical", "Horizontal"}, 1);
    cbLook = dropDown(page, "cbLook", {"Classic", "List View", "Soft", "XP"}, 3);
    // Only the first entry spells out std::tuple; it fixes the element type that the braced
    // entries after it are converted to.
    for (auto [name, text, box] :
         {std::tuple{"lblGridMouseClick", "On grid mouse double click:", cbGridMouseClick},
          {"lblGridKeyPress", "On grid enter key press:", cbGridKeyPress},
          {"lblCScrollBars", "Scroll bars:", cbScrollBars},
          {"lblCHomeEndKeyNav", "Home end key navigation:", cbHomeEndKeyNav},
          {"lblCScrollHints", "Scroll hints:", cbScrollHints},
          {"lblCLook", "Look:", cbLook}}) {
        // Caption and box share a row, so the row advances only with the second of the two calls.
        // The height fields below follow the same pattern.
        layout->addWidget(label(page, name, text, box), row, 0, 1, 2);
        layout->addWidget(box, row++, 2, 1, 2);
    }
    edFixedRowHeight = numberField(page, "edFixedRowHeight", "19", 100);
    edDefRowHeight = numberField(page, "edDefRowHeight", "19", 100);
    layout->addWidget(label(page, "lblCFixedRowHeight", "Fixed row height:", edFixedRowHeight), row, 0, 1, 2);
    layout->addWidget(withUpDown(edFixedRowHeight, "udFixedRowHeight", 100), row++, 2);
    layout->addWidget(label(page, "lblCDefRowHeight", "Default row height:", edDefRowHeight), row, 0, 1, 2);
    layout->addWidget(withUpDown(edDefRowHeight, "udDefRowHeight", 100), row++, 2);
    // By now the row is 15, one past the last used, and stretching this empty row pushes the
    // controls to the top.
    layout->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmOptions::BuildColorsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("grbColor"));
    auto* layout = new QGridLayout(page);
    // These colours are only the starting fills. ShowGridLook replaces them with the current look
    // once the stored settings have been read.
    const GridAppearance design = designGridAppearance();
    shGridBackground = new ColorShape("shGridBackground", design.background, page);
    shGridHint = new ColorShape("shGridHint", design.hintColour, page);
    shGridLine = new ColorShape("shGridLine", design.lineColour, page);
    shGridSelColor = new ColorShape("shGridSelColor", design.selectionColour, page);
    shGridSelColorTo = new ColorShape("shGridSelColorTo", design.selectionColourTo, page);
    shGridSelText = new ColorShape("shGridSelText", design.selectedTextColour, page);
    shGridAcRow = new ColorShape("shGridAcRow", design.activeRowColour, page);
    // The seven swatches fill rows 0 to 6 of the two left columns, which leaves columns 2 and 3
    // beside them for the bands switch and its two colours.
    int row = 0;
    for (auto [shape, name, text] :
         {std::tuple{shGridBackground, "lblCGridBackground", "Grid Background Color"},
          {shGridHint, "lblCGridHint", "Grid Hint Color"},
          {shGridLine, "lblCGridLine", "Grid Line Color"},
          {shGridSelColor, "lblCGridSelColor", "Grid Selection Color"},
          {shGridSelColorTo, "lblCGridSelColorTo", "Grid Selection Color To"},
          {shGridSelText, "lblCGridSelText", "Grid Selection Text Color"},
          {shGridAcRow, "lblGridAcRow", "Grid Active Row Color"}}) {
        addSwatch(layout, row++, 0, shape, label(page, name, text));
    }
    chGridBands = check(page, "chGridBands", "Grid Bands", false);
    shBandsPrimary = new ColorShape("shBandsPrimary", design.bandPrimary, page);
    shBandsSecondary = new ColorShape("shBandsSecondary", design.bandSecondary, page);
    layout->addWidget(chGridBands, 0, 2, 1, 2);
    addSwatch(layout, 1, 2, shBandsPrimary, label(page, "lblBandsPrimaryCapt", "Primary Color"));
    addSwatch(layout, 2, 2, shBandsSecondary, label(page, "lblBandsSecondaryCapt", "Secondary Color"));

    chGridPicBackground = check(page, "chGridPicBackground", "Show background picture  ", false);
    edBitmap = edit(page, "edBitmap", "");
    btnBitmap = browseButton(page, "btnBitmap", edBitmap);
    edLeftPos = numberField(page, "edLeftPos", "0", 32767);
    edTopPos = numberField(page, "edTopPos", "0", 32767);
    // The cells and display lists are also cast by index to their enumerations in
    // GridDropDownChange, so their order is bound to the enumerators just as on the grids page.
    cbCells = dropDown(page, "cbCells", {"All", "Fixed", "Normal"}, 2);
    cbDisplay = dropDown(page, "cbDisplay", {"Fixed", "Tile"}, 1);
    // The picture controls start below the swatches, which end in row 6; row 7 stays unused.
    row = 8;
    layout->addWidget(chGridPicBackground, row++, 0, 1, 4);
    layout->addWidget(label(page, "lblCBitmap", "Bitmap:", edBitmap), row, 0);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(edBitmap, 1);
    pictureRow->addWidget(btnBitmap);
    layout->addLayout(pictureRow, row++, 1, 1, 3);
    layout->addWidget(label(page, "lblCLeftPos", "Left Position:", edLeftPos), row, 0);
    layout->addWidget(withUpDown(edLeftPos, "udLeftPos", 32767), row, 1);
    layout->addWidget(label(page, "lblCCells", "Cells:", cbCells), row, 2);
    layout->addWidget(cbCells, row++, 3);
    layout->addWidget(label(page, "lblCTopPos", "Top Position:", edTopPos), row, 0);
    layout->addWidget(withUpDown(edTopPos, "udTopPos", 32767), row, 1);
    layout->addWidget(label(page, "lblCDisplay", "Display:", cbDisplay), row, 2);
    layout->addWidget(cbDisplay, row++, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(row, 1);
    return page;
}

QWidget* TfrmOptions::BuildFontsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("grbFont"));
    auto* layout = new QVBoxLayout(page);
    // The box, shape and sample parameters are references to the member pointers, so each call
    // fills three members as well as building its group. ConnectGridPages and the font handlers
    // later tell the two groups apart by comparing these pointers.
    const auto group = [&](QGroupBox*& box, const char* name, const char* title, ColorShape*& shape,
                           const char* shapeName, const char* captionName, const char* caption,
                           FontSample*& sample, const char* sampleName) {
        box = new QGroupBox(QString::fromLatin1(title), page);
        box->setObjectName(QString::fromLatin1(name));
        // The fill of 0 and the sample text below are placeholders until ShowFontSample and
        // ShowGridLook show the current fonts and colours.
        shape = new ColorShape(shapeName, 0, box);
        sample = new FontSample(sampleName, box);
        sample->setText(QStringLiteral("AaBbYyZz 12345"));
        auto* inner = new QGridLayout(box);
        inner->addWidget(label(box, captionName, caption, shape), 0, 0);
        inner->addWidget(shape, 0, 1);
        inner->addWidget(sample, 1, 0, 1, 3);
        inner->setColumnStretch(2, 1);
        layout->addWidget(box);
    };
    group(grbCGridCellsFont, "grbCGridCellsFont", "Grid Cells Font", shGridCellsFont, "shGridCellsFont",
          "lblCGridCellsFontColor", "Grid Cells Font Color:", lblGridCellsFont, "lblGridCellsFont");
    group(grbCGridFixedFont, "grbCGridFixedFont", "Grid Fixed Cells Font", shGridFixedCellsFont,
          "shGridFixedCellsFont", "lblCGridFixedCellsFontColor",
          "Grid Fixed Cells Font Color:", lblGridFixedFont, "lblGridFixedFont");
    layout->addStretch(1);
    return page;
}

// Needs all three pages to be built, as it uses their controls through the member pointers.
// Connecting only now also means that the design values set while building reach no handler.
void TfrmOptions::ConnectGridPages() {
    QCheckBox* boxes[] = {chSizeHeightWhileTyping,
                          chSizeWidthWhileTyping,
                          chWordWrap,
                          chShowSel,
                          chSelRectangle,
                          chSelResize,
                          chHintShowSizing,
                          chHintShowLargeText,
                          chHintShowCells,
                          chHideFocusRect,
                          chCurWalk,
                          chActiveRowShow};
    // The toggled signal also fires when the program changes a box, so reading a stored setting
    // that differs from the design state passes through the same handler as a click.
    for (QCheckBox* box : boxes)
        connect(box, &QCheckBox::toggled, this, [this, box] { GridOptionClick(box); });
    for (QCheckBox* box : {chVertLine, chHorzLine})
        connect(box, &QCheckBox::toggled, this, [this] { chVertLineClick(); });
    // The activated signal fires only for a choice by the user. ShowGridLook can thus set the
    // indexes from the look without writing them back to the store or applying the settings again
    // for each box.
    for (QComboBox* box : {cbGridMouseClick, cbGridKeyPress, cbScrollBars, cbHomeEndKeyNav, cbScrollHints,
                           cbLook, cbCells, cbDisplay})
        connect(box, &QComboBox::activated, this, [this, box] { GridDropDownChange(box); });
    // Unlike activated, textChanged also fires for text set by the program, which is why
    // ShowGridLook blocks the signals of both height fields while filling them.
    connect(edFixedRowHeight, &QLineEdit::textChanged, this, [this] { edFixedRowHeightChange(); });
    connect(edDefRowHeight, &QLineEdit::textChanged, this, [this] { edDefRowHeightChange(); });
    for (ColorShape* shape :
         {shGridBackground, shGridHint, shGridLine, shGridSelColor, shGridSelColorTo, shGridSelText,
          shGridAcRow, shBandsPrimary, shBandsSecondary, shGridCellsFont, shGridFixedCellsFont})
        connect(shape, &ColorShape::clicked, this, [this, shape] { shGridSelColorMouseUp(shape); });
    connect(chGridBands, &QCheckBox::toggled, this, [this] { chGridBandsClick(); });
    connect(chGridPicBackground, &QCheckBox::toggled, this, [this] { chGridPicBackgroundClick(); });
    // A new path runs the same handler as the check box: with the box off it just clears the
    // picture again, with it on it tries to load the file at every change of the text.
    connect(edBitmap, &QLineEdit::textChanged, this, [this] { chGridPicBackgroundClick(); });
    connect(btnBitmap, &QPushButton::clicked, this, [this] {
        platform::FileDialogOptions options;
        options.filter = QStringLiteral("Bitmaps|*.bmp|All Files|*.*");
        options.startPath = edBitmap->text();
        // Setting the text is enough to load the chosen file, because the field's textChanged runs
        // the picture handler. A cancelled dialog leaves the path alone.
        if (const auto choice = platform::ChooseOpenFile(this, options); choice && !choice->paths.isEmpty())
            edBitmap->setText(choice->paths.front());
    });
    for (QLineEdit* field : {edLeftPos, edTopPos})
        connect(field, &QLineEdit::textChanged, this, [this] { edPicturePositionChange(); });
    for (FontSample* sample : {lblGridCellsFont, lblGridFixedFont})
        connect(sample, &FontSample::clicked, this, [this, sample] { lblAcColFontClick(sample); });
    // An unchecked box has sent no toggled signal, so the handlers' work is done once by hand: the
    // band and picture controls start disabled to match their boxes. The call also copies the
    // box's state into the current look.
    chGridBandsClick();
    pictureControlsEnabled(grbColor, false);
    ShowFontSample(lblGridCellsFont);
    ShowFontSample(lblGridFixedFont);
}

// Finds the table row by the box's object name and sets its property on the option grids. With
// chCurWalk, for example, CursorWalkEditor changes everywhere except in the search grids. Nothing
// is stored here; the bindings made in BindGridPages take care of that.
void TfrmOptions::GridOptionClick(QCheckBox* box) {
    for (const GridOptionBox& option : kGridOptionBoxes) {
        if (box->objectName() != QLatin1String(option.name))
            continue;
        for (GridView* grid : OptionGrids())
            if (!(option.skipsSearchGrids && isSearchGrid(grid)))
                SetGridOption(grid, option.property, box->isChecked());
    }
}

// Pushes the state of the boxes to the grids without waiting for a toggle. Each table name must
// belong to a check box inside this window, because GridOptionClick uses the pointer found without
// testing it.
void TfrmOptions::ApplyGridOptionBoxes() {
    for (const GridOptionBox& option : kGridOptionBoxes)
        GridOptionClick(findChild<QCheckBox*>(QString::fromLatin1(option.name)));
    // The two line boxes are not in the table, so their handler is run separately.
    chVertLineClick();
}

void TfrmOptions::chVertLineClick() {
    // The lines replace the grids' whole option set, as the chosen lines alone.
    for (GridView* grid : OptionGrids()) SetGridLines(grid, chVertLine->isChecked(), chHorzLine->isChecked());
}

// Copies the choice into the current look, applies it to the grids and saves it immediately. The
// look has to be changed before ApplyGridSettings runs, since the choice is handed on through it
// and not as an argument.
void TfrmOptions::GridDropDownChange(QComboBox* box) {
    GridAppearance& look = CurrentGridLook();
    const int index = box->currentIndex();
    // A combo box without a current item reports -1, which must neither be cast to an enumeration
    // nor stored.
    if (index < 0)
        return;
    // This start value is the case of cbGridMouseClick, which has no branch of its own below. A
    // new box without a branch would overwrite the double-click setting.
    Setting stored = Setting::GridsDblClick;
    if (box == cbGridKeyPress) {
        stored = Setting::GridsEnterKeyPress;
    } else if (box == cbScrollBars) {
        stored = Setting::GridsScrollBars;
        look.scrollBars = static_cast<GridScrollBars>(index);
    } else if (box == cbHomeEndKeyNav) {
        stored = Setting::GridsHomeEndKey;
        look.homeEnd = index == 0 ? HomeEndKeys::FirstLastColumn : HomeEndKeys::FirstLastRow;
    } else if (box == cbScrollHints) {
        stored = Setting::GridsScrollHints;
        look.scrollHints = static_cast<GridScrollHints>(index);
    } else if (box == cbLook) {
        stored = Setting::GridsLook;
        look.look = static_cast<GridLook>(index);
    } else if (box == cbCells) {
        stored = Setting::ColorsBitmapCells;
        look.pictureCells = static_cast<PictureCells>(index);
    } else if (box == cbDisplay) {
        stored = Setting::ColorsBitmapDisplay;
        look.pictureDisplay = static_cast<PictureDisplay>(index);
        // The display mode reaches the grids as an argument of SetBackgroundPicture, which this
        // handler calls. It reads the mode from the look, so the line above must come first.
        chGridPicBackgroundClick();
    }
    // The two action boxes change nothing in the look, so their choice is only stored.
    if (box != cbGridMouseClick && box != cbGridKeyPress)
        ApplyGridSettings();
    WriteAtOnce(stored, index);
}

void TfrmOptions::edFixedRowHeightChange() {
    // Runs at every change of the text. Replacing "19" by typing "25" into the emptied field
    // passes through "", which changes nothing, then 2 and 25, which are both applied.
    const auto height = wholeNumber(edFixedRowHeight);
    if (!height)
        return;
    CurrentGridLook().fixedRowHeight = *height;
    // The fixed row is the grid's horizontal header, and the playlist grid follows it along with
    // the option grids.
    for (GridView* grid : withPlaylist(OptionGrids())) grid->horizontalHeader()->setFixedHeight(*height);
}

void TfrmOptions::edDefRowHeightChange() {
    const auto height = wholeNumber(edDefRowHeight);
    if (!height)
        return;
    CurrentGridLook().defaultRowHeight = *height;
    for (GridView* grid : withPlaylist(OptionGrids())) grid->verticalHeader()->setDefaultSectionSize(*height);
    // Sets the header height again after the default row height, from its own field; if that field
    // holds no number, the header keeps its height.
    edFixedRowHeightChange();
}

// Also called directly, by ConnectGridPages and ShowGridLook, so it takes the state from the box
// and works whether or not that state has just changed.
void TfrmOptions::chGridBandsClick() {
    const bool on = chGridBands->isChecked();
    CurrentGridLook().bands = on;
    for (GridView* grid : bandGrids()) SetBandsActive(grid, on);
    for (const char* name :
         {"shBandsPrimary", "shBandsSecondary", "lblBandsPrimaryCapt", "lblBandsSecondaryCapt"})
        if (auto* control = grbColor->findChild<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(on);
    for (ColorShape* shape : {shBandsPrimary, shBandsSecondary})
        shape->setOutline(on ? kBlack : kInactiveCaptionText);
}

// Shared by everything that affects the picture: the switch, the path, the position, the display
// mode and the background colour. Each call reads all of these afresh and loads the file again.
// With the switch off, the empty pixmap is what removes the picture from the grids.
void TfrmOptions::chGridPicBackgroundClick() {
    const bool on = chGridPicBackground->isChecked();
    pictureControlsEnabled(grbColor, on);
    const std::string path = platform::toStdString(edBitmap->text());
    std::error_code error;
    QPixmap picture;
    if (on) {
        // A missing or unreadable file keeps the picture the grids have.
        if (!std::filesystem::is_regular_file(path, error) || !picture.load(edBitmap->text()))
            return;
        // A name here means that this picture was loaded and handed to the grids; empty means none
        // is in use. The early return above leaves it unchanged, so it goes on naming the earlier
        // picture, which the grids still have.
        loadedPicture_ = path;
    } else {
        loadedPicture_.clear();
    }
    // A position field that is empty counts as 0 here, so a picture can be shown even while a
    // field is blank.
    const int left = wholeNumber(edLeftPos).value_or(0);
    const int top = wholeNumber(edTopPos).value_or(0);
    for (GridView* grid : OptionGrids())
        SetBackgroundPicture(grid, picture, left, top, static_cast<int>(CurrentGridLook().pictureDisplay));
}

void TfrmOptions::edPicturePositionChange() {
    // While a position is being retyped, the blank field must not make the picture jump to 0, so
    // both fields need a number. Without a loaded picture there is nothing to move.
    if (!wholeNumber(edLeftPos) || !wholeNumber(edTopPos) || loadedPicture_.empty())
        return;
    chGridPicBackgroundClick();
}

void TfrmOptions::shGridSelColorMouseUp(ColorShape* shape) {
    if (const auto chosen = platform::ChooseColor(this, WindowsColour(shape->fill())))
        shape->setFill(WindowsValue(*chosen));
    // Accepted or not, the fill is applied again.
    ApplyShapeFill(shape);
}

// Each branch recognises its swatch by pointer, records the fill in the current look and then
// passes the colour on to the grids. The look keeps the integer as it is, so a system colour value
// stays one; only the grids receive the converted QColor.
void TfrmOptions::ApplyShapeFill(ColorShape* shape) {
    GridAppearance& look = CurrentGridLook();
    const int32_t fill = shape->fill();
    const QColor colour = WindowsColour(fill);
    const std::vector<GridView*> grids = OptionGrids();
    // The grids take both selection colours in one call, so the changed one is stored first and
    // the pair is then read from the look. The band colours below work the same way.
    if (shape == shGridSelColor || shape == shGridSelColorTo) {
        (shape == shGridSelColor ? look.selectionColour : look.selectionColourTo) = fill;
        for (GridView* grid : grids)
            SetSelectionColors(grid, WindowsColour(look.selectionColour),
                               WindowsColour(look.selectionColourTo));
    } else if (shape == shGridAcRow) {
        look.activeRowColour = fill;
        for (GridView* grid : grids) grid->setActiveRowColor(colour);
    } else if (shape == shGridHint) {
        look.hintColour = fill;
        for (GridView* grid : grids) grid->setHintColor(colour);
    } else if (shape == shGridLine) {
        look.lineColour = fill;
        for (GridView* grid : grids) SetLineColor(grid, colour);
    } else if (shape == shGridBackground) {
        look.background = fill;
        for (GridView* grid : withPlaylist(grids)) grid->setBackgroundColor(colour);
        // With a picture in use, it is laid on the grids again after the background colour has
        // changed.
        if (!loadedPicture_.empty())
            chGridPicBackgroundClick();
    } else if (shape == shGridSelText) {
        look.selectedTextColour = fill;
        for (GridView* grid : withPlaylist(grids)) grid->setSelectedTextColor(colour);
    } else if (shape == shBandsPrimary || shape == shBandsSecondary) {
        (shape == shBandsPrimary ? look.bandPrimary : look.bandSecondary) = fill;
        for (GridView* grid : bandGrids())
            grid->setBandColors(WindowsColour(look.bandPrimary), WindowsColour(look.bandSecondary));
    } else if (shape == shGridCellsFont || shape == shGridFixedCellsFont) {
        const bool cells = shape == shGridCellsFont;
        (cells ? look.cellsFont : look.fixedFont).colour = fill;
        // Only the grids' text colour: the explorer list and the master copy keep theirs.
        ApplyGridSettings();
        ShowFontSample(cells ? lblGridCellsFont : lblGridFixedFont);
    } else {
        // Swatches that belong to none of the grid pages are passed on from here.
        ApplyServicesSwatch(*this, shape);
    }
}

void TfrmOptions::lblAcColFontClick(FontSample* sample) {
    const bool cells = sample == lblGridCellsFont;
    // A reference into the current look: the assignments below change the look itself, which
    // ApplyGridSettings then carries to the grids.
    GridFontSetting& font = cells ? CurrentGridLook().cellsFont : CurrentGridLook().fixedFont;
    if (const auto chosen = platform::ChooseFont(this, GridFont(font))) {
        font.name = platform::toStdString(chosen->family());
        // QFont reports -1 as point size when its size was set in pixels; the earlier size is kept
        // then.
        if (chosen->pointSize() > 0)
            font.size = chosen->pointSize();
        // The four styles are packed as flags in one byte: bold and italic together give fsBold |
        // fsItalic. The cast is needed because the combined value is an int. The dialog's result
        // does not touch the colour, which has its own swatch.
        font.styles = static_cast<uint8_t>((chosen->bold() ? fsBold : 0) | (chosen->italic() ? fsItalic : 0) |
                                           (chosen->underline() ? fsUnderline : 0) |
                                           (chosen->strikeOut() ? fsStrikeOut : 0));
    }
    ApplyGridSettings();
    // The explorer list takes the cells font too when the user picks it here.
    if (cells && HasMainWindowServices())
        if (auto* explorer = MainWindow().Window()->findChild<QWidget*>(QStringLiteral("lvExplorer")))
            explorer->setFont(GridFont(font));
    (cells ? shGridCellsFont : shGridFixedCellsFont)->setFill(font.colour);
    ShowFontSample(sample);
}

// Renders the sample in the font and colour held by the look, so callers must update the look
// first.
void TfrmOptions::ShowFontSample(FontSample* sample) {
    const GridFontSetting& font =
        sample == lblGridCellsFont ? CurrentGridLook().cellsFont : CurrentGridLook().fixedFont;
    sample->setFont(GridFont(font));
    QPalette colours = sample->palette();
    colours.setColor(QPalette::ButtonText, WindowsColour(font.colour));
    sample->setPalette(colours);
    // The font the grids are drawn with: a stored family this system lacks is replaced by another.
    const QFontInfo drawn(sample->font());
    // The size is filled into the short suffix before the family name is added, so a percent sign
    // in a family name is left alone. A size of 9 ends the text with ", 9 pt".
    sample->setText(drawn.family() + QStringLiteral(", %1 pt").arg(drawn.pointSize()));
}

// Works in the opposite direction to the handlers: it fills the controls from the current look and
// writes nothing to the store.
void TfrmOptions::ShowGridLook() {
    const GridAppearance& look = CurrentGridLook();
    for (auto [shape, fill] : {std::pair{shGridBackground, look.background},
                               {shGridHint, look.hintColour},
                               {shGridLine, look.lineColour},
                               {shGridSelColor, look.selectionColour},
                               {shGridSelColorTo, look.selectionColourTo},
                               {shGridSelText, look.selectedTextColour},
                               {shGridAcRow, look.activeRowColour},
                               {shBandsPrimary, look.bandPrimary},
                               {shBandsSecondary, look.bandSecondary},
                               {shGridCellsFont, look.cellsFont.colour},
                               {shGridFixedCellsFont, look.fixedFont.colour}})
        shape->setFill(fill);
    for (auto [box, index] : {std::pair{cbScrollBars, static_cast<int>(look.scrollBars)},
                              {cbHomeEndKeyNav, static_cast<int>(look.homeEnd)},
                              {cbScrollHints, static_cast<int>(look.scrollHints)},
                              {cbLook, static_cast<int>(look.look)},
                              {cbCells, static_cast<int>(look.pictureCells)},
                              {cbDisplay, static_cast<int>(look.pictureDisplay)}})
        box->setCurrentIndex(index);
    {
        // Without the blockers, each setText would run its height handler and resize the rows of
        // the grids while the values are merely being shown. They are confined to this block, so
        // the fields respond again right after it.
        const QSignalBlocker quietFixed(edFixedRowHeight), quietDefault(edDefRowHeight);
        edFixedRowHeight->setText(QString::number(look.fixedRowHeight));
        edDefRowHeight->setText(QString::number(look.defaultRowHeight));
    }
    ShowFontSample(lblGridCellsFont);
    ShowFontSample(lblGridFixedFont);
    // The bands switch reaches the grids through its handler, whatever its state.
    const QSignalBlocker quiet(chGridBands);
    // The blocker keeps a changed state from running the handler through the signal, so it runs
    // exactly once, by the call below.
    chGridBands->setChecked(look.bands);
    chGridBandsClick();
}

// Links the controls to the store, so the pages must already be built and placed in the window.
// Rows that act on values read by others carry a higher number within the step, 6 against 5; a new
// row has to keep that relation.
void BindGridPages(TfrmOptions& options, SettingsBindings& bindings) {
    using S = StartupStep;
    for (const GridOptionBox& option : kGridOptionBoxes)
        bindings.bindCheck(S::OptionsBasics, 5, option.setting,
                           options.findChild<QCheckBox*>(QString::fromLatin1(option.name)));
    // Read with the same number as the table's boxes, because ApplyGridOptionBoxes also puts the
    // line boxes on the grids.
    bindings.bindCheck(S::OptionsBasics, 5, Setting::GridsVertLine, options.chVertLine);
    bindings.bindCheck(S::OptionsBasics, 5, Setting::GridsHorzLine, options.chHorzLine);
    // The grids start without these options: every box is put on them once,
    // whether reading it changed its state or not.
    bindings.add({"frmOptions.grbGrids",
                  S::OptionsBasics,
                  6,
                  [&options](const SettingsStore&) { options.ApplyGridOptionBoxes(); },
                  {},
                  {}});
    // Only the two action boxes are bound by index here. The other drop-downs get their index from
    // the look in ShowGridLook, and a user's choice is saved in GridDropDownChange.
    bindings.bindIndex(S::OptionsBasics, 5, Setting::GridsDblClick, options.cbGridMouseClick);
    bindings.bindIndex(S::OptionsBasics, 5, Setting::GridsEnterKeyPress, options.cbGridKeyPress);
    bindings.bindText(S::OptionsBasics, 5, Setting::ColorsBitmap, options.edBitmap);
    // The lambdas copy the field pointer and the setting, as they are called after the loop
    // variables are gone. A negative stored position is shown as 0, so -5 appears as "0".
    for (auto [setting, field] : {std::pair{Setting::ColorsBitmapPosLeft, options.edLeftPos},
                                  {Setting::ColorsBitmapPosTop, options.edTopPos}})
        bindings.bindInteger(
            S::OptionsBasics, 5, setting,
            [field, setting] {
                const std::string text = platform::toStdString(field->text());
                int value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                // A text that is not entirely a number saves the setting's default: "12" saves 12,
                // while an empty field falls back to the default and not to 0.
                return error == std::errc() && end == text.data() + text.size()
                           ? value
                           : settingDefaultInteger(setting);
            },
            [field](int32_t value) { field->setText(QString::number(std::max(value, 0))); });
    // Its number is one higher than that of the path and positions, so that when the box is
    // switched on from the store, the picture handler finds those fields already filled.
    bindings.bindCheck(S::OptionsBasics, 6, Setting::ColorsPictureBackground, options.chGridPicBackground);
    // The look read from the store shows on the pages (after the grid look's own row).
    bindings.add({"frmOptions.grbColor",
                  S::WindowOptions,
                  10,
                  [&options](const SettingsStore&) { options.ShowGridLook(); },
                  {},
                  {}});
}

}  // namespace sv
