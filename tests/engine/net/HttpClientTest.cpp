// The HTTP worker: stopping it while a request hangs on a server that never answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/net/HttpClient.h"

namespace {

// A server that accepts the connection and then says nothing: without a way to cut the
// transfer short, stop() would wait out the request's whole hour.
TEST(HttpClientTest, StopCutsShortARequestInFlightAndDropsItsAnswer) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    eng::drainMainThreadTasks();
    eng::net::HttpClient client;
    eng::net::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    request.connectTimeoutSeconds = 3600;
    request.timeoutSeconds = 3600;
    bool answered = false;
    client.send(request, [&](const eng::net::HttpResponse&) { answered = true; });
    int accepted = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);

    auto stopped = std::async(std::launch::async, [&] { client.stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ::close(accepted);  // ends a transfer that was not cut short, so the test ends
    stopped.wait();
    eng::drainMainThreadTasks();
    EXPECT_FALSE(answered);
    ::close(listener);
}

}  // namespace
