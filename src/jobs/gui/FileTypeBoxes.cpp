/*
 * Builds a check box for each file-type row and keeps it in an array indexed by AudioFileType. The
 * later calls rely on that index: one titles box i with the caption of type i, the other copies
 * its tick into FileTypeEnabled[i]. Both dereference every entry, so the boxes must be built
 * first.
 */
#include "jobs/gui/FileTypeBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

#include "catalog/gui/FileTypeGrid.h"
#include "formats/dispatch/FileTypes.h"
#include "lang/KindTexts.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

QString FileTypeBoxName(AudioFileType type) {
    return QStringLiteral("cb") + QString::fromLatin1(FileTypeRowOf(type).colorKey);
}

FileTypeBoxes BuildFileTypeBoxes(QGroupBox* group, CheckBoxGroup menuGroup) {
    // Starts with null pointers, so each AudioFileType needs a row to get its box.
    FileTypeBoxes boxes{};
    auto* grid = new QGridLayout(group);
    for (const FileTypeRow& row : FileTypeRows()) {
        const auto i = static_cast<size_t>(row.type);
        boxes[i] = new QCheckBox(QString::fromLatin1(FileTypeCaption(row.type).english));
        boxes[i]->setObjectName(FileTypeBoxName(row.type));
        boxes[i]->setChecked(true);
        const FileTypeGridPlace place = FileTypeGridPlaceOf(row.type);
        // The box was made without a parent; the layout hands it to the group.
        grid->addWidget(boxes[i], place.row, place.column);
    }
    group->setContextMenuPolicy(Qt::CustomContextMenu);
    // The group is also the connection's context, so the captured pointer is valid whenever this
    // runs.
    QObject::connect(group, &QWidget::customContextMenuRequested, group,
                     [group, menuGroup](const QPoint& pos) {
                         MainWindow().PopupCheckBoxMenu(menuGroup, group->mapToGlobal(pos));
                     });
    return boxes;
}

void TitleFileTypeBoxes(const FileTypeBoxes& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(Translated(FileTypeCaption(static_cast<AudioFileType>(i))));
}

void EnableTickedFileTypes(const FileTypeBoxes& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) FileTypeEnabled[i] = boxes[i]->isChecked();
}

}  // namespace sv
