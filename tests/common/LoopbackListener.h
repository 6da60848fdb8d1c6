#pragma once
// A TCP socket bound to a free port of 127.0.0.1, closed when the owner goes: a server
// that accepts and says nothing, one whose queue is full, or (closed at once) a port
// where nothing listens.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace testkit {

class LoopbackListener {
public:
    // `backlog` < 0 binds without listening.
    explicit LoopbackListener(int backlog) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        addr_.sin_family = AF_INET;
        addr_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, address(), sizeof addr_) != 0 ||
            (backlog >= 0 && ::listen(fd_, backlog) != 0)) {
            close();
            return;
        }
        socklen_t len = sizeof addr_;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr_), &len) != 0) close();
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool ok() const { return port_() != 0; }
    int fd() const { return fd_; }
    int port() const { return port_(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }
    const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    static constexpr socklen_t addressSize() { return sizeof(sockaddr_in); }

    // Stops listening; the port is kept for the owner's reads, and connections to it are
    // refused from now on.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int port_() const { return ntohs(addr_.sin_port); }

    int fd_ = -1;
    sockaddr_in addr_{};
};

}  // namespace testkit
