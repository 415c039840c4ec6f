// The catalog view under the keyboard and the mouse: Enter and double click
// run the chosen play action, Delete clears, a right click keeps a selection
// it falls in and opens the pop-up menu (as Shift+F10 and the Menu key do), a
// press with Ctrl held (or in a selected first column) that moves drags the
// selected files out as real files, and the hints.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogEditing.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogHints.h"
#include "catalog/CatalogState.h"
#include "lang/TextKeys.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/gui/SendToPlayer.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// Routes the view's keys and mouse presses to the window's handlers.
class GridInput : public QObject {
  public:
    GridInput(TfrmMain& window, platform::GridView& view) : QObject(&view), window_(window), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                if (watched != &view_ || view_.isEditing())
                    break;
                const auto* key = static_cast<QKeyEvent*>(event);
                return window_.sgKeyDown(key->key(), key->modifiers());
            }
            case QEvent::KeyRelease:
                if (watched == &view_ && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    window_.sgKeyUp();
                break;
            case QEvent::ContextMenu:
                // Asked for by Shift+F10 or the Menu key; a right click opens it on its press.
                if (watched == view_.viewport() &&
                    static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
                    window_.sgPopup(static_cast<QContextMenuEvent*>(event)->pos());
                    return true;
                }
                break;
            case QEvent::MouseButtonPress:
                if (watched == view_.viewport()) {
                    const auto* mouse = static_cast<QMouseEvent*>(event);
                    return window_.sgMouseDown(mouse->button(), mouse->position().toPoint());
                }
                break;
            case QEvent::MouseMove:
                if (watched == view_.viewport()) {
                    const auto* mouse = static_cast<QMouseEvent*>(event);
                    return window_.sgMouseMove(mouse->buttons(), mouse->position().toPoint());
                }
                break;
            case QEvent::MouseButtonRelease:
                if (watched == view_.viewport())
                    window_.sgMouseUp();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TfrmMain& window_;
    platform::GridView& view_;
};

RatingHintTexts CurrentRatingHintTexts() {
    return {Text(texts::ColumnRating),
            {Text(texts::RatingBad), Text(texts::RatingPoor), Text(texts::RatingGood),
             Text(texts::RatingVeryGood), Text(texts::RatingAwesome)},
            Text(texts::NoRating)};
}

}  // namespace

void TfrmMain::SetupGridInput() {
    auto* input = new GridInput(*this, *sgView);
    sgView->installEventFilter(input);
    sgView->viewport()->installEventFilter(input);
    connect(sgView, &platform::GridView::cellDoubleClicked, this, &TfrmMain::sgDblClickCell);
    sgView->setHintFilter([](int col, int, const QString& text) {
        return platform::toQString(
            CatalogCellHint(col, platform::toStdString(text), CurrentRatingHintTexts()));
    });
    sgView->setSpokenText([](int col, int, const QString& text) {
        return platform::toQString(
            CatalogCellSpokenText(col, platform::toStdString(text), CurrentRatingHintTexts()));
    });
}

void TfrmMain::RunGridPlayAction(int action) {
    // The catalog's own player commands: 1 to 7 in GridPlayAction order.
    static constexpr const char* commands[] = {"mWAPlayFile",   "mWAQueueFile", "mWMPPlayFile",
                                               "mWMPQueueFile", "mIntPlayFile", "mIntQueueFile",
                                               "mAIMPPlayFile"};
    if (action > gaEditCell && action < gaNothing)
        Item(commands[action - 1])->trigger();
}

bool TfrmMain::sgKeyDown(int key, Qt::KeyboardModifiers shift) {
    bool taken = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SuppressCellEdit = true;
        const int action = readSettingInteger(*RegIni, Setting::GridsEnterKeyPress);
        if (action == gaEditCell) {
            SuppressCellEdit = false;
            sgView->editCurrentCell();
        } else if (action > gaEditCell && action < gaNothing) {
            RunGridPlayAction(action);
        }
        taken = true;
    } else if (key == Qt::Key_Delete && shift == Qt::NoModifier) {
        mClearSelClick();
        taken = true;
    }
    if (shift == Qt::ControlModifier) {
        DragOutArmed = true;
        CatalogDragActive = true;
    }
    return taken;
}

void TfrmMain::sgKeyUp() {
    SuppressCellEdit = false;
    ResetDragFlags();
}

void TfrmMain::sgDblClickCell(int, int row) {
    if (row < 1)
        return;
    SuppressCellEdit = true;
    const int action = readSettingInteger(*RegIni, Setting::GridsDblClick);
    // Editing is left to the view, which opens the editor where the cell may be edited.
    if (action == gaEditCell)
        SuppressCellEdit = false;
    else if (action < gaNothing)
        RunGridPlayAction(action);
}

bool TfrmMain::sgMouseDown(Qt::MouseButton button, const QPoint& pos) {
    dragOutFrom_.reset();
    const auto cell = sgView->cellOfIndex(sgView->indexAt(pos));
    if (button == Qt::RightButton) {
        // A right click inside the selection keeps it for the context menu.
        if (cell && !sg.isCellSelected(cell->col, cell->row))
            sg.setSelection({cell->col, cell->row, cell->col, cell->row});
        sgPopup(pos);
        return true;
    }
    if (button != Qt::LeftButton || !cell || sg.rowCount() < 2 || sg.cellView(ccFileName, 1).empty())
        return false;
    const platform::GridRect selection = sg.selection();
    const int firstShown = sg.realColumn(0);
    const bool inSelectedFirstColumn = cell->col == firstShown && selection.left == firstShown &&
                                       selection.right == firstShown &&
                                       sg.isCellSelected(cell->col, cell->row);
    if (!inSelectedFirstColumn && !DragOutArmed)
        return false;
    // The drag starts once the mouse moves with the button held. Without it
    // a Ctrl+click picks its row apart (the view does), and a click in the
    // selected first column, held back from the view so that the selection
    // stays for a drag, selects its cell when the button comes up.
    dragOutFrom_ = pos;
    heldDragOutPress_ = !DragOutArmed;
    return heldDragOutPress_;
}

bool TfrmMain::sgMouseMove(Qt::MouseButtons buttons, const QPoint& pos) {
    if (!dragOutFrom_ || !(buttons & Qt::LeftButton) ||
        (pos - *dragOutFrom_).manhattanLength() < QApplication::startDragDistance())
        return false;
    dragOutFrom_.reset();
    heldDragOutPress_ = false;
    StartDragOut();
    return true;
}

void TfrmMain::sgMouseUp() {
    if (dragOutFrom_ && heldDragOutPress_)
        sgView->setCurrentIndex(sgView->indexAt(*dragOutFrom_));
    dragOutFrom_.reset();
    heldDragOutPress_ = false;
}

void TfrmMain::sgPopup(const QPoint& pos) {
    AdvPopupMenuSG->popup(sgView->viewport()->mapToGlobal(pos));
}

void TfrmMain::StartDragOut() {
    // A drop of our own files on the main window is not an import.
    const bool acceptedDrops = acceptDrops();
    setAcceptDrops(false);
    QList<QUrl> urls;
    for (const std::string& file : CatalogRowFiles(sg, sg.selectedRows()))
        urls.push_back(QUrl::fromLocalFile(platform::toQString(file)));
    auto* data = new QMimeData;
    data->setUrls(urls);
    auto* drag = new QDrag(sgView);
    drag->setMimeData(data);
    CatalogDragActive = true;
    drag->exec(Qt::CopyAction);
    // DropFileSourceAfterDrop: the window takes dropped files again.
    setAcceptDrops(acceptedDrops);
    DragOutArmed = false;
}

}  // namespace sv
