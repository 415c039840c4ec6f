#pragma once
// Handing files to a player from windows that rank below the player: the
// built-in player installs the operation when it is made and removes it when
// it goes.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace sv {

// Runs a player action (1 to 7 of GridPlayAction) on `files`, top row first.
using PlayerHandOff = std::function<void(int action, const std::vector<std::string>& files, QWidget* owner)>;

void InstallPlayerHandOff(PlayerHandOff handOff);
// Nothing happens while no player has installed its operation.
void HandFilesToPlayer(int action, const std::vector<std::string>& files, QWidget* owner);

}  // namespace sv
