// The View menu, the tool bar's caption layouts, the tray icon, printing the
// catalog grid and the grid picture.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "app/LangMessageBox.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/PlayerPart.h"
#include "catalog/CatalogState.h"
#include "catalog/GridPicture.h"
#include "catalog/gui/GridPrinting.h"
#include "catalog/gui/PrintSettingsDialog.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "player/gui/PlayerPanel.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// Print Options previews at most this many rows (the header row included).
constexpr int PreviewRowLimit = 70;

}  // namespace

// Needs the menus, the pager and player_ in place, since items are looked up by name and BuildTray
// connects to the player's panel. triggered answers to the user and to trigger(), not to
// setChecked, so a tick set from code does not run the command behind it.
void TfrmMain::ConnectViewCommands() {
    const auto connectCommand = [this](const char* name, auto command) {
        QAction* item = Item(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, command);
    };
    connectCommand("mToolbar", [this](bool checked) { AdvToolBar->setVisible(checked); });
    connectCommand("mStatusBar", [this](bool checked) { statusBar()->setVisible(checked); });
    connectCommand("mSFAutosearch", [this](bool checked) {
        sgView->searchFooter()->autoSearch = checked;
        Item("mSFSearchActiveCol")->setEnabled(checked);
    });
    connectCommand("mSFSearchActiveCol",
                   [this](bool checked) { sgView->searchFooter()->activeColumnOnly = checked; });
    connectCommand("mSFShowMatchCase",
                   [this](bool checked) { sgView->searchFooter()->setMatchCaseShown(checked); });
    // Has to follow the connections, because connectCommand enables each item it wires. This item
    // is to be enabled only while mSFAutosearch is ticked, so its state is taken from that tick.
    Item("mSFSearchActiveCol")->setEnabled(Item("mSFAutosearch")->isChecked());
    connectCommand("mPrint", &TfrmMain::mPrintClick);
    connectCommand("mPrintProp", &TfrmMain::mPrintPropClick);
    connectCommand("mExpJpeg", &TfrmMain::mExpJpegClick);
    connectCommand("mExpBitmap", &TfrmMain::mExpBitmapClick);
    connectCommand("mExpToClipboard", &TfrmMain::mExpToClipboardClick);
    connect(menuBar()->findChild<QMenu*>(QStringLiteral("mView")), &QMenu::aboutToShow, this,
            &TfrmMain::mViewClick);
    connect(AdvOfficePager, &QTabWidget::currentChanged, this, [this] { mViewClick(); });

    AdvPopupMenuToolbar = new QMenu(this);
    AdvPopupMenuToolbar->setObjectName(QStringLiteral("AdvPopupMenuToolbar"));
    // An action group is exclusive by default in Qt, so ticking one layout clears the others;
    // ToolBarButtonsText relies on that.
    auto* layouts = new QActionGroup(AdvPopupMenuToolbar);
    const struct {
        const char* name;
        const char* caption;
        void (TfrmMain::*click)();
    } layoutItems[] = {
        {"pToolBarShowText", "All Text Labels", &TfrmMain::pToolBarShowTextClick},
        {"pToolBarSelTextRight", "Selective Text Labels on Right", &TfrmMain::pToolBarSelTextRightClick},
        {"pToolBarNoText", "No Text Labels", &TfrmMain::pToolBarNoTextClick},
    };
    for (const auto& spec : layoutItems) {
        QAction* item = AdvPopupMenuToolbar->addAction(QString::fromUtf8(spec.caption));
        // Item and the popupRows table find the action by this name, so the names must agree. The
        // English caption stands until the language pass.
        item->setObjectName(QString::fromLatin1(spec.name));
        item->setCheckable(true);
        layouts->addAction(item);
        connect(item, &QAction::triggered, this, spec.click);
    }
    Item("pToolBarSelTextRight")->setChecked(true);
    AdvToolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvToolBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { AdvPopupMenuToolbar->popup(AdvToolBar->mapToGlobal(pos)); });

    BuildTray();
    mViewClick();
}

// Runs when the View menu opens, when the page changes and at the end of ConnectViewCommands, so
// ticks and shortcuts follow the window. On page 0 the grid item is ticked and disabled and the
// explorer item has Ctrl+Tab; on the other page it is the reverse.
void TfrmMain::mViewClick() {
    Item("mSearchFooter")->setChecked(sgView->searchFooter()->isVisible());
    // Ctrl+Tab always leads to the other page.
    const bool onGrid = AdvOfficePager->currentIndex() == 0;
    QAction* grid = Item("mGridBrowser");
    QAction* explorer = Item("mCatExplorer");
    grid->setChecked(onGrid);
    explorer->setChecked(!onGrid);
    grid->setEnabled(!onGrid);
    explorer->setEnabled(onGrid);
    const QKeySequence ctrlTab(Qt::CTRL | Qt::Key_Tab);
    // Only one of the two items may hold the shortcut, because Qt triggers neither action when a
    // key sequence is ambiguous.
    grid->setShortcut(onGrid ? QKeySequence() : ctrlTab);
    explorer->setShortcut(onGrid ? ctrlTab : QKeySequence());
}

void TfrmMain::pToolBarShowTextClick() {
    SetToolBarTextMode(0);
}

void TfrmMain::pToolBarSelTextRightClick() {
    SetToolBarTextMode(1);
}

void TfrmMain::pToolBarNoTextClick() {
    SetToolBarTextMode(2);
}

// Gives the same numbers the three click methods pass on: 0 for all labels, 1 for selective ones,
// 2 for none. With neither of the two tested items ticked the answer is 1.
int TfrmMain::ToolBarButtonsText() const {
    if (Item("pToolBarShowText")->isChecked())
        return 0;
    return Item("pToolBarNoText")->isChecked() ? 2 : 1;
}

void TfrmMain::PrintCatalog(QPrinter& printer) {
    PrintGrid(printer, sg, printSettings_);
}

void TfrmMain::mPrintClick() {
    QPrinter printer;
    // The stored settings are applied before the dialog opens, so this step cannot overwrite what
    // is chosen in it.
    PreparePrinter(printer, printSettings_);
    if (platform::ChoosePrinter(this, printer))
        PrintCatalog(printer);
}

// With 71 rows the dialog is given 69, which with the header row makes 70; with 70 rows or fewer
// it is given -1 instead of a count.
void TfrmMain::mPrintPropClick() {
    // The preview shows the first rows only; the catalog itself is not touched.
    const int previewRows = sg.rowCount() > PreviewRowLimit ? PreviewRowLimit - 1 : -1;
    try {
        TAdvGridPrintSettingsDialog dialog(this, sg, printSettings_, previewRows);
        // Cancelling leaves printSettings_ alone, so later prints go on with the former settings.
        if (platform::ShowModal(&dialog) == QDialog::Accepted)
            printSettings_ = dialog.Settings();
    } catch (...) {
        // The settings stay as they were.
    }
}

QImage TfrmMain::CatalogGridPicture() {
    return sgView->grab().toImage();
}

// filterIndex only preselects a format. The one used is taken from the dialog's answer, so the
// JPEG command can also save a bitmap.
void TfrmMain::SaveGridPicture(int filterIndex) {
    const auto choice =
        platform::ChooseSaveFile(this, {.title = Translated(texts::Main_SavePictureTitle),
                                        .filter = QString::fromLatin1(GridPictureFilter),
                                        .startPath = platform::toQString(SavePictureDialogFileName),
                                        .filterIndex = filterIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    const GridPictureFormat format = GridPictureFormatOf(choice->filterIndex);
    const std::string path = GridPictureFileName(platform::toStdString(choice->paths.front()), format);
    // Remembered before the write, so the next dialog starts from this name even if saving fails.
    SavePictureDialogFileName = path;
    const QImage picture = CatalogGridPicture();
    // Encoded in memory, then written beside any existing file and renamed over it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG holds no transparency, so the picture is first brought to a format without an alpha
    // channel.
    const bool encoded = format == GridPictureFormat::Bitmap
                             ? picture.save(&buffer, "BMP")
                             : picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG");
    try {
        if (!encoded)
            throw platform::FileError(path, "the picture could not be encoded");
        // The length is passed along, because picture data can contain zero bytes, which would end
        // a plain C string. The view points into bytes, which must stay unchanged during the call.
        platform::writeFileAtomically(path,
                                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const std::exception& error) {
        ShowFileError(texts::PictureNotSaved, error.what());
    }
}

void TfrmMain::mExpJpegClick() {
    SaveGridPicture(GridPictureJpegFilter);
}

void TfrmMain::mExpBitmapClick() {
    SaveGridPicture(GridPictureBitmapFilter);
}

void TfrmMain::mExpToClipboardClick() {
    QApplication::clipboard()->setImage(CatalogGridPicture());
}

void TfrmMain::BuildTray() {
    AdvPopupMenuTray = new QMenu(this);
    AdvPopupMenuTray->setObjectName(QStringLiteral("AdvPopupMenuTray"));
    QAction* show = AdvPopupMenuTray->addAction(QStringLiteral("Hide Sonvela"));
    show->setObjectName(QStringLiteral("pTrayShow"));
    connect(show, &QAction::triggered, this, &TfrmMain::pTrayShowClick);
    AdvPopupMenuTray->setDefaultAction(show);
    AdvPopupMenuTray->addSeparator();
    QAction* about = AdvPopupMenuTray->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("pTrayAbout"));
    // Goes through the menu item, so both do the same, and nothing happens while mAbout is
    // disabled.
    connect(about, &QAction::triggered, this, [this] { Item("mAbout")->trigger(); });
    QAction* exit = AdvPopupMenuTray->addAction(QStringLiteral("Exit Sonvela"));
    exit->setObjectName(QStringLiteral("pTrayClose"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(AdvPopupMenuTray, &QMenu::aboutToShow, this, &TfrmMain::AdvPopupMenuTrayPopup);

    TrayIcon = new QSystemTrayIcon(this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(platform::toQString(ProductTitle));
    TrayIcon->setIcon(windowIcon());
    TrayIcon->setContextMenu(AdvPopupMenuTray);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && trayIconTag_ == 1)
            TrayIconRestore();
    });
    connect(player_->Panel(), &TPlayerPanel::alertClicked, this, &TfrmMain::AdvAlertWindowAlertClick);
    // The icon object is made in any case and only its showing depends on the setting and the
    // desktop, so TrayIconMinimize can ask for its visibility without a null check.
    if (readSettingBool(*RegIni, Setting::GeneralShowSysTray) && QSystemTrayIcon::isSystemTrayAvailable())
        TrayIcon->show();
}

void TfrmMain::AdvPopupMenuTrayPopup() {
    Item("pTrayShow")
        ->setText(
            platform::toQString(trayIconTag_ == 1 ? Text(texts::ShowProgram) : Text(texts::HideProgram)));
}

// Tests the same tag as AdvPopupMenuTrayPopup, so the action does what its caption says.
void TfrmMain::pTrayShowClick() {
    if (trayIconTag_ == 1)
        TrayIconRestore();
    else
        showMinimized();
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // showMinimized in pTrayShowClick arrives here too. The tag test keeps a window already put
    // away from being put away twice.
    if (isMinimized() && trayIconTag_ == 0)
        TrayIconMinimize();
}

void TfrmMain::TrayIconMinimize() {
    // Only a shown tray icon can bring the window back.
    if (!TrayIcon->isVisible())
        return;
    trayIconTag_ = 1;
    // Queued, so the window is hidden after the state change has been handled and not in the
    // middle of it. With the task bar setting on, the window is not hidden, yet the tag is still
    // 1.
    if (!readSettingBool(*RegIni, Setting::GeneralShowTaskBar))
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void TfrmMain::AdvAlertWindowAlertClick() {
    // Only a program in the tray or minimized comes back; a shown one is left as it is.
    if (trayIconTag_ == 1 || isHidden() || isMinimized())
        TrayIconRestore();
}

void TfrmMain::TrayIconRestore() {
    // Back to 0, so that changeEvent takes up the next minimizing and the tray item offers hiding
    // again.
    trayIconTag_ = 0;
    showNormal();
    raise();
    activateWindow();
}

}  // namespace sv
