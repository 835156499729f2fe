#pragma once
// A loopback HTTP server for tests: routes and their replies are set by the test, with delays,
// hangs and dropped connections on demand. Runs on 127.0.0.1 on a free port, on its own threads;
// every request it received is recorded.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::testing {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    double delaySeconds = 0;  // real seconds before the reply
    bool hang = false;        // never replies (released when the server stops)
    bool drop = false;        // announces a body, then closes the connection without it
};

struct HttpRecord {
    std::string method, path, query, body;
    std::multimap<std::string, std::string> headers;
    std::string header(const std::string& name) const;
};

class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRecord&)>;
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;
    // method "GET" also answers HEAD. Unrouted requests get 404 "not found".
    void Route(const std::string& method, const std::string& path, HttpReply reply);
    void Route(const std::string& method, const std::string& path, Handler handler);

    std::vector<HttpRecord> Requests() const;
    int Count(const std::string& path) const;

    // An address on loopback where nothing listens (connections are refused).
    static std::string RefusedUrl(const std::string& path = "/");

private:
    HttpReply Dispatch(const HttpRecord& rec);
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<HttpRecord> records_;
};

}  // namespace engine::testing
