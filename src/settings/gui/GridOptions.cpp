/*
 * Puts the look of the grid pages in force on a single grid. Choices are kept as dynamic
 * properties on the grid, which later calls read back: the selection colour, the background
 * picture and its place, the header gradient and the focus rectangle option. RestyleGrid builds
 * the grid's whole style sheet from these and from the grid's line colour, so functions that
 * change one of its inputs end by calling it. Because setting a style sheet can undo palette
 * changes, the palette is saved and put back around it.
 */
#include "settings/gui/GridOptions.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"
#include "settings/ProgramStyles.h"
#include "settings/gui/GridSettings.h"

namespace sv {
namespace {

constexpr const char* kHeaderStart = "HeaderColorStart";
constexpr const char* kHeaderEnd = "HeaderColorEnd";
// A fixed picture is drawn once into a canvas this large at most.
constexpr int kLargestCanvas = 4096;

// A tint over the current row, drawn above the cells so that every grid's own
// cell painting stays as it is.
class ActiveRowOverlay : public QWidget {
  public:
    // A child of the viewport, so it is deleted with it and shares its coordinates, which
    // visualRect also uses. The grid must already have its selection model, since the signal below
    // is connected to that object.
    explicit ActiveRowOverlay(platform::GridView* grid) : QWidget(grid->viewport()), grid_(grid) {
        setObjectName(QStringLiteral("ActiveRowOverlay"));
        // Clicks and wheel turns must reach the cells underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // No layout sizes the overlay, so it watches the viewport and takes over each new size.
        grid->viewport()->installEventFilter(this);
        const auto repaint = [this] { update(); };
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, repaint);
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
        setGeometry(grid->viewport()->rect());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        // The event is only observed; returning true would keep the resize from the viewport
        // itself.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QModelIndex current = grid_->currentIndex();
        if (!current.isValid())
            return;
        // visualRect covers the current cell alone, so its sides are stretched over the full
        // width. Its top and bottom are kept, which is why scrolling has to trigger a repaint.
        QRect row = grid_->visualRect(current);
        row.setLeft(0);
        row.setRight(width());
        QColor tint = grid_->look().activeRowColor;
        // 110 of 255 is about 43 percent opaque, so the cell texts stay visible through the tint.
        tint.setAlpha(kActiveRowAlpha);
        QPainter(this).fillRect(row, tint);
    }

  private:
    static constexpr int kActiveRowAlpha = 110;
    platform::GridView* grid_;
};

void showActiveRow(platform::GridView* grid, bool on) {
    // The overlay is found again by its object name, so a grid gets one at most. It is made when
    // first switched on and afterwards only shown or hidden.
    auto* overlay = grid->viewport()->findChild<ActiveRowOverlay*>(QStringLiteral("ActiveRowOverlay"));
    if (!overlay && on)
        overlay = new ActiveRowOverlay(grid);
    if (overlay) {
        overlay->setVisible(on);
        overlay->update();
    }
}

bool selectionShown(const platform::GridView* grid) {
    const QVariant shown = grid->property("ShowSelection");
    // A grid on which the option was never set counts as showing its selection.
    return !shown.isValid() || shown.toBool();
}

}  // namespace

void SetGridOption(platform::GridView* grid, const char* option, bool on) {
    // Stored before the branches run, because selectionShown() and RestyleGrid() read the property
    // back. An option without a branch below is just remembered.
    grid->setProperty(option, on);
    const std::string_view name = option;
    if (name == "WordWrap") {
        grid->setWordWrap(on);
    } else if (name == "ShowSelection") {
        // The property holds the chosen colour even while the selection is hidden, so switching it
        // on again brings that colour back. The palette's highlight serves until a colour has been
        // chosen.
        const QVariant from = grid->property("SelectionColor");
        SetSelectionColors(grid,
                           from.isValid() ? from.value<QColor>() : grid->palette().color(QPalette::Highlight),
                           grid->look().selectionColorTo);
    } else if (name == "HideFocusRect") {
        RestyleGrid(grid);
    } else if (name == "CursorWalkEditor") {
        // Moving to a cell opens its editor.
        auto triggers = grid->editTriggers();
        // Changes this one trigger and leaves the grid's other ways to open an editor as they are.
        triggers.setFlag(QAbstractItemView::CurrentChanged, on);
        grid->setEditTriggers(triggers);
    } else if (name == "HintShowLargeText") {
        grid->setLongTextHints(on);
    } else if (name == "ActiveRowShow") {
        showActiveRow(grid, on);
    }
}

void SetSelectionColors(platform::GridView* grid, const QColor& from, const QColor& to) {
    grid->setProperty("SelectionColor", from);
    // Without the selection shown, selected cells look like the others.
    grid->setSelectionColors(selectionShown(grid) ? from : grid->palette().color(QPalette::Base), to);
}

bool GridOption(const platform::GridView* grid, const char* option) {
    return grid->property(option).toBool();
}

void SetGridLines(platform::GridView* grid, bool vertical, bool horizontal) {
    grid->setProperty("VerticalLines", vertical);
    grid->setProperty("HorizontalLines", horizontal);
    grid->setProperty("GridLineWidth", vertical || horizontal ? 1 : 0);
    // Qt has a single switch for both directions, so it goes on when either is wanted; the
    // properties above keep which one.
    grid->setShowGrid(vertical || horizontal);
}

void SetBandsActive(platform::GridView* grid, bool active) {
    grid->setProperty("BandsActive", active);
    grid->setAlternatingRowColors(active);
}

void SetBackgroundPicture(platform::GridView* grid, const QPixmap& picture, int left, int top, int display) {
    QPalette colours = grid->palette();
    // Taken from the settings and not from the palette, whose Base brush may still hold the
    // picture of an earlier call.
    const QColor base = WindowsColour(CurrentGridLook().background);
    grid->setProperty("BackgroundPicture", !picture.isNull());
    // The untouched picture and its offset are kept so that RelayBackgroundPicture can lay it out
    // again from them.
    grid->setProperty("BackgroundPixmap", picture);
    grid->setProperty("BackgroundLeft", left);
    grid->setProperty("BackgroundTop", top);
    if (picture.isNull()) {
        colours.setBrush(QPalette::Base, base);
    } else if (display == 1) {
        QBrush tiles(picture);
        // Moves the origin of the tiling, so that one tile has its corner at (left, top).
        tiles.setTransform(QTransform::fromTranslate(left, top));
        colours.setBrush(QPalette::Base, tiles);
    } else {
        // A pixmap brush repeats, so a picture shown once needs a canvas that covers the viewport
        // and the picture at its offset. A viewport of 800 × 600 and a 300 × 200 picture at (600,
        // 500) give 900 × 700.
        const QSize area = grid->viewport()->size().expandedTo(picture.size() + QSize(left, top));
        QPixmap canvas(std::min(area.width(), kLargestCanvas), std::min(area.height(), kLargestCanvas));
        canvas.fill(base);
        // The unnamed painter ends with this statement, so drawing is finished before the canvas
        // goes into the brush.
        QPainter(&canvas).drawPixmap(left, top, picture);
        colours.setBrush(QPalette::Base, QBrush(canvas));
    }
    grid->setPalette(colours);
    grid->viewport()->update();
}

void RelayBackgroundPicture(platform::GridView* grid) {
    const QPixmap picture = grid->property("BackgroundPixmap").value<QPixmap>();
    if (!picture.isNull())
        SetBackgroundPicture(grid, picture, grid->property("BackgroundLeft").toInt(),
                             grid->property("BackgroundTop").toInt(),
                             static_cast<int>(CurrentGridLook().pictureDisplay));
}

void SetHeaderColors(platform::GridView* grid, const QColor& start, const QColor& end) {
    // Once the start colour is set, RestyleGrid adds a header rule to the sheet; without it the
    // header keeps its own style.
    grid->setProperty(kHeaderStart, start);
    grid->setProperty(kHeaderEnd, end);
    RestyleGrid(grid);
}

void SetSearchFooterColors(platform::GridView* grid, const QColor& from, const QColor& to) {
    grid->setProperty("SearchFooterColor", from);
    grid->setProperty("SearchFooterColorTo", to);
    auto* footer = grid->searchFooter();
    // Selecting by object name keeps the gradient off the widgets inside the footer. A nameless
    // footer is given the name used here.
    footer->setStyleSheet(
        QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, "
                       "stop:1 %3); }")
            .arg(footer->objectName().isEmpty() ? QStringLiteral("SearchFooter") : footer->objectName(),
                 from.name(), to.name()));
    if (footer->objectName().isEmpty())
        footer->setObjectName(QStringLiteral("SearchFooter"));
}

void SetLineColor(platform::GridView* grid, const QColor& colour) {
    const QPalette kept = grid->palette();
    grid->setGridLineColor(colour);
    // Pending style work is done now, so that the saved palette goes on last and is not
    // overwritten by it.
    grid->ensurePolished();
    grid->setPalette(kept);
    RestyleGrid(grid);
}

void RestyleGrid(platform::GridView* grid) {
    QString sheet = QStringLiteral("QTableView { gridline-color: %1; %2}")
                        .arg(grid->look().gridLineColor.name(),
                             GridOption(grid, "HideFocusRect") ? QStringLiteral("outline: 0; ") : QString());
    const QVariant start = grid->property(kHeaderStart);
    QColor headerText = WindowsColour(CurrentGridLook().fixedFont.colour);
    if (start.isValid()) {
        const QColor end = grid->property(kHeaderEnd).value<QColor>();
        // The fixed-cells font colour, unless the grid style's header makes it unreadable.
        headerText = WindowsColour(
            readableOr(WindowsValue(headerText), {WindowsValue(start.value<QColor>()), WindowsValue(end)}));
        sheet += QStringLiteral(
                     " QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                     "stop:1 %2); color: %3; border: none; border-right: 1px solid %4; "
                     "border-bottom: 1px solid %4; padding: 0 4px; }")
                     .arg(start.value<QColor>().name(), end.name(), headerText.name(),
                          grid->look().gridLineColor.name());
    }
    // An unchanged sheet is not set again, which spares a new polish when several setters restyle
    // the grid in a row.
    if (grid->styleSheet() != sheet) {
        // A new style sheet puts back the palette the grid had under the old one.
        const QPalette kept = grid->palette();
        grid->setStyleSheet(sheet);
        // Polished now, not when first shown, so the style sheet cannot bring older colours back later.
        grid->ensurePolished();
        grid->setPalette(kept);
    }
    // Done on every call, even with the sheet unchanged: without a header gradient the sheet holds
    // no text colour, and a new fixed font colour reaches the header only through this palette.
    QPalette header = grid->horizontalHeader()->palette();
    header.setColor(QPalette::ButtonText, headerText);
    grid->horizontalHeader()->setPalette(header);
}

}  // namespace sv
