// Load on the time server: starts orvel-timeserver on 127.0.0.1, sends GET requests at a
// fixed rate over keep-alive connections, and reports the server process's CPU time and
// memory from /proc with the clients' latencies.
//   timeserver_load SERVER_BINARY [--rate N] [--seconds S] [--clients C]

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A port free on loopback now. The socket is bound, never listened on, and closed: a
// listening one left open here would share the port with the server (both set
// SO_REUSEPORT) and take a share of the connections that nobody answers.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    // Port 0 in the zeroed address makes the kernel pick a free port, and getsockname reads back
    // which one. If either call fails, port stays 0, which main takes as no port found.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in field 2 stands in parentheses and may itself hold spaces or brackets, so
    // counting starts after the last one. Skipping ") " lands on field 3.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    // i is the field's number in the stat line: 14 and 15 are user and system time in clock ticks.
    // With 100 ticks a second, 150 + 50 ticks give 2.0 s.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atol(f.c_str());
        if (i == 15) stime = std::atol(f.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "VmRSS:" style field of /proc/PID/status, in KiB.
long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // A prefix test; atol then skips the blanks and stops at the unit, so "VmRSS:   5120 kB"
        // gives 5120.
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    }
    return -1;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 when the server does not start or a request fails, 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: timeserver_load SERVER_BINARY [--rate N] [--seconds S] "
                     "[--clients C]\n");
        return 2;
    }
    std::string serverPath = argv[1];
    int rate = 1000, seconds = 30, clients = 4;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        int value = std::atoi(argv[i + 1]);
        // atoi gives 0 for text that is no number, so this refuses it too, and keeps the divisions
        // by rate and clients below from dividing by zero.
        if (value <= 0) return 2;
        if (flag == "--rate")
            rate = value;
        else if (flag == "--seconds")
            seconds = value;
        else if (flag == "--clients")
            clients = value;
        else
            return 2;
    }

    int port = freePort();
    if (port == 0) {
        std::fprintf(stderr, "timeserver_load: no free port on loopback\n");
        return 1;
    }
    std::string portText = std::to_string(port);
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes when the driver does
        execl(serverPath.c_str(), serverPath.c_str(), "--host", "127.0.0.1", "--port",
              portText.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit ends the child without running the exit handlers or
        // flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    httplib::Client probe("127.0.0.1", port);
    bool up = false;
    // Up to 200 tries with 10 ms pauses, about two seconds if each connection is refused at once.
    for (int i = 0; i < 200 && !up; ++i) {
        up = static_cast<bool>(probe.Get("/game/serverTime"));
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!up) {
        std::fprintf(stderr, "timeserver_load: the server did not start\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    // Both baselines are read after the first answer, so the server's start-up work stays out of
    // the CPU figure.
    long rssIdle = statusKiB(pid, "VmRSS:");
    double cpuStart = cpuSeconds(pid);
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);

    std::atomic<long> ok{0}, failed{0};
    std::mutex latencyMutex;
    std::vector<double> latencies;
    std::vector<std::thread> threads;
    // Each client's own gap between requests: 4 clients at 1000 a second give 4 ms each. The LL
    // keeps the product in 64 bits; 4,000,000,000 would overflow an int.
    const auto interval = std::chrono::nanoseconds(1'000'000'000LL * clients / rate);
    for (int c = 0; c < clients; ++c) {
        // c is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            std::vector<double> mine;
            // Spreads the clients over one interval: with the defaults they start at 0, 1, 2 and 3
            // ms.
            auto next = start + interval * c / clients;
            while (next < end) {
                std::this_thread::sleep_until(next);
                auto sent = Clock::now();
                auto res = client.Get("/game/serverTime");
                if (res && res->status == 200) {
                    ++ok;
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                } else {
                    ++failed;
                }
                // The schedule advances from the planned time, not from the answer, so a client
                // that falls behind sends without sleeping until it has caught up.
                next += interval;
            }
            // Merging once at the end keeps the lock out of the request loop.
            std::lock_guard<std::mutex> lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    long rssPeakSampled = rssIdle;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        rssPeakSampled = std::max(rssPeakSampled, statusKiB(pid, "VmRSS:"));
    }
    // After the joins latencies can be read without the lock, and elapsed includes requests that
    // ran past end.
    for (auto& t : threads)
        t.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // These readings must come before waitpid, which removes the process's /proc entry.
    double cpu = cpuSeconds(pid) - cpuStart;
    long hwm = statusKiB(pid, "VmHWM:");
    long rssEnd = statusKiB(pid, "VmRSS:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    std::sort(latencies.begin(), latencies.end());
    // Takes the sample at the rank rounded down: for 1000 samples p99 is index 989 (0.99 * 999 =
    // 989.01), and 1.0 is the last. Needs the sorted order.
    auto pct = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(p * (latencies.size() - 1))];
    };
    std::printf("requests: %ld ok, %ld failed in %.1f s (%.0f req/s asked, %.0f req/s served)\n",
                ok.load(), failed.load(), elapsed, static_cast<double>(rate),
                static_cast<double>(ok.load()) / elapsed);
    std::printf("server cpu: %.2f s over %.1f s = %.1f %% of one core\n", cpu, elapsed,
                100.0 * cpu / elapsed);
    std::printf(
        "server memory: rss idle %ld KiB, peak sampled %ld KiB, at end %ld KiB, "
        "high-water %ld KiB\n",
        rssIdle, rssPeakSampled, rssEnd, hwm);
    std::printf("latency: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", pct(0.5), pct(0.99), pct(1.0));
    return failed.load() == 0 ? 0 : 1;
}
