/*
 * Starts a private session bus and accessibility bus, then listens on the latter as an assistive
 * client and asks programs about their controls. The constructor must finish before the tested
 * program starts, with its environment passed through AddTo. From then on data comes two ways:
 * three slots note focus, name and child events in focus_, renamed_ and added_, while blocking
 * calls fetch roles, names, parents and children on demand. The Wait methods join the two by
 * running the event loop, which lets the slots fill that state, and testing it until it fits or
 * time runs out.
 */
#include "ScreenReader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <algorithm>

#include "EventWait.h"
#include "WaitFor.h"

namespace sv::test {

namespace {

// Started by its full path, so on a machine that keeps the launcher elsewhere the constructor ends
// with the at-spi2-core fault.
const QString BusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString TableInterface = QStringLiteral("org.a11y.atspi.Table");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// A program that is busy (a sanitized build on a loaded machine) answers late.
constexpr int AnswerMs = EventWaitMs;

// Blocks without running the event loop, so no slot of the reader runs while an answer is awaited,
// and the lists the slots fill cannot change under a caller that is walking them.
QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, AnswerMs);
}

// A private connection name for each bus this reader opens.
QString ConnectionName(const void* reader, const char* bus) {
    // Qt keeps connections by name for the whole process and hands back the existing one for a
    // name in use. The reader's address keeps two living readers apart, and the destructor can
    // build the same names again.
    return QStringLiteral("sv-screen-reader-%1-%2")
        .arg(reinterpret_cast<quintptr>(reader))
        .arg(QLatin1String(bus));
}

}  // namespace

// Each stage needs the one before it, so the first failure sets fault_ and returns. accessibility_
// stays null when the failure comes before the accessibility bus is reached; the methods that
// query programs need it set.
ScreenReader::ScreenReader() {
    // With --nofork the daemon stays the direct child of this process, so the destructor's
    // terminate reaches it.
    sessionBus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")});
    QByteArray address;
    // The address may arrive in pieces, so reading goes on until the line is complete. The loop
    // also ends when the daemon exits or stays silent for EventWaitMs.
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
    // Without this the launcher would inherit the machine's own session bus and register there
    // instead of on the private one.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    launcher_.setProcessEnvironment(environment);
    launcher_.start(BusLauncher, {QStringLiteral("--launch-immediately")});
    const QString desktop = QStringLiteral("org.a11y.Bus");
    // The connection is tested first because interface() is null on a connection that failed. The
    // launcher takes its name on the bus some time after it starts, hence the wait.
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
    // The accessibility bus is a bus of its own; the session bus only tells its address.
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
    for (const char* event : {"focus:", "object:state-changed:focused",
                              "object:property-change:accessible-name", "object:children-changed"})
        Call(*accessibility_, QStringLiteral("org.a11y.atspi.Registry"),
             QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
             QStringLiteral("RegisterEvent"), {QString::fromLatin1(event)});
    // The empty service and path in these connections match every sender. The slots take the whole
    // message because only it tells which object sent the event.
    const QString events = QStringLiteral("org.a11y.atspi.Event.Object");
    accessibility_->connect({}, {}, events, QStringLiteral("StateChanged"), this,
                            SLOT(focused(QDBusMessage)));
    accessibility_->connect({}, {}, events, QStringLiteral("PropertyChange"), this,
                            SLOT(renamed(QDBusMessage)));
    accessibility_->connect({}, {}, events, QStringLiteral("ChildrenChanged"), this,
                            SLOT(childrenChanged(QDBusMessage)));
}

ScreenReader::~ScreenReader() {
    // A connection closes only when its last reference is gone, so the reader's own copy is
    // dropped before the name is given up.
    accessibility_.reset();
    QDBusConnection::disconnectFromBus(ConnectionName(this, "accessibility"));
    QDBusConnection::disconnectFromBus(ConnectionName(this, "session"));
    // The launcher goes first, while the session bus it is connected to still runs.
    for (QProcess* process : {&launcher_, &sessionBus_}) {
        process->terminate();
        process->waitForFinished(EventWaitMs);
    }
}

void ScreenReader::AddTo(QProcessEnvironment& environment) const {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // An inherited address would take precedence and lead the program to the accessibility bus of
    // the machine's desktop.
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
}

void ScreenReader::focused(const QDBusMessage& event) {
    const QVariantList arguments = event.arguments();
    // Only a gain counts: ("focused", 1) moves focus_, while ("focused", 0) leaves it, so between
    // two controls it still names the last one that had the focus.
    if (arguments.value(0).toString() == QLatin1String("focused") && arguments.value(1).toInt() == 1)
        focus_ = {event.service(), event.path()};
}

void ScreenReader::renamed(const QDBusMessage& event) {
    if (event.arguments().value(0).toString() == QLatin1String("accessible-name"))
        renamed_.push_back({event.service(), event.path()});
}

void ScreenReader::childrenChanged(const QDBusMessage& event) {
    const QVariantList arguments = event.arguments();
    if (arguments.value(0).toString() != QLatin1String("add"))
        return;
    // The child is wrapped twice: argument 3 is a variant, and inside it is the (service, path)
    // structure still to be unpacked. Only the reference is kept here; its window is looked up
    // later by Hear.
    added_.push_back(ReferenceIn(arguments.value(3).value<QDBusVariant>().variant().value<QDBusArgument>()));
}

ScreenReader::Source ScreenReader::ReferenceIn(const QDBusArgument& reference) {
    Source source;
    QDBusObjectPath path;
    // Reading moves the argument's position past this structure, which is how ChildrenOf takes one
    // element after another from the same list.
    reference.beginStructure();
    reference >> source.service >> path;
    reference.endStructure();
    source.path = path.path();
    return source;
}

QString ScreenReader::RoleOf(const Source& object) const {
    return Call(*accessibility_, object.service, object.path, AccessibleInterface,
                QStringLiteral("GetRoleName"))
        .arguments()
        .value(0)
        .toString();
}

// Get answers with a variant around the value, so both layers are taken off. A failed call gives
// an invalid QVariant, which callers see as an empty name or a count of 0.
QVariant ScreenReader::PropertyOf(const Source& object, const QString& interface, const QString& name) const {
    return Call(*accessibility_, object.service, object.path,
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name})
        .arguments()
        .value(0)
        .value<QDBusVariant>()
        .variant();
}

QString ScreenReader::NameOf(const Source& object) const {
    return PropertyOf(object, AccessibleInterface, QStringLiteral("Name")).toString();
}

ScreenReader::Source ScreenReader::ParentOf(const Source& object) const {
    return ReferenceIn(
        PropertyOf(object, AccessibleInterface, QStringLiteral("Parent")).value<QDBusArgument>());
}

std::vector<ScreenReader::Source> ScreenReader::ChildrenOf(const Source& object) const {
    std::vector<Source> children;
    const QDBusArgument list =
        Call(*accessibility_, object.service, object.path, AccessibleInterface, QStringLiteral("GetChildren"))
            .arguments()
            .value(0)
            .value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) children.push_back(ReferenceIn(list));
    list.endArray();
    return children;
}

ScreenReader::Source ScreenReader::TableOfFocus() const {
    // The focus may be on the table itself or on one of its cells; for anything that is not a
    // table, the direct parent is taken as the table.
    return RoleOf(focus_) == QLatin1String("table") ? focus_ : ParentOf(focus_);
}

int ScreenReader::RowsPickedInFocusedTable() const {
    return PropertyOf(TableOfFocus(), TableInterface, QStringLiteral("NSelectedRows")).toInt();
}

QString ScreenReader::ReadCellOfFocusedTable(int row, int column) {
    const Source table = TableOfFocus();
    const Cell cell{row, column,
                    ReferenceIn(Call(*accessibility_, table.service, table.path, TableInterface,
                                     QStringLiteral("GetAccessibleAt"), {row, column})
                                    .arguments()
                                    .value(0)
                                    .value<QDBusArgument>())};
    // The object is kept, not its name, so that WaitForCellRenamed can match later events to it
    // and ask for the name afresh.
    read_.push_back(cell);
    return NameOf(cell.object);
}

testing::AssertionResult ScreenReader::WaitForCellRenamed(int row, int column, const QString& name) {
    // The cell must have been read before through ReadCellOfFocusedTable. If the same position was
    // read more than once, the first reading decides which object is watched.
    const auto cell = std::find_if(read_.begin(), read_.end(), [&](const Cell& read) {
        return read.row == row && read.column == column;
    });
    if (cell == read_.end())
        return ::testing::AssertionFailure() << "the cell was never read";
    const Source object = cell->object;
    // Both are needed: a cell that already reads the right name still fails if its program sent no
    // event. renamed_ is never emptied, so an event that came before this call counts too.
    if (WaitFor([&] {
            return std::find(renamed_.begin(), renamed_.end(), object) != renamed_.end() &&
                   NameOf(object) == name;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the cell reads \"" << NameOf(object).toStdString() << "\"; "
           << (std::find(renamed_.begin(), renamed_.end(), object) != renamed_.end()
                   ? "the reader was told of a new name"
                   : "the reader was told of no new name");
}

QStringList ScreenReader::ItemsOfPopupMenus() const {
    QStringList items;
    // The registry's root has the running programs as children, their children are the top-level
    // windows, and the children of a pop-up menu are its items.
    for (const Source& program : ChildrenOf({QStringLiteral("org.a11y.atspi.Registry"), RootPath}))
        for (const Source& window : ChildrenOf(program))
            if (RoleOf(window) == QLatin1String("popup menu"))
                for (const Source& item : ChildrenOf(window)) items << NameOf(item);
    return items;
}

testing::AssertionResult ScreenReader::WaitForChildAddedTo(const QString& window) {
    // Kept outside the predicate so that each announcement is looked up once per wait: after three
    // that do not match, the next ask starts at added_[3]. Every new wait starts at 0 again, so
    // earlier announcements count.
    size_t heard = 0;
    if (WaitFor([&] {
            for (; heard < added_.size(); ++heard)
                if (Hear(added_[heard]).window == window)
                    return true;
            return false;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window \"" << window.toStdString() << "\" told of no new child";
}

testing::AssertionResult ScreenReader::WaitForFocusOn(const QString& name) {
    if (!fault_.isEmpty())
        return ::testing::AssertionFailure() << "no screen reader: " << fault_.toStdString();
    QString heard;
    // The name is asked for anew each time, so a focused control that is renamed to `name` also
    // ends the wait.
    if (WaitFor([&] {
            heard = focus_.path.isEmpty() ? QString() : NameOf(focus_);
            return heard == name;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus never came on \"" << name.toStdString()
                                         << "\"; it is on \"" << heard.toStdString() << "\"";
}

ScreenReader::Heard ScreenReader::Hear(const Source& object) const {
    if (object.path.isEmpty())
        return {};
    // The window is the ancestor whose parent is the program itself.
    constexpr int DeepestControl = 64;
    // From a cell the walk goes to its table and on to the window, whose parent path ends in
    // "/root", so it stops there with the window in hand. An object directly below the program is
    // its own window.
    Source window = object;
    // The bound ends the walk even if parents refer to each other in a circle; each step costs a
    // blocking call.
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
        // Hear makes several calls, so it runs only when the focus path has changed. Role and
        // title are therefore those found when the focus arrived; a title changed later under the
        // same focus is not noticed in this wait.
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
    // An empty path means that no focus event had arrived by the last check, so there is no role
    // or window to report.
    if (heardPath.isEmpty())
        return failure << "; nothing took the focus";
    return failure << "; it is on a " << heard.role.toStdString() << " in \"" << heard.window.toStdString()
                   << "\"";
}

}  // namespace sv::test
