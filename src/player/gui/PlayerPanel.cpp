/*
 * Builds the player panel and keeps it in step with TPlayer. The constructor creates the controls,
 * wires clicks to the player's slots and connects the player's signals back to the labels,
 * buttons, stars and menu items, so the panel keeps no playback state of its own. Menu actions are
 * looked up by object name, so the popup has to exist before the options or the target are shown.
 * Where the built-in player and the outside ones differ, the panel asks Target() to decide which
 * file counts as playing and which menu items are enabled.
 */
#include "player/gui/PlayerPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalog/CatalogColumn.h"
#include "catalog/gui/FileProperties.h"
#include "lang/ComposedTexts.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/StringGrid.h"
#include "platform/TextFormat.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "player/gui/NowPlayingAlert.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerBarWidgets.h"
#include "player/gui/PlaylistPane.h"

namespace sv {

using platform::toQString;

namespace {

// The pop-up items that tie the player to each target, in `PlayerTarget` order.
constexpr const char* TargetItems[] = {"pPlAdjustInt", "pPlAdjustWinamp", "pPlAdjustAIMP"};

}  // namespace

// The order matters: widgets first, then the signal connections, then the popup, and last the
// three Show calls, which use the widgets and the menu actions without testing for null.
// Everything created here is owned through Qt parents, so the panel needs no destructor; player
// and pane are only referenced and must outlive it.
TPlayerPanel::TPlayerPanel(TPlayer& player, TPlaylistPane& pane, QWidget* parent)
    : QWidget(parent), player_(player), pane_(pane) {
    setObjectName(QStringLiteral("paPlayer"));
    // Without this Qt delivers no drag events, and dragEnterEvent and dropEvent would not be
    // called.
    setAcceptDrops(true);
    // As high as its controls, whatever window holds it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    // Makes one of the three side-by-side areas. The middle one gets stretch 1 and takes the spare
    // width, while the outer two with stretch 0 keep to the size of their buttons.
    const auto part = [this, layout](const char* name, int stretch) {
        auto* widget = new QWidget(this);
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget, stretch);
        return widget;
    };
    QWidget* left = part("paPlayerPaLeft", 0);
    QWidget* middle = part("paPlayerPosVol", 1);
    QWidget* right = part("paPlayerPaRight", 0);
    auto* transport = new QHBoxLayout(left);
    transport->setContentsMargins(0, 0, 0, 0);
    transport->setSpacing(1);
    lblPrev = AddButton("lblPrev", QStyle::SP_MediaSkipBackward, toQString(Text(texts::Main_lblPrevHint)));
    lblPlay = AddButton("lblPlay", QStyle::SP_MediaPlay, toQString(Text(texts::Main_lblPlayHint)));
    lblPause = AddButton("lblPause", QStyle::SP_MediaPause, toQString(Text(texts::Main_lblPauseHint)));
    lblStop = AddButton("lblStop", QStyle::SP_MediaStop, toQString(Text(texts::Main_lblStopHint)));
    lblNext = AddButton("lblNext", QStyle::SP_MediaSkipForward, toQString(Text(texts::Main_lblNextHint)));
    // AddButton makes each button a child of the panel; adding it to this layout moves it under
    // the widget that the layout belongs to.
    for (QToolButton* button : {lblPrev, lblPlay, lblPause, lblStop, lblNext}) transport->addWidget(button);
    connect(lblPrev, &QToolButton::clicked, &player, &TPlayer::lblPrevClick);
    connect(lblPlay, &QToolButton::clicked, &player, &TPlayer::lblPlayClick);
    connect(lblPause, &QToolButton::clicked, &player, &TPlayer::lblPauseClick);
    connect(lblStop, &QToolButton::clicked, &player, &TPlayer::lblStopClick);
    connect(lblNext, &QToolButton::clicked, &player, &TPlayer::lblNextClick);

    auto* rows = new QGridLayout(middle);
    rows->setContentsMargins(6, 0, 6, 0);
    rows->setHorizontalSpacing(2);
    rows->setVerticalSpacing(1);
    lblTitle = new QLabel(middle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setMinimumWidth(20);
    // Ignored drops the label's size hint, so a long title cannot push the panel wider; only the
    // minimum of 20 pixels counts.
    lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblPos = new QLabel(player.positionText(), middle);
    lblPos->setObjectName(QStringLiteral("lblPos"));
    lblPos->setToolTip(toQString(Text(texts::Main_lblPosHint)));
    lblPos->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse releases are caught in eventFilter.
    lblPos->installEventFilter(this);
    paPrBack = new TPositionBar(player, middle);
    paVolBack = new TVolumeBar(player, middle);
    panPosLeft =
        AddButton("panPosLeft", QStyle::SP_MediaSeekBackward, toQString(Text(texts::Main_panPosLeftHint)));
    panPosRight =
        AddButton("panPosRight", QStyle::SP_MediaSeekForward, toQString(Text(texts::Main_panPosRightHint)));
    panVolLeft = AddButton("panVolLeft", QStyle::SP_ArrowDown, toQString(Text(texts::Main_panVolLeftHint)));
    panVolRight = AddButton("panVolRight", QStyle::SP_ArrowUp, toQString(Text(texts::Main_panVolRightHint)));
    for (QToolButton* step : {panPosLeft, panPosRight, panVolLeft, panVolRight})
        step->setIconSize(QSize(10, 10));
    connect(panPosLeft, &QToolButton::clicked, &player, &TPlayer::panPosLeftClick);
    connect(panPosRight, &QToolButton::clicked, &player, &TPlayer::panPosRightClick);
    connect(panVolLeft, &QToolButton::clicked, &player, &TPlayer::panVolLeftClick);
    connect(panVolRight, &QToolButton::clicked, &player, &TPlayer::panVolRightClick);
    // Both volume step buttons are disabled for as long as the player reports a running fade-out,
    // and the signal's false enables them again.
    connect(&player, &TPlayer::fadeOutChanged, this, [this](bool running) {
        panVolLeft->setEnabled(!running);
        panVolRight->setEnabled(!running);
    });
    // Created without a parent; rows takes ownership when the layout is added to the grid below.
    auto* stars = new QHBoxLayout;
    stars->setSpacing(0);
    for (int star = 1; star <= 5; ++star) {
        auto* image = new QLabel(QStringLiteral("\u2605"), middle);
        image->setObjectName(QStringLiteral("imgRating%1").arg(star));
        // eventFilter recognises a star by this property alone and reads the star number from it.
        // Star 3 has tag 3 and sits at imgRating[2].
        image->setProperty("tag", star);
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTip(QStringLiteral("Set rating"));
        image->installEventFilter(this);
        // Stars stay hidden until ratingChanged reports a rating to show, since the constructor
        // does not ask for one.
        image->hide();
        imgRating[static_cast<size_t>(star - 1)] = image;
        stars->addWidget(image);
    }
    // The target: one of three images shows it; a click moves to the next target.
    auto* targetImages = new QHBoxLayout;
    targetImages->setSpacing(0);
    // The order must follow PlayerTarget, because ShowTarget compares the index in imgTarget with
    // the target's value.
    const std::pair<const char*, QStyle::StandardPixmap> targets[] = {
        {"imgIntPlayer", QStyle::SP_MediaVolume},
        {"imgWinamp", QStyle::SP_MediaPlay},
        {"imgAIMP", QStyle::SP_MediaSeekForward}};
    for (size_t i = 0; i < imgTarget.size(); ++i) {
        imgTarget[i] = AddButton(targets[i].first, targets[i].second, {});
        imgTarget[i]->setIconSize(QSize(16, 16));
        // All three images call the same slot. The player picks the next target from its current
        // one: built-in, Winamp, AIMP, then built-in again.
        connect(imgTarget[i], &QToolButton::clicked, &player, &TPlayer::imgTargetClick);
        targetImages->addWidget(imgTarget[i]);
    }
    // The grid has four columns. The title spans the first three with the stars in the fourth;
    // below it come step back, position bar, step forward and the time; the volume row spans all
    // four.
    rows->addWidget(lblTitle, 0, 0, 1, 3);
    // The stars are already in this layout, so index 0 puts the target images to their left.
    stars->insertLayout(0, targetImages);
    rows->addLayout(stars, 0, 3);
    rows->addWidget(panPosLeft, 1, 0);
    rows->addWidget(paPrBack, 1, 1);
    rows->addWidget(panPosRight, 1, 2);
    rows->addWidget(lblPos, 1, 3);
    auto* volume = new QHBoxLayout;
    volume->setSpacing(2);
    volume->addWidget(panVolLeft);
    volume->addWidget(paVolBack);
    volume->addWidget(panVolRight);
    volume->addStretch(1);
    rows->addLayout(volume, 2, 0, 1, 4);
    // Column 1 holds the position bar, which therefore grows with the panel while the step buttons
    // keep their width.
    rows->setColumnStretch(1, 1);

    lblPlaylist = AddButton("lblPlaylist", QStyle::SP_FileDialogDetailedView,
                            toQString(Text(texts::Main_lblPlaylistHint)));
    // A click flips the check mark before lblPlaylistClick runs; ShowPlaylistPane then sets it
    // from the pane, so the two agree.
    lblPlaylist->setCheckable(true);
    auto* playlistButton = new QHBoxLayout(right);
    playlistButton->setContentsMargins(0, 0, 0, 0);
    playlistButton->addWidget(lblPlaylist);
    connect(lblPlaylist, &QToolButton::clicked, this, &TPlayerPanel::lblPlaylistClick);

    AdvAlertWindow = new TNowPlayingAlert(this);
    // Signal to signal: the click is passed on as the panel's own alertClicked.
    connect(AdvAlertWindow, &TNowPlayingAlert::clicked, this, &TPlayerPanel::alertClicked);
    connect(&player, &TPlayer::notify, AdvAlertWindow, &TNowPlayingAlert::ShowMessage);
    // The tip shows a title, or the reason nothing can be heard, that the label cuts.
    connect(&player, &TPlayer::titleChanged, this, [this](const QString& title) {
        lblTitle->setText(title);
        lblTitle->setToolTip(title);
    });
    connect(&player, &TPlayer::positionChanged, lblPos, &QLabel::setText);
    connect(&player, &TPlayer::stateChanged, this, &TPlayerPanel::ShowState);
    connect(&player, &TPlayer::optionsChanged, this, &TPlayerPanel::ShowOptions);
    connect(&player, &TPlayer::ratingChanged, this, &TPlayerPanel::ShowStars);
    connect(&player, &TPlayer::targetChanged, this, &TPlayerPanel::ShowTarget);
    // window() is evaluated when the error arrives, so the message belongs to whatever top-level
    // window holds the panel at that moment.
    connect(&player, &TPlayer::ratingFailed, this, [this](const QString& message) {
        platform::ShowError(window(), toQString(ProductTitle), message);
    });
    // From here on Item() can find the menu actions, which the naming loop and the Show calls
    // below depend on.
    BuildPopup();
    // The image that shows the target is called by the item that chooses it.
    for (size_t i = 0; i < imgTarget.size(); ++i) platform::NameAfter(imgTarget[i], Item(TargetItems[i]));
    // The signals report only later changes, so the present state, options and target are read
    // once here.
    ShowState();
    ShowOptions();
    ShowTarget();
}

// The icon is a QStyle::StandardPixmap passed as int, which keeps QStyle out of the header. The
// button belongs to the panel until a layout moves it under another widget.
QToolButton* TPlayerPanel::AddButton(const char* name, int icon, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// The search is recursive, so it also finds actions owned by the popup and its submenu. An unknown
// name gives null, and the callers here use the result directly, so an action's name must be
// changed in step with every Item() call that uses it.
QAction* TPlayerPanel::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TPlayerPanel::BuildPopup() {
    AdvPMPlayer = new QMenu(this);
    AdvPMPlayer->setObjectName(QStringLiteral("AdvPMPlayer"));
    // The object name given here is the key that Item() searches for; the caption is only what the
    // user reads.
    auto add = [this](const char* name, const QString& caption, bool checkable) {
        QAction* action = AdvPMPlayer->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        return action;
    };
    QAction* pPlShuffle = add("pPlShuffle", QStringLiteral("Playlist Shuffling"), true);
    QAction* pPlRepeat = add("pPlRepeat", QStringLiteral("Playlist Repeating"), true);
    AdvPMPlayer->addSeparator();
    QAction* pPlFadeOut = add("pPlFadeOut", QStringLiteral("Fadeout and stop"), false);
    QAction* pPlStopCurTr = add("pPlStopCurTr", QStringLiteral("Stop after the current track"), true);
    AdvPMPlayer->addSeparator();
    // An action group is exclusive by default: checking one target item clears the other two, so
    // ShowTarget needs to check only the new one.
    auto* targetGroup = new QActionGroup(AdvPMPlayer);
    const std::pair<const char*, const char*> targetItems[] = {{"pPlAdjustInt", "Tied to Built-in Player"},
                                                               {"pPlAdjustWinamp", "Tied to Winamp"},
                                                               {"pPlAdjustAIMP", "Tied to AIMP"}};
    // Runs parallel to targetItems: entry i is the slot for item i, so both lists must keep the
    // same order.
    void (TPlayer::*const targetHandlers[])() = {&TPlayer::pIntToItselfClick, &TPlayer::pIntToWinampClick,
                                                 &TPlayer::pIntToAIMPClick};
    for (size_t i = 0; i < std::size(targetItems); ++i) {
        QAction* item = add(targetItems[i].first, QString::fromLatin1(targetItems[i].second), true);
        targetGroup->addAction(item);
        // The items use triggered, not toggled. setChecked from ShowTarget or ShowOptions does not
        // raise triggered, so showing the player's state never calls back into the player.
        connect(item, &QAction::triggered, &player_, targetHandlers[i]);
    }
    AdvPMPlayer->addSeparator();
    BuildRatingItems();
    QAction* pPlFindInCatalog = add("pPlFindInCatalog", QStringLiteral("Find in catalog"), false);
    QAction* pJumptotime = add("pJumptotime", QStringLiteral("Jump to time..."), false);
    QAction* pPropery = add("pPropery", QStringLiteral("Properties of file..."), false);
    connect(pPropery, &QAction::triggered, this, &TPlayerPanel::pProperyClick);
    // The jump itself belongs to the main window's action of the same purpose; with no main window
    // services the item does nothing.
    connect(pJumptotime, &QAction::triggered, this, [] {
        if (HasMainWindowServices())
            MainWindow().Item("mJumptotime")->trigger();
    });
    connect(pPlShuffle, &QAction::triggered, &player_, &TPlayer::pPlShuffleClick);
    connect(pPlRepeat, &QAction::triggered, &player_, &TPlayer::pPlRepeatClick);
    connect(pPlStopCurTr, &QAction::triggered, &player_, &TPlayer::pPlStopCurTrClick);
    connect(pPlFadeOut, &QAction::triggered, &player_, &TPlayer::pPlFadeOutClick);
    connect(pPlFindInCatalog, &QAction::triggered, this, &TPlayerPanel::pPlFindInCatalogClick);
    // The enabled items and check marks are worked out again at each opening, so they follow a
    // target or file that changed meanwhile.
    connect(AdvPMPlayer, &QMenu::aboutToShow, this, &TPlayerPanel::AdvPMPlayerPopup);
    // With this policy a right click arrives as customContextMenuRequested. Its position is in
    // panel coordinates, hence mapToGlobal before the menu pops up.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { AdvPMPlayer->popup(mapToGlobal(pos)); });
}

void TPlayerPanel::ShowState() {
    // The highlight sits on the button of the state.
    const PlayerState state = player_.PanelState();
    // Each button is compared with the one current state, so marking one clears the others:
    // psPaused unchecks lblPlay and lblStop and checks lblPause.
    for (auto [button, shown] : {std::pair{lblPlay, psPlaying}, {lblPause, psPaused}, {lblStop, psStopped}}) {
        button->setCheckable(true);
        button->setChecked(state == shown);
    }
}

// Shuffle and repeat come from the active target, either the built-in setting or what the outside
// player last reported. The stop-after-track mark is written for the built-in player only and is
// otherwise left as it stands.
void TPlayerPanel::ShowOptions() {
    Item("pPlShuffle")->setChecked(player_.TargetShuffle());
    Item("pPlRepeat")->setChecked(player_.TargetRepeat());
    if (player_.Target() == ptBuiltIn)
        Item("pPlStopCurTr")->setChecked(player_.stopAfterCurrent());
}

// The target's value serves as index into both imgTarget and TargetItems, so a further target
// needs an entry at the same place in each. The options are shown again because shuffle and repeat
// belong to the target.
void TPlayerPanel::ShowTarget() {
    const PlayerTarget target = player_.Target();
    for (size_t i = 0; i < imgTarget.size(); ++i) imgTarget[i]->setVisible(i == static_cast<size_t>(target));
    Item(TargetItems[target])->setChecked(true);
    ShowOptions();
}

void TPlayerPanel::AdvPMPlayerPopup() {
    const PlayerTarget target = player_.Target();
    // Stopping after the track and fading out have handlers for the built-in player and Winamp but
    // do nothing for AIMP, so both items are disabled there.
    Item("pPlStopCurTr")->setEnabled(target != ptAIMP);
    Item("pPlFadeOut")->setEnabled(target != ptAIMP);
    ShowOptions();
    // The built-in player needs a current playlist item, counted from 1; an outside player needs
    // to have reported a file.
    Item("pPlFindInCatalog")
        ->setEnabled(target == ptBuiltIn ? CurrentPlaylistItem(player_.sgPlaylist) >= 1
                                         : !player_.PlayingFile().empty());
}

// The one place where the panel shows or hides the pane: it changes the pane, the button and the
// listeners together. Setting the check mark does not raise clicked, so lblPlaylistClick is not
// entered again.
void TPlayerPanel::ShowPlaylistPane(bool shown) {
    pane_.setVisible(shown);
    lblPlaylist->setChecked(shown);
    emit paneToggled(shown);
}

bool TPlayerPanel::PlaylistPaneShown() const {
    // isHidden looks at the pane's own flag. isVisible would also be false while an enclosing
    // window is hidden, and a toggle would then go the wrong way.
    return !pane_.isHidden();
}

void TPlayerPanel::lblPlaylistClick() {
    ShowPlaylistPane(!PlaylistPaneShown());
}

// Folder and name are compared separately with the two catalog columns, and both must match
// exactly, including case. The first matching row wins; the warning appears only when the whole
// view has been searched.
void TPlayerPanel::pPlFindInCatalogClick() {
    const std::string file = NowPlayingFile();
    const std::string folder = platform::extractFilePath(file);
    const std::string name = platform::extractFileName(file);
    // NowPlayingFile gives an empty string when nothing is current, and then there is nothing to
    // search or report.
    if (folder.empty() || name.empty())
        return;
    platform::StringGrid& catalog = MainWindow().CatalogView();
    // The search starts at row 1; row 0 is not taken as a file.
    for (int row = 1; row < catalog.rowCount(); ++row) {
        if (catalog.cellView(ccFilePath, row) == folder && catalog.cellView(ccFileName, row) == name) {
            MainWindow().SelectCatalogRow(row, true, false);
            return;
        }
    }
    platform::ShowWarning(MainWindow().Window(), toQString(ProductTitle),
                          toQString(FormatText(texts::FileNotFound, {folder + name})));
}

void TPlayerPanel::pProperyClick() {
    ShowPropertiesOfFile(this, NowPlayingFile());
}

std::string TPlayerPanel::NowPlayingFile() const {
    if (player_.Target() != ptBuiltIn)
        return player_.PlayingFile();
    const int current = CurrentPlaylistItem(player_.sgPlaylist);
    // A valid item lies from 1 to rowCount() - 1: with 4 rows, 1 to 3 are accepted while 0 and 4
    // give an empty string.
    if (current < 1 || current >= player_.sgPlaylist.rowCount())
        return {};
    return player_.sgPlaylist.cell(plcFileName, current);
}

void TPlayerPanel::BuildRatingItems() {
    QMenu* pSetRatingPlayer = AdvPMPlayer->addMenu(toQString(Text(texts::Main_pRating)));
    pSetRatingPlayer->setObjectName(QStringLiteral("pSetRatingPlayer"));
    // Runs from 5 down to 0, so the best rating is on top. Ratings 5 to 1 get a prefix such as
    // "[4] " before their word, while 0 shows only the text for no rating.
    for (int stars = 5; stars >= 0; --stars) {
        const QString caption = stars == 0
                                    ? toQString(Text(texts::NoRating))
                                    : QStringLiteral("[%1] ").arg(stars) + toQString(RatingWord(stars));
        QAction* item = pSetRatingPlayer->addAction(caption);
        item->setObjectName(QStringLiteral("pPlRating%1").arg(stars));
        // The number is captured by value, so each item keeps its own; the one slot takes all six
        // values in spite of the 5 in its name.
        connect(item, &QAction::triggered, this, [this, stars] { player_.pPlRating5Click(stars); });
    }
    connect(pSetRatingPlayer, &QMenu::aboutToShow, this, [this, pSetRatingPlayer] {
        // The stored rating shows in bold.
        for (QAction* item : pSetRatingPlayer->actions()) {
            QFont font = item->font();
            // Without the test for a file, a star count of 0 would put the no-rating item in bold
            // even when no file is known. With a file rated 3, only pPlRating3 is bold.
            font.setBold(!player_.PlayingRatingFile.empty() &&
                         item->objectName() == QStringLiteral("pPlRating%1").arg(player_.PlayingRatingStars));
            item->setFont(font);
        }
    });
}

// Colours are set even when the stars are hidden. With lit = 3, stars 1 to 3 are gold and 4 and 5
// grey; lit = 0 leaves all five grey.
void TPlayerPanel::ShowStars(int lit, bool shown) {
    for (int star = 1; star <= 5; ++star) {
        QLabel* image = imgRating[static_cast<size_t>(star - 1)];
        image->setVisible(shown);
        image->setStyleSheet(star <= lit ? QStringLiteral("color: #e0a000;")
                                         : QStringLiteral("color: #b8b8b8;"));
        image->setProperty("lit", star <= lit);
    }
}

// Serves the five stars and lblPos, which are told apart by the tag property and by pointer. It
// ends in the base class rather than returning true, so the labels still receive their events.
bool TPlayerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (const QVariant tag = watched->property("tag"); tag.isValid()) {
        if (event->type() == QEvent::Enter) {
            // The rating is refreshed before the preview, so the test below looks at the file
            // playing now. Hovering over star 4 then lights stars 1 to 4 without storing anything.
            player_.UpdatePlayingRating(true);
            if (!player_.PlayingRatingFile.empty())
                ShowStars(tag.toInt(), true);
        } else if (event->type() == QEvent::Leave) {
            // Leaving a star undoes the preview: the stored rating is shown again, or the stars
            // are hidden when no file is known.
            ShowStars(player_.PlayingRatingStars, !player_.PlayingRatingFile.empty());
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            player_.pPlRating5Click(tag.toInt());
        }
    }
    if (watched == lblPos && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        player_.lblPosClick();
    return QWidget::eventFilter(watched, event);
}

void TPlayerPanel::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only if the enter event was accepted, so this test decides what can reach
    // dropEvent.
    if (TPlaylistPane::AcceptsDrop(*event))
        event->acceptProposedAction();
}

void TPlayerPanel::dropEvent(QDropEvent* event) {
    // The pane handles the drop, so the panel needs no playlist logic of its own.
    pane_.HandlePlayerDrop(*event);
}

}  // namespace sv
