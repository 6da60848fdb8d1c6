// What a client sends the time server on one connection, as raw bytes: cpp-httplib's
// request reader and the server's routes (timeserver::configure) read them from memory,
// request after request as on a kept-open connection, and write the replies to memory.
// Every reply is an HTTP/1.1 status line first; a plain 200 to a GET carries the server's
// time.

#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzKit.h"
#include "timeserver/TimeServer.h"

namespace {

constexpr int64_t kNowMillis = 1767225600123;

// A connection whose peer has sent `in` and then closed its side.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(std::string_view in) : in_(in) {}

    bool is_readable() const override { return !in_.empty(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, in_.size());
        std::memcpy(ptr, in_.data(), n);
        in_.remove_prefix(n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    const std::string& written() const { return out_; }

private:
    std::string_view in_;
    std::string out_;
};

// The server's reading of one request, reached without a socket.
class MemoryServer : public httplib::Server {
public:
    using httplib::Server::process_request;
};

MemoryServer* g_server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_server = new MemoryServer();
    timeserver::configure(*g_server, [] { return kNowMillis; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    // As on a kept-open connection: requests until the input ends or the server closes.
    constexpr int kMostRequests = 64;
    for (int i = 0; i < kMostRequests && stream.is_readable(); ++i) {
        bool closed = false;
        const bool ok =
            g_server->process_request(stream, i + 1 == kMostRequests, closed,
                                      [](httplib::Request& req) { req.remote_addr = "127.0.0.1"; });
        if (!ok || closed) break;
    }
    const std::string& out = stream.written();
    FUZZ_CHECK(out.empty() || out.rfind("HTTP/1.1 ", 0) == 0);
    const std::string reply = timeserver::replyBody(kNowMillis);
    // (A client that takes gzip or brotli gets the body compressed.)
    const bool plain = out.find("Content-Encoding:") == std::string::npos;
    if (plain && out.rfind("HTTP/1.1 200 ", 0) == 0 && size >= 4 &&
        std::memcmp(data, "GET ", 4) == 0)
        FUZZ_CHECK(out.find(reply) != std::string::npos);
    return 0;
}
