#pragma once
// The one way to the outside players: their command ids in, their status out.
// Every call returns at once; answers arrive later through the callbacks, on
// the user-interface thread, so a player that hangs never holds the program.
#include <functional>
#include <memory>
#include <string>

#include "player/RemoteCommands.h"

class QObject;

namespace sv {

class RemotePlayerBridge {
  public:
    virtual ~RemotePlayerBridge() = default;

    // A command id of the player (winamp::, aimp::, wmp:: ids). Sent without
    // waiting; nothing happens when the player is not running.
    virtual void SendCommand(RemotePlayer player, int command) = 0;
    // A value request: winamp::SeekTo/SetVolume/SetShuffle/SetRepeat or the
    // aimp:: status ids Position, Volume, Repeat, Shuffle.
    virtual void SetValue(RemotePlayer player, int id, int64_t value) = 0;
    // Title, length, position, state, options and file of the player; an
    // absent or silent player answers `running` false.
    virtual void Poll(RemotePlayer player, std::function<void(const RemoteStatus&)> done) = 0;
    // Whether the player is there to take commands.
    virtual void QueryRunning(RemotePlayer player, std::function<void(bool)> done) = 0;
};

// The MPRIS2 bridge on the session bus; `serviceName` names each player's bus
// name at the moment of use.
std::unique_ptr<RemotePlayerBridge> MakeSessionMprisBridge(
    std::function<std::string(RemotePlayer)> serviceName);

}  // namespace sv
