// The field panel of the tag editor: filled from the selected rows, written
// back into them as the user types, and mirrored from in-cell edits.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/dispatch/FileDispatch.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/TextCase.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/ID3v1CellRules.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

namespace {

// Cells keep line breaks as CR LF; the memos work with LF.
QString MemoText(const std::string& cell) {
    return platform::toQString(cell).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string CellText(const QPlainTextEdit* memo) {
    // toPlainText gives bare LF, so no CR is doubled here. Without the conversion a comment of
    // several lines would differ from its own cell, and ApplyTextToSelection would take it for a
    // change.
    return platform::toStdString(memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// Returns the first entry equal to the text in any letter case, or -1. Passed to setCurrentIndex,
// -1 leaves the list without a selection, which cbGenre1Change reads as an empty genre.
int GenreIndex(const QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (platform::sameTextIgnoreCase(platform::toStdString(box->itemText(i)),
                                         platform::toStdString(text)))
            return i;
    return -1;
}

// Shows `text` in a field's control; the ID3v1 genre list, which takes no
// typing, selects its entry of that name.
void ShowInControl(QWidget* control, const QString& text) {
    // Setting a text here emits the same change signals as typing does, so callers must hold the
    // flags that keep the handlers from writing it back to the grid.
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(GenreIndex(box, text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    }
}

// Shows a cell's text in the control of its field.
void ShowCell(QWidget* control, const std::string& cell) {
    // Only memos get their line breaks converted; a line edit or list is given the cell text as it
    // stands.
    ShowInControl(control,
                  qobject_cast<QPlainTextEdit*>(control) ? MemoText(cell) : platform::toQString(cell));
}

// Where a field's control takes its keys: an editable list in its line edit;
// none for a list that takes no typing.
QWidget* TypedInto(QWidget* control) {
    // lineEdit() is null for a list that is not editable, so callers have to allow for a null
    // result.
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->lineEdit();
    return control;
}

// The field that shows a column of the ID3v1 grid (`id3v1`) or of the extended grid.
std::optional<PanelField> FieldOfColumn(bool id3v1, int column) {
    // Both grids count their columns from their own start, so one number can mean a field in each.
    // The search therefore keeps to one group: fields below FirstExtendedField for the ID3v1 grid,
    // the rest for the extended one. A column that no field shows gives nullopt.
    const int first = id3v1 ? 0 : FirstExtendedField;
    const int end = id3v1 ? FirstExtendedField : PanelFieldCount;
    for (int f = first; f < end; ++f)
        if (FieldColumn(PanelField(f)) == column)
            return PanelField(f);
    return std::nullopt;
}

}  // namespace

// The one table of the panel: a row per field, its control. The field's cell
// is FieldColumn's, in the ID3v1 grid for the ID3v1 group and in `sg` for the
// others; the fill, the write-back, the mirror of in-cell edits, the marker's
// replacement and the focus watch all take their controls from here.
std::array<QWidget*, PanelFieldCount> TfrmTagEdit::FieldControls() const {
    // clang-format off
    const std::pair<PanelField, QWidget*> rows[] = {
        {pfArtist1,    edArtist1},
        {pfName1,      edName1},
        {pfAlbum1,     edAlbum1},
        {pfYear1,      edYear1},
        {pfTrack1,     edTrack1},
        {pfGenre1,     cbGenre1},
        {pfComment1,   edComment},
        {pfArtist2,    edArtist2},
        {pfName2,      edName2},
        {pfAlbum2,     edAlbum2},
        {pfYear2,      edYear2},
        {pfTrack2,     edTrack2},
        {pfGenre2,     cbGenre2},
        {pfComment2,   memComment},
        {pfComposer,   edComposer},
        {pfOrigArtist, edOriginalArtist},
        {pfCopyright,  edCopyright},
        {pfURL,        edURL},
        {pfCodedBy,    edCodedBy},
        {pfLyrics,     memSongText},
        {pfPicComment, edPicComment},
    };
    // clang-format on
    std::array<QWidget*, PanelFieldCount> controls{};
    // Each control is stored under its field's value, so the order of the table does not matter. A
    // field left out of the table would keep a null control, which the loops over this array do
    // not expect.
    for (const auto& [field, control] : rows) controls[static_cast<size_t>(field)] = control;
    return controls;
}

// Collects what ComputeFieldPanelState needs to know of the selection, one entry per selected row
// of the active grid. Values are copied for a single row only, which spares copying long lyrics
// for a large selection.
std::vector<FieldRow> TfrmTagEdit::SelectedFieldRows() {
    std::vector<FieldRow> rows;
    const std::vector<int> selected = ActiveGrid().selectedRows();
    // Several rows show no values: their kinds and extensions are enough.
    const bool values = selected.size() == 1;
    for (const int row : selected) {
        FieldRow field;
        // A row outside the file rows, such as the header, still adds a default entry, so the
        // number of entries equals the number of selected rows.
        if (row > 0 && row < sg.rowCount()) {
            field.kind = EditorRowKind(sg, row);
            field.extension = LowerCaseExtension(sg.cell(teFileName, row));
            for (int col = 0; values && col < TagEditTagTextCount; ++col)
                field.extended[static_cast<size_t>(col)] = sg.cell(col, row);
            for (int col = 0; values && col < TagEditV1TextCount; ++col)
                field.id3v1[static_cast<size_t>(col)] = sgid3v1.cell(col, row);
        }
        rows.push_back(std::move(field));
    }
    return rows;
}

// Turns the selection into a description of the panel and applies it: SelectedFieldRows gathers,
// ComputeFieldPanelState decides, ApplyFieldPanelState changes the controls. Each StartFill needs
// its EndFill on both ways out. An unknown tag kind leaves the fields as they were.
void TfrmTagEdit::FillFieldsFromSelection() {
    lyrics_.StartFill();
    const std::vector<FieldRow> rows = SelectedFieldRows();
    const FieldPanelState state = ComputeFieldPanelState(rows, lyrics_.CommandsAvailable());
    if (state.unknownKind) {
        // Reported once per file, not at every move of the selection.
        const int row = ActiveGrid().selection().top;
        // Without a file row the path is empty; it is remembered like any other, so that case too
        // is reported once.
        const std::string path = row > 0 && row < sg.rowCount() ? EditorRowPath(sg, row) : std::string();
        if (std::find(reportedUnknownKinds_.begin(), reportedUnknownKinds_.end(), path) ==
            reportedUnknownKinds_.end()) {
            // Noted before the message is shown, so that another fill while it is open finds the
            // path and does not report it again.
            reportedUnknownKinds_.push_back(path);
            platform::ShowError(this, platform::toQString(ProductTitle),
                                platform::toQString(Text(texts::UnknownTagVersion)));
        }
        lyrics_.EndFill();
        return;
    }
    const auto filling = Flags.HoldFieldsFilling();
    ApplyFieldPanelState(state);
    lyrics_.EndFill();
}

void TfrmTagEdit::ApplyFieldPanelState(const FieldPanelState& state) {
    // What the program puts into the fields is no edit of the user's.
    const auto suppress = Flags.HoldSuppressFieldWrites();
    // The marker is the caption of a label and so follows the language. The text used in this fill
    // is kept in markerShown_, for NoteFieldChange to compare with later even if the caption has
    // changed since.
    const QString marker = platform::CaptionText(lblPicNoChange);
    markerShown_ = marker;
    if (state.markerLabelHidden)
        lblPicNoChange->hide();
    // The optional parts of the state mean "leave as it is" when empty, so each is tested before
    // it is used.
    if (state.switches)
        SetTagSwitchState(state.switches->id3v1Enabled, state.switches->extendedEnabled,
                          *state.switches->caption);
    if (state.id3v1Enabled)
        EnableID3v1Fields(*state.id3v1Enabled);
    if (state.extendedEnabled)
        EnableExtendedFields(*state.extendedEnabled);
    if (state.lyricsPicturesEnabled)
        EnableLyricsAndPictures(*state.lyricsPicturesEnabled);
    if (state.fill[pfLyrics] == FieldFill::Value)
        memSongText->setEnabled(true);
    if (state.lyricsMemoEnabledAfter)
        EnableLyricsMemo();

    const std::array<QWidget*, PanelFieldCount> controls = FieldControls();
    for (size_t f = 0; f < controls.size(); ++f) {
        const FieldFill fill = state.fill[f];
        // Keep leaves both the shown text and the mixed flag of an earlier fill.
        if (fill == FieldFill::Keep)
            continue;
        // The flag follows each fill: going from three rows with different artists to a single row
        // turns it from true to false, and the field can be written back again.
        mixed_[f] = fill == FieldFill::Marker;
        if (fill == FieldFill::Value) {
            ShowCell(controls[f], state.value[f]);
        } else if (controls[f] == cbGenre1) {
            // The list cannot show the marker: several rows show the empty entry.
            cbGenre1->setCurrentIndex(0);
        } else {
            ShowInControl(controls[f], fill == FieldFill::Marker ? marker : QString());
        }
    }
    // The caption is set after the memo has its text. A fill with the marker changes it only if
    // the state asks for a reset.
    if (state.fill[pfLyrics] == FieldFill::Value)
        lyrics_.ShowLength(state.value[pfLyrics]);
    else if (state.lyricsLabelReset || state.fill[pfLyrics] == FieldFill::Clear)
        lyrics_.ShowBareCaption();
    if (state.pictures == PictureFill::Load) {
        // Pictures are loaded for the top row of the selection; outside the file rows an empty
        // path is passed on.
        const int row = ActiveGrid().selection().top;
        LoadPicturesOfSelectedFile(row > 0 && row < sg.rowCount() ? EditorRowPath(sg, row) : std::string());
    } else if (state.pictures == PictureFill::Clear) {
        ThList->clear();
        ShowSelectedPictureInfo();
    }
    if (state.lyricsCommands)
        lyrics_.SetCommandsAvailable(*state.lyricsCommands);
    if (state.pictureCommands)
        pictures_.SetCommandsAvailable(*state.pictureCommands);
    ShowLyricsAndPictureCommands();
    if (state.id3v1Checked)
        cbID3v1->setChecked(*state.id3v1Checked);
    if (state.extendedChecked)
        cbID3v2->setChecked(*state.extendedChecked);
}

// A command that cannot run is greyed in the menu and its speed button hidden.
void TfrmTagEdit::ShowLyricsAndPictureCommands() {
    lyrics_.ShowCommands();
    for (QToolButton* button : {sbtnLoadImg, sbtnSaveImg, sbtnDelPic})
        button->setVisible(pictures_.CommandsAvailable());
}

// Common handler of both grids, where twin is the other grid. A grid that is not in front stops
// after sgCellChanging, as the panel shows the active one. That also ends the exchange when
// restoring the twin's selection raises this event for the twin.
void TfrmTagEdit::FollowSelection(platform::StringGrid& grid, platform::StringGrid& twin) {
    sgCellChanging();
    if (&ActiveGrid() != &grid)
        return;
    {
        const auto filling = Flags.HoldFieldsFilling();
        FillFieldsFromSelection();
    }
    // The states are compared first, so a twin that already agrees is not set again.
    if (mSynchGridPos->isChecked() && twin.selectionState() != grid.selectionState())
        twin.restoreSelection(grid.selectionState());
    UpdateTagEditStatusBar();
}

void TfrmTagEdit::sgSelectionChanged() {
    FollowSelection(sg, sgid3v1);
}

void TfrmTagEdit::sgid3v1SelectionChanged() {
    FollowSelection(sgid3v1, sg);
}

// ---- Write-back

void TfrmTagEdit::ApplyTextToSelection(platform::StringGrid& grid, int column, const std::string& text,
                                       bool kindsOnly, bool (*admits)(TagKind)) {
    // The rows come from the active grid even when the column belongs to the other one, as row
    // numbers are shared. A cell that already holds the text is skipped, so the grid is marked as
    // modified only for a real change.
    bool changed = false;
    for (const int row : ActiveGrid().selectedRows()) {
        if (row < 1 || row >= grid.rowCount())
            continue;
        // The kind is read from the extended grid for both grids. Without kindsOnly the text goes
        // into the row whatever its kind, and admits is not called.
        if (kindsOnly && !admits(EditorRowKind(sg, row)))
            continue;
        if (grid.cellView(column, row) != text) {
            grid.setCell(column, row, text);
            changed = true;
        }
    }
    if (changed)
        grids_.MarkModified(grid);
}

namespace {

bool IsSeveralRows(const platform::GridRect& selection) {
    // Both ends are inclusive: top 3 and bottom 3 is one row, 3 to 5 is several.
    return selection.bottom > selection.top;
}

// A field stands for several differing values, and is not written back, while
// it still holds the marker of the fill (its mixed flag, whatever language the
// marker was in) or the user typed the current marker with several rows selected.
bool StandsForSeveralValues(bool mixed, bool severalRows, std::string_view text, std::string_view marker) {
    // With one row selected, a user may type the very words of the marker and have them stored;
    // with several rows the same words count as no value.
    return mixed || (severalRows && text == marker);
}

}  // namespace

// Writes an ID3v1 line edit into the selected rows. NoteFieldChange has to run before it, since it
// settles the mixed flag and lifts the suppression tested here.
void TfrmTagEdit::ApplyID3v1FieldToSelection(PanelField field, const QLineEdit& edit) {
    if (Flags.SuppressFieldWrites())
        return;
    grids_.sgid3v1Modified = true;
    const std::string text = platform::toStdString(edit.text());
    const int column = FieldColumn(field);
    const bool several = IsSeveralRows(ActiveGrid().selection());
    if (StandsForSeveralValues(mixed_[static_cast<size_t>(field)], several, text, NoChangesMarker()))
        return;
    // With several rows, only those whose kind admits an ID3v1 tag are written; a single row is
    // written without that test.
    ApplyTextToSelection(sgid3v1, column, text, several, KindAdmitsID3v1);
}

// The counterpart for the extended grid, with the same order of tests; only the grid and the test
// of the kinds differ.
void TfrmTagEdit::ApplyID3v2FieldToSelection(PanelField field, const QLineEdit& edit) {
    if (Flags.SuppressFieldWrites())
        return;
    grids_.sgModified = true;
    const std::string text = platform::toStdString(edit.text());
    const int column = FieldColumn(field);
    const bool several = IsSeveralRows(ActiveGrid().selection());
    if (StandsForSeveralValues(mixed_[static_cast<size_t>(field)], several, text, NoChangesMarker()))
        return;
    ApplyTextToSelection(sg, column, text, several, KindAdmitsExtended);
}

void TfrmTagEdit::cbGenre1Change() {
    if (Flags.SuppressFieldWrites())
        return;
    // This list is not connected through NoteFieldChange, so its flag is lowered here: an entry
    // picked by the user is a value for all selected rows that admit it.
    mixed_[pfGenre1] = false;
    // Entry 0 is the empty one and -1 means no selection; both are written as an empty genre.
    const std::string text =
        cbGenre1->currentIndex() <= 0 ? std::string() : platform::toStdString(cbGenre1->currentText());
    ApplyTextToSelection(sgid3v1, v1Genre, text, true, KindAdmitsID3v1);
}

void TfrmTagEdit::cbGenre2Change() {
    if (Flags.SuppressFieldWrites())
        return;
    const std::string text = platform::toStdString(cbGenre2->currentText());
    if (StandsForSeveralValues(mixed_[pfGenre2], IsSeveralRows(ActiveGrid().selection()), text,
                               NoChangesMarker()))
        return;
    // Passing true checks the kind even for a single row, unlike the line edits.
    ApplyTextToSelection(sg, teGenre, text, true, KindAdmitsExtended);
}

void TfrmTagEdit::memCommentChange() {
    if (Flags.SuppressFieldWrites())
        return;
    // Compared and stored in the cell's form, with CR LF between the lines.
    const std::string text = CellText(memComment);
    if (StandsForSeveralValues(mixed_[pfComment2], IsSeveralRows(ActiveGrid().selection()), text,
                               NoChangesMarker()))
        return;
    ApplyTextToSelection(sg, teComment, text, true, KindAdmitsExtended);
}

void TfrmTagEdit::memSongTextChange() {
    // The flag is only passed to TakeChange here and is tested again before the write. A change
    // let through while writes are suppressed therefore updates the length label and leaves the
    // cells alone.
    if (!lyrics_.TakeChange(Flags.SuppressFieldWrites()))
        return;
    const std::string text = CellText(memSongText);
    if (StandsForSeveralValues(mixed_[pfLyrics], IsSeveralRows(ActiveGrid().selection()), text,
                               NoChangesMarker()))
        return;
    lyrics_.ShowLength(text);
    if (!Flags.SuppressFieldWrites())
        ApplyTextToSelection(sg, teLyrics, text, true, KindAdmitsExtended);
}

// The descriptions of a file's pictures share one cell, a line per picture. With one row selected,
// only the lines of the pictures selected in the list change; with several, every line of each row
// that has pictures does.
void TfrmTagEdit::edPicCommentChange() {
    if (Flags.SuppressFieldWrites())
        return;
    const std::string text = platform::toStdString(edPicComment->text());
    // What counts as several here is the number of selected pictures, not rows.
    if (StandsForSeveralValues(mixed_[pfPicComment], ThList->selectedItems().size() > 1, text,
                               NoChangesMarker()))
        return;
    const platform::GridRect selection = ActiveGrid().selection();
    // Splits at CR LF and keeps empty lines, so a line's position stays the picture's position:
    // "a", an empty line and "b" give three parts. An empty cell gives one empty part, and a line
    // break at the end adds one.
    const auto lines = [](std::string_view cell) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start <= cell.size()) {
            const size_t end = cell.find("\r\n", start);
            out.emplace_back(
                cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos)
                break;
            start = end + 2;
        }
        return out;
    };
    // The reverse of lines: the break goes between the parts and not after the last, so splitting
    // and joining a cell gives the same text back.
    const auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "\r\n" : "") + parts[i];
        return out;
    };
    bool changed = false;
    const auto write = [&](int row, const std::string& value) {
        if (sg.cellView(teImageComment, row) != value) {
            sg.setCell(teImageComment, row, value);
            changed = true;
        }
    };
    if (!IsSeveralRows(selection)) {
        const int row = selection.top;
        std::vector<std::string> descs = sg.cellView(teImageComment, row).empty()
                                             ? std::vector<std::string>{}
                                             : lines(sg.cellView(teImageComment, row));
        // For a cell with the lines "front" and "back", the second picture selected and "rear"
        // typed, the result is "front" and "rear". The list's own label is changed along with it.
        for (int i = 0; i < ThList->count(); ++i) {
            if (!ThList->item(i)->isSelected())
                continue;
            ThList->item(i)->setText(platform::toQString(text));
            if (i < static_cast<int>(descs.size()))
                descs[static_cast<size_t>(i)] = text;
            else
                descs.push_back(text);
        }
        write(row, join(descs));
    } else {
        for (const int row : ActiveGrid().selectedRows()) {
            if (row >= sg.rowCount() || sg.cellView(teImage, row).empty())
                continue;
            // The line count is taken from the image cell, not from the old descriptions. Three
            // images and the text "x" give three lines of "x", whatever the comment cell held
            // before.
            std::vector<std::string> descs = lines(sg.cellView(teImage, row));
            for (std::string& desc : descs) desc = text;
            write(row, join(descs));
        }
    }
    if (changed)
        grids_.sgModified = true;
}

// Runs when an in-cell edit ends. A cell of the ID3v1 grid left of v1TagsVersion is checked and,
// where needed, corrected; cells of the extended grid are taken as typed.
void TfrmTagEdit::sgEditingDone(platform::StringGrid& grid) {
    if (&grid == &sgid3v1) {
        const platform::GridCell cell = sgid3v1.currentCell();
        if (cell.row > 0 && cell.row < sgid3v1.rowCount() && cell.col < v1TagsVersion) {
            std::vector<std::string> names;
            // Starts at 1 to leave out the empty entry.
            for (int i = 1; i < cbGenre1->count(); ++i)
                names.push_back(platform::toStdString(cbGenre1->itemText(i)));
            // The views point into names, which must stay alive and unchanged while genres is in
            // use.
            const std::vector<std::string_view> genres(names.begin(), names.end());
            const std::string text = sgid3v1.cell(cell.col, cell.row);
            // ID3v1.1 keeps the track number in the last two of the comment's 30 bytes, so a set
            // track bears on how long a comment can be.
            const bool trackSet = !sgid3v1.cellView(v1Track, cell.row).empty();
            const ID3v1CellResult result = CheckID3v1Cell(cell.col, text, trackSet, genres);
            if (result.verdict == ID3v1CellVerdict::WrongGenre)
                platform::ShowError(this, platform::toQString(ProductTitle),
                                    platform::toQString(Text(texts::WrongGenre)));
            else if (result.verdict == ID3v1CellVerdict::NotANumber)
                platform::ShowError(this, platform::toQString(ProductTitle),
                                    platform::toQString(Text(texts::OnlyNumber)));
            // The text from the check replaces the typed one after any message, and the grid
            // counts as modified only if the two differ.
            if (result.text != text) {
                sgid3v1.setCell(cell.col, cell.row, result.text);
                grids_.sgid3v1Modified = true;
            }
        }
    }
    // Reached for both grids: it ends the suppression that the edit-change handlers set while the
    // cell was being typed in.
    Flags.SetSuppressFieldWrites(false);
}

// Mirrors the typing in a cell into its field. Without the suppression the field would write the
// text on into the other selected rows. Holding ProgramSetsFields is needed as well, because
// NoteFieldChange would otherwise lift the suppression as soon as the field changes.
void TfrmTagEdit::sgid3v1EditChange(int col, int row, const std::string& text) {
    Flags.SetSuppressFieldWrites(true);
    const auto mirroring = Flags.HoldProgramSetsFields();
    if (row <= 0 || row >= sg.rowCount() || !KindAdmitsID3v1(EditorRowKind(sg, row)))
        return;
    if (const std::optional<PanelField> field = FieldOfColumn(true, col))
        ShowCell(FieldControls()[static_cast<size_t>(*field)], text);
}

void TfrmTagEdit::sgEditChange(int col, int row, const std::string& text) {
    Flags.SetSuppressFieldWrites(true);
    const auto mirroring = Flags.HoldProgramSetsFields();
    if (row <= 0 || row >= sg.rowCount())
        return;
    const TagKind kind = EditorRowKind(sg, row);
    // Sets the last column that is mirrored for the row's kind. With -1, the value for the
    // remaining kinds, the test below turns every column away.
    const int lastColumn = kind == TagKind::ID3v1v2 ? teLyrics : kind == TagKind::ID3v2 ? teEncodedBy : -1;
    if (col < 0 || col > lastColumn)
        return;
    const std::optional<PanelField> field = FieldOfColumn(false, col);
    if (!field)
        return;
    // Has to come before ShowCell, since changing the memo runs memSongTextChange at once, and
    // that asks lyrics_ whether to take the change.
    if (*field == pfLyrics)
        lyrics_.NoteCellMirror();
    ShowCell(FieldControls()[static_cast<size_t>(*field)], text);
}

// Selects the whole marker when the user starts to edit a mixed field, so that the key replaces it
// instead of adding to it. It has to run before the control handles the key.
void TfrmTagEdit::ReplaceMarkerOnTyping(QObject* field, const QKeyEvent& key) {
    const std::array<QWidget*, PanelFieldCount> controls = FieldControls();
    // Compares with the widget that receives the keys, so typing in the editable genre list is
    // found through its line edit. The position found is the field's value and therefore also the
    // index into mixed_.
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [field](QWidget* control) { return TypedInto(control) == field; });
    if (found == controls.end() || !mixed_[static_cast<size_t>(found - controls.begin())])
        return;
    // Typed text, a paste, or a deletion: anything that changes the text.
    const bool typed = !key.text().isEmpty() && key.text().at(0).isPrint() &&
                       !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // An arrow key or Ctrl+C is none of these, so moving the cursor or copying leaves the
    // selection as it is.
    const bool edits = typed || key.matches(QKeySequence::Paste) || key.key() == Qt::Key_Backspace ||
                       key.key() == Qt::Key_Delete;
    if (!edits)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->selectAll();
}

// Runs before the write handler at each change of a field. Typing "A" over the marker makes the
// text differ from markerShown_, so the flag drops and the write goes ahead. The flag can only
// fall here; a fill raises it. Changes made by the program leave both flags alone.
void TfrmTagEdit::NoteFieldChange(PanelField field, const QString& text) {
    if (Flags.ProgramSetsFields())
        return;
    // Still the marker the fill showed (an undo brought it back): still no value.
    mixed_[static_cast<size_t>(field)] = mixed_[static_cast<size_t>(field)] && text == markerShown_;
    Flags.SetSuppressFieldWrites(false);
}

void TfrmTagEdit::ConnectFieldHandlers() {
    // A click only: the fill sets the boxes from the rows without changing them.
    connect(cbID3v1, &QCheckBox::clicked, this, &TfrmTagEdit::cbID3v1Click);
    connect(cbID3v2, &QCheckBox::clicked, this, &TfrmTagEdit::cbID3v2Click);
    const std::array<QWidget*, PanelFieldCount> controls = FieldControls();
    for (int f = 0; f < PanelFieldCount; ++f) {
        // The cast gives null for lists and memos, which are connected one by one below because
        // their signals differ.
        auto* edit = qobject_cast<QLineEdit*>(controls[static_cast<size_t>(f)]);
        const auto field = static_cast<PanelField>(f);
        // The picture comment describes the selected pictures: its handler is below.
        if (edit == nullptr || field == pfPicComment)
            continue;
        // Captures edit and field by value, as the handler outlives this turn of the loop. The
        // order matters: the write handler relies on the flags that NoteFieldChange has just
        // settled.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field](const QString& text) {
            NoteFieldChange(field, text);
            if (field < FirstExtendedField)
                ApplyID3v1FieldToSelection(field, *edit);
            else
                ApplyID3v2FieldToSelection(field, *edit);
        });
    }
    connect(edPicComment, &QLineEdit::textChanged, this, [this](const QString& text) {
        NoteFieldChange(pfPicComment, text);
        edPicCommentChange();
    });
    // activated is emitted for the user's choice and not for setCurrentIndex, so a fill does not
    // reach this handler.
    connect(cbGenre1, &QComboBox::activated, this, &TfrmTagEdit::cbGenre1Change);
    // editTextChanged also fires when the program sets the text, so this handler relies on the
    // flags to tell a fill from typing.
    connect(cbGenre2, &QComboBox::editTextChanged, this, [this](const QString& text) {
        NoteFieldChange(pfGenre2, text);
        cbGenre2Change();
    });
    // This signal carries no text, so the memo's is fetched, with LF line ends as in the control,
    // for the comparison with the marker.
    connect(memComment, &QPlainTextEdit::textChanged, this, [this] {
        NoteFieldChange(pfComment2, memComment->toPlainText());
        memCommentChange();
    });
    connect(memSongText, &QPlainTextEdit::textChanged, this, [this] {
        NoteFieldChange(pfLyrics, memSongText->toPlainText());
        memSongTextChange();
    });
    connect(AdvTabSet, &QTabBar::currentChanged, this, [this](int tab) {
        AdvTabSetChange(tab);
        AdvTabSetClick();
    });
    for (QWidget* control : controls) {
        // The control itself is watched as well as its inner line edit, so a list that takes no
        // typing is covered too.
        WatchFocus(control);
        // The editable genre list takes its keys in its line edit.
        if (QWidget* typed = TypedInto(control); typed != nullptr && typed != control)
            WatchFocus(typed);
    }
}

}  // namespace sv
