#pragma once
// Handing files to a player from any window that lists files: the outside
// players (started with the hand-off list or the files as arguments), the
// desktop's media player and the built-in player. A file list is text with
// one full path per line. Every operation returns once the player was started.
//
// A window that lists files calls RunGridPlayAction with its grid's action
// and the rows' paths (top row first); its pop-up items call the operations.
#include <functional>
#include <string>
#include <vector>

#include "player/RemoteCommands.h"
#include "settings/GridPlayAction.h"

class QWidget;

namespace sv {

void SendFilesToWinamp(const std::string& list, QWidget* owner, bool play);
void SendFilesToAIMP(const std::string& list, QWidget* owner, bool play);
// The media player plays one file; a missing file is reported.
void PlayFileInMediaPlayer(const std::string& file, QWidget* owner);
// One start of the media player per file; the question about a missing
// program is asked once.
void EnqueueFilesInMediaPlayer(const std::string& list, QWidget* owner);
// The built-in playlist becomes the listed files and the first one plays.
void PlayFilesInPlayer(const std::string& list);
// The listed files join the built-in playlist.
void QueueFilesInPlayer(const std::string& list);

// Runs a player action (1 to 7) on `files`, in order, the top row first:
// the play actions of Windows Media Player and the built-in player take the
// first file only. 0 and 8 do nothing here (editing is the window's own).
// Returns whether the action is a player action.
bool RunGridPlayAction(int action, const std::vector<std::string>& files, QWidget* owner);

// The paths joined as a file list.
std::string FileListText(const std::vector<std::string>& files);

// The program that stands for an outside player: the configured one, else a
// known player found on PATH (for the media player, the desktop's default
// audio application). Empty when there is none.
std::string PlayerProgram(RemotePlayer player);
// The player's MPRIS2 bus name, from its program.
std::string PlayerServiceName(RemotePlayer player);

// Starts a program with its arguments (never through a shell); the tests
// replace it to see what would be started.
using ProgramLauncher =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
inline ProgramLauncher LaunchProgram;
void LaunchDetached(const std::string& program, const std::vector<std::string>& arguments);

// The "not found, adjust the way now?" question of a player whose program is
// missing and, on Yes, the choice of its program. True when the program is
// there afterwards.
bool EnsurePlayerProgram(RemotePlayer player, QWidget* owner);

}  // namespace sv
