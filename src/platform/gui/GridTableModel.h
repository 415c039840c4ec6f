#pragma once
// The item model through which a GridView shows a StringGrid. Model row r is
// grid row r + 1 (grid row 0 is the horizontal header); model column c is grid
// column c, hidden or not, so that real column indices stay the same in both.
#include "platform/StringGrid.h"

#include <QAbstractTableModel>
#include <QPixmap>

#include <functional>
#include <optional>

namespace sv::platform {

class GridTableModel : public QAbstractTableModel, private StringGridObserver {
    Q_OBJECT

  public:
    // The program's pictures for attached objects (rating stars and the like);
    // asked at every paint of such a cell, so it hands out pictures it keeps.
    using PictureProvider = std::function<QPixmap(GridObjectId)>;
    // Where a cell shows its picture: as an icon before its text, or as the
    // cell's whole content, centred and made smaller where the column is
    // narrower than the picture (CellPictureRole, which the delegate paints).
    enum class PicturePlacement { BesideText, CentredInCell };
    static constexpr int CellPictureRole = Qt::UserRole;
    // Cells the search footer highlights; the texts themselves stay untouched.
    using CellMarker = std::function<bool(int col, int row)>;
    // What a screen reader says for a cell, from the cell's whole text (a
    // rating's picture in words); without one it says the whole text.
    using SpokenText = std::function<QString(int col, int row, const QString& text)>;
    // Cells that show a check box (a value: checked or not; none: no box), and
    // what the user's click on one asks for; the owner keeps the state.
    using CheckBoxState = std::function<std::optional<bool>(int col, int row)>;
    using CheckBoxToggle = std::function<void(int col, int row, bool checked)>;

    explicit GridTableModel(StringGrid& grid, QObject* parent = nullptr);
    ~GridTableModel() override;

    StringGrid& grid() const { return grid_; }
    void setPictureProvider(PictureProvider provider,
                            PicturePlacement placement = PicturePlacement::BesideText);
    void setCellMarker(CellMarker marker);
    void setSpokenText(SpokenText spoken) { spoken_ = std::move(spoken); }
    void setCheckBoxes(CheckBoxState state, CheckBoxToggle toggle);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Shows no rows or columns from now on, whatever the grid holds, and
    // lets go of every persistent index at once; for a view that is going.
    void releaseViews();

    static int gridRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int gridRow) { return gridRow - 1; }

  signals:
    // Relayed from the grid for the view.
    void gridColumnLayoutChanged();
    void gridSelectionChanged();
    // Around every change of rows or columns, outside Qt's own begin and end
    // signals, so that a view can tell Qt's selection adjustments from the user's.
    void gridShapeAboutToChange();
    void gridShapeChanged();

  private:
    std::optional<bool> checkBoxAt(int col, int row) const;
    // The cell's picture when the pictures are placed so; none otherwise.
    QVariant pictureAt(int col, int row, PicturePlacement placement) const;
    void cellsChanged(const GridRect& rect) override;
    void rowsAboutToBeInserted(int first, int count) override;
    void rowsInserted(int first, int count) override;
    void rowsAboutToBeRemoved(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void columnsAboutToBeInserted(int first, int count) override;
    void columnsInserted(int first, int count) override;
    void columnsAboutToBeRemoved(int first, int count) override;
    void columnsRemoved(int first, int count) override;
    void gridAboutToBeReset() override;
    void gridReset() override;
    void columnLayoutChanged() override { emit gridColumnLayoutChanged(); }
    void selectionChanged() override { emit gridSelectionChanged(); }

    StringGrid& grid_;
    PictureProvider pictures_;
    PicturePlacement placement_ = PicturePlacement::BesideText;
    CellMarker marker_;
    SpokenText spoken_;
    CheckBoxState checkState_;
    CheckBoxToggle checkToggle_;
    // The counts last announced to the views; during a bulk update the grid
    // may already differ until it announces the change at its end.
    int rows_;
    int cols_;
};

}  // namespace sv::platform
