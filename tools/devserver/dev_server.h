#pragma once
// A small game server for development runs and tests: answers the game-server protocol on
// loopback from reply files, serves promotion images and connectivity probes, and can be
// switched into the failures the client must survive.
//
// Header-only so tests can run it in-process on a free port; tools/devserver/main.cpp wraps
// it in a command line.
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include "engine/net/held_replies.h"

namespace devserver {

// How the protocol paths answer. Probes and images are not affected.
enum class FailMode {
    None,         // replies from the reply files
    Timeout,      // never answers (until the server stops or hangSeconds pass)
    Http500,      // 500 with an HTML body
    Empty500,     // 500 with an empty body
    AppNotFound,  // 400 with the server's "request app is not found" error object
    Malformed,    // 200 with a body that is not JSON
};

inline const char* FailModeName(FailMode m) {
    switch (m) {
        case FailMode::None: return "none";
        case FailMode::Timeout: return "timeout";
        case FailMode::Http500: return "http500";
        case FailMode::Empty500: return "empty500";
        case FailMode::AppNotFound: return "app_not_found";
        case FailMode::Malformed: return "malformed";
    }
    return "none";
}

inline std::optional<FailMode> ParseFailMode(const std::string& s) {
    for (FailMode m : {FailMode::None, FailMode::Timeout, FailMode::Http500, FailMode::Empty500, FailMode::AppNotFound,
                       FailMode::Malformed})
        if (s == FailModeName(m)) return m;
    return std::nullopt;
}

// One request as the server saw it (tests read these to check what the client sent).
struct Hit {
    std::string method;
    std::string path;
    std::string body;                                       // raw, as received
    std::vector<std::pair<std::string, std::string>> form;  // decoded, in the order sent
};

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 = any free port
    std::string contentDir = "content/devserver";
    FailMode fail = FailMode::None;
    double hangSeconds = 30;  // how long a time-out or a slow probe holds the line
    bool verbose = false;     // one line per request on stdout
};

class DevServer {
public:
    static constexpr const char* kInitPath = "/rpc/mobile/pimsel/main/init/v2/";
    static constexpr const char* kMoreAppPath = "/rpc/mobile/pimsel/main/more_app/v2/";
    static constexpr const char* kReviewPath = "/rpc/mobile/pimsel/main/review";
    static constexpr const char* kShowPath = "/rpc/mobile/advertise/show";
    static constexpr const char* kClickPath = "/rpc/mobile/advertise/click";
    static constexpr const char* kEventPath = "/rpc/mobile/advertise/event";

    explicit DevServer(Options o = {}) : opt_(std::move(o)) { fail_ = opt_.fail; }
    ~DevServer() { Stop(); }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and starts serving on a thread. False when the address cannot be bound.
    bool Start() {
        Routes();
        // One request per connection: a stop then never waits on an idle keep-alive line.
        svr_.set_keep_alive_max_count(1);
        // Address reuse only (a restart need not wait out TIME_WAIT); no SO_REUSEPORT, so a
        // second server on a port already in use fails instead of sharing its connections.
        svr_.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof yes);
        });
        if (opt_.port == 0) {
            port_ = svr_.bind_to_any_port(opt_.host);
            if (port_ < 0) return false;
        } else {
            if (!svr_.bind_to_port(opt_.host.c_str(), opt_.port)) return false;
            port_ = opt_.port;
        }
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
        // The socket already listens; wait for the accept loop so an early Stop reaches it.
        for (int i = 0; i < 5000 && !svr_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void Stop() {
        {
            std::lock_guard<std::mutex> lk(mu_);
            stopping_ = true;
        }
        cv_.notify_all();
        if (svr_.is_running()) svr_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://" + opt_.host + ":" + std::to_string(port_); }

    void SetFailMode(FailMode m) { fail_ = m; }
    FailMode failMode() const { return fail_; }

    std::vector<Hit> Hits() const {
        std::lock_guard<std::mutex> lk(mu_);
        return hits_;
    }
    int CountHits(const std::string& path) const {
        std::lock_guard<std::mutex> lk(mu_);
        int n = 0;
        for (auto& h : hits_)
            if (h.path == path) ++n;
        return n;
    }
    std::optional<Hit> LastHit(const std::string& path) const {
        std::lock_guard<std::mutex> lk(mu_);
        for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
            if (it->path == path) return *it;
        return std::nullopt;
    }
    void ClearHits() {
        std::lock_guard<std::mutex> lk(mu_);
        hits_.clear();
    }

    // Decodes an application/x-www-form-urlencoded body, keeping the fields' order.
    static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> out;
        size_t i = 0;
        while (i <= body.size() && !body.empty()) {
            size_t amp = body.find('&', i);
            std::string part = body.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
            if (!part.empty()) {
                size_t eq = part.find('=');
                std::string k = part.substr(0, eq);
                std::string v = eq == std::string::npos ? "" : part.substr(eq + 1);
                out.emplace_back(httplib::detail::decode_url(k, true), httplib::detail::decode_url(v, true));
            }
            if (amp == std::string::npos) break;
            i = amp + 1;
        }
        return out;
    }

private:
    void Routes() {
        for (const char* p : {kInitPath, kMoreAppPath, kReviewPath, kShowPath, kClickPath, kEventPath}) {
            std::string path = p;
            svr_.Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
                Record(req);
                Protocol(path, req, res);
            });
        }
        // Connectivity probes: /probe/ok answers, /probe/down is a server error, /probe/timeout hangs.
        auto probe = [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            std::string what = req.matches.size() > 1 ? req.matches[1].str() : "ok";
            if (what == "timeout") {
                Hang(req);
                res.status = 503;
            } else if (what == "down") {
                res.status = 503;
            } else {
                res.status = 200;
                res.set_content("ok", "text/plain");
            }
        };
        svr_.Get(R"(/probe/(\w+))", probe);
        svr_.Get("/", probe);
        // HEAD is answered by the GET handler without a body.
        svr_.Get(R"(/images/(?:[^/]+/)*([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            Image(req.matches[1].str(), req, res);
        });
        // Run-time switch for tests and manual runs: GET /_dev/fail/<mode>.
        svr_.Get(R"(/_dev/fail/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            auto m = ParseFailMode(req.matches[1].str());
            if (!m) {
                res.status = 400;
                res.set_content("unknown mode", "text/plain");
                return;
            }
            fail_ = *m;
            res.set_content(FailModeName(*m), "text/plain");
        });
        if (opt_.verbose) {
            svr_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
                std::printf("devserver: %s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
                std::fflush(stdout);
            });
        }
    }

    void Record(const httplib::Request& req) {
        Hit h{req.method, req.path, req.body, {}};
        if (req.method == "POST") h.form = DecodeForm(req.body);
        std::lock_guard<std::mutex> lk(mu_);
        hits_.push_back(std::move(h));
    }

    // Holds the line like a server that never answers; released early when the server stops.
    // Declared held, so an engine on the virtual clock does not wait for this reply.
    void Hang(const httplib::Request& req) {
        engine::net::HeldReplies::Scope held(req.get_header_value(engine::net::kTransferHeader));
        std::unique_lock<std::mutex> lk(mu_);
        cv_.wait_for(lk, std::chrono::duration<double>(opt_.hangSeconds), [this] { return stopping_; });
    }

    void Protocol(const std::string& path, const httplib::Request& req, httplib::Response& res) {
        switch (fail_.load()) {
            case FailMode::Timeout:
                Hang(req);
                res.status = 504;
                return;
            case FailMode::Http500:
                res.status = 500;
                res.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
                return;
            case FailMode::Empty500: res.status = 500; return;
            case FailMode::AppNotFound:
                res.status = 400;
                res.set_content(R"({"success":"false","data":"request app is not found"})", "application/json");
                return;
            case FailMode::Malformed:
                res.status = 200;
                res.set_content(R"({"success":"true","data":{"time":)", "application/json");
                return;
            case FailMode::None: break;
        }
        std::string file;
        if (path == kInitPath)
            file = "init.json";
        else if (path == kMoreAppPath)
            file = "more_app_" + FormValue(req, "last_key", "0") + ".json";
        else if (path == kReviewPath)
            file = "review.json";
        else
            file = "log.json";
        // Only plain page keys name a file, so a key can never reach outside the reply folder.
        if (!SafeName(file)) return Reply(res, 400, R"({"success":"false","data":"bad last_key"})");
        auto text = ReadFile(opt_.contentDir + "/" + file);
        if (!text) return Reply(res, 404, R"({"success":"false","data":"no reply file )" + file + "\"}");
        Reply(res, 200, Substitute(*text));
    }

    static void Reply(httplib::Response& res, int status, const std::string& body) {
        res.status = status;
        res.set_content(body, "application/json");
    }

    static std::string FormValue(const httplib::Request& req, const std::string& key, const std::string& dflt) {
        for (auto& [k, v] : DecodeForm(req.body))
            if (k == key) return v;
        return dflt;
    }

    static bool SafeName(const std::string& f) {
        if (f.empty() || f.size() > 128) return false;
        for (char c : f)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
        return f.find("..") == std::string::npos;
    }

    // Reply files write "{{base}}" where their image URLs point back at this server.
    std::string Substitute(std::string s) const {
        const std::string key = "{{base}}";
        std::string base = baseUrl();
        for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + base.size()))
            s.replace(at, key.size(), base);
        return s;
    }

    static std::optional<std::string> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A file from the images folder when there is one; else a solid PNG whose colour comes from
    // the name, sized by the w and h query values (64 x 64 by default). "missing" in the name
    // answers 404, for the client's failure path.
    void Image(const std::string& name, const httplib::Request& req, httplib::Response& res) const {
        if (name.find("missing") != std::string::npos) {
            res.status = 404;
            return;
        }
        if (SafeName(name)) {
            if (auto f = ReadFile(opt_.contentDir + "/images/" + name)) {
                res.set_content(*f, "image/png");
                return;
            }
        }
        int w = QueryInt(req, "w", 64), h = QueryInt(req, "h", 64);
        uint32_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = hash & 0xff;
            px[i + 1] = (hash >> 8) & 0xff;
            px[i + 2] = (hash >> 16) & 0xff;
            px[i + 3] = 0xff;
        }
        std::string png;
        stbi_write_png_to_func(
            [](void* ctx, void* data, int size) {
                static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
            },
            &png, w, h, 4, px.data(), w * 4);
        res.set_content(png, "image/png");
    }

    static int QueryInt(const httplib::Request& req, const std::string& key, int dflt) {
        if (!req.has_param(key.c_str())) return dflt;
        try {
            int v = std::stoi(req.get_param_value(key.c_str()));
            return v >= 1 && v <= 2048 ? v : dflt;
        } catch (...) { return dflt; }
    }

    Options opt_;
    httplib::Server svr_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<FailMode> fail_{FailMode::None};
    mutable std::mutex mu_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::vector<Hit> hits_;
};

}  // namespace devserver
