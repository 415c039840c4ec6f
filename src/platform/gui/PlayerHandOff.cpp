/*
 * Holds one operation for the whole program; installing replaces the previous one, and installing
 * an empty one turns handing over off.
 */
#include "platform/gui/PlayerHandOff.h"

namespace sv {

namespace {

PlayerHandOff& Installed() {
    static PlayerHandOff handOff;
    return handOff;
}

}  // namespace

void InstallPlayerHandOff(PlayerHandOff handOff) {
    Installed() = std::move(handOff);
}

void HandFilesToPlayer(int action, const std::vector<std::string>& files, QWidget* owner) {
    if (Installed())
        Installed()(action, files, owner);
}

}  // namespace sv
