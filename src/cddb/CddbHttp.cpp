// TCddb's queries over HTTP: the request URLs, the request-done dispatch and
// the parsers of the query and read replies.
#include <algorithm>
#include <cctype>

#include "cddb/Cddb.h"
#include "cddb/CddbText.h"
#include "cddb/DiscId.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

// The failure texts end in a blank because reportRequestFailure appends the reason in double
// quotes.
constexpr char kRequestFailed[] = "CDDB Component Internal Error: THttpCli.GetAsync failed because of error ";
constexpr char kPostFailed[] = "CDDB Component Internal Error: THttpCli.PostAsync failed because of error ";
constexpr char kNotHttpServer[] = "Selected server not an HTTP server";
constexpr char kNoDisc[] = "No CD in CD/DVD drive!";
constexpr char kReadWithoutQuery[] = "Can't perform a CDDB READ without a successful CDDB QUERY!";
constexpr char kNoMatch[] = "No match found";
constexpr char kNoHandshake[] = "No handshake";
constexpr char kDatabaseEntryCorrupt[] = "Database entry is corrupt";
constexpr char kServerError[] = "Server error";
constexpr char kReceivingMatches[] = "OK, receiving matches";
// Our own texts for replies the server should never send.
constexpr char kInvalidReply[] = "Invalid server reply";
constexpr char kIncompleteReply[] = "Incomplete server reply";
constexpr char kMatchesDropped[] = "More than 100 matches: the rest were dropped";
constexpr char kEntryLinesDropped[] = "Entry longer than 1024 lines: the rest was dropped";

// Each reply class joins one bit from the first digit with one from the second, so a caller can
// test either half with a mask, as HttpOnRequestDone does.
constexpr uint16_t kOkReady = rcOk | rcReady;                        // 272
constexpr uint16_t kOkMoreOutput = rcOk | rcMoreOutput;              // 144
constexpr uint16_t kCannotPerformReady = rcCannotPerform | rcReady;  // 258
constexpr uint16_t kErrorReady = rcError | rcReady;                  // 257

// What a reply's first digit says, and the class bit it gives.
constexpr struct {
    // Parse reads this table at the first digit less one, so the rows must stay in the order 1 to
    // 5.
    const char* text;
    uint16_t bit;
} kFirstDigit[] = {
    {"Informative message", rcInformative},
    {"Command OK", rcOk},
    {"Command OK so far", rcOkSoFar},
    {"Command OK, but cannot be performed", rcCannotPerform},
    {"Command unimplemented, incorrect, or program error", rcError},
};

// What a reply's second digit adds.
constexpr struct {
    // This table is read at the second digit itself, starting with 0. Digits 4 to 9 have no row
    // and add neither text nor bit.
    const char* suffix;
    uint16_t bit;
} kSecondDigit[] = {
    {", ready for further commands", rcReady},
    {", more server-to-client output follows", rcMoreOutput},
    {", more client-to-server input follows", rcMoreInput},
    {", connection will close", rcConnectionWillClose},
};

// Compares characters directly, so the result does not depend on the locale and a negative char
// from UTF-8 text is simply no digit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The three-digit code a reply line starts with; -1 when it starts with none.
int replyCode(std::string_view line) {
    // The length is tested first, because the three characters are read without any further check.
    if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]))
        return -1;
    // For "210 OK" this is 2 * 100 + 1 * 10 + 0 = 210.
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

bool isSuccess(int httpStatus) {
    return httpStatus >= 200 && httpStatus <= 299;
}

// An empty string marks a free slot in Matches and Entry, so no separate count is kept. The result
// points into the array itself and is null when the array is full.
template <typename Array>
std::string* firstEmpty(Array& lines) {
    const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& s) { return s.empty(); });
    return it == lines.end() ? nullptr : &*it;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which
// bytes above 127 may have in a plain char.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// The command goes into the URL as given, so callers must pass it encoded already. The "+" signs
// between the hello fields stand for blanks in a query string; a "+" inside a value would add a
// field, which is why each value is encoded by itself.
std::string TCddb::requestUrl(const std::string& command) const {
    return "http://" + ServerAddr + ":" + ServerPort + ServerAdditionalAddr + "?cmd=" + command +
           "&hello=" + EncodeUrlValue(SplitEmailUser(EmailUser)) + "+" + EncodeUrlValue(ClientName) + "+" +
           EncodeUrlValue(ClientVersion) + "&proto=5";
}

// Returns 0 once the request is under way and -1 when it could not start. The matches come later,
// through HttpOnRequestDone and ParseQuery.
int TCddb::http_query() {
    if (ServerType != TServerType::HTTP) {
        report(kNotHttpServer);
        return -1;
    }
    // Without a disc there is no id to ask for.
    const auto command = BuildQueryArguments(CDInfo.Toc);
    if (!command) {
        report(kNoDisc);
        return -1;
    }
    // The whole command is encoded in one go here, whereas http_read encodes its two values
    // separately and writes the "+" signs itself.
    return startRequest(requestUrl(EncodeUrlValue(*command)), "Querying CD", csQuerySent);
}

// Relies on the Category and DiscID that chooseMatch left in CDInfo. A query that ended without a
// choice leaves csNoMatch, and that state is refused before anything is sent.
int TCddb::http_read() {
    if (State == csNoMatch) {
        report(kReadWithoutQuery);
        return -1;
    }
    if (ServerType != TServerType::HTTP) {
        report(kNotHttpServer);
        return -1;
    }
    // Category and id come from the server's match line: encoding leaves real
    // ones (letters and hexadecimal digits) as they are and keeps anything
    // else from changing the request.
    const std::string command = "cddb+read+" + EncodeUrlValue(TrimBlanks(CDInfo.Category)) + "+" +
                                EncodeUrlValue(TrimBlanks(CDInfo.DiscID));
    return startRequest(requestUrl(command), "Reading CD info", csReadSent);
}

void TCddb::http_Abort() {
    if (transport_)
        transport_->abort();
}

// Common start of the GET requests. A missing transport and an exception from getAsync take the
// same way out: csRequestFailed, a report and -1, so no exception derived from std::exception
// leaves this method.
int TCddb::startRequest(const std::string& url, const char* startReport, int32_t sentState) {
    try {
        if (!transport_)
            throw CddbTransportError("No HTTP client");
        report(startReport);
        if (OnDataExchange)
            OnDataExchange(*this, url + "\r\n");
        // The callback holds a bare pointer to this object, which therefore has to exist for as
        // long as the request can still complete.
        transport_->getAsync(url, proxy_,
                             [this](const CddbTransportReply& reply) { HttpOnRequestDone(reply); });
        // HttpOnRequestDone picks its parser by State, and State changes only after getAsync has
        // returned. A reply delivered from inside that call would be handled under the previous
        // state.
        State = sentState;
        return 0;
    } catch (const std::exception& e) {
        // Set before the report, so that reportRequestFailure does not find csSubmitting left from
        // an earlier submission and name a POST.
        State = csRequestFailed;
        reportRequestFailure(e.what(), CddbTransferFailure::None);
        return -1;
    }
}

// Chooses the GET or POST wording by the current State, so a caller dealing with a failed
// submission must leave csSubmitting in place until this has returned.
void TCddb::reportRequestFailure(const std::string& reason, CddbTransferFailure failure) {
    // The failure and its reason are stored before report() is called, so they already belong to
    // this failure when its text goes out.
    LastFailure = failure;
    LastFailureReason = reason;
    report((State == csSubmitting ? kPostFailed : kRequestFailed) + ("\"" + reason + "\""));
}

// Receives the end of each GET and POST request. State tells which request was sent, and so which
// parser gets the lines; the parsers then move State on, and what they left is checked after the
// last line.
void TCddb::HttpOnRequestDone(const CddbTransportReply& reply) {
    // A completed request with status 404 gives the reason "404 " plus the server's phrase and the
    // failure None. A request that did not complete gives the transport's own phrase and failure
    // kind.
    if (!reply.completed || !isSuccess(reply.statusCode)) {
        // An error page is no reply of the database: none of its lines are read.
        reportRequestFailure(reply.completed ? std::to_string(reply.statusCode) + " " + reply.reasonPhrase
                                             : reply.reasonPhrase,
                             reply.completed ? CddbTransferFailure::None : reply.failure);
        // Changed only after the report, which still needs csSubmitting to word a failed POST.
        State = csRequestFailed;
        return;
    }
    // Protocol level 5 replies are ISO-8859-1.
    const auto lines = StreamToLines(platform::latin1ToUtf8(reply.body));
    switch (State) {
        case csQuerySent:
            parseReplyLines(lines, &TCddb::ParseQuery);
            // A reply that chose nothing must not leave an older match to read.
            if (State == csQuerySent) {
                // With csNoMatch in place, http_read and Read refuse to run on the category and id
                // of an earlier disc.
                State = csNoMatch;
                // Error replies have been reported by their parser, so they get no second message.
                // A reply cut off after its "210" line ends with class 144, which has neither bit,
                // and is reported; so is an empty one, whose class stays 0.
                if ((lastReplyClass_ & (rcError | rcCannotPerform)) == 0)
                    report(kIncompleteReply);
            }
            break;
        case csReadSent:
            parseReplyLines(lines, &TCddb::ParseRead);
            // The state csEntryRead is reached only at the closing "." line, so ParseEntry does
            // not run on half an entry. If State is still csReadSent, the reply ended with neither
            // that line nor an error.
            if (State == csEntryRead) {
                ParseEntry();
            } else if (State == csReadSent) {
                State = csReadFailed;
                report(kIncompleteReply);
            }
            break;
        case csSitesSent:
            parseReplyLines(lines, &TCddb::ParseSites);
            break;
        case csSubmitting:
            // ParseSubmit returns no reply class, so these lines do not go through
            // parseReplyLines.
            for (const auto& line : lines) {
                if (OnDataExchange)
                    OnDataExchange(*this, line);
                ParseSubmit(line);
            }
            break;
        default:
            break;
    }
}

// Feeds the lines to one parser in order and keeps only the class of the last one that was not
// empty, which is what HttpOnRequestDone judges a query by.
void TCddb::parseReplyLines(const std::vector<std::string>& lines,
                            uint16_t (TCddb::*parseLine)(const std::string&)) {
    // Cleared first, so that a reply without lines is not judged by the class of the one before.
    lastReplyClass_ = 0;
    for (const auto& line : lines) {
        if (line.empty())
            continue;
        if (OnDataExchange)
            OnDataExchange(*this, line);
        lastReplyClass_ = (this->*parseLine)(line);
    }
}

// The fallback for codes the other parsers do not know. A few codes have a wording of their own;
// for the rest, text and class are put together from the first two digits.
uint16_t TCddb::Parse(const std::string& line) {
    const int code = replyCode(line);
    const int first = code / 100;
    // The range 1 to 5 also guards the index into kFirstDigit below, so codes such as 099 or 600
    // must be turned away here.
    if (code < 0 || first < 1 || first > 5) {
        report(kInvalidReply);
        return kErrorReady;
    }
    switch (code) {
        case 402:
            report(kServerError);
            return kCannotPerformReady;
        case 408:
            report("CGI environment error");
            return kCannotPerformReady;
        case 500:
            report("Command syntax error, command unknown, command unimplemented");
            return kErrorReady;
        case 530:
            LoggedIn = false;
            report("Server error, server timeout");
            return kErrorReady;
        default:
            break;
    }
    std::string text = kFirstDigit[first - 1].text;
    uint16_t replyClass = kFirstDigit[first - 1].bit;
    // Code 230 gives 230 / 10 = 23 and 23 % 10 = 3, hence "Command OK, connection will close" and
    // the class rcOk | rcConnectionWillClose, 16 + 32 = 48.
    const int second = code / 10 % 10;
    if (second < static_cast<int>(std::size(kSecondDigit))) {
        text += kSecondDigit[second].suffix;
        replyClass |= kSecondDigit[second].bit;
    }
    // Once the server says that it closes, the login is gone as well, and a later command needs a
    // new connection and a new hello.
    if (replyClass & rcConnectionWillClose) {
        State = csIdle;
        LoggedIn = false;
    }
    report(text);
    return replyClass;
}

// Handles one line of a query reply, for HTTP and for the socket alike. A list takes several
// calls: 210 or 211 clears Matches, each further line fills a slot, and "." ends the list and
// makes the choice. State stays csQuerySent in between, which keeps the socket's lines coming
// here.
uint16_t TCddb::ParseQuery(const std::string& line) {
    if (line.empty())
        return 0;
    const std::string_view code = std::string_view(line).substr(0, 3);
    if (code == "200") {
        // Set before chooseMatch, which may still take it back to csNoMatch.
        State = csMatchChosen;
        report("Found exact match");
        Matches.fill({});
        matchesDropped_ = false;
        // A bare "200" has only three characters, and substr(4) would throw on it; the minimum
        // turns that into an empty match, which chooseMatch then rejects. Otherwise "200 rock
        // 1a2b3c4d Title" leaves "rock 1a2b3c4d Title".
        Matches[0] = TrimBlanks(std::string_view(line).substr(std::min<size_t>(4, line.size())));
        chooseMatch(true);
        return kOkReady;
    }
    if (code == "210" || code == "211") {
        report(code == "210" ? "Found exact matches" : "Found inexact matches");
        report(kReceivingMatches);
        Matches.fill({});
        matchesDropped_ = false;
        return kOkMoreOutput;
    }
    // These codes are taken before the digit test below, because Parse would give most of them
    // only its general wording and would not set csNoMatch.
    if (code == "202" || code == "403" || code == "409") {
        State = csNoMatch;
        if (code == "409")
            LoggedIn = false;
        report(code == "202" ? kNoMatch : code == "403" ? kDatabaseEntryCorrupt : kNoHandshake);
        return code == "202" ? kOkReady : kCannotPerformReady;
    }
    // A line that starts with a digit counts as a status line, so it is never stored as a match.
    if (isDigit(line.front()))
        return Parse(line);
    if (line.front() == '.') {
        State = csMatchesReceived;
        report("Received matches");
        chooseMatch(false);
        return kOkReady;
    }
    if (std::string* free = firstEmpty(Matches)) {
        *free = TrimBlanks(line);
    } else if (!matchesDropped_) {
        // Remembers that the overflow was reported, so a long list gives one message and not one
        // for each extra line. The next list resets it.
        matchesDropped_ = true;
        report(kMatchesDropped);
    }
    return kOkMoreOutput;
}

// Turns a match into the category and disc id that a read needs. Every way out sets State:
// csMatchChosen when there is something to read, else csNoMatch.
void TCddb::chooseMatch(bool exactMatch) {
    // The handler may change this index. Without a handler it stays 0, so the first match is
    // taken.
    int32_t rightOne = 0;
    if (OnMatch)
        OnMatch(*this, Matches, rightOne);
    // A handler answers -1 to decline all matches. That is a choice and no failure, so nothing is
    // reported.
    if (rightOne == -1) {
        State = csNoMatch;
        return;
    }
    // An exact match is always the first; a handler's index beyond the list,
    // or an empty list, leaves nothing to read.
    const int index = exactMatch ? 0 : rightOne;
    const std::string match = index >= 0 && index < kMaxMatches ? Matches[index] : std::string();
    if (match.empty()) {
        State = csNoMatch;
        report(kNoMatch);
        return;
    }
    // For "rock 1a2b3c4d Title" the blank is at 4, so the category is "rock" and the rest,
    // "1a2b3c4d Title", gives the id in its first eight characters. Without any blank the whole
    // match is the category and the id is empty.
    const size_t blank = match.find(' ');
    const std::string afterCategory = blank == std::string::npos ? std::string() : match.substr(blank + 1);
    CDInfo.Category = TrimBlanks(std::string_view(match).substr(0, blank));
    if (exactMatch) {
        // The id of the disc in the drive, in the case the server's exact
        // replies use; the reply's own id is only a fallback.
        const auto id = ComputeDiscID(CDInfo.Toc);
        CDInfo.DiscID = id ? upperCase(DiscIdText(*id)) : afterCategory.substr(0, 8);
    } else {
        CDInfo.DiscID = afterCategory.substr(0, 8);
    }
    State = csMatchChosen;
}

// Handles one line of a read reply, for HTTP and for the socket alike. The 210 line clears Entry,
// data lines fill it and "." completes it; State tells the caller whether the entry may be used.
uint16_t TCddb::ParseRead(const std::string& line) {
    if (line.empty())
        return 0;
    const std::string_view code = std::string_view(line).substr(0, 3);
    if (code == "210") {
        report("OK, CDDB database entry follows");
        Entry.fill({});
        entryLinesDropped_ = false;
        return kOkMoreOutput;
    }
    // Moving to csReadFailed here makes the "." branch below refuse to turn a failed read into a
    // finished one.
    if (code == "401" || code == "402" || code == "403" || code == "409") {
        State = csReadFailed;
        if (code == "409")
            LoggedIn = false;
        report(code == "401"   ? "Specified CDDB entry not found"
               : code == "402" ? kServerError
               : code == "403" ? kDatabaseEntryCorrupt
                               : kNoHandshake);
        return kCannotPerformReady;
    }
    if (line.front() == '.') {
        // The end of an entry that went wrong on the way is no entry read.
        if (State == csReadFailed)
            return kOkReady;
        State = csEntryRead;
        report("Entry read");
        return kOkReady;
    }
    // Data lines are known by their first character: "#" for comments, and T, D, E or P for
    // keywords such as TTITLE0, DTITLE, EXTD and PLAYORDER.
    if (std::string_view("#TDEP").find(line.front()) != std::string_view::npos) {
        if (std::string* free = firstEmpty(Entry)) {
            *free = TrimBlanks(line);
        } else if (!entryLinesDropped_) {
            entryLinesDropped_ = true;
            report(kEntryLinesDropped);
        }
        return kOkMoreOutput;
    }
    // Set before Parse, not after it, because Parse may replace it with csIdle when the code says
    // that the connection closes.
    State = csReadFailed;
    return Parse(line);
}

}  // namespace sv
