#pragma once
// HTTP GET over libcurl. Requests run one after another on a worker thread; each answer is
// handed to the main thread (eng::runOnMainThread) and its callback runs there.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng::net {

struct HttpRequest {
    std::string url;                 // http:// or https:// only
    long connectTimeoutSeconds = 5;  // giving up on the connection
    long timeoutSeconds = 15;        // giving up on the whole transfer
    std::string caFile;              // extra trusted certificates (PEM); empty: the system's
};

struct HttpResponse {
    bool succeeded = false;  // the transfer completed (any status)
    long status = 0;         // HTTP status, 0 when nothing was received
    std::string body;
    std::string error;  // why the transfer failed
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Performs one request on the calling thread (the worker's job; tools and tests).
// HTTPS always verifies the peer's certificate and host name; redirects are not followed.
// A transfer stops early once `cancel` is set.
HttpResponse performRequest(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

class HttpClient {
public:
    static HttpClient& instance();
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; `done` runs on the main thread with the answer.
    void send(HttpRequest request, HttpCallback done);
    // Blocks until every queued request has been answered and its callback handed to the
    // main thread, or until `limit` has passed. Returns true when nothing is in flight.
    // Headless runs call it before each frame so that answers arrive at the same frame
    // whatever the network's speed.
    bool waitIdle(std::chrono::milliseconds limit);
    // Ends the worker, cutting short a request in flight; later requests are dropped.
    void stop();

private:
    struct Job {
        HttpRequest request;
        HttpCallback done;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::condition_variable idle_;
    bool busy_ = false;  // the worker holds a request
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

}  // namespace eng::net
