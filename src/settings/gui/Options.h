#pragma once
// The options window. Its creation ends start-up: it applies the stored
// settings to every window and closes the splash window. Its pages come with
// the options feature.
#include "platform/gui/Form.h"

#include <string>

class QComboBox;

namespace sv {

class TfrmOptions : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmOptions(QWidget* owner);

    // The language list: the languages found at start-up, sorted without
    // regard to case; its selection is the language in use.
    QComboBox* cbLanguages = nullptr;
    // Applies the language chosen in the list; a language whose file has gone
    // is reported and the list goes back to the language in use.
    void cbLanguagesChange();
    // Selects `name` in the list (case ignored) without applying it.
    void SelectLanguage(const std::string& name);
    // The choice stored at exit: the selected entry, empty when there is none.
    std::string LanguageChoice() const;

  private:
    void FormCreate();
    // Fills the language list and applies the stored language.
    void FillLanguageList();

    bool languageFilesFound_ = false;
    // The language whose file was applied last; empty for the English defaults.
    std::string appliedLanguage_;
};

inline TfrmOptions* frmOptions = nullptr;

}  // namespace sv
