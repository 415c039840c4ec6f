/*
 * Finds the program of an outside player and starts it with the files, or passes the files to the
 * built-in playlist. A selection travels as list text, which FileListText joins and SplitFileList
 * takes apart. For Winamp and AIMP the files go into a list file in the data folder, and the
 * player is given that one path; the media player gets the file paths themselves, one start per
 * file. PlayerProgram may come back empty, so EnsurePlayerProgram has to succeed before a program
 * is launched.
 */
#include "player/gui/SendToPlayer.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/TextFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "player/DesktopDefaultApp.h"
#include "player/HandOff.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

using platform::toQString;

// The error_code form makes a path that cannot be examined count as missing instead of throwing. A
// directory does not count as a file.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

Setting ProgramSetting(RemotePlayer player) {
    switch (player) {
        case RemotePlayer::Winamp:
            return Setting::GeneralWinAmp;
        case RemotePlayer::AIMP:
            return Setting::GeneralAIMP;
        case RemotePlayer::MediaPlayer:
            break;
    }
    return Setting::GeneralWMP;
}

// A full path, or a name looked up on PATH; empty when it is neither.
std::string ResolveProgram(const std::string& program) {
    if (program.empty())
        return {};
    // A directory can also pass as executable, so the path must be a regular file as well.
    if (program.find('/') != std::string::npos)
        return QFileInfo(toQString(program)).isExecutable() && FileExists(program) ? program : std::string();
    return platform::toStdString(QStandardPaths::findExecutable(toQString(program)));
}

// MP3 stands here for audio in general. The folders keep the order Qt gives them, the user's own
// ahead of the system's.
std::string DesktopAudioProgram() {
    auto dirs = [](QStandardPaths::StandardLocation location) {
        std::vector<std::string> list;
        for (const QString& dir : QStandardPaths::standardLocations(location))
            list.push_back(platform::toStdString(dir));
        return list;
    };
    return DefaultApplicationProgram("audio/mpeg", dirs(QStandardPaths::GenericConfigLocation),
                                     dirs(QStandardPaths::GenericDataLocation));
}

QString Caption() {
    return toQString(ProductTitle);
}

void FileNotFound(const std::string& path, QWidget* owner) {
    const std::string format = Text(texts::FileNotFound);
    platform::ShowError(owner, Caption(),
                        toQString(platform::formatLocalized(format, "File '%s' Not Found", {path})));
}

std::string QuestionText(RemotePlayer player) {
    switch (player) {
        case RemotePlayer::Winamp:
            return Text(texts::PlayerNotFound);
        case RemotePlayer::AIMP:
            return PlayerNotFoundText(Text(texts::PlayerNotFound), "AIMP");
        case RemotePlayer::MediaPlayer:
            break;
    }
    return Text(texts::MediaPlayerNotFound);
}

// Shared path of Winamp and AIMP, which differ in their program and in the name of the list file.
void SendFilesToRemote(RemotePlayer player, const std::string& list, QWidget* owner, bool play) {
    if (!EnsurePlayerProgram(player, owner))
        return;
    const std::vector<std::string> files = SplitFileList(list);
    // Without a main window an empty catalog of one row takes the master's place, so that
    // BuildM3UEntries has a grid to look in.
    static const platform::StringGrid noCatalog{CatalogMasterColumnCount, 1};
    const platform::StringGrid& master = HasMainWindowServices() ? MainWindow().CatalogMaster() : noCatalog;
    std::vector<std::string> entries;
    std::vector<std::string> missing;
    BuildM3UEntries(files, entries, master, ReadHandOffTrack, &missing);
    // Only a request for a single file reports it as missing; a longer list raises no message for
    // its missing files.
    if (files.size() == 1 && missing.size() == 1)
        FileNotFound(missing.front(), owner);
    const std::string listPath =
        DataFolder + (player == RemotePlayer::Winamp ? WinampHandOffList : AimpHandOffList);
    // If the list cannot be written, the player is not started, as it would otherwise open the
    // list of an earlier hand-off.
    try {
        platform::writeFileAtomically(listPath, HandOffListText(entries));
    } catch (const std::exception& error) {
        platform::ShowError(owner, Caption(), toQString(error.what()));
        return;
    }
    LaunchDetached(PlayerProgram(player), PlayerArguments(PlayerProgram(player), {listPath}, !play));
}

}  // namespace

// A configured program is final: when it does not resolve, the result is empty and no other player
// is tried, so the user is asked rather than given a different program. The search through known
// names or the desktop default runs only while the setting is empty.
std::string PlayerProgram(RemotePlayer player) {
    const std::string configured = RegIni ? readSettingText(*RegIni, ProgramSetting(player)) : std::string();
    if (!configured.empty())
        return ResolveProgram(configured);
    if (player == RemotePlayer::MediaPlayer)
        return ResolveProgram(DesktopAudioProgram());
    for (const std::string& name : DefaultPlayerPrograms(player))
        if (std::string found = ResolveProgram(name); !found.empty())
            return found;
    return {};
}

std::string PlayerServiceName(RemotePlayer player) {
    return MprisServiceName(PlayerProgram(player));
}

// A LaunchProgram that is set takes the place of the real start, and its result is ignored.
// Arguments stay separate items, so a path with spaces needs no quoting.
void LaunchDetached(const std::string& program, const std::vector<std::string>& arguments) {
    if (LaunchProgram) {
        LaunchProgram(program, arguments);
        return;
    }
    QStringList list;
    for (const std::string& argument : arguments) list << toQString(argument);
    // The outcome is not examined: the player reports its own troubles.
    QProcess::startDetached(toQString(program), list);
}

bool EnsurePlayerProgram(RemotePlayer player, QWidget* owner) {
    if (!PlayerProgram(player).empty())
        return true;
    if (!platform::AskYesNo(owner, Caption(), toQString(QuestionText(player)),
                            platform::MessageIcon::Warning))
        return false;
    // The raw setting is used, not the resolved program, so the dialog also starts from a
    // configured path that no longer works.
    const std::string current = RegIni ? readSettingText(*RegIni, ProgramSetting(player)) : std::string();
    const auto choice = platform::ChooseOpenFile(
        owner, {.title = {}, .filter = QStringLiteral("All Files|*.*"), .startPath = toQString(current)});
    if (!choice || choice->paths.isEmpty())
        return false;
    if (RegIni)
        writeSettingText(*RegIni, ProgramSetting(player), platform::toStdString(choice->paths.first()));
    // The choice is looked up again through PlayerProgram, so picking a file that is not
    // executable still returns false although the setting now holds it.
    return !PlayerProgram(player).empty();
}

void SendFilesToWinamp(const std::string& list, QWidget* owner, bool play) {
    SendFilesToRemote(RemotePlayer::Winamp, list, owner, play);
}

void SendFilesToAIMP(const std::string& list, QWidget* owner, bool play) {
    SendFilesToRemote(RemotePlayer::AIMP, list, owner, play);
}

void PlayFileInMediaPlayer(const std::string& file, QWidget* owner) {
    // Checked before the program, so that a missing file does not lead to the question about a
    // missing player.
    if (!FileExists(file)) {
        FileNotFound(file, owner);
        return;
    }
    if (!EnsurePlayerProgram(RemotePlayer::MediaPlayer, owner))
        return;
    const std::string program = PlayerProgram(RemotePlayer::MediaPlayer);
    LaunchDetached(program, PlayerArguments(program, {file}, false));
}

void EnqueueFilesInMediaPlayer(const std::string& list, QWidget* owner) {
    bool asked = false;
    for (const std::string& file : SplitFileList(list)) {
        if (!FileExists(file)) {
            FileNotFound(file, owner);
            continue;
        }
        // Looked up anew for every file, so a program chosen at the question serves the files
        // after it too.
        std::string program = PlayerProgram(RemotePlayer::MediaPlayer);
        if (program.empty()) {
            // After a refusal the loop goes on instead of ending, so later files that are missing
            // are still reported.
            if (asked)
                continue;
            asked = true;
            if (!EnsurePlayerProgram(RemotePlayer::MediaPlayer, owner))
                continue;
            program = PlayerProgram(RemotePlayer::MediaPlayer);
        }
        LaunchDetached(program, PlayerArguments(program, {file}, true));
    }
}

void PlayFilesInPlayer(const std::string& list) {
    if (!PlaylistPane)
        return;
    // New has to come before the files are added, since adding joins them to whatever the playlist
    // holds; the double click then plays the selected row.
    PlaylistPane->btnNewClick();
    PlaylistPane->AddFilesToPlaylist(SplitFileList(list));
    // After New the first row is the selected one.
    if (BuiltInPlayer)
        BuiltInPlayer->sgPlaylistDblClick();
}

void QueueFilesInPlayer(const std::string& list) {
    if (PlaylistPane)
        PlaylistPane->AddFilesToPlaylist(SplitFileList(list));
}

// Every path gets a line end, the last one too: the files a and b give "a\r\nb\r\n". No files give
// an empty text.
std::string FileListText(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& file : files) {
        list += file;
        list += "\r\n";
    }
    return list;
}

bool RunGridPlayAction(int action, const std::vector<std::string>& files, QWidget* owner) {
    // Both bounds are outside the range: editing a cell and doing nothing are left to the calling
    // window.
    if (action <= gaEditCell || action >= gaNothing)
        return false;
    // Still true without files, because the result tells whether the action is a player action,
    // not whether something was started.
    if (files.empty())
        return true;
    const std::string list = FileListText(files);
    switch (action) {
        case gaWinampPlay:
            SendFilesToWinamp(list, owner, true);
            break;
        case gaWinampEnqueue:
            SendFilesToWinamp(list, owner, false);
            break;
        case gaMediaPlayerPlay:
            PlayFileInMediaPlayer(files.front(), owner);
            break;
        case gaMediaPlayerEnqueue:
            EnqueueFilesInMediaPlayer(list, owner);
            break;
        case gaBuiltInPlay:
            // The first file is wrapped into a list of one line, because PlayFilesInPlayer takes
            // list text.
            PlayFilesInPlayer(FileListText({files.front()}));
            break;
        case gaBuiltInEnqueue:
            QueueFilesInPlayer(list);
            break;
        case gaAIMPPlay:
            SendFilesToAIMP(list, owner, true);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace sv
