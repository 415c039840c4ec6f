#pragma once
// Hands files to the converter program: the list it reads, the values of its
// settings file (output format and folder, hidden mode, the list's path),
// then the program itself. Offers its download page when it is not installed.
#include <functional>
#include <string>

class QWidget;

namespace sv {

// The converter options of the options window, read at the moment of use.
struct ConverterOptions {
    bool hiddenMode = true;
    bool outputSameAsSource = true;
    std::string outputPath;
};
// The options window sets this; until then the options' defaults apply.
inline std::function<ConverterOptions()> CurrentConverterOptions;

// The converter's settings file ($XDG_CONFIG_HOME/Ravelune/Ravelune.ini) and
// its section; its value ProgramPath names the program.
std::string ConverterSettingsFile();
inline constexpr char ConverterSection[] = "Ravelune";

// `list`: one full path per line; `formatIndex`: the "Convert to" item's tag.
void SendToConverter(const std::string& list, int formatIndex, QWidget* owner);

}  // namespace sv
