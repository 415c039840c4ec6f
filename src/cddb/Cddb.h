#pragma once
// The CD-database client component: the drives and the disc in the chosen one,
// its freedb disc id, one disc's entry as a record and as lines, the matches of
// the last query and the server settings. It reports through its events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cddb/CdDrives.h"
#include "cddb/CddbTransport.h"
#include "cddb/Xmcd.h"
#include "platform/CdRom.h"

namespace sv {

enum class TServerType : uint8_t { CDDBP = 0, HTTP = 1 };
enum class TSubmissionType : uint8_t { TEST = 0, SUBMIT = 1 };
enum class TLocalCDDBType : uint8_t { lctWIN = 0, lctUNIX = 1 };

constexpr int kMaxMatches = 100;
constexpr int kMaxServers = 100;

// One server match per text: category, disc id and disc title; empty after the last.
using TMatchArray = std::array<std::string, kMaxMatches>;

struct TLocation {
    std::string Latitude;
    std::string Longitude;
    std::string Description;
};

struct TServer {
    std::string Address;
    std::string AdditionalAddr;
    TServerType ServerType = TServerType::CDDBP;
    int32_t Port = 0;
    TLocation Location;
};

using TServerArray = std::array<TServer, kMaxServers>;

class TCddb;
using TStatusEvent = std::function<void(TCddb& sender, const std::string& status)>;
// The handler may set rightOne (0 on entry) to the index of the match to use, or -1 for none.
using TMatchEvent = std::function<void(TCddb& sender, TMatchArray& matches, int32_t& rightOne)>;

// Where the component stands in a conversation with a server.
enum CddbState : int32_t {
    csIdle = -1,
    csMatchChosen = 3,
    csMatchesReceived = 4,
    csNoMatch = 5,
    csQuerySent = 6,
    csReadSent = 11,
    csEntryRead = 12,
    csReadFailed = 13,
    csRequestFailed = 16,
};

class TCddb {
  public:
    // Lists the drives and reads the TOC of the first one when drives can be reached.
    explicit TCddb(platform::CdDriveAccess& drives = platform::systemCdDrives(),
                   std::unique_ptr<CddbTransport> transport = nullptr);
    TCddb(const TCddb&) = delete;
    TCddb& operator=(const TCddb&) = delete;

    // Drives and disc. A failure is reported through OnStatusMessage and gives false.
    bool ChangeActiveDrive(uint8_t index);
    bool ChangeActiveDrive(const std::string& driveName);
    bool RefreshDrives();
    uint8_t GetActiveDrive() const { return CdRoms.ActiveDrive; }
    // The active drive's name; empty when drives cannot be reached.
    std::string GetActiveDriveLetter();
    TCDInfo& GetCDInfo() { return CDInfo; }
    void SetCDInfo(const TCDInfo& info) { CDInfo = info; }

    // Entry lines 0 to 1023; other indices throw std::out_of_range.
    const std::string& GetEntryLine(int index) const;
    void SetEntryLine(int index, std::string line);
    // Parses Entry into CDInfo, keeping the category and the disc id of the
    // disc in the drive; the result of ParseCDDBString.
    int ParseEntry();
    // Builds Entry from CDInfo; the result of CreateCDDBString.
    int FormEntry();

    // Servers 0 to 99; other indices throw std::out_of_range.
    TServer& GetServerByIndex(int index);
    void SetServerByIndex(int index, const TServer& server);

    TLocalCDDBType GetLocalCDDBType() const;
    void SetLocalCDDBType(TLocalCDDBType type);
    const std::string& NoteToUser() const { return noteToUser_; }
    // Keeps at most 70 characters.
    void SetNoteToUser(const std::string& note);

    // Stops the running HTTP request, if any.
    void http_Abort();

    // Properties.
    bool InternalTOCRetrieve = false;
    TCDInterface CDInterface = cdiAutoDetect;
    std::string LocalCDDBPath = "./";
    TStatusEvent OnStatusMessage;
    TStatusEvent OnDataExchange;
    TMatchEvent OnMatch;
    std::string EmailUser;
    std::string EmailSubmit = "freedb-submit@freedb.org";
    std::string EmailTestSubmit = "test-submit@freedb.org";
    std::string ServerAddr = "gnudb.gnudb.org";
    std::string ServerAdditionalAddr = "/~cddb/cddb.cgi";
    std::string ServerPort;
    TServerType ServerType = TServerType::CDDBP;
    std::string ServerLatitude;
    std::string ServerLongitude;
    std::string ServerDescription;
    std::string ProxyAddress;
    std::string ProxyPort = "80";
    std::string ProxyUsername;
    std::string ProxyPassword;
    TSubmissionType SubmissionType = TSubmissionType::TEST;
    std::string MailServerAddress;
    std::string MailServerPort = "smtp";
    std::string ClientName = "Sonvela";
    std::string ClientVersion = "0.1";
    std::string ClientComments;

    // State shared with the CD-database dialog.
    int32_t State = csIdle;
    bool LoggedIn = false;
    TCdRoms CdRoms;
    TCDInfo CDInfo;
    TMatchArray Matches;
    TEntryArray Entry;
    TServerArray Servers;

  private:
    void report(const std::string& status);
    // The "submitted via" text of entries built here.
    std::string versionText() const;

    platform::CdDriveAccess& drives_;
    std::unique_ptr<CddbTransport> transport_;
    std::string noteToUser_ = "Submitted with Sonvela";
    uint8_t windowsLayout_ = 0;  // stored as the layout flag: 1 lctWIN, 0 lctUNIX
};

}  // namespace sv
