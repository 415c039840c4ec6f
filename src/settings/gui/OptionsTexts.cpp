// The window's step of the language pass.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "settings/gui/Options.h"

namespace sv {
namespace {

enum class Target {
    Caption,        // the window's caption
    ListItem,       // an item of the page list
    Text,           // a label's, button's or check box's text
    ComboItem,      // an entry of a drop-down, replaced in place
    KeyPressLabel,  // the Enter-key label; its list then copies the double-click list
    GroupTitle,     // a group box's title
    PagerTab,       // a page of the Services pager
    PaddedGroup,    // a group box's title between two blanks
    Measured,       // a check box widened to its text
};

struct OptionsText {
    const TextKey* text;
    Target target;
    const char* control;
    int index;
};

// In the order of the language pass.
constexpr OptionsText kTexts[] = {
    {&texts::Options1, Target::Caption, "", 0},
    {&texts::Options2, Target::ListItem, "", 0},
    {&texts::Options3, Target::ListItem, "", 1},
    {&texts::Options4, Target::ListItem, "", 2},
    {&texts::Options5, Target::ListItem, "", 3},
    {&texts::Options6, Target::ListItem, "", 4},
    {&texts::Options9, Target::Text, "btnClose", 0},
    {&texts::Options26, Target::Text, "lblCLanguage", 0},
    {&texts::Options27, Target::Text, "lblCMenuStyle", 0},
    {&texts::Options30, Target::Text, "cbSysTray", 0},
    {&texts::Options31, Target::Text, "cbTaskbar", 0},
    {&texts::Options32, Target::Text, "lblCGridStyle", 0},
    {&texts::Options33, Target::Text, "cbSaveRecent", 0},
    {&texts::Options34, Target::Text, "cbAssociateFiles", 0},
    {&texts::Options35, Target::Text, "lblCAtStart", 0},
    {&texts::Options36, Target::ComboItem, "cbAtTheStart", 0},
    {&texts::Options37, Target::ComboItem, "cbAtTheStart", 1},
    {&texts::Options38, Target::ComboItem, "cbAtTheStart", 2},
    {&texts::Options39, Target::Text, "cbRemoveSpaces", 0},
    {&texts::Options40, Target::Text, "cbAutoCheckUpdates", 0},
    {&texts::Options51, Target::Text, "chActiveRowShow", 0},
    {&texts::Options52, Target::Text, "chSizeHeightWhileTyping", 0},
    {&texts::Options53, Target::Text, "chSizeWidthWhileTyping", 0},
    {&texts::Options54, Target::Text, "chWordWrap", 0},
    {&texts::Options55, Target::Text, "chShowSel", 0},
    {&texts::Options56, Target::Text, "chSelRectangle", 0},
    {&texts::Options57, Target::Text, "chSelResize", 0},
    {&texts::Options58, Target::Text, "chVertLine", 0},
    {&texts::Options59, Target::Text, "chHorzLine", 0},
    {&texts::Options60, Target::Text, "chHintShowSizing", 0},
    {&texts::Options61, Target::Text, "chHintShowLargeText", 0},
    {&texts::Options62, Target::Text, "chHintShowCells", 0},
    {&texts::Options63, Target::Text, "chHideFocusRect", 0},
    {&texts::Options64, Target::Text, "chCurWalk", 0},
    {&texts::Options65, Target::Text, "lblCScrollBars", 0},
    {&texts::Options66, Target::ComboItem, "cbScrollBars", 0},
    {&texts::Options67, Target::ComboItem, "cbScrollBars", 1},
    {&texts::Options68, Target::ComboItem, "cbScrollBars", 2},
    {&texts::Options69, Target::ComboItem, "cbScrollBars", 3},
    {&texts::Options70, Target::Text, "lblCHomeEndKeyNav", 0},
    {&texts::Options71, Target::ComboItem, "cbHomeEndKeyNav", 0},
    {&texts::Options72, Target::ComboItem, "cbHomeEndKeyNav", 1},
    {&texts::Options73, Target::Text, "lblCScrollHints", 0},
    {&texts::Options74, Target::ComboItem, "cbScrollHints", 0},
    {&texts::Options75, Target::ComboItem, "cbScrollHints", 1},
    {&texts::Options76, Target::ComboItem, "cbScrollHints", 2},
    {&texts::Options77, Target::ComboItem, "cbScrollHints", 3},
    {&texts::Options78, Target::Text, "lblCLook", 0},
    {&texts::Options79, Target::ComboItem, "cbLook", 0},
    {&texts::Options80, Target::ComboItem, "cbLook", 1},
    {&texts::Options81, Target::ComboItem, "cbLook", 2},
    {&texts::Options82, Target::ComboItem, "cbLook", 3},
    {&texts::Options84, Target::Text, "lblCFixedRowHeight", 0},
    {&texts::Options85, Target::Text, "lblCDefRowHeight", 0},
    {&texts::Options86, Target::Text, "lblGridMouseClick", 0},
    {&texts::Options87, Target::ComboItem, "cbGridMouseClick", 0},
    {&texts::Options88, Target::ComboItem, "cbGridMouseClick", 1},
    {&texts::Options89, Target::ComboItem, "cbGridMouseClick", 2},
    {&texts::Options90, Target::ComboItem, "cbGridMouseClick", 3},
    {&texts::Options91, Target::ComboItem, "cbGridMouseClick", 4},
    {&texts::Options102, Target::ComboItem, "cbGridMouseClick", 5},
    {&texts::Options103, Target::ComboItem, "cbGridMouseClick", 6},
    {&texts::Options94, Target::ComboItem, "cbGridMouseClick", 7},
    {&texts::Options92, Target::ComboItem, "cbGridMouseClick", 8},
    {&texts::Options93, Target::KeyPressLabel, "lblGridKeyPress", 0},
    {&texts::Options96, Target::Text, "lblCGridSelColor", 0},
    {&texts::Options97, Target::Text, "lblCGridBackground", 0},
    {&texts::Options98, Target::Text, "lblCGridSelText", 0},
    {&texts::Options99, Target::Text, "lblCGridHint", 0},
    {&texts::Options100, Target::Text, "lblCGridLine", 0},
    {&texts::Options101, Target::Text, "lblGridAcRow", 0},
    {&texts::Options106, Target::Text, "chGridPicBackground", 0},
    {&texts::Options107, Target::Text, "lblCBitmap", 0},
    {&texts::Options108, Target::Text, "lblCLeftPos", 0},
    {&texts::Options109, Target::Text, "lblCTopPos", 0},
    {&texts::Options110, Target::Text, "lblCCells", 0},
    {&texts::Options111, Target::ComboItem, "cbCells", 0},
    {&texts::Options112, Target::ComboItem, "cbCells", 1},
    {&texts::Options113, Target::ComboItem, "cbCells", 2},
    {&texts::Options114, Target::Text, "lblCDisplay", 0},
    {&texts::Options115, Target::ComboItem, "cbDisplay", 0},
    {&texts::Options116, Target::ComboItem, "cbDisplay", 1},
    {&texts::Options117, Target::Text, "lblCGridSelColorTo", 0},
    {&texts::Options118, Target::Text, "chGridBands", 0},
    {&texts::Options119, Target::Text, "lblBandsPrimaryCapt", 0},
    {&texts::Options120, Target::Text, "lblBandsSecondaryCapt", 0},
    {&texts::Options126, Target::GroupTitle, "grbCGridCellsFont", 0},
    {&texts::Options127, Target::Text, "lblCGridCellsFontColor", 0},
    {&texts::Options128, Target::GroupTitle, "grbCGridFixedFont", 0},
    {&texts::Options129, Target::Text, "lblCGridFixedCellsFontColor", 0},
    {&texts::Options132, Target::PagerTab, "", 0},
    {&texts::Options4, Target::PaddedGroup, "gbTEHighlighting", 0},
    {&texts::Options135, Target::Measured, "chTEHighLighting", 0},
    {&texts::Options136, Target::Text, "lblTEID3v1", 0},
    {&texts::Options137, Target::Text, "lblTEID3v2", 0},
    {&texts::Options138, Target::Text, "lblTEID3v1v2", 0},
    {&texts::Options139, Target::Text, "lblTENoTagsNotFound", 0},
    {&texts::Options150, Target::PagerTab, "", 1},
    {&texts::Options4, Target::PaddedGroup, "gbTagFnColorHight", 0},
    {&texts::Options162, Target::Measured, "chTagFnColorHighlighting", 0},
    {&texts::Options163, Target::Text, "gbTagFnLblCSuccess", 0},
    {&texts::Options164, Target::Text, "gbTagFnCheckError", 0},
    {&texts::Options170, Target::PagerTab, "", 2},
    {&texts::Options171, Target::Text, "chPlAlwaysPlayer", 0},
    {&texts::Options172, Target::Text, "cbShowNotify", 0},
    {&texts::Options173, Target::Text, "cbRemainingTime", 0},
    {&texts::Options174, Target::PaddedGroup, "grbPlTimeFormat", 0},
    {&texts::Options175, Target::Text, "rbPlMinSec", 0},
    {&texts::Options176, Target::Text, "rbPlHrsMinSec", 0},
    {&texts::Options180, Target::PagerTab, "", 3},
    {&texts::Options181, Target::Text, "cbHiddenMode", 0},
    {&texts::Options182, Target::Text, "lblOutputFolder", 0},
    {&texts::Options183, Target::Text, "cbOutputSameAsSource", 0},
};

// A check box's room for its box and the gap before the text.
constexpr int kCheckBoxExtra = 23;

// Replaces one entry's text in place, keeping its data and the selection.
void replaceEntry(QComboBox* box, int index, const QString& text) {
    if (!box || index >= box->count())
        return;
    box->setItemText(index, text);
}

}  // namespace

void TfrmOptions::applyTexts() {
    for (const OptionsText& entry : kTexts) {
        const QString text = platform::toQString(Text(*entry.text));
        const QString name = QString::fromLatin1(entry.control);
        switch (entry.target) {
            case Target::Caption:
                setWindowTitle(text);
                break;
            case Target::ListItem:
                if (QListWidgetItem* item = ListView->item(entry.index))
                    item->setText(text);
                break;
            case Target::Text:
                if (auto* caption = findChild<QLabel*>(name))
                    caption->setText(text);
                else if (auto* button = findChild<QAbstractButton*>(name))
                    button->setText(text);
                break;
            case Target::ComboItem:
                replaceEntry(findChild<QComboBox*>(name), entry.index, text);
                break;
            case Target::KeyPressLabel: {
                if (auto* caption = findChild<QLabel*>(name))
                    caption->setText(text);
                // The Enter key offers the same actions as the double click, in the same order.
                const int selected = cbGridKeyPress->currentIndex();
                for (int i = 0; i < cbGridMouseClick->count(); ++i)
                    if (i < cbGridKeyPress->count())
                        cbGridKeyPress->setItemText(i, cbGridMouseClick->itemText(i));
                    else
                        cbGridKeyPress->addItem(cbGridMouseClick->itemText(i));
                cbGridKeyPress->setCurrentIndex(selected);
                break;
            }
            case Target::GroupTitle:
                if (auto* group = findChild<QGroupBox*>(name))
                    group->setTitle(text);
                break;
            case Target::PagerTab:
                OfficePager->setTabText(entry.index, text);
                break;
            case Target::PaddedGroup:
                if (auto* group = findChild<QGroupBox*>(name))
                    group->setTitle(QLatin1Char(' ') + text + QLatin1Char(' '));
                break;
            case Target::Measured:
                if (auto* box = findChild<QAbstractButton*>(name)) {
                    lblAutosized->setText(text);
                    lblAutosized->adjustSize();
                    box->setText(lblAutosized->text());
                    box->setMinimumWidth(lblAutosized->width() + kCheckBoxExtra);
                }
                break;
        }
    }
    FitPageList();
    ShowPageBanner();
}

}  // namespace sv
