#pragma once
// A small HTTP server on 127.0.0.1 for tests: it records each request and
// answers it with the bytes its handler gives, at once or after a delay, then
// closes the connection.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sv::testing {

class LoopbackHttpServer {
  public:
    struct Request {
        std::string requestLine;  // "GET /path?query HTTP/1.1"
        std::string head;         // the request line and headers as received
        std::string body;
    };
    struct Reply {
        std::string bytes;
        std::chrono::milliseconds delay{0};
    };
    // A delay no test waits out: the client's own time-out or abort is all
    // that can end its request.
    static constexpr std::chrono::milliseconds kNever = std::chrono::hours(24);
    using Handler = std::function<Reply(const Request& request)>;

    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    uint16_t port() const { return server_.serverPort(); }
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port()) + pathAndQuery;
    }

    // A complete reply with Content-Length, closing the connection.
    static std::string response(int status, const std::string& reason, const std::string& body,
                                const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               extraHeaders + "\r\n" + body;
    }

    // A loopback port on which nothing listens any more: connections are refused.
    static uint16_t closedPort() {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        const uint16_t port = server.serverPort();
        server.close();
        return port;
    }

    std::vector<Request> requests;
    // Connections that ended, by the server's reply or by the client going.
    size_t connectionsEnded = 0;

  private:
    static constexpr size_t kMaxRequestSize = 64 * 1024;

    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                ++connectionsEnded;
                socket->deleteLater();
            });
            auto received = std::make_shared<std::string>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                *received += socket->readAll().toStdString();
                if (received->size() > kMaxRequestSize) {
                    socket->abort();
                    return;
                }
                if (auto request = completeRequest(*received)) {
                    received->clear();
                    answer(socket, *request);
                }
            });
        }
    }

    static std::optional<Request> completeRequest(const std::string& received) {
        const size_t headEnd = received.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            return std::nullopt;
        Request request;
        request.head = received.substr(0, headEnd);
        request.requestLine = request.head.substr(0, request.head.find("\r\n"));
        size_t length = 0;
        const QList<QByteArray> lines = QByteArray::fromStdString(request.head).split('\n');
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toULongLong();
        if (received.size() < headEnd + 4 + length)
            return std::nullopt;
        request.body = received.substr(headEnd + 4, length);
        return request;
    }

    void answer(QTcpSocket* socket, const Request& request) {
        requests.push_back(request);
        const Reply reply = handler_(request);
        const auto send = [this, socket, bytes = reply.bytes] {
            socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
            socket->disconnectFromHost();
        };
        if (reply.delay.count() > 0)
            QTimer::singleShot(reply.delay, socket, send);
        else
            send();
    }

    QTcpServer server_;
    Handler handler_;
};

}  // namespace sv::testing
