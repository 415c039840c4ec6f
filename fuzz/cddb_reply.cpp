// A server reply body as the CD-database component receives it over HTTP: the
// same bytes answer a query and then a read. Nothing may throw or crash, and
// the component must end in a settled state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cddb/Cddb.h"

namespace {

class NoDrives : public sv::platform::CdDriveAccess {
  public:
    bool available() const override { return false; }
    std::vector<std::string> listDrives() override { return {}; }
    std::optional<sv::platform::CdDriveIdentity> inquire(const std::string&) override { return std::nullopt; }
    sv::platform::CdTocReading readToc(const std::string&) override { return {}; }
};

// Answers every request with the fuzz input, as the event loop would: later.
class CannedTransport : public sv::CddbTransport {
  public:
    RequestDone pending;
    void getAsync(const std::string&, const sv::HttpProxySettings&, RequestDone done) override {
        pending = std::move(done);
    }
    void postAsync(const std::string&, const std::string&,
                   const std::vector<std::pair<std::string, std::string>>&, const sv::HttpProxySettings&,
                   RequestDone done) override {
        pending = std::move(done);
    }
    void abort() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    NoDrives drives;
    auto owned = std::make_unique<CannedTransport>();
    CannedTransport& transport = *owned;
    sv::TCddb cddb(drives, std::move(owned));
    cddb.ServerType = sv::TServerType::HTTP;
    sv::TCDInfo info;
    info.Toc.TrackCount = 1;
    info.Toc.Tracks[0] = {0, 2, 0, true};
    info.Toc.LeadOut = {3, 0, 0, false};
    cddb.SetCDInfo(info);
    // A handler that picks a match by the input's first byte, in range or not.
    cddb.OnMatch = [&](sv::TCddb&, sv::TMatchArray&, int32_t& rightOne) {
        rightOne = size > 0 ? static_cast<int8_t>(data[0]) : 0;
    };
    for (int (sv::TCddb::*request)() : {&sv::TCddb::http_query, &sv::TCddb::http_read}) {
        if ((cddb.*request)() != 0)
            continue;
        auto done = std::move(transport.pending);
        done({true, 200, "OK", body});
        if (cddb.State == sv::csQuerySent || cddb.State == sv::csReadSent)
            std::abort();
    }
    return 0;
}
