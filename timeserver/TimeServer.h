#pragma once
// The game's time server: answers GET /game/serverTime with {"result": "<ms>"}, the
// server's time in milliseconds since the Unix epoch as a decimal string. Runs on its own
// threads; embedded by the desktop game on loopback, or alone as orvel-timeserver.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace timeserver {

inline constexpr const char* kPath = "/game/serverTime";

// The reply body for a time in milliseconds.
std::string replyBody(int64_t unixMillis);
// Milliseconds since the epoch by the system clock.
int64_t systemMillis();
// Puts the time route and the connection settings of start() on `server`.
void configure(httplib::Server& server, std::function<int64_t()> nowMillis);

class TimeServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;          // 0: any free port (see port())
        std::string certFile;  // both set: HTTPS with this certificate chain and key (PEM)
        std::string keyFile;
        std::function<int64_t()> nowMillis = systemMillis;
    };

    explicit TimeServer(Options options);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // Binds and starts serving on a thread of its own. False (with *error) when the
    // certificate cannot be read or the address cannot be bound.
    bool start(std::string* error);
    void stop();
    // The bound port, once started.
    int port() const { return port_; }
    bool tls() const { return !options_.certFile.empty(); }

private:
    bool bind(std::string* error);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace timeserver
