/*
 * Turns the signals of a QTcpSocket into the connected, lineReceived and disconnected callbacks of
 * Events, without waiting on the network. The constructor wires the signals once, and since the
 * callbacks are looked up when a signal fires, setEvents can supply them afterwards. On
 * lineReceived the receiver fetches the text with receiveLine, which gives nothing until a whole
 * line has arrived.
 */
#include "cddb/gui/CddbTcpSocket.h"

#include <charconv>

#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr uint16_t kCddbpPort = 8880;
// A server line longer than this is no reply of the protocol.
constexpr qint64 kLongestLine = 64 * 1024;

}  // namespace

CddbTcpSocket::CddbTcpSocket() {
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
        // One signal can stand for several lines, so a receiver has to call receiveLine until it
        // gives nothing.
        if (socket_.canReadLine() && events_.lineReceived)
            events_.lineReceived();
        else if (socket_.bytesAvailable() > kLongestLine)
            socket_.abort();
    });
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] {
        if (events_.connected)
            events_.connected();
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
        if (events_.disconnected)
            events_.disconnected();
    });
}

void CddbTcpSocket::setEvents(Events events) {
    events_ = std::move(events);
}

void CddbTcpSocket::connectAsync(const std::string& host, const std::string& port) {
    // The whole text has to be a number from 1 to 65535: "8880x" is not read to its end and
    // "70000" is out of range, so both lead to kCddbpPort.
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    const bool valid =
        error == std::errc() && end == port.data() + port.size() && number > 0 && number < 65536;
    socket_.abort();
    socket_.connectToHost(platform::toQString(host), valid ? static_cast<uint16_t>(number) : kCddbpPort);
}

int CddbTcpSocket::sendStr(const std::string& text) {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return -1;
    const qint64 written = socket_.write(text.data(), static_cast<qint64>(text.size()));
    return written < 0 ? -1 : static_cast<int>(written);
}

std::optional<std::string> CddbTcpSocket::receiveLine() {
    if (!socket_.canReadLine())
        return std::nullopt;
    std::string line = socket_.readLine(kLongestLine).toStdString();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

void CddbTcpSocket::close() {
    socket_.close();
}

}  // namespace sv
