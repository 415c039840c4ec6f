/*
 * Drives the CD-database dialog around one TCddb component, whose CDInfo holds the disc's track
 * count and id and, later, the entry that was read. Work runs in a fixed order: choosing a drive
 * loads its disc, Get Album queries the server, Get Titles reads one entry and Write Tags stores
 * it in the catalog rows. Requests are only started by the buttons; the results come back through
 * three callbacks that fill the lists and the status line. Write Tags is enabled by a report that
 * an entry was read and is disabled again when a new query or read begins.
 */
#include "cddb/gui/CdDatabase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include "cddb/CddbDialogLogic.h"
#include "cddb/CddbText.h"
#include "cddb/DiscTitles.h"
#include "cddb/gui/CdDatabaseJob.h"
#include "cddb/gui/CdDatabaseSettingRows.h"
#include "cddb/gui/CddbHttpTransport.h"
#include "cddb/gui/CddbSmtpMailer.h"
#include "cddb/gui/CddbTcpSocket.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/StringGrid.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr char kServerScript[] = "/~cddb/cddb.cgi";
// The first is the default of the Address setting.
const char* const kServerHosts[] = {"gnudb.gnudb.org", "gnudb.org"};

// The selected line is drawn bold over the highlight colour.
void emphasiseSelection(QListWidget* list) {
    // Visits the whole list and not just the new selection, because the item that was deselected
    // has to lose its bold font too.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        QFont font = item->font();
        font.setBold(item->isSelected());
        item->setFont(font);
    }
}

// Both halves of the e-mail address are read through here, so the check for an empty field and the
// request see the same cleaned text.
std::string text(const QLineEdit* edit) {
    return WithoutLineBreaks(platform::toStdString(edit->text()));
}

}  // namespace

TfrmCDDB::TfrmCDDB(QWidget* owner, platform::CdDriveAccess& drives)
    : TForm(owner, "frmCDDB", QStringLiteral("Get Album Songs"), {640, 520}), drives_(drives) {
    registerTexts();
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The component takes ownership of the three network helpers. It has to exist before
    // FormCreate, which fills the drive box from its drive list.
    cddb = std::make_unique<TCddb>(drives_, std::make_unique<CddbHttpTransport>(),
                                   std::make_unique<CddbTcpSocket>(), std::make_unique<CddbSmtpMailer>());
    cddb->ClientName = "testprogram";
    cddb->ClientVersion = "0.001";
    // The callbacks capture this window and write into its widgets, so no request may be started
    // before buildControls has created them.
    cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { cddbStatusMessage(s); };
    cddb->OnMatch = [this](TCddb&, TMatchArray& matches, int32_t&) { cddbMatch(matches); };
    cddb->OnDataExchange = [this](TCddb&, const std::string& s) { cddbDataExchange(s); };
    buildControls();
    FormCreate();
    // Comes after FormCreate because a stored drive index is checked against the number of items
    // in the drive box; with an empty box it would be dropped.
    RegisterCdDatabaseSettings(*this);
}

TfrmCDDB::~TfrmCDDB() = default;

void TfrmCDDB::buildControls() {
    AdvGroupBox = new QGroupBox(QStringLiteral("Settings"), this);
    lblAddr = new QLabel(QStringLiteral("Server address:"), AdvGroupBox);
    cbAddress = new QComboBox(AdvGroupBox);
    cbAddress->setObjectName(QStringLiteral("cbAddress"));
    cbAddress->setEditable(true);
    cbAddress->setMaxVisibleItems(16);
    // The first host added to the empty box becomes its current text, so the order of the array
    // decides what a new window shows.
    for (const char* host : kServerHosts) cbAddress->addItem(QString::fromLatin1(host));
    lblMail = new QLabel(QStringLiteral("E-mail:"), AdvGroupBox);
    edMail = new QLineEdit(AdvGroupBox);
    edMail->setObjectName(QStringLiteral("edMail"));
    lblMailExt = new QLabel(QStringLiteral("@"), AdvGroupBox);
    lblMailExt->setObjectName(QStringLiteral("lblMailExt"));
    edMailExt = new QLineEdit(AdvGroupBox);
    edMailExt->setObjectName(QStringLiteral("edMailExt"));
    lblDrive = new QLabel(QStringLiteral("Drive:"), AdvGroupBox);
    cbDrive = new QComboBox(AdvGroupBox);
    cbDrive->setObjectName(QStringLiteral("cbDrive"));
    lblAddr->setBuddy(cbAddress);
    lblMail->setBuddy(edMail);
    lblMailExt->setBuddy(edMailExt);
    // The part of the address after "@" is called by the address's caption as well.
    platform::NameAfter(edMailExt,
                        [this] { return platform::CaptionText(lblMail) + u' ' + lblMailExt->text(); });
    lblDrive->setBuddy(cbDrive);
    btnImage = new QPushButton(QString::fromLatin1(texts::CDDB_btnImage.english), AdvGroupBox);
    btnImage->setObjectName(QStringLiteral("btnImage"));
    // These object names are the keys the rows in CdDatabaseTexts.cpp use to find the controls.
    // Rename both together, or the caption stops being translated.
    AdvGroupBox->setObjectName(QStringLiteral("AdvGroupBox"));
    lblAddr->setObjectName(QStringLiteral("lblAddr"));
    lblMail->setObjectName(QStringLiteral("lblMail"));
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    for (QLineEdit* field : {cbAddress->lineEdit(), edMail, edMailExt}) UseSharedEditMenu(field);

    auto* settings = new QGridLayout(AdvGroupBox);
    settings->addWidget(lblAddr, 0, 0);
    settings->addWidget(cbAddress, 0, 1, 1, 3);
    settings->addWidget(lblMail, 1, 0);
    auto* mail = new QHBoxLayout;
    mail->addWidget(edMail, 1);
    mail->addWidget(lblMailExt);
    mail->addWidget(edMailExt, 1);
    settings->addLayout(mail, 1, 1, 1, 3);
    settings->addWidget(lblDrive, 2, 0);
    settings->addWidget(cbDrive, 2, 1, 1, 2);
    settings->addWidget(btnImage, 2, 3);
    settings->setColumnStretch(1, 1);

    btnGetAlbum = new QPushButton(QStringLiteral("Get Album"), this);
    btnGetTitles = new QPushButton(QStringLiteral("Get Titles"), this);
    btnWriteTags = new QPushButton(QStringLiteral("Write Tags"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnGetAlbum->setObjectName(QStringLiteral("btnGetAlbum"));
    btnGetTitles->setObjectName(QStringLiteral("btnGetTitles"));
    btnWriteTags->setObjectName(QStringLiteral("btnWriteTags"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Nothing to write before an entry was read.
    btnWriteTags->setEnabled(false);
    // Dialog buttons react to Enter by default. Turning that off keeps Enter in an input field
    // from starting a query or a write.
    for (QPushButton* button : {btnGetAlbum, btnGetTitles, btnWriteTags, btnClose})
        button->setAutoDefault(false);

    lblAlbums = new QLabel(QStringLiteral("Click on album name and then click 'Get Titles'"), this);
    lbAlbums = new QListWidget(this);
    lbAlbums->setObjectName(QStringLiteral("lbAlbums"));
    lblTitles = new QLabel(QStringLiteral("Song Titles"), this);
    lblAlbums->setObjectName(QStringLiteral("lblAlbums"));
    lblTitles->setObjectName(QStringLiteral("lblTitles"));
    lbTitles = new QListWidget(this);
    lbTitles->setObjectName(QStringLiteral("lbTitles"));
    lblAlbums->setBuddy(lbAlbums);
    lblTitles->setBuddy(lbTitles);
    AdvStatusBar = new QStatusBar(this);
    AdvStatusBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(AdvStatusBar);
    AdvStatusBar->addWidget(StatusPanel, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnGetAlbum, btnGetTitles, btnWriteTags}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(AdvGroupBox);
    main->addWidget(lblAlbums);
    main->addWidget(lbAlbums, 1);
    main->addWidget(lblTitles);
    main->addWidget(lbTitles, 2);
    main->addLayout(buttons);
    main->addWidget(AdvStatusBar);

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // sets the index therefore has to call cbDriveChange itself, as AddDiscImage and FormShow do.
    connect(cbDrive, &QComboBox::activated, this, [this] { cbDriveChange(); });
    connect(btnImage, &QPushButton::clicked, this, [this] { btnImageClick(); });
    connect(btnGetAlbum, &QPushButton::clicked, this, [this] { btnGetAlbumClick(); });
    connect(btnGetTitles, &QPushButton::clicked, this, [this] { btnGetTitlesClick(); });
    connect(btnWriteTags, &QPushButton::clicked, this, [this] { btnWriteTagsClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    // The selection signal also fires when cddbMatch selects the first row, so Get Titles becomes
    // available without a click.
    connect(lbAlbums, &QListWidget::itemSelectionChanged, this, [this] {
        emphasiseSelection(lbAlbums);
        lbAlbumsClick();
    });
    connect(lbTitles, &QListWidget::itemSelectionChanged, this, [this] { emphasiseSelection(lbTitles); });
    connect(lbAlbums, &QListWidget::itemDoubleClicked, this, [this] { lbAlbumsDblClick(); });
}

// Adds one item per drive in the component's order, so an item's index is also the drive number
// that cbDriveChange passes on. Skipping or sorting items here would activate the wrong drive.
// Clearing the box loses the previous choice, which callers have to restore.
void TfrmCDDB::fillDrives() {
    cbDrive->clear();
    for (int i = 0; i < cddb->CdRoms.DriveCount; ++i) {
        const TCdRom& drive = cddb->CdRoms.Drives[i];
        // An image is told apart by its path, not by the image reader's identity.
        const std::string_view description = TrimBlanks(drive.Description);
        // A drive whose description is blank falls back to its letter. For an image the
        // DriveLetter field holds the path of the CUE sheet, as the comparison in AddDiscImage
        // shows.
        const bool byPath = description.empty() || drives_.IsImage(drive.DriveLetter);
        cbDrive->addItem(platform::toQString(byPath ? drive.DriveLetter : std::string(description)));
    }
}

// Preselects the first drive without activating it; that waits until FormShow, so creating the
// window does not change the component's drive.
void TfrmCDDB::FormCreate() {
    fillDrives();
    if (cbDrive->count() > 0)
        cbDrive->setCurrentIndex(0);
}

void TfrmCDDB::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Ignoring them keeps the status and the active drive as they were.
    if (!event->spontaneous())
        FormShow();
}

// Runs at each show requested by the program, so a highlight colour changed in the meantime is
// picked up.
void TfrmCDDB::FormShow() {
    // The selected album stands out in the program's highlight colour.
    const QString highlight = MainWindow().GetHighlightColor().name();
    const QString style = QStringLiteral("QListWidget::item:selected { background: %1; }").arg(highlight);
    lbAlbums->setStyleSheet(style);
    lbTitles->setStyleSheet(style);
    // cbDriveChange leaves its own prompt in the status line. The prompt to select a drive
    // replaces it afterwards, but just when no albums remain from an earlier visit.
    cbDriveChange();
    if (lbAlbums->count() == 0)
        setStatus(Text(texts::CddbSelectDrive));
}

void TfrmCDDB::setStatus(const std::string& status) {
    StatusPanel->setText(platform::toQString(status));
}

void TfrmCDDB::warn(const std::string& message) {
    platform::ShowWarning(this, windowTitle(), platform::toQString(message));
}

// The prompt is set before the drive changes, so a report made by the component during the change,
// such as a missing disc, overwrites it and stays visible.
void TfrmCDDB::cbDriveChange() {
    setStatus(Text(texts::CddbPressGetAlbum));
    // No selection (-1) becomes 255, which the component refuses.
    cddb->ChangeActiveDrive(static_cast<uint8_t>(cbDrive->currentIndex()));
}

void TfrmCDDB::btnImageClick() {
    platform::FileDialogOptions options;
    options.title = platform::toQString(Text(texts::CDDB_DiscImageTitle));
    options.filter = QStringLiteral("CUE sheets (*.cue)|*.cue|All files|*");
    // A cancelled dialog yields no choice or no paths, and the drive list then stays as it is.
    if (const auto choice = platform::ChooseOpenFile(this, options); choice && !choice->paths.isEmpty())
        AddDiscImage(platform::toStdString(choice->paths.front()));
}

// Order matters: the image is added first, then the component's table-of-contents flag is
// recomputed for the enlarged set and its current drive activated again, and only then is the box
// refilled from CdRoms. If no drive carries this path, the refilled box stays on its first item,
// and that drive is activated.
void TfrmCDDB::AddDiscImage(const std::string& cueSheet) {
    drives_.AddImage(cueSheet);
    cddb->InternalTOCRetrieve = InterfaceInstalled(drives_);
    cddb->ChangeActiveDrive(cddb->GetActiveDrive());
    fillDrives();
    for (int i = 0; i < cddb->CdRoms.DriveCount; ++i)
        if (cddb->CdRoms.Drives[i].DriveLetter == cueSheet)
            cbDrive->setCurrentIndex(i);
    cbDriveChange();
}

// The write job calls CddbTargetRows with the same arguments, so the row count checked in this
// window is computed by the same rule as the rows written later.
std::vector<int> TfrmCDDB::selectedCatalogRows() const {
    return CddbTargetRows(MainWindow().CatalogView(), MainWindow().SelectedFileRows());
}

// Called before both the query and the read, so a server or e-mail address edited between the two
// takes effect at once. The host and port are both taken from the one address field.
void TfrmCDDB::prepareRequest() {
    cddb->EmailUser = text(edMail) + "@" + text(edMailExt);
    const CddbServerAddress address = ParseServerAddress(platform::toStdString(cbAddress->currentText()));
    cddb->ServerAddr = address.host;
    cddb->ServerPort = address.port;
    cddb->ServerAdditionalAddr = kServerScript;
    cddb->ServerType = TServerType::HTTP;
}

// Refuses before any network traffic: no disc first, then a wrong selection, then a missing e-mail
// address. With a disc of 12 tracks and 11 selected files, the user gets the track count warning
// and no query is sent.
void TfrmCDDB::btnGetAlbumClick() {
    const int tracks = cddb->CDInfo.Toc.TrackCount;
    // An empty drive has no disc id to ask for.
    if (tracks == 0 || cddb->CDInfo.DiscID.empty()) {
        setStatus(Text(texts::CddbNoCd));
        return;
    }
    if (static_cast<int>(selectedCatalogRows().size()) != tracks) {
        warn(Text(texts::CddbTrackCountDiffers));
        return;
    }
    if (text(edMail).empty() || text(edMailExt).empty()) {
        warn(Text(texts::CddbEnterEmail));
        edMail->setFocus();
        return;
    }
    prepareRequest();
    // An entry read earlier may belong to another disc, so it can't be written any more once a new
    // query starts.
    btnWriteTags->setEnabled(false);
    // A result other than 0 leaves the status line alone, which keeps a message the component may
    // have reported during the call. The matches arrive later in cddbMatch.
    if (cddb->http_query() == 0)
        setStatus(Text(texts::CddbQuerying));
}

void TfrmCDDB::btnGetTitlesClick() {
    prepareRequest();
    // The album selected in the list is the one read; without a selection,
    // the one the component chose.
    const QListWidgetItem* item = lbAlbums->currentItem();
    // An item can stay current after it was deselected, so being current is not enough to count as
    // the user's choice.
    if (item && item->isSelected() && cddb->State != csNoMatch) {
        const CddbMatchChoice choice = ParseMatchLine(platform::toStdString(item->text()));
        // Category and disc id are replaced together or not at all; a line lacking one of them
        // would otherwise mix two albums in the request.
        if (!choice.category.empty() && !choice.discId.empty()) {
            cddb->CDInfo.Category = choice.category;
            cddb->CDInfo.DiscID = choice.discId;
        }
    }
    // cddbDataExchange appends to this list, so it is emptied before the read starts; otherwise
    // the old titles would stay above the new ones.
    lbTitles->clear();
    btnWriteTags->setEnabled(false);
    cddb->http_read();
}

void TfrmCDDB::lbAlbumsClick() {
    btnGetTitles->setEnabled(!lbAlbums->selectedItems().isEmpty());
}

void TfrmCDDB::lbAlbumsDblClick() {
    if (!lbAlbums->selectedItems().isEmpty())
        btnGetTitlesClick();
}

// Checks the selection again, then turns the entry in CDInfo into titles and disc texts and hands
// them to the job. An empty selection ends it silently; a count that differs from the disc's would
// pair titles with the wrong files.
void TfrmCDDB::btnWriteTagsClick() {
    const std::vector<int> rows = selectedCatalogRows();
    if (rows.empty())
        return;
    const int tracks = cddb->CDInfo.Toc.TrackCount;
    // The selection may have changed since the query.
    if (static_cast<int>(rows.size()) != tracks) {
        warn(Text(texts::CddbTrackCountDiffers));
        return;
    }
    const DiscTexts texts = DiscTextsOfEntry(cddb->CDInfo, tracks);
    const std::vector<std::string> titles = texts.Titles;
    // The order artist, album, genre, year is part of the job's contract, since the vector carries
    // no labels.
    const std::vector<std::string> disc = {texts.Artist, texts.Album, texts.Genre, texts.Year};
    // The local variable does not hide the namespace texts here, because a name before :: is
    // looked up among namespaces and types. If the job returns false, the window stays open with
    // its lists, so the write can be tried again.
    if (!RunTimerJob(Text(texts::SavingTags), "",
                     [&](ProgressJobView& view) { WriteCddbTagsJob(view, titles, disc); }))
        return;
    // Empty lists make the next FormShow begin with the prompt to select a drive.
    close();
    lbAlbums->clear();
    lbTitles->clear();
    btnWriteTags->setEnabled(false);
}

// Unlike a finished write, this keeps the albums and titles, so they are still there at the next
// show.
void TfrmCDDB::btnCloseClick() {
    close();
}

// The component reports plain text, which is sorted into kinds here. Known kinds get a translated
// message; an unknown one is shown as it came with dots added, so "Sending" would read
// "Sending...".
void TfrmCDDB::cddbStatusMessage(const std::string& status) {
    switch (ClassifyCddbReport(status)) {
        case CddbReportKind::requestFailed: {
            const CddbFailureTexts texts =
                FailedRequestTexts(cddb->LastFailure, cddb->LastFailureReason, Text(texts::CddbCannotResolve),
                                   Text(texts::CddbCheckConnection));
            setStatus(texts.status);
            warn(texts.message);
            break;
        }
        case CddbReportKind::entryRead:
            // This is the one place that enables Write Tags.
            btnWriteTags->setEnabled(true);
            setStatus(Text(texts::CddbEntryRead));
            break;
        case CddbReportKind::noDisc:
            setStatus(Text(texts::CddbNoCd));
            break;
        case CddbReportKind::readingEntry:
            setStatus(Text(texts::CddbReadingCd));
            break;
        case CddbReportKind::other:
            setStatus(status + "...");
            break;
    }
}

// The array is filled from the front and its first empty slot ends the matches: two names followed
// by an empty one give two items and a status ending in 2.
void TfrmCDDB::cddbMatch(TMatchArray& matches) {
    lbAlbums->clear();
    for (const std::string& match : matches) {
        if (match.empty())
            break;
        lbAlbums->addItem(platform::toQString(match));
    }
    // The first match is the one the component reads unless another is picked.
    if (lbAlbums->count() > 0)
        lbAlbums->setCurrentRow(0);
    setStatus(Text(texts::CddbFound) + " " + std::to_string(lbAlbums->count()));
}

// Receives the raw lines of the exchange, of which those that IsListedEntryLine accepts reach the
// list. Writing tags uses CDInfo and not this list.
void TfrmCDDB::cddbDataExchange(const std::string& line) {
    if (IsListedEntryLine(line))
        lbTitles->addItem(platform::toQString(line));
}

}  // namespace sv
