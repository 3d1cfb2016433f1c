// Start-up timing: the process start read from the kernel's files, and --startup-time reporting the
// title's first frame without touching the game's trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "desktop/Game_Runner.h"
#include "desktop/Options.h"
#include "desktop/Startup_Clock.h"
#include "tests/support/StderrCapture.h"

namespace {
std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// /proc/self/stat with the given command name and start time (field 22), in ticks.
std::string statLine(const std::string& comm, unsigned long long ticks) {
    std::ostringstream s;
    s << "4242 (" << comm << ") S";
    for (int field = 4; field < 22; ++field) s << ' ' << field;
    s << ' ' << ticks << " 99 100 101\n";
    return s.str();
}
}  // namespace

TEST(StartupClock, TheStartIsTheThreadsRunTimeUnlessItSleptPastTheKernelsStartTick) {
    struct Case {
        const char* what;
        std::string stat, schedstat;
        double start;
        const char* source;
    };
    const double now = 100.0;
    const Case cases[] = {
        // 120 ms on the CPU and 30 ms waiting for it, started in the tick of 99.84 s: 99.85 s.
        {"run time", statLine("care-game", 9984), "120000000 30000000 7\n", 99.85, "sched"},
        {"name with spaces and parentheses", statLine("a) b (c", 9984), "120000000 30000000 7\n", 99.85, "sched"},
        // Only 20 ms of run time since a start 200 ms ago: the thread slept, and the tick counts.
        {"slept", statLine("care-game", 9980), "20000000 0 3\n", 99.8, "stat"},
        {"no schedstat", statLine("care-game", 9990), "", 99.9, "stat"},
        {"garbled stat", "garbage without fields", "50000000 0 1\n", 99.95, "sched"},
        {"neither", "", "", -1, "none"},
    };
    for (const Case& c : cases) {
        const char* source = nullptr;
        double start = startup_clock::Parse_Start_Seconds(c.stat, c.schedstat, now, 100, &source);
        EXPECT_NEAR(start, c.start, 1e-9) << c.what;
        EXPECT_STREQ(source, c.source) << c.what;
    }
}

TEST(StartupClock, ThisProcessHasBeenRunningSinceBeforeTheTest) {
    double first = startup_clock::Ms_Since_Start();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 600000);  // a test process younger than ten minutes
    EXPECT_GE(startup_clock::Ms_Since_Start(), first);
}

// The run stops at the title's first frame and says when it came; its trace is that of a plain run of
// one frame (no wall time in it), and an unwritable report fails the run with a message.
TEST(StartupClock, StartupTimeReportsTheTitlesFirstFrameAndLeavesTheTraceAlone) {
    auto dir = std::filesystem::temp_directory_path() / ("care-game-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto run = [&](const std::string& trace, const std::string& report) {
        Options o;
        o.headless = true;
        o.mute = true;
        o.seed = 3;
        o.assetsDir = CARE_ASSETS_DIR;
        o.settingsFile = (dir / "settings.txt").string();
        o.traceFile = (dir / trace).string();
        if (report.empty())
            o.duration = Game_Runner::kFrameSeconds;
        else
            o.startupFile = report;
        Game_Runner runner(std::move(o));
        return runner.Run();
    };
    ASSERT_EQ(run("timed.trace", (dir / "startup.txt").string()), 0);
    std::smatch m;
    std::string line = readFile(dir / "startup.txt");
    ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(startup_ms ([0-9.]+) scene (\S+) start (sched|stat)\n)"))) << line;
    EXPECT_GT(std::stod(m[1]), 0);
    EXPECT_EQ(m[2], "YOVA_Main_Screen");
    ASSERT_EQ(run("plain.trace", ""), 0);
    EXPECT_EQ(readFile(dir / "timed.trace"), readFile(dir / "plain.trace"));
    EXPECT_NE(readFile(dir / "plain.trace").find("scene YOVA_Main_Screen"), std::string::npos);

    StderrCapture err((dir / "stderr.txt").string());
    EXPECT_EQ(run("unwritable.trace", (dir / "no-such-folder" / "startup.txt").string()), 1);
    EXPECT_NE(err.text().find("cannot write the start-up time"), std::string::npos);
    std::filesystem::remove_all(dir);
}
