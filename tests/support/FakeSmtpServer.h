/*
 * The constructor opens a loopback listener and hands it to one thread, which plays the server
 * side of a single session and fills the record. A test points its client at the port, lets it
 * send, then asks for the record, which joins the thread first. That join is the only
 * synchronisation, so the record is read only after the thread has finished writing it.
 * Destruction wakes a thread still waiting for a client and joins it.
 */
#pragma once
// A small SMTP server on 127.0.0.1 for tests: it takes one mail on one
// connection, answering every command with success, and records the envelope
// and the message as received after DATA.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace sv::testing {

class FakeSmtpServer {
  public:
    struct Received {
        std::string sender;
        std::vector<std::string> recipients;
        std::string data;  // without the final ".", dot-stuffing undone
    };

    FakeSmtpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays zero, so the system picks a free one and getsockname below reads it back.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, so the thread sees a listening socket. A client may connect before accept
        // runs, because the connection waits in the listen queue.
        thread_ = std::thread([this] { serve(); });
    }
    // The shutdown makes a blocked accept return, without which the join could wait forever when
    // no client came. A session already open must still end by QUIT or by the client closing.
    ~FakeSmtpServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable())
            thread_.join();
    }
    // The thread holds `this`, so the object must stay where it was built.
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    int port() const { return port_; }
    // Waits for the session to end.
    Received received() {
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

    // The temporary server is destroyed on return, leaving a port that was just free and now has
    // no listener, for tests of a refused connection.
    static int closedPort() {
        FakeSmtpServer server;
        return server.port();
    }

  private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        auto say = [client](const std::string& text) {
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
        };
        std::string buffer;
        // Bytes after the line end stay in `buffer` for the next call, since one recv may bring
        // several lines or part of one. False means the client closed or the read failed.
        auto nextLine = [&](std::string& line) {
            for (;;) {
                if (const size_t end = buffer.find("\r\n"); end != std::string::npos) {
                    line = buffer.substr(0, end);
                    buffer.erase(0, end + 2);
                    return true;
                }
                char chunk[4096];
                const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
                if (got <= 0)
                    return false;
                buffer.append(chunk, static_cast<size_t>(got));
            }
        };
        say("220 localhost ESMTP test\r\n");
        std::string line;
        while (nextLine(line)) {
            const std::string command = line.substr(0, 4);
            if (command == "EHLO" || command == "HELO") {
                say("250 localhost\r\n");
            } else if (command == "MAIL") {
                // Keeps all that follows the first colon: "MAIL FROM:<a> SIZE=9" gives "<a>
                // SIZE=9".
                received_.sender = line.substr(line.find(':') + 1);
                say("250 OK\r\n");
            } else if (command == "RCPT") {
                received_.recipients.push_back(line.substr(line.find(':') + 1));
                say("250 OK\r\n");
            } else if (command == "DATA") {
                say("354 Go ahead\r\n");
                // A lone "." ends the message. A line that starts with two dots loses one, so
                // "..x" is stored as ".x", and each line gets its CRLF back.
                while (nextLine(line) && line != ".")
                    received_.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                say("250 OK queued\r\n");
            } else if (command == "QUIT") {
                say("221 Bye\r\n");
                break;
            } else {
                say("502 Not implemented\r\n");
            }
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    Received received_;
};

}  // namespace sv::testing
