#pragma once
// The CD-database client component: the drives and the disc in the chosen one,
// its freedb disc id, one disc's entry as a record and as lines, the matches of
// the last query and the server settings. It reports through its events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cddb/CdDrives.h"
#include "cddb/CddbMail.h"
#include "cddb/CddbSocket.h"
#include "cddb/CddbTransport.h"
#include "cddb/LocalDiscDatabase.h"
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

// Reply classes: the first digit of a reply code gives one of the low bits,
// the second digit one of the high ones.
enum CddbReplyClass : uint16_t {
    rcError = 0x01,          // 5xx
    rcCannotPerform = 0x02,  // 4xx
    rcInformative = 0x04,    // 1xx
    rcOkSoFar = 0x08,        // 3xx
    rcOk = 0x10,             // 2xx
    rcConnectionWillClose = 0x20,
    rcMoreInput = 0x40,
    rcMoreOutput = 0x80,
    rcReady = 0x100,
};

// Where the component stands in a conversation with a server.
enum CddbState : int32_t {
    csIdle = -1,
    csConnected = 0,
    csHelloSent = 1,
    csLoggedIn = 2,
    csMatchChosen = 3,
    csMatchesReceived = 4,
    csNoMatch = 5,
    csQuerySent = 6,
    csSitesSent = 7,
    csSitesReceived = 8,
    csProtoSent = 9,
    csProtoSet = 10,
    csReadSent = 11,
    csEntryRead = 12,
    csReadFailed = 13,
    csSubmitting = 14,
    csQuitSent = 15,
    csRequestFailed = 16,
    csReadOnly = 17,
    csReadWrite = 18,
    csNoSites = 19,
    csMailing = 20,
    csMailFailed = 21,
    csSubmitted = 22,
    csSubmitRefused = 23,
};

class TCddb {
  public:
    // Lists the drives and reads the TOC of the first one when drives can be reached.
    explicit TCddb(platform::CdDriveAccess& drives = platform::systemCdDrives(),
                   std::unique_ptr<CddbTransport> transport = nullptr,
                   std::unique_ptr<CddbSocket> socket = nullptr,
                   std::unique_ptr<CddbMailer> mailer = nullptr);
    TCddb(const TCddb&) = delete;
    TCddb& operator=(const TCddb&) = delete;

    // Drives and disc. A failure is reported through OnStatusMessage and gives false.
    bool ChangeActiveDrive(uint8_t index);
    bool ChangeActiveDrive(const std::string& driveName);
    bool RefreshDrives();
    uint8_t GetActiveDrive() const { return CdRoms.ActiveDrive; }
    // The active drive's name; empty when drives cannot be reached.
    std::string GetActiveDriveLetter();
    void SetCDInfo(const TCDInfo& info) { CDInfo = info; }

    // Entry lines 0 to 1023; other indices throw std::out_of_range.
    const std::string& GetEntryLine(int index) const;
    void SetEntryLine(int index, std::string line);
    // Parses Entry into CDInfo, keeping the category and the disc id of the
    // disc in the drive; the result of ParseCDDBString.
    int ParseEntry();
    // Builds Entry from CDInfo; the result of CreateCDDBString.
    int FormEntry();

    // The local database under LocalCDDBPath in the LocalCDDBType layout; each
    // gives the result of the TLocalCDDB operation and reports what it means.
    // Saving files an entry without a category under "misc" and raises the revision.
    int SaveInfoToLocalCDDB();
    // Reads the entry of CDInfo's category and disc id, then rebuilds Entry from it.
    int ReadInfoFromLocalCDDB();
    void IndexLocalCDDB();
    // Clears `matches` and fills it with the entries matching the disc.
    int FindMatchesFromLocalCDDB(TLocalMatchArray& matches);

    // Servers 0 to 99; other indices throw std::out_of_range.
    TServer& GetServerByIndex(int index);
    void SetServerByIndex(int index, const TServer& server);

    TLocalCDDBType GetLocalCDDBType() const;
    void SetLocalCDDBType(TLocalCDDBType type);
    const std::string& NoteToUser() const { return noteToUser_; }
    // Keeps at most 70 characters.
    void SetNoteToUser(const std::string& note);

    // Queries over HTTP: each starts one GET and gives 0, or -1 (reported) when
    // nothing was sent. The reply arrives later through the events: a query
    // ends in csMatchChosen or csNoMatch, a read in csEntryRead (the entry
    // parsed into CDInfo) or csReadFailed, a failed transfer in csRequestFailed.
    int http_query();
    int http_read();
    // Stops the running HTTP request, if any; it then ends as a failed transfer.
    void http_Abort();
    // An empty address means the system's proxy settings.
    const std::string& http_GetProxyAddress() const { return proxy_.Address; }
    void http_SetProxyAddress(const std::string& address) { proxy_.Address = address; }
    const std::string& http_GetProxyPort() const { return proxy_.Port; }
    void http_SetProxyPort(const std::string& port) { proxy_.Port = port; }
    void http_SetProxyUsername(const std::string& username) { proxy_.Username = username; }
    void http_SetProxyPassword(const std::string& password) { proxy_.Password = password; }

    // The line protocol over TCP (ServerType CDDBP). The component does not
    // chain the steps: its user connects, waits for a banner state (17 or
    // 18), says hello, waits for csLoggedIn, may set the protocol level, then
    // queries, reads and quits. The sends give the socket's result, or -1
    // (reported) when nothing was sent.
    void Connect();
    int SendHello();
    int GetSites();
    int Proto();
    int Query();
    int Read();
    int Quit();
    // The server list over HTTP into Servers; 0 started, -1 not.
    int http_sites();
    // Submits Entry (up to its first blank line) by HTTP POST; 0 started, -1 not.
    int http_submit();
    // Submits the non-empty lines of Entry by mail; always -1, the outcome is reported.
    int smtp_submit();

    // One line of a server reply each; the result is the reply class (bits
    // below). Parse classifies a reply code, ParseQuery and ParseRead follow a
    // query and a read reply. None of them throws.
    uint16_t Parse(const std::string& line);
    uint16_t ParseQuery(const std::string& line);
    uint16_t ParseRead(const std::string& line);
    uint16_t ParseSignOnBanner(const std::string& line);
    uint16_t ParseHello(const std::string& line);
    uint16_t ParseProto(const std::string& line);
    uint16_t ParseSites(const std::string& line);
    void ParseSubmit(const std::string& line);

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
    TSubmissionType SubmissionType = TSubmissionType::TEST;
    std::string MailServerAddress;
    std::string MailServerPort = "smtp";
    std::string ClientName = "Sonvela";
    std::string ClientVersion = "0.1";
    std::string ClientComments;

    // State shared with the CD-database dialog.
    int32_t State = csIdle;
    bool LoggedIn = false;
    // The last request that failed: how its transfer ended (None when it did
    // not start or a server replied with an error status) and why, in the
    // HTTP client's words ("Timed out", "500 Internal Server Error").
    CddbTransferFailure LastFailure = CddbTransferFailure::None;
    std::string LastFailureReason;
    TCdRoms CdRoms;
    TCDInfo CDInfo;
    TMatchArray Matches;
    TEntryArray Entry;
    TServerArray Servers;

  private:
    void report(const std::string& status);
    void SocketDataAvailable();
    void IsConnected();
    void IsDisconnected();
    // Sends one command line; on success sets `sentState` and gives the send result.
    int sendCommand(const std::string& command, int32_t sentState);
    bool requireConnection();
    bool requireLogin();
    void SmtpOnRequestDone(const CddbMailOutcome& outcome);
    int startRequest(const std::string& url, const char* startReport, int32_t sentState);
    std::string requestUrl(const std::string& command) const;
    void HttpOnRequestDone(const CddbTransportReply& reply);
    void reportRequestFailure(const std::string& reason, CddbTransferFailure failure);
    void parseReplyLines(const std::vector<std::string>& lines,
                         uint16_t (TCddb::*parseLine)(const std::string&));
    void chooseMatch(bool exactMatch);
    TLocalCDDB openLocalCDDB();
    // The "submitted via" text of entries built here.
    std::string versionText() const;

    platform::CdDriveAccess& drives_;
    std::unique_ptr<CddbTransport> transport_;
    std::unique_ptr<CddbSocket> socket_;
    std::unique_ptr<CddbMailer> mailer_;
    HttpProxySettings proxy_;
    uint16_t lastReplyClass_ = 0;     // of the last line parsed
    bool matchesDropped_ = false;     // reported once per match list
    bool entryLinesDropped_ = false;  // reported once per entry
    std::string noteToUser_ = "Submitted with Sonvela";
    uint8_t windowsLayout_ = 0;  // stored as the layout flag: 1 lctWIN, 0 lctUNIX
};

}  // namespace sv
