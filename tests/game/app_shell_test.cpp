// Launch, banner fit, stored first launch, background and foreground.
#include <fstream>
#include <sstream>

#include "game/GameFixture.h"
#include "engine/core/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Settings.h"
#include "game/GameApplication.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

TEST_F(GameFixture, LaunchRunsTheTitleWithMusicBannerAndFrameLog) {
    Launch();
    EXPECT_EQ(SceneName(), "YOVA_Main_Screen");
    EXPECT_TRUE(session_->traceContains("log main care_game_main"));
    EXPECT_TRUE(session_->traceContains("log main Framesize.width=768.000000 ,Framesize.height=1024.000000"));
    EXPECT_TRUE(session_->traceContains("music play \"LEVEL SCREEN MUSIC.mp3\" loop=1"));
    EXPECT_TRUE(session_->traceContains("music volume 0.5"));
    EXPECT_TRUE(session_->traceContains("ad showBannerAdsTop"));
    EXPECT_EQ(Device_Resosultion_Height, 1024.0f);
}

TEST_F(GameFixture, FirstLaunchIsStoredOnceAndNotWrittenAgain) {
    Launch();
    ASSERT_TRUE(std::filesystem::exists(settingsPath_));
    auto stamp = std::filesystem::last_write_time(settingsPath_);
    std::ifstream f(settingsPath_);
    std::stringstream first;
    first << f.rdbuf();
    EXPECT_NE(first.str().find("FIRST_TIME"), std::string::npos);

    // A second launch reads the key and leaves the file alone.
    runner_ = std::make_unique<HeadlessRunner>();
    StartSession();
    Launch();
    EXPECT_EQ(std::filesystem::last_write_time(settingsPath_), stamp);
    EXPECT_TRUE(Settings::instance().getBool("FIRST_TIME", false));
}

TEST_F(GameFixture, BannerHeightZeroKeepsScenesUnscaledAndALateHeightFitsWithinASecond) {
    Launch();
    auto* title = MainLayer<YOVA_Main_Screen>();
    ASSERT_NE(title, nullptr);
    runner_->advance(2.0);
    EXPECT_EQ(title->getScaleY(), 1.0f);
    session_->recordingAds()->setBannerHeight(64);
    runner_->advance(1.05);
    EXPECT_NEAR(title->getScaleY(), 1.0f - 64.0f / 1024.0f, 1e-6);
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0));
    // Fitted once only.
    runner_->advance(2.0);
    EXPECT_NEAR(title->getScaleY(), 1.0f - 64.0f / 1024.0f, 1e-6);
}

TEST_F(GameFixture, LayerWithAnotherScaleIsNeverFitted) {
    Launch();
    session_->recordingAds()->setBannerHeight(64);
    Layer* l = Layer::create();
    l->setScaleY(0.8f);
    GameApplication::GetBannerHeight(l);
    EXPECT_EQ(l->getScaleY(), 0.8f);
}

TEST_F(GameFixture, StoppedMusicComesBackWithTheNextBannerFit) {
    Launch();
    runner_->advance(0.5);
    Audio::player()->stopBackgroundMusic();
    EXPECT_FALSE(Audio::player()->isBackgroundMusicPlaying());
    runner_->advance(1.0);
    EXPECT_TRUE(Audio::player()->isBackgroundMusicPlaying());
    EXPECT_EQ(Count("music play \"LEVEL SCREEN MUSIC.mp3\" loop=1"), 2u);
}

TEST_F(GameFixture, BackgroundStopsEverythingAndForegroundResumes) {
    Launch();
    auto* app = GameApplication::instance();
    ASSERT_NE(app, nullptr);
    auto* title = MainLayer<YOVA_Main_Screen>();
    runner_->advance(0.5);
    float before = title->title()->getScale();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(session_->traceContains("music pause"));
    EXPECT_TRUE(session_->traceContains("sound pause-all"));
    runner_->advance(1.0);
    EXPECT_EQ(title->title()->getScale(), before);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(session_->traceContains("music resume"));
    EXPECT_TRUE(session_->traceContains("sound resume-all"));
    runner_->advance(0.5);
    EXPECT_NE(title->title()->getScale(), before);
}
