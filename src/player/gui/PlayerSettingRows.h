#pragma once
// The player's part in the shared options: its time and notification options,
// which the options window shows too.

namespace sv {

class TPlayer;

void RegisterPlayerSettings(TPlayer& player);

}  // namespace sv
