/*
 * Drives outside media players over the MPRIS D-Bus interface, translating the numeric commands
 * and values of the Winamp, AIMP and WMP sets into method calls and property writes. Commands and
 * property writes are sent without waiting for an answer, while Poll and QueryRunning go through
 * CallAsync and report to a callback. The slot of each player links polling to seeking: Poll
 * stores the current track id, and SeekTo needs that id to set an absolute position. The service
 * name is asked for anew with each message, and an empty name means there is nobody to call.
 */
#include "player/gui/MprisPlayerBridge.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QUrl>

#include <algorithm>

namespace sv {

namespace {

const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// MPRIS counts time in microseconds, while the rest of the program hands over milliseconds.
constexpr int64_t FiveSecondsUs = 5'000'000;

// A property of a GetAll reply that may itself be a D-Bus structure.
QVariantMap MapOf(const QVariant& value) {
    // Qt leaves nested D-Bus containers packed in a QDBusArgument, which toMap would not unpack.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// MPRIS gives artists as a list; the first one is taken, and an empty list yields an empty text. A
// plain string is accepted as well.
QString FirstText(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>()).value(0);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().value(0);
    return value.toString();
}

// The id may come as an object path, as a still packed argument or as plain text; each form is
// reduced to its path string.
QString TrackIdOf(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QDBusObjectPath>(value.value<QDBusArgument>()).path();
    return value.toString();
}

// Turns the property map of a GetAll reply into a status. Missing properties fall back to stopped,
// zero, false or empty, so a player that fills in only some of them still gives a usable result.
RemoteStatus StatusOf(const QVariantMap& properties) {
    RemoteStatus status;
    status.running = true;
    const QString playback = properties.value(QStringLiteral("PlaybackStatus")).toString();
    status.state = playback == QLatin1String("Playing")  ? RemoteStatus::State::Playing
                   : playback == QLatin1String("Paused") ? RemoteStatus::State::Paused
                                                         : RemoteStatus::State::Stopped;
    // Microseconds become milliseconds, so 65,000,000 gives 65,000; a negative position counts as
    // 0.
    status.positionMs =
        std::max<qlonglong>(0, properties.value(QStringLiteral("Position")).toLongLong()) / 1000;
    status.shuffle = properties.value(QStringLiteral("Shuffle")).toBool();
    // Only repeating the whole list counts as repeat; "Track" and "None" both read as off.
    status.repeat = properties.value(QStringLiteral("LoopStatus")).toString() == QLatin1String("Playlist");
    const QVariantMap metadata = MapOf(properties.value(QStringLiteral("Metadata")));
    status.lengthMs =
        std::max<qlonglong>(0, metadata.value(QStringLiteral("mpris:length")).toLongLong()) / 1000;
    const QUrl url(metadata.value(QStringLiteral("xesam:url")).toString());
    // Streams and other remote addresses leave the file empty.
    if (url.isLocalFile())
        status.file = url.toLocalFile().toStdString();
    const QString artist = FirstText(metadata.value(QStringLiteral("xesam:artist")));
    QString title = metadata.value(QStringLiteral("xesam:title")).toString();
    // An untitled local file is shown by its file name.
    if (title.isEmpty() && url.isLocalFile())
        title = url.fileName();
    status.title = (artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title).toStdString();
    return status;
}

}  // namespace

MprisPlayerBridge::MprisPlayerBridge(QDBusConnection connection,
                                     std::function<std::string(RemotePlayer)> serviceName, int timeoutMs)
    : connection_(std::move(connection)), serviceName_(std::move(serviceName)), timeoutMs_(timeoutMs) {}

QString MprisPlayerBridge::Service(RemotePlayer player) const {
    return serviceName_ ? QString::fromStdString(serviceName_(player)) : QString();
}

QDBusMessage MprisPlayerBridge::PlayerCall(RemotePlayer player, const QString& method) const {
    return QDBusMessage::createMethodCall(Service(player), ObjectPath, PlayerInterface, method);
}

// Without a service or a bus connection `done` runs at once, inside this call; otherwise it runs
// later from the event loop. Callers must be ready for both, and tell failure by the reply's type.
void MprisPlayerBridge::CallAsync(const QDBusMessage& message,
                                  std::function<void(const QDBusMessage&)> done) {
    if (message.service().isEmpty() || !connection_.isConnected()) {
        done(QDBusMessage());
        return;
    }
    // The watcher belongs to the bridge, so destroying the bridge drops the waiting calls and
    // their callbacks do not run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(message, timeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        // The watcher is still emitting its signal here, so it may only be deleted once control is
        // back in the event loop.
        watcher->deleteLater();
        done(watcher->isError() ? QDBusMessage() : watcher->reply());
    });
}

// The command sets share one switch whatever the player is, so a number has one meaning across all
// of them; two equal labels would not compile. The message is sent without awaiting a reply.
void MprisPlayerBridge::SendCommand(RemotePlayer player, int command) {
    QString method;
    int64_t seekUs = 0;
    switch (command) {
        case winamp::Play:
        case aimp::Play:
            method = QStringLiteral("Play");
            break;
        case winamp::Pause:
        case aimp::Pause:
            method = QStringLiteral("Pause");
            break;
        case winamp::Stop:
        case winamp::FadeOutAndStop:
        case aimp::Stop:
        case wmp::Stop:
            method = QStringLiteral("Stop");
            break;
        case winamp::NextTrack:
        case aimp::NextTrack:
        case wmp::NextTrack:
            method = QStringLiteral("Next");
            break;
        case winamp::PrevTrack:
        case aimp::PrevTrack:
        case wmp::PrevTrack:
            method = QStringLiteral("Previous");
            break;
        case wmp::PlayPause:
            method = QStringLiteral("PlayPause");
            break;
        case winamp::Back5Seconds:
            method = QStringLiteral("Seek");
            seekUs = -FiveSecondsUs;
            break;
        case winamp::Forward5Seconds:
            method = QStringLiteral("Seek");
            seekUs = FiveSecondsUs;
            break;
        default:
            // MPRIS has no "stop after the current track": the player keeps going.
            return;
    }
    QDBusMessage message = PlayerCall(player, method);
    // Seek is the one method here with an argument: a signed 64-bit offset from the current
    // position.
    if (method == QLatin1String("Seek"))
        message << QVariant::fromValue<qlonglong>(seekUs);
    if (!message.service().isEmpty() && connection_.isConnected())
        connection_.send(message);
}

void MprisPlayerBridge::SetProperty(RemotePlayer player, const QString& name, const QVariant& value) {
    QDBusMessage message = QDBusMessage::createMethodCall(Service(player), ObjectPath, PropertiesInterface,
                                                          QStringLiteral("Set"));
    // The Set call expects interface, property name and a variant, hence the wrapping in
    // QDBusVariant; a bare value would give the call a different signature.
    message << PlayerInterface << name << QVariant::fromValue(QDBusVariant(value));
    if (!message.service().isEmpty() && connection_.isConnected())
        connection_.send(message);
}

// SetPosition must name the track it is meant for, so that a player can ignore a seek for a track
// it has already left. Without an id no message goes out.
void MprisPlayerBridge::SeekTo(RemotePlayer player, int64_t ms) {
    auto setPosition = [this, player, ms](const QString& trackId) {
        if (trackId.isEmpty())
            return;
        QDBusMessage message = PlayerCall(player, QStringLiteral("SetPosition"));
        message << QVariant::fromValue(QDBusObjectPath(trackId))
                << QVariant::fromValue<qlonglong>(std::max<int64_t>(0, ms) * 1000);
        connection_.send(message);
    };
    // The id of the last poll is used directly, which saves a round trip.
    if (!Slot(player).trackId.isEmpty()) {
        setPosition(Slot(player).trackId);
        return;
    }
    // No poll has named the track yet: learn it first.
    Poll(player, [this, player, setPosition](const RemoteStatus& status) {
        // Poll has stored the new id before it calls back, so the slot can be read here.
        if (status.running)
            setPosition(Slot(player).trackId);
    });
}

// Each id is compared with the AIMP set for AIMP and with the Winamp set for the other players. An
// id that matches none of the four values is ignored.
void MprisPlayerBridge::SetValue(RemotePlayer player, int id, int64_t value) {
    const bool isAimp = player == RemotePlayer::AIMP;
    if (id == (isAimp ? aimp::Position : winamp::SeekTo)) {
        SeekTo(player, value);
    } else if (id == (isAimp ? aimp::Volume : winamp::SetVolume)) {
        // MPRIS volume runs from 0.0 to 1.0. AIMP's 20 of 100 and Winamp's 51 of 255 both become
        // 0.2.
        const double scale = isAimp ? 100.0 : 255.0;
        SetProperty(player, QStringLiteral("Volume"),
                    std::clamp(static_cast<double>(value) / scale, 0.0, 1.0));
    } else if (id == (isAimp ? aimp::Shuffle : winamp::SetShuffle)) {
        SetProperty(player, QStringLiteral("Shuffle"), value != 0);
    } else if (id == (isAimp ? aimp::Repeat : winamp::SetRepeat)) {
        SetProperty(player, QStringLiteral("LoopStatus"),
                    value != 0 ? QStringLiteral("Playlist") : QStringLiteral("None"));
    }
}

// Asks for all player properties in one call and remembers the track id for SeekTo. While an
// earlier poll of the same player is waiting, the new request is dropped and its `done` is not
// called.
void MprisPlayerBridge::Poll(RemotePlayer player, std::function<void(const RemoteStatus&)> done) {
    PlayerSlot& slot = Slot(player);
    if (slot.pollPending)
        return;
    // Set before CallAsync, which may call back at once and clear it; set afterwards, it would
    // stay true and block later polls.
    slot.pollPending = true;
    QDBusMessage message = QDBusMessage::createMethodCall(Service(player), ObjectPath, PropertiesInterface,
                                                          QStringLiteral("GetAll"));
    message << PlayerInterface;
    CallAsync(message, [this, player, done = std::move(done)](const QDBusMessage& reply) {
        PlayerSlot& slot = Slot(player);
        // Cleared before `done` runs, so the callback may poll again.
        slot.pollPending = false;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            // A player that gave no answer may return with another track, so the old id must not
            // be used for a seek.
            slot.trackId.clear();
            done(RemoteStatus{});
            return;
        }
        const QVariantMap properties = MapOf(reply.arguments().constFirst());
        slot.trackId = TrackIdOf(
            MapOf(properties.value(QStringLiteral("Metadata"))).value(QStringLiteral("mpris:trackid")));
        done(StatusOf(properties));
    });
}

// Asks the bus itself, not the player, whether the service name has an owner, so a player that is
// hung still counts as running.
void MprisPlayerBridge::QueryRunning(RemotePlayer player, std::function<void(bool)> done) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    const QString service = Service(player);
    // Checked here because the message is addressed to the bus, so the empty-service test in
    // CallAsync would not catch a player without a name.
    if (service.isEmpty()) {
        done(false);
        return;
    }
    message << service;
    CallAsync(message, [done = std::move(done)](const QDBusMessage& reply) {
        done(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
             reply.arguments().constFirst().toBool());
    });
}

std::unique_ptr<RemotePlayerBridge> MakeSessionMprisBridge(
    std::function<std::string(RemotePlayer)> serviceName) {
    return std::make_unique<MprisPlayerBridge>(QDBusConnection::sessionBus(), std::move(serviceName));
}

}  // namespace sv
