#pragma once
// The add-items window: chosen files or a whole folder tree go into the
// catalog (at its end or after the selected rows) through the add-items job,
// or a folder tree into the tag editor or a renaming window through the worker.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobs/AddItems.h"
#include "jobs/gui/FileTypeBoxes.h"
#include "platform/gui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace sv {

class SettingsStore;

enum class AddItemsMode { Files, Folder };

// A window that lists files by folder and name in its grid, and takes more.
struct AddItemsWindow {
    AddItemsTarget target = AddItemsTarget::TagEditor;
    const platform::StringGrid* grid = nullptr;
    int folderColumn = 0;
    int nameColumn = 0;
    // Starts the window's own worker on the folder tree's files: those it
    // lists already (`present`) are passed over, the others fill the rows
    // from `firstRow` on.
    std::function<void(const std::vector<std::string>& files, const std::vector<std::string>& present,
                       int firstRow)>
        addFiles{};
};

class TfrmAddItems : public TForm {
    Q_OBJECT

  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmAddItems(QWidget* owner);

    // The openers: each shows the window modally.
    void OpenForCatalog(AddItemsMode mode);
    void OpenForWindow(const AddItemsWindow& target, int firstRow, const QString& startFolder);

    void FormShow();
    void btnBrowseClick();
    void btnOKClick();
    void btnCancelClick();
    void TimerCloseTimer();

    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    QLabel* imgAddFiles;
    QLabel* imgAddFolder;
    QLabel* lblPathCaption;
    QLineEdit* edPath;
    QPushButton* btnBrowse;
    QGroupBox* gbOptions;
    // New rows go at the end of the catalog rather than below the selection.
    QRadioButton* rbAddInEnd;
    QRadioButton* rbAddInSelected;
    QGroupBox* gbFormats;
    FileTypeBoxes typeBoxes{};
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QTimer* TimerClose;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The folder browser; the folder with its trailing '/', or nothing when cancelled.
    std::optional<QString> ChooseFolder(const QString& start);
    // The open dialog; false when cancelled.
    bool ChooseFiles(const QString& preset);
    void ShowChosenFiles();
    void AddToCatalog(std::vector<std::string> files);
    void AddToWindow(const std::vector<std::string>& files);

    AddItemsMode mode_ = AddItemsMode::Files;
    AddItemsWindow target_{AddItemsTarget::Catalog};
    int firstRow_ = 0;
    QStringList chosenFiles_;
};

inline TfrmAddItems* frmAddItems = nullptr;

}  // namespace sv
