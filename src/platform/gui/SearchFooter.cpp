#include "platform/gui/SearchFooter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <iterator>

#include "platform/GridSearch.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"

namespace sv::platform {

namespace {

constexpr int FooterHeight = 30;
constexpr int EditLeft = 28;
constexpr int EditWidth = 170;
constexpr int ButtonWidth = 95;
// Where each button and the case box start when the captions before them fit their design widths.
constexpr int ControlLefts[] = {200, 300, 400, 505};
constexpr int ControlGap = 5;
constexpr int ControlTop = 3;
constexpr int ControlHeight = 24;

}  // namespace

SearchFooter::SearchFooter(GridView& view) : QWidget(&view), view_(view) {
    setObjectName(QStringLiteral("SearchFooter"));
    setAutoFillBackground(true);
    resize(width(), FooterHeight);
    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnClose->setToolTip(QStringLiteral("Close"));
    // It shows a picture only: a screen reader calls it by its hint, which
    // every language pass names it by again.
    NameControlByCaption(btnClose);
    btnClose->setGeometry(2, ControlTop, ControlHeight, ControlHeight);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit"));
    btnFindNext = new QPushButton(QStringLiteral("Find next"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext->setToolTip(QStringLiteral("Find next occurence"));
    btnFindPrev = new QPushButton(QStringLiteral("Find previous"), this);
    btnFindPrev->setObjectName(QStringLiteral("btnFindPrev"));
    btnFindPrev->setToolTip(QStringLiteral("Find previous occurence"));
    btnHighlight = new QPushButton(QStringLiteral("Highlight"), this);
    btnHighlight->setObjectName(QStringLiteral("btnHighlight"));
    btnHighlight->setToolTip(QStringLiteral("Highlight occurences"));
    btnHighlight->setCheckable(true);
    cbMatchCase = new QCheckBox(QStringLiteral("Match case"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbMatchCase->hide();

    connect(btnClose, &QToolButton::clicked, this, [this] { ShowSearchFooter(&view_, false); });
    connect(btnFindNext, &QPushButton::clicked, this, [this] { findNext(); });
    connect(btnFindPrev, &QPushButton::clicked, this, [this] { findPrevious(); });
    connect(btnHighlight, &QPushButton::toggled, this, &SearchFooter::setHighlighted);
    connect(edit, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(edit, &QLineEdit::textChanged, this, &SearchFooter::textChanged);
    connect(cbMatchCase, &QCheckBox::toggled, this, [this] { setHighlighted(highlighted_); });
}

// What the box and the buttons leave comes here. Enter stops: the box found on
// it. Any other key passes the grid by to the window around it, so that Escape
// still closes a dialog.
void SearchFooter::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (QWidget* beyond = view_.parentWidget(); beyond && !enter)
        QCoreApplication::sendEvent(beyond, event);
    event->accept();
}

void SearchFooter::setVisible(bool visible) {
    QWidget::setVisible(visible);
    view_.layoutSearchFooter();
}

// A caption that changes (another language) asks for the controls to be placed again.
bool SearchFooter::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        layOut();
    return QWidget::event(event);
}

void SearchFooter::layOut() {
    edit->setGeometry(EditLeft, ControlTop, EditWidth, ControlHeight);
    // Each button as wide as its caption needs, never narrower than designed; a
    // wider one moves those after it to the right.
    QWidget* controls[] = {btnFindNext, btnFindPrev, btnHighlight, cbMatchCase};
    int left = 0;
    for (size_t i = 0; i < std::size(controls); ++i) {
        QWidget* control = controls[i];
        left = std::max(left, ControlLefts[i]);
        const int width = std::max(control == cbMatchCase ? 0 : ButtonWidth, control->sizeHint().width());
        control->setGeometry(left, ControlTop, width, ControlHeight);
        left += width + ControlGap;
    }
}

void SearchFooter::setMatchCaseShown(bool shown) {
    cbMatchCase->setVisible(shown);
    if (!shown)
        cbMatchCase->setChecked(false);
}

bool SearchFooter::findNext() {
    return find(view_.grid().currentCell(), true);
}

bool SearchFooter::findPrevious() {
    return find(view_.grid().currentCell(), false);
}

bool SearchFooter::find(GridCell from, bool forward) {
    StringGrid& grid = view_.grid();
    const GridSearchOptions options{cbMatchCase->isChecked(), activeColumnOnly ? grid.currentCell().col : -1};
    const auto found = findInGrid(grid, toStdString(edit->text()), from, forward, options);
    if (!found)
        return false;
    grid.setSelection({found->col, found->row, found->col, found->row});
    view_.scrollTo(view_.indexOfCell(found->col, found->row));
    return true;
}

void SearchFooter::setHighlighted(bool on) {
    highlighted_ = on;
    if (btnHighlight->isChecked() != on)
        btnHighlight->setChecked(on);
    if (!on) {
        view_.gridModel().setCellMarker({});
        return;
    }
    const std::string needle = toStdString(edit->text());
    const bool matchCase = cbMatchCase->isChecked();
    StringGrid& grid = view_.grid();
    view_.gridModel().setCellMarker([&grid, needle, matchCase](int col, int row) {
        return textContains(grid.cellView(col, row), needle, matchCase);
    });
}

void SearchFooter::textChanged() {
    if (highlighted_)
        setHighlighted(true);
    // The search starts just before the first cell, so the first match of
    // what was typed is found.
    if (autoSearch)
        find({view_.grid().colCount() - 1, 0}, true);
}

void ShowSearchFooter(GridView* grid, bool show) {
    if (!grid)
        return;
    SearchFooter* footer = grid->searchFooter();
    footer->setVisible(show);
    footer->layOut();
    if (show)
        footer->edit->setFocus();
    else
        grid->setFocus();
}

}  // namespace sv::platform
