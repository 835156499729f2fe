/*
 * Runs a real HTTP server on a loopback port so that tests can script replies and inspect what was
 * sent. One catch-all handler records each request, finds its reply through Dispatch, then holds,
 * truncates or sends it. Requests are handled on the server's threads while the test adds routes
 * and reads records, so mu_ guards the routes, the records and the stopping flag.
 */
#include "engine/testing/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <httplib.h>

#include "engine/net/held_replies.h"

namespace engine::testing {

// Header names compare without regard to case, and the first match wins; a missing header gives an
// empty text.
std::string HttpRecord::header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return "";
}

HttpServer::HttpServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection: an idle kept-alive connection would hold up stop().
    server_->set_keep_alive_max_count(1);
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        HttpRecord rec;
        rec.method = req.method;
        rec.path = req.path;
        rec.body = req.body;
        for (auto& [k, v] : req.headers) rec.headers.emplace(k, v);
        auto q = req.target.find('?');
        if (q != std::string::npos) rec.query = req.target.substr(q + 1);
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Recorded before the reply is worked out or delayed, so a test can already see a
            // request whose reply is still held.
            records_.push_back(rec);
        }
        HttpReply reply = Dispatch(rec);
        if (reply.hang || reply.delaySeconds > 0) {
            engine::net::HeldReplies::Scope held(req.get_header_value(engine::net::kTransferHeader));
            std::unique_lock<std::mutex> lock(mu_);
            if (reply.hang)
                stopCv_.wait(lock, [&] { return stopping_; });
            else
                stopCv_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping_; });
        }
        res.status = reply.status;
        for (auto& [k, v] : reply.headers) res.set_header(k, v);
        if (reply.drop) {
            // Announces 100 bytes more than the body and then fails the provider, so the client
            // sees the transfer break off and not a complete reply.
            res.set_content_provider(reply.body.size() + 100, reply.contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            res.set_content(reply.body, reply.contentType);
        }
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the listening thread to come up, for about two seconds at least before giving up.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag is set and the waiters are woken before the join, since a handler still holding a reply
// would otherwise keep the server thread from finishing.
HttpServer::~HttpServer() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Route(const std::string& method, const std::string& path, HttpReply reply) {
    Route(method, path, [reply](const HttpRecord&) { return reply; });
}

// A second route for the same method and path replaces the first, also while the server runs.
void HttpServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[{method, path}] = std::move(handler);
}

// The handler is copied under the lock but called after its release, so it may itself call Route,
// Requests or Count, which take the same non-recursive mutex. The path must match exactly, without
// the query; HEAD falls back to the GET route, and no match gives 404.
HttpReply HttpServer::Dispatch(const HttpRecord& rec) {
    Handler h;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = routes_.find({rec.method, rec.path});
        if (it == routes_.end() && rec.method == "HEAD") it = routes_.find({"GET", rec.path});
        if (it != routes_.end()) h = it->second;
    }
    if (!h) {
        HttpReply notFound;
        notFound.status = 404;
        notFound.body = "not found";
        return notFound;
    }
    return h(rec);
}

// Returns a copy, which stays valid while further requests arrive.
std::vector<HttpRecord> HttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return records_;
}

int HttpServer::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mu_);
    int n = 0;
    for (auto& r : records_) n += r.path == path;
    return n;
}

// Binding to port 0 lets the system pick a free port; the socket never listens and is closed
// again, so the URL names a port with no server of ours behind it.
std::string HttpServer::RefusedUrl(const std::string& path) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 9;  // discard: closed on any test machine
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace engine::testing
