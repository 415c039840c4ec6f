/*
 * Builds a new catalog from the listed folders or all local drives, on the user-interface thread.
 * btnScanClick settles the open catalog, locks the window, resets the grid and runs
 * ScanNewCatalog, whose view reports into the window and processes events so that Stop works.
 * TimerCompleteTimer then finishes the grid, copies it to the master and unlocks. Between the two
 * the grid stays in beginUpdate and scanning_ stays set, so a scan has to reach the timer step
 * even after an exception.
 */
#include "jobs/gui/NewCatalog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/RecentCatalogs.h"
#include "catalog/gui/ColumnChooser.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/NewCatalogScan.h"
#include "jobs/PacedScanView.h"
#include "jobs/gui/FileTypeBoxes.h"
#include "jobs/gui/NewCatalogSettingRows.h"
#include "jobs/gui/TooLongPaths.h"
#include "lang/TextKeys.h"
#include "platform/LocalDrives.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"
#include "platform/gui/Announcement.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/OptionRecords.h"
#include "settings/gui/OptionFollow.h"

namespace sv {

namespace {

// From the end of the scan to the completion step; the window stays locked for this time too.
constexpr int CompleteDelayMs = 500;
constexpr int WindowWidth = 560;
constexpr int WindowHeight = 580;
constexpr int FolderListHeight = 120;
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The trailing delimiter gives "/music" and "/music/" the same caption, which AddFolderToList
// relies on to find duplicates.
QString FolderCaption(const std::string& folder) {
    return platform::toQString(platform::includeTrailingPathDelimiter(folder));
}

// The program's title in the task bar and the hint of its tray icon, when it has one.
void ShowScanTitle(const std::string& title, const std::string& trayHint) {
    QGuiApplication::setApplicationDisplayName(platform::toQString(title));
    MainWindow().SetTrayHint(platform::toQString(trayHint));
}

// The scan's reports go to the window's labels, bar, title and tray hint.
class WindowScanView : public NewCatalogScanView {
  public:
    // The text is looked up once for the scan, not at each percent report.
    explicit WindowScanView(TfrmNewCatalog& window)
        : window_(window), completeText_(Text(texts::ScanComplete)) {}

    void showPhase(const std::string& text) override {
        window_.lblStatus1->setText(platform::toQString(text));
    }
    void showFolder(const std::string& folder) override {
        window_.lblStatus2->setText(platform::toQString(folder));
    }
    void showListing(bool listing) override {
        // A range of 0..0 is the bar's busy mode.
        window_.AdvProgressBar->setRange(0, listing ? 0 : 100);
        window_.AdvProgressBar->setTextVisible(!listing);
    }
    void showPercent(int percent) override {
        // These change the title and hint of the whole program; TimerCompleteTimer puts the
        // product title back.
        ShowScanTitle(ScanTitleText(percent, completeText_), ScanTrayHint(percent, completeText_));
        window_.AdvProgressBar->setValue(percent);
    }
    // The scan holds the user-interface thread, so a click on Stop is handled only when events are
    // let through here.
    void processMessages() override { QCoreApplication::processEvents(); }

  private:
    TfrmNewCatalog& window_;
    std::string completeText_;
};

}  // namespace

TfrmNewCatalog::TfrmNewCatalog(QWidget* owner)
    : TForm(owner, "frmNewCatalog", QStringLiteral("Create New Catalog"), {WindowWidth, WindowHeight}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(platform::MakeHeaderBand(this, QStringLiteral("Create New Catalog"),
                                               QStringLiteral("Create New Catalog")));

    lblFolderPath = Named(new QLabel(QStringLiteral("Path to the folder:")), "lblFolderPath");
    layout->addWidget(lblFolderPath);
    auto* listRow = new QHBoxLayout;
    lvDirList = Named(new QListWidget, "lvDirList");
    lblFolderPath->setBuddy(lvDirList);
    lvDirList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDirList->setMinimumHeight(FolderListHeight);
    listRow->addWidget(lvDirList, 1);
    // Inside the list while it holds no folder: what to put there.
    lblDirList = Named(new QLabel(QStringLiteral("Specify a path to the folder")), "lblDirList");
    lblDirList->setAlignment(Qt::AlignCenter);
    lblDirList->setWordWrap(true);
    lblDirList->setForegroundRole(QPalette::PlaceholderText);
    // Clicks on the hint reach the list underneath.
    lblDirList->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(lvDirList->viewport()))->addWidget(lblDirList);
    QAbstractItemModel* folders = lvDirList->model();
    // Follows single insertions and removals only. Clearing the list in one go resets its model
    // instead, which neither signal reports, so the hint would stay hidden.
    const auto showListHint = [folders, hint = lblDirList] { hint->setVisible(folders->rowCount() == 0); };
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(folders, change, lblDirList, showListHint);
    auto* listButtons = new QVBoxLayout;
    btnListAdd = Named(new QToolButton, "btnListAdd");
    btnListAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnListAdd->setToolTip(QStringLiteral("Add folder"));
    btnListDel = Named(new QToolButton, "btnListDel");
    btnListDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnListDel->setToolTip(QStringLiteral("Remove selected item"));
    // Nothing is selected yet; lvDirListClick turns it on with a selection.
    btnListDel->setEnabled(false);
    listButtons->addWidget(btnListAdd);
    listButtons->addWidget(btnListDel);
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    layout->addLayout(listRow, 1);

    cbScanSubDirs = Named(new QCheckBox(QStringLiteral("Include subdirectories")), "cbScanSubDirs");
    cbScanComputer = Named(new QCheckBox(QStringLiteral("Scan all hard drives")), "cbScanComputer");
    cbRemoveSpaces =
        Named(new QCheckBox(QStringLiteral("Remove unwanted spaces from tags")), "cbRemoveSpaces");
    layout->addWidget(cbScanSubDirs);
    layout->addWidget(cbScanComputer);
    layout->addWidget(cbRemoveSpaces);

    BuildFormatBoxes();
    layout->addWidget(gbFormats);

    lblStatus1 = Named(new QLabel, "lblStatus1");
    lblStatus2 = Named(new QLabel, "lblStatus2");
    lblStatus2->setTextFormat(Qt::PlainText);
    lblStatus1->setTextFormat(Qt::PlainText);
    AdvProgressBar = Named(new QProgressBar, "AdvProgressBar");
    AdvProgressBar->setRange(0, 100);
    AdvProgressBar->setValue(0);
    layout->addWidget(lblStatus1);
    layout->addWidget(lblStatus2);
    layout->addWidget(AdvProgressBar);

    auto* commands = new QHBoxLayout;
    btnScan = Named(new QPushButton(QStringLiteral("Scan")), "btnScan");
    btnStop = Named(new QPushButton(QStringLiteral("Stop")), "btnStop");
    btnClose = Named(new QPushButton(QStringLiteral("Close")), "btnClose");
    btnStop->setEnabled(false);
    commands->addStretch();
    for (QPushButton* button : {btnScan, btnStop, btnClose}) {
        // Enter is the window's own key (FormKeyPress), not a default button's.
        button->setAutoDefault(false);
        commands->addWidget(button);
    }
    layout->addLayout(commands);

    TimerComplete = new QTimer(this);
    TimerComplete->setSingleShot(true);
    TimerComplete->setInterval(CompleteDelayMs);

    connect(btnListAdd, &QToolButton::clicked, this, &TfrmNewCatalog::btnListAddClick);
    connect(btnListDel, &QToolButton::clicked, this, &TfrmNewCatalog::btnListDelClick);
    connect(lvDirList, &QListWidget::itemSelectionChanged, this, &TfrmNewCatalog::lvDirListClick);
    connect(cbScanComputer, &QCheckBox::toggled, this, &TfrmNewCatalog::cbScanComputerClick);
    // The options window shows the same option: a click here is the option's change.
    FollowOption(cbRemoveSpaces, BoolOption(Setting::GeneralRemoveSpaces));
    connect(btnScan, &QPushButton::clicked, this, &TfrmNewCatalog::btnScanClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmNewCatalog::btnStopClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmNewCatalog::btnCloseClick);
    connect(TimerComplete, &QTimer::timeout, this, &TfrmNewCatalog::TimerCompleteTimer);
    // Qt tells the main Return key from the keypad's Enter, so each gets a shortcut.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &TfrmNewCatalog::FormKeyPress);

    setAcceptDrops(true);
    // Comes last: the registration is given the whole window, whose controls all exist by now.
    RegisterNewCatalogSettings(*this);
}

void TfrmNewCatalog::BuildFormatBoxes() {
    gbFormats = Named(new QGroupBox(QStringLiteral("File formats")), "gbFormats");
    typeBoxes = BuildFileTypeBoxes(gbFormats, TypeBoxesOfNewCatalog);
}

// Adds the folder, or selects its row when it is listed already. "/music" matches a listed
// "/music/", since both are compared with the delimiter; the comparison is exact, so "/Music" is
// another folder.
void TfrmNewCatalog::AddFolderToList(const std::string& folder) {
    const QString caption = FolderCaption(folder);
    for (int i = 0; i < lvDirList->count(); ++i) {
        QListWidgetItem* item = lvDirList->item(i);
        const std::string itemFolder = platform::extractFilePath(platform::toStdString(item->text()));
        if (platform::toQString(itemFolder) == caption) {
            lvDirList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    // Given the list as its parent, the item is appended to it and owned by it.
    new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), caption, lvDirList);
}

// False when the dialog was cancelled or gave an empty path, which makes btnScanClick give up. A
// folder that was listed already still counts as chosen.
bool TfrmNewCatalog::AddChosenFolder() {
    const auto folder =
        platform::ChooseFolder(this, platform::toQString(Text(texts::SpecifyFolder)), QString());
    if (!folder || folder->isEmpty())
        return false;
    AddFolderToList(platform::toStdString(*folder));
    return true;
}

void TfrmNewCatalog::btnListAddClick() {
    AddChosenFolder();
}

void TfrmNewCatalog::btnListDelClick() {
    const QList<QListWidgetItem*> selected = lvDirList->selectedItems();
    if (lvDirList->count() == 0 || selected.isEmpty())
        return;
    // The lowest selected row decides where the selection goes next: with rows 3 and 4 removed it
    // is row 2, with row 0 removed it is the new row 0.
    int first = lvDirList->count();
    for (QListWidgetItem* item : selected) first = std::min(first, lvDirList->row(item));
    // Deleting an item also takes it out of the list, so the rows had to be read before this.
    qDeleteAll(selected);
    if (lvDirList->count() > 0)
        lvDirList->setCurrentRow(std::max(first - 1, 0), QItemSelectionModel::ClearAndSelect);
    // Called directly, so that the button goes off with an emptied list whether or not a selection
    // signal came.
    lvDirListClick();
}

void TfrmNewCatalog::lvDirListClick() {
    btnListDel->setEnabled(!lvDirList->selectedItems().isEmpty() && !cbScanComputer->isChecked());
}

void TfrmNewCatalog::EnableFolderList(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblFolderPath, lvDirList, cbScanSubDirs, btnListAdd})
        control->setEnabled(enabled);
    // Kept out of the loop because this button needs a selection as well.
    btnListDel->setEnabled(enabled && !lvDirList->selectedItems().isEmpty());
}

void TfrmNewCatalog::cbScanComputerClick() {
    EnableFolderList(!cbScanComputer->isChecked());
}

// One key for both commands: LockForScan enables either Scan or Stop, so Enter starts a scan when
// idle and stops the one that is running.
void TfrmNewCatalog::FormKeyPress() {
    if (btnScan->isEnabled())
        btnScanClick();
    else if (btnStop->isEnabled())
        btnStopClick();
}

void TfrmNewCatalog::btnCloseClick() {
    close();
}

// Raises the flag and nothing more: the window stays locked until the completion step.
void TfrmNewCatalog::btnStopClick() {
    ScanStopped = true;
}

// Reads the folders and writes them back with their trailing delimiter, so the list shows what is
// scanned. Called when the scan starts and again at completion; the list is disabled in between,
// so both calls see the same folders.
std::vector<std::string> TfrmNewCatalog::ListedFolders() {
    std::vector<std::string> folders;
    for (int i = 0; i < lvDirList->count(); ++i) {
        QListWidgetItem* item = lvDirList->item(i);
        const std::string folder =
            platform::includeTrailingPathDelimiter(platform::toStdString(item->text()));
        item->setText(platform::toQString(folder));
        folders.push_back(folder);
    }
    return folders;
}

void TfrmNewCatalog::LockForScan(bool locked) {
    scanning_ = locked;
    // The focus stays in the window: on Stop while the scan runs, then on Scan again.
    passFocusTo(locked ? btnStop : btnScan);
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnClose, btnScan, cbScanComputer, cbRemoveSpaces, gbFormats})
        control->setEnabled(!locked);
    // After a scan of all drives the folder list stays off, as the ticked box asks.
    EnableFolderList(!locked && !cbScanComputer->isChecked());
    btnStop->setEnabled(locked);
    setAcceptDrops(!locked);
}

void TfrmNewCatalog::btnScanClick() {
    // Goes on once the open catalog is settled and there is something to scan. With an empty list
    // the folder dialog opens; a chosen folder leads to another pass, which asks QuerySaveCatalog
    // again. Cancelling the dialog ends the command, as does a refused question with folders
    // listed.
    while (!MainWindow().QuerySaveCatalog() || (lvDirList->count() == 0 && !cbScanComputer->isChecked())) {
        if (lvDirList->count() != 0 || !AddChosenFolder())
            return;
    }

    // The undo steps belong to the catalog that is about to be replaced.
    MainWindow().ResetUndoHistory();
    MainWindow().UpdateUndoButtons();
    MainWindow().UpdateRecentList(RecentMenusOnly);
    // The ticked types do not travel in the scan's options but in FileTypeEnabled, so they must be
    // set before it runs.
    EnableTickedFileTypes(typeBoxes);

    AdvProgressBar->setValue(0);
    lblStatus2->clear();
    // Has to come before the scan: its event passes would otherwise let in a second click on Scan
    // or a close.
    LockForScan(true);
    ExplorerOutdated = true;

    MainWindow().ForgetCatalogFile();

    // The whole scan writes into a grid whose painting waits for the completion step.
    platform::StringGrid& sg = MainWindow().CatalogView();
    // The matching endUpdate is in TimerCompleteTimer, not in this method.
    sg.beginUpdate();
    ResetCatalogForScan(sg, [](int column) { return frmColumns->IsColumnChecked(column); });
    // The view now holds the whole new catalog, not a subset of the old one.
    Filtered = false;

    NewCatalogScanOptions options;
    options.folders = ListedFolders();
    options.includeSubfolders = cbScanSubDirs->isChecked();
    options.scanAllDrives = cbScanComputer->isChecked();
    if (options.scanAllDrives)
        options.driveRoots = platform::LocalDriveRoots();
    WindowScanView window(*this);
    // Repainted about thirty times a second, not once per file.
    PacedScanView view(window);
    // Cleared first, so a scan that throws does not report the count of the one before.
    tooLongPaths_ = 0;
    try {
        const NewCatalogScanResult scan = ScanNewCatalog(sg, options, view, SystemCellFormat());
        completeRows_ = scan.rowCount;
        tooLongPaths_ = scan.tooLongPaths;
    } catch (...) {
        // What was read stays; the completion step still unlocks the window.
        view.flush();
        // The scan returned no count, so the rows now in the grid serve as one.
        completeRows_ = sg.rowCount();
        // Started before the exception goes on: the timer fires once control is back in the event
        // loop, and ends the grid's update and the lock.
        TimerComplete->start();
        throw;
    }
    // Passes on the last reports, which the pacing may have held back.
    view.flush();
    TimerComplete->start();
}

void TfrmNewCatalog::TimerCompleteTimer() {
    TimerComplete->stop();
    ShowScanTitle(std::string(ProductTitle), std::string(ProductTitle));

    AdvProgressBar->setValue(100);
    // One of the rows is not a file: 121 rows are reported as 120.
    const QString result = platform::toQString(FormatText(texts::GotTagsFromFiles, {completeRows_ - 1}));
    lblStatus2->setText(result);
    LockForScan(false);
    platform::Announce(this, result);

    platform::StringGrid& sg = MainWindow().CatalogView();
    // The order matters: the grid is finished before the master gets its copy, and painting
    // resumes after both, so the view appears in its final state.
    FinishNewCatalogGrid(sg, completeRows_, ListedFolders(), cbScanSubDirs->isChecked());
    CopyCatalogToMaster(sg, MainWindow().CatalogMaster());
    sg.endUpdate();
    AdvProgressBar->setValue(AdvProgressBar->maximum());

    MainWindow().RefreshCatalogStatus();
    MainWindow().RefreshGroupValues();
    MainWindow().RefreshRatingColumn();
    // The new rows are in no file yet.
    CatalogSaved = false;
    ReportTooLongPaths(this, tooLongPaths_);
}

// Esc comes here. scanning_ also covers the wait for the completion step, which still has the grid
// to finish.
void TfrmNewCatalog::reject() {
    if (!scanning_)
        TForm::reject();
}

// The title bar's button and btnCloseClick send this event; ignoring it keeps the window open
// while a scan is using it.
void TfrmNewCatalog::closeEvent(QCloseEvent* event) {
    if (scanning_)
        event->ignore();
    else
        TForm::closeEvent(event);
}

// A dropped file stands for its folder: "/music/a.mp3" adds "/music/", and a second file from
// there only selects that row. A path that is not an existing file is taken as a folder.
void TfrmNewCatalog::DropPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const QFileInfo info(platform::toQString(path));
        AddFolderToList(info.isFile() ? platform::extractFilePath(path) : path);
    }
}

// Qt sends no drop to a window that has not accepted the drag here.
void TfrmNewCatalog::dragEnterEvent(QDragEnterEvent* event) {
    if (!scanning_ && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmNewCatalog::dropEvent(QDropEvent* event) {
    // Checked again, as a scan may have begun since the drag entered.
    if (scanning_)
        return;
    std::vector<std::string> paths;
    // Only addresses of local files have a path to list; others, such as a dragged web link, are
    // passed over.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(platform::toStdString(url.toLocalFile()));
    DropPaths(paths);
    event->acceptProposedAction();
}

}  // namespace sv
