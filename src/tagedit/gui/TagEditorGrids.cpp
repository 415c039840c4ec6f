// The tag editor's common operations: row colours, tag switches, field groups,
// status bar, undo menu, tabs, view panels, the URL label and settings.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QUrl>

#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/TextFormat.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/ColumnWidthSettings.h"
#include "settings/gui/PaneSizes.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagUrl.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

namespace {

// Sets the enabled state and the matching background together. The colour comes from the
// application's palette for this kind of widget, not from the control's own palette, which an
// earlier call may already have changed, so switching back and forth gives the same two colours.
void PaintEnabled(QWidget* control, bool on) {
    control->setEnabled(on);
    // Enabled fields in the window colour, disabled ones in the button face.
    const QPalette standard = QApplication::palette(control);
    // Working on a copy of the control's own palette leaves its other colour roles as they were.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base,
                     standard.color(QPalette::Active, on ? QPalette::Base : QPalette::Button));
    control->setPalette(palette);
}

// The window's check items and the settings that keep them, in the order they are read.
std::array<std::pair<QAction*, Setting>, 11> OptionItems(const TfrmTagEdit& window) {
    // ReadSettings and WriteSettings both walk this table, so an item added here is loaded and
    // saved without further code. The array size in the return type has to grow with it.
    return {{
        {window.mSaveID3v1, Setting::TagEditSaveID3v1},
        {window.mSaveID3v2, Setting::TagEditSaveID3v2},
        {window.mRefreshInCatalog, Setting::TagEditRefreshInCatalog},
        {window.mClearGrid, Setting::TagEditClearGrid},
        {window.mDelSpacesAuto, Setting::TagEditDelSpacesAuto},
        {window.mSynchGridPos, Setting::TagEditSynchronizePositions},
        {window.mColorHighlight, Setting::TagEditColorHightlighting},
        {window.mID3v1Edit, Setting::TagEditID3v1Edit},
        {window.mID3v2Edit, Setting::TagEditID3v2Edit},
        {window.mTextPicEdit, Setting::TagEditImageLyrics},
        {window.mPicAnimate, Setting::TagEditImageAnimate},
    }};
}

}  // namespace

// The marker is the label's displayed caption, so it follows the interface language. lblURLClick
// hands it to TagUrlToOpen next to the URL field's text.
std::string TfrmTagEdit::NoChangesMarker() const {
    return platform::toStdString(platform::CaptionText(lblPicNoChange));
}

void TfrmTagEdit::ColorRowsByTagKind(bool on) {
    grids_.ColorRowsByTagKind(on);
}

// Touches each part only when it differs from what is shown, so repeated calls with the same state
// do no work.
void TfrmTagEdit::SetTagSwitchState(bool id3v1Enabled, bool extendedEnabled, const TextKey& caption) {
    // The copy commands change along with the ID3v1 switch and are not compared on their own, so
    // code that enables them elsewhere would put them out of step.
    if (cbID3v1->isEnabled() != id3v1Enabled) {
        cbID3v1->setEnabled(id3v1Enabled);
        for (QAction* command : {mCopyFromID2, mCopyToID2}) command->setEnabled(id3v1Enabled);
        for (QPushButton* button : {btnCopyFromID2, btnCopyToID2}) button->setEnabled(id3v1Enabled);
    }
    if (cbID3v2->isEnabled() != extendedEnabled)
        cbID3v2->setEnabled(extendedEnabled);
    // Captions are compared by address, not by text, and the address is kept after the call. The
    // caller must therefore pass a key that outlives the window, not a temporary.
    if (switchCaption_ != &caption) {
        switchCaption_ = &caption;
        const std::string words = Text(caption);
        cbID3v2->setText(platform::toQString(words));
        // The second tab takes the new caption only while it is in front; secondTabCaption_
        // records which caption it was given here.
        if (AdvTabSet->currentIndex() == 1) {
            secondTabCaption_ = &caption;
            AdvTabSet->setTabText(1, platform::CaptionText(cbID3v2));
        }
        // Keeps the first word with its blank and puts the tab wording behind it. For "AB Cd" the
        // blank is at 2, so substr(0, 3) gives "AB ". A caption of a single word gives an empty
        // prefix.
        const size_t blank = words.find(' ');
        const std::string prefix = blank == std::string::npos ? std::string() : words.substr(0, blank + 1);
        mID3v2TagsTab->setText(platform::toQString(prefix + Text(texts::TagsTab)));
    }
}

// The group is compared as a whole value, not tested as bits: fgBoth clears both sets, and a value
// that is none of the three clears no text fields. Pictures are independent of it.
void TfrmTagEdit::ClearTagFields(int groups, bool pictures) {
    // The emptied fields flow into the rows as any change does, but a field
    // that stood for several rows' values is still no value of the user's.
    const auto own = Flags.HoldProgramSetsFields();
    if (groups == fgBoth || groups == fgID3v1) {
        for (QLineEdit* edit : {edTrack1, edName1, edArtist1, edAlbum1, edYear1}) edit->clear();
        cbGenre1->setCurrentIndex(0);
        edComment->clear();
    }
    if (groups == fgBoth || groups == fgExtended) {
        for (QLineEdit* edit : {edTrack2, edName2, edArtist2, edAlbum2, edYear2}) edit->clear();
        // The extended genre is free text, so its edit text is emptied, while the ID3v1 genre
        // above goes back to the first list entry.
        cbGenre2->setEditText(QString());
        memComment->clear();
        for (QLineEdit* edit : {edComposer, edOriginalArtist, edCopyright, edURL, edCodedBy}) edit->clear();
        memSongText->clear();
    }
    if (pictures) {
        edPicComment->clear();
        ThList->clear();
        // Must follow the clearing of the list, so that the picture details are refreshed from a
        // list that is already empty.
        ShowSelectedPictureInfo();
    }
}

void TfrmTagEdit::EnableID3v1Fields(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{edArtist1, edName1, edAlbum1, edYear1, edTrack1,
                                                            cbGenre1, edComment})
        PaintEnabled(control, on);
}

// The lyrics memo is left out here although ClearTagFields empties it with the extended group. Its
// state is set by EnableLyricsAndPictures or EnableLyricsMemo.
void TfrmTagEdit::EnableExtendedFields(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{edTrack2, edName2, edArtist2, edAlbum2, edYear2,
                                                            cbGenre2, memComment, edComposer,
                                                            edOriginalArtist, edCopyright, edURL, edCodedBy})
        PaintEnabled(control, on);
}

void TfrmTagEdit::EnableLyricsAndPictures(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{memSongText, ThList, edPicComment})
        PaintEnabled(control, on);
}

// Opens the lyrics alone and leaves the picture list and picture comment in their present state.
void TfrmTagEdit::EnableLyricsMemo() {
    PaintEnabled(memSongText, true);
}

void TfrmTagEdit::UpdateTagEditStatusBar() {
    const std::string format = Text(texts::SelectedOfTotalFormat);
    const auto selectedOfTotal = [&](int selected, int total) {
        return platform::toQString(
            platform::formatLocalized(format, "%d of %d Items selected", {selected, total}));
    };
    // Leaves before any grid is read, so an empty editor shows a count of 0 of 0 and two blank
    // panels.
    if (IsEmptyEditor()) {
        StatusPanels[0]->setText(selectedOfTotal(0, 0));
        StatusPanels[1]->clear();
        StatusPanels[2]->clear();
        return;
    }
    const platform::StringGrid& grid = ActiveGrid();
    // Row 0 is the header, hence the minus one below: a grid of 13 rows reports a total of 12.
    // With several rows selected, the other two panels describe the top left cell of the
    // selection.
    const platform::GridRect selection = grid.selection();
    StatusPanels[0]->setText(
        selectedOfTotal(static_cast<int>(grid.selectedRows().size()), grid.rowCount() - 1));
    StatusPanels[1]->setText(platform::toQString(grid.cellView(selection.left, selection.top)));
    // The path is looked up in sg even when the ID3v1 grid is in front. This relies on both grids
    // keeping the same file in the same row.
    StatusPanels[2]->setText(platform::toQString(EditorRowPath(sg, selection.top)));
}

// Each command has a twin, and exactly one of the two is visible. The state belongs to the active
// grid, so this has to run after a grid switch as well as after an edit.
void TfrmTagEdit::UpdateUndoRedoMenu() {
    const platform::StringGrid& grid = ActiveGrid();
    mUndo->setVisible(grid.canUndo());
    mUndoDiz->setVisible(!grid.canUndo());
    mRedo->setVisible(grid.canRedo());
    mRedoDiz->setVisible(!grid.canRedo());
}

// Shared end of undo and redo. The colours and fields are rebuilt from the cells as they stand
// after the step, so this must be called once the grid has done its work. A step that changed
// nothing does not mark the grid as modified.
void TfrmTagEdit::ShowUndoStep(bool changed) {
    if (changed)
        grids_.MarkModified(ActiveGrid());
    ColorRowsByTagKind(mColorHighlight->isChecked());
    FillFieldsFromSelection();
    UpdateUndoRedoMenu();
}

void TfrmTagEdit::mUndoClick() {
    ShowUndoStep(ActiveGrid().undo());
}

void TfrmTagEdit::mRedoClick() {
    ShowUndoStep(ActiveGrid().redo());
}

void TfrmTagEdit::TerminateTagJob() {
    // The qualifier selects the free function; the bare name would find this member, which takes
    // no argument.
    sv::TerminateTagJob(this);
}

void TfrmTagEdit::mID3v1EditClick() {
    PanelID3v1->setVisible(mID3v1Edit->isChecked());
}

void TfrmTagEdit::mID3v2EditClick() {
    PanelID3v2->setVisible(mID3v2Edit->isChecked());
}

void TfrmTagEdit::mTextPicEditClick() {
    const bool shown = mTextPicEdit->isChecked();
    // The width has to be taken before the panel is hidden, because the splitter then gives the
    // freed space to its neighbour.
    if (!shown)
        id3v2PanelWidth_ = PanelID3v2->width();
    PanelTextPic->setVisible(shown);
    // Gives the tag panel its remembered width and the rest to the pictures: with a splitter of
    // 900 and a remembered 600, they get 300.
    if (shown)
        SplitterID3v2TxtPic->setSizes({id3v2PanelWidth_, SplitterID3v2TxtPic->width() - id3v2PanelWidth_});
}

void TfrmTagEdit::lblURLClick() {
    // An empty result means there is nothing to open, and the click does nothing.
    const std::optional<std::string> url =
        TagUrlToOpen(platform::toStdString(edURL->text()), NoChangesMarker());
    if (url)
        QDesktopServices::openUrl(QUrl(platform::toQString(*url), QUrl::StrictMode));
}

void TfrmTagEdit::sgCellsChanged() {
    UpdateUndoRedoMenu();
    grids_.sgModified = true;
}

void TfrmTagEdit::sgid3v1CellsChanged() {
    UpdateUndoRedoMenu();
    grids_.sgid3v1Modified = true;
}

// Field writes stay suppressed from here until sgEnter lifts the flag.
void TfrmTagEdit::sgCellChanging() {
    Flags.SetSuppressFieldWrites(true);
}

void TfrmTagEdit::sgEnter() {
    Flags.SetSuppressFieldWrites(false);
}

// Tab 1 is the extended grid; other values select the ID3v1 grid. The view is switched before the
// status bar is refreshed, so that the bar describes the new grid.
void TfrmTagEdit::AdvTabSetChange(int tab) {
    platform::GridView* front = tab == 1 ? sgView : sgid3v1View;
    PanelSG->setCurrentWidget(front);
    (tab == 1 ? mID3v2TagsTab : mID3v1TagsTab)->setChecked(true);
    // ReadSettings comes through here too, and a window that is not shown should not ask for the
    // focus.
    if (isVisible())
        front->setFocus();
    UpdateTagEditStatusBar();
}

void TfrmTagEdit::AdvTabSetClick() {
    {
        // The inner block ends the hold as soon as the fields are filled, before the menu is
        // updated.
        const auto filling = Flags.HoldFieldsFilling();
        FillFieldsFromSelection();
    }
    UpdateUndoRedoMenu();
}

void TfrmTagEdit::mID3v1TagsTabClick() {
    AdvTabSet->setCurrentIndex(0);
}

void TfrmTagEdit::mID3v2TagsTabClick() {
    AdvTabSet->setCurrentIndex(1);
}

void TfrmTagEdit::mColorHighlightClick() {
    ColorRowsByTagKind(mColorHighlight->isChecked());
}

void TfrmTagEdit::ReadSettings(const SettingsStore& store) {
    for (const auto& [action, setting] : OptionItems(*this))
        action->setChecked(readSettingBool(store, setting));
    // Refreshing the catalog implies clearing the grid. This runs after the loop, so it overrides
    // a stored "off" for mClearGrid.
    if (mRefreshInCatalog->isChecked())
        mClearGrid->setChecked(true);
    // Setting a check mark from code does not trigger the action, so the handlers are called by
    // hand to bring the panels in line.
    mID3v1EditClick();
    mID3v2EditClick();
    mTextPicEditClick();
    grids_.ReadKindColors(store);
    // A stored value other than 0 selects the second tab, so 5 becomes 1 and the index stays in
    // range.
    const int tab = readSettingInteger(store, Setting::TagEditTabIndex) == 0 ? 0 : 1;
    AdvTabSet->setCurrentIndex(tab);
    // Called directly because the tab bar signals no change when the stored tab is already the
    // current one.
    AdvTabSetChange(tab);
    const int panelHeight = readSettingSize(store, Setting::TagEditPanelHeight, CurrentDesktop());
    // The lower bound matters when the stored height exceeds the window: 620 in a window of 500
    // would otherwise give -120.
    SplitterGrids->setSizes({panelHeight, std::max(height() - panelHeight, 0)});
    // Read after mTextPicEditClick, which overwrites this field with the panel's present width
    // when the pictures are switched off.
    id3v2PanelWidth_ = readSettingSize(store, Setting::TagEditID3v2Width, CurrentDesktop());
    SplitterID3v2TxtPic->setSizes(
        {id3v2PanelWidth_, std::max(SplitterID3v2TxtPic->width() - id3v2PanelWidth_, 0)});
    ReadStoredColumnWidths(store, *sgView, ColumnWidthGrid::TagEdit);
    ReadStoredColumnWidths(store, *sgid3v1View, ColumnWidthGrid::TagEditV1);
    sgid3v1.hideColumn(v1CatalogRow);
    // Comes last because it needs both the colours from ReadKindColors and the restored check
    // mark.
    ColorRowsByTagKind(mColorHighlight->isChecked());
}

void TfrmTagEdit::WriteSettings(SettingsStore& store) const {
    for (const auto& [action, setting] : OptionItems(*this))
        writeSettingBool(store, setting, action->isChecked());
    writeSettingInteger(store, Setting::TagEditTabIndex, AdvTabSet->currentIndex());
    writeSettingInteger(store, Setting::TagEditPanelHeight, Panel->height());
    // With the picture panel hidden, the tag panel fills the splitter and its width says nothing
    // about the user's choice, so the remembered width is stored instead.
    writeSettingInteger(store, Setting::TagEditID3v2Width,
                        PanelTextPic->isVisible() ? PanelID3v2->width() : id3v2PanelWidth_);
    WriteStoredColumnWidths(store, *sgView, ColumnWidthGrid::TagEdit);
    WriteStoredColumnWidths(store, *sgid3v1View, ColumnWidthGrid::TagEditV1);
}

}  // namespace sv
