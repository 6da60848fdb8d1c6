// The HTTP worker: stopping it while a request hangs on a server that never answers.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/net/HttpClient.h"
#include "tests/common/LoopbackListener.h"

namespace {

// A server that accepts the connection and then says nothing: without a way to cut the
// transfer short, stop() would wait out the request's whole hour.
TEST(HttpClientTest, StopCutsShortARequestInFlightAndDropsItsAnswer) {
    testkit::LoopbackListener listener(1);
    ASSERT_TRUE(listener.ok());

    eng::drainMainThreadTasks();
    eng::net::HttpClient client;
    eng::net::HttpRequest request;
    request.url = listener.url();
    request.connectTimeoutSeconds = 3600;
    request.timeoutSeconds = 3600;
    bool answered = false;
    client.send(request, [&](const eng::net::HttpResponse&) { answered = true; });
    int accepted = ::accept(listener.fd(), nullptr, nullptr);
    ASSERT_GE(accepted, 0);

    auto stopped = std::async(std::launch::async, [&] { client.stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ::close(accepted);  // ends a transfer that was not cut short, so the test ends
    stopped.wait();
    eng::drainMainThreadTasks();
    EXPECT_FALSE(answered);
}

}  // namespace
