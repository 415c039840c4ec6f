#pragma once
// The CD-database component's requests over the desktop's HTTP client.
#include <chrono>

#include "cddb/CddbTransport.h"
#include "platform/gui/Http.h"

namespace sv {

class CddbHttpTransport : public CddbTransport {
  public:
    explicit CddbHttpTransport(std::chrono::milliseconds timeout = platform::Http::kDefaultTimeout);

    // Throws CddbTransportError while a request runs or for a proxy port that
    // is no number from 1 to 65535.
    void getAsync(const std::string& url, const HttpProxySettings& proxy, RequestDone done) override;
    void postAsync(const std::string& url, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers,
                   const HttpProxySettings& proxy, RequestDone done) override;
    void abort() override;

  private:
    platform::Http http_;
};

}  // namespace sv
