// Launch, banner fit, stored first launch, background and foreground.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/GameFixture.h"
#include "engine/core/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Settings.h"
#include "game/GameApplication.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

// Starts the game on the headless runner and checks launch, banner fitting, stored settings, music
// and app switching, mostly through the session's trace and the title layer's state. The fixture
// has already started a session before each test body, so tests that need other options or a
// prepared settings file replace it first. The settings path stays the same within a test, which
// lets a second session find what the first one left.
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
    // Needs the file to exist, as this overload throws otherwise; hence the ASSERT before it.
    auto stamp = std::filesystem::last_write_time(settingsPath_);
    std::ifstream f(settingsPath_);
    std::stringstream first;
    first << f.rdbuf();
    EXPECT_NE(first.str().find("FIRST_TIME"), std::string::npos);

    // A second launch reads the key and leaves the file alone.
    runner_ = std::make_unique<HeadlessRunner>();
    // Uses the same settings path again, so this session opens the file the first one wrote.
    StartSession();
    Launch();
    EXPECT_EQ(std::filesystem::last_write_time(settingsPath_), stamp);
    // The fallback is false, so true can only come from the stored value.
    EXPECT_TRUE(Settings::instance().getBool("FIRST_TIME", false));
}

TEST_F(GameFixture, BannerHeightZeroKeepsScenesUnscaledAndALateHeightFitsWithinASecond) {
    Launch();
    auto* title = MainLayer<YOVA_Main_Screen>();
    ASSERT_NE(title, nullptr);
    runner_->advance(2.0);
    EXPECT_EQ(title->getScaleY(), 1.0f);
    // The height arrives after the title was shown at full size, so only a repeated check can pick
    // it up. The 1.05 s below leave a little room beyond the one-second period.
    session_->recordingAds()->setBannerHeight(64);
    runner_->advance(1.05);
    EXPECT_NEAR(title->getScaleY(), 1.0f - 64.0f / 1024.0f, 1e-6);
    // Scaling about the bottom centre keeps the lower edge in place, so the 64 units come free at
    // the top, where the banner is.
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0));
    // Fitted once only.
    runner_->advance(2.0);
    // A second fit would multiply again: 0.9375 * 0.9375 is about 0.879.
    EXPECT_NEAR(title->getScaleY(), 1.0f - 64.0f / 1024.0f, 1e-6);
}

// An absurd height once flipped the scene over and left Play dead for the whole session.
TEST_F(GameFixture, BannerHeightsBeyondAQuarterOfTheFrameCountAsNoneWithOneLogLine) {
    struct Case {
        int height;
        bool fitted;
    };
    // 256 is exactly a quarter of 1024 and still counts, giving a scale of 0.75; 257 is the first
    // height turned down.
    const Case cases[] = {{64, true}, {256, true}, {257, false}, {1024, false}, {2048, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        runner_ = std::make_unique<HeadlessRunner>();
        StartSession(c.height);
        Launch();
        auto* title = MainLayer<YOVA_Main_Screen>();
        ASSERT_NE(title, nullptr);
        // Long enough for several of the one-second checks, so a line written on each of them
        // would be counted more than once.
        runner_->advance(3.0);
        const std::string line = "log main banner height " + std::to_string(c.height) +
                                 " is beyond 256 (a quarter of the frame height 1024); using 0";
        if (c.fitted) {
            EXPECT_NEAR(title->getScaleY(), 1.0f - c.height / 1024.0f, 1e-6);
            EXPECT_FALSE(session_->traceContains("banner height"));
        } else {
            EXPECT_EQ(title->getScaleY(), 1.0f);
            EXPECT_EQ(Count(line), 1u) << "logged once, not every second";
        }
    }
}

TEST_F(GameFixture, ADamagedStoreIsLoggedIntoTheTrace) {
    // The running session goes first, so that the damaged text is in place before the next one
    // opens the file. The temporary stream closes at the end of its statement, which puts the text
    // on disk in time.
    session_.reset();
    std::ofstream(settingsPath_) << "not a store\n";
    StartSession();
    // No Launch is needed: the store is read, and the trace already records, while the session is
    // being built.
    EXPECT_TRUE(session_->traceContains("log engine settings \"" + settingsPath_.string() +
                                        "\" is damaged, starting empty"));
}

// The desktop program plays for hours: its session hands every line on and keeps none.
TEST_F(GameFixture, AnUnkeptTraceReachesItsSinkFromTheFirstLine) {
    session_.reset();
    std::ofstream(settingsPath_) << "not a store\n";
    std::vector<std::string> sunk;
    // Filled in by hand because StartSession offers no way to set keepTrace or the sink.
    Game_Session::Options o;
    o.assetsDir = CARE_ASSETS_DIR;
    o.seed = 7;
    o.settingsPath = settingsPath_.string();
    o.clock = [this] { return runner_->time(); };
    o.keepTrace = false;
    o.traceSink = [&](const std::string& line) { sunk.push_back(line); };
    session_ = std::make_unique<Game_Session>(std::move(o));
    Launch();
    runner_->advance(3.0);
    EXPECT_TRUE(session_->trace().empty());
    ASSERT_FALSE(sunk.empty());
    // The damage is found while the session is built, so having it as the first line shows that
    // the sink was connected before the settings were read.
    EXPECT_NE(sunk[0].find("is damaged"), std::string::npos) << sunk[0];
    EXPECT_TRUE(std::any_of(sunk.begin(), sunk.end(), [](const std::string& l) { return l.find("scene YOVA_Main_Screen") != std::string::npos; }));
    // The sink writes into a local vector, and TearDown runs only after that is gone, so the
    // session must end here.
    session_.reset();
}

TEST_F(GameFixture, LayerWithAnotherScaleIsNeverFitted) {
    Launch();
    session_->recordingAds()->setBannerHeight(64);
    Layer* l = Layer::create();
    l->setScaleY(0.8f);
    // Called directly, without waiting for the timed check. Only a layer still at scale 1 is
    // fitted; otherwise 0.8 would become 0.8 * 0.9375 = 0.75.
    GameApplication::GetBannerHeight(l);
    EXPECT_EQ(l->getScaleY(), 0.8f);
}

TEST_F(GameFixture, StoppedMusicComesBackWithTheNextBannerFit) {
    Launch();
    runner_->advance(0.5);
    Audio::player()->stopBackgroundMusic();
    EXPECT_FALSE(Audio::player()->isBackgroundMusicPlaying());
    // Brings the time since launch past the next one-second check, which finds the music silent
    // and starts it again.
    runner_->advance(1.0);
    EXPECT_TRUE(Audio::player()->isBackgroundMusicPlaying());
    // One start from the launch and one from the restart.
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
    // The runner keeps producing frames in the background, so an unchanged scale shows that the
    // title's animation is really held, not merely left without frames.
    runner_->advance(1.0);
    EXPECT_EQ(title->title()->getScale(), before);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(session_->traceContains("music resume"));
    EXPECT_TRUE(session_->traceContains("sound resume-all"));
    runner_->advance(0.5);
    EXPECT_NE(title->title()->getScale(), before);
}
