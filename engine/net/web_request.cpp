/*
 * Runs HTTP requests on one shared libcurl multi handle without blocking on the network in
 * real-clock frames. SendWebRequest configures an easy handle and puts the request in the active
 * list; each Poll then moves the transfers along, with OnHeader and OnBody filling the request as
 * data arrives. Done maps libcurl's outcome to a result, and Finish detaches the handle, stores
 * the result and calls Complete. The active list holds shared pointers, so a request in flight
 * lives on even if its caller drops it. Nothing here takes a lock, so all calls belong on the
 * thread that polls.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/net/held_replies.h"

namespace engine {

// The libcurl side of one request, present only while it is in flight. A null transfer_ therefore
// marks a request that is unsent or over, and the code tests it before touching any handle.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl writes here during the transfer, so the buffer must live as long as the easy handle.
    char errbuf[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    bool finished = false;  // libcurl reported the transfer done
    std::string id;         // sent in kTransferHeader on the virtual clock
    bool loopback = false;
    double settled = 0;  // real seconds the poll has waited for this transfer
    ~Transfer() {
        // The easy handle must be out of the multi handle by now; Finish, Reset and the request's
        // destructor see to that. It goes before the header list, which it refers to until then.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

struct NetState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;
};

NetState& S() {
    static NetState s;
    return s;
}

CURLM* Multi() {
    if (!S().multi) {
        // The static makes global initialisation happen once, although Reset can cause the multi
        // handle to be created again.
        static bool globalInit = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
        (void)globalInit;
        S().multi = curl_multi_init();
    }
    return S().multi;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool CleanHeaderText(const std::string& s) {
    // A line break would end the header early and start another, and a zero byte would cut the
    // text when it is passed on as a C string.
    return s.find_first_of("\r\n", 0) == std::string::npos && s.find('\0') == std::string::npos;
}

// 127.0.0.1, localhost or [::1], with any port.
bool IsLoopback(const std::string& url) {
    auto start = url.find("://");
    if (start == std::string::npos) return false;
    start += 3;
    auto end = url.find_first_of("/?#", start);
    std::string host = Lower(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // This must come before the cut at the first colon, which would reduce an IPv6 address to "[".
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

// Access to the request's private state for libcurl's callbacks and the poll.
struct WebRequestPoll {
    static size_t OnBody(char* ptr, size_t size, size_t n, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        size_t len = size * n;
        // libcurl decodes compressed replies before this callback, so the limit counts decoded
        // bytes. With a limit of 10 and 8 bytes stored, a piece of 2 fits exactly, while a piece
        // of 4 makes 12 and is refused whole.
        if (r->body_.size() + len > r->maxResponseBytes) {
            r->transfer_->tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        r->body_.append(ptr, len);
        return len;
    }
    static size_t OnHeader(char* ptr, size_t size, size_t n, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::string line(ptr, size * n);
        if (line.rfind("HTTP/", 0) == 0) {  // a new reply (after a redirect or 100-continue)
            r->statusLine_ = Trim(line);
            r->responseHeaders_.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // "Content-Type: text/html" is stored under "content-type" with the value "text/html";
            // GetResponseHeader lowers its argument to match. A repeated header keeps its last
            // value.
            r->responseHeaders_[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        }
        return size * n;
    }
    static void Done(WebRequest& r, CURLcode code) {
        long status = 0;
        // The status must be read before Finish, which destroys the easy handle.
        curl_easy_getinfo(r.transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        if (code == CURLE_OK) {
            // A 3xx that reaches here was not followed (redirectLimit 0, or no Location):
            // the request did not get what it asked for.
            if (status >= 300)
                r.Finish(WebRequest::Result::ProtocolError,
                         r.statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : r.statusLine_);
            else
                r.Finish(WebRequest::Result::Success, "");
            return;
        }
        // This is copied into a string because Finish destroys errbuf. The buffer can hold more
        // detail than the general text for the code, so it is preferred when filled.
        std::string detail = r.transfer_->errbuf[0] ? r.transfer_->errbuf : curl_easy_strerror(code);
        // A write error alone does not say why; tooLarge shows that OnBody stopped the transfer
        // itself.
        if (code == CURLE_WRITE_ERROR && r.transfer_->tooLarge)
            r.Finish(WebRequest::Result::DataProcessingError, "Response larger than the limit");
        else if (code == CURLE_BAD_CONTENT_ENCODING)
            r.Finish(WebRequest::Result::DataProcessingError, "Cannot decode the response: " + detail);
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.Finish(WebRequest::Result::ConnectionError, "Request timeout");
        else
            r.Finish(WebRequest::Result::ConnectionError, detail);
    }
    static void Poll() {
        auto& s = S();
        if (s.active.empty()) return;
        int running = 0;
        curl_multi_perform(s.multi, &running);
        // Completions are collected first and handled later, since Finish erases from the active
        // list being walked and removes the handle that the libcurl message refers to.
        std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> done;
        auto drain = [&] {
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                for (auto& r : s.active)
                    if (r->transfer_ && r->transfer_->easy == m->easy_handle) {
                        r->transfer_->finished = true;
                        done.emplace_back(r, m->data.result);
                    }
            }
        };
        drain();
        // On the virtual clock frames take no real time: wait (in real time) for each loopback
        // transfer that a server has not declared held, so its reply is in before virtual time
        // moves on, however busy the machine. A transfer gets at most kSettleBudget of waiting
        // in all, so a silent peer cannot stall the frames.
        if (running && Clock::IsFake()) {
            // Both are in seconds; a slice becomes 5 ms for curl_multi_poll, which returns sooner
            // when there is network activity.
            constexpr double kSettleBudget = 5.0, kSlice = 0.005;
            auto owed = [&] {
                for (auto& r : s.active) {
                    auto* t = r->transfer_.get();
                    if (t && !t->finished && t->loopback && t->settled < kSettleBudget &&
                        !net::HeldReplies::IsHeld(t->id))
                        return true;
                }
                return false;
            };
            // One round of at most 1 ms runs even when no reply is owed, so held and remote
            // transfers get a chance to progress as well.
            curl_multi_poll(s.multi, nullptr, 0, 1, nullptr);
            curl_multi_perform(s.multi, &running);
            drain();
            while (running && owed()) {
                // The waiting is timed on the steady clock because the engine clock is virtual
                // here. Real elapsed time is charged rather than whole slices, as a poll can
                // return early.
                auto before = std::chrono::steady_clock::now();
                curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(kSlice * 1000), nullptr);
                curl_multi_perform(s.multi, &running);
                drain();
                double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                for (auto& r : s.active)
                    if (auto* t = r->transfer_.get(); t && !t->finished && t->loopback) t->settled += spent;
            }
        }
        for (auto& [r, code] : done)
            if (r->transfer_) Done(*r, code);  // a completion may have aborted another
        // Completions were handled above, so a reply that arrives in the same poll as its deadline
        // still counts. A timeout of 0 or less sets no deadline.
        double now = Clock::RealtimeSeconds();
        // A separate list again, because Finish changes s.active; its shared pointers also keep
        // the requests alive through the calls.
        std::vector<std::shared_ptr<WebRequest>> expired;
        for (auto& r : s.active)
            if (r->timeout > 0 && r->transfer_ && now - r->startedAt_ >= r->timeout) expired.push_back(r);
        for (auto& r : expired)
            if (r->transfer_) r->Finish(WebRequest::Result::ConnectionError, "Request timeout");
    }
};

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

WebRequest::~WebRequest() {
    // This body runs before the members are destroyed, so the easy handle leaves the multi handle
    // before Transfer cleans it up, the order libcurl asks for.
    if (transfer_ && transfer_->easy && S().multi) curl_multi_remove_handle(S().multi, transfer_->easy);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    // Requests are created inside a shared_ptr because SendWebRequest and Finish call
    // shared_from_this, which needs such an owner.
    return std::shared_ptr<WebRequest>(new WebRequest("GET", url));
}
std::shared_ptr<WebRequest> WebRequest::Head(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest("HEAD", url));
}
std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const WWWForm& form) {
    return Post(url, form.Encode(), WWWForm::contentType());
}
std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& body,
                                             const std::string& contentType) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest("POST", url));
    r->uploadBody_ = body;
    r->contentType_ = contentType;
    return r;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (name.empty() || name.find(':') != std::string::npos || !CleanHeaderText(name) || !CleanHeaderText(value)) {
        Debug::LogError("WebRequest: refused the header \"" + name + "\" (line breaks or bad name)");
        return false;
    }
    // SendWebRequest copies the headers into libcurl's list once, so a later addition would not be
    // sent.
    if (sent_) {
        Debug::LogError("WebRequest: SetRequestHeader after SendWebRequest");
        return false;
    }
    headers_.emplace_back(name, value);
    return true;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders_.find(Lower(name));
    return it == responseHeaders_.end() ? "" : it->second;
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = shared_from_this();
    // A request goes out at most once; sending it again, even after it has finished, just returns
    // the same object.
    if (sent_) return self;
    sent_ = true;
    startedAt_ = Clock::RealtimeSeconds();
    transfer_ = std::make_unique<Transfer>();
    CURL* e = curl_easy_init();
    CURLM* multi = Multi();
    if (!e || !multi) {
        transfer_.reset();
        S().active.push_back(self);
        Finish(Result::ConnectionError, "Cannot start the request");
        return self;
    }
    transfer_->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer_->errbuf);
    // The second setting applies the same restriction to redirects, so a reply cannot lead the
    // transfer to another scheme.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
    // libcurl reads -1 as unlimited redirects, so negative limits are raised to 0.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, redirectLimit)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
    // Poll enforces the real limit; libcurl's own is a later fallback. A timeout of 10 gives 10 *
    // 1000 + 5000 = 15000 ms, which leaves Poll 5 seconds to act first.
    if (timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L + 5000L);
    std::string agent = Application::productName + "/" + Application::version;
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequestPoll::OnBody);
    // The callbacks get a raw pointer, which stays valid because the active list owns the request
    // until Finish has removed the handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequestPoll::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (method_ == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method_ == "POST") {
        // The size has to be set before COPYPOSTFIELDS, which uses it to know how much to copy;
        // otherwise a body containing a zero byte would be cut there.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(uploadBody_.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, uploadBody_.c_str());
    }
    // A Content-Type set by the caller, in whatever letter case, wins over the one given to Post.
    bool hasType = false;
    for (auto& [n, v] : headers_) {
        if (Lower(n) == "content-type") hasType = true;
        transfer_->headers = curl_slist_append(transfer_->headers, (n + ": " + v).c_str());
    }
    if (method_ == "POST" && !hasType && !contentType_.empty())
        transfer_->headers = curl_slist_append(transfer_->headers, ("Content-Type: " + contentType_).c_str());
    // A name with nothing after the colon removes the header libcurl would add itself, so a larger
    // POST does not pause for a 100-continue reply.
    transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
    transfer_->loopback = IsLoopback(url_);
    if (Clock::IsFake()) {
        // Counting starts at 1, so ids are unique in the process and never empty; HeldReplies
        // ignores empty ones.
        static uint64_t next = 0;
        transfer_->id = std::to_string(++next);
        transfer_->headers =
            curl_slist_append(transfer_->headers, (std::string(net::kTransferHeader) + ": " + transfer_->id).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer_->headers);
    // Listed before the handle is added, so a failure there goes through Finish like any other. In
    // that case the request is already complete when this returns.
    S().active.push_back(self);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) Finish(Result::ConnectionError, "Cannot start the request");
    return self;
}

void WebRequest::Abort() {
    // An unsent or finished request is left untouched, so a late abort cannot overwrite a result.
    if (result_ == Result::InProgress && transfer_) Finish(Result::ConnectionError, "Request aborted");
}

void WebRequest::Finish(Result r, std::string error) {
    if (transfer_ && transfer_->easy && S().multi) curl_multi_remove_handle(S().multi, transfer_->easy);
    transfer_.reset();
    result_ = r;
    error_ = std::move(error);
    // Erasing from the active list can drop the last other reference, so this one keeps the object
    // alive through Complete.
    auto self = shared_from_this();
    auto& a = S().active;
    a.erase(std::remove(a.begin(), a.end(), self), a.end());
    // This comes last, so whatever it triggers sees the final result and a list without this
    // request.
    Complete();
}

int WebRequest::inFlight() { return static_cast<int>(S().active.size()); }

void WebRequest::Reset() {
    auto& s = S();
    // Moving the list out keeps the requests alive while their handles are detached. Unlike
    // Finish, this neither calls Complete nor changes result_.
    auto list = std::move(s.active);
    s.active.clear();
    for (auto& r : list)
        if (r->transfer_) {
            if (r->transfer_->easy && s.multi) curl_multi_remove_handle(s.multi, r->transfer_->easy);
            r->transfer_.reset();
        }
    // Drops kept-alive connections, so a test's server is free to stop.
    if (s.multi) curl_multi_cleanup(s.multi);
    // A null handle makes Multi create a new one at the next send.
    s.multi = nullptr;
}

void WebRequest::Install() {
    Systems::Add(Phase::Network, "WebRequest", [] { WebRequestPoll::Poll(); });
    Systems::AddReset("WebRequest", [] { Reset(); });
}

}  // namespace engine
