#include "jobs/gui/FileTypeBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

namespace sv {

namespace {

struct TypeBox {
    const char* name;
    const char* caption;
};

constexpr std::array<TypeBox, AudioFileTypeCount> TypeBoxTexts = {{
    {"cbMp3", "MP3 - MP3 Audio Files"},
    {"cbOgg", "OGG - OGG Vorbis Files"},
    {"cbWma", "WMA - Windows Media Audio"},
    {"cbApe", "APE - Monkey Audio Files"},
    {"cbFla", "FLAC - FLAC Files"},
    {"cbWav", "WAV - Wave Files"},
    {"cbCda", "CDA - CD Audio Tracks"},
    {"cbVqf", "VQF - TwinVQ Files"},
    {"cbSpx", "SPX - Speex Files"},
    {"cbTta", "TTA - True Audio Files"},
    {"cbAac", "AAC - Advanced Audio Coding"},
    {"cbMpc", "MPC - Musepack (MPEG Plus)"},
    {"cbAc3", "AC3 - AC3 Files"},
    {"cbWv", "WV - WavPack Files"},
}};

}  // namespace

FileTypeBoxes BuildFileTypeBoxes(QGroupBox* group, CheckBoxGroup menuGroup) {
    FileTypeBoxes boxes{};
    auto* grid = new QGridLayout(group);
    constexpr int Rows = AudioFileTypeCount / 2;
    for (size_t i = 0; i < TypeBoxTexts.size(); ++i) {
        boxes[i] = new QCheckBox(QString::fromLatin1(TypeBoxTexts[i].caption));
        boxes[i]->setObjectName(QString::fromLatin1(TypeBoxTexts[i].name));
        boxes[i]->setChecked(true);
        grid->addWidget(boxes[i], static_cast<int>(i) % Rows, static_cast<int>(i) / Rows);
    }
    group->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(group, &QWidget::customContextMenuRequested, group, [group, menuGroup](const QPoint& pos) {
        MainWindow().PopupCheckBoxMenu(menuGroup, group->mapToGlobal(pos));
    });
    return boxes;
}

void EnableTickedFileTypes(const FileTypeBoxes& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) FileTypeEnabled[i] = boxes[i]->isChecked();
}

}  // namespace sv
