// The two style drop-downs of the options window: the program style colours
// every window, its tool bars, menus and status bars; the grid style colours
// the grids' headers, selection, active row and search bar.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/ProgramStyles.h"
#include "settings/gui/GridOptions.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/Options.h"
#include "settings/gui/OptionsWidgets.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

using platform::GridView;

namespace {

QString gradient(const QColor& from, const QColor& to) {
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(from.name(), to.name());
}

// Texts in `text`, and disabled texts halfway to the face they stand on, so
// that a disabled control still reads as greyed.
void setTextColours(QPalette& palette, const QColor& text, const QColor& face) {
    const QColor greyed((text.red() + face.red()) / 2, (text.green() + face.green()) / 2,
                        (text.blue() + face.blue()) / 2);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, greyed);
    }
}

// A window's face, text and buttons in the style's colours; the grids keep
// their own cell colours, which their palettes set themselves.
void colourWindow(QWidget* window, const ProgramPalette& colours, const ProgramTextColours& text) {
    QPalette palette = window->palette();
    for (auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, WindowsColour(colours.face));
    setTextColours(palette, WindowsColour(text.face), WindowsColour(colours.face));
    window->setPalette(palette);
}

// A panel's gradient with the texts on it in `text`.
void paintGradient(QWidget* panel, const QColor& from, const QColor& to, const QColor& text) {
    QLinearGradient fill(0, 0, 0, std::max(panel->height(), 1));
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    QPalette palette = panel->palette();
    palette.setBrush(QPalette::Window, fill);
    setTextColours(
        palette, text,
        QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

// The grids a grid style reaches, the playlist's last.
std::vector<GridView*> styledGrids() {
    std::vector<GridView*> grids = OptionGrids();
    if (GridView* playlist = PlaylistGrid())
        grids.push_back(playlist);
    return grids;
}

}  // namespace

void TfrmOptions::cbMenuStyleChange() {
    // A style number no entry has (a hand-edited store) runs as the default style.
    const int index = ValidStyleIndex(cbMenuStyle->currentIndex());
    const ProgramPalette& colours = programPalette(index);
    const ProgramTextColours texts = programTextColours(index);
    const QColor from = WindowsColour(colours.toolbarFrom);
    const QColor to = WindowsColour(colours.toolbarTo);
    const QColor text = WindowsColour(texts.bars);
    const QColor hot = WindowsColour(colours.handleHot);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QMenu") || window->inherits("QToolTip") || window->objectName().isEmpty())
            continue;
        colourWindow(window, colours, texts);
        for (auto* bar : window->findChildren<QToolBar*>())
            bar->setStyleSheet(
                QStringLiteral("QToolBar { background: %1; border: none; } QToolButton { color: %2; } "
                               "QToolButton:checked, QToolButton:hover { background: %3; color: %4; "
                               "border-radius: 2px; }")
                    .arg(gradient(from, to), text.name(), hot.name(), WindowsColour(texts.hot).name()));
        for (auto* bar : window->findChildren<QStatusBar*>())
            bar->setStyleSheet(QStringLiteral("QStatusBar { background: %1; color: %2; }")
                                   .arg(gradient(from, to), text.name()));
        for (auto* bar : window->findChildren<QMenuBar*>())
            bar->setStyleSheet(QStringLiteral("QMenuBar { background: %1; color: %2; }")
                                   .arg(gradient(from, to), text.name()));
    }
    if (HasMainWindowServices())
        if (QWidget* player = MainWindow().PlayerPanel())
            paintGradient(player, WindowsColour(colours.playerFrom), WindowsColour(colours.playerTo),
                          WindowsColour(texts.player));
    // The banner: the tool bars' gradient and text.
    paintGradient(AdvPanelCaption, from, to, text);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, WindowsColour(colours.hintTo));
    hints.setColor(QPalette::ToolTipText, WindowsColour(texts.hint));
    QToolTip::setPalette(hints);
}

void TfrmOptions::cbGridStyleChange() {
    const int index = ValidStyleIndex(cbGridStyle->currentIndex());
    const GridScheme& scheme = gridScheme(index);
    const QColor h1 = WindowsColour(scheme.headerEnd);
    const QColor h2 = WindowsColour(scheme.headerStart);
    const QColor s1 = WindowsColour(scheme.selection);
    const QColor s2 = WindowsColour(scheme.selectionTo);
    GridView* playlist = PlaylistGrid();
    for (GridView* grid : styledGrids()) {
        const GridEntry* entry = RegisteredGrid(grid);
        SetHeaderColors(grid, h2, h1);
        if (grid != playlist && (!entry || entry->styleActiveRow))
            grid->setActiveRowColor(WindowsColour(scheme.activeRow));
        if (grid != playlist)
            SetSelectionColors(grid, s1, s2);
        if (!entry || entry->styleSearchBar)
            SetSearchFooterColors(grid, h1, h2);
    }
    if (playlist) {
        const ProgramPalette& colours = programPalette(cbMenuStyle->currentIndex());
        if (isOffice2003Style(index))
            SetSelectionColors(playlist, WindowsColour(colours.pressedEnd), WindowsColour(colours.hotEnd));
        else
            SetSelectionColors(playlist, s1, s2);
    }
    // The Colors page shows the scheme, and the exit stores it: the user's own three colours give way.
    GridAppearance& look = CurrentGridLook();
    look.selectionColour = scheme.selection;
    look.selectionColourTo = scheme.selectionTo;
    look.activeRowColour = scheme.activeRow;
    shGridSelColor->setFill(scheme.selection);
    shGridSelColorTo->setFill(scheme.selectionTo);
    shGridAcRow->setFill(scheme.activeRow);
}

}  // namespace sv
