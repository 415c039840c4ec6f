#pragma once
// The groups panel of the main window: the kind list, the value list, the
// search box, and the filtered catalog view they make.
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPoint;
class QPushButton;
class QWidget;

namespace sv {

class MainWindowServices;

class GroupsPanel {
  public:
    // Builds the panel's widgets; `window` holds the catalog and the commands they act on.
    explicit GroupsPanel(MainWindowServices& window);

    QWidget* Widget() const { return Panel; }
    // The window's mGroupsClick: the check of "mGroups" inverted, the panel following it.
    void Toggle();
    void Show(bool shown);
    // The kind list's entries in the current language; the chosen entry stays.
    void FillKindList();
    // A kind after the first is chosen: the view may be a group's subset.
    bool Grouped() const;
    // A value is current in the value list.
    bool ValueChosen() const;
    int KindListHeight() const;

    // The window's ListBoxGrClick: the chosen kind's values listed, or every row shown.
    void KindChosen();
    // The window's ListBoxClick: the view filled with the rows of the chosen values.
    void ValuesChosen();
    // The window's EditChange, btnNextClick and EditKeyPress.
    void SearchChanged();
    void FindNext();
    void SearchKey(int key);
    void ShowAll();
    // After the master changed as a whole: the chosen kind lists the new values.
    void RefreshValues();
    // The search box's edit menu at `pos` of the box.
    void SearchBoxPopup(const QPoint& pos);

  private:
    void ShowSearchResult(int found, bool clampTop);

    MainWindowServices& window_;
    QWidget* Panel = nullptr;
    QListWidget* ListBoxGr = nullptr;
    QListWidget* ListBox = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* btnNext = nullptr;
    // The values in the value list, for the search box.
    std::vector<std::string> groupValues_;
};

}  // namespace sv
