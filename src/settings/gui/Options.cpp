#include "settings/gui/Options.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "lang/TextKeys.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/MnemonicChoice.h"
#include "platform/gui/QtText.h"
#include "settings/ProgramGlobals.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/SettingsRegistry.h"
#include "settings/gui/WindowPositions.h"
#include "settings/gui/WindowSettingRows.h"

namespace sv {

namespace {

// The section whose absence marks a first run: every exit writes it.
constexpr std::string_view kFirstRunMarker = "NewCatalog";

// Runs one start-up step; a failure abandons the rest of that step only.
template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (...) {
        // Start-up goes on with the next step.
    }
}

// The banner title of each page of the list.
constexpr const TextKey* kPageTitles[] = {&texts::OptionsGeneralHeading, &texts::OptionsGridsHeading,
                                          &texts::OptionsColorsHeading, &texts::OptionsFontsHeading,
                                          &texts::OptionsServicesHeading};

constexpr int kServicesPage = 4;
constexpr QSize kWindowSize(538, 442);
constexpr int kPageIconSize = 32;
constexpr int kPageItemPadding = 4;
constexpr int kPageListNarrowest = 80;

// A page's picture at the list's size: the style has some of its pictures in a smaller size only.
QIcon PagePicture(const QIcon& picture, qreal scale) {
    QPixmap pixels = picture.pixmap(QSize(kPageIconSize, kPageIconSize), scale);
    const int wanted = qRound(kPageIconSize * scale);
    if (pixels.width() < wanted) {
        pixels = pixels.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixels.setDevicePixelRatio(scale);
    }
    return QIcon(pixels);
}

}  // namespace

TfrmOptions::TfrmOptions(QWidget* owner)
    : TForm(owner, "frmOptions", QStringLiteral("Options"), kWindowSize) {
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    BuildPages();
    FormCreate();
}

void TfrmOptions::BuildPages() {
    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    // The list of pages is called by the window it leads through.
    platform::NameAfter(ListView, this);
    // One column of large icons with their captions below; the column is as
    // wide as the longest word of any caption (FitPageList), never wrapping
    // into a second column that would need a scroll bar.
    ListView->setViewMode(QListView::IconMode);
    ListView->setFlow(QListView::TopToBottom);
    ListView->setWrapping(false);
    ListView->setItemAlignment(Qt::AlignHCenter);
    ListView->setMovement(QListView::Static);
    ListView->setIconSize({kPageIconSize, kPageIconSize});
    ListView->setWordWrap(true);
    ListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileDialogDetailedView,
                                            QStyle::SP_DesktopIcon, QStyle::SP_FileDialogInfoView,
                                            QStyle::SP_DriveNetIcon};
    const char* captions[] = {"General", "Strings Grids", "Colors", "Fonts", "Services"};
    for (int i = 0; i < 5; ++i)
        new QListWidgetItem(PagePicture(style()->standardIcon(icons[i]), devicePixelRatioF()),
                            QString::fromLatin1(captions[i]), ListView);

    AdvPanelCaption = new QLabel(this);
    AdvPanelCaption->setObjectName(QStringLiteral("AdvPanelCaption"));
    AdvPanelCaption->setTextFormat(Qt::RichText);
    AdvPanelCaption->setFixedHeight(41);
    AdvPanelCaption->setAutoFillBackground(true);
    QFont bold = AdvPanelCaption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    AdvPanelCaption->setFont(bold);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    grbGeneral = BuildGeneralPage();
    grbGrids = BuildGridsPage();
    grbColor = BuildColorsPage();
    grbFont = BuildFontsPage();
    grbServices = BuildServicesPage();
    for (QWidget* page : {grbGeneral, grbGrids, grbColor, grbFont, grbServices}) pages->addWidget(page);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(AdvPanelCaption);
    right->addWidget(pages, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(ListView);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(body, 1);
    whole->addLayout(buttons);

    connect(ListView, &QListWidget::currentRowChanged, this, [this](int row) { ListViewChanging(row); });
    connect(OfficePager, &QTabWidget::currentChanged, this, [this](int page) { OfficePagerChanging(page); });
    ConnectGeneralPage();
    ConnectServicesPage();
    ConnectGridPages();
    // Every edit field of the window offers the main window's shared edit menu.
    for (QLineEdit* field :
         {edFixedRowHeight, edDefRowHeight, edBitmap, edLeftPos, edTopPos, edWinAmp, edWMP, edAIMP})
        UseSharedEditMenu(field);
    ListView->setCurrentRow(0);
    pages->setCurrentIndex(0);
    FitPageList();
}

void TfrmOptions::FitPageList() {
    const QFontMetrics metrics = ListView->fontMetrics();
    int width = kPageListNarrowest;
    for (int i = 0; i < ListView->count(); ++i)
        for (const QString& word : ListView->item(i)->text().split(QLatin1Char(' ')))
            width = std::max(width, metrics.horizontalAdvance(word) + 2 * kPageItemPadding);
    int height = 0;
    for (int i = 0; i < ListView->count(); ++i) {
        const QRect caption =
            metrics.boundingRect(QRect(0, 0, width - 2 * kPageItemPadding, QWIDGETSIZE_MAX),
                                 Qt::AlignHCenter | Qt::TextWordWrap, ListView->item(i)->text());
        height = std::max(height, kPageIconSize + caption.height() + 3 * kPageItemPadding);
    }
    ListView->setGridSize({width, height});
    const int frame = 2 * ListView->frameWidth();
    ListView->setFixedWidth(width + frame);
    ListView->setMinimumHeight(ListView->count() * height + frame);
}

void TfrmOptions::ShowPageBanner() {
    const int page = pages->currentIndex();
    if (page < 0 || page >= static_cast<int>(std::size(kPageTitles)))
        return;
    QString title = platform::toQString(Text(*kPageTitles[page]));
    if (page == kServicesPage)
        title += QStringLiteral(" - ") +
                 platform::WithoutMnemonic(OfficePager->tabText(OfficePager->currentIndex()));
    AdvPanelCaption->setText(QStringLiteral("<P align=\"center\">") + title + QStringLiteral("</P>"));
}

void TfrmOptions::ListViewChanging(int item) {
    // The list's changes while the window is made switch nothing.
    if (!isVisible() || item < 0 || item >= pages->count())
        return;
    pages->setCurrentIndex(item);
    ShowPageBanner();
}

void TfrmOptions::OfficePagerChanging(int page) {
    if (page >= 0 && pages->currentIndex() == kServicesPage)
        ShowPageBanner();
}

void TfrmOptions::FormCreate() {
    // The language first: every window exists, and the settings below may
    // select entries of lists the language pass refills.
    guarded([this] { FillLanguageList(); });
    // The language pass reaches this window through its global, which is set
    // only once the window is made: its own texts are put in here.
    guarded([this] { applyTexts(); });
    // The language pass named the controls before these texts were in.
    platform::NameControlsByCaption(this);
    RegisterSettingRows(this, Setting::ColorsGridSelColor, BindGridLook);
    MainWindow().BindSettings(bindings_);
    BindOwnSettings(bindings_);
    BindWindowSettings(bindings_);

    CurrentGridLook() = designGridAppearance();
    const SettingsStore& store = *RegIni;
    bool firstRun = false;
    guarded([&] { firstRun = !store.KeyExists(kFirstRunMarker); });
    for (StartupStep step : {StartupStep::OptionsBasics, StartupStep::MainWindow, StartupStep::Player,
                             StartupStep::WindowOptions, StartupStep::VisibleColumns,
                             StartupStep::FindAndScan, StartupStep::SymbolReplacement, StartupStep::Patterns})
        bindings_.readStep(store, step);
    guarded([&] {
        bindings_.readStep(store, StartupStep::ColumnWidthsAndLook);
        ApplyGridSettings();
    });
    guarded([&] {
        bindings_.readStep(store, StartupStep::Layout);
        if (firstRun)
            LayOutFirstRun();
        else
            RestoreWindowPositions(store);
    });
    RunStartupEnd();
}

void TfrmOptions::WriteSettingsAtClose() {
    bindings_.writeAll(*RegIni);
    try {
        StoreWindowPositions(*RegIni);
    } catch (...) {
        // The other settings are still written.
    }
    // The list last handed to Winamp is of no use after the run; a missing one is fine.
    std::error_code ignored;
    std::filesystem::remove(DataFolder + "winamppls.m3u", ignored);
    // The playlist file and the print settings are written by the player and
    // printing features through their rows.
    RegIni->save();
}

}  // namespace sv
