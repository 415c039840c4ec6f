/*
 * Lets the user switch row colouring on and off and pick a colour for each file type, and
 * recolours the catalog at once. The window keeps the colours in colors_, indexed by type; the
 * swatches only mirror them, and both the settings and the colouring read that array. Clicks and
 * colour choices lead to ApplyColorHighlighting, which works on the global frmFilter and the main
 * window's grid and does nothing until both exist.
 */
#include "catalog/gui/Filter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/gui/FileTypeGrid.h"
#include "catalog/gui/FilterSettingRows.h"
#include "formats/dispatch/FileTypes.h"
#include "lang/KindTexts.h"
#include "platform/StringGrid.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/FileTypeSettings.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// A grid colour keeps red in its lowest byte and blue in the third, the reverse of the usual RGB
// notation: 0xFF8000 is red 0, green 128, blue 255.
QColor ToQColor(platform::GridColor bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The inverse of ToQColor; the picked colour's alpha is dropped.
platform::GridColor ToGridColor(const QColor& color) {
    return static_cast<platform::GridColor>(color.red()) |
           (static_cast<platform::GridColor>(color.green()) << 8) |
           (static_cast<platform::GridColor>(color.blue()) << 16);
}

// A filled shape that opens the colour picker when pressed with any button.
class Swatch : public QLabel {
  public:
    Swatch(TfrmFilter& window, AudioFileType type) : window_(window), type_(type) {
        setFixedSize(36, 18);
        setFrameShape(QFrame::Box);
        // Without this the label would not paint its palette's Window colour, which is how
        // SetSwatchColor shows the choice.
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        // The swatch passes its own type, so one handler serves them all.
        window_.shMp3MouseDown(type_);
    }

  private:
    TfrmFilter& window_;
    AudioFileType type_;
};

// The colours of a fresh program, as the settings table holds them.
HighlightColors DefaultColors() {
    HighlightColors colors{};
    for (int type = 0; type < AudioFileTypeCount; ++type)
        colors[static_cast<size_t>(type)] = static_cast<platform::GridColor>(
            settingDefaultInteger(ColorHGSettingOf(static_cast<AudioFileType>(type))));
    return colors;
}

}  // namespace

TfrmFilter::TfrmFilter(QWidget* owner)
    : TForm(owner, "frmFilter", QStringLiteral("Color Highlighting"), {500, 360}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(platform::MakeHeaderBand(this, QStringLiteral("Color hightligting"),
                                               QStringLiteral("Highlight items in the string grid browser")));

    cbColor = new QCheckBox(QStringLiteral("Enable color highlighting"));
    cbColor->setObjectName(QStringLiteral("cbColor"));
    connect(cbColor, &QCheckBox::clicked, this, &TfrmFilter::cbColorClick);
    layout->addWidget(cbColor);

    auto* formats = new QGroupBox(QStringLiteral("Formats of files"));
    formats->setObjectName(QStringLiteral("gbOptions"));
    auto* grid = new QGridLayout(formats);
    // The rows must cover every type, since SetSwatchColor later uses swatches[type] without a
    // null test. With fourteen types there are seven rows, so type 9 lands in row 2 of the second
    // column, which is grid columns 2 and 3.
    for (const FileTypeRow& row : FileTypeRows()) {
        const int type = row.type;
        const QString key = QString::fromLatin1(row.colorKey);
        auto* swatch = new Swatch(*this, row.type);
        swatch->setObjectName(QStringLiteral("sh") + key);
        swatches[static_cast<size_t>(type)] = swatch;
        auto* label = new QLabel(QString::fromLatin1(FileTypeCaption(row.type).english));
        label->setObjectName(QStringLiteral("lbl") + key);
        // Each place takes two grid columns: the swatch and its caption.
        const FileTypeGridPlace place = FileTypeGridPlaceOf(type);
        grid->addWidget(swatch, place.row, place.column * 2);
        grid->addWidget(label, place.row, place.column * 2 + 1);
    }
    layout->addWidget(formats);

    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    layout->addWidget(ProgressBar);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &TfrmFilter::btnCloseClick);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    // Needs the swatches built above, and gives every type a colour before any settings are read.
    const HighlightColors defaults = DefaultColors();
    for (int type = 0; type < AudioFileTypeCount; ++type)
        SetSwatchColor(static_cast<AudioFileType>(type), defaults[static_cast<size_t>(type)]);
    RegisterFilterSettings(*this);
}

// Changes the stored colour and its swatch together; the catalog rows keep their colours until
// ApplyColorHighlighting runs.
void TfrmFilter::SetSwatchColor(AudioFileType type, platform::GridColor color) {
    colors_[static_cast<size_t>(type)] = color;
    QLabel* swatch = swatches[static_cast<size_t>(type)];
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    swatch->setPalette(palette);
}

void TfrmFilter::cbColorClick() {
    // Outside setting mode a cleared box is passed on as false and removes the colours from the
    // rows.
    ApplyColorHighlighting(cbColor->isChecked(), false);
    // The rating pictures are drawn again over the new row colours.
    if (HasMainWindowServices() && MainWindow().Window()->isVisible())
        MainWindow().RefreshRatingColumn();
}

void TfrmFilter::shMp3MouseDown(AudioFileType type) {
    // If no colour is chosen the old one stays, though the rows are still coloured again when the
    // switch is on.
    const auto chosen = platform::ChooseColor(this, ToQColor(colors_[static_cast<size_t>(type)]));
    if (chosen)
        SetSwatchColor(type, ToGridColor(*chosen));
    if (cbColor->isChecked())
        ApplyColorHighlighting(true, false);
}

void TfrmFilter::btnCloseClick() {
    close();
}

void TfrmFilter::ReadSettings(const SettingsStore& store) {
    // setChecked does not emit clicked, so loading the switch does not run cbColorClick and leaves
    // the rows alone.
    cbColor->setChecked(readSettingBool(store, Setting::ColorHGEnabled));
    for (int type = 0; type < AudioFileTypeCount; ++type) {
        const auto fileType = static_cast<AudioFileType>(type);
        // The mask keeps the three colour bytes and drops the fourth, so a stored -1 becomes
        // 0xFFFFFF, white.
        SetSwatchColor(fileType, static_cast<platform::GridColor>(
                                     readSettingInteger(store, ColorHGSettingOf(fileType))) &
                                     0x00FFFFFFu);
    }
}

void TfrmFilter::WriteSettings(SettingsStore& store) const {
    writeSettingBool(store, Setting::ColorHGEnabled, cbColor->isChecked());
    // Uses the same mapping from type to setting as ReadSettings, so each colour comes back to its
    // own type.
    for (int type = 0; type < AudioFileTypeCount; ++type)
        writeSettingInteger(store, ColorHGSettingOf(static_cast<AudioFileType>(type)),
                            static_cast<int32_t>(colors_[static_cast<size_t>(type)]));
}

void ApplyColorHighlighting(bool enable, bool settingMode) {
    if (!frmFilter || !HasMainWindowServices())
        return;
    if (settingMode) {
        // The caller's enable is replaced here and counts only outside setting mode.
        enable = frmFilter->cbColor->isChecked();
        if (!enable)
            return;
    }
    MainWindowServices& main = MainWindow();
    platform::StringGrid& sg = main.CatalogView();
    // Both states are read once and guard the opening and the closing steps alike. Events are
    // processed in between, so asking again later could give another answer and leave beginUpdate
    // without its endUpdate.
    const bool mainShown = main.Window()->isVisible();
    const bool windowShown = frmFilter->isVisible();
    QProgressBar* bar = frmFilter->ProgressBar;
    // The update bracket and the hidden columns are restored on every path, so
    // a failure part-way cannot leave the grid frozen or every column shown.
    if (mainShown) {
        sg.beginUpdate();
        try {
            main.UnhideCatalogColumns();
        } catch (...) {
        }
    }
    if (windowShown) {
        bar->show();
        // Lets the bar appear before the colouring occupies this thread.
        QCoreApplication::processEvents();
    }
    try {
        // Stays empty while the window is hidden, so no progress is reported to a bar nobody sees.
        std::function<void(int)> progress;
        if (windowShown)
            progress = [bar](int percent) { bar->setValue(percent); };
        ColorCatalogRows(sg, enable, frmFilter->SwatchColors(), progress);
    } catch (...) {
        // Rows coloured so far keep their colours.
    }
    if (mainShown) {
        bar->setValue(100);
        try {
            // The columns are hidden again before the bracket closes, so the grid is not released
            // with all of them showing. A failure here is swallowed so that endUpdate is still
            // reached.
            main.RehideCatalogColumns();
        } catch (...) {
        }
        sg.endUpdate();
    }
    if (windowShown) {
        bar->hide();
        // Back to zero, so the next run does not open with a full bar.
        bar->setValue(0);
    }
}

}  // namespace sv
