#pragma once
// A launched game under the headless runner: recorded audio and ads, a private settings file,
// seeded random numbers, the generated assets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/Game_Session.h"
#include "game/Globals.h"
#include "game/ad/RecordingAdBackend.h"
#include "game/menus/YOVA_Level_Screen.h"
#include "game/menus/YOVA_Main_Screen.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settingsPath_ = std::filesystem::temp_directory_path() /
                        ("care-game-test-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".settings");
        std::filesystem::remove(settingsPath_);
        runner_ = std::make_unique<eng::HeadlessRunner>();
        StartSession();
    }

    void TearDown() override {
        session_.reset();
        runner_.reset();
        std::filesystem::remove(settingsPath_);
    }

    void StartSession(int bannerHeight = 0, uint32_t seed = 7) {
        session_.reset();
        Game_Session::Options o;
        o.assetsDir = CARE_ASSETS_DIR;
        o.seed = seed;
        o.settingsPath = settingsPath_.string();
        o.bannerHeight = bannerHeight;
        o.clock = [this] { return runner_->time(); };
        session_ = std::make_unique<Game_Session>(std::move(o));
    }

    // Launches and lets the first scene start.
    void Launch() {
        session_->Launch();
        runner_->frames(1);
    }

    // The running scene's main layer as T (null if it is another class).
    template <class T>
    T* MainLayer() const {
        eng::Scene* s = eng::Director::instance().getActiveScene();
        if (!s) return nullptr;
        for (eng::Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    std::string SceneName() const { return eng::sceneDisplayName(eng::Director::instance().getActiveScene()); }

    // Centre of a node in world (design) coordinates.
    static eng::Vec2 Centre(const eng::Node* n) {
        eng::Rect r = eng::worldBoundingBox(n);
        return {r.midX(), r.midY()};
    }

    // Advances until the trace has a line containing `text` or `seconds` pass; true when found.
    bool AdvanceUntilTrace(const std::string& text, double seconds) {
        double end = runner_->time() + seconds;
        while (runner_->time() < end) {
            if (session_->traceContains(text)) return true;
            runner_->frames(1);
        }
        return session_->traceContains(text);
    }

    size_t Count(const std::string& text) const { return session_->traceLines(text).size(); }

    // --- time, sounds and one finger, shared by the level tests ---
    static double TimeOf(const std::string& traceLine) { return std::stod(traceLine); }
    // Game times of the trace lines containing `text`.
    std::vector<double> Times(const std::string& text) const {
        std::vector<double> t;
        for (const std::string& l : session_->traceLines(text)) t.push_back(TimeOf(l));
        return t;
    }
    static std::string Played(const std::string& sound) { return "sound play \"" + sound + "\""; }
    size_t Plays(const std::string& sound) const { return Count(Played(sound)); }
    // Advances frame by frame until `done` or `seconds` pass; true when done.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        double end = runner_->time() + seconds;
        while (runner_->time() < end) {
            if (done()) return true;
            runner_->frames(1);
        }
        return done();
    }
    // One event a frame.
    void Down(eng::Vec2 p) {
        finger_ = p;
        runner_->touchDown(p);
        runner_->frames(1);
    }
    // Stops early once `until` holds.
    void Slide(eng::Vec2 to, int steps = 10, const std::function<bool()>& until = {}) {
        eng::Vec2 from = finger_;
        for (int i = 1; i <= steps && !(until && until()); ++i) {
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            runner_->touchMove(finger_);
            runner_->frames(1);
        }
    }
    void Up() {
        runner_->touchUp(finger_);
        runner_->frames(1);
    }
    eng::Vec2 finger_;

    // Title -> Play -> level screen -> a tap on the centre of picture k -> the scene `sceneName`.
    // Returns the scene's start time from the trace, or NaN (with a failure) when a screen did not
    // come.
    double OpenLevelFromTitle(int picture, const std::string& sceneName) {
        return OpenLevelFromTitle([&] { return Centre(MainLayer<YOVA_Level_Screen>()->picture(picture)); },
                                  sceneName);
    }
    // The same with a tap at a point of the level screen.
    double OpenLevelFromTitle(eng::Vec2 pictureAt, const std::string& sceneName) {
        return OpenLevelFromTitle([&] { return pictureAt; }, sceneName);
    }
    double OpenLevelFromTitle(const std::function<eng::Vec2()>& pictureAt, const std::string& sceneName) {
        constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();
        Launch();
        runner_->advance(1.1);
        runner_->tap(Centre(MainLayer<YOVA_Main_Screen>()->playButton()));
        if (!AdvanceUntilTrace("scene YOVA_Level_Screen", 3.0)) {
            ADD_FAILURE() << "no level screen";
            return kFailed;
        }
        runner_->advance(1.2);
        runner_->tap(pictureAt());
        if (!AdvanceUntilTrace("scene " + sceneName, 1.0)) {
            ADD_FAILURE() << "no " << sceneName;
            return kFailed;
        }
        return TimeOf(session_->traceLines("scene " + sceneName).back());
    }

    std::filesystem::path settingsPath_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
    std::unique_ptr<Game_Session> session_;
};
