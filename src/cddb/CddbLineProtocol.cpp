// TCddb's conversation with a server over TCP in the line protocol, and the
// server list, which also arrives over HTTP.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "cddb/Cddb.h"
#include "cddb/CddbDialogLogic.h"
#include "cddb/CddbText.h"
#include "cddb/DiscId.h"

namespace sv {

namespace {

constexpr char kSendFailed[] = "CDDB Component Internal Error: TWSocket.SendStr failed";
constexpr char kNotConnected[] = "Not connected";
constexpr char kConnectionClosed[] = "Connection closed";
constexpr char kClosingConnection[] = "Closing connection";
// The longest site line ParseSites takes apart; a longer one is skipped whole and not cut.
constexpr size_t kLongestSiteLine = 1023;

constexpr uint16_t kOkReady = rcOk | rcReady;                                  // 272
constexpr uint16_t kOkMoreOutput = rcOk | rcMoreOutput;                        // 144
constexpr uint16_t kCannotPerformReady = rcCannotPerform | rcReady;            // 258
constexpr uint16_t kErrorReady = rcError | rcReady;                            // 257
constexpr uint16_t kRefusedClosing = rcCannotPerform | rcConnectionWillClose;  // 34

std::string_view codeOf(std::string_view line) {
    return line.substr(0, std::min<size_t>(3, line.size()));
}

// As with toupper, std::tolower is defined only for values of unsigned char, hence the parameter
// type of the lambda.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

// Only starts the connection. For an HTTP server or without a socket it does nothing and gives no
// sign of it, so callers learn the result from State later.
void TCddb::Connect() {
    if (ServerType != TServerType::CDDBP || !socket_)
        return;
    socket_->connectAsync(ServerAddr, ServerPort);
}

// Returns the number of bytes in the line with its CR LF, or -1 when it could not be sent. "sites"
// gives 5 + 2 = 7.
int TCddb::sendCommand(const std::string& command, int32_t sentState) {
    const std::string line = command + "\r\n";
    if (!socket_ || socket_->sendStr(line) < 0) {
        report(kSendFailed);
        return -1;
    }
    if (OnDataExchange)
        OnDataExchange(*this, line);
    // State decides which parser gets the answer, so it changes only once the socket has taken the
    // line. The socket's events never arrive from inside a call, so the answer cannot come before
    // this.
    State = sentState;
    return static_cast<int>(line.size());
}

// A State below zero counts as not connected. The refusal is reported here, so callers just return
// -1.
bool TCddb::requireConnection() {
    if (State >= 0)
        return true;
    report(kNotConnected);
    return false;
}

// The connection is tested first, so that a missing one gives "Not connected" alone and not a
// second message about the login.
bool TCddb::requireLogin() {
    if (!requireConnection())
        return false;
    if (LoggedIn)
        return true;
    report("Not logged in");
    return false;
}

// The hello names the user and this client. ParseHello handles the answer and sets LoggedIn,
// without which Query and Read refuse to send.
int TCddb::SendHello() {
    if (State < 0)
        Connect();
    // The address goes into a command line: no line break may end it early.
    const int result = sendCommand("cddb hello " + WithoutLineBreaks(SplitEmailUser(EmailUser)) + " " +
                                       WithoutLineBreaks(ClientName) + " " + WithoutLineBreaks(ClientVersion),
                                   csHelloSent);
    if (result >= 0)
        report("Sending hello");
    return result;
}

// Unlike the other commands, a failed send here also changes State, to csNoSites, the same state a
// server without site information leads to.
int TCddb::GetSites() {
    if (State < 0)
        Connect();
    const int result = sendCommand("sites", csSitesSent);
    if (result < 0)
        State = csNoSites;
    else
        report("Getting sites");
    return result;
}

int TCddb::Proto() {
    if (!requireConnection())
        return -1;
    const int result = sendCommand("proto 5", csProtoSent);
    if (result >= 0)
        report("Setting protocol level");
    return result;
}

// Needs a login and a disc. The answer comes line by line to ParseQuery, which picks the match
// that Read then asks for.
int TCddb::Query() {
    if (!requireLogin())
        return -1;
    const auto command = BuildQueryArguments(CDInfo.Toc);
    if (!command) {
        report("No CD in CD/DVD drive!");
        return -1;
    }
    // The command goes out as plain text; only the HTTP way has to encode it.
    const int result = sendCommand(*command, csQuerySent);
    if (result >= 0)
        report("Querying CD");
    return result;
}

int TCddb::Read() {
    if (!requireLogin())
        return -1;
    if (State == csNoMatch) {
        report("Can't perform a CDDB READ without a successful CDDB QUERY!");
        return -1;
    }
    // For an exact match chooseMatch stores the id in upper case, and this command sends it in
    // lower case. The line breaks are removed because a CR LF inside a value would end the command
    // and start another.
    const int result = sendCommand("cddb read " + WithoutLineBreaks(CDInfo.Category) + " " +
                                       lowerCase(TrimBlanks(WithoutLineBreaks(CDInfo.DiscID))),
                                   csReadSent);
    if (result >= 0)
        report("Reading CD info");
    return result;
}

// After this the next received line, whatever it says, ends the conversation in
// SocketDataAvailable.
int TCddb::Quit() {
    if (!requireConnection())
        return -1;
    const int result = sendCommand("quit", csQuitSent);
    if (result >= 0) {
        report("Quitting");
        report(kClosingConnection);
    }
    return result;
}

// The state csConnected sends the next line to ParseSignOnBanner, as the server speaks first after
// a connection.
void TCddb::IsConnected() {
    State = csConnected;
}

// The old State is kept for the comparison: if the conversation had already ended in csIdle, by a
// refusal or an answered quit, the close that follows is not reported again.
void TCddb::IsDisconnected() {
    const int32_t previous = State;
    State = csIdle;
    if (previous != csIdle)
        report(kConnectionClosed);
}

// One event may stand for several waiting lines, so the loop reads until the socket has none left.
void TCddb::SocketDataAvailable() {
    while (socket_) {
        const auto received = socket_->receiveLine();
        if (!received)
            return;
        const std::string line(TrimBlanks(*received));
        if (OnDataExchange)
            OnDataExchange(*this, line);
        // State is read anew for each line, because the parser of one line may change who gets the
        // next. After the "." of a match list, for example, a further line no longer goes to
        // ParseQuery.
        switch (State) {
            case csConnected:
                ParseSignOnBanner(line);
                break;
            case csHelloSent:
                ParseHello(line);
                break;
            case csQuerySent:
                ParseQuery(line);
                break;
            case csSitesSent:
                ParseSites(line);
                break;
            case csProtoSent:
                ParseProto(line);
                break;
            case csReadSent:
                ParseRead(line);
                break;
            case csQuitSent:
                report(kConnectionClosed);
                State = csIdle;
                break;
            // Lines that no command is waiting for still go to Parse, since they may say that the
            // server ends the connection, as 530 does.
            default:
                Parse(line);
                break;
        }
    }
}

// The banner decides between csReadWrite and csReadOnly, or ends in csIdle when the server turns
// the client away.
uint16_t TCddb::ParseSignOnBanner(const std::string& line) {
    const std::string_view code = codeOf(line);
    if (code == "200" || code == "201") {
        // A new connection starts without a login, whatever an earlier one had; SendHello has to
        // come before Query or Read.
        LoggedIn = false;
        State = code == "200" ? csReadWrite : csReadOnly;
        report(code == "200" ? "OK, read/write allowed" : "OK, read only");
        return kOkReady;
    }
    if (code == "432" || code == "433" || code == "434") {
        State = csIdle;
        LoggedIn = false;
        report(code == "432"   ? "No connections allowed: permission denied"
               : code == "433" ? "No connections allowed: X users allowed, Y currently active"
                               : "No connections allowed: system load too high");
        return kRefusedClosing;
    }
    return Parse(line);
}

// Code 402 means that the handshake was made before, so it counts as a login, although the
// returned class is the one for a command that cannot be performed.
uint16_t TCddb::ParseHello(const std::string& line) {
    const std::string_view code = codeOf(line);
    if (code == "200" || code == "402") {
        State = csLoggedIn;
        LoggedIn = true;
        report(code == "200" ? "Handshake successful" : "Already shook hands");
        return code == "200" ? kOkReady : kCannotPerformReady;
    }
    if (code == "431") {
        State = csIdle;
        LoggedIn = false;
        report("Handshake not successful, closing connection");
        return kRefusedClosing;
    }
    return Parse(line);
}

// Code 502 says that the wanted level is already in force, so State becomes csProtoSet as after
// 201, while the returned class still carries the error bit.
uint16_t TCddb::ParseProto(const std::string& line) {
    const std::string_view code = codeOf(line);
    if (code == "201") {
        State = csProtoSet;
        report("OK, protocol level now: 5");
        return kOkReady;
    }
    if (code == "501") {
        State = csConnected;
        report("Illegal protocol level");
        return kErrorReady;
    }
    if (code == "502") {
        State = csProtoSet;
        report("Protocol level already 5");
        return kErrorReady;
    }
    return Parse(line);
}

// Serves both the socket and HTTP. The 210 line empties Servers, each complete line fills the
// first free slot, and "." ends the list. Skipped lines return the same class as stored ones, so
// one bad line does not stop the list.
uint16_t TCddb::ParseSites(const std::string& line) {
    if (!line.empty() && line.front() == '.') {
        State = csSitesReceived;
        report("Got sites");
        return kOkReady;
    }
    const std::string_view code = codeOf(line);
    if (code == "210") {
        report("OK, receiving sites");
        Servers.fill({});
        return kOkMoreOutput;
    }
    if (code == "401") {
        report("No site information available");
        State = csNoSites;
        return kCannotPerformReady;
    }
    // host protocol port address latitude longitude description: a line with
    // fewer fields, an overlong one, or one past the hundredth site is skipped.
    if (line.size() > kLongestSiteLine)
        return kOkMoreOutput;
    // The first six fields end at a blank each, and what follows the sixth blank is the
    // description, blanks included. The line "a b c d e f g h" gives the fields a to f and the
    // description "g h".
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < 6) {
        const size_t blank = line.find(' ', start);
        if (blank == std::string::npos)
            return kOkMoreOutput;
        fields.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
    const auto free =
        std::find_if(Servers.begin(), Servers.end(), [](const TServer& s) { return s.Address.empty(); });
    // An empty Address marks a free slot, so a site without a host must not be stored: the next
    // line would overwrite it.
    if (free == Servers.end() || fields[0].empty())
        return kOkMoreOutput;
    free->Address = fields[0];
    // Any protocol name other than "http", in whatever case, is taken as CDDBP.
    free->ServerType = lowerCase(fields[1]) == "http" ? TServerType::HTTP : TServerType::CDDBP;
    // std::atoi gives 0 when the field does not start with a number, so such a site is kept with
    // port 0.
    free->Port = std::atoi(fields[2].c_str());
    free->AdditionalAddr = fields[3];
    free->Location.Latitude = fields[4];
    free->Location.Longitude = fields[5];
    free->Location.Description = line.substr(start);
    return kOkMoreOutput;
}

// The command is a single word with nothing to encode. The reply goes through HttpOnRequestDone to
// ParseSites, the parser the socket uses too.
int TCddb::http_sites() {
    if (ServerType != TServerType::HTTP) {
        report("Selected server not an HTTP server");
        return -1;
    }
    return startRequest(requestUrl("sites"), "Getting sites", csSitesSent);
}

}  // namespace sv
