// The care-game command line: options, scripts, and the same script and seed giving the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "desktop/Game_Runner.h"
#include "desktop/Options.h"
#include "desktop/Script.h"
#include "tests/support/StderrCapture.h"

namespace {
// Takes the arguments by value because it puts a program name in front, in the place of argv[0];
// the cases can then list just the options.
bool parseArgs(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "care-game");
    return Options::parse(static_cast<int>(args.size()), args.data(), o, error);
}

// A quiet headless run on the generated assets, its settings file in `dir`.
Options quietHeadless(const std::filesystem::path& dir) {
    // Runs given the same `dir` share one settings file, so a later run starts from whatever an
    // earlier one may have left there.
    Options o;
    o.headless = true;
    o.mute = true;
    o.assetsDir = CARE_ASSETS_DIR;
    o.settingsFile = (dir / "settings.txt").string();
    return o;
}

// A file that cannot be opened gives an empty string, not an error, so a caller comparing two
// files should also check that there was something to compare.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

TEST(CommandLine, OptionsParseAndBadValuesAreRefusedClearly) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseArgs({"--headless", "--seed", "42", "--banner-height", "64", "--trace", "-", "--mute"}, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed.value(), 42u);
    EXPECT_EQ(o.bannerHeight, 64);
    EXPECT_EQ(o.traceFile, "-");
    // One case for each way to go wrong: not a number, negative, value missing, digits followed by
    // letters, unknown option, and a duration of zero.
    const std::vector<std::vector<const char*>> bad = {
        {"--seed", "abc"}, {"--seed", "-1"}, {"--seed"}, {"--banner-height", "12px"}, {"--bogus"}, {"--duration", "0"}};
    for (const auto& args : bad) {
        // Fresh for each case, so nothing parsed or reported earlier can make a later case pass.
        Options b;
        std::string e;
        EXPECT_FALSE(parseArgs(args, b, e)) << args[0];
        EXPECT_FALSE(e.empty());
    }
}

TEST(CommandLine, AutoplayTakesAnOptionalModeAndARangeOfLevels) {
    struct Case {
        std::vector<const char*> args;
        std::string mode;
        int first, last;
    };
    // The mode is optional, so the word after --autoplay has to be told apart from another option:
    // in the third case --headless must not be taken as the mode. A single number gives both ends,
    // "3" meaning 3 to 3; without --levels the range is 1 to 6. The last case shows that the two
    // options may come in either order.
    for (const Case& c : {Case{{"--autoplay"}, "exact", 1, 6}, Case{{"--autoplay", "child", "--levels", "2-4"}, "child", 2, 4},
                          Case{{"--autoplay", "--headless", "--levels", "3"}, "exact", 3, 3},
                          Case{{"--levels", "5-6", "--autoplay", "exact"}, "exact", 5, 6}}) {
        Options o;
        std::string error;
        ASSERT_TRUE(parseArgs(c.args, o, error)) << error;
        EXPECT_EQ(o.autoplay, c.mode) << c.args[0];
        EXPECT_EQ(o.firstLevel, c.first) << c.args[0];
        EXPECT_EQ(o.lastLevel, c.last) << c.args[0];
    }
    // Reversed, below 1, above 6, not a number, and either end left out. The error has to name the
    // option, since the value alone would not tell the user what to correct.
    for (const char* range : {"4-2", "0-6", "1-7", "x", "2-", "-3"}) {
        Options o;
        std::string error;
        EXPECT_FALSE(parseArgs({"--autoplay", "--levels", range}, o, error)) << range;
        EXPECT_NE(error.find("--levels"), std::string::npos) << range;
    }
    Options o;
    std::string error;
    EXPECT_FALSE(parseArgs({"--levels"}, o, error));
}

TEST(CommandLine, ScriptLinesParseInTimeOrderAndBadLinesNameTheirNumber) {
    Script s;
    std::string error;
    // The up at 2.5 s is written before the down at 1 s on purpose: the parser must sort by time,
    // not keep the order of the text.
    ASSERT_TRUE(Script::parse("# comment\n"
                              "2.5 up 10 20\n"
                              "1 down 10 20 3\n"
                              "\n"
                              "3 screenshot a.png\r\n"
                              "4 back\n"
                              "5 quit\n",
                              s, error))
        << error;
    // Seven lines give five events, because the comment and the blank line add none.
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].kind, Script_Event::Kind::Down);
    EXPECT_EQ(s.events[0].finger, 3);
    EXPECT_EQ(s.events[1].kind, Script_Event::Kind::Up);
    // That line ends in a carriage return and a newline; the return must not become part of the
    // file name.
    EXPECT_EQ(s.events[2].file, "a.png");
    // Times are written with three decimals and coordinates with one, which limits how exactly a
    // recording can be read back.
    EXPECT_EQ(formatScriptEvent(s.events[0]), "1.000 down 10.0 20.0 3");

    // Each bad line follows a good one, so an error that always named the first line would fail.
    for (const char* bad : {"x down 1 2", "1 jump 1 2", "1 down 1", "1 down 1 2 3 4", "-1 back", "1 screenshot", "1 down nan 2"}) {
        Script b;
        std::string e;
        EXPECT_FALSE(Script::parse(std::string("0 back\n") + bad + "\n", b, e)) << bad;
        EXPECT_NE(e.find("line 2"), std::string::npos) << e;
    }
}

// A recorded event replays on the frame it was recorded on: its written time lies after the frame
// before and no later than its own (a time rounded up would fire one frame late).
TEST(CommandLine, RecordedFrameTimesReplayOnTheirOwnFrame) {
    constexpr double kFrame = 1.0 / 60;
    // One minute of frames, enough for the rounding to three decimals to fall in many different
    // ways.
    for (int n = 0; n < 3600; ++n) {
        Script_Event e;
        e.kind = Script_Event::Kind::Down;
        e.time = n * kFrame;
        Script back;
        std::string error;
        ASSERT_TRUE(Script::parse(formatScriptEvent(e) + "\n", back, error)) << error;
        ASSERT_EQ(back.events.size(), 1u);
        const double t = back.events[0].time;
        // Frame 1 is at 0.01667 s: 0.016 passes, while 0.017 would wait for frame 2 at 0.03333 s.
        // The 1e-9 allows for floating-point error and is far below the written millisecond.
        ASSERT_LE(t, n * kFrame + 1e-9) << "frame " << n << ": " << formatScriptEvent(e);
        ASSERT_GT(t, (n - 1) * kFrame) << "frame " << n << ": " << formatScriptEvent(e);
    }
}

TEST(CommandLine, SameScriptAndSeedGiveTheSameTrace) {
    // The process id keeps test processes running at the same time out of each other's folders,
    // and the name before it keeps the tests of this file apart.
    auto dir = std::filesystem::temp_directory_path() / ("care-game-det-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream s(dir / "walk.txt");
        // Title, Play, the level screen, a level picture, back key, No.
        s << "1.2 down 412 516\n1.25 up 412 516\n4.5 down 197 100\n4.55 up 197 100\n7 back\n9 quit\n";
    }
    auto run = [&](const std::string& name) {
        Options o = quietHeadless(dir);
        o.seed = 5;
        o.scriptFile = (dir / "walk.txt").string();
        o.traceFile = (dir / name).string();
        Game_Runner runner(std::move(o));
        EXPECT_EQ(runner.Run(), 0);
        // Read while the runner still exists, so Run itself must have flushed the trace; leaving
        // that to the destructor would give a short or empty string here.
        return readFile(dir / name);
    };
    std::string a = run("a.trace");
    std::string b = run("b.trace");
    // What a session records replays as the same input.
    {
        Options o;
        o.headless = true;
        o.mute = true;
        o.seed = 5;
        o.assetsDir = CARE_ASSETS_DIR;
        o.scriptFile = (dir / "walk.txt").string();
        o.recordFile = (dir / "recorded.txt").string();
        o.settingsFile = (dir / "settings.txt").string();
        Game_Runner runner(std::move(o));
        EXPECT_EQ(runner.Run(), 0);
    }
    Script recorded, original;
    std::string error;
    ASSERT_TRUE(Script::load((dir / "recorded.txt").string(), recorded, error)) << error;
    ASSERT_TRUE(Script::load((dir / "walk.txt").string(), original, error)) << error;
    ASSERT_EQ(recorded.events.size(), original.events.size() - 1);  // all but the quit
    for (size_t i = 0; i < recorded.events.size(); ++i) {
        EXPECT_EQ(recorded.events[i].kind, original.events[i].kind);
        // A recording holds the time of the frame that took the event, not the time in the script,
        // so the two may differ by up to a frame.
        EXPECT_NEAR(recorded.events[i].time, original.events[i].time, 1.0 / 60);
        EXPECT_EQ(recorded.events[i].point, original.events[i].point);
    }
    // Two missing traces would both read as empty and compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // Shows that the first tap really left the title; otherwise two runs stuck there would match
    // and prove little.
    EXPECT_NE(a.find("scene YOVA_Main_Screen"), std::string::npos);
    EXPECT_NE(a.find("scene YOVA_Level_Screen"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Lines that once ran for ever, moved the wrong finger or recorded what no replay could read.
TEST(CommandLine, HostileScriptLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Values just past a limit sit beside absurd ones: 86400.5 next to 1e12, finger 10 next to
    // 99999999999. 1e39 is more than a float can hold, yet must be reported as out of range, while
    // inf does not count as a coordinate at all and gets the other message.
    const Case cases[] = {
        {"1e12 down 10 10", "time beyond 86400 s (a day)"},
        {"86400.5 back", "time beyond 86400 s (a day)"},
        {"1 down 10 10 99999999999", "finger must be 0 to 9"},
        {"1 down 10 10 10", "finger must be 0 to 9"},
        {"1 down 10 10 -1", "finger must be 0 to 9"},
        {"1 down 10 10 2x", "finger must be 0 to 9"},
        {"1 down 10 10 1.5", "finger must be 0 to 9"},
        {"1 down 1e39 10", "<x> <y> beyond +-1000000 design points"},
        {"1 move 10 -1e7", "<x> <y> beyond +-1000000 design points"},
        {"1 up 10 inf", "expected <x> <y>"},
        {"2 screenshot a\x01.png", "file name with a control character"},
        {"2 dump tree\x7f.txt", "file name with a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        std::string e;
        // The comment line has to be counted as well: the bad line is the third of the text but
        // would be only the second event.
        EXPECT_FALSE(Script::parse(std::string("0 back\n# note\n") + c.line + "\n", s, e));
        EXPECT_EQ(e, std::string("line 3: ") + c.why + ": \"" + c.line + "\"");
    }
    // The edges themselves are fine.
    Script s;
    std::string e;
    // The limits are inclusive: exactly one day, both coordinate extremes and finger 9 are
    // accepted.
    ASSERT_TRUE(Script::parse("86400 down -1000000 1000000 9\n", s, e)) << e;
    EXPECT_EQ(s.events[0].finger, 9);
    EXPECT_EQ(s.events[0].point, eng::Vec2(-1000000, 1000000));
}

TEST(CommandLine, AScriptThatIsNoFileOfTextIsRefusedAndTheProgramStops) {
    auto dir = std::filesystem::temp_directory_path() / ("care-game-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder");
    // /dev/zero never ends, so the loader has to give up at its size limit; reading to the end of
    // the file would hang the test.
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "folder").string(), "it is a folder"},
        {"/dev/zero", "is larger than 64 MB"},
        {(dir / "missing.txt").string(), "cannot read"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        Script s;
        std::string e;
        EXPECT_FALSE(Script::load(path, s, e));
        EXPECT_NE(e.find(why), std::string::npos) << e;
        Options o = quietHeadless(dir);
        o.scriptFile = path;
        // Exit code 2 means the run could not start with this script, as distinct from 1 for
        // output that failed to be written.
        EXPECT_EQ(Game_Runner(std::move(o)).Run(), 2);
    }
    std::filesystem::remove_all(dir);
}

// A full disk must not pass for success: the run's exit code says it.
TEST(CommandLine, FailedWritesOfTraceRecordDumpAndScreenshotFailTheRun) {
    // On Linux this device opens normally and then refuses each write as if the disk were full. A
    // check made at opening time would therefore miss it; the failure shows when buffered data is
    // really written out.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto dir = std::filesystem::temp_directory_path() / ("care-game-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "touch.txt") << "0.5 down 10 10\n0.6 up 10 10\n";
        std::ofstream(dir / "dump.txt") << "0.5 dump /dev/full\n";
        std::ofstream(dir / "shot.txt") << "0.5 screenshot /dev/full\n";
    }
    struct Case {
        const char* what;
        std::function<void(Options&)> set;
    };
    // The record case also needs a script, since without input there would be no event to write.
    // The lambdas hold `dir` by reference, so they must not outlive it.
    const Case cases[] = {
        {"trace", [&](Options& o) { o.traceFile = "/dev/full"; }},
        {"record", [&](Options& o) { o.recordFile = "/dev/full"; o.scriptFile = (dir / "touch.txt").string(); }},
        {"dump", [&](Options& o) { o.scriptFile = (dir / "dump.txt").string(); }},
        {"screenshot", [&](Options& o) { o.scriptFile = (dir / "shot.txt").string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options o = quietHeadless(dir);
        o.seed = 1;
        // These scripts have no quit, so the duration ends the run; their events at 0.5 and 0.6 s
        // fall inside it.
        o.duration = 1;
        c.set(o);
        EXPECT_EQ(Game_Runner(std::move(o)).Run(), 1);
    }
    std::filesystem::remove_all(dir);
}

// A headless run opens no sound device unless asked: with a driver that cannot open, only the
// asked-for run says so, and the default run writes nothing about audio.
TEST(CommandLine, HeadlessRunsOpenASoundDeviceOnlyWhenAsked) {
    auto dir = std::filesystem::temp_directory_path() / ("care-game-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the string getenv returned. Afterwards the old
    // pointer is just compared with null, to tell an unset variable from an empty one.
    const std::string saved = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto run = [&](bool audioDevice) {
        Options o;
        o.headless = true;
        o.audioDevice = audioDevice;
        o.seed = 5;
        o.duration = 0.5;
        o.assetsDir = CARE_ASSETS_DIR;
        o.traceFile = (dir / "trace.txt").string();
        o.settingsFile = (dir / "settings.txt").string();
        // Declared before the runner, so it also catches what the runner writes while being
        // constructed and is still in place when the runner is destroyed.
        StderrCapture terminal((dir / "stderr.txt").string());
        Game_Runner runner(std::move(o));
        // Holds for both runs: a sound device that cannot open is reported but does not fail the
        // run.
        EXPECT_EQ(runner.Run(), 0);
        std::string err = terminal.text();
        return std::make_pair(readFile(dir / "trace.txt"), err);
    };
    auto [quietTrace, quietErr] = run(false);
    auto [askedTrace, askedErr] = run(true);  // the device opens before the trace starts
    // The environment belongs to the whole process, so a driver name left behind would reach tests
    // that run later.
    if (oldDriver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_NE(quietTrace.find("sound play"), std::string::npos) << "the trace still has the sounds";
    EXPECT_EQ(quietTrace.find("audio"), std::string::npos) << quietTrace;
    EXPECT_EQ(quietErr.find("audio"), std::string::npos) << quietErr;
    // The ALSA library prints its own complaints to stderr under this name, without going through
    // the game's messages.
    EXPECT_EQ(quietErr.find("ALSA"), std::string::npos) << quietErr;
    EXPECT_NE(askedErr.find("no audio device"), std::string::npos) << askedErr;
    std::filesystem::remove_all(dir);
}

// Drawing every frame for the frame statistics plays the same game; every frame lands in one scene's row.
TEST(CommandLine, FrameStatisticsDrawEveryFrameAndChangeNothing) {
    auto dir = std::filesystem::temp_directory_path() / ("care-game-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream s(dir / "walk.txt");
        // The tap leaves the title so that a fade appears in the report, and the quit at 3 s fixes
        // the number of frames checked at the end.
        s << "1.2 down 412 516\n1.25 up 412 516\n3 quit\n";
    }
    auto run = [&](const std::string& name, bool stats) {
        Options o = quietHeadless(dir);
        o.seed = 5;
        o.scriptFile = (dir / "walk.txt").string();
        o.traceFile = (dir / name).string();
        if (stats) o.frameStatsFile = (dir / "frames.txt").string();
        Game_Runner runner(std::move(o));
        EXPECT_EQ(runner.Run(), 0);
        return readFile(dir / name);
    };
    // The compiler may evaluate the two runs in either order. That does no harm: each writes its
    // own trace, and just one writes frames.txt, which is read after both.
    EXPECT_EQ(run("plain.trace", false), run("drawn.trace", true));
    std::istringstream report(readFile(dir / "frames.txt"));
    std::string header, line;
    std::getline(report, header);
    EXPECT_NE(header.find("p95_ms"), std::string::npos);
    EXPECT_NE(header.find("redrawn%"), std::string::npos);
    EXPECT_NE(header.find("kept%"), std::string::npos);
    size_t frames = 0;
    bool title = false, fade = false;
    while (std::getline(report, line)) {
        std::istringstream row(line);
        std::string scene;
        size_t n = 0, over = 0;
        double mean = 0, p95 = 0, worst = 0, cpu = 0, screens = 0, margin = 0, redrawn = 0, kept = 0;
        // Reads by position, so this order must follow the report's columns; a column added in the
        // middle would shift the values after it.
        row >> scene >> n >> mean >> p95 >> worst >> over >> cpu >> screens >> margin >> redrawn >> kept;
        // p95 is not compared with the mean, because it can lie below it: 99 frames of 1 ms and
        // one of 200 ms have a mean of 2.99 ms but a p95 of 1 ms.
        EXPECT_TRUE(mean > 0 && mean <= worst && p95 > 0 && p95 <= worst) << line;
        title |= scene == "YOVA_Main_Screen";
        if (scene == "TransitionFade") {
            // Each fade frame copies the kept image whole and veils it; the scene under it is drawn
            // again only where it moves.
            fade = true;
            EXPECT_GT(redrawn, 99.0) << line;
            EXPECT_GT(kept, 0.0) << line;
            EXPECT_LT(kept, 60.0) << line;
        } else {
            // Outside a fade no kept image may be copied, so the share must be exactly zero, not
            // merely small.
            EXPECT_EQ(kept, 0.0) << line;
        }
        frames += n;
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(fade);
    // Summed over the rows, so a frame left out or counted under two scenes would change the
    // total.
    EXPECT_EQ(frames, 180u);  // 3 s of 1/60 s frames
    std::filesystem::remove_all(dir);
}
