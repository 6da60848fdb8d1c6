/*
 * Asks a time server for its time and compares it with the device clock. check() builds the
 * request from the current endpoint and passes the reply to judge(), which reduces it to one of
 * three results. A failed connection, a bad status or an unreadable reply counts as no answer, not
 * as a changed clock.
 */
#include "bridge/DeviceTimeChecker.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "orvel/BuildConfig.h"

namespace {

// Whole text a signed 64-bit decimal; anything else is not a time.
bool parseMillis(const std::string& text, int64_t* out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so one plus is skipped by hand. "+12" gives 12,
    // while an empty text, "+", "12a" and a number beyond 64 bits fail.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, *out);
    return first != last && ec == std::errc() && end == last;
}

}  // namespace

DeviceTimeChecker* DeviceTimeChecker::getInstance() {
    static DeviceTimeChecker* checker = new DeviceTimeChecker();
    return checker;
}

DeviceTimeChecker::DeviceTimeChecker() {
    // Goes through setEndpoint() so that the rule for hosts that are not loopback also holds for
    // the build setting; the false here lasts only for a loopback host.
    setEndpoint({ORVEL_TIME_SERVER_HOST, ORVEL_TIME_SERVER_PORT, false, {}});
}

bool DeviceTimeChecker::isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void DeviceTimeChecker::setEndpoint(Endpoint endpoint) {
    if (!isLoopbackHost(endpoint.host)) endpoint.tls = true;
    endpoint_ = std::move(endpoint);
}

std::string DeviceTimeChecker::url() const {
    std::string host = endpoint_.host;
    // An IPv6 address needs brackets, or its colons would run into the port's: ::1 becomes [::1].
    // A host already in brackets stays as it is.
    if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
    return std::string(endpoint_.tls ? "https://" : "http://") + host + ":" +
           std::to_string(endpoint_.port) + "/game/serverTime";
}

void DeviceTimeChecker::check(Callback callback) {
    eng::net::HttpRequest request;
    request.url = url();
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.caFile = endpoint_.caFile;
    eng::net::HttpClient::instance().send(
        std::move(request), [callback = std::move(callback)](const eng::net::HttpResponse& r) {
            // The device time is read when the reply arrives, not when the request leaves, so a
            // slow connection adds less to the difference.
            DeviceTimeCheckerResult result = judge(r, eng::clock().now());
            if (callback) callback(result);
        });
}

DeviceTimeCheckerResult DeviceTimeChecker::judge(const eng::net::HttpResponse& response,
                                                 int64_t deviceSeconds) {
    if (!response.succeeded) return kTimeNoAnswer;
    if (response.status < 200 || response.status > 299) {
        eng::logWarn("time check: the server answered %ld", response.status);
        return kTimeNoAnswer;
    }
    eng::logDebug("Http response,dump data: %.200s", response.body.c_str());
    rapidjson::Document doc;
    doc.Parse(response.body.c_str(), response.body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::logWarn("time check: the reply is not a JSON object");
        return kTimeNoAnswer;
    }
    if (!doc.HasMember("result") || !doc["result"].IsString()) {
        eng::logWarn("time check: the reply has no text \"result\"");
        return kTimeNoAnswer;
    }
    const rapidjson::Value& result = doc["result"];
    int64_t millis = 0;
    std::string text(result.GetString(), result.GetStringLength());
    if (!parseMillis(text, &millis)) {
        eng::logWarn("time check: \"result\" is not a time");
        return kTimeNoAnswer;
    }
    // The server sends milliseconds, and the division drops the fraction: 1000299999 becomes
    // 1000299, which is 299 s from a device time of 1000000 and confirmed, while 1000300000 is 300
    // s away and counts as changed. Subtracting as doubles avoids an integer overflow on extreme
    // values.
    double d = static_cast<double>(millis / 1000) - static_cast<double>(deviceSeconds);
    return std::abs(d) < static_cast<double>(kToleranceSeconds) ? kTimeConfirmed : kTimeChanged;
}
