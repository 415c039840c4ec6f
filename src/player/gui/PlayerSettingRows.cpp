/*
 * Keeps three boolean fields of the player and the shared options equal in both directions. The
 * player's values are written out once at registration and again on each optionsChanged, while a
 * change to an option is written into its field and announced through that same signal.
 */
#include "player/gui/PlayerSettingRows.h"

#include "player/gui/Player.h"
#include "settings/OptionRecords.h"
#include "settings/gui/OptionFollow.h"

namespace sv {

void RegisterPlayerSettings(TPlayer& player) {
    const std::pair<Setting, bool TPlayer::*> options[] = {
        {Setting::PlayerRemainingTime, &TPlayer::remainingTime},
        {Setting::PlayerMSTimeFormat, &TPlayer::minutesSecondsOnly},
        {Setting::PlayerNotifycation, &TPlayer::showNotification},
    };
    const auto publish = [&player, options] {
        for (const auto& [setting, field] : options) BoolOption(setting).set(player.*field);
    };
    publish();
    QObject::connect(&player, &TPlayer::optionsChanged, &player, publish);
    for (const auto& [setting, field] : options)
        Subscribe<bool>(&player, BoolOption(setting), [&player, field = field](bool on) {
            // Ends the round trip: the emit below runs publish, which sets the options again, and
            // an option that already matches its field must not emit once more.
            if (player.*field == on)
                return;
            player.*field = on;
            emit player.optionsChanged();
        });
}

}  // namespace sv
