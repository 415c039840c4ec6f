// The General and Services pages of the options window.
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>

#include "formats/dispatch/TagKindRows.h"
#include "formats/records/FileTags.h"
#include "lang/KindTexts.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/FileAssociation.h"
#include "settings/OptionRecords.h"
#include "settings/ProgramGlobals.h"
#include "settings/ProgramStyles.h"
#include "settings/TagKindSettings.h"
#include "settings/gui/OptionFollow.h"
#include "settings/gui/Options.h"
#include "settings/gui/OptionsControls.h"
#include "settings/gui/OptionsPages.h"
#include "settings/gui/OptionsWidgets.h"

namespace sv {

using namespace options;

namespace {

constexpr int32_t kBlack = 0;
// A system colour in the 0x80000000 + index form: 0x80000013 is index 0x13 = 19. The cast is
// needed because the literal is above the largest int32_t.
constexpr int32_t kInactiveCaptionText = static_cast<int32_t>(0x80000013);

// The tag editor's swatches, one per tag kind in the kinds' order: "shTEWma"
// and its label "lblTEWma".
std::string swatchShapeName(const TagKindRow& kind) {
    // The page builder, the highlighting switch and the settings rows all build the name here. The
    // switch finds the swatch by this name, so a name spelled out anywhere else could leave a
    // swatch out of the enabling.
    return "shTE" + std::string(kind.swatchName);
}
std::string swatchLabelName(const TagKindRow& kind) {
    return "lblTE" + std::string(kind.swatchName);
}

// Shapes and their labels enabled together, outlined by the state.
void enableSwatches(QWidget* page, const std::vector<std::string>& names, bool on) {
    // Looks each name up among all descendants of `page` and passes over a name it doesn't find.
    // Labels are only enabled or greyed; the outline is changed for widgets that are ColorShapes.
    for (const std::string& name : names)
        if (auto* widget = page->findChild<QWidget*>(QString::fromStdString(name))) {
            widget->setEnabled(on);
            if (auto* shape = qobject_cast<ColorShape*>(widget))
                shape->setOutline(on ? kBlack : kInactiveCaptionText);
        }
}

}  // namespace

// Only makes and lays out the controls; ConnectGeneralPage attaches the handlers once all pages
// are built, so the states set here run none of them. The page has no parent until BuildPages adds
// it to the stacked widget, which then owns it. The language list stays empty here and is filled
// in FormCreate.
QWidget* TfrmOptions::BuildGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("grbGeneral"));
    auto* grid = new QGridLayout(page);
    // Both style lists hold kStyleNames in the same order, so an index means the same style in
    // either one, and kDefaultStyle must be a valid index into that array.
    const auto styles = [&](const char* name) {
        auto* box = new QComboBox(page);
        box->setObjectName(QString::fromLatin1(name));
        for (std::string_view style : kStyleNames) box->addItem(platform::toQString(std::string(style)));
        box->setCurrentIndex(kDefaultStyle);
        return box;
    };
    cbMenuStyle = styles("cbMenuStyle");
    cbGridStyle = styles("cbGridStyle");
    cbLanguages = new QComboBox(page);
    cbLanguages->setObjectName(QStringLiteral("cbLanguages"));
    // The position of an entry is what cbAtTheStartChange stores: 0 does nothing, 1 opens the last
    // catalog, 2 shows the new-catalog window. Reordering or inserting entries would change the
    // meaning of settings already stored.
    cbAtTheStart = dropDown(page, "cbAtTheStart",
                            {"Do nothing", "Open Last Catalog", "Show the 'Create New Catalog' Window"}, 1);
    // Counts the grid rows through the whole page: the four lists take rows 0 to 3, the six check
    // boxes 4 to 9 and the three players 10 to 12, which leaves 13 for the stretch at the end.
    int row = 0;
    // The first element names std::tuple so that the list's element type can be deduced; the
    // braces after it convert to that type.
    for (auto [name, text, box] : {std::tuple{"lblCMenuStyle", "Program Style:", cbMenuStyle},
                                   {"lblCGridStyle", "Grid Style:", cbGridStyle},
                                   {"lblCLanguage", "Language:", cbLanguages},
                                   {"lblCAtStart", "On Startup:", cbAtTheStart}}) {
        grid->addWidget(label(page, name, text, box), row, 0);
        // The row moves on only here, after the label has been placed on it. The box spans columns
        // 1 and 2 to line up with the player rows, whose field and browse button take one column
        // each.
        grid->addWidget(box, row++, 1, 1, 2);
    }
    cbSaveRecent = check(page, "cbSaveRecent", "Save Recent", true);
    cbAssociateFiles = check(page, "cbAssociateFiles", "Associate Sonvela with .svl files", false);
    cbRemoveSpaces = check(page, "cbRemoveSpaces", "Trim spaces during the scan", false);
    cbSysTray = check(page, "cbSysTray", "Show Sonvela in the system tray", true);
    cbTaskbar = check(page, "cbTaskbar", "Show Sonvela in the taskbar", true);
    cbAutoCheckUpdates = check(page, "cbAutoCheckUpdates", "Automatically check for updates", true);
    for (QCheckBox* box :
         {cbSaveRecent, cbAssociateFiles, cbRemoveSpaces, cbSysTray, cbTaskbar, cbAutoCheckUpdates})
        grid->addWidget(box, row++, 0, 1, 3);
    // Each browse button right after its box: the Tab order is the order they are made in.
    edWinAmp = edit(page, "edWinAmp", "");
    btnWinAmpBrowse = browseButton(page, "btnWinAmpBrowse", edWinAmp);
    edWMP = edit(page, "edWMP", "");
    btnWMPBrowse = browseButton(page, "btnWMPBrowse", edWMP);
    edAIMP = edit(page, "edAIMP", "");
    btnAIMPBrowse = browseButton(page, "btnAIMPBrowse", edAIMP);
    // The same pattern as the lists above, with the row moving on only when its third cell, the
    // browse button, is placed.
    for (auto [name, text, field, browse] : {std::tuple{"lblWinamp", "Winamp:", edWinAmp, btnWinAmpBrowse},
                                             {"lblMediaPlayer", "Media Player:", edWMP, btnWMPBrowse},
                                             {"lblAIMP", "AIMP:", edAIMP, btnAIMPBrowse}}) {
        grid->addWidget(label(page, name, text, field), row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(browse, row++, 2);
    }
    grid->setColumnStretch(1, 1);
    // An empty row that takes the spare height, so the controls stay together at the top when the
    // window grows.
    grid->setRowStretch(row, 1);
    return page;
}

// Builds four tabs inside OfficePager: tag editor, renaming, player and converter. As on the
// General page nothing is connected yet. The banner adds the text of the tab in front to the page
// title, so these tab texts are seen there too.
QWidget* TfrmOptions::BuildServicesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("grbServices"));
    OfficePager = new QTabWidget(page);
    OfficePager->setObjectName(QStringLiteral("OfficePager"));
    (new QVBoxLayout(page))->addWidget(OfficePager);

    auto* tagEditor = new QWidget;
    tagEditor->setObjectName(QStringLiteral("paTagEditor"));
    chTEHighLighting = check(tagEditor, "chTEHighLighting", "Color Highlighting", true);
    gbTEHighlighting = new QGroupBox(QStringLiteral(" Colors "), tagEditor);
    gbTEHighlighting->setObjectName(QStringLiteral("gbTEHighlighting"));
    auto* swatches = new QGridLayout(gbTEHighlighting);
    for (const TagKindRow& kind : TagKindRows()) {
        // The same index places the swatch in tagEditorShapes and on the grid. ApplyServicesSwatch
        // and BindServicesSwatches later pair entry i with TagKindRows()[i], so the index must
        // agree with the order of the rows.
        const size_t i = TagKindIndex(kind);
        const std::string caption(TagKindCaption(kind.kind).english);
        // The default colour is only a start value; the row added in BindServicesSwatches replaces
        // it with the stored one.
        tagEditorShapes[i] = new ColorShape(swatchShapeName(kind).c_str(),
                                            settingDefaultInteger(ColorSettingOf(kind)), gbTEHighlighting);
        // Fills columns of four from top to bottom, each swatch column followed by its label
        // column. Kind 5, for instance, gets row 5 % 4 = 1 and column 5 / 4 * 2 = 2, with its
        // label in column 3.
        const int row = static_cast<int>(i % 4);
        const int col = static_cast<int>(i / 4) * 2;
        swatches->addWidget(tagEditorShapes[i], row, col);
        swatches->addWidget(
            label(gbTEHighlighting, swatchLabelName(kind).c_str(), caption.c_str(), tagEditorShapes[i]), row,
            col + 1);
    }
    auto* tagEditorLayout = new QVBoxLayout(tagEditor);
    tagEditorLayout->addWidget(chTEHighLighting);
    tagEditorLayout->addWidget(gbTEHighlighting);
    tagEditorLayout->addStretch(1);
    OfficePager->addTab(tagEditor, QStringLiteral("Tag Editor"));

    auto* tagFName = new QWidget;
    tagFName->setObjectName(QStringLiteral("paTagFName"));
    chTagFnColorHighlighting = check(tagFName, "chTagFnColorHighlighting", "Color Highlighting", true);
    gbTagFnColorHight = new QGroupBox(QStringLiteral(" Colors "), tagFName);
    gbTagFnColorHight->setObjectName(QStringLiteral("gbTagFnColorHight"));
    shTagFnSuccess = new ColorShape("shTagFnSuccess", settingDefaultInteger(Setting::TagFNameChSuccessful),
                                    gbTagFnColorHight);
    shTagFnError =
        new ColorShape("shTagFnError", settingDefaultInteger(Setting::TagFNameChError), gbTagFnColorHight);
    auto* renameSwatches = new QGridLayout(gbTagFnColorHight);
    renameSwatches->addWidget(shTagFnSuccess, 0, 0);
    // These two labels don't follow the swatch naming of the tag editor;
    // chTagFnColorHighlightingClick lists their names literally, so a rename has to be made in
    // both places.
    renameSwatches->addWidget(
        label(gbTagFnColorHight, "gbTagFnLblCSuccess", "Check Successful", shTagFnSuccess), 0, 1);
    renameSwatches->addWidget(shTagFnError, 1, 0);
    renameSwatches->addWidget(label(gbTagFnColorHight, "gbTagFnCheckError", "Check Error", shTagFnError), 1,
                              1);
    renameSwatches->setColumnStretch(1, 1);
    auto* tagFNameLayout = new QVBoxLayout(tagFName);
    tagFNameLayout->addWidget(chTagFnColorHighlighting);
    tagFNameLayout->addWidget(gbTagFnColorHight);
    tagFNameLayout->addStretch(1);
    OfficePager->addTab(tagFName, QStringLiteral("Tag to File Name"));

    auto* player = new QWidget;
    player->setObjectName(QStringLiteral("paPlayer"));
    cbRemainingTime = check(player, "cbRemainingTime", "Show remaining time", false);
    grbPlTimeFormat = new QGroupBox(QStringLiteral(" Format of time: "), player);
    grbPlTimeFormat->setObjectName(QStringLiteral("grbPlTimeFormat"));
    // Radio buttons with the same parent exclude each other, so checking one clears the other. The
    // rest of the code relies on this and watches and stores rbPlMinSec alone.
    rbPlHrsMinSec = new QRadioButton(QStringLiteral("Hours : Minutes : Seconds"), grbPlTimeFormat);
    rbPlHrsMinSec->setObjectName(QStringLiteral("rbPlHrsMinSec"));
    rbPlHrsMinSec->setChecked(true);
    rbPlMinSec = new QRadioButton(QStringLiteral("Minutes : Seconds"), grbPlTimeFormat);
    rbPlMinSec->setObjectName(QStringLiteral("rbPlMinSec"));
    auto* formats = new QVBoxLayout(grbPlTimeFormat);
    formats->addWidget(rbPlHrsMinSec);
    formats->addWidget(rbPlMinSec);
    chPlAlwaysPlayer = check(player, "chPlAlwaysPlayer", "Always show internal player", true);
    cbShowNotify = check(player, "cbShowNotify", "Show notification window", false);
    auto* playerLayout = new QVBoxLayout(player);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cbRemainingTime, grbPlTimeFormat, chPlAlwaysPlayer, cbShowNotify})
        playerLayout->addWidget(control);
    playerLayout->addStretch(1);
    OfficePager->addTab(player, QStringLiteral("Internal Player"));

    auto* converter = new QWidget;
    converter->setObjectName(QStringLiteral("paConverter"));
    cbHiddenMode = check(converter, "cbHiddenMode", "Convert in hidden mode", true);
    cbOutputSameAsSource = check(converter, "cbOutputSameAsSource",
                                 "Save converted files in a folder with the original files", true);
    // Made before its label although it stands below it, because the label needs the field as its
    // buddy.
    edConvertOutputPath = edit(converter, "edConvertOutputPath", "");
    lblOutputFolder = label(converter, "lblOutputFolder", "Output folder:", edConvertOutputPath);
    gbtnOutConv = browseButton(converter, "gbtnOutConv", edConvertOutputPath);
    // Matches the box above, which starts checked. cbOutputSameAsSourceClick runs only when that
    // box changes, so without this the folder controls would be enabled beside a checked box.
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblOutputFolder, edConvertOutputPath, gbtnOutConv})
        control->setEnabled(false);
    auto* converterLayout = new QGridLayout(converter);
    converterLayout->addWidget(cbHiddenMode, 0, 0, 1, 2);
    converterLayout->addWidget(cbOutputSameAsSource, 1, 0, 1, 2);
    converterLayout->addWidget(lblOutputFolder, 2, 0, 1, 2);
    converterLayout->addWidget(edConvertOutputPath, 3, 0);
    converterLayout->addWidget(gbtnOutConv, 3, 1);
    converterLayout->setRowStretch(4, 1);
    OfficePager->addTab(converter, QStringLiteral("Ravelune"));
    return page;
}

// The choice of signal decides whether values set by the program count. `toggled` and
// `currentIndexChanged` also fire when a stored setting is put into the control, so its effect is
// applied at start-up; `activated` and `clicked` answer the user, so filling the language and
// start-up lists neither applies a language nor saves the store.
void TfrmOptions::ConnectGeneralPage() {
    connect(cbMenuStyle, &QComboBox::currentIndexChanged, this, [this] { cbMenuStyleChange(); });
    connect(cbGridStyle, &QComboBox::currentIndexChanged, this, [this] { cbGridStyleChange(); });
    connect(cbLanguages, &QComboBox::activated, this, [this] { cbLanguagesChange(); });
    connect(cbAtTheStart, &QComboBox::activated, this, [this] { cbAtTheStartChange(); });
    connect(cbSaveRecent, &QCheckBox::toggled, this, [this] { cbSaveRecentClick(); });
    connect(cbAssociateFiles, &QCheckBox::clicked, this, [this] { cbAssociateFilesClick(); });
    connect(cbSysTray, &QCheckBox::toggled, this, [this] { cbSysTrayClick(); });
    connect(cbTaskbar, &QCheckBox::toggled, this, [this] { cbTaskbarClick(); });
    connect(btnWinAmpBrowse, &QPushButton::clicked, this, [this] { btnWinAmpBrowseClick(); });
    connect(btnWMPBrowse, &QPushButton::clicked, this, [this] { btnWMPBrowseClick(); });
    connect(btnAIMPBrowse, &QPushButton::clicked, this, [this] { btnAIMPBrowseClick(); });
    // The new-catalog window shows the trimming option too, and every tag read
    // consults the core's flag: both follow this box from the stored setting on.
    FollowOption(cbRemoveSpaces, BoolOption(Setting::GeneralRemoveSpaces));
    // Has to come after the box is tied to the record: that call puts the box's state into the
    // record, and the flag copies the record's value at once. With the box still unchecked, both
    // start as false.
    FollowOption(this, RemoveUnwantedSpaces, BoolOption(Setting::GeneralRemoveSpaces));
}

// Needs the widgets of BuildServicesPage. It connects first, then brings the swatches in line with
// their boxes, and subscribes to the records last.
void TfrmOptions::ConnectServicesPage() {
    connect(chTEHighLighting, &QCheckBox::toggled, this, [this] { chTEHighLightingClick(); });
    connect(chTagFnColorHighlighting, &QCheckBox::toggled, this, [this] { chTagFnColorHighlightingClick(); });
    // The shape is captured by value, so each connection keeps its own swatch and hands it to the
    // shared handler.
    for (ColorShape* shape : tagEditorShapes)
        connect(shape, &ColorShape::clicked, this, [this, shape] { shGridSelColorMouseUp(shape); });
    for (ColorShape* shape : {shTagFnSuccess, shTagFnError})
        connect(shape, &ColorShape::clicked, this, [this, shape] { shGridSelColorMouseUp(shape); });
    // rbPlHrsMinSec is left out on purpose: a switch between the two formats always toggles
    // rbPlMinSec as well, and watching both would run the handler twice for one click.
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{cbRemainingTime, rbPlMinSec, cbShowNotify, chPlAlwaysPlayer})
        connect(box, &QAbstractButton::toggled, this, [this] { PlayerOptionsChanged(); });
    connect(cbOutputSameAsSource, &QCheckBox::toggled, this, [this] { cbOutputSameAsSourceClick(); });
    connect(gbtnOutConv, &QPushButton::clicked, this, [this] { gbtnOutConvClick(); });
    // Connecting runs nothing, so the two handlers are called once by hand. They enable the
    // swatches and put the boxes' present state, checked as built, into the records.
    chTEHighLightingClick();
    chTagFnColorHighlightingClick();
    // The tag editor and the renaming window switch their highlighting from
    // their own menus too, and the player its time and notification options.
    const auto follow = [this](Setting setting, QAbstractButton* box) {
        // A change of the record from elsewhere toggles the box, whose handler sets the record to
        // the same value again. The round ends there, since setChecked emits nothing when the
        // state is already right.
        Subscribe<bool>(this, BoolOption(setting), [box](bool on) { box->setChecked(on); });
    };
    follow(Setting::TagEditColorHightlighting, chTEHighLighting);
    follow(Setting::TagFNameColorHightlighting, chTagFnColorHighlighting);
    // The player's boxes only show its records: their handler would hand the
    // values back and store "always show" from a box start-up has not read yet.
    const auto show = [this](Setting setting, std::function<void(bool)> check) {
        Subscribe<bool>(this, BoolOption(setting), [this, check = std::move(check)](bool on) {
            // The blockers last until the lambda returns. rbPlMinSec is silenced even when the
            // other button is the one being checked, because the exclusion clears it and its
            // `toggled` would run PlayerOptionsChanged.
            const QSignalBlocker a(cbRemainingTime), b(cbShowNotify), c(rbPlMinSec), d(rbPlHrsMinSec);
            check(on);
        });
    };
    show(Setting::PlayerRemainingTime, [this](bool on) { cbRemainingTime->setChecked(on); });
    show(Setting::PlayerNotifycation, [this](bool on) { cbShowNotify->setChecked(on); });
    // True stands for minutes and seconds. The wanted button is checked rather than the other one
    // cleared, because Qt refuses to uncheck the checked button of an exclusive group.
    show(Setting::PlayerMSTimeFormat,
         [this](bool on) { (on ? rbPlMinSec : rbPlHrsMinSec)->setChecked(true); });
}

// Also runs when the stored choice is put into the box, so the icon follows the setting from
// start-up on.
void TfrmOptions::cbSysTrayClick() {
    if (!HasMainWindowServices())
        return;
    // The tray's own errors are of no concern here: the box keeps the choice.
    if (auto* tray = MainWindow().Window()->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")))
        tray->setVisible(cbSysTray->isChecked() && QSystemTrayIcon::isSystemTrayAvailable());
}

// The choice is stored before the main window is asked for, so it is kept even when there is no
// main window to act on.
void TfrmOptions::cbTaskbarClick() {
    // The main window reads the choice when it goes to the tray.
    writeSettingBool(*RegIni, Setting::GeneralShowTaskBar, cbTaskbar->isChecked());
    if (!HasMainWindowServices())
        return;
    QWidget* main = MainWindow().Window();
    // Turning the option on while the window is both hidden and minimized brings it back as a
    // minimized window, which gives it a taskbar entry without opening it. Turning it off changes
    // nothing on screen here.
    if (main->isHidden() && cbTaskbar->isChecked() && main->isMinimized())
        main->showMinimized();
}

// The setting is written first and the menus follow if there is a main window; the recent list
// itself is left alone.
void TfrmOptions::cbSaveRecentClick() {
    // The close pass stores the recent list only while this is on.
    writeSettingBool(*RegIni, Setting::GeneralSaveRecent, cbSaveRecent->isChecked());
    if (HasMainWindowServices())
        MainWindow().ShowRecentMenus(cbSaveRecent->isChecked());
}

// Stores the index of the entry and saves the store at once instead of waiting for exit. A failed
// save is passed over because the value remains in the store in memory.
void TfrmOptions::cbAtTheStartChange() {
    writeSettingInteger(*RegIni, Setting::GeneralOnStartup, cbAtTheStart->currentIndex());
    try {
        RegIni->save();
    } catch (...) {
        // Written again at exit.
    }
}

// The box is not set back when the change fails, so it can differ from the desktop's real state
// until the user clicks again.
void TfrmOptions::cbAssociateFilesClick() {
    // Only the user's click, never the start-up pass, touches the desktop's association.
    if (!isVisible())
        return;
    // Both calls report failure by throwing. The program path is made by plain joining, so the
    // folder has to end with a separator: "/opt/app/" gives "/opt/app/sonvela".
    try {
        if (cbAssociateFiles->isChecked())
            TakeFileAssociation(platform::xdgDataHome(), platform::executableFolder() + "sonvela");
        else
            ReleaseFileAssociation(platform::xdgDataHome(), platform::xdgConfigHome());
    } catch (const std::exception& error) {
        // The box shows what was asked for; the user hears that it did not happen.
        platform::ShowError(this, windowTitle(),
                            platform::toQString(Text(texts::AssociationNotChanged)) + QStringLiteral("\n\n") +
                                QString::fromUtf8(error.what()));
    }
}

// Shared by the three player buttons. The dialog starts from the path now in the field;
// cancelling, or a choice without paths, leaves the field as it was, and only the first path is
// used.
void TfrmOptions::BrowsePlayer(QLineEdit* edit) {
    platform::FileDialogOptions options;
    options.filter = QStringLiteral("All Files|*.*");
    options.startPath = edit->text();
    if (const auto choice = platform::ChooseOpenFile(this, options); choice && !choice->paths.isEmpty())
        edit->setText(choice->paths.front());
}

void TfrmOptions::btnWinAmpBrowseClick() {
    BrowsePlayer(edWinAmp);
}

void TfrmOptions::btnWMPBrowseClick() {
    BrowsePlayer(edWMP);
}

void TfrmOptions::btnAIMPBrowseClick() {
    BrowsePlayer(edAIMP);
}

// Runs for clicks, for stored values and for changes of the record made in the tag editor, since
// all of them arrive as a toggle of the box. It passes the state on to the record and then greys
// or enables the swatches.
void TfrmOptions::chTEHighLightingClick() {
    const bool on = chTEHighLighting->isChecked();
    // The editor's menu item follows; rows it shows keep their colours.
    BoolOption(Setting::TagEditColorHightlighting).set(on);
    // Two names for each kind, the swatch and its label, so that both grey together.
    std::vector<std::string> names;
    for (const TagKindRow& kind : TagKindRows()) {
        names.push_back(swatchShapeName(kind));
        names.push_back(swatchLabelName(kind));
    }
    // The lookup starts at the group box, which is the parent of the swatches and labels.
    enableSwatches(gbTEHighlighting, names, on);
}

// The counterpart for the renaming window, with its two swatches and two labels named one by one.
// The names must match those given in BuildServicesPage, because one that isn't found is passed
// over silently.
void TfrmOptions::chTagFnColorHighlightingClick() {
    const bool on = chTagFnColorHighlighting->isChecked();
    BoolOption(Setting::TagFNameColorHightlighting).set(on);
    enableSwatches(gbTagFnColorHight,
                   {"shTagFnSuccess", "shTagFnError", "gbTagFnLblCSuccess", "gbTagFnCheckError"}, on);
}

// One handler for all four controls: it sends every value, whichever control changed. It therefore
// must not run while some of the controls still wait for their stored values, or it would
// overwrite those values with the old states.
void TfrmOptions::PlayerOptionsChanged() {
    // Windows that host the player read this when they open.
    writeSettingBool(*RegIni, Setting::PlayerAlwaysShow, chPlAlwaysPlayer->isChecked());
    // Each record's subscription in ConnectServicesPage touches only its own control, so setting
    // one record doesn't disturb the controls read on the next lines.
    BoolOption(Setting::PlayerRemainingTime).set(cbRemainingTime->isChecked());
    BoolOption(Setting::PlayerMSTimeFormat).set(rbPlMinSec->isChecked());
    BoolOption(Setting::PlayerNotifycation).set(cbShowNotify->isChecked());
}

// The folder controls are of use only when converted files don't go beside the originals, so they
// are enabled by the opposite of the box. The path typed earlier stays in the field while it is
// greyed.
void TfrmOptions::cbOutputSameAsSourceClick() {
    const bool own = !cbOutputSameAsSource->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblOutputFolder, edConvertOutputPath, gbtnOutConv})
        control->setEnabled(own);
}

// Starts from the folder in the field; when no folder comes back the field keeps its text.
void TfrmOptions::gbtnOutConvClick() {
    if (const auto folder = platform::ChooseFolder(this, QString(), edConvertOutputPath->text()))
        edConvertOutputPath->setText(*folder);
}

// The swatches of the Services page take their stored colours, and the tag
// editor and the renaming window take what the user picks there.
void ApplyServicesSwatch(TfrmOptions& options, ColorShape* shape) {
    // Compares by pointer. A swatch that belongs to neither group matches nothing and changes no
    // record, so the function can be handed any swatch of the window.
    for (size_t i = 0; i < options.tagEditorShapes.size(); ++i)
        if (shape == options.tagEditorShapes[i])
            IntegerOption(ColorSettingOf(TagKindRows()[i])).set(shape->fill());
    // A click on either swatch sends both colours; the one that wasn't touched just repeats its
    // value.
    if (shape == options.shTagFnSuccess || shape == options.shTagFnError) {
        IntegerOption(Setting::TagFNameChSuccessful).set(options.shTagFnSuccess->fill());
        IntegerOption(Setting::TagFNameChError).set(options.shTagFnError->fill());
    }
}

// Each row joins a name and a start-up step to functions that read, write and reset a setting.
// These keep a pointer to the swatch or a reference to the window, so the rows must not be run
// after the window is gone.
void BindServicesSwatches(TfrmOptions& options, SettingsBindings& bindings) {
    for (size_t i = 0; i < options.tagEditorShapes.size(); ++i) {
        // Pointer and setting are copied into the functions, because both locals end with this
        // pass of the loop.
        ColorShape* shape = options.tagEditorShapes[i];
        const Setting setting = ColorSettingOf(TagKindRows()[i]);
        bindings.add(
            {"frmOptions." + swatchShapeName(TagKindRows()[i]), StartupStep::WindowOptions, 10,
             [shape, setting](const SettingsStore& store) {
                 shape->setFill(readSettingInteger(store, setting));
             },
             [shape, setting](SettingsStore& store) { writeSettingInteger(store, setting, shape->fill()); },
             [setting](SettingsStore& store) {
                 // The reset writes the default to the store only; the swatch keeps its colour
                 // until the row is read again.
                 writeSettingInteger(store, setting, settingDefaultInteger(setting));
             }});
    }
    // The renaming window keeps its colours in its own block; the swatches show them.
    bindings.add({"frmOptions.shTagFnSuccess",
                  StartupStep::WindowOptions,
                  10,
                  [&options](const SettingsStore&) {
                      // Reads the records and not the store passed in, so the records must hold
                      // the stored colours by the time this row runs. The empty write and reset
                      // functions leave storing to the block that owns the colours.
                      options.shTagFnSuccess->setFill(IntegerOption(Setting::TagFNameChSuccessful).value());
                      options.shTagFnError->setFill(IntegerOption(Setting::TagFNameChError).value());
                  },
                  {},
                  {}});
    // The player keeps its time and notification options in its own block.
    bindings.add({"frmOptions.paPlayer",
                  StartupStep::Player,
                  9,
                  [&options](const SettingsStore& store) {
                      // Without the blockers the first setChecked could run PlayerOptionsChanged
                      // too early. If both records are true and both boxes still clear, checking
                      // the remaining-time box would set the notification record to false from its
                      // unread box, and the next line would then read that false.
                      const QSignalBlocker a(options.cbRemainingTime), b(options.cbShowNotify),
                          c(options.chPlAlwaysPlayer);
                      options.cbRemainingTime->setChecked(BoolOption(Setting::PlayerRemainingTime).value());
                      options.cbShowNotify->setChecked(BoolOption(Setting::PlayerNotifycation).value());
                      // This option has no record in use here, so unlike the two above it comes
                      // straight from the store.
                      options.chPlAlwaysPlayer->setChecked(readSettingBool(store, Setting::PlayerAlwaysShow));
                  },
                  [&options](SettingsStore& store) {
                      // Only this option is written; the other two boxes belong to the player's
                      // own block, which stores them.
                      writeSettingBool(store, Setting::PlayerAlwaysShow,
                                       options.chPlAlwaysPlayer->isChecked());
                  },
                  {}});
    // Signals are not blocked here, so a change of format runs PlayerOptionsChanged, which sends
    // the check boxes' states along. The row above must have filled those boxes by then.
    bindings.add({"frmOptions.rbPlMinSec", StartupStep::Player, 10,
                  [&options](const SettingsStore& store) {
                      (readSettingBool(store, Setting::PlayerMSTimeFormat) ? options.rbPlMinSec
                                                                           : options.rbPlHrsMinSec)
                          ->setChecked(true);
                  },
                  [&options](SettingsStore& store) {
                      // One bool is enough because the buttons exclude each other: false means
                      // hours, minutes and seconds, which is also the reset value and the button
                      // checked when the page is built.
                      writeSettingBool(store, Setting::PlayerMSTimeFormat, options.rbPlMinSec->isChecked());
                  },
                  [](SettingsStore& store) { writeSettingBool(store, Setting::PlayerMSTimeFormat, false); }});
}

}  // namespace sv
