// The engine demo renders headless; its screenshot is kept under the build folder for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL_image.h>

#include "desktop/Game_Runner.h"

// Runs the game's demo in this process from a two-line script and checks that it ends with 0 and
// leaves a 768 x 1024 picture.
TEST(EngineDemo, RendersHeadlessAndWritesItsScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto artifacts = std::filesystem::path(CARE_BUILD_DIR) / "artifacts";
    std::filesystem::create_directories(artifacts);
    auto script = artifacts / "engine_demo_script.txt";
    // The stream is a temporary, so the script is flushed and closed before the runner starts.
    std::ofstream(script) << "2.5 screenshot engine_demo.png\n3 quit\n";
    // A picture from an earlier run would let the load below succeed even if this run wrote none.
    std::filesystem::remove(artifacts / "engine_demo.png");

    Options o;
    o.headless = true;
    o.mute = true;
    o.demo = true;
    o.assetsDir = CARE_ASSETS_DIR;
    o.scriptFile = script.string();
    o.screenshotDir = artifacts.string();
    o.settingsFile = (artifacts / "demo.settings").string();
    Game_Runner runner(std::move(o));
    ASSERT_EQ(runner.Run(), 0);

    SDL_Surface* shot = IMG_Load((artifacts / "engine_demo.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    SDL_FreeSurface(shot);
}
