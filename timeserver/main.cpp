// orvel-timeserver: the game's time server on its own.
//   orvel-timeserver [--host ADDRESS] [--port N] [--cert FILE --key FILE]
// Serves until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "timeserver/TimeServer.h"

namespace {

void usage(FILE* out) {
    std::fputs(
        "usage: orvel-timeserver [--host ADDRESS] [--port N] [--cert FILE --key FILE]\n"
        "  --host  address to listen on (default 127.0.0.1)\n"
        "  --port  port to listen on (default 8080)\n"
        "  --cert, --key  serve HTTPS with this PEM certificate chain and key\n",
        out);
}

// The whole text must be a number: "80x" stops at the x and is refused. Values too big for a long
// are clamped by strtol and fail the upper bound. Port 0 is refused here, though Options takes it
// as any free port. On false, *port is untouched.
bool parsePort(const std::string& text, int* port) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 65535) return false;
    *port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    timeserver::TimeServer::Options options;
    options.port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves the loop past it. With none left it fails, so the
        // chain below falls through to the error; the branches are empty because their conditions
        // do the work.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--host" && value(&options.host)) {
        } else if (arg == "--port" && value(&text) && parsePort(text, &options.port)) {
        } else if (arg == "--cert" && value(&options.certFile)) {
        } else if (arg == "--key" && value(&options.keyFile)) {
        } else {
            std::fprintf(stderr, "orvel-timeserver: bad argument '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    // The signals are taken by sigwait below, not by handlers.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before start(): new threads inherit the mask, and a thread without it could take
    // the signal and end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    timeserver::TimeServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "orvel-timeserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("orvel-timeserver: serving %s://%s:%d%s\n", server.tls() ? "https" : "http",
                options.host.c_str(), server.port(), timeserver::kPath);
    // Output to a pipe is buffered, and sigwait may block for long; without this a waiting parent
    // would not see the line.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    std::printf("orvel-timeserver: stopped\n");
    return 0;
}
