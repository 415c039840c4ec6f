#include "ScreenReader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "EventWait.h"
#include "WaitFor.h"

namespace sv::test {

namespace {

const QString BusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
// A program that is busy (a sanitized build on a loaded machine) answers late.
constexpr int AnswerMs = EventWaitMs;

QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, AnswerMs);
}

// A private connection name for each bus this reader opens.
QString ConnectionName(const void* reader, const char* bus) {
    return QStringLiteral("sv-screen-reader-%1-%2")
        .arg(reinterpret_cast<quintptr>(reader))
        .arg(QLatin1String(bus));
}

}  // namespace

ScreenReader::ScreenReader() {
    sessionBus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")});
    QByteArray address;
    while (!address.contains('\n') && sessionBus_.waitForReadyRead(EventWaitMs))
        address += sessionBus_.readAllStandardOutput();
    sessionAddress_ = QString::fromUtf8(address).trimmed();
    if (sessionAddress_.isEmpty()) {
        fault_ = QStringLiteral("no session bus (dbus-daemon)");
        return;
    }
    const QDBusConnection session =
        QDBusConnection::connectToBus(sessionAddress_, ConnectionName(this, "session"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    launcher_.setProcessEnvironment(environment);
    launcher_.start(BusLauncher, {QStringLiteral("--launch-immediately")});
    const QString desktop = QStringLiteral("org.a11y.Bus");
    if (!session.isConnected() ||
        !WaitFor([&] { return session.interface()->isServiceRegistered(desktop).value(); })) {
        fault_ = QStringLiteral("no accessibility bus (at-spi2-core)");
        return;
    }
    // As a screen reader does on starting: every program started afterwards turns its accessibility on.
    for (const char* flag : {"IsEnabled", "ScreenReaderEnabled"})
        Call(session, desktop, QStringLiteral("/org/a11y/bus"),
             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
             {QStringLiteral("org.a11y.Status"), QString::fromLatin1(flag),
              QVariant::fromValue(QDBusVariant(true))});
    const QString busAddress =
        Call(session, desktop, QStringLiteral("/org/a11y/bus"), desktop, QStringLiteral("GetAddress"))
            .arguments()
            .value(0)
            .toString();
    accessibility_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(busAddress, ConnectionName(this, "accessibility")));
    if (!accessibility_->isConnected()) {
        fault_ = QStringLiteral("the accessibility bus took no connection");
        return;
    }
    // A program sends only the events some client registered for.
    for (const char* event : {"focus:", "object:state-changed:focused"})
        Call(*accessibility_, QStringLiteral("org.a11y.atspi.Registry"),
             QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
             QStringLiteral("RegisterEvent"), {QString::fromLatin1(event)});
    accessibility_->connect({}, {}, QStringLiteral("org.a11y.atspi.Event.Object"),
                            QStringLiteral("StateChanged"), this, SLOT(focused(QDBusMessage)));
}

ScreenReader::~ScreenReader() {
    accessibility_.reset();
    QDBusConnection::disconnectFromBus(ConnectionName(this, "accessibility"));
    QDBusConnection::disconnectFromBus(ConnectionName(this, "session"));
    for (QProcess* process : {&launcher_, &sessionBus_}) {
        process->terminate();
        process->waitForFinished(EventWaitMs);
    }
}

void ScreenReader::AddTo(QProcessEnvironment& environment) const {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
}

void ScreenReader::focused(const QDBusMessage& event) {
    const QVariantList arguments = event.arguments();
    if (arguments.value(0).toString() == QLatin1String("focused") && arguments.value(1).toInt() == 1)
        focus_ = {event.service(), event.path()};
}

QString ScreenReader::RoleOf(const Source& object) const {
    return Call(*accessibility_, object.service, object.path, AccessibleInterface,
                QStringLiteral("GetRoleName"))
        .arguments()
        .value(0)
        .toString();
}

QString ScreenReader::NameOf(const Source& object) const {
    return Call(*accessibility_, object.service, object.path,
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {AccessibleInterface, QStringLiteral("Name")})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant()
        .toString();
}

ScreenReader::Source ScreenReader::ParentOf(const Source& object) const {
    const QDBusArgument parent =
        Call(*accessibility_, object.service, object.path, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {AccessibleInterface, QStringLiteral("Parent")})
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant()
            .value<QDBusArgument>();
    Source source;
    QDBusObjectPath path;
    parent.beginStructure();
    parent >> source.service >> path;
    parent.endStructure();
    source.path = path.path();
    return source;
}

ScreenReader::Heard ScreenReader::Hear(const Source& object) const {
    if (object.path.isEmpty())
        return {};
    // The window is the ancestor whose parent is the program itself.
    constexpr int DeepestControl = 64;
    Source window = object;
    for (int depth = 0; depth < DeepestControl; ++depth) {
        const Source parent = ParentOf(window);
        if (parent.path.isEmpty() || parent.path.endsWith(QLatin1String("/root")) ||
            parent.path.endsWith(QLatin1String("/null")))
            break;
        window = parent;
    }
    return {RoleOf(object), NameOf(window)};
}

testing::AssertionResult ScreenReader::WaitForFocusIn(const QString& window, const QStringList& roles) {
    if (!fault_.isEmpty())
        return ::testing::AssertionFailure() << "no screen reader: " << fault_.toStdString();
    QString heardPath;
    Heard heard;
    const bool reached = WaitFor([&] {
        if (focus_.path != heardPath) {
            heardPath = focus_.path;
            heard = Hear(focus_);
        }
        return heard.window == window && (roles.isEmpty() || roles.contains(heard.role));
    });
    if (reached)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the focus never came into the window \"" << window.toStdString() << "\"";
    if (!roles.isEmpty())
        failure << " on a " << roles.join(QStringLiteral(" or ")).toStdString();
    if (heardPath.isEmpty())
        return failure << "; nothing took the focus";
    return failure << "; it is on a " << heard.role.toStdString() << " in \"" << heard.window.toStdString()
                   << "\"";
}

}  // namespace sv::test
