/*
 * Builds the copy/move window and carries out its two commands. Both buttons lead to CopyOrMove,
 * which makes sure the destination folder exists, gathers the source paths, turns them into
 * planned items and hands those to a job under the progress dialog. The member CopyMoveItems links
 * these steps: the plan fills it, the job marks outcomes in it, and the failure text and the
 * catalog update read them back, so it may be cleared only at the end. Sources come from the
 * visible duplicate finder or else from the catalog's selection.
 */
#include "exchange/gui/CopyMove.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>
#include <set>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "exchange/MovedFileRows.h"
#include "exchange/gui/CopyMoveJob.h"
#include "exchange/gui/DuplicateFinder.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

using platform::toQString;
using platform::toStdString;

constexpr QSize ClientSize{392, 268};
constexpr int TitleIconSize = 32;

// Hands back the widget it is given, so that creating and naming fit in one expression. The names
// matter: the window's language rows address the controls by them.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The error_code overload keeps the call from throwing; a path that cannot be examined counts as
// no folder, just like a missing one.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A hidden finder counts as closed, although it may still hold checked rows from its last search.
bool DupFinderOpen() {
    return frmDupFinder && frmDupFinder->isVisible();
}

// Joins the two cells with nothing between them, so the path cell must end in its own delimiter:
// "/music/" and "a.mp3" give "/music/a.mp3".
std::string CatalogRowPath(const platform::StringGrid& sg, int row) {
    return sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
}

}  // namespace

TfrmCopyMove::TfrmCopyMove(QWidget* owner)
    : TForm(owner, "frmCopyMove", QStringLiteral("Copy / Move Files"), ClientSize) {
    registerTexts();

    auto* picture = Named(new QLabel, "AdvOfficeImage");
    picture->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(TitleIconSize, TitleIconSize));
    lblCaption = Named(new QLabel(QStringLiteral("Copy / Move Files")), "lblCaption");
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblCaptionExt = Named(new QLabel(QStringLiteral("Copy / move files")), "lblCaptionExt");
    auto* captions = new QVBoxLayout;
    captions->addWidget(lblCaption);
    captions->addWidget(lblCaptionExt);
    auto* band = new QHBoxLayout;
    band->addWidget(picture);
    band->addLayout(captions, 1);
    auto* bevel = Named(new QFrame, "BevelTop");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    lblCSource = Named(new QLabel(QStringLiteral("Source:")), "lblCSource");
    edSource = Named(new QLineEdit, "edSource");
    lblCSource->setBuddy(edSource);
    // The box only displays what the opener put there; CollectSources gathers the files itself and
    // never reads it.
    edSource->setEnabled(false);
    lblCDest = Named(new QLabel(QStringLiteral("Destination:")), "lblCDest");
    edDest = Named(new QLineEdit, "edDest");
    lblCDest->setBuddy(edDest);
    btnBrowse = Named(new QPushButton(QStringLiteral("...")), "btnBrowse");
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    // A push button in a Qt dialog is auto-default unless told otherwise, and Enter in the
    // destination box could then press it.
    btnBrowse->setAutoDefault(false);
    platform::NameAsBrowseButton(btnBrowse, edDest);
    for (QLineEdit* box : {edSource, edDest}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& pos) { edSourceContextPopup(box, pos); });
    }
    cbFolderHierarchy = Named(new QCheckBox(QStringLiteral("Keep folder hierarchy ")), "cbFolderHierarchy");
    cbFolderHierarchy->setChecked(true);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCSource, 0, 0);
    fields->addWidget(edSource, 0, 1, 1, 2);
    fields->addWidget(lblCDest, 1, 0);
    fields->addWidget(edDest, 1, 1);
    fields->addWidget(btnBrowse, 1, 2);
    fields->addWidget(cbFolderHierarchy, 2, 1, 1, 2);

    btnCopy = Named(new QPushButton(QStringLiteral("Copy")), "btnCopy");
    btnMove = Named(new QPushButton(QStringLiteral("Move")), "btnMove");
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnCopy, btnMove, btnCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(bevel);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnCopy, &QPushButton::clicked, this, &TfrmCopyMove::btnCopyClick);
    connect(btnMove, &QPushButton::clicked, this, &TfrmCopyMove::btnMoveClick);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmCopyMove::btnBrowseClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCopyMove::btnCancelClick);
    connect(edDest, &QLineEdit::textChanged, this, &TfrmCopyMove::edDestChange);
    // No textChanged has come yet, so the buttons are set by hand; with the box still empty both
    // start disabled.
    edDestChange();
}

void TfrmCopyMove::btnCopyClick() {
    CopyOrMove(true);
}

void TfrmCopyMove::btnMoveClick() {
    CopyOrMove(false);
}

void TfrmCopyMove::btnCancelClick() {
    reject();
}

void TfrmCopyMove::edDestChange() {
    const bool named = !edDest->text().isEmpty();
    btnCopy->setEnabled(named);
    btnMove->setEnabled(named);
}

void TfrmCopyMove::btnBrowseClick() {
    // When no folder comes back, the box keeps its text. A chosen folder gets its trailing
    // delimiter, and setText sends textChanged, which enables the buttons through edDestChange.
    if (const auto folder = platform::ChooseFolder(this, windowTitle(), edDest->text()))
        edDest->setText(toQString(platform::includeTrailingPathDelimiter(toStdString(*folder))));
}

void TfrmCopyMove::edSourceContextPopup(QLineEdit* box, const QPoint& pos) {
    MainWindow().PrepareEditPopup(box, false);
    if (auto* menu = MainWindow().Window()->findChild<QMenu*>(QStringLiteral("AdvPMEdits")))
        menu->popup(box->mapToGlobal(pos));
}

bool TfrmCopyMove::DestinationReady(const std::string& folder) {
    // A folder that could not be made leads to the same question again.
    while (!IsFolder(folder)) {
        const QString question = toQString(Text(texts::CreateMissingFolder));
        if (!platform::AskYesNo(this, windowTitle(), question))
            return false;
        // The result is not looked at here: the loop's own IsFolder test decides, so the ways out
        // are an existing folder or the user's refusal.
        CreateFolderPath(folder);
    }
    return true;
}

std::vector<std::string> TfrmCopyMove::CollectSources(bool keepHierarchy) const {
    std::vector<std::string> candidates;
    const bool fromDupFinder = DupFinderOpen();
    if (fromDupFinder) {
        candidates = frmDupFinder->GetCheckedDuplicateFiles();
    } else {
        const platform::StringGrid& sg = MainWindow().CatalogView();
        for (int row : MainWindow().SelectedFileRows())
            if (row >= 1 && row < sg.rowCount() && !sg.cellView(ccFilePath, row).empty())
                candidates.push_back(CatalogRowPath(sg, row));
    }
    // The job takes the checked duplicates as they are and reports a missing
    // one; the catalog's rows count once each and only while their file exists.
    const bool distinct = keepHierarchy && !fromDupFinder;
    // The two filters depend on the source and the check box. Checked duplicates with the
    // hierarchy kept pass both untouched, missing files included; with the hierarchy dropped,
    // missing ones are left out. Catalog rows must exist as files in either case.
    const bool existingOnly = !keepHierarchy || !fromDupFinder;
    std::vector<std::string> sources;
    std::set<std::string> seen;
    for (std::string& path : candidates) {
        // The file test comes first, so a missing path never enters the set. For paths A, A, B
        // with both filters on and all files present, the second A fails to insert and A, B
        // remain.
        if ((existingOnly && !IsFile(path)) || (distinct && !seen.insert(path).second))
            continue;
        sources.push_back(std::move(path));
    }
    return sources;
}

void TfrmCopyMove::CopyOrMove(bool copy) {
    const std::string destination = toStdString(edDest->text());
    if (destination.empty() || !DestinationReady(destination))
        return;
    const bool keepHierarchy = cbFolderHierarchy->isChecked();
    CopyMoveItems = PlanCopyMove(CollectSources(keepHierarchy), destination, keepHierarchy);
    // The job works on the member itself, not on a copy, so the outcomes it sets are there for the
    // failure text and FollowMovedFilesInCatalog after it returns.
    if (!RunTimerJob(Text(texts::CopyMove_Caption), "",
                     [this, copy](ProgressJobView& view) { CopyMoveFilesJob(view, CopyMoveItems, copy); }))
        return;

    const std::string failures = CopyMoveFailureText(CopyMoveItems);
    if (!failures.empty())
        platform::ShowError(this, windowTitle(), toQString(failures));
    if (!copy)
        FollowMovedFilesInCatalog();
    CopyMoveItems.clear();
    accept();
}

void TfrmCopyMove::FollowMovedFilesInCatalog() {
    // A row never names a file that is gone: whichever window chose the files,
    // the rows of those that went name their new place, in the view and in the
    // master alike (a filtered view holds only some of the master's rows).
    MainWindowServices& main = MainWindow();
    // Both calls must run, so the counts are added rather than joined with ||, which would skip
    // the master once the view had changed. The sum is only compared with zero.
    const int changed = FollowMovedFiles(main.CatalogView(), CopyMoveItems) +
                        FollowMovedFiles(main.CatalogMaster(), CopyMoveItems);
    if (changed == 0)
        return;
    CatalogSaved = false;
    ExplorerOutdated = true;
}

}  // namespace sv
