/*
 * Answers a view's questions straight from the grid and passes the grid's notices on as Qt model
 * signals; cell texts are not kept here. A change of rows or columns comes in two calls: the first
 * warns the view and opens Qt's change with the old counts, the second updates the counts, closes
 * the change and tells the view it is over. Edits run the other way, from setData to the grid or
 * to the owner of the check boxes.
 */
#include "platform/gui/GridTableModel.h"

#include "platform/gui/QtText.h"

#include <QColor>

#include <algorithm>

namespace sv::platform {
namespace {

// Cells keep the line breaks their files gave them (CR LF in catalogs); Qt
// shows and edits plain LF.
QString cellText(std::string_view utf8) {
    QString text = toQString(utf8);
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The cell's old text decides the line breaks: an LF typed into a cell that held CR LF is stored
// as CR LF, while in a cell that was one line before it stays a plain LF.
std::string editedText(const QString& edited, std::string_view before) {
    std::string text = toStdString(edited);
    if (before.find("\r\n") == std::string_view::npos)
        return text;
    std::string withCr;
    for (char c : text) {
        if (c == '\n')
            withCr += '\r';
        withCr += c;
    }
    return withCr;
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
QColor toQColor(GridColor bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

GridTableModel::GridTableModel(StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.rowCount() - 1), cols_(grid.colCount()) {
    grid_.addObserver(this);
}

// The grid must outlive the model, as it is still called here. After releaseViews this is a second
// removeObserver for the same model, which the grid has to accept.
GridTableModel::~GridTableModel() {
    grid_.removeObserver(this);
}

void GridTableModel::releaseViews() {
    // Leaving the grid first keeps a later notice from it from bringing the counts back.
    grid_.removeObserver(this);
    beginResetModel();
    rows_ = 0;
    cols_ = 0;
    endResetModel();
}

void GridTableModel::setPictureProvider(PictureProvider provider, PicturePlacement placement) {
    pictures_ = std::move(provider);
    placement_ = placement;
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DecorationRole, CellPictureRole});
}

// A picture answers just the role of its placement, so it is not painted both beside the text and
// centred. A null pixmap becomes an empty value, the same as no picture.
QVariant GridTableModel::pictureAt(int col, int row, PicturePlacement placement) const {
    const GridObjectId id = grid_.object(col, row);
    if (placement != placement_ || id == kNoGridObject || !pictures_)
        return {};
    QPixmap picture = pictures_(id);
    return picture.isNull() ? QVariant() : QVariant(picture);
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

void GridTableModel::setCellMarker(CellMarker marker) {
    marker_ = std::move(marker);
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::BackgroundRole});
}

void GridTableModel::setCheckBoxes(CheckBoxState state, CheckBoxToggle toggle) {
    checkState_ = std::move(state);
    checkToggle_ = std::move(toggle);
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::CheckStateRole});
}

std::optional<bool> GridTableModel::checkBoxAt(int col, int row) const {
    return checkState_ ? checkState_(col, row) : std::nullopt;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = gridRow(index.row());
    switch (role) {
        case Qt::DisplayRole: {
            // Rows are one line high: a multi-line cell shows its first line
            // (the rating cell's first line is empty, its picture shows).
            const std::string_view text = grid_.cellView(col, row);
            return cellText(text.substr(0, text.find_first_of("\r\n")));
        }
        case Qt::EditRole:
            return cellText(grid_.cellView(col, row));
        case Qt::AccessibleTextRole: {
            // The shown first line may be empty (a rating cell) or leave lines out.
            const QString text = cellText(grid_.cellView(col, row));
            return spoken_ ? spoken_(col, row, text) : text;
        }
        case Qt::DecorationRole:
            return pictureAt(col, row, PicturePlacement::BesideText);
        case CellPictureRole:
            return pictureAt(col, row, PicturePlacement::CentredInCell);
        case Qt::CheckStateRole:
            if (const auto checked = checkBoxAt(col, row))
                return *checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
            // The marker is asked first, so a marked cell is yellow even in a row with a colour of
            // its own.
            if (marker_ && marker_(col, row))
                return QColor(Qt::yellow);
            if (const auto color = grid_.rowColor(row))
                return toQColor(*color);
            return {};
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return cellText(grid_.cellView(section, 0));
    return gridRow(section);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.canEditCell(index.column(), gridRow(index.row())))
        flags |= Qt::ItemIsEditable;
    // This asks whether the cell has a box, not whether it is checked: an unchecked one holds
    // false and still counts.
    if (checkBoxAt(index.column(), gridRow(index.row())))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const int col = index.column();
    const int row = gridRow(index.row());
    if (role == Qt::CheckStateRole) {
        if (!checkToggle_ || !checkBoxAt(col, row))
            return false;
        checkToggle_(col, row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (!grid_.canEditCell(col, row))
        return false;
    // editedText builds its own string before editCell runs, so the view into the old text is no
    // longer needed when the cell changes.
    grid_.editCell(col, row, editedText(value.toString(), grid_.cellView(col, row)));
    return true;
}

// The rectangle is cut to the counts last announced, since the grid may already differ from them.
// Grid rows 0 to 3 become a header change and model rows 0 to 2; row 0 alone gives a bottom of -1,
// so no cell is announced.
void GridTableModel::cellsChanged(const GridRect& rect) {
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, cols_ - 1);
    if (left > right)
        return;
    if (rect.top == 0)
        emit headerDataChanged(Qt::Horizontal, left, right);
    const int top = modelRow(std::max(rect.top, 1));
    const int bottom = std::min(modelRow(rect.bottom), rows_ - 1);
    if (top <= bottom)
        emit dataChanged(index(top, left), index(bottom, right));
}

// Two rows inserted at grid row 5 are announced as model rows 4 to 5. rows_ keeps the old count
// until rowsInserted.
void GridTableModel::rowsAboutToBeInserted(int first, int count) {
    emit gridShapeAboutToChange();
    beginInsertRows({}, modelRow(first), modelRow(first + count - 1));
}

void GridTableModel::rowsInserted(int, int count) {
    rows_ += count;
    // The count must be right before this call, as views ask for rowCount while they handle it.
    endInsertRows();
    emit gridShapeChanged();
}

void GridTableModel::rowsAboutToBeRemoved(int first, int count) {
    emit gridShapeAboutToChange();
    beginRemoveRows({}, modelRow(first), modelRow(first + count - 1));
}

void GridTableModel::rowsRemoved(int, int count) {
    rows_ -= count;
    endRemoveRows();
    emit gridShapeChanged();
}

void GridTableModel::columnsAboutToBeInserted(int first, int count) {
    emit gridShapeAboutToChange();
    beginInsertColumns({}, first, first + count - 1);
}

void GridTableModel::columnsInserted(int, int count) {
    cols_ += count;
    endInsertColumns();
    emit gridShapeChanged();
}

void GridTableModel::columnsAboutToBeRemoved(int first, int count) {
    emit gridShapeAboutToChange();
    beginRemoveColumns({}, first, first + count - 1);
}

void GridTableModel::columnsRemoved(int, int count) {
    cols_ -= count;
    endRemoveColumns();
    emit gridShapeChanged();
}

void GridTableModel::gridAboutToBeReset() {
    emit gridShapeAboutToChange();
    beginResetModel();
}

void GridTableModel::gridReset() {
    // A reset may change both counts by any amount, so they are read from the grid anew, less the
    // header row.
    rows_ = grid_.rowCount() - 1;
    cols_ = grid_.colCount();
    endResetModel();
    emit gridShapeChanged();
}

}  // namespace sv::platform
