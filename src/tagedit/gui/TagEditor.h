#pragma once
// The tag editor: a list of audio files in two grids kept in row lockstep
// (`sg` the extended tag, `sgid3v1` the ID3v1 tag), field panels that show
// and edit the selected rows, lyrics and pictures. Nothing reaches a file
// until the user saves.
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "platform/StringGrid.h"
#include "platform/gui/Form.h"
#include "platform/gui/GridCellDelegate.h"
#include "platform/gui/PlayerPanelHost.h"
#include "tagedit/EditorFlags.h"
#include "tagedit/FieldPanel.h"
#include "tagedit/GridActions.h"
#include "tagedit/TagEditColumns.h"
#include "tagedit/TagKinds.h"
#include "tagedit/gui/TagEditorLyrics.h"
#include "tagedit/gui/TagEditorPictures.h"
#include "tagedit/gui/TagEditorTagGrids.h"
#include "texttools/NameCase.h"
#include "texttools/gui/TextToolTargetWindow.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QMouseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolButton;

namespace sv {

class SettingsStore;
class TimerJobView;

namespace platform {
class GridView;
}

class TfrmTagEdit : public TForm, public TextToolTargetWindow {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmTagEdit(QWidget* owner);
    ~TfrmTagEdit() override;

    // ---- Filling the editor
    // Adds the files (full paths) through the worker under the progress dialog,
    // skipping those already listed; `catalogRows`, when given, holds each
    // file's catalog view row for `v1CatalogRow`. Returns after the worker has
    // ended; the colours, fields and status bar are then brought up to date.
    void AddFiles(const std::vector<std::string>& files, const std::vector<int>& catalogRows,
                  const QObject* owner);
    // The full paths of the rows, for skipping files already listed.
    std::vector<std::string> ListedFiles() const;
    // No file listed: one blank data row.
    bool IsEmptyEditor() const { return grids_.IsEmpty(); }

    // ---- Operations the other parts of the editor share
    void ColorRowsByTagKind(bool on);
    // The options window's swatch of one tag kind (by TagKindIndex); rows take it when next coloured.
    void SetKindColor(size_t kind, platform::GridColor color) { grids_.SetKindColor(kind, color); }
    void SetTagSwitchState(bool id3v1Enabled, bool extendedEnabled, const TextKey& caption);
    enum FieldGroups { fgBoth = 0, fgID3v1 = 1, fgExtended = 2 };
    void ClearTagFields(int groups, bool pictures);
    void EnableID3v1Fields(bool on);
    void EnableExtendedFields(bool on);
    void EnableLyricsAndPictures(bool on);
    // The lyrics memo alone, for the formats that keep lyrics but take no pictures here.
    void EnableLyricsMemo();
    void UpdateTagEditStatusBar();
    void UpdateUndoRedoMenu();
    void TerminateTagJob();
    void FillFieldsFromSelection();

    // The grid of the selected tab: `sgid3v1` on tab 0, `sg` on tab 1.
    platform::StringGrid& ActiveGrid() { return grids_.Active(); }
    platform::GridView& ActiveGridView() { return grids_.ActiveView(); }
    // The no-changes marker as the language has it.
    std::string NoChangesMarker() const;
    // Whether the picture commands are available after the last fill.
    bool PictureCommandsAvailable() const { return pictures_.CommandsAvailable(); }
    // The two tag grids' shared state: the active one, modified flags, row colours.
    TagEditorTagGrids& TagGrids() { return grids_; }

    // ---- Settings of section "TagEdit" and the grids' column widths
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    // ---- Event handlers
    void FormShow();
    void mID3v1EditClick();
    void mID3v2EditClick();
    void mTextPicEditClick();
    void lblURLClick();
    void sgCellsChanged();
    void sgid3v1CellsChanged();
    void sgCellChanging();
    void sgEnter();
    void AdvTabSetChange(int tab);
    void AdvTabSetClick();
    void mID3v1TagsTabClick();
    void mID3v2TagsTabClick();
    void mColorHighlightClick();
    void sgSelectionChanged();
    void sgid3v1SelectionChanged();
    void mUndoClick();
    void mRedoClick();
    // Tag switches: change the selected rows' kinds; the files change on save.
    void cbID3v1Click();
    void cbID3v2Click();
    // Rows and lyrics files
    void mAddFilesClick();
    void mAddFolderClick();
    void mDelRowClick();
    void mSelAllClick();
    void mTagTrackClick();
    void mOpenTextClick();
    void mSaveTextClick();
    // Pictures
    void LoadPicturesOfSelectedFile(const std::string& file);
    void ShowSelectedPictureInfo();
    void mOpenPicClick();
    void mSavePicClick();
    void mSaveAllPicClick();
    void mPicDelClick();
    void mPicDelAllClick();
    void mPicFullSizeClick();
    // Sets the Image menu's items for the list's state; the pop-up shares them.
    void mPicClick();
    // Saving and closing
    void mTagsRefreshClick();
    // The body of the save job, run by the progress dialog; the files it saved.
    int SaveTagsJobBody(TimerJobView& dialog);
    // False when the user keeps the window open.
    bool FormCloseQuery();
    void FormClose();
    // Every way of closing (Close, Esc, the title bar) goes through here.
    void reject() override;
    // Field write-back
    void ApplyID3v1FieldToSelection(PanelField field, const QLineEdit& edit);
    void ApplyID3v2FieldToSelection(PanelField field, const QLineEdit& edit);
    void cbGenre1Change();
    void cbGenre2Change();
    void memCommentChange();
    void memSongTextChange();
    void edPicCommentChange();
    void sgEditingDone(platform::StringGrid& grid);
    void sgid3v1EditChange(int col, int row, const std::string& text);
    void sgEditChange(int col, int row, const std::string& text);

    // ---- Service commands: they change the editable cells of the active
    // grid's selection and refill the fields.
    void mSRDownClick();
    void mSRUpClick();
    void mSREvFirstBigClick();
    void mSRFirstWordBigClick();
    void mAutorepaceClick();
    void mAutorepListClick();
    void mCopyFromID2Click();
    void mCopyToID2Click();
    void mClearClick();
    void mClearSgClick();
    void mEditSgClick();
    void mAddSymbolsClick();
    void mDelSymbolsClick();
    void mDelSpacesClick();
    // Entering a field control: the user's typing goes into the rows.
    void edTrack1Enter();
    // After rows went from a grid: the fields follow the selection.
    void sgAutoDeleteRow();
    // Neither grid sorts.
    static bool sgCanSort(int col);

    // ---- Keys, clipboard and grid actions
    // Set by Enter or a double click before its action runs; no cell opens an
    // editor until a key is released in a grid.
    bool GridActionPending = false;
    bool sgCanEditCell(int col, int row) const;
    bool sgid3v1CanEditCell(int col, int row) const;
    // True when the key was taken.
    bool sgKeyDown(platform::GridView& view, const QKeyEvent& key);
    void sgKeyUp(platform::GridView& view, const QKeyEvent& key);
    void sgid3v1DblClickCell(int col, int row);
    static platform::CellEditorKind sgid3v1GetEditorType(int col);
    // A right click inside the selection keeps it for the pop-up menu.
    void sgid3v1MouseDown(platform::GridView& view, const QPoint& pos);
    void pClearClick();
    void pClearV1Click();
    void pCutClick();
    void pCopyClick();
    void pPasteClick();
    void pCutSg1Click();
    void pCopySg1Click();
    void pPasteSg1Click();
    void pShowID3v1Click();
    void pShowID3v2Click();
    void AdvPMCommentPopup();
    void AdvPMLyricsPopup();
    void pCommentLoadFileClick();
    void pCommentSaveFileClick();
    // Ctrl+V and Shift+Insert paste plain text; true when the key was taken.
    bool memCommentKeyDown(QPlainTextEdit* memo, const QKeyEvent& key);
    void mFindClick();
    void mServiceClick();
    void pPlayWinampSg1Click();
    void pAddWinampSg1Click();
    void pPlayWMPSg1Click();
    void pAddWMPSg1Click();
    void pPlayIntSg1Click();
    void pAddIntSg1Click();

    // ---- TextToolTargetWindow
    platform::StringGrid* ActiveToolGrid(TextToolGrid& kind) override;
    platform::StringGrid* TrackNumberGrid(int& trackColumn) override;

    // ---- Grids
    platform::StringGrid sg{TagEditColumnCount, 2};
    platform::StringGrid sgid3v1{TagEditV1ColumnCount, 2};
    platform::GridView* sgView = nullptr;
    platform::GridView* sgid3v1View = nullptr;

    // ---- Layout
    QMenuBar* MainMenu = nullptr;
    QWidget* Panel = nullptr;
    QWidget* PanelID3v1 = nullptr;
    QWidget* PanelID3v2 = nullptr;
    QSplitter* SplitterID3v2TxtPic = nullptr;
    QWidget* PanelTextPic = nullptr;
    QSplitter* SplitterGrids = nullptr;
    QStackedWidget* PanelSG = nullptr;
    QTabBar* AdvTabSet = nullptr;
    QStatusBar* AdvStatusBar = nullptr;
    std::array<QLabel*, 3> StatusPanels{};

    // ---- ID3v1 fields
    QLineEdit* edArtist1 = nullptr;
    QLineEdit* edName1 = nullptr;
    QLineEdit* edAlbum1 = nullptr;
    QLineEdit* edYear1 = nullptr;
    QLineEdit* edTrack1 = nullptr;
    QComboBox* cbGenre1 = nullptr;
    QLineEdit* edComment = nullptr;
    QCheckBox* cbID3v1 = nullptr;
    QPushButton* btnCopyFromID2 = nullptr;
    QPushButton* btnCopyToID2 = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;

    // ---- Extended fields
    QLineEdit* edArtist2 = nullptr;
    QLineEdit* edName2 = nullptr;
    QLineEdit* edAlbum2 = nullptr;
    QLineEdit* edYear2 = nullptr;
    QLineEdit* edTrack2 = nullptr;
    QComboBox* cbGenre2 = nullptr;
    QPlainTextEdit* memComment = nullptr;
    QLineEdit* edComposer = nullptr;
    QLineEdit* edOriginalArtist = nullptr;
    QLineEdit* edCopyright = nullptr;
    QLineEdit* edURL = nullptr;
    QLineEdit* edCodedBy = nullptr;
    QLabel* lblURL = nullptr;
    QCheckBox* cbID3v2 = nullptr;

    // ---- Lyrics and pictures
    QLabel* lblSongText = nullptr;
    QPlainTextEdit* memSongText = nullptr;
    QListWidget* ThList = nullptr;
    QLineEdit* edPicComment = nullptr;
    QLabel* lblPicNoChange = nullptr;
    QLabel* lblSongImg = nullptr;
    QLabel* lblPicTypeCapt = nullptr;
    QLabel* lblPicType = nullptr;
    QLabel* lblPicSizeCapt = nullptr;
    QLabel* lblPicSize = nullptr;
    QLabel* lblPicSizePixCapt = nullptr;
    QLabel* lblPicSizePix = nullptr;
    QToolButton* sbtnLoadImg = nullptr;
    QToolButton* sbtnSaveImg = nullptr;
    QToolButton* sbtnDelPic = nullptr;
    QMenu* AdvPopupMenuImg = nullptr;

    // ---- Menu items
    QAction* mAddFiles = nullptr;
    QAction* mAddFolder = nullptr;
    QAction* mDelRow = nullptr;
    QAction* mSelAll = nullptr;
    QAction* mTagTrack = nullptr;
    QAction* mOpenText = nullptr;
    QAction* mSaveText = nullptr;
    QToolButton* sbtnLoadText = nullptr;
    QToolButton* sbtnSaveText = nullptr;
    QAction* mTagsRefresh = nullptr;
    QAction* mPic = nullptr;
    QAction* mOpenPic = nullptr;
    QAction* mSavePic = nullptr;
    QAction* mSavePicDiz = nullptr;
    QAction* mSaveAllPic = nullptr;
    QAction* mPicDel = nullptr;
    QAction* mPicDelDiz = nullptr;
    QAction* mPicDelAll = nullptr;
    QAction* mPicFullSize = nullptr;
    QAction* mPicAnimate = nullptr;
    QAction* mClose = nullptr;
    QAction* mSaveID3v1 = nullptr;
    QAction* mSaveID3v2 = nullptr;
    QAction* mColorHighlight = nullptr;
    QAction* mClearGrid = nullptr;
    QAction* mRefreshInCatalog = nullptr;
    QAction* mSynchGridPos = nullptr;
    QAction* mReplaceOnlyEmpty = nullptr;
    QAction* mDelSpacesAuto = nullptr;
    QAction* mID3v1Edit = nullptr;
    QAction* mID3v2Edit = nullptr;
    QAction* mTextPicEdit = nullptr;
    QAction* mID3v1TagsTab = nullptr;
    QAction* mID3v2TagsTab = nullptr;
    QAction* mUndo = nullptr;
    QAction* mUndoDiz = nullptr;
    QAction* mRedo = nullptr;
    QAction* mRedoDiz = nullptr;
    QAction* mCopyFromID2 = nullptr;
    QAction* mCopyToID2 = nullptr;
    QAction* mClear = nullptr;
    QAction* mClearSg = nullptr;
    QAction* mEditSg = nullptr;
    QMenu* mService = nullptr;
    QMenu* mSymbReg = nullptr;
    QAction* mSRDown = nullptr;
    QAction* mSRUp = nullptr;
    QAction* mSREvFirstBig = nullptr;
    QAction* mSRFirstWordBig = nullptr;
    QAction* mAutorepace = nullptr;
    QAction* mAutorepList = nullptr;
    QAction* mAddSymbols = nullptr;
    QAction* mDelSymbols = nullptr;
    QAction* mDelSpaces = nullptr;
    QAction* mFind = nullptr;
    // The pop-up menus of the grids and of the comment and lyrics memos.
    QMenu* AdvPopupMenuSg = nullptr;
    QMenu* AdvPopupMenuSgV1 = nullptr;
    QMenu* AdvPMComment = nullptr;
    QMenu* AdvPMLyrics = nullptr;

    EditorFlags Flags;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanels();
    // A screen reader names a field by its caption, the label whose buddy it
    // is. The picture list's caption counts the pictures, so the list is named
    // by the caption's word, again whenever the language changes.
    void NamePictureList();
    void MarkUrlShortcut();
    QWidget* BuildID3v1Panel();
    QWidget* BuildID3v2Panel();
    QWidget* BuildTextPicPanel();
    void BuildGrids();
    void BuildMenu();
    void BuildStatusBar();
    void BuildServiceMenu();
    QMenu* BuildGridPopup(bool id3v1Grid);
    QMenu* BuildMemoPopup(QPlainTextEdit* memo, const char* prefix, bool lyrics);
    void ConnectEditPopups();
    // Keys and mouse of the grids, memos and year and track edits; true when taken.
    bool ServiceEvent(QObject* watched, QEvent* event);
    void RunCaseCommand(CaseCommand command);
    void CopyBetweenTagsClick(bool intoID3v1);
    void ClearSelectedOf(platform::StringGrid& grid);
    // A selection change in `grid`, when it is the active one: the fields show
    // it, and `twin` follows it while "Synchronize Selected Positions" is ticked.
    void FollowSelection(platform::StringGrid& grid, platform::StringGrid& twin);
    // After an undo or a redo, `changed` when it changed the active grid.
    void ShowUndoStep(bool changed);
    void RunGridAction(platform::GridView& view, int action, bool enterKey);
    // The six send-to-player commands: `all` every selected row, else the current row.
    void SendSelectionToPlayer(GridPlayAction action, bool all);
    // Refills the fields while the check boxes stay quiet.
    void RefillFields();
    void ConnectFieldHandlers();
    // A change of a field's text that the program did not make is the user's,
    // whoever made it (keys, a paste, assistive technology): it ends the
    // field's no-changes state and flows into the rows, as typing does.
    void NoteFieldChange(PanelField field, const QString& text);
    void WatchFocus(QWidget* field);
    // A key that types into a field showing the no-changes marker replaces the
    // whole marker, wherever the cursor stands in it.
    void ReplaceMarkerOnTyping(QObject* field, const QKeyEvent& key);
    void SetGridHeaders();

    // Helpers of the fill and the write-back.
    std::array<QWidget*, PanelFieldCount> FieldControls() const;
    std::vector<FieldRow> SelectedFieldRows();
    void ApplyFieldPanelState(const FieldPanelState& state);
    void ApplyTextToSelection(platform::StringGrid& grid, int column, const std::string& text, bool kindsOnly,
                              bool (*admits)(TagKind));
    // The lyrics and picture commands as the last fill left them.
    void ShowLyricsAndPictureCommands();
    void ApplyKindSwitch(bool id3v1Switch, bool on);
    void BuildPictureMenu();

    // The panel width before "Image and Lyrics" was hidden.
    int id3v2PanelWidth_ = 321;
    // A refill after rows went is on its way.
    bool refillQueued_ = false;
    // The files whose unknown kind has been reported, once each.
    std::vector<std::string> reportedUnknownKinds_;
    // Per field: several rows are shown and the user has not changed its text yet.
    MixedFields mixed_{};
    // The marker the mixed fields show, as it was when they were filled.
    QString markerShown_;
    // What the extended tag's switch and the second tab are called, in every language.
    const TextKey* switchCaption_;
    const TextKey* secondTabCaption_;
    // Above the status bar while shown.
    PlayerPanelHost playerHost_;
    // The lyrics memo's caption, commands and change origin.
    TagEditorLyrics lyrics_;
    // The two tag grids' active one, modified flags, row colours and watchers.
    TagEditorTagGrids grids_{sg, sgid3v1};
    // The picture list's own state and commands.
    TagEditorPictures pictures_{*this, mixed_[pfPicComment]};
};

inline TfrmTagEdit* frmTagEdit = nullptr;

}  // namespace sv
