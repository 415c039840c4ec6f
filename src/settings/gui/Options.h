#pragma once
// The options window. Its creation ends start-up: it applies the stored
// settings to every window and closes the splash window. Its pages come with
// the options feature.
#include "platform/gui/Form.h"
#include "settings/gui/SettingsBinding.h"

#include <string>

class QComboBox;

namespace sv {

class TfrmOptions : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmOptions(QWidget* owner);

    // Every bound setting of every window.
    const SettingsBindings& Bindings() const { return bindings_; }
    // The close pass after the catalog question: every window's settings, the
    // positions and column widths, the kept files; the store is written once.
    void WriteSettingsAtClose();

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
    // The rows of the options window's own controls come with its pages.
    void BindOwnSettings(SettingsBindings& bindings);
    // Fills the language list and applies the stored language.
    void FillLanguageList();

    SettingsBindings bindings_;
    bool languageFilesFound_ = false;
    // The language whose file was applied last; empty for the English defaults.
    std::string appliedLanguage_;
};

inline TfrmOptions* frmOptions = nullptr;

}  // namespace sv
