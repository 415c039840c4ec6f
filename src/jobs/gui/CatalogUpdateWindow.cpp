/*
 * Runs a catalog update on the user-interface thread and shows its progress in the same window.
 * Start reads the check boxes, locks the buttons and calls UpdateCatalog with a view that writes
 * phase and percent into the controls and lets pending messages through, which is how a click on
 * Stop gets to set UpdateStopped. The folder box edits the catalog's source folder cell;
 * StoreFolder writes it back when the box loses the focus or a run starts. While updating_ is set
 * the window refuses to close.
 */
#include "jobs/gui/CatalogUpdateWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "jobs/CatalogUpdate.h"
#include "jobs/gui/TooLongPaths.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "platform/gui/Announcement.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// Pending messages run at most this often while the update works: often enough
// for Stop and painting, rarely enough not to slow the update down.
constexpr int MessagePassIntervalMs = 25;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

class WindowUpdateView : public CatalogUpdateView {
  public:
    // The timer has to run before the first elapsed(), whose result is undefined on a timer never
    // started.
    explicit WindowUpdateView(TfrmRefresh& window) : window_(window) { sinceMessages_.start(); }

    void showPhase(const std::string& text) override {
        window_.lblStatus->setText(platform::toQString(text));
    }
    void showPercent(int percent) override { window_.ProgressBar->setValue(percent); }
    void processMessages() override {
        // A call 10 ms after the last pass returns at once; one at 25 ms or later runs the
        // messages.
        if (sinceMessages_.elapsed() < MessagePassIntervalMs)
            return;
        QCoreApplication::processEvents();
        // Counted from the end of the pass, so slow message handling does not use up the update's
        // next 25 ms.
        sinceMessages_.restart();
    }

  private:
    TfrmRefresh& window_;
    QElapsedTimer sinceMessages_;
};

}  // namespace

TfrmRefresh::TfrmRefresh(QWidget* owner)
    : TForm(owner, "frmRefresh", QStringLiteral("Update catalog"), {460, 340}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        platform::MakeHeaderBand(this, QStringLiteral("Update catalog"),
                                 QStringLiteral("Update, remove and add items to the catalog")));

    auto* folderRow = new QHBoxLayout;
    lblFolder = Named(new QLabel(QStringLiteral("Catalog folder:")), "lblFolder");
    edFolder = Named(new QLineEdit, "edFolder");
    lblFolder->setBuddy(edFolder);
    // The box looks like a label until it has the focus.
    edFolder->setFrame(false);
    edFolder->setBackgroundRole(QPalette::Button);
    edFolder->setAutoFillBackground(true);
    // Brings the box's focus changes to eventFilter without a line-edit class of its own.
    edFolder->installEventFilter(this);
    edFolder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edFolder, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { MainWindow().PopupEditMenu(edFolder, edFolder->mapToGlobal(pos)); });
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(edFolder, 1);
    layout->addLayout(folderRow);

    auto* gbOptions = Named(new QGroupBox(QStringLiteral("Options")), "gbOptions");
    auto* options = new QVBoxLayout(gbOptions);
    chbRemove = Named(new QCheckBox(QStringLiteral("Remove non-existent items")), "chbRemove");
    chbUpdate = Named(new QCheckBox(QStringLiteral("Update existing items")), "chbUpdate");
    chbScan = Named(new QCheckBox(QStringLiteral("Search for new files")), "chbScan");
    chbAddEnd = Named(new QCheckBox(QStringLiteral("Add new files to the end of the catalog")), "chbAddEnd");
    for (QCheckBox* box : {chbRemove, chbUpdate, chbScan}) {
        // Ticked before the connection is made: chbUpdateClick uses btnStart, which is created
        // further down.
        box->setChecked(true);
        options->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TfrmRefresh::chbUpdateClick);
    }
    chbAddEnd->setContentsMargins(20, 0, 0, 0);
    options->addWidget(chbAddEnd);
    layout->addWidget(gbOptions);

    lblStatus = Named(new QLabel, "lblStatus");
    lblStatus->setTextFormat(Qt::PlainText);
    ProgressBar = Named(new QProgressBar, "ProgressBar");
    ProgressBar->setRange(0, 100);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar);
    layout->addStretch();

    auto* commands = new QHBoxLayout;
    btnStart = Named(new QPushButton(QStringLiteral("Start")), "btnStart");
    btnStop = Named(new QPushButton(QStringLiteral("Stop")), "btnStop");
    btnClose = Named(new QPushButton(QStringLiteral("Close")), "btnClose");
    commands->addStretch();
    for (QPushButton* button : {btnStart, btnStop, btnClose}) {
        // Keeps Enter in the folder box from pressing one of these as the dialog's default button.
        button->setAutoDefault(false);
        commands->addWidget(button);
    }
    layout->addLayout(commands);

    connect(btnStart, &QPushButton::clicked, this, &TfrmRefresh::btnStartClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmRefresh::btnStopClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmRefresh::btnCloseClick);
}

void TfrmRefresh::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    FormShow();
}

void TfrmRefresh::FormShow() {
    // The folder of the whole catalog is kept in this one cell, in row 0 of its column.
    storedFolder_ = platform::toQString(MainWindow().CatalogView().cell(CatalogSourceFolderColumn, 0));
    edFolder->setText(storedFolder_);
    ProgressBar->setValue(0);
}

// Focus changes are only watched here: the event still goes to the base class, so the box handles
// it as usual.
bool TfrmRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edFolder) {
        if (event->type() == QEvent::FocusIn)
            edFolderEnter();
        else if (event->type() == QEvent::FocusOut)
            edFolderExit();
    }
    return TForm::eventFilter(watched, event);
}

void TfrmRefresh::edFolderEnter() {
    edFolder->setBackgroundRole(QPalette::Base);
    // The text to compare with when the focus leaves again.
    storedFolder_ = edFolder->text();
}

void TfrmRefresh::edFolderExit() {
    edFolder->setBackgroundRole(QPalette::Button);
    StoreFolder();
}

// Writes an edited folder to the catalog and marks the catalog unsaved. An unchanged text returns
// early, so merely passing through the box leaves CatalogSaved alone. A changed one gets its
// trailing delimiter first: "/music" is stored and shown as "/music/".
void TfrmRefresh::StoreFolder() {
    if (edFolder->text() == storedFolder_)
        return;
    // An emptied box would leave the catalog without its folder: the folder stays.
    if (edFolder->text().trimmed().isEmpty()) {
        edFolder->setText(storedFolder_);
        return;
    }
    const std::string folder =
        platform::includeTrailingPathDelimiter(platform::toStdString(edFolder->text()));
    edFolder->setText(platform::toQString(folder));
    MainWindow().CatalogView().setCell(CatalogSourceFolderColumn, 0, folder);
    // Taken from the box after the delimiter was added, so the next comparison finds no change.
    storedFolder_ = edFolder->text();
    CatalogSaved = false;
}

// The place of new files matters only when they are searched for, and with none of the three tasks
// ticked there is nothing to start.
void TfrmRefresh::chbUpdateClick() {
    chbAddEnd->setEnabled(chbScan->isChecked());
    btnStart->setEnabled(chbRemove->isChecked() || chbUpdate->isChecked() || chbScan->isChecked());
}

// Runs inside the update's own message pass. It raises the flag and returns, so the update goes on
// until it looks at the flag; the greyed button shows that the click was taken.
void TfrmRefresh::btnStopClick() {
    UpdateStopped = true;
    btnStop->setEnabled(false);
}

void TfrmRefresh::btnCloseClick() {
    close();
}

void TfrmRefresh::LockForUpdate(bool locked) {
    updating_ = locked;
    // The focus stays in the window: on Stop while the update runs, then on Start again.
    passFocusTo(locked ? btnStop : btnStart);
    btnStop->setEnabled(locked);
    btnStart->setEnabled(!locked);
    btnClose->setEnabled(!locked);
    // Start was just enabled outright; the boxes' rule is applied again, so that it goes off when
    // no task is ticked.
    if (!locked)
        chbUpdateClick();
}

void TfrmRefresh::btnStartClick() {
    // Copied before the run, which works from these values and not from the boxes.
    const CatalogUpdateOptions options{.removeMissing = chbRemove->isChecked(),
                                       .rereadChanged = chbUpdate->isChecked(),
                                       .addNew = chbScan->isChecked(),
                                       .addAtEnd = chbAddEnd->isChecked()};
    // The run reads the catalog's folder before a changed box is stored: the box
    // counts from the next run on.
    const std::string sourceFolder = MainWindow().CatalogView().cell(CatalogSourceFolderColumn, 0);
    LockForUpdate(true);
    // When the box had the focus, locking has moved it on and edFolderExit has stored the text
    // already; this call then finds no change.
    StoreFolder();
    // Puts the old folder back for the length of the run; the new one waits in storedFolder.
    MainWindow().CatalogView().setCell(CatalogSourceFolderColumn, 0, sourceFolder);
    const std::string storedFolder = platform::toStdString(storedFolder_);

    WindowUpdateView view(*this);
    CatalogUpdateCounts counts;
    platform::StringGrid& sg = MainWindow().CatalogView();
    // Rows go and come and the view is filled again: the picked files stay picked.
    const platform::KeptSelection picked = KeepCatalogSelection(sg);
    try {
        // Returns when the update is over. Until then clicks are handled through
        // view.processMessages().
        counts = UpdateCatalog(sg, MainWindow().CatalogMaster(), Filtered, options, SystemCellFormat(), view);
    } catch (...) {
        // A failed run has to unlock as well: with updating_ still set, neither Close nor Esc
        // would end the window.
        LockForUpdate(false);
        picked.restoreTo(sg);
        MainWindow().RefreshCatalogStatus();
        throw;
    }
    picked.restoreTo(sg);
    // With the box changed from "/old/" to "/new/", the run has used "/old/" and the cell gets
    // "/new/" now.
    if (storedFolder != sourceFolder)
        MainWindow().CatalogView().setCell(CatalogSourceFolderColumn, 0, storedFolder);

    ProgressBar->setValue(100);
    const QString summary = platform::toQString(CatalogUpdateSummary(counts));
    lblStatus->setText(summary);
    platform::Announce(this, summary);
    // Files left out are no success to announce.
    if (counts.tooLongPaths > 0)
        ReportTooLongPaths(this, counts.tooLongPaths);
    else
        platform::ShowInformation(this, windowTitle(), platform::toQString(Text(texts::OperationCompleted)));
    // Unlocked only after the message call has returned, so the window cannot be closed beneath
    // it.
    LockForUpdate(false);
    MainWindow().RefreshCatalogStatus();
    MainWindow().RefreshRatingColumn();
}

// A dialog's Esc and its close event both end up here, so one check covers both while
// btnStartClick is still using the window.
void TfrmRefresh::reject() {
    if (!updating_)
        TForm::reject();
}

}  // namespace sv
