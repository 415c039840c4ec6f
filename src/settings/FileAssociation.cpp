/*
 * Makes the program the desktop's opener for its catalog type and undoes that again, using two
 * files in the user's data folder and the desktop's command-line tools. TakeFileAssociation asks
 * for the current default before it changes anything and stores the answer as an extra key in the
 * desktop file it writes. ReleaseFileAssociation must therefore read that key before it deletes
 * the file, and only then hands the default back. The builders and parsers of file texts work on
 * strings alone, while RunTool starts all the processes.
 */
#include "settings/FileAssociation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/SafeFile.h"

// POSIX leaves this declaration to the program. RunTool passes it on, so the tools see the same
// PATH and XDG folders.
extern char** environ;

namespace sv {
namespace {

// Desktop entries leave keys that begin with "X-" to extensions, so other readers pass over this
// one.
constexpr std::string_view kPreviousKey = "X-Sonvela-Previous=";
// Any of these forces quotes around an Exec argument. '%' is not among them because it is doubled
// whether quoted or not.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Runs a desktop tool with the program's environment; its output when it
// ran and succeeded, nothing when it is missing or failed.
std::optional<std::string> RunTool(const std::vector<std::string>& command) {
    int pipeEnds[2];
    // Close-on-exec keeps both original pipe ends out of the tool; the copy that dup2 puts on its
    // standard output loses the flag and stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pointers refer to the strings in command, which outlive the spawn. The list must end
    // with a null pointer.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got = 0;
        // read returns 0 only once every write end is closed, so the parent had to close its own
        // copy first or this loop would never end. A read interrupted by a signal is tried again.
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    // The wait comes after the pipe is drained: a tool with more output than the pipe holds would
    // block on writing and never exit. Without the wait the ended child would stay as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool killed by a signal counts as failed, just like a non-zero exit code, and its partial
    // output is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// Text of blanks alone is erased whole; find_first_not_of then returns npos, which min cuts to the
// size 0, as substr would throw on a start beyond the end. For example " a.desktop\n" becomes
// "a.desktop".
std::string Trimmed(std::string text) {
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
}

std::string DesktopFilePath(const std::string& dataHome) {
    return dataHome + "/applications/" + std::string(kDesktopFileName);
}

std::string MimeFolder(const std::string& dataHome) {
    return dataHome + "/mime";
}

std::string MimePackagePath(const std::string& dataHome) {
    return MimeFolder(dataHome) + "/packages/x-sonvela-catalog.xml";
}

void WriteWithFolder(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::writeFileAtomically(path, text);
}

// A read whose file may well be missing: the caller goes on with what it had.
template <typename Step>
void Quietly(Step&& step) {
    // When a read throws, the assignment in the step never happens, so the variable keeps its
    // earlier value, which is empty in each use below.
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

// Works in two passes, for two layers of syntax. For /opt/my app/$x the blank and '$' call for
// quotes, so the first pass gives "/opt/my app/\$x" with its quotes, and the second doubles the
// backslash to "/opt/my app/\\$x". An empty argument becomes a pair of quotes, so it still counts
// as an argument.
std::string DesktopExecArgument(std::string_view argument) {
    std::string quoted;
    const bool needsQuotes = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    for (char c : argument) {
        // A single '%' would start a field code such as %f.
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        if (needsQuotes && (c == '"' || c == '`' || c == '$' || c == '\\'))
            quoted += '\\';
        quoted += c;
    }
    if (needsQuotes)
        quoted = '"' + quoted + '"';
    // The Exec value is a string value too, whose own escapes come last.
    std::string value;
    // A backslash in the argument ends up as four: two from the quoting pass, each doubled here.
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

std::string CatalogDesktopFile(const std::string& executable, const std::string& previous) {
    std::string text = "[Desktop Entry]\nType=Application\nName=Sonvela\nComment=Sonvela\n";
    // The %f is added outside DesktopExecArgument, which would double its '%' and turn the field
    // code into plain text.
    text += "Exec=" + DesktopExecArgument(executable) + " %f\n";
    text += "MimeType=" + std::string(kCatalogMimeType) + ";\nNoDisplay=true\nTerminal=false\n";
    // A line break in the recorded name would start another line of the desktop file, so such a
    // name is not recorded at all.
    if (!previous.empty() && previous.find_first_of("\r\n") == std::string::npos)
        text += std::string(kPreviousKey) + previous + "\n";
    return text;
}

std::string CatalogMimePackage() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kCatalogMimeType) +
           "\">\n"
           "    <comment>Sonvela</comment>\n"
           "    <glob pattern=\"*.svl\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// The first line with the key decides, and the blanks around its value are dropped.
std::string RecordedPreviousDefault(std::string_view desktopFile) {
    std::istringstream lines{std::string(desktopFile)};
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(kPreviousKey))
            return Trimmed(line.substr(kPreviousKey.size()));
    return {};
}

// Rebuilds the type's line from its entries: "sonvela.desktop;other.desktop;" leaves
// "other.desktop;". Other lines are copied as they are, but each kept line ends with a newline and
// each rebuilt list with ';', even where the input had none.
std::string WithoutOurDefault(std::string_view list) {
    const std::string key = std::string(kCatalogMimeType) + "=";
    std::istringstream lines{std::string(list)};
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key)) {
            std::string kept;
            std::istringstream entries(line.substr(key.size()));
            for (std::string entry; std::getline(entries, entry, ';');)
                if (!entry.empty() && entry != kDesktopFileName)
                    kept += entry + ";";
            // With no entry left the whole line goes, rather than leaving a key without a value.
            if (kept.empty())
                continue;
            line = key + kept;
        }
        result += line + "\n";
    }
    return result;
}

// The first line for the type inside the defaults group decides. "sonvela.desktop;other.desktop"
// counts as ours, while "other.desktop;sonvela.desktop" does not.
bool OurDefaultInList(std::string_view list) {
    const std::string key = std::string(kCatalogMimeType) + "=";
    std::istringstream lines{std::string(list)};
    bool inDefaults = false;
    for (std::string line; std::getline(lines, line);) {
        // Every group header sets the flag anew, so the same key under a later group is not taken
        // for a default.
        if (line.starts_with("["))
            inDefaults = line.starts_with("[Default Applications]");
        else if (inDefaults && line.starts_with(key))
            return Trimmed(line.substr(key.size())).starts_with(std::string(kDesktopFileName) + ";") ||
                   Trimmed(line.substr(key.size())) == kDesktopFileName;
    }
    return false;
}

// A missing or failing tool gives the same empty answer as a type without a default.
std::string CatalogDefaultApplication() {
    const auto answer = RunTool({"xdg-mime", "query", "default", std::string(kCatalogMimeType)});
    return answer ? Trimmed(*answer) : std::string();
}

void TakeFileAssociation(const std::string& dataHome, const std::string& executable) {
    std::string previous = CatalogDefaultApplication();
    // Taking the association twice must not record the program as its own predecessor, so the name
    // recorded the first time is carried over into the new file.
    if (previous == kDesktopFileName) {
        // Our own entry without its file: no earlier default is known.
        previous.clear();
        Quietly(
            [&] { previous = RecordedPreviousDefault(platform::readWholeFile(DesktopFilePath(dataHome))); });
    }
    // The type is registered before the desktop file that refers to it, and both exist before
    // xdg-mime makes that file the default.
    WriteWithFolder(MimePackagePath(dataHome), CatalogMimePackage());
    RunTool({"update-mime-database", MimeFolder(dataHome)});
    WriteWithFolder(DesktopFilePath(dataHome), CatalogDesktopFile(executable, previous));
    RunTool({"xdg-mime", "default", std::string(kDesktopFileName), std::string(kCatalogMimeType)});
}

void ReleaseFileAssociation(const std::string& dataHome, const std::string& configHome) {
    // Another program's association, or none the tools know of, stays as it
    // is. xdg-mime cannot read a quoted Exec path, so our own entry in the
    // user's list counts as ours too. A list or entry that is not there is
    // read as empty.
    const std::string listPath = configHome + "/mimeapps.list";
    std::string list;
    Quietly([&] { list = platform::readWholeFile(listPath); });
    // Either sign of ownership is enough to go on; when both are absent nothing has been touched.
    if (CatalogDefaultApplication() != kDesktopFileName && !OurDefaultInList(list))
        return;
    std::string previous;
    // Read now, because the file that holds the record is removed below.
    Quietly([&] { previous = RecordedPreviousDefault(platform::readWholeFile(DesktopFilePath(dataHome))); });
    const std::string kept = WithoutOurDefault(list);
    // A missing list was read as empty and stays empty, so it compares equal and no new file is
    // created.
    if (kept != list)
        platform::writeFileAtomically(listPath, kept);
    // With an error code remove does not throw, so a file that is already gone does not stop the
    // remaining steps.
    std::error_code ignored;
    std::filesystem::remove(DesktopFilePath(dataHome), ignored);
    std::filesystem::remove(MimePackagePath(dataHome), ignored);
    RunTool({"update-mime-database", MimeFolder(dataHome)});
    // Our own name is not handed back, since its desktop file has just been removed.
    if (!previous.empty() && previous != kDesktopFileName)
        RunTool({"xdg-mime", "default", previous, std::string(kCatalogMimeType)});
}

}  // namespace sv
