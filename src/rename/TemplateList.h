#pragma once
// The template box of Tag to File Name: its stored list and the insertion of
// a placeholder by a click on its label.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class SettingsStore;

// Adds `text` unless the list holds it in any letter case; true when added.
bool AddTemplate(std::vector<std::string>& list, std::string_view text);
// Removes `text` (any letter case) and returns what the box shows next: the
// entry that followed it, or "" when it was the last or was not listed.
std::string RemoveTemplate(std::vector<std::string>& list, std::string_view text);

struct TemplateEditResult {
    std::string text;
    int caret = 0;  // in characters
};

// Puts `placeholder` in place of the selection (`selectionStart`, `selectionLength`,
// or the caret when nothing is selected), joined to its neighbours by " - "
// where the template needs one. Positions count characters.
TemplateEditResult InsertPlaceholder(std::string_view templateText, int selectionStart, int selectionLength,
                                     std::string_view placeholder);

std::vector<std::string> ReadTagFNameTemplates(const SettingsStore& store);
void WriteTagFNameTemplates(SettingsStore& store, const std::vector<std::string>& list);
std::vector<std::string> ReadFNameTagTemplates(const SettingsStore& store);
void WriteFNameTagTemplates(SettingsStore& store, const std::vector<std::string>& list);

}  // namespace sv
