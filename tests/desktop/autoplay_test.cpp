// The care-game program plays itself from the title by following only its hand hints: every level
// is finished (level 6 after ten wishes), Next is followed from level to level, and for the exact
// player no step is left without a hint. Headless, through the program, on three seeds each.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

class Autoplay_Run : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(Autoplay_Run, FinishesEveryLevelFromTheTitleByTheHintsAlone) {
    const std::string mode = std::get<0>(GetParam());
    const int seed = std::get<1>(GetParam());
    fs::path dir = fs::temp_directory_path() / ("care-autoplay-" + mode + std::to_string(seed) + "-" +
                                                std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string("'") + CARE_GAME_BINARY + "' --headless --mute --seed " + std::to_string(seed) +
                      " --assets '" + CARE_ASSETS_DIR + "' --autoplay " + mode + " --trace '" +
                      (dir / "trace.txt").string() + "' --settings '" + (dir / "settings").string() + "' >'" +
                      (dir / "report.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << dir / "stderr.txt";

    std::vector<std::string> report = Lines(dir / "report.txt");
    ASSERT_EQ(report.size(), 6u) << "see " << dir / "report.txt";
    const std::regex line(R"(autoplay level (\d): (finished|not finished), ([0-9.]+) s, (\d+) touches, steps without a hint: (.*))");
    size_t touches = 0;
    for (size_t k = 0; k < report.size(); ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(report[k], m, line)) << report[k];
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(k) + 1) << report[k];
        EXPECT_EQ(m[2], "finished") << report[k];
        EXPECT_GT(std::stoi(m[4]), 0) << report[k];
        touches += std::stoul(m[4]);
        if (mode == "exact") {
            EXPECT_EQ(m[5], "none") << report[k];
        }
    }

    // What the game saw: real touches, each level opened once, Next taken five times, ten wishes.
    std::vector<std::string> trace = Lines(dir / "trace.txt");
    EXPECT_GE(Count(trace, " touch down "), touches);
    size_t last = 0;
    for (const char* scene : {"CheckUp_View", "Mom_Eating_View", "Mom_Care_View", "Bath_View", "Baby_Care_View",
                              "Baby_Eat_View"}) {
        size_t first = 0;
        while (first < trace.size() && trace[first].find(std::string(" scene ") + scene) == std::string::npos) ++first;
        ASSERT_LT(first, trace.size()) << scene << " never opened";
        EXPECT_GT(first, last) << scene << " opened out of order";
        last = first;
    }
    EXPECT_EQ(Count(trace, " scene Loading_AD"), 5u);
    EXPECT_GE(Count(trace, "sound play \"pop up.mp3\""), 10u);  // the baby's thought bubble, gone when fed
    EXPECT_EQ(Count(trace, "autoplay level"), 6u);
    fs::remove_all(dir);
}

#ifdef CARE_AUTOPLAY_ONE_SEED
const auto kSeeds = testing::Values(1);
#else
const auto kSeeds = testing::Values(1, 2, 3);
#endif
INSTANTIATE_TEST_SUITE_P(Seeds, Autoplay_Run, testing::Combine(testing::Values(std::string("exact"), std::string("child")), kSeeds),
                         [](const auto& p) {
                             return std::get<0>(p.param) + std::to_string(std::get<1>(p.param));
                         });
}  // namespace
