#pragma once
// HTTP requests driven by the frame loop: libcurl's multi interface is polled in
// Phase::Network, so a request completes on the main thread. Awaitable from a routine:
//
//   auto req = WebRequest::Post(url, form);
//   req->timeout = 5;
//   co_await req->SendWebRequest();
//   if (req->result() == WebRequest::Result::Success) Use(req->text());
//
// The time-out counts real seconds on engine::Clock (virtual in tests); libcurl also gets a
// time-out of its own as a safety net. TLS certificates and host names are verified; only
// http and https are spoken, and redirects are limited.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/net/www_form.h"

namespace engine {

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Head(const std::string& url);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const WWWForm& form);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body,
                                            const std::string& contentType);
    ~WebRequest() override;

    // Seconds; 0 waits without limit.
    int timeout = 0;
    // Redirects followed at most.
    int redirectLimit = 8;
    // A larger body ends the request with DataProcessingError.
    size_t maxResponseBytes = 64u * 1024u * 1024u;

    // Header lines with CR, LF or NUL are refused (logged, false).
    bool SetRequestHeader(const std::string& name, const std::string& value);

    // Starts the transfer (once) and returns this request for co_await.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Stops a transfer in flight; it completes as a ConnectionError "Request aborted".
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    Result result() const { return result_; }
    // 0 when no reply arrived.
    long responseCode() const { return responseCode_; }
    // Empty on success; else the reason ("Request timeout", "HTTP/1.1 500 Internal Server Error", ...).
    const std::string& error() const { return error_; }
    // The body as received, also for an error status.
    const std::string& text() const { return body_; }
    std::span<const uint8_t> data() const { return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()}; }
    size_t downloadedBytes() const { return body_.size(); }
    // Header of the reply by name, ignoring case; "" when absent.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& uploadBody() const { return uploadBody_; }

    // Poll hook, reset hook (aborts everything in flight without completing it).
    static void Install();
    static void Reset();
    static int inFlight();

private:
    struct Transfer;
    friend struct WebRequestPoll;
    WebRequest(std::string method, std::string url);
    void Finish(Result r, std::string error);

    std::string method_, url_, uploadBody_, contentType_;
    std::vector<std::pair<std::string, std::string>> headers_;
    bool sent_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_, body_, statusLine_;
    std::map<std::string, std::string> responseHeaders_;  // lower-case names
    double startedAt_ = 0;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
