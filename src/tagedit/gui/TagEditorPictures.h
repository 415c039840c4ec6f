#pragma once
// The tag editor's picture list: the pictures of the selected file as
// thumbnails, their info panel, adding, deleting, saving and viewing them,
// and the Image menu's states. The widgets are the window's; this object
// holds what the list alone remembers.
#include <Qt>

#include <functional>
#include <string>

class QListWidget;
class QListWidgetItem;

namespace sv {

class ProgressPos;
class TfrmTagEdit;

class TagEditorPictures {
  public:
    enum Role : int {
        SizeRole = Qt::UserRole,  // bytes of picture data
        TypeRole,                 // the type text shown ("jpeg")
        DataRole,                 // the picture data as stored
        PixelsRole,               // its size in pixels
    };
    // `commentMixed` is the picture comment's no-changes state among the window's fields.
    TagEditorPictures(TfrmTagEdit& window, bool& commentMixed)
        : window_(window), commentMixed_(commentMixed) {}

    // A thumbnail of the list; `caption` is the picture's description.
    static QListWidgetItem* NewItem(const std::string& type, const std::string& caption,
                                    const std::string& data);

    void LoadOfFile(const std::string& file);
    void ShowSelectedInfo();
    void AddFromFiles();
    void SaveSelected();
    void SaveAll();
    void DeleteSelected();
    void DeleteAll();
    void ShowFullSize();
    // Sets the Image menu's items for the list's state; the pop-up shares them.
    void UpdateMenu();

    // Whether the picture commands are available after the last fill.
    bool CommandsAvailable() const { return commandsAvailable_; }
    void SetCommandsAvailable(bool on) { commandsAvailable_ = on; }

  private:
    QListWidget& list() const;
    void RunJob(const std::function<void(ProgressPos&)>& body, const std::string& caption);
    void Save(QListWidgetItem* item);

    TfrmTagEdit& window_;
    bool& commentMixed_;
    // As the window is built: every command offered until the first fill.
    bool commandsAvailable_ = true;
    // The save dialog's filter of its last use.
    int saveFilter_ = 1;
};

}  // namespace sv
