/*
 * Paints and measures column titles from the same style option. Painting cuts the title to the
 * room the style leaves for a label in the present section, while measuring avoids that cut and
 * asks the style how wide the whole title would be.
 */
#include "platform/gui/GridHeader.h"

#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace sv::platform {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

int GridHeader::titleWidth(int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    // The qualified call skips the override below, which would shorten the title to the present
    // section and so spoil the measurement.
    QHeaderView::initStyleOptionForIndex(&option, logicalIndex);
    if (!isSortIndicatorShown() || sortIndicatorSection() != logicalIndex)
        option.sortIndicator = QStyleOptionHeader::None;
    // The header keeps no section narrower than its minimum, titled or not.
    return std::max(minimumSectionSize(),
                    style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).width());
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QStyleOptionHeader measured = *option;
    measured.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &measured, this).width();
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
}

}  // namespace sv::platform
