#pragma once
// The header row of a GridView: a title too long for its column is cut at
// its end with an ellipsis, as a cell's text is (the style would centre it and
// clip both ends), and the width a title needs leaves room for the sort arrow
// only where one is shown.
#include <QHeaderView>

namespace sv::platform {

class GridHeader : public QHeaderView {
    Q_OBJECT

  public:
    explicit GridHeader(QWidget* parent);

    // The width that shows the section's title whole.
    int titleWidth(int logicalIndex) const;

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

}  // namespace sv::platform
