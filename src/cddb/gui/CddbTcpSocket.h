#pragma once
// The CD-database line protocol's connection over the desktop's TCP socket.
#include <QTcpSocket>

#include "cddb/CddbSocket.h"

namespace sv {

class CddbTcpSocket : public CddbSocket {
  public:
    CddbTcpSocket();

    void setEvents(Events events) override;
    // A port that is no number is the protocol's own, 8880.
    void connectAsync(const std::string& host, const std::string& port) override;
    int sendStr(const std::string& text) override;
    std::optional<std::string> receiveLine() override;
    void close() override;

  private:
    QTcpSocket socket_;
    Events events_;
};

}  // namespace sv
