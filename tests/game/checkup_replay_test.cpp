// The level 1 walkthrough script replayed twice through the care-game program: both runs give the
// same trace, and the trace shows the level played to its end and the loading screen after Next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs the game binary twice as a child process with the same seed and script, and compares what
// the two runs wrote. Replay starts the process in a fresh folder and loads its trace file into a
// Replay_Run; CountLines then looks for events in the first trace. As the two traces are expected
// to be equal, the counts are taken from one of them.
struct Replay_Run {
    int exitCode = -1;
    std::vector<std::string> trace;  // screenshot lines without their folder
};

Replay_Run Replay(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path trace = dir / "trace.txt";
    std::string cmd = std::string("'") + CARE_GAME_BINARY + "' --headless --mute --seed 1 --assets '" + CARE_ASSETS_DIR +
                      "' --script '" + CARE_WALKTHROUGH_LEVEL1 + "' --trace '" + trace.string() +
                      "' --screenshot-dir '" + dir.string() + "' --settings '" + (dir / "settings").string() +
                      "' 2>'" + (dir / "stderr.txt").string() + "'";
    Replay_Run r;
    int status = std::system(cmd.c_str());
    // A child that did not exit normally, for example one ended by a signal, becomes -1 and so
    // cannot pass for exit code 0.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(trace);
    const std::string folder = dir.string() + "/";
    for (std::string line; std::getline(in, line);) {
        // Each run has its own folder, so equal screenshot lines would differ by path:
        // "<base>/a/l1_x.png" is kept as "l1_x.png".
        if (size_t at = line.find(folder); at != std::string::npos) line.erase(at, folder.size());
        r.trace.push_back(line);
    }
    return r;
}

size_t CountLines(const std::vector<std::string>& trace, const std::string& text) {
    size_t n = 0;
    for (const std::string& l : trace) n += l.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(CheckUpReplay, WalkthroughGivesTheSameTraceTwiceAndReachesTheLoadingScreen) {
    fs::path base = fs::temp_directory_path() / ("care-l1-replay-" + std::to_string(::getpid()));
    Replay_Run a = Replay(base / "a");
    Replay_Run b = Replay(base / "b");
    ASSERT_EQ(a.exitCode, 0) << "see " << (base / "a" / "stderr.txt");
    ASSERT_EQ(b.exitCode, 0);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);

    EXPECT_EQ(CountLines(a.trace, "scene CheckUp_View"), 1u);
    EXPECT_EQ(CountLines(a.trace, "sound play \"heart_beat.mp3\""), 10u);
    EXPECT_EQ(CountLines(a.trace, "sound play \"character give star.mp3\""), 6u);
    EXPECT_EQ(CountLines(a.trace, "sound play \"View_Complete_Sfx.mp3\""), 1u);
    EXPECT_EQ(CountLines(a.trace, "scene Loading_AD"), 1u);
    EXPECT_EQ(CountLines(a.trace, "screenshot l1_"), 9u);
    EXPECT_EQ(CountLines(a.trace, " failed"), 0u);
    // Reached even when the EXPECTs above fail; a failed ASSERT returns earlier and leaves
    // stderr.txt to read.
    fs::remove_all(base);
}
