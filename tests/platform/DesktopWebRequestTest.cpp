/*
 * Runs DesktopWebRequest against a server on the same machine and checks how a request ends: with
 * its text, or with a WebFailure and no text. A worker does the transfer and queues the answer,
 * which arrives only when the main thread drains MainThreadQueue, so a test that waits for it has
 * to drain as well. Refused addresses and cancelled requests end at once, without a drain. A
 * server told to hold keeps its response back, which gives the tests for time-outs, cancelling and
 * shutdown a transfer that does not finish by itself.
 */
#include "platform/DesktopWebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "platform/WebLibrary.h"
#include "tests/platform/LoopbackServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using platform::testing::LoopbackServer;

const std::string kText = "We keep what you do in the game on this computer.";

// The pages of the test's server.
std::string Page(const std::string& path) {
    if (path == "/text") return LoopbackServer::Response(200, kText, "text/plain");
    // Mixed case and a parameter together: the type must still count as plain text.
    if (path == "/text-charset") return LoopbackServer::Response(200, kText, "Text/Plain; charset=utf-8");
    if (path == "/empty") return LoopbackServer::Response(200, "", "text/plain");
    if (path == "/html") return LoopbackServer::Response(200, "<html><body>hi</body></html>", "text/html");
    if (path == "/untyped") return LoopbackServer::Response(200, kText, "");
    if (path == "/missing") return LoopbackServer::Response(404, "not here", "text/plain");
    if (path == "/broken") return LoopbackServer::Response(500, "oops", "text/plain");
    if (path == "/no-content") return LoopbackServer::Response(204, "", "text/plain");
    // 20480 bytes, which is 4096 more than the 16384 the table test allows.
    if (path == "/big") return LoopbackServer::Response(200, std::string(20 * 1024, 'a'), "text/plain");
    // Leads back to itself, so it passes any limit on redirects; /moved needs just one.
    if (path == "/loop") return LoopbackServer::Redirect("/loop");
    if (path == "/moved") return LoopbackServer::Redirect("/text");
    // The first address is a good HTTP one here. Only the target is not, so the check has to be
    // made again for each redirect.
    if (path == "/to-ftp") return LoopbackServer::Redirect("ftp://127.0.0.1/privacy.txt");
    if (path == "/to-file") return LoopbackServer::Redirect("file:///etc/passwd");
    return LoopbackServer::Response(404, "", "text/plain");
}

// Drains the main-thread queue as the front-end does each frame, until the answer is there.
std::optional<WebResponse> AnswerOf(const WebRequest& request, std::chrono::milliseconds within = 10s) {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    const auto until = std::chrono::steady_clock::now() + within;
    while (!request.Done() && std::chrono::steady_clock::now() < until) {
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(2ms);
    }
    // Empty if the time ran out first, so callers check has_value before they read the answer.
    return request.Answer().Result();
}

struct WebCase {
    const char* name;
    std::string path;
    WebFailure failure;
    // Empty for the failures, but also for the good answer of /empty, so the failure field has to
    // be compared too.
    std::string text;
};

class DesktopWebRequestAnswers : public ::testing::TestWithParam<WebCase> {};

TEST_P(DesktopWebRequestAnswers, OnlyAPlainTextWithStatus200InTimeAndSizeIsAnAnswer) {
    // The server can also be built from one fixed response, as further down; naming Responder
    // picks the form that asks Page for each path.
    LoopbackServer server{LoopbackServer::Responder(Page)};
    DesktopWebRequest web;
    WebRequestLimits limits;
    // Small limits, so that /big and /loop pass them quickly while the other pages stay well
    // inside.
    limits.maxBytes = 16 * 1024;
    limits.maxRedirects = 3;
    const WebRequest request = web.Get(server.Address(GetParam().path), limits);
    const std::optional<WebResponse> answer = AnswerOf(request);
    ASSERT_TRUE(answer.has_value()) << "the answer came";
    EXPECT_EQ(answer->failure, GetParam().failure) << ToString(answer->failure) << ": " << answer->reason;
    EXPECT_EQ(answer->text, GetParam().text) << "a failure brings no text";
}

// AnEmptyText and NoContent both bring no bytes, but status 200 makes the first an answer and 204
// makes the second a Status failure. A redirect to a forbidden scheme ends as Address, just like
// asking for such an address directly.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopWebRequestAnswers,
    ::testing::Values(WebCase{"PlainText", "/text", WebFailure::None, kText},
                      WebCase{"PlainTextWithItsCharset", "/text-charset", WebFailure::None, kText},
                      WebCase{"AnEmptyText", "/empty", WebFailure::None, ""},
                      WebCase{"ARedirectWithinTheLimit", "/moved", WebFailure::None, kText},
                      WebCase{"AWebPage", "/html", WebFailure::ContentType, ""},
                      WebCase{"NoContentType", "/untyped", WebFailure::ContentType, ""},
                      WebCase{"NotFound", "/missing", WebFailure::Status, ""},
                      WebCase{"ServerError", "/broken", WebFailure::Status, ""},
                      WebCase{"NoContent", "/no-content", WebFailure::Status, ""},
                      WebCase{"OverTheSizeLimit", "/big", WebFailure::TooLarge, ""},
                      WebCase{"ARedirectLoop", "/loop", WebFailure::Redirects, ""},
                      WebCase{"ARedirectToFtp", "/to-ftp", WebFailure::Address, ""},
                      WebCase{"ARedirectToAFile", "/to-file", WebFailure::Address, ""}),
    [](const ::testing::TestParamInfo<WebCase>& info) { return std::string(info.param.name); });

TEST(DesktopWebRequest, AServerThatDoesNotAnswerInTimeTimesOut) {
    // The server holds its response, so only the request's own time limit can end the wait.
    LoopbackServer server(LoopbackServer::Response(200, kText, "text/plain"), /*hold=*/true);
    DesktopWebRequest web;
    WebRequestLimits limits;
    limits.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<WebResponse> answer = AnswerOf(web.Get(server.Address("/text"), limits));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->failure, WebFailure::TimedOut) << answer->reason;
    // Ten times the limit leaves room for a slow machine, yet is well below the 10 seconds
    // AnswerOf would wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

struct RefusedCase {
    const char* name;
    std::string address;
};
class DesktopWebRequestRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DesktopWebRequestRefuses, AnAddressThatIsNotHttpAtOnceAndWithoutARequest) {
    DesktopWebRequest web;
    const WebRequest request = web.Get(GetParam().address);
    // Checked without draining the queue: the refusal is made inside Get, and no worker is started
    // for it.
    ASSERT_TRUE(request.Done()) << "refused at once";
    EXPECT_EQ(request.Answer().Result()->failure, WebFailure::Address);
    EXPECT_EQ(web.Running(), 0);
}

// The addresses fail for different reasons: a wrong scheme, no host, a raw blank, nothing at all,
// or length. TooLong has 17 characters before its 3000 letters, 3017 in all.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopWebRequestRefuses,
    ::testing::Values(RefusedCase{"File", "file:///etc/passwd"},
                      RefusedCase{"Ftp", "ftp://127.0.0.1/privacy.txt"},
                      RefusedCase{"Javascript", "javascript:alert(1)"},
                      RefusedCase{"NoHost", "http:///privacy.txt"},
                      RefusedCase{"ABlank", "http://127.0.0.1/a b"}, RefusedCase{"Empty", ""},
                      RefusedCase{"TooLong", "http://127.0.0.1/" + std::string(3000, 'a')}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DesktopWebRequest, TheAnswerEndsOnTheMainThreadWhenItsQueueIsDrained) {
    // The loop below takes a non-empty queue as a sign of the answer, so work left by earlier
    // tests has to go first.
    MainThreadQueue::Drain();
    LoopbackServer server{LoopbackServer::Responder(Page)};
    DesktopWebRequest web;
    const WebRequest request = web.Get(server.Address("/text"));
    const auto until = std::chrono::steady_clock::now() + 10s;
    // Waits for both: no worker running and something in the queue. It must not use AnswerOf,
    // which drains and would end the request before the check that it is still open.
    while ((web.Running() > 0 || MainThreadQueue::Pending() == 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(request.Done()) << "the worker ended, but the answer waits for the main thread";
    MainThreadQueue::Drain();
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Answer().Result()->text, kText);
}

TEST(DesktopWebRequest, ACancelledRequestEndsAtOnceAndItsWorkerSoonAfter) {
    LoopbackServer server(LoopbackServer::Response(200, kText, "text/plain"), /*hold=*/true);
    DesktopWebRequest web;
    const WebRequest request = web.Get(server.Address("/text"));
    const auto until = std::chrono::steady_clock::now() + 5s;
    // Waits until the request has reached the server, so that Cancel meets a transfer under way
    // and not one that has yet to begin.
    while (server.Requests() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    request.Cancel();
    ASSERT_TRUE(request.Done());
    EXPECT_EQ(request.Answer().Result()->failure, WebFailure::Canceled);
    // The server is still holding, so a worker that ends within these two seconds was stopped by
    // the cancel and not by a response.
    const auto stopped = std::chrono::steady_clock::now() + 2s;
    while (web.Running() > 0 && std::chrono::steady_clock::now() < stopped) std::this_thread::sleep_for(2ms);
    EXPECT_EQ(web.Running(), 0) << "the transfer stopped without the server's answer";
    // Now the response may go out and the queue is drained, to show that nothing late replaces the
    // Canceled result.
    server.Release();
    MainThreadQueue::Drain();
    EXPECT_EQ(request.Answer().Result()->failure, WebFailure::Canceled) << "no text after a cancel";
}

TEST(DesktopWebRequest, GoingAwayCancelsWhatRunsWithoutWaitingForTheServer) {
    LoopbackServer server(LoopbackServer::Response(200, kText, "text/plain"), /*hold=*/true);
    // Declared outside the block because it is read after the service is gone.
    WebRequest request;
    const auto start = std::chrono::steady_clock::now();
    {
        DesktopWebRequest web;
        WebRequestLimits limits;
        // Far longer than the bound checked below, so a destructor that waited for the transfer to
        // time out would fail the test.
        limits.timeout = 30s;
        request = web.Get(server.Address("/text"), limits);
        // Gives the worker time to get going; these 50 ms count towards the measured time.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, DesktopWebRequest::kStopWait + 500ms);
    // Read without a drain: the destructor itself has ended the request.
    EXPECT_EQ(request.Answer().Result()->failure, WebFailure::Canceled);
    EXPECT_TRUE(WebLibrary::CleanUp()) << "no worker holds the web library any more";
}

struct TypeCase {
    std::string contentType;
    bool plain;
};
class PlainTextType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(PlainTextType, IsTextPlainInAnyCaseWithAnyParameters) {
    EXPECT_EQ(WebRequestService::IsPlainText(GetParam().contentType), GetParam().plain)
        << GetParam().contentType;
}

// "text/plainx" and "text/plain-html" begin with the right type, so comparing only the start would
// wrongly accept them. Blanks around the type are allowed, as " text/plain ;charset=us-ascii"
// shows, and a missing type is not taken for plain text.
INSTANTIATE_TEST_SUITE_P(Table, PlainTextType,
                         ::testing::Values(TypeCase{"text/plain", true}, TypeCase{"TEXT/PLAIN", true},
                                           TypeCase{"text/plain; charset=utf-8", true},
                                           TypeCase{" text/plain ;charset=us-ascii", true},
                                           TypeCase{"text/html", false}, TypeCase{"text/plainx", false},
                                           TypeCase{"text/plain-html", false}, TypeCase{"", false},
                                           TypeCase{"application/octet-stream", false}));

}  // namespace
}  // namespace platform
