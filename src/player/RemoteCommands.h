#pragma once
// The outside players the program drives and the command ids it sends them.
// The ids are those of the players' own remote-control messages; the bridge
// that carries them (MPRIS2 on this desktop) translates each one.
#include <cstdint>
#include <string>

namespace sv {

// The player that the player panel drives.
enum PlayerTarget : int { ptBuiltIn = 0, ptWinamp = 1, ptAIMP = 2 };

// The three outside players: the two remote targets and the media player.
enum class RemotePlayer { Winamp, AIMP, MediaPlayer };

namespace winamp {
// Commands.
inline constexpr int PrevTrack = 40044;
inline constexpr int Play = 40045;
inline constexpr int Pause = 40046;
inline constexpr int Stop = 40047;
inline constexpr int NextTrack = 40048;
inline constexpr int Back5Seconds = 40144;
inline constexpr int Forward5Seconds = 40148;
inline constexpr int FadeOutAndStop = 40147;
inline constexpr int StopAfterCurrent = 40157;
// Requests that set a value: seek (milliseconds), volume (0 to 255),
// shuffle and repeat (0 or 1).
inline constexpr int SeekTo = 106;
inline constexpr int SetVolume = 122;
inline constexpr int SetShuffle = 252;
inline constexpr int SetRepeat = 253;
}  // namespace winamp

namespace aimp {
// Commands.
inline constexpr int Play = 13;
inline constexpr int Pause = 15;
inline constexpr int Stop = 16;
inline constexpr int NextTrack = 17;
inline constexpr int PrevTrack = 18;
// Status ids: position and length in milliseconds, the state, the volume in
// percent, repeat and shuffle (written as 1 or 0).
inline constexpr int Position = 32;
inline constexpr int Length = 48;
inline constexpr int State = 64;
inline constexpr int Volume = 80;
inline constexpr int Repeat = 112;
inline constexpr int Shuffle = 128;
}  // namespace aimp

namespace wmp {
inline constexpr int PlayPause = 0x18028;
inline constexpr int Stop = 0x18029;
inline constexpr int PrevTrack = 0x1802A;
inline constexpr int NextTrack = 0x1802B;
}  // namespace wmp

// What one poll of an outside player learnt.
struct RemoteStatus {
    bool running = false;
    std::string title;
    int64_t lengthMs = 0;
    int64_t positionMs = 0;
    enum class State { Stopped, Playing, Paused } state = State::Stopped;
    bool shuffle = false;
    bool repeat = false;
    // The playing file's full path; empty when the player names none or no local file.
    std::string file;
};

}  // namespace sv
