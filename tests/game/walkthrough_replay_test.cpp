// Each level's walkthrough script replayed twice through the care-game program: both runs give the
// same trace, and the trace shows the level played to its end (and the loading screen after Next).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs the game program as a child process on a walkthrough script and checks the trace file it
// writes. Replay builds the shell command, waits for the exit and loads the trace as lines;
// CountLines counts those that hold an expected text. A test replays twice, in subfolders a and b
// of one ScratchDir, and compares the traces before it counts in the first. A failed ASSERT
// returns before the folder is removed, so stderr.txt stays for reading.
struct Replay_Run {
    int exitCode = -1;
    std::vector<std::string> trace;  // screenshot lines without their folder
};

// The folder is emptied first, so no settings or trace of an earlier run can reach this one.
// Single quotes keep blanks in the paths intact in the shell.
Replay_Run Replay(const fs::path& dir, const std::string& script) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path trace = dir / "trace.txt";
    std::string cmd = std::string("'") + CARE_GAME_BINARY + "' --headless --mute --seed 1 --assets '" + CARE_ASSETS_DIR +
                      "' --script '" + script + "' --trace '" + trace.string() +
                      "' --screenshot-dir '" + dir.string() + "' --settings '" + (dir / "settings").string() +
                      "' 2>'" + (dir / "stderr.txt").string() + "'";
    Replay_Run r;
    int status = std::system(cmd.c_str());
    // std::system gives a wait status, not the exit code. A run that did not exit normally becomes
    // -1, which the tests' comparison with 0 rejects.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Without a trace file the loop reads nothing. The tests check for an empty trace because two
    // empty ones would compare equal.
    std::ifstream in(trace);
    const std::string folder = dir.string() + "/";
    for (std::string line; std::getline(in, line);) {
        // The two runs write to different folders, so equal traces would differ by path:
        // "/tmp/x/a/l1_1.png" becomes "l1_1.png".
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

std::string Walkthrough(int level) {
    return std::string(CARE_WALKTHROUGH_DIR) + "/walkthrough_level" + std::to_string(level) + ".txt";
}

// The process id keeps test processes that run at the same time out of each other's folders.
fs::path ScratchDir(int level) {
    return fs::temp_directory_path() /
           ("care-l" + std::to_string(level) + "-replay-" + std::to_string(::getpid()));
}
}  // namespace

TEST(CheckUpReplay, WalkthroughGivesTheSameTraceTwiceAndReachesTheLoadingScreen) {
    fs::path base = ScratchDir(1);
    Replay_Run a = Replay(base / "a", Walkthrough(1));
    Replay_Run b = Replay(base / "b", Walkthrough(1));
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
    fs::remove_all(base);
}

// Levels 2 to 6: the scenes each script passes through, the completion sounds (the level's and its
// popups'), and whether Next was reached (level 6 has no end: its script stops after the kitchens).
struct Level_Walk {
    int level;
    const char* scene;
    // One more than the number of popups: level 2 has 3 popups and 4 entries, level 4 has none and
    // 1.
    size_t sceneEntries;  // the level scene again after each popup
    std::vector<const char*> popups;
    // Popups plus one for levels 2 to 5, but 3 for level 6 with its four popups, so it is given
    // for itself.
    size_t completions;
    bool reachesLoading;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it instead of
// its raw bytes.
void PrintTo(const Level_Walk& w, std::ostream* os) { *os << "level " << w.level; }

class WalkthroughReplay : public ::testing::TestWithParam<Level_Walk> {};

TEST_P(WalkthroughReplay, SameTraceTwiceThroughEveryPopupToTheEnd) {
    const Level_Walk& w = GetParam();
    fs::path base = ScratchDir(w.level);
    Replay_Run a = Replay(base / "a", Walkthrough(w.level));
    Replay_Run b = Replay(base / "b", Walkthrough(w.level));
    ASSERT_EQ(a.exitCode, 0) << "see " << (base / "a" / "stderr.txt");
    ASSERT_EQ(b.exitCode, 0);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);

    EXPECT_EQ(CountLines(a.trace, std::string("scene ") + w.scene), w.sceneEntries);
    for (const char* popup : w.popups) EXPECT_EQ(CountLines(a.trace, std::string("scene ") + popup), 1u) << popup;
    EXPECT_EQ(CountLines(a.trace, "sound play \"View_Complete_Sfx.mp3\""), w.completions);
    EXPECT_EQ(CountLines(a.trace, "scene Loading_AD"), w.reachesLoading ? 1u : 0u);
    EXPECT_EQ(CountLines(a.trace, " failed"), 0u);
    fs::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WalkthroughReplay,
    ::testing::Values(Level_Walk{2, "Mom_Eating_View", 4, {"Mom_Sandwich_Popup", "Milk_Popup", "BEV_AppleJuice_View"}, 4, true},
                      Level_Walk{3, "Mom_Care_View", 2, {"X_Ray_Jigsaw"}, 2, true},
                      Level_Walk{4, "Bath_View", 1, {}, 1, true},
                      Level_Walk{5, "Baby_Care_View", 1, {}, 1, true},
                      Level_Walk{6, "Baby_Eat_View", 5, {"BEV_AppleJuice_View", "Milk_Popup", "BEV_CornMil_View", "BEV_JamSandwich_View"}, 3, false}),
    [](const auto& param) { return "Level" + std::to_string(param.param.level); });
