/*
 * Asks for a folder or for single files and passes the audio files found to the catalog or to
 * another window's list. An Open call stores the mode and target and shows the window modally;
 * FormShow then puts up the chooser at once, and cancelling that closes the window. OK gathers the
 * files, hides the window and branches on the target. The catalog path runs a timer job with a
 * progress dialog, while the other path hands the files to the target's callback. The mode, target
 * and first row must be set before the window is shown, as FormShow and OK read them.
 */
#include "jobs/gui/AddItemsWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/Filter.h"
#include "jobs/AddItemsToCatalog.h"
#include "jobs/gui/AddItemsWindowSettingRows.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "jobs/gui/TooLongPaths.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/Paths.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/FileTypeSettings.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

constexpr int HeaderIconSize = 32;

// Returns the widget it was given, so that creating, naming and storing it fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Also serves as a marker: FormShow and btnBrowseClick compare the path box with this text and
// then start the chooser without a path.
QString MultipleFilesText() {
    return platform::toQString(Text(texts::MultipleFilesAddItems));
}

QLabel* HeaderIcon(QStyle* style, QStyle::StandardPixmap icon, const char* name) {
    auto* label = Named(new QLabel, name);
    label->setPixmap(style->standardIcon(icon).pixmap(HeaderIconSize, HeaderIconSize));
    return label;
}

// The catalog's add-items job: the rows go in, then the catalog is unsaved
// and its status shown again.
void AddItemsJob(ProgressJobView& view, const AddItemsRequest& request) {
    view.Dialog().lblCaption->setToolTip(view.Dialog().lblCaption->text());
    std::exception_ptr failure;
    try {
        AddItemsToCatalog(MainWindow().CatalogView(), request, SystemCellFormat(), view,
                          [](int first, int count) { MainWindow().RemoveCatalogRows(first, count); });
    } catch (...) {
        // The rows stay as far as they were filled; the end steps still run,
        // then the job reports why it stopped.
        failure = std::current_exception();
    }
    // These steps run after a full, a cancelled and a failed job alike, since each may have left
    // new rows in the catalog.
    ExplorerOutdated = true;
    CatalogSaved = false;
    MainWindow().UpdateExplorerUpButton();
    MainWindow().RefreshRatingColumn();
    MainWindow().RefreshCatalogStatus();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

TfrmAddItems::TfrmAddItems(QWidget* owner)
    : TForm(owner, "frmAddItems", QStringLiteral("Add Items"), {520, 460}) {
    registerTexts();
    // The widgets below are created without a parent; the window or group box whose layout takes
    // them becomes their owner and deletes them.
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    imgAddFiles = HeaderIcon(style(), QStyle::SP_FileIcon, "imgAddFiles");
    imgAddFolder = HeaderIcon(style(), QStyle::SP_DirIcon, "imgAddFolder");
    header->addWidget(imgAddFiles);
    header->addWidget(imgAddFolder);
    header->addWidget(platform::MakeHeaderBand(this, QStringLiteral("Add items"),
                                               QStringLiteral("Add new items to the catalog")),
                      1);
    layout->addLayout(header);

    auto* pathRow = new QHBoxLayout;
    lblPathCaption = Named(new QLabel(QStringLiteral("Path:")), "lblPathCaption");
    edPath = Named(new QLineEdit, "edPath");
    lblPathCaption->setBuddy(edPath);
    // Makes Qt send the signal below instead of opening the line edit's own menu. The signal's
    // position is relative to the box, hence the mapping to screen coordinates.
    edPath->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edPath, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { MainWindow().PopupEditMenu(edPath, edPath->mapToGlobal(pos)); });
    btnBrowse = Named(new QPushButton(QStringLiteral("...")), "btnBrowse");
    // No button here may claim Enter as the dialog's default, because the shortcuts at the end of
    // the constructor send that key to OK.
    btnBrowse->setAutoDefault(false);
    platform::NameAsBrowseButton(btnBrowse, edPath);
    pathRow->addWidget(lblPathCaption);
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(btnBrowse);
    layout->addLayout(pathRow);

    gbOptions = Named(new QGroupBox(QStringLiteral("Options")), "gbOptions");
    auto* options = new QVBoxLayout(gbOptions);
    rbAddInEnd = Named(new QRadioButton(QStringLiteral("Add to the end of the catalog")), "rbAddInEnd");
    rbAddInSelected =
        Named(new QRadioButton(QStringLiteral("Insert after the selected item")), "rbAddInSelected");
    // Both radio buttons share the group box as parent, so Qt unchecks one when the other is
    // checked.
    rbAddInEnd->setChecked(true);
    options->addWidget(rbAddInEnd);
    options->addWidget(rbAddInSelected);
    layout->addWidget(gbOptions);

    gbFormats = Named(new QGroupBox(QStringLiteral("File formats")), "gbFormats");
    typeBoxes = BuildFileTypeBoxes(gbFormats, TypeBoxesOfAddItems);
    // A box's position in typeBoxes is its AudioFileType value; ReadSettings and WriteSettings
    // rely on the same order. Until settings are read, only the box at aftMp3 is ticked.
    for (size_t i = 0; i < typeBoxes.size(); ++i) typeBoxes[i]->setChecked(i == aftMp3);
    layout->addWidget(gbFormats);
    layout->addStretch();

    auto* commands = new QHBoxLayout;
    btnOK = Named(new QPushButton(QStringLiteral("OK")), "btnOK");
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    commands->addStretch();
    for (QPushButton* button : {btnOK, btnCancel}) {
        button->setAutoDefault(false);
        commands->addWidget(button);
    }
    layout->addLayout(commands);

    // Closes the window from the event loop, so that FormShow has returned before close runs.
    TimerClose = new QTimer(this);
    TimerClose->setObjectName(QStringLiteral("TimerClose"));
    TimerClose->setSingleShot(true);
    TimerClose->setInterval(1);

    connect(btnBrowse, &QPushButton::clicked, this, &TfrmAddItems::btnBrowseClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAddItems::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAddItems::btnCancelClick);
    connect(TimerClose, &QTimer::timeout, this, &TfrmAddItems::TimerCloseTimer);
    // Qt has separate codes for the main Return key and the keypad's Enter, so each gets a
    // shortcut.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &TfrmAddItems::btnOKClick);
    // Comes last, when the radio buttons and type boxes that the settings methods use exist.
    RegisterAddItemsSettings(*this);
}

// Replaces the whole target, so no grid or callback of an earlier OpenForWindow stays behind. The
// first row is not used here: AddToCatalog works out its own.
void TfrmAddItems::OpenForCatalog(AddItemsMode mode) {
    mode_ = mode;
    target_ = {AddItemsTarget::Catalog};
    firstRow_ = 0;
    platform::ShowModal(this);
}

// Works in folder mode only. An empty startFolder leaves the path box as it is, and the chooser
// then starts from that text.
void TfrmAddItems::OpenForWindow(const AddItemsWindow& target, int firstRow, const QString& startFolder) {
    mode_ = AddItemsMode::Folder;
    target_ = target;
    firstRow_ = firstRow;
    if (!startFolder.isEmpty())
        edPath->setText(startFolder);
    platform::ShowModal(this);
}

void TfrmAddItems::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    // The chooser opens over the window once it is on the screen.
    QTimer::singleShot(0, this, &TfrmAddItems::FormShow);
}

// Shows the icon that fits the mode, then asks for the folder or the files before the user touches
// the window.
void TfrmAddItems::FormShow() {
    const bool folderMode = mode_ == AddItemsMode::Folder;
    imgAddFolder->setVisible(folderMode);
    imgAddFiles->setVisible(!folderMode);
    if (folderMode) {
        const QString start = edPath->text() == MultipleFilesText() ? QString() : edPath->text();
        const std::optional<QString> folder = ChooseFolder(start);
        // A cancelled choice puts the start path back, which also clears the marker text if the
        // box held it.
        edPath->setText(folder.value_or(start));
        if (!folder)
            TimerClose->start();
    } else if (!ChooseFiles(QString())) {
        TimerClose->start();
    }
}

// Gives the folder with a trailing path delimiter. Cancelling and an empty answer both give
// nullopt, so callers have one case to handle.
std::optional<QString> TfrmAddItems::ChooseFolder(const QString& start) {
    // The renaming windows ask in words of their own.
    const TextKey& prompt =
        target_.target == AddItemsTarget::TagToFileName   ? texts::SpecifyTagToFileNameFolder
        : target_.target == AddItemsTarget::FileNameToTag ? texts::SpecifyFileNameToTagFolder
                                                          : texts::SpecifyFolderPlaylist;
    const auto folder = platform::ChooseFolder(this, Translated(prompt), start);
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return platform::toQString(platform::includeTrailingPathDelimiter(platform::toStdString(*folder)));
}

// Replaces the chosen files only after a real choice; on cancel it returns false and leaves both
// the list and the path box alone.
bool TfrmAddItems::ChooseFiles(const QString& preset) {
    const auto choice = platform::ChooseOpenFiles(this, {.title = Translated(texts::Main_tbAddFiles),
                                                         .filter = platform::toQString(AudioFilesFilter()),
                                                         .startPath = preset});
    if (!choice || choice->paths.isEmpty())
        return false;
    chosenFiles_ = choice->paths;
    ShowChosenFiles();
    return true;
}

// One file shows its path, several show the marker text. btnOKClick takes the files from
// chosenFiles_, so the box must be refreshed whenever that list changes.
void TfrmAddItems::ShowChosenFiles() {
    edPath->setText(chosenFiles_.size() == 1 ? chosenFiles_.front() : MultipleFilesText());
}

// Unlike the first chooser in FormShow, a cancelled one here keeps the window open and the box
// unchanged.
void TfrmAddItems::btnBrowseClick() {
    if (mode_ == AddItemsMode::Folder) {
        if (const std::optional<QString> folder = ChooseFolder(edPath->text()))
            edPath->setText(*folder);
    } else {
        ChooseFiles(edPath->text() == MultipleFilesText() ? QString() : edPath->text());
    }
}

void TfrmAddItems::btnOKClick() {
    FolderTreeFiles tree;
    // Refers to the member inside tree, so it also sees the files after tree is assigned as a
    // whole in the folder branch.
    std::vector<std::string>& files = tree.files;
    // Has to come before the folder search, whose call carries only the folder and the target and
    // no file types.
    EnableTickedFileTypes(typeBoxes);
    if (mode_ == AddItemsMode::Files) {
        // Chosen files are taken as chosen: the type boxes do not filter them.
        for (const QString& path : chosenFiles_) files.push_back(platform::toStdString(path));
    } else {
        // An empty box names no folder: nothing is searched and nothing changes.
        const std::string folder = platform::toStdString(edPath->text().trimmed());
        // Returns before hide, so the window stays open for another try.
        if (folder.empty())
            return;
        tree = FolderTreeAudioFiles(folder, target_.target);
    }
    // From here on the window is off the screen, which is why the report below takes the parent
    // widget as its owner.
    hide();
    if (target_.target == AddItemsTarget::Catalog)
        AddToCatalog(std::move(files));
    else
        AddToWindow(files);
    ReportTooLongPaths(parentWidget(), tree.tooLongPaths);
    close();
}

void TfrmAddItems::AddToCatalog(std::vector<std::string> files) {
    // Rows go into the whole catalog, not into a group's subset of it.
    MainWindow().ShowAllCatalogRows();
    // Worked out after all rows are shown, because a row number taken from a group's subset would
    // point elsewhere in the whole catalog.
    const int firstRow = FirstCatalogRowToFill(MainWindow().CatalogView(), rbAddInSelected->isChecked());
    // Holds a pointer to the local files, and the job's lambda refers to this request; both must
    // stay alive until the job has ended.
    const AddItemsRequest request{&files, firstRow, rbAddInEnd->isChecked()};
    if (!RunTimerJob(Text(texts::ScanningTags), "",
                     [&request](ProgressJobView& view) { AddItemsJob(view, request); }))
        return;
    ApplyColorHighlighting(true, true);
    // The master copy is taken after the job, so that it includes the new rows.
    CopyCatalogToMaster(MainWindow().CatalogView(), MainWindow().CatalogMaster());
}

void TfrmAddItems::AddToWindow(const std::vector<std::string>& files) {
    // The files already in the target's grid, read before the callback can add rows to it.
    const std::vector<std::string> present =
        ListedFiles(*target_.grid, target_.folderColumn, target_.nameColumn);
    // A target without a callback gets nothing.
    if (target_.addFiles)
        target_.addFiles(files, present, firstRow_);
}

void TfrmAddItems::btnCancelClick() {
    close();
}

void TfrmAddItems::TimerCloseTimer() {
    TimerClose->stop();
    close();
}

void TfrmAddItems::ReadSettings(const SettingsStore& store) {
    // One stored flag drives both radio buttons, so they are set as opposites.
    const bool atEnd = readSettingBool(store, Setting::AddItemsAddToEnd);
    rbAddInEnd->setChecked(atEnd);
    rbAddInSelected->setChecked(!atEnd);
    for (size_t i = 0; i < typeBoxes.size(); ++i)
        typeBoxes[i]->setChecked(readSettingBool(store, AddItemsSettingOf(static_cast<AudioFileType>(i))));
}

// Saves only the state of rbAddInEnd, as the other button is its opposite, then one flag for each
// type box under the setting for its index.
void TfrmAddItems::WriteSettings(SettingsStore& store) const {
    writeSettingBool(store, Setting::AddItemsAddToEnd, rbAddInEnd->isChecked());
    for (size_t i = 0; i < typeBoxes.size(); ++i)
        writeSettingBool(store, AddItemsSettingOf(static_cast<AudioFileType>(i)), typeBoxes[i]->isChecked());
}

}  // namespace sv
