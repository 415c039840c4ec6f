/*
 * Hands a ready message to libcurl as an SMTP upload and blocks until the transfer ends. One
 * Transfer on the caller's stack joins the two callbacks: readContent walks through the content as
 * libcurl asks for it, while dialogueLine notes the last command and passes lines to the display.
 * libcurl is given bare pointers to it and to the recipients and error buffer, so these must live
 * until curl_easy_perform returns.
 */
#include "platform/SmtpMail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace sv::platform {

namespace {

struct Transfer {
    const std::string* content = nullptr;
    size_t sent = 0;
    const std::function<void(const std::string&)>* display = nullptr;
    std::string lastCommand;
};

size_t readContent(char* buffer, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // With 10 bytes left and room for 16384, 10 are copied; the next call then returns 0, which
    // libcurl takes as the end of the content.
    const size_t n = std::min(size * count, transfer->content->size() - transfer->sent);
    std::memcpy(buffer, transfer->content->data() + transfer->sent, n);
    transfer->sent += n;
    return n;
}

// Each line of the dialogue; the commands sent tell how far it went.
int dialogueLine(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // Message data and libcurl's own remarks arrive here too and are dropped.
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    auto* transfer = static_cast<Transfer*>(user);
    // libcurl does not end `data` with a null, so the size must be given.
    std::string text(data, size);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (type == CURLINFO_HEADER_OUT) {
        // "MAIL FROM:<a>" gives "MAIL"; a line without a space, such as "DATA", is taken whole.
        const std::string command = text.substr(0, text.find(' '));
        for (const char* known : {"EHLO", "HELO", "MAIL", "RCPT", "DATA", "QUIT"})
            if (command == known)
                transfer->lastCommand = command;
    }
    if (*transfer->display)
        (*transfer->display)(text);
    return 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

SmtpResult SendSmtpMessage(const SmtpMessage& message, const std::function<void(const std::string&)>& display,
                           long timeoutSeconds) {
    // Runs once per process, even when several threads come here first together; later calls reuse
    // the result.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    SmtpResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(initialised == CURLE_OK ? curl_easy_init() : nullptr);
    if (!curl) {
        result.error = "The mail client cannot start";
        return result;
    }
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const std::string& recipient : message.recipients)
        recipients.reset(curl_slist_append(recipients.release(), ("<" + recipient + ">").c_str()));
    Transfer transfer{&message.content, 0, &display, {}};
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string url = "smtp://" + message.host + ":" + std::to_string(message.port);
    const std::string sender = "<" + message.sender + ">";
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readContent);
    curl_easy_setopt(handle, CURLOPT_READDATA, &transfer);
    // libcurl calls the debug function only in verbose mode, so lastCommand depends on this.
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, dialogueLine);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(handle);
    result.sent = code == CURLE_OK;
    result.lastCommand = transfer.lastCommand;
    // libcurl may fail without filling errorText, which starts out empty; the general text for the
    // code then serves.
    if (!result.sent)
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return result;
}

}  // namespace sv::platform
