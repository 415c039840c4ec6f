/*
 * Runs one HTTP transfer at a time over a QNetworkAccessManager. get() and post() both go through
 * start(), which sends the request and arms the timer. A time-out, an abort or an oversized body
 * ends it through stop(), which notes the reason and aborts the reply; every sent request then
 * passes finish(), responseOf() and deliver(), which queues the callback. The client counts as
 * busy from the sending until that queued call begins.
 */
#include "platform/gui/Http.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "platform/gui/QtText.h"

namespace sv::platform {

namespace {

// The system's proxy for each request; a server on this machine is reached
// directly, since a proxy elsewhere could not reach it.
class SystemProxyFactory : public QNetworkProxyFactory {
  public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback())
            return {QNetworkProxy::NoProxy};
        return systemProxyForQuery(query);
    }
};

}  // namespace

class Http::Impl {
  public:
    Impl() {
        // The manager takes ownership of the factory and deletes it when another replaces it.
        manager_.setProxyFactory(new SystemProxyFactory);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &manager_,
                         [this] { stop(HttpOutcome::timedOut, "Timed out"); });
    }

    ~Impl() {
        // Disconnected first, because abort() emits finished() and would run finish() on an object
        // being destroyed. A callback already queued is dropped with manager_, its context object,
        // so `done` does not run after destruction.
        if (reply_ != nullptr) {
            reply_->disconnect();
            reply_->abort();
        }
    }

    bool start(QNetworkAccessManager::Operation operation, const std::string& url, std::string body,
               const std::string& contentType, Done done) {
        // Checked before anything is stored, so a refused call leaves the callback and stop reason
        // of the pending request untouched.
        if (busy())
            return false;
        done_ = std::move(done);
        stopReason_.reset();
        const QUrl target(toQString(url), QUrl::StrictMode);
        const QString scheme = target.scheme().toLower();
        // A bad URL is still an accepted request: it returns true and reports through the
        // callback, with deliveryDue_ keeping the client busy until then. Strict parsing refuses
        // malformed text instead of repairing it.
        if (!target.isValid() || target.host().isEmpty() || (scheme != "http" && scheme != "https")) {
            deliver({HttpOutcome::failed, 0, "Invalid URL", {}});
            return true;
        }
        QNetworkRequest request(target);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(kMaxRedirects);
        // The content type goes in before the hook runs, so the hook can see, replace or remove
        // it.
        HttpHeaders headers;
        if (!contentType.empty())
            headers.push_back({"Content-Type", contentType});
        if (headerHook_)
            headerHook_(headers);
        for (const auto& header : headers)
            request.setRawHeader(QByteArray::fromStdString(header.name),
                                 QByteArray::fromStdString(header.value));

        reply_ = operation == QNetworkAccessManager::PostOperation
                     ? manager_.post(request, QByteArray::fromStdString(body))
                     : manager_.get(request);
        QObject::connect(reply_, &QNetworkReply::downloadProgress, &manager_,
                         [this](qint64 received, qint64 total) {
                             // `total` is -1 while the length is unknown, so then only the bytes
                             // received count. A declared length over the cap ends the transfer
                             // before the body has arrived.
                             if (received > maxBodySize() || total > maxBodySize())
                                 stop(HttpOutcome::tooLarge, tooLargeText());
                         });
        QObject::connect(reply_, &QNetworkReply::finished, &manager_, [this] { finish(); });
        // Started once per request and not restarted by progress, so it limits the whole transfer;
        // a changed timeout_ applies from the next request.
        timer_.start(timeout_);
        return true;
    }

    bool busy() const { return reply_ != nullptr || deliveryDue_; }

    void abort() { stop(HttpOutcome::aborted, "Aborted"); }

    QNetworkAccessManager manager_;
    QTimer timer_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    size_t maxBodySize_ = kDefaultMaxBodySize;
    HeaderHook headerHook_;

  private:
    struct StopReason {
        HttpOutcome outcome;
        std::string text;
    };

    qint64 maxBodySize() const { return static_cast<qint64>(maxBodySize_); }
    std::string tooLargeText() const {
        return "Reply larger than " + std::to_string(maxBodySize_) + " bytes";
    }

    // Our own end of a running transfer; finish() reports it.
    void stop(HttpOutcome outcome, std::string text) {
        // The first reason wins, and with no transfer running this does nothing, so a result
        // already waiting for delivery is not changed by an abort.
        if (reply_ == nullptr || stopReason_)
            return;
        // Set before abort(), which emits finished() at once: finish() runs inside that call and
        // reads the reason.
        stopReason_ = StopReason{outcome, std::move(text)};
        reply_->abort();
    }

    void finish() {
        timer_.stop();
        QNetworkReply* reply = reply_;
        // Cleared here while deliver() sets deliveryDue_, so busy() stays true across the
        // hand-over. The reply is the sender of the running signal, hence deleteLater(); it
        // remains readable for responseOf() below.
        reply_ = nullptr;
        reply->deleteLater();
        deliver(responseOf(*reply));
    }

    HttpResponse responseOf(QNetworkReply& reply) const {
        // The status of a reply that arrived stays, also when the transfer
        // then failed (a redirect refused, a body too large).
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int statusCode = status.isValid() ? status.toInt() : 0;
        // Our own reason comes before the reply's error, which after abort() would only tell of a
        // cancelled operation.
        if (stopReason_)
            return {stopReason_->outcome, statusCode, stopReason_->text, {}};
        // Errors below 200 are transport failures (connection, redirects,
        // proxy); above, a reply arrived and its status tells the rest.
        const bool replied =
            status.isValid() && (reply.error() == QNetworkReply::NoError || reply.error() >= 200);
        // A 404 carries error 203 and a valid status, so it goes on as completed with its body; a
        // refused connection has no status and ends here as failed.
        if (!replied)
            return {HttpOutcome::failed, statusCode, toStdString(reply.errorString()), {}};
        const QByteArray body = reply.readAll();
        // Checks the final size too, whatever the progress signals reported. A body of exactly the
        // cap passes.
        if (body.size() > maxBodySize())
            return {HttpOutcome::tooLarge, statusCode, tooLargeText(), {}};
        return {HttpOutcome::completed, status.toInt(),
                reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray().toStdString(),
                body.toStdString()};
    }

    // The callback runs from the event loop, so never inside the caller that
    // started the request; the client stays busy until then, so a late reply
    // cannot be taken for the next request's.
    void deliver(HttpResponse response) {
        deliveryDue_ = true;
        QMetaObject::invokeMethod(
            &manager_,
            [this, response = std::move(response)] {
                // Busy state and stored callback are both cleared before the call, so `done` can
                // start the next request and its new callback is not overwritten afterwards.
                deliveryDue_ = false;
                Done done = std::move(done_);
                done_ = nullptr;
                if (done)
                    done(response);
            },
            Qt::QueuedConnection);
    }

    QNetworkReply* reply_ = nullptr;
    Done done_;
    std::optional<StopReason> stopReason_;
    bool deliveryDue_ = false;
};

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() = default;

void Http::setProxy(const HttpProxy& proxy) {
    // An empty host brings back the system's choice per request; a given proxy takes the factory's
    // place, so the direct route for loopback hosts no longer applies.
    if (proxy.host.empty())
        impl_->manager_.setProxyFactory(new SystemProxyFactory);
    else
        impl_->manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, toQString(proxy.host), proxy.port,
                                               toQString(proxy.user), toQString(proxy.password)));
}

void Http::setTimeout(std::chrono::milliseconds timeout) {
    impl_->timeout_ = timeout;
}

void Http::setMaxBodySize(size_t bytes) {
    impl_->maxBodySize_ = bytes;
}

void Http::setHeaderHook(HeaderHook hook) {
    impl_->headerHook_ = std::move(hook);
}

bool Http::get(const std::string& url, Done done) {
    return impl_->start(QNetworkAccessManager::GetOperation, url, {}, {}, std::move(done));
}

bool Http::post(const std::string& url, std::string body, const std::string& contentType, Done done) {
    return impl_->start(QNetworkAccessManager::PostOperation, url, std::move(body), contentType,
                        std::move(done));
}

bool Http::busy() const {
    return impl_->busy();
}

void Http::abort() {
    impl_->abort();
}

}  // namespace sv::platform
