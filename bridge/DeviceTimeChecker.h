#pragma once
// Checks the device clock against the game's time server. Each check sends its own
// request and calls its own callback once, on the main thread, with that request's answer.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/HttpClient.h"

enum DeviceTimeCheckerResult {
    kTimeNoAnswer = 0,   // no usable answer (no connection, bad status or reply)
    kTimeConfirmed = 1,  // the device clock is within 300 s of the server's
    kTimeChanged = 2,    // 300 s or more apart
};

class DeviceTimeChecker {
public:
    using Callback = std::function<void(DeviceTimeCheckerResult)>;

    struct Endpoint {
        std::string host;
        int port = 0;
        // HTTPS with certificate verification. Forced on for any host that is not loopback.
        bool tls = false;
        std::string caFile;  // extra trusted certificates (PEM)
    };

    static constexpr int64_t kToleranceSeconds = 300;
    static constexpr long kConnectTimeoutSeconds = 5;

    static DeviceTimeChecker* getInstance();

    // The server asked from now on (the build setting's host and port until set).
    void setEndpoint(Endpoint endpoint);
    const Endpoint& getEndpoint() const { return endpoint_; }
    std::string url() const;

    void check(Callback callback);

    // The answer for one HTTP reply, with the device's time in Unix seconds.
    static DeviceTimeCheckerResult judge(const eng::net::HttpResponse& response,
                                         int64_t deviceSeconds);
    static bool isLoopbackHost(const std::string& host);

private:
    DeviceTimeChecker();
    Endpoint endpoint_;
};
