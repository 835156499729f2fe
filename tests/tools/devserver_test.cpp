// The local game server: protocol replies, failure switches, probes and images.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/devserver/dev_server.h"

namespace {

// Runs the development server inside the test process on a free port and talks to it over loopback
// HTTP, checking status codes, reply bodies and the hits the server records. The fixture starts a
// new server and client for each of its tests, so fail modes and hit counts do not carry over; the
// client can be made only after Start, when the port is known. The last test instead launches the
// built program and learns its port from the first line it prints. Both ways take their reply
// files from the directory found here, which an environment variable can override.
std::string ContentDir() {
    if (const char* c = std::getenv("ZARIDAR_CONTENT")) return std::string(c) + "/devserver";
    // The last "/tests/" is the cut, so a root that itself contains such a folder still works:
    // "/tests/r/tests/tools/x.cpp" gives "/tests/r/content/devserver".
    std::string here = __FILE__;  // <root>/tests/tools/devserver_test.cpp
    return here.substr(0, here.rfind("/tests/")) + "/content/devserver";
}

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::Options o;
        // Port 0 asks the system for a free port; the number is read back through port() after
        // Start.
        o.port = 0;
        o.contentDir = ContentDir();
        // The tests that expect no answer lower the client's read time-out to 0.3 s, well below
        // this.
        o.hangSeconds = 2;
        server = std::make_unique<devserver::DevServer>(o);
        ASSERT_TRUE(server->Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(5, 0);
    }
    httplib::Result Post(const std::string& path, const std::string& body = "package_name=test.morvo.app") {
        return client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerTest, EveryProtocolPathAnswersFromItsReplyFile) {
    for (const char* p :
         {devserver::DevServer::kInitPath, devserver::DevServer::kMoreAppPath, devserver::DevServer::kReviewPath,
          devserver::DevServer::kShowPath, devserver::DevServer::kClickPath, devserver::DevServer::kEventPath}) {
        auto r = Post(p);
        // A failed request gives an empty result, and reading the status through it would be
        // invalid, so this has to stop the test.
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(r->status, 200) << p;
        auto j = nlohmann::json::parse(r->body);
        // The protocol sends success as the string "true", not as a JSON boolean.
        EXPECT_EQ(j["success"], "true") << p;
    }
    // Image URLs in the replies point back at this server.
    auto init = nlohmann::json::parse(Post(devserver::DevServer::kInitPath)->body);
    // The port differs from run to run, so the expected address is built from the running server.
    EXPECT_EQ(init["data"]["apps"][0]["img_url"], server->baseUrl() + "/images/app1.png");
    // One hit comes from the loop and one from the request just above.
    EXPECT_EQ(server->CountHits(devserver::DevServer::kInitPath), 2);
}

TEST_F(DevServerTest, MoreAppPagesFollowTheLastKeyAndRejectOddKeys) {
    std::string key = "0";
    int pages = 0;
    // An empty last_key marks the final page. The limit of 10 ends the test if the keys never run
    // out.
    while (!key.empty() && pages < 10) {
        auto r = Post(devserver::DevServer::kMoreAppPath, "count=10&last_key=" + key);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << key;
        key = nlohmann::json::parse(r->body)["data"]["last_key"];
        ++pages;
    }
    EXPECT_EQ(pages, 2);
    // %2F decodes to a slash, so the key reads "../init": a path, not a page key.
    auto bad = Post(devserver::DevServer::kMoreAppPath, "last_key=..%2Finit");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // Without a key the first page answers.
    auto first = Post(devserver::DevServer::kMoreAppPath, "count=10");
    EXPECT_EQ(nlohmann::json::parse(first->body)["data"]["last_key"], "2");
}

TEST_F(DevServerTest, FormFieldsAreRecordedInTheOrderSent) {
    Post(devserver::DevServer::kReviewPath, "package_name=a%20b&os=android&rate_count=5&text=%EC%A2%8B%EC%95%84");
    auto hit = server->LastHit(devserver::DevServer::kReviewPath);
    ASSERT_TRUE(hit);
    // A list of pairs compares order as well as content, and the values are the decoded ones: %20
    // is a space, and the last field is six bytes of UTF-8.
    std::vector<std::pair<std::string, std::string>> want{
        {"package_name", "a b"}, {"os", "android"}, {"rate_count", "5"}, {"text", "\xEC\xA2\x8B\xEC\x95\x84"}};
    EXPECT_EQ(hit->form, want);
}

TEST_F(DevServerTest, FailureSwitches) {
    struct Case {
        devserver::FailMode mode;
        int status;
        bool bodyIsJson;
        // An empty string is found at position 0 of any body, so it proves nothing for Empty500;
        // that mode gets its own check in the loop.
        std::string bodyContains;
    };
    const Case cases[] = {
        {devserver::FailMode::Http500, 500, false, "<html>"},
        {devserver::FailMode::Empty500, 500, false, ""},
        {devserver::FailMode::AppNotFound, 400, true, "request app is not found"},
        {devserver::FailMode::Malformed, 200, false, "success"},
    };
    for (const auto& c : cases) {
        server->SetFailMode(c.mode);
        auto r = Post(devserver::DevServer::kInitPath);
        ASSERT_TRUE(r) << devserver::FailModeName(c.mode);
        EXPECT_EQ(r->status, c.status) << devserver::FailModeName(c.mode);
        // accept() tests the syntax without throwing, which the bodies that are not JSON need.
        EXPECT_EQ(nlohmann::json::accept(r->body), c.bodyIsJson) << devserver::FailModeName(c.mode);
        EXPECT_NE(r->body.find(c.bodyContains), std::string::npos) << devserver::FailModeName(c.mode);
        if (c.mode == devserver::FailMode::Empty500) { EXPECT_TRUE(r->body.empty()); }
    }
    // The switch is also reachable over the wire, and "none" restores the replies.
    auto sw = client->Get("/_dev/fail/timeout");
    ASSERT_TRUE(sw);
    EXPECT_EQ(server->failMode(), devserver::FailMode::Timeout);
    // 300000 is in microseconds, 0.3 s. The longer limit comes back right after this check,
    // because the next requests must be answered.
    client->set_read_timeout(0, 300000);
    EXPECT_FALSE(Post(devserver::DevServer::kInitPath)) << "a time-out must not answer";
    client->set_read_timeout(5, 0);
    EXPECT_EQ(client->Get("/_dev/fail/bogus")->status, 400);
    // The control paths still answer while the mode is Timeout, which is what lets a client switch
    // it off.
    client->Get("/_dev/fail/none");
    EXPECT_EQ(Post(devserver::DevServer::kInitPath)->status, 200);
}

TEST_F(DevServerTest, ProbesAnswerHeadAndGet) {
    EXPECT_EQ(client->Head("/probe/ok")->status, 200);
    EXPECT_EQ(client->Get("/probe/ok")->status, 200);
    EXPECT_EQ(client->Head("/probe/down")->status, 503);
    // The short limit comes last, as the probes above need their answers; the next test gets a new
    // client.
    client->set_read_timeout(0, 300000);
    EXPECT_FALSE(client->Head("/probe/timeout"));
}

TEST_F(DevServerTest, ImagesAreRealPngsOfTheAskedSize) {
    auto r = client->Get("/images/banner.png?w=200&h=100");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each.
    // Width follows at offset 16 and height at 20, so 24 bytes must be there.
    ASSERT_GE(r->body.size(), 24u);
    EXPECT_EQ(r->body.substr(1, 3), "PNG");
    // Reads four bytes, highest first: 00 00 00 C8 is 200. The step through unsigned char keeps C8
    // from turning negative where char is signed.
    auto be32 = [&](size_t at) {
        auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(r->body[at + i])); };
        return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    };
    EXPECT_EQ(be32(16), 200u);
    EXPECT_EQ(be32(20), 100u);
    EXPECT_EQ(client->Get("/images/missing.png")->status, 404);
}

// The built executable: starts on a free port, answers, and stops cleanly on SIGTERM.
// A second server on a port already in use fails rather than sharing it; the first keeps
// answering every request.
TEST_F(DevServerTest, APortAlreadyInUseIsRefused) {
    devserver::Options o;
    o.port = server->port();
    o.contentDir = ContentDir();
    devserver::DevServer second(o);
    EXPECT_FALSE(second.Start());
    // Several requests, because on a shared port a single one could still reach the first server
    // by chance.
    for (int i = 0; i < 4; ++i) {
        auto r = client->Head("/probe/ok");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
}

TEST(DevServerBinary, StartsAnswersAndStopsOnSignal) {
    char self[PATH_MAX] = {};
    // readlink adds no terminator, so the length it returns sets the end of the path.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));  // build/tests
    std::string exe = dir.substr(0, dir.rfind('/')) + "/tools/devserver";
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;

    int out[2];
    // The pipe carries the child's standard output, where it prints the address it listens on.
    ASSERT_EQ(pipe(out), 0);
    // Nothing allocates between the fork and the exec.
    const std::string content = ContentDir();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(exe.c_str(), "devserver", "--port", "0", "--content", content.c_str(), (char*)nullptr);
        // Reached only if execl fails. _exit leaves without running the exit handlers the child
        // inherited from the test process.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end of file; otherwise
    // fgets would wait forever.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, f), nullptr);
    std::string s(line);
    ASSERT_NE(s.find("devserver listening on http://127.0.0.1:"), std::string::npos) << s;
    int port = std::stoi(s.substr(s.rfind(':') + 1));
    httplib::Client c("127.0.0.1", port);
    auto r = c.Post(devserver::DevServer::kInitPath, "code=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    kill(pid, SIGTERM);
    int status = 0;
    // The read end stays open until the child is gone, so a late write to its output does not hit
    // a broken pipe.
    waitpid(pid, &status, 0);
    fclose(f);
    // False when the signal itself killed the process, so the program has to handle SIGTERM and
    // return 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
