#pragma once
// The outside players over MPRIS2 (D-Bus): each player is the service that a
// function names at the moment of use. Calls are asynchronous with a short
// time-out; a poll still waiting for its answer is not sent again, so a
// player that never answers costs one pending call, not a queue of them.
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <array>

#include "player/gui/RemotePlayerBridge.h"

class QDBusMessage;

namespace sv {

class MprisPlayerBridge : public QObject, public RemotePlayerBridge {
    Q_OBJECT

  public:
    static constexpr int DefaultTimeoutMs = 700;

    MprisPlayerBridge(QDBusConnection connection, std::function<std::string(RemotePlayer)> serviceName,
                      int timeoutMs = DefaultTimeoutMs);

    void SendCommand(RemotePlayer player, int command) override;
    void SetValue(RemotePlayer player, int id, int64_t value) override;
    void Poll(RemotePlayer player, std::function<void(const RemoteStatus&)> done) override;
    void QueryRunning(RemotePlayer player, std::function<void(bool)> done) override;

  private:
    struct PlayerSlot {
        bool pollPending = false;
        // The track id of the last poll: an absolute seek names it.
        QString trackId;
    };
    PlayerSlot& Slot(RemotePlayer player) { return slots_[static_cast<size_t>(player)]; }
    QString Service(RemotePlayer player) const;
    QDBusMessage PlayerCall(RemotePlayer player, const QString& method) const;
    void SetProperty(RemotePlayer player, const QString& name, const QVariant& value);
    void SeekTo(RemotePlayer player, int64_t ms);
    // Calls `done` with the message's reply, or an invalid one after the time-out.
    void CallAsync(const QDBusMessage& message, std::function<void(const QDBusMessage&)> done);

    QDBusConnection connection_;
    std::function<std::string(RemotePlayer)> serviceName_;
    int timeoutMs_;
    std::array<PlayerSlot, 3> slots_{};
};

}  // namespace sv
