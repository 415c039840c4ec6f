#pragma once
// A small assistive client, as a screen reader is: it tells the desktop that
// a screen reader runs (so that every program started afterwards switches its
// accessibility on), registers for the programs' events with the
// accessibility registry, finds a window's grid and its column headers
// through the accessibility interface and reads cells when asked.
//
// It runs in a process of its own: the benchmark's program started again
// with ClientArgument (a benchmark's main hands that over to
// RunAssistiveClient). The window's process drives it through AssistiveClient,
// one line a command and one line an answer:
//   "find"   -> "found rows=R columns=C headers=H" (the largest grid of the
//               program that registered, its column headers read and the
//               first row's cells), or "lost" when none shows within a minute;
//   "read N" -> "read N" once N cells, row after row, were read by name.
// The client ends when its input closes.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "WindowRuns.h"

namespace bench {

inline constexpr char ClientArgument[] = "--assistive-client";

namespace a11y {

// What a screen reader listens to.
inline const char* const ScreenReaderEvents[] = {
    "object:children-changed",
    "object:property-change",
    "object:state-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:row-reordered",
    "object:column-reordered",
    "object:value-changed",
    "window:activate",
    "window:deactivate",
    "window:create",
    "window:destroy",
    "focus:",
};

inline const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
inline const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString TableInterface = QStringLiteral("org.a11y.atspi.Table");
inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// No answer of a program keeps the client waiting longer.
constexpr int CallMilliseconds = 120'000;

// An accessible object of some program on the accessibility bus.
struct Node {
    QString service;
    QString path;
};

inline QDBusMessage Call(const QDBusConnection& bus, const Node& node, const QString& interface,
                         const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, CallMilliseconds);
}

inline QVariant Property(const QDBusConnection& bus, const Node& node, const QString& interface,
                         const QString& name) {
    const QDBusMessage reply = Call(bus, node, PropertiesInterface, QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

inline Node ReadNode(const QDBusArgument& argument) {
    Node node;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> node.service >> path;
    argument.endStructure();
    node.path = path.path();
    return node;
}

// A reference to one object, as the table's methods answer.
inline std::optional<Node> NodeAnswer(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return ReadNode(reply.arguments().front().value<QDBusArgument>());
}

inline std::vector<Node> Children(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = Call(bus, node, AccessibleInterface, QStringLiteral("GetChildren"));
    std::vector<Node> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) children.push_back(ReadNode(list));
    list.endArray();
    return children;
}

inline QString Name(const QDBusConnection& bus, const Node& node) {
    return Property(bus, node, AccessibleInterface, QStringLiteral("Name")).toString();
}

struct Grid {
    Node table;
    int rows = 0;
    int columns = 0;
};

// The grid with the most rows among every program's windows. A table's cells
// are never walked as children: a screen reader reaches them through the
// table, a few at a time.
inline std::optional<Grid> LargestGrid(const QDBusConnection& bus) {
    std::optional<Grid> largest;
    std::deque<Node> waiting;
    for (const Node& program : Children(bus, {RegistryService, RootPath})) waiting.push_back(program);
    while (!waiting.empty()) {
        const Node node = waiting.front();
        waiting.pop_front();
        const QDBusMessage reply = Call(bus, node, AccessibleInterface, QStringLiteral("GetInterfaces"));
        if (reply.arguments().value(0).toStringList().contains(TableInterface)) {
            const Grid grid{node, Property(bus, node, TableInterface, QStringLiteral("NRows")).toInt(),
                            Property(bus, node, TableInterface, QStringLiteral("NColumns")).toInt()};
            if (!largest || grid.rows > largest->rows)
                largest = grid;
            continue;
        }
        for (const Node& child : Children(bus, node)) waiting.push_back(child);
    }
    return largest;
}

inline std::optional<Node> Cell(const QDBusConnection& bus, const Grid& grid, int row, int column) {
    return NodeAnswer(
        Call(bus, grid.table, TableInterface, QStringLiteral("GetAccessibleAt"), {row, column}));
}

// Finds the grid, reads its column headers and its first row as a screen
// reader does on reaching it.
inline std::string Find(const QDBusConnection& bus, std::optional<Grid>& found) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(found = LargestGrid(bus)) || found->rows == 0) {
        if (std::chrono::steady_clock::now() > until)
            return "lost";
        QThread::msleep(100);
    }
    int headers = 0;
    for (int column = 0; column < found->columns; ++column) {
        const auto header =
            NodeAnswer(Call(bus, found->table, TableInterface, QStringLiteral("GetColumnHeader"), {column}));
        headers += header && !Name(bus, *header).isEmpty();
        if (const auto cell = Cell(bus, *found, 0, column))
            Name(bus, *cell);
    }
    return "found rows=" + std::to_string(found->rows) + " columns=" + std::to_string(found->columns) +
           " headers=" + std::to_string(headers);
}

inline std::string Read(const QDBusConnection& bus, const std::optional<Grid>& grid, int count) {
    if (!grid || grid->columns == 0)
        return "read 0";
    int read = 0;
    for (int row = 0; row < grid->rows && read < count; ++row)
        for (int column = 0; column < grid->columns && read < count; ++column)
            if (const auto cell = Cell(bus, *grid, row, column)) {
                Name(bus, *cell);
                ++read;
            }
    return "read " + std::to_string(read);
}

}  // namespace a11y

// The client's own main.
inline int RunAssistiveClient(int argc, char** argv) {
    using namespace a11y;
    QCoreApplication app(argc, argv);
    const QDBusConnection session = QDBusConnection::sessionBus();
    const Node desktop{QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")};
    for (const char* flag : {"IsEnabled", "ScreenReaderEnabled"})
        Call(session, desktop, PropertiesInterface, QStringLiteral("Set"),
             {QStringLiteral("org.a11y.Status"), QString::fromLatin1(flag),
              QVariant::fromValue(QDBusVariant(true))});
    const QString address =
        Call(session, desktop, QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"))
            .arguments()
            .value(0)
            .toString();
    const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        std::printf("no accessibility bus\n");
        return 1;
    }
    const Node registry{RegistryService, QStringLiteral("/org/a11y/atspi/registry")};
    for (const char* event : ScreenReaderEvents)
        Call(bus, registry, QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
             {QString::fromLatin1(event)});
    // The events come to this client, which takes them from the bus as they come.
    bus.interface()->call(QStringLiteral("AddMatch"),
                          QStringLiteral("type='signal',path_namespace='/org/a11y'"));
    std::printf("listening\n");
    std::fflush(stdout);

    std::optional<Grid> grid;
    std::string input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            commands.setEnabled(false);
            app.quit();
            return;
        }
        input.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
            const std::string command = input.substr(0, end);
            input.erase(0, end + 1);
            const std::string answer = command == "find" ? Find(bus, grid)
                                       : command.rfind("read ", 0) == 0
                                           ? Read(bus, grid, std::stoi(command.substr(5)))
                                           : "unknown " + command;
            std::printf("%s\n", answer.c_str());
            std::fflush(stdout);
        }
    });
    return app.exec();
}

// Waits, handling the application's events, until its accessibility bridge
// is up, as it comes once the application has asked the desktop's
// accessibility bus; false when it is not up within ten seconds.
inline bool WaitForAccessibility() {
    for (int wait = 0; wait < 100 && !QAccessible::isActive(); ++wait) {
        QCoreApplication::processEvents();
        ::usleep(100'000);
    }
    return QAccessible::isActive();
}

// The window's side: starts the client and asks it; the window's events go
// on while the client works, so that the window answers it.
class AssistiveClient {
  public:
    // Starts `program` (the benchmark itself) as the client and waits until
    // it listens; start it before the window's application, as a screen
    // reader runs before the programs it reads.
    explicit AssistiveClient(const std::string& program = ThisProgram()) {
        int toClient[2];
        int fromClient[2];
        if (::pipe(toClient) != 0 || ::pipe(fromClient) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toClient[0], STDIN_FILENO);
            ::dup2(fromClient[1], STDOUT_FILENO);
            for (const int end : {toClient[0], toClient[1], fromClient[0], fromClient[1]}) ::close(end);
            ::execl(program.c_str(), program.c_str(), ClientArgument, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toClient[0]);
        ::close(fromClient[1]);
        to_ = toClient[1];
        from_ = fromClient[0];
        listening_ = pid_ > 0 && Answer() == "listening";
    }

    ~AssistiveClient() {
        if (to_ >= 0)
            ::close(to_);
        if (from_ >= 0)
            ::close(from_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

    AssistiveClient(const AssistiveClient&) = delete;
    AssistiveClient& operator=(const AssistiveClient&) = delete;

    bool listening() const { return listening_; }

    // Sends a command and returns the client's answer.
    std::string Ask(const std::string& command) {
        const std::string line = command + "\n";
        if (::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {};
        return Answer();
    }

  private:
    // The next line from the client. With an application running, its events
    // are handled meanwhile, and the client's answer wakes it.
    std::string Answer() {
        std::optional<QSocketNotifier> wake;
        if (QCoreApplication::instance())
            wake.emplace(from_, QSocketNotifier::Read);
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < until) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                const std::string answer = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return answer;
            }
            pollfd ready{from_, POLLIN, 0};
            if (::poll(&ready, 1, wake ? 0 : 100) > 0) {
                char chunk[256];
                const ssize_t got = ::read(from_, chunk, sizeof chunk);
                if (got <= 0)
                    return {};
                buffer_.append(chunk, static_cast<std::size_t>(got));
            } else if (wake) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        return {};
    }

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string buffer_;
    bool listening_ = false;
};

}  // namespace bench
