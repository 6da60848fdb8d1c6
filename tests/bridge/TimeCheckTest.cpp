// The server time check against the game's own time server on loopback, and against
// small servers that answer badly.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "bridge/DeviceTimeChecker.h"
#include "engine/core/Clock.h"
#include "tests/bridge/BridgeTestSupport.h"
#include "tests/common/LoopbackListener.h"
#include "timeserver/TimeServer.h"

namespace {

// In seconds, like the game clock. The time server speaks in milliseconds, so the tests multiply
// by 1000 when they set its time.
constexpr int64_t kDeviceNow = 1'800'000'000;
const std::string kData = ORVEL_TEST_SOURCE_DIR "/tests/bridge/data/";

// The clock and the checker are shared by the whole process. The fixture saves the previous clock
// and endpoint and puts both back, so other tests are not left with a stopped clock or a dead
// port.
class TimeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<eng::ManualClock>(kDeviceNow);
        previousClock_ = eng::setClock(clock_);
        previousEndpoint_ = DeviceTimeChecker::getInstance()->getEndpoint();
    }
    void TearDown() override {
        DeviceTimeChecker::getInstance()->setEndpoint(previousEndpoint_);
        eng::setClock(previousClock_);
    }

    // One check against 127.0.0.1:port; the answer once it arrives.
    std::optional<int> checkOnce(int port, bool tls = false, std::string caFile = {}) {
        DeviceTimeChecker::getInstance()->setEndpoint({"127.0.0.1", port, tls, caFile});
        std::optional<int> answer;
        int calls = 0;
        // The callback writes to locals of this function, so the answer has to be pumped in before
        // the function returns.
        DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult r) {
            answer = r;
            ++calls;
        });
        // Does not stop on a time-out: the empty optional goes back to the caller, where it equals
        // no number and fails that comparison as well.
        EXPECT_TRUE(bridgetest::pumpUntil([&] { return answer.has_value(); }, 20));
        // The condition never holds, so this pumps for the full 0.05 s and gives a wrongly
        // repeated callback the chance to be counted.
        bridgetest::pumpUntil([] { return false; }, 0.05);  // nothing more arrives
        EXPECT_EQ(calls, answer ? 1 : 0);
        return answer;
    }

    std::shared_ptr<eng::ManualClock> clock_;
    std::shared_ptr<eng::Clock> previousClock_;
    DeviceTimeChecker::Endpoint previousEndpoint_;
};

// Starts a server whose time stands still at serverMillis. The caller owns it and must keep it for
// as long as it is asked.
std::unique_ptr<timeserver::TimeServer> startTimeServer(int64_t serverMillis, bool tls = false) {
    timeserver::TimeServer::Options options;
    // Captured by value, because the server calls this after the function has returned.
    options.nowMillis = [serverMillis] { return serverMillis; };
    if (tls) {
        options.certFile = kData + "selfsigned-cert.pem";
        options.keyFile = kData + "selfsigned-key.pem";
    }
    auto server = std::make_unique<timeserver::TimeServer>(options);
    std::string error;
    EXPECT_TRUE(server->start(&error)) << error;
    return server;
}

TEST_F(TimeCheckTest, ComparesTheDeviceClockWithTheServers) {
    struct Case {
        int64_t serverMillis;
        int expected;
    };
    // 1 means the clocks agree, 2 that they are too far apart; the limit is 300 s and already
    // counts as too far, in both directions. In the first row 299.999 s becomes 299 and passes,
    // while rounding would give 300 and fail. A server time of 0 is a valid time far away, so it
    // gives 2 and not the 0 of a missing answer.
    const Case cases[] = {
        {(kDeviceNow + 299) * 1000 + 999, 1},  // 299 s ahead, the milliseconds dropped
        {(kDeviceNow - 299) * 1000, 1},
        {kDeviceNow * 1000, 1},
        {(kDeviceNow + 300) * 1000, 2},
        {(kDeviceNow - 300) * 1000, 2},
        {0, 2},  // "result": "0"
    };
    for (const Case& c : cases) {
        auto server = startTimeServer(c.serverMillis);
        EXPECT_EQ(checkOnce(server->port()), c.expected) << "server ms " << c.serverMillis;
    }
}

TEST_F(TimeCheckTest, EachCheckGetsItsOwnAnswer) {
    auto agreeing = startTimeServer(kDeviceNow * 1000);
    auto far = startTimeServer((kDeviceNow + 3600) * 1000);
    DeviceTimeChecker* checker = DeviceTimeChecker::getInstance();
    std::vector<int> first, second;
    checker->setEndpoint({"127.0.0.1", agreeing->port(), false, {}});
    checker->check([&](DeviceTimeCheckerResult r) { first.push_back(r); });
    // The endpoint changes while the first check may still be under way. That check must keep the
    // address it started with, or it would report 2 as well.
    checker->setEndpoint({"127.0.0.1", far->port(), false, {}});
    checker->check([&](DeviceTimeCheckerResult r) { second.push_back(r); });
    // Waits for both answers, since either may come first.
    ASSERT_TRUE(bridgetest::pumpUntil([&] { return !first.empty() && !second.empty(); }));
    bridgetest::pumpUntil([] { return false; }, 0.05);
    EXPECT_EQ(first, std::vector<int>{1});
    EXPECT_EQ(second, std::vector<int>{2});
}

// Replies that carry no usable time.
TEST_F(TimeCheckTest, UnusableRepliesGiveNoAnswer) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // Made by the real server's own code, so the two rows that use it with status 500 and 404 can
    // be refused only for their status.
    const std::string good = timeserver::replyBody(kDeviceNow * 1000);
    // A usable reply is a JSON object whose "result" is a text made up wholly of digits that fits
    // 64 bits. Each of the rows with status 200 breaks one part of that rule.
    const Case cases[] = {
        {"not JSON", 200, "<html>It works</html>"},
        {"JSON without result", 200, "{\"time\": \"1800000000000\"}"},
        {"a number, not a text", 200, "{\"result\": 1800000000000}"},
        {"digits and junk", 200, "{\"result\": \"1800000000000x\"}"},
        {"empty text", 200, "{\"result\": \"\"}"},
        {"beyond 64 bits", 200, "{\"result\": \"99999999999999999999999\"}"},
        {"a JSON array", 200, "[\"1800000000000\"]"},
        {"HTTP 500 with a good body", 500, good},
        {"HTTP 404 with a good body", 404, good},
    };
    for (const Case& c : cases) {
        httplib::Server server;
        server.Get("/game/serverTime", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        // Binding comes before the thread starts, so the port is known here. The assertion also
        // stands before the thread: leaving the test with an unjoined thread would end the whole
        // program.
        int port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        std::thread serving([&] { server.listen_after_bind(); });
        // stop() acts only on a server that is already running, so the loop waits for that;
        // otherwise the thread could go on listening and join() would hang.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(checkOnce(port), 0) << c.what;
        server.stop();
        serving.join();
    }
}

TEST_F(TimeCheckTest, NoServerGivesNoAnswer) {
    testkit::LoopbackListener bound(-1);
    ASSERT_TRUE(bound.ok());
    bound.close();  // nothing listens there any more: the connection is refused
    // The listener still reports its port after close(), which is how the check can aim at it.
    EXPECT_EQ(checkOnce(bound.port()), 0);
}

// A listener that never accepts, with its queue full: the connection attempt hangs until
// the checker's connection time-out.
TEST_F(TimeCheckTest, AServerThatNeverAnswersTimesOutWithNoAnswer) {
    testkit::LoopbackListener listener(0);
    ASSERT_TRUE(listener.ok());
    std::vector<int> fillers;
    // These connections take up the queue, so that the checker's own attempt finds no room. The
    // sockets do not block, so a connect() that cannot complete does not hold up the test.
    for (int i = 0; i < 2; ++i) {
        int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(f, listener.address(), listener.addressSize());
        fillers.push_back(f);
    }
    // Gives the fillers time to settle in the queue before the checker tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bridgetest::LogCapture log;
    EXPECT_EQ(checkOnce(listener.port()), 0);
    // A refused connection gives 0 too; the log line shows that it was the time-out.
    EXPECT_TRUE(log.contains("Timeout was reached")) << log.all();
    // Closed only now, as the queue has to stay full during the check.
    for (int f : fillers)
        ::close(f);
}

TEST_F(TimeCheckTest, ASelfSignedCertificateIsRefused) {
    auto server = startTimeServer(kDeviceNow * 1000, true);
    bridgetest::LogCapture log;
    EXPECT_EQ(checkOnce(server->port(), true), 0);
    // Any failure gives 0, so the log has to show that the certificate was the reason.
    EXPECT_TRUE(log.contains("certificate")) << log.all();
    // The same server is answered once its certificate is trusted: the refusal was the
    // verification, not the connection.
    EXPECT_EQ(checkOnce(server->port(), true, kData + "selfsigned-cert.pem"), 1);
}

// All three endpoints ask for plain HTTP with tls false. Loopback hosts get it, any other host is
// moved to https, and an IPv6 address is put in brackets. Only the address is built; nothing is
// sent.
TEST(TimeCheckEndpointTest, HostsOffLoopbackAreAskedOverHttps) {
    DeviceTimeChecker* checker = DeviceTimeChecker::getInstance();
    // This test runs without the fixture, so it saves and restores the shared checker's endpoint
    // itself.
    DeviceTimeChecker::Endpoint before = checker->getEndpoint();
    checker->setEndpoint({"127.0.0.1", 8080, false, {}});
    EXPECT_EQ(checker->url(), "http://127.0.0.1:8080/game/serverTime");
    checker->setEndpoint({"time.example.net", 8443, false, {}});
    EXPECT_EQ(checker->url(), "https://time.example.net:8443/game/serverTime");
    checker->setEndpoint({"::1", 81, false, {}});
    EXPECT_EQ(checker->url(), "http://[::1]:81/game/serverTime");
    checker->setEndpoint(before);
}

}  // namespace
