#include "desktop/Startup_Clock.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace startup_clock {
namespace {
double g_start = -1;
const char* g_source = "none";
bool g_marked = false;

double bootSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Plain system calls: this runs before the C++ library (and maybe stdio) is set up.
std::string readSmallFile(const char* path) {
    std::string out;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[1024];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 && out.size() < 8192) out.append(buf, size_t(n));
    close(fd);
    return out;
}
}  // namespace

double Parse_Start_Seconds(const std::string& stat, const std::string& schedstat, double now, long ticksPerSecond,
                           const char** source) {
    // Field 22 of stat, counted after the command name, which is in parentheses and may hold anything.
    double tickStart = -1;
    size_t close = stat.rfind(')');
    if (close != std::string::npos && ticksPerSecond > 0) {
        const char* p = stat.c_str() + close + 1;
        for (int field = 3; field < 22 && *p; ++field) {
            while (*p == ' ') ++p;
            while (*p && *p != ' ') ++p;
        }
        char* end = nullptr;
        unsigned long long ticks = std::strtoull(p, &end, 10);
        if (end != p) tickStart = double(ticks) / double(ticksPerSecond);
    }
    double schedStart = -1;
    {
        const char* p = schedstat.c_str();
        char* end = nullptr;
        unsigned long long onCpu = std::strtoull(p, &end, 10);
        if (end != p) {
            p = end;
            unsigned long long waiting = std::strtoull(p, &end, 10);
            if (end != p) schedStart = now - double(onCpu + waiting) * 1e-9;
        }
    }
    const char* from = "none";
    double start = -1;
    // The thread's run time is exact while it never slept; then it started within the tick stat
    // names. Further from that tick it slept (a disk read), and the tick is the safer start: it
    // can only make the figure longer.
    if (schedStart >= 0 && (tickStart < 0 || schedStart - tickStart <= 1.0 / double(ticksPerSecond))) {
        start = schedStart;
        from = "sched";
    } else if (tickStart >= 0) {
        start = tickStart;
        from = "stat";
    } else if (schedStart >= 0) {
        start = schedStart;
        from = "sched";
    }
    if (source) *source = from;
    return start;
}

void Mark_Start() {
    if (g_marked) return;
    g_marked = true;
    double now = bootSeconds();
    g_start = Parse_Start_Seconds(readSmallFile("/proc/self/stat"), readSmallFile("/proc/self/schedstat"), now,
                                  sysconf(_SC_CLK_TCK), &g_source);
}

double Ms_Since_Start() {
    if (!g_marked) Mark_Start();
    return g_start < 0 ? -1 : (bootSeconds() - g_start) * 1000.0;
}

const char* Start_Source() { return g_source; }

}  // namespace startup_clock
