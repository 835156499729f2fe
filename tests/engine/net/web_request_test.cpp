/*
 * Runs web requests against a local test server and checks how each outcome is reported: result
 * kind, status code, error text and body. A test sets up its routes, creates and configures a
 * request, sends it, and then steps frames until the request is done. Time-outs count on the
 * engine's virtual clock while the server works in real time, and the last two tests cover how
 * these two meet. The form encoding test needs no server.
 */
#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/net/web_request.h"
#include "engine/net/www_form.h"
#include "engine/testing/harness.h"
#include "engine/testing/http_server.h"

namespace {
using engine::WebRequest;
using engine::WWWForm;
using engine::testing::HttpReply;
using engine::testing::HttpServer;
using Result = WebRequest::Result;

// Builds a canned answer for a route; the body, type and headers are taken by value and moved in,
// so temporaries cost no extra copy.
HttpReply Reply(int status, std::string body, std::string type = "text/plain",
                std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(type);
    r.headers = std::move(headers);
    return r;
}

TEST(WWWFormTest, FieldsAreUrlEncodedInInsertionOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a b", "a+b"},
        {"x=1&y=2", "x%3D1%26y%3D2"},
        {"한글", "%ED%95%9C%EA%B8%80"},
        {"chinesesimplified", "chinesesimplified"},
        {"-._*~/+%", "-._*%7E%2F%2B%25"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(WWWForm::EscapeComponent(in), out) << in;
    WWWForm f;
    f.AddField("package_name", "test.morvo.app");
    f.AddField("os", "android");
    // The number is stored as its decimal text, so it is encoded like the string fields.
    f.AddField("code", 12);
    f.AddField("text", "좋아요 !");
    EXPECT_EQ(f.Encode(), "package_name=test.morvo.app&os=android&code=12&text=%EC%A2%8B%EC%95%84%EC%9A%94+%21");
}

class WebRequestTest : public engine::testing::EngineTest {
protected:
    HttpServer server;
    // Sends the request and steps frames until it is done. False means that it was still running
    // after the given seconds, so callers assert on it before reading any result.
    bool Finish(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        r->SendWebRequest();
        return h.RunUntil([&] { return r->isDone(); }, seconds);
    }
};

TEST_F(WebRequestTest, PostSendsTheFormAndReadsTheReply) {
    server.Route("POST", "/rpc/init/v2/", Reply(200, R"({"success":"true"})", "application/json"));
    WWWForm form;
    form.AddField("language", "한국어");
    form.AddField("code", 3);
    auto r = WebRequest::Post(server.Url("/rpc/init/v2/"), form);
    // Header and time-out are set before Finish, since that call sends the request.
    ASSERT_TRUE(r->SetRequestHeader("X-Trace", "abc"));
    r->timeout = 5;
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), R"({"success":"true"})");
    // The lookup uses lower case on purpose: header names are case-insensitive in HTTP.
    EXPECT_EQ(r->GetResponseHeader("content-type"), "application/json");
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    // Checks what actually reached the server: the fields in insertion order, joined by & and
    // percent-encoded as UTF-8 bytes.
    EXPECT_EQ(reqs[0].body, "language=%ED%95%9C%EA%B5%AD%EC%96%B4&code=3");
    EXPECT_EQ(reqs[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[0].header("X-Trace"), "abc");
}

TEST_F(WebRequestTest, GetReadsBytesAndHeadReadsOnlyTheStatus) {
    // The length is passed explicitly because the data contains zero bytes; without it the string
    // would stop after the first 8 of the 16 bytes.
    std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
    server.Route("GET", "/img/icon.png", Reply(200, png, "image/png"));
    auto get = WebRequest::Get(server.Url("/img/icon.png"));
    ASSERT_TRUE(Finish(get));
    EXPECT_EQ(get->result(), Result::Success);
    ASSERT_EQ(get->data().size(), png.size());
    // The comparison covers the full length, so bytes after the embedded zeros count as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(get->data().data()), get->data().size()), png);

    auto head = WebRequest::Head(server.Url("/img/icon.png"));
    ASSERT_TRUE(Finish(head));
    EXPECT_EQ(head->result(), Result::Success);
    EXPECT_EQ(head->responseCode(), 200);
    // The route is registered for GET with a body, yet a HEAD reply carries none, so the text
    // stays empty while the status is still reported.
    EXPECT_TRUE(head->text().empty());
    EXPECT_EQ(server.Requests().back().method, "HEAD");
}

TEST_F(WebRequestTest, FailuresAreReportedByKindWithTheBodyStillReadable) {
    server.Route("POST", "/500", Reply(500, R"({"data":"request app is not found"})", "application/json"));
    server.Route("GET", "/404", Reply(404, "<html>gone</html>", "text/html"));
    HttpReply drop;
    drop.drop = true;
    server.Route("GET", "/drop", drop);
    auto badGzip = Reply(200, "this is not gzip", "text/plain", {{"Content-Encoding", "gzip"}});
    server.Route("GET", "/gzip", badGzip);
    server.Route("GET", "/big", Reply(200, std::string(4096, 'x')));
    server.Route("GET", "/loop", Reply(302, "", "text/plain", {{"Location", "/loop"}}));

    // One request with its expected outcome. An empty body means that the text is not compared,
    // not that it must be empty.
    struct Case {
        std::shared_ptr<WebRequest> req;
        Result result;
        long code;
        std::string body;
    };
    auto big = WebRequest::Get(server.Url("/big"));
    // The reply has 4096 bytes, four times this limit, so the request fails as DataProcessingError
    // although the status is 200.
    big->maxResponseBytes = 1024;
    auto loop = WebRequest::Get(server.Url("/loop"));
    // The route redirects to itself, so the limit is what ends the chain: the first request plus
    // three followed redirects give at most 4 hits, as checked below.
    loop->redirectLimit = 3;
    server.Route("GET", "/moved", Reply(301, "moved", "text/plain", {{"Location", "/404"}}));
    server.Route("GET", "/see-other", Reply(303, "", "text/plain", {{"Location", "/404"}}));
    auto unfollowed = WebRequest::Get(server.Url("/moved"));
    // With a limit of 0 the redirect reply itself becomes the outcome, with its own status and
    // body.
    unfollowed->redirectLimit = 0;
    auto unfollowed303 = WebRequest::Get(server.Url("/see-other"));
    unfollowed303->redirectLimit = 0;
    // The order matters, because the checks on error text further down pick entries 0 and 7 by
    // index. For the dropped connection and the bad gzip data the status 200 had already arrived,
    // so the code is kept even though the result is a failure.
    std::vector<Case> cases = {
        {WebRequest::Post(server.Url("/500"), WWWForm{}), Result::ProtocolError, 500,
         R"({"data":"request app is not found"})"},
        {WebRequest::Get(server.Url("/404")), Result::ProtocolError, 404, "<html>gone</html>"},
        {WebRequest::Get(HttpServer::RefusedUrl("/refused")), Result::ConnectionError, 0, ""},
        {WebRequest::Get(server.Url("/drop")), Result::ConnectionError, 200, ""},
        {WebRequest::Get(server.Url("/gzip")), Result::DataProcessingError, 200, ""},
        {big, Result::DataProcessingError, 200, ""},
        {loop, Result::ConnectionError, 302, ""},
        {unfollowed, Result::ProtocolError, 301, "moved"},  // a redirect not followed is no success
        {unfollowed303, Result::ProtocolError, 303, ""},
    };
    for (auto& c : cases) c.req->SendWebRequest();  // all in flight together
    // Waits for the whole group, since the requests may finish in any order.
    ASSERT_TRUE(h.RunUntil(
        [&] { return std::all_of(cases.begin(), cases.end(), [](const Case& c) { return c.req->isDone(); }); }));
    for (auto& c : cases) {
        SCOPED_TRACE(c.req->url());
        EXPECT_EQ(c.req->result(), c.result);
        EXPECT_EQ(c.req->responseCode(), c.code);
        EXPECT_FALSE(c.req->error().empty());
        if (!c.body.empty()) { EXPECT_EQ(c.req->text(), c.body); }
    }
    EXPECT_EQ(cases[0].req->error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_LE(server.Count("/loop"), 4);
    EXPECT_EQ(cases[7].req->error(), "HTTP/1.1 301 Moved Permanently");
    EXPECT_EQ(server.Count("/404"), 1);  // only the direct request: the redirects were not followed
    // The counter is shared by all requests, so 0 shows that failed ones were released from it
    // too.
    EXPECT_EQ(WebRequest::inFlight(), 0);
}

TEST_F(WebRequestTest, HeadersWithLineBreaksAreRefused) {
    auto r = WebRequest::Get(server.Url("/x"));
    // A line break would end this header and let the rest of the value become a header of its own;
    // in the next call, the colon would cut the name short.
    EXPECT_FALSE(r->SetRequestHeader("X-A", "v\r\nInjected: 1"));
    EXPECT_FALSE(r->SetRequestHeader("Bad:Name", "v"));
    EXPECT_TRUE(h.HasLogContaining("refused the header"));
    // A refused header leaves the request usable. The path has no route, so the test asks for
    // completion and not for success.
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(server.Requests().at(0).header("Injected"), "");
}

// Sends its request from a coroutine and notes when the wait ended. The request must be assigned
// before Start runs, because Run dereferences it at once; the test does so right after
// AddComponent, before any frame is stepped.
class Fetcher : public engine::Behaviour {
public:
    std::shared_ptr<WebRequest> request;
    // Negative means that the routine has not got past its await, which is the condition the test
    // polls.
    double finishedAt = -1;
    engine::Routine Run() {
        // The routine is suspended here until the request completes, whether it succeeded or
        // failed, so a time-out also resumes it.
        co_await request->SendWebRequest();
        finishedAt = engine::Clock::RealtimeSeconds();
    }
    void Start() override { StartCoroutine(Run()); }
};

TEST_F(WebRequestTest, ARoutineAwaitsTheTimeOutOnTheVirtualClock) {
    HttpReply hang;
    hang.hang = true;
    server.Route("HEAD", "/probe", hang);
    // GET is routed as well, so a second attempt with either method would reach the server and
    // raise the count checked at the end.
    server.Route("GET", "/probe", hang);
    engine::SceneManager::RegisterScene("NetScene", [](engine::Scene&) {});
    h.LoadScene("NetScene");
    auto* f = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->request = WebRequest::Head(server.Url("/probe"));
    f->request->timeout = 5;
    double start = engine::Clock::RealtimeSeconds();
    // Stops just short of the 5 second time-out to show that it does not fire early; the next wait
    // allows one more second for it to fire and for the routine to resume.
    h.RunFor(4.9);
    EXPECT_FALSE(f->request->isDone());
    ASSERT_TRUE(h.RunUntil([&] { return f->finishedAt >= 0; }, 1.0));
    EXPECT_NEAR(f->finishedAt - start, 5.0, 0.1);
    EXPECT_EQ(f->request->result(), Result::ConnectionError);
    EXPECT_EQ(f->request->error(), "Request timeout");
    EXPECT_EQ(server.Count("/probe"), 1);
}

// A server slowed by a busy machine (its reply takes far longer in real time than the frames
// the virtual clock runs meanwhile) is still waited for: the virtual time-out never overtakes a
// reply that is on its way. A held reply (the hang above) is not waited for.
TEST_F(WebRequestTest, AReplyOnItsWayIsNeverOvertakenByTheVirtualClock) {
    server.Route("GET", "/slow", [](const engine::testing::HttpRecord&) {
        // Sleeps in real time on the server's side, which does not advance the virtual clock by
        // itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return Reply(200, "late but here");
    });
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto r = WebRequest::Get(server.Url("/slow"));
        // One virtual second could pass in far less than 400 real milliseconds when frames run
        // back to back, so this would time out if the clock did not wait for the reply.
        r->timeout = 1;
        const double start = engine::Clock::RealtimeSeconds();
        ASSERT_TRUE(Finish(r, 3));
        EXPECT_EQ(r->result(), Result::Success) << r->error();
        EXPECT_EQ(r->text(), "late but here");
        // Success alone would not show that the clock was held back; the virtual time spent must
        // also stay below the time-out.
        EXPECT_LT(engine::Clock::RealtimeSeconds() - start, 1.0);
    }
}

}  // namespace
