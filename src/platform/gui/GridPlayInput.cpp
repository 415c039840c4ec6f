/*
 * Routes Enter, double clicks and the player menu items to RunAction, unless the settings choose
 * the cell editor. Keys and clicks pass through an event filter that reads the chosen action from
 * the settings at each event and checks it against the set the window offers; menu items carry a
 * fixed action from the PlayerMenus table. The GridFiles callbacks run when the user acts, so the
 * selection of that moment counts.
 */
#include "platform/gui/GridPlayInput.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/gui/CaptionText.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PlayerHandOff.h"
#include "settings/GridPlayAction.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// A given `current` decides alone: when it returns an empty string, the selection is not tried
// instead. Without it the first selected path counts, and an empty string stands for no file.
std::string CurrentFile(const GridFiles& files) {
    if (files.current)
        return files.current();
    const std::vector<std::string> selected = files.selected ? files.selected() : std::vector<std::string>();
    return selected.empty() ? std::string() : selected.front();
}

// The two single-file actions do nothing without a file; the others pass the whole selection on,
// even an empty list.
void RunAction(int action, const GridFiles& files, QWidget* owner) {
    if (action == gaMediaPlayerPlay || action == gaBuiltInPlay) {
        const std::string file = CurrentFile(files);
        if (!file.empty())
            HandFilesToPlayer(action, {file}, owner);
        return;
    }
    HandFilesToPlayer(action, files.selected ? files.selected() : std::vector<std::string>(), owner);
}

class GridPlayFilter : public QObject {
  public:
    // The view is the parent and deletes the filter. The viewport is fetched once here, so
    // eventFilter can compare pointers without asking the view for it.
    GridPlayFilter(platform::GridView* view, QWidget* owner, GridFiles files, GridPlayActions enter,
                   GridPlayActions doubleClick)
        : QObject(view),
          view_(view),
          viewport_(view->viewport()),
          owner_(owner),
          files_(std::move(files)),
          enter_(enter),
          doubleClick_(doubleClick) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the two events are looked at: the view may be half gone when others arrive.
        if (event->type() == QEvent::KeyPress && watched == view_ && !view_->isEditing()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            const int action = Action(Setting::GridsEnterKeyPress);
            if (action == gaEditCell)
                view_->editCurrentCell();
            else if (Offered(enter_, action))
                RunAction(action, files_, owner_);
            // Enter is used up even when the action is not offered, so the table does not act on
            // it.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && watched == viewport_) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto cell = view_->cellOfIndex(view_->indexAt(mouse->position().toPoint()));
            const int action = Action(Setting::GridsDblClick);
            if (!cell || cell->row < 1 || action == gaEditCell)
                return false;
            // A play action keeps the editor closed.
            if (Offered(doubleClick_, action))
                RunAction(action, files_, owner_);
            return true;
        }
        return false;
    }

  private:
    static int Action(Setting setting) { return RegIni ? readSettingInteger(*RegIni, setting) : gaNothing; }
    // The range check comes first because a stored setting could be negative or too large to shift
    // by. Action 5 is refused by 0b11110, since shifting by 5 leaves 0; 0b1111110 leaves 0b11,
    // whose low bit is set.
    static bool Offered(GridPlayActions actions, int action) {
        return action > gaEditCell && action < gaNothing && (actions >> action & 1u) != 0;
    }

    platform::GridView* view_;
    QWidget* viewport_;
    QWidget* owner_;
    GridFiles files_;
    GridPlayActions enter_;
    GridPlayActions doubleClick_;
};

struct PlayerMenu {
    const char* menu;
    const char* caption;
    const char* play;
    const char* add;
    int playAction;
    int addAction;
};
// AddPlayerMenus and ConnectPlayerItems both read this table, so the names one gives are the names
// the other looks for.
constexpr PlayerMenu PlayerMenus[] = {
    {"pWinamp", "Winamp", "pPlayWinamp", "pAddWinamp", gaWinampPlay, gaWinampEnqueue},
    {"pWMP", "Media Player", "pPlayWMP", "pAddWMP", gaMediaPlayerPlay, gaMediaPlayerEnqueue},
    {"pIntPlayer", "Internal Player", "pPlayInt", "pAddInt", gaBuiltInPlay, gaBuiltInEnqueue},
};

QString Named(const char* name, const char* suffix) {
    return QString::fromLatin1(name) + QString::fromLatin1(suffix);
}

// The captions of the catalog's own Play File and Add to Playlist items.
QString MainCaption(const char* item, const char* fallback) {
    if (HasMainWindowServices())
        if (QAction* original = MainWindow().Item(item))
            return platform::CaptionText(original);
    return QString::fromLatin1(fallback);
}

}  // namespace

void InstallGridPlayInput(platform::GridView* view, QWidget* owner, GridFiles files,
                          GridPlayActions enterActions, GridPlayActions doubleClickActions) {
    auto* filter = new GridPlayFilter(view, owner, std::move(files), enterActions, doubleClickActions);
    // Key presses arrive at the view but mouse events at its viewport, so the filter is needed on
    // both.
    view->installEventFilter(filter);
    view->viewport()->installEventFilter(filter);
}

void AddPlayerMenus(QMenu* popup, QWidget* owner, GridFiles files, const char* suffix) {
    for (const PlayerMenu& spec : PlayerMenus) {
        QMenu* menu = popup->addMenu(QString::fromLatin1(spec.caption));
        menu->menuAction()->setObjectName(Named(spec.menu, suffix));
        QAction* play = menu->addAction(MainCaption("mWAPlayFile", "Play File"));
        play->setObjectName(Named(spec.play, suffix));
        QAction* add = menu->addAction(MainCaption("mWAQueueFile", "Add to Playlist"));
        add->setObjectName(Named(spec.add, suffix));
        // With owner as the context, the connection ends when owner is destroyed.
        QObject::connect(play, &QAction::triggered, owner,
                         [owner, files, action = spec.playAction] { RunAction(action, files, owner); });
        QObject::connect(add, &QAction::triggered, owner,
                         [owner, files, action = spec.addAction] { RunAction(action, files, owner); });
    }
}

// Each call adds connections: a second one for the same owner and suffix would run an action twice
// per click. Names not found are passed over, so a window may have just some of the items.
void ConnectPlayerItems(QWidget* owner, GridFiles files, const char* suffix) {
    for (const PlayerMenu& spec : PlayerMenus) {
        for (const auto& [name, action] :
             {std::pair{spec.play, spec.playAction}, {spec.add, spec.addAction}}) {
            if (auto* item = owner->findChild<QAction*>(Named(name, suffix))) {
                item->setEnabled(true);
                QObject::connect(item, &QAction::triggered, owner,
                                 [owner, files, action] { RunAction(action, files, owner); });
            }
        }
        if (auto* menu = owner->findChild<QAction*>(Named(spec.menu, suffix)))
            menu->setEnabled(true);
    }
}

}  // namespace sv
