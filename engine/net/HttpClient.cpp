/*
 * Runs HTTP requests through libcurl, either on the calling thread with performRequest() or queued
 * for one worker thread. send() appends a job; run() takes jobs in order of arrival, performs each
 * without holding the lock and passes the callback with its response to runOnMainThread(). mutex_
 * guards the queue, busy_ and stopping_, while cancel_ is an atomic flag that a running transfer
 * polls. stop() ends the worker for good, and jobs still queued then are not performed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng::net {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl may call this several times for one body; returning a count other than the one passed in
// would make it fail the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    body->append(data, size * count);
    return size * count;
}

// Aborts a transfer once the flag it is given is set.
int abortWhenSet(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

bool allowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

HttpResponse performRequest(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (!allowedScheme(request.url)) {
        response.error = "only http:// and https:// addresses are allowed";
        return response;
    }
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "curl_easy_init failed";
        return response;
    }
    // Has to outlive the transfer, as curl writes into it. It starts empty so that a failure
    // without a message falls back to curl_easy_strerror().
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: the caller gets the 3xx status itself.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (cancel != nullptr) {
        // Progress calls are off by default; without this abortWhenSet() would not be called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenSet);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    }

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // Means that the transfer completed, whatever the status: a 404 counts as succeeded too.
        response.succeeded = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        // Drops what arrived before the failure, so a partial body is not taken for a whole one.
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    return response;
}

HttpClient& HttpClient::instance() {
    // Stopped, not destroyed, at exit: registered after the TLS library's own clean-up, it
    // runs before it, so the worker never touches a library that has gone.
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        std::atexit([] { instance().stop(); });
        return made;
    }();
    return *client;
}

// libcurl's global set-up is not thread-safe: it runs here, before the worker exists.
HttpClient::HttpClient() {
    initCurlOnce();
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    stop();
}

void HttpClient::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        stopping_ = true;
    }
    // Makes a transfer in progress abort at curl's next progress call, so that join() need not
    // wait for its timeout.
    cancel_ = true;
    wake_.notify_all();
    // A second call finds nothing to join, so stop() may be repeated one after another.
    if (worker_.joinable()) worker_.join();
}

void HttpClient::send(HttpRequest request, HttpCallback done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue, so stopping wins over waiting jobs.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop; otherwise waitIdle() could see an empty queue
            // while this job is still to run.
            busy_ = true;
        }
        HttpResponse response = performRequest(job.request, &cancel_);
        if (!response.succeeded && !cancel_) {
            logWarn("http: %s failed (%s)", job.request.url.c_str(), response.error.c_str());
        }
        // Failed requests reach the callback too, with `succeeded` false; after a cancel none is
        // handed over.
        if (job.done && !cancel_) {
            runOnMainThread(
                [done = std::move(job.done), response = std::move(response)] { done(response); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

// True means that each job taken has finished and its callback was handed to runOnMainThread(),
// not that the callback has run. False when `limit` passes first.
bool HttpClient::waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return !busy_ && jobs_.empty(); });
}

}  // namespace eng::net
