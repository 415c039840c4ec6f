/*
 * Builds a tick list with one entry per user column and turns the ticks into the columns the
 * catalog view shows. Entry number and column number are the same, so the ticks can be handed over
 * as a plain vector indexed by column. OK and Close both end in done(), which settles the ticks
 * before the window goes: after OK they stay, otherwise they are read back from the view. The
 * constructor also registers the list with the language pass and the settings.
 */
#include "catalog/gui/ColumnChooser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/CatalogColumnRows.h"
#include "catalog/ShownColumns.h"
#include "catalog/gui/ColumnChooserSettingRows.h"
#include "platform/gui/KeyboardPopup.h"
#include "platform/gui/MainWindowServices.h"

namespace sv {

TfrmColumns::TfrmColumns(QWidget* owner)
    : TForm(owner, "frmColumns", QStringLiteral("Column editor"), {300, 560}) {
    registerTexts();
    auto* title = new QLabel(QStringLiteral("Column editor"));
    title->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* hint = new QLabel(QStringLiteral("Select columns you want to show/hide"));
    hint->setObjectName(QStringLiteral("lblCaptionExt"));

    clb = new QListWidget(this);
    clb->setObjectName(QStringLiteral("clb"));
    hint->setBuddy(clb);
    clb->setUniformItemSizes(true);
    // Invert, all and none act on the list's ticks only; OK applies them.
    clb->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::OpenPopupByKeys(clb);
    // A scroll area reports this position in its viewport's coordinates, so the viewport does the
    // mapping to the screen.
    connect(clb, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        MainWindow().PopupCheckBoxMenu(ColumnChooserList, clb->viewport()->mapToGlobal(pos));
    });
    // Entries are added in column order because item(i) is read and written elsewhere as column i.
    // Setting a state, even Unchecked, is what makes the list draw a tick box for the entry.
    for (int column = 0; column < CatalogUserColumnCount; ++column) {
        auto* item = new QListWidgetItem(QString::fromUtf8(CatalogColumnOf(column).chooserCaption), clb);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter anywhere applies through keyPressEvent, not through a default button.
    btnOK->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmColumns::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmColumns::btnCloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addWidget(clb, 1);
    layout->addLayout(buttons);
    // Comes after the list is filled: the binding's load step sets the tick of entry 0 up to
    // CatalogUserColumnCount - 1, and each must exist by then.
    RegisterColumnsSettings(*this);
}

bool TfrmColumns::IsColumnChecked(int column) const {
    return clb->item(column)->checkState() == Qt::Checked;
}

std::vector<bool> TfrmColumns::CheckedColumns() const {
    std::vector<bool> checked(static_cast<std::size_t>(clb->count()));
    for (int i = 0; i < clb->count(); ++i) checked[static_cast<std::size_t>(i)] = IsColumnChecked(i);
    return checked;
}

void TfrmColumns::btnOKClick() {
    // Must be set before accept(), which reaches FormClose through done(); with the flag still
    // false the new ticks would be overwritten from the view. It stays set when applying throws,
    // so the ticks then keep the user's choice even where a column was not changed.
    applying_ = true;
    try {
        ApplyColumnChoice(MainWindow().CatalogView(), CheckedColumns());
    } catch (...) {
        // The columns stay as far as they were changed.
    }
    // The rating pictures follow the rating column to its new place.
    MainWindow().RefreshRatingColumn();
    accept();
}

void TfrmColumns::btnCloseClick() {
    reject();
}

void TfrmColumns::done(int result) {
    FormClose();
    TForm::done(result);
}

// Without OK the ticks return to what the view shows: untick a visible column, press Close, and it
// is ticked again at the next opening. The vector of shown columns needs at least as many elements
// as the list has entries. Clearing the flag at the end makes the next closing start from the same
// rule.
void TfrmColumns::FormClose() {
    if (!applying_) {
        const std::vector<bool> shown = ShownCatalogColumns(MainWindow().CatalogView());
        for (int i = 0; i < clb->count(); ++i)
            clb->item(i)->setCheckState(shown[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    applying_ = false;
}

void TfrmColumns::showEvent(QShowEvent* event) {
    // The selected entry takes the colour scheme's highlight; its text stays as it is.
    QPalette colours = clb->palette();
    // Taken anew at each showing, so a scheme changed in the meantime is picked up.
    colours.setColor(QPalette::Highlight, MainWindow().GetHighlightColor());
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    clb->setPalette(colours);
    TForm::showEvent(event);
}

void TfrmColumns::keyPressEvent(QKeyEvent* event) {
    // Return is the main key and Enter the one on the number pad. The event stops here, so the
    // base class does not act on it a second time.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    TForm::keyPressEvent(event);
}

}  // namespace sv
