// The window's step of the language pass.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/Options.h"

namespace sv {
namespace {

// Puts the current language's texts on the options window. A constant table pairs each text key
// with a kind of target, a control's object name and an index, and applyTexts walks it from top to
// bottom, with the kind choosing how the text is set. Drop-down entries are replaced in place
// through replaceEntry, so a language switch keeps what the user chose. The order of the table
// matters in one place: the Enter-key list is copied from the double-click list, whose rows must
// come earlier. The style names follow from a second table shared by both style lists.
enum class Target {
    Caption,        // the window's caption
    ListItem,       // an item of the page list
    Text,           // a label's, button's or check box's text
    ComboItem,      // an entry of a drop-down, replaced in place
    KeyPressLabel,  // the Enter-key label; its list then copies the double-click list
    GroupTitle,     // a group box's title
    PagerTab,       // a page of the Services pager
    PaddedGroup,    // a group box's title between two blanks
    Hint,           // a control's hint
};

// One row of the pass: which text goes where. The rows are compile-time constants, so they hold
// addresses of keys and not the texts themselves, which change with the language.
struct OptionsText {
    // Looked up again on each pass. Several rows may share a key, as the three rows with
    // OptionsColors do: one page name and two group titles.
    const TextKey* text;
    Target target;
    // The control's object name for findChild, or "" where the target is the window itself,
    // ListView or OfficePager, which applyTexts reaches directly.
    const char* control;
    // Position of the page, drop-down entry or pager tab, counted from 0. The other kinds ignore
    // it and carry 0.
    int index;
};

// In the order of the language pass.
constexpr OptionsText kTexts[] = {
    {&texts::OptionsWindowCaption, Target::Caption, "", 0},
    {&texts::OptionsGeneralPage, Target::ListItem, "", 0},
    {&texts::OptionsGridsPage, Target::ListItem, "", 1},
    {&texts::OptionsColors, Target::ListItem, "", 2},
    {&texts::OptionsFontsPage, Target::ListItem, "", 3},
    {&texts::OptionsServicesPage, Target::ListItem, "", 4},
    {&texts::OptionsClose, Target::Text, "btnClose", 0},
    {&texts::OptionsLanguageLabel, Target::Text, "lblCLanguage", 0},
    {&texts::OptionsMenuStyleLabel, Target::Text, "lblCMenuStyle", 0},
    {&texts::OptionsShowInTray, Target::Text, "cbSysTray", 0},
    {&texts::OptionsShowInTaskbar, Target::Text, "cbTaskbar", 0},
    {&texts::OptionsGridStyleLabel, Target::Text, "lblCGridStyle", 0},
    {&texts::OptionsSaveRecent, Target::Text, "cbSaveRecent", 0},
    {&texts::OptionsAssociateFiles, Target::Text, "cbAssociateFiles", 0},
    {&texts::OptionsOnStartupLabel, Target::Text, "lblCAtStart", 0},
    {&texts::OptionsStartupDoNothing, Target::ComboItem, "cbAtTheStart", 0},
    {&texts::OptionsStartupOpenLastCatalog, Target::ComboItem, "cbAtTheStart", 1},
    {&texts::OptionsStartupShowNewCatalog, Target::ComboItem, "cbAtTheStart", 2},
    {&texts::OptionsTrimSpacesDuringScan, Target::Text, "cbRemoveSpaces", 0},
    {&texts::OptionsCheckUpdatesOnStartup, Target::Text, "cbAutoCheckUpdates", 0},
    {&texts::OptionsShowActiveRow, Target::Text, "chActiveRowShow", 0},
    {&texts::OptionsAutoResizeHeight, Target::Text, "chSizeHeightWhileTyping", 0},
    {&texts::OptionsAutoResizeWidth, Target::Text, "chSizeWidthWhileTyping", 0},
    {&texts::OptionsWordWrap, Target::Text, "chWordWrap", 0},
    {&texts::OptionsShowSelection, Target::Text, "chShowSel", 0},
    {&texts::OptionsSelectionRectangle, Target::Text, "chSelRectangle", 0},
    {&texts::OptionsSelectionResizer, Target::Text, "chSelResize", 0},
    {&texts::OptionsVerticalLine, Target::Text, "chVertLine", 0},
    {&texts::OptionsHorizontalLine, Target::Text, "chHorzLine", 0},
    {&texts::OptionsResizeHint, Target::Text, "chHintShowSizing", 0},
    {&texts::OptionsLongTextHint, Target::Text, "chHintShowLargeText", 0},
    {&texts::OptionsCellHint, Target::Text, "chHintShowCells", 0},
    {&texts::OptionsHideFocusRect, Target::Text, "chHideFocusRect", 0},
    {&texts::OptionsEditWhileNavigating, Target::Text, "chCurWalk", 0},
    {&texts::OptionsScrollBarsLabel, Target::Text, "lblCScrollBars", 0},
    {&texts::OptionsScrollBarsBoth, Target::ComboItem, "cbScrollBars", 0},
    {&texts::OptionsScrollBarsNone, Target::ComboItem, "cbScrollBars", 1},
    {&texts::OptionsScrollBarsVertical, Target::ComboItem, "cbScrollBars", 2},
    {&texts::OptionsScrollBarsHorizontal, Target::ComboItem, "cbScrollBars", 3},
    {&texts::OptionsHomeEndKeysLabel, Target::Text, "lblCHomeEndKeyNav", 0},
    {&texts::OptionsHomeEndFirstLastColumn, Target::ComboItem, "cbHomeEndKeyNav", 0},
    {&texts::OptionsHomeEndFirstLastRow, Target::ComboItem, "cbHomeEndKeyNav", 1},
    {&texts::OptionsScrollHintsLabel, Target::Text, "lblCScrollHints", 0},
    {&texts::OptionsScrollHintsBoth, Target::ComboItem, "cbScrollHints", 0},
    {&texts::OptionsScrollHintsNone, Target::ComboItem, "cbScrollHints", 1},
    {&texts::OptionsScrollHintsVertical, Target::ComboItem, "cbScrollHints", 2},
    {&texts::OptionsScrollHintsHorizontal, Target::ComboItem, "cbScrollHints", 3},
    {&texts::OptionsLookLabel, Target::Text, "lblCLook", 0},
    {&texts::OptionsLookClassic, Target::ComboItem, "cbLook", 0},
    {&texts::OptionsLookListView, Target::ComboItem, "cbLook", 1},
    {&texts::OptionsLookSoft, Target::ComboItem, "cbLook", 2},
    {&texts::OptionsLookXP, Target::ComboItem, "cbLook", 3},
    {&texts::OptionsFixedRowHeightLabel, Target::Text, "lblCFixedRowHeight", 0},
    {&texts::OptionsDefaultRowHeightLabel, Target::Text, "lblCDefRowHeight", 0},
    {&texts::OptionsDoubleClickLabel, Target::Text, "lblGridMouseClick", 0},
    {&texts::OptionsClickEdit, Target::ComboItem, "cbGridMouseClick", 0},
    {&texts::OptionsClickPlayWithWinamp, Target::ComboItem, "cbGridMouseClick", 1},
    {&texts::OptionsClickAddToWinamp, Target::ComboItem, "cbGridMouseClick", 2},
    {&texts::OptionsClickPlayWithMediaPlayer, Target::ComboItem, "cbGridMouseClick", 3},
    {&texts::OptionsClickAddToMediaPlayer, Target::ComboItem, "cbGridMouseClick", 4},
    {&texts::OptionsClickPlayWithBuiltInPlayer, Target::ComboItem, "cbGridMouseClick", 5},
    {&texts::OptionsClickAddToBuiltInPlaylist, Target::ComboItem, "cbGridMouseClick", 6},
    {&texts::OptionsClickPlayWithAimp, Target::ComboItem, "cbGridMouseClick", 7},
    {&texts::OptionsClickDoNothing, Target::ComboItem, "cbGridMouseClick", 8},
    {&texts::OptionsEnterKeyLabel, Target::KeyPressLabel, "lblGridKeyPress", 0},
    {&texts::OptionsSelectionColor, Target::Text, "lblCGridSelColor", 0},
    {&texts::OptionsBackgroundColor, Target::Text, "lblCGridBackground", 0},
    {&texts::OptionsSelectionTextColor, Target::Text, "lblCGridSelText", 0},
    {&texts::OptionsHintColor, Target::Text, "lblCGridHint", 0},
    {&texts::OptionsLineColor, Target::Text, "lblCGridLine", 0},
    {&texts::OptionsActiveRowColor, Target::Text, "lblGridAcRow", 0},
    {&texts::OptionsShowBackgroundPicture, Target::Text, "chGridPicBackground", 0},
    {&texts::OptionsPictureFileLabel, Target::Text, "lblCBitmap", 0},
    {&texts::OptionsPictureLeftLabel, Target::Text, "lblCLeftPos", 0},
    {&texts::OptionsPictureTopLabel, Target::Text, "lblCTopPos", 0},
    {&texts::OptionsPictureCellsLabel, Target::Text, "lblCCells", 0},
    {&texts::OptionsPictureCellsAll, Target::ComboItem, "cbCells", 0},
    {&texts::OptionsPictureCellsFixed, Target::ComboItem, "cbCells", 1},
    {&texts::OptionsPictureCellsNormal, Target::ComboItem, "cbCells", 2},
    {&texts::OptionsPictureDisplayLabel, Target::Text, "lblCDisplay", 0},
    {&texts::OptionsPictureDisplayFixed, Target::ComboItem, "cbDisplay", 0},
    {&texts::OptionsPictureDisplayTile, Target::ComboItem, "cbDisplay", 1},
    {&texts::OptionsSelectionColorTo, Target::Text, "lblCGridSelColorTo", 0},
    {&texts::OptionsGridBands, Target::Text, "chGridBands", 0},
    {&texts::OptionsBandsPrimaryColor, Target::Text, "lblBandsPrimaryCapt", 0},
    {&texts::OptionsBandsSecondaryColor, Target::Text, "lblBandsSecondaryCapt", 0},
    {&texts::OptionsCellsFont, Target::GroupTitle, "grbCGridCellsFont", 0},
    {&texts::OptionsCellsFontColor, Target::Text, "lblCGridCellsFontColor", 0},
    {&texts::OptionsFixedCellsFont, Target::GroupTitle, "grbCGridFixedFont", 0},
    {&texts::OptionsFixedCellsFontColor, Target::Text, "lblCGridFixedCellsFontColor", 0},
    {&texts::OptionsTagEditorTab, Target::PagerTab, "", 0},
    {&texts::OptionsColors, Target::PaddedGroup, "gbTEHighlighting", 0},
    {&texts::OptionsTagEditorHighlighting, Target::Text, "chTEHighLighting", 0},
    {&texts::TagKindId3v1, Target::Text, "lblTEID3v1", 0},
    {&texts::TagKindId3v2, Target::Text, "lblTEID3v2", 0},
    {&texts::TagKindId3v1v2, Target::Text, "lblTEID3v1v2", 0},
    {&texts::TagKindNoTags, Target::Text, "lblTENoTagsNotFound", 0},
    {&texts::TagKindWma, Target::Text, "lblTEWma", 0},
    {&texts::TagKindApe, Target::Text, "lblTEApe", 0},
    {&texts::TagKindOgg, Target::Text, "lblTEOgg", 0},
    {&texts::TagKindFlac, Target::Text, "lblTEFlac", 0},
    {&texts::OptionsTagToFileNameTab, Target::PagerTab, "", 1},
    {&texts::OptionsColors, Target::PaddedGroup, "gbTagFnColorHight", 0},
    {&texts::OptionsTagToFileNameHighlighting, Target::Text, "chTagFnColorHighlighting", 0},
    {&texts::OptionsCheckSuccessfulColor, Target::Text, "gbTagFnLblCSuccess", 0},
    {&texts::OptionsCheckErrorColor, Target::Text, "gbTagFnCheckError", 0},
    {&texts::OptionsPlayerTab, Target::PagerTab, "", 2},
    {&texts::OptionsAlwaysShowPlayer, Target::Text, "chPlAlwaysPlayer", 0},
    {&texts::OptionsShowNotification, Target::Text, "cbShowNotify", 0},
    {&texts::OptionsShowRemainingTime, Target::Text, "cbRemainingTime", 0},
    {&texts::OptionsTimeFormat, Target::PaddedGroup, "grbPlTimeFormat", 0},
    {&texts::OptionsTimeMinutesSeconds, Target::Text, "rbPlMinSec", 0},
    {&texts::OptionsTimeHoursMinutesSeconds, Target::Text, "rbPlHrsMinSec", 0},
    {&texts::OptionsConverterTab, Target::PagerTab, "", 3},
    {&texts::OptionsConvertHidden, Target::Text, "cbHiddenMode", 0},
    {&texts::OptionsOutputFolderLabel, Target::Text, "lblOutputFolder", 0},
    {&texts::OptionsOutputBesideOriginals, Target::Text, "cbOutputSameAsSource", 0},
    {&texts::OptionsWinampLabel, Target::Text, "lblWinamp", 0},
    {&texts::OptionsMediaPlayerLabel, Target::Text, "lblMediaPlayer", 0},
    {&texts::OptionsAimpLabel, Target::Text, "lblAIMP", 0},
    {&texts::BrowseHint, Target::Hint, "btnWinAmpBrowse", 0},
    {&texts::BrowseHint, Target::Hint, "btnWMPBrowse", 0},
    {&texts::BrowseHint, Target::Hint, "btnAIMPBrowse", 0},
    {&texts::BrowseHint, Target::Hint, "btnBitmap", 0},
    {&texts::BrowseHint, Target::Hint, "gbtnOutConv", 0},
};

// The styles' names, in the order of both style lists.
constexpr const TextKey* kStyleNameTexts[] = {
    &texts::OptionsStyleOffice2003Blue,     &texts::OptionsStyleOffice2003Olive,
    &texts::OptionsStyleOffice2003Silver,   &texts::OptionsStyleOffice2007Luna,
    &texts::OptionsStyleOffice2007Obsidian, &texts::OptionsStyleOffice2007Silver,
    &texts::OptionsStyleWindowsXpClassic,   &texts::OptionsStyleWindowsVista,
    &texts::OptionsStyleWindows7,           &texts::OptionsStyleOffice2010Blue,
    &texts::OptionsStyleOffice2010Silver,   &texts::OptionsStyleOffice2010Black,
};
// Ties the number of texts to the number of styles, so a style added to kStyleNames without a text
// here stops the build. Only the count is checked: two swapped entries would still compile and
// show each style under the other's name.
static_assert(std::size(kStyleNameTexts) == kStyleNames.size());

// Replaces one entry's text in place, keeping its data and the selection.
void replaceEntry(QComboBox* box, int index, const QString& text) {
    // A missing list or a position past its end is passed over, so a list of two entries given
    // index 2 stays as it is. Callers must pass 0 or more; the table and the style loop do.
    if (!box || index >= box->count())
        return;
    // Clearing and refilling the list would move the current index to -1 and then 0, losing the
    // choice and signalling a change each time. Setting the text alone leaves the index where it
    // was.
    box->setItemText(index, text);
}

}  // namespace

// Runs the whole pass and may be repeated for each language, since it overwrites texts and adds
// entries only where the Enter-key list is short. The page list, the pager and the drop-downs used
// here as members must already exist, because they are used without a null check; controls found
// by name may be absent.
void TfrmOptions::applyTexts() {
    // Rows are applied strictly in table order. Moving the cbGridMouseClick rows below the
    // lblGridKeyPress row would copy the previous language's actions into the Enter-key list.
    for (const OptionsText& entry : kTexts) {
        const QString text = platform::toQString(Text(*entry.text));
        // findChild compares this with the control's objectName, not with the C++ member's name. A
        // misspelt name still compiles, and its control simply keeps the old text.
        const QString name = QString::fromLatin1(entry.control);
        switch (entry.target) {
            case Target::Caption:
                setWindowTitle(text);
                break;
            case Target::ListItem:
                // item() gives null for a position the list does not have, so a row for an absent
                // page is skipped.
                if (QListWidgetItem* item = ListView->item(entry.index))
                    item->setText(text);
                break;
            case Target::Text:
                // QLabel and QAbstractButton share no setText in a common base, so each type is
                // tried in turn. The second search also covers check boxes and radio buttons,
                // which derive from QAbstractButton.
                if (auto* caption = findChild<QLabel*>(name))
                    caption->setText(text);
                else if (auto* button = findChild<QAbstractButton*>(name))
                    button->setText(text);
                break;
            case Target::ComboItem:
                // The search may give null; replaceEntry accepts that.
                replaceEntry(findChild<QComboBox*>(name), entry.index, text);
                break;
            case Target::KeyPressLabel: {
                if (auto* caption = findChild<QLabel*>(name))
                    caption->setText(text);
                // The Enter key offers the same actions as the double click, in the same order.
                const int selected = cbGridKeyPress->currentIndex();
                // Existing entries are renamed and missing ones appended. With nine double-click
                // actions and an empty Enter-key list, the first pass appends all nine; the next
                // pass finds nine and only renames them, so nothing is doubled.
                for (int i = 0; i < cbGridMouseClick->count(); ++i)
                    if (i < cbGridKeyPress->count())
                        cbGridKeyPress->setItemText(i, cbGridMouseClick->itemText(i));
                    else
                        cbGridKeyPress->addItem(cbGridMouseClick->itemText(i));
                // Appending to an empty list makes its first entry current, so the index read
                // before the loop is put back. For a list that began empty that is -1, which
                // leaves nothing chosen.
                cbGridKeyPress->setCurrentIndex(selected);
                break;
            }
            case Target::GroupTitle:
                // A group box has a title and no setText, which is why these rows cannot use the
                // Text kind.
                if (auto* group = findChild<QGroupBox*>(name))
                    group->setTitle(text);
                break;
            case Target::Hint:
                // Searched as a plain QWidget because a tool tip belongs to every widget, whatever
                // the control's type.
                if (auto* control = findChild<QWidget*>(name))
                    control->setToolTip(text);
                break;
            case Target::PagerTab:
                // The index is the tab's position, so the pager's pages must stay in the table's
                // order: 0 for the tag editor, 1 for tag to file name, 2 for the player, 3 for the
                // converter.
                OfficePager->setTabText(entry.index, text);
                break;
            case Target::PaddedGroup:
                // The blanks are added here and not kept in the language texts, so the same key
                // can also serve where no padding is wanted, as OptionsColors does in the page
                // list.
                if (auto* group = findChild<QGroupBox*>(name))
                    group->setTitle(QLatin1Char(' ') + text + QLatin1Char(' '));
                break;
        }
    }
    // The loop's number is both the place in kStyleNameTexts and the entry in each list, so entry
    // 3 gets the same name in both. The chosen styles stay selected, as only the texts change.
    for (int style = 0; style < static_cast<int>(std::size(kStyleNameTexts)); ++style)
        for (QComboBox* box : {cbMenuStyle, cbGridStyle})
            replaceEntry(box, style, platform::toQString(Text(*kStyleNameTexts[style])));
    // These two come last, once the page list's items carry the new language; run before the loop,
    // they would meet the old page names.
    FitPageList();
    ShowPageBanner();
}

}  // namespace sv
