#pragma once
// The search bar at the foot of a grid: a search box, Find next, Find
// previous, Highlight, an optional Match case box and a close button. It
// searches the shown cells of its grid and makes the found cell current;
// Highlight marks every matching cell without touching the cell texts. Keys
// typed in the bar are its own: none reaches the grid (whose Enter plays
// files and whose Delete clears cells); Enter in the box finds the next match.
#include <QWidget>

#include "platform/StringGrid.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sv::platform {

class GridView;

class SearchFooter : public QWidget {
    Q_OBJECT

  public:
    // Made by the grid view, whose child it is.
    explicit SearchFooter(GridView& view);

    void setVisible(bool visible) override;
    // Widths and places of the search box, the three buttons and the case box.
    void layOut();

    // Searches from the current cell; false when nothing more matches.
    bool findNext();
    bool findPrevious();
    void setHighlighted(bool on);

    // Typing searches at once from the first row.
    bool autoSearch = false;
    // Only the grid's current column is searched.
    bool activeColumnOnly = false;
    void setMatchCaseShown(bool shown);

    QToolButton* btnClose;
    QLineEdit* edit;
    QPushButton* btnFindNext;
    QPushButton* btnFindPrev;
    QPushButton* btnHighlight;
    QCheckBox* cbMatchCase;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool find(GridCell from, bool forward);
    void textChanged();

    GridView& view_;
    bool highlighted_ = false;
};

// Shows or hides the grid's search bar; the search box or the grid takes the
// focus. Nothing happens without a grid.
void ShowSearchFooter(GridView* grid, bool show);

}  // namespace sv::platform
