#include "timeserver/TimeServer.h"

#include <httplib.h>

#include <chrono>

namespace timeserver {

std::string replyBody(int64_t unixMillis) {
    return "{\"result\": \"" + std::to_string(unixMillis) + "\"}";
}

int64_t systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void configure(httplib::Server& server, std::function<int64_t()> nowMillis) {
    // Each kept-open connection holds a worker until it goes quiet, so the pool must be
    // larger than the clients that keep one open; the default pool is sized for big hosts.
    server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    server.set_keep_alive_timeout(2);
    server.Get(kPath,
               [now = std::move(nowMillis)](const httplib::Request&, httplib::Response& res) {
                   res.set_header("Cache-Control", "no-store");
                   res.set_content(replyBody(now()), "application/json");
               });
    server.set_keep_alive_max_count(1000);
    // A reply is one small packet: sent at once, not held back until the last one is
    // acknowledged (a kept-open connection otherwise waits ~40 ms per request).
    server.set_tcp_nodelay(true);
}

TimeServer::TimeServer(Options options) : options_(std::move(options)) {
    if (!options_.nowMillis) options_.nowMillis = systemMillis;
}

TimeServer::~TimeServer() {
    stop();
}

bool TimeServer::bind(std::string* error) {
    auto fail = [error](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return false;
    };
    if (options_.certFile.empty() != options_.keyFile.empty()) {
        return fail("a certificate needs its key and the key its certificate");
    }
    if (tls()) {
        auto ssl = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(),
                                                        options_.keyFile.c_str());
        if (!ssl->is_valid()) return fail("cannot read the certificate or its key");
        server_ = std::move(ssl);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    configure(*server_, options_.nowMillis);
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
        if (port_ <= 0) return fail("cannot bind " + options_.host);
    } else {
        if (!server_->bind_to_port(options_.host, options_.port)) {
            return fail("cannot bind " + options_.host + ":" + std::to_string(options_.port));
        }
        port_ = options_.port;
    }
    return true;
}

bool TimeServer::start(std::string* error) {
    if (server_ != nullptr) return true;
    if (!bind(error)) {
        server_.reset();
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is listening.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void TimeServer::stop() {
    if (server_ != nullptr) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace timeserver
