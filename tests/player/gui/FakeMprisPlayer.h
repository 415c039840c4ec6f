/*
 * Starts a session bus for one test and puts an object on it that behaves as an MPRIS player.
 * PrivateBus reads the daemon's address once, in its constructor, and Connect opens named
 * connections to that address. FakeMprisPlayer logs each message it gets before deciding on an
 * answer, so a silent player still leaves a record. GetAll is answered from the public fields as
 * they stand at that moment; a test may change them between two requests.
 */
#pragma once
// A private D-Bus session for one test (a dbus-daemon of its own) and a fake
// MPRIS2 player on it that answers from its fields and records what it was
// asked; a silent one never answers at all.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStringList>

#include <mutex>

#include "EventWait.h"

namespace sv {

class PrivateBus {
  public:
    PrivateBus() {
        // --nofork keeps the daemon a direct child, so that daemon_ can kill it; --print-address
        // puts the address on the output read below.
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address")});
        // If either wait fails, address_ stays empty and running() tells so.
        if (daemon_.waitForStarted(test::EventWaitMs) && daemon_.waitForReadyRead(test::EventWaitMs))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Qt holds named connections outside this object, so they are dropped by name here, while
        // the daemon still runs.
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(test::EventWaitMs);
    }
    bool running() const { return !address_.isEmpty(); }
    // A connection of its own, so the player and the program meet only through the bus.
    QDBusConnection Connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

  private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

class FakeMprisPlayer : public QDBusVirtualObject {
  public:
    explicit FakeMprisPlayer(bool silent = false) : silent_(silent) {}

    // What the player tells.
    QString playbackStatus = QStringLiteral("Playing");
    // Microseconds, as MPRIS has them: 61.9 s into a track of 205 s (3:25).
    qlonglong positionUs = 61'900'000;
    qlonglong lengthUs = 205'000'000;
    QString title = QStringLiteral("Song");
    QString artist = QStringLiteral("Band");
    QString url = QStringLiteral("file:///music/Band%20-%20Song.mp3");

    // What it was asked: "Method" or "Set:Property", with the arguments.
    struct Call {
        QString what;
        QVariantList arguments;
    };
    // Hands out a copy made under the lock, so a caller can walk it while handleMessage adds more.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int CountOf(const QString& what) const {
        int count = 0;
        for (const Call& call : Calls()) count += call.what == what;
        return count;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QString what = message.member();
        // The arguments of Set are interface, property and value, so argument 1 names the
        // property: setting the volume is logged as "Set:Volume".
        if (what == QLatin1String("Set") && message.arguments().size() >= 2)
            what += QLatin1Char(':') + message.arguments().at(1).toString();
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({what, message.arguments()});
        }
        // Returning true marks the message as handled, so Qt sends no error reply and the caller
        // is left waiting.
        if (silent_)
            return true;
        if (message.member() == QLatin1String("GetAll")) {
            QVariantMap metadata{
                {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath("/org/sv/track/7"))},
                {QStringLiteral("mpris:length"), lengthUs},
                {QStringLiteral("xesam:title"), title},
                {QStringLiteral("xesam:artist"), QStringList{artist}},
                {QStringLiteral("xesam:url"), url}};
            QVariantMap properties{{QStringLiteral("PlaybackStatus"), playbackStatus},
                                   {QStringLiteral("Position"), positionUs},
                                   {QStringLiteral("Metadata"), metadata},
                                   {QStringLiteral("Shuffle"), true},
                                   {QStringLiteral("LoopStatus"), QStringLiteral("None")},
                                   {QStringLiteral("Volume"), 1.0}};
            connection.send(message.createReply(QVariant(properties)));
        } else {
            // A Set ends here too: it gets an empty reply and leaves the fields unchanged.
            connection.send(message.createReply());
        }
        return true;
    }

  private:
    bool silent_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace sv
