#pragma once
// A walkthrough script played by the game's own clock in a fresh game (seed 1), with a hook at
// each due event, and optional random interruptions (exit popup or background) between touches.
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "desktop/Script.h"
#include "engine/core/EventDispatcher.h"
#include "game/AppEntry.h"
#include "game/GameFixture.h"
#include "game/Level_Registry.h"
#include "game/Scene_Frame.h"

inline constexpr eng::Vec2 kNoButton{636, 80};

inline bool IsMenu(const std::string& scene) {
    return scene == "YOVA_Main_Screen" || scene == "YOVA_Level_Screen" || scene == "Loading_AD";
}

inline Script LoadWalkthrough(int level) {
    Script script;
    std::string error;
    if (!Script::load(std::string(CARE_SOURCE_DIR) + "/tools/walkthrough_level" + std::to_string(level) + ".txt", script,
                      error))
        ADD_FAILURE() << error;
    return script;
}

// A walkthrough played by the game's own clock, in a fresh game started with seed 1.
class Walkthrough_Player : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSession(0, 1);  // the walkthroughs are written for seed 1
        Register_All_Levels();
    }

    // Where the script stands: the next event, the shift of every script time, the fingers down.
    struct Replay_State {
        size_t next = 0;
        double shift = 0;
        std::set<int> down;
    };
    // Called when event `next` is due and nothing is queued: may act, and move `next` or `shift`.
    using Replay_Hook = std::function<void(Replay_State&)>;

    // The story `plain` is told again from its start in `other` (which may go on after it).
    static void ExpectStoryRetold(const std::vector<std::string>& plain, const std::vector<std::string>& other) {
        size_t same = 0;
        while (same < plain.size() && same < other.size() && plain[same] == other[same]) ++same;
        EXPECT_EQ(same, plain.size()) << "first difference at " << same << ": " << (same < plain.size() ? plain[same] : "(end)")
                                      << " / " << (same < other.size() ? other[same] : "(end)");
    }

    // The running scene holds a tool under a finger.
    bool HoldsTool() const {
        auto* frame = MainLayer<Scene_Frame>();
        return frame && frame->Is_Dragging;
    }

    // Under a top banner every scene layer is squeezed towards the bottom edge by this factor: the
    // script's points, squeezed alike, land on the same things.
    float squeeze_ = 1.0f;

    void Deliver(const Script_Event& e, Replay_State& st) {
        const eng::Vec2 p{e.point.x, e.point.y * squeeze_};
        switch (e.kind) {
            case Script_Event::Kind::Down: runner_->touchDown(p, e.finger); st.down.insert(e.finger); break;
            case Script_Event::Kind::Move: runner_->touchMove(p, e.finger); break;
            case Script_Event::Kind::Up: runner_->touchUp(p, e.finger); st.down.erase(e.finger); break;
            case Script_Event::Kind::Back: eng::Director::instance().queueKeyBack(); break;
            default: break;
        }
    }

    // The walkthrough's input, timed by the game's own clock. With `rng`, now and then between
    // touches the exit popup opens, stays up for a while and is closed with No, or the game goes
    // to the background for a while.
    void Play(const Script& script, std::mt19937* rng, const Replay_Hook& hook = {}) {
        auto& d = eng::Director::instance();
        session_->Launch();
        Replay_State st;
        double sceneSince = 0;
        std::string scene;
        auto due = [&] {
            return st.next < script.events.size() && script.events[st.next].time + st.shift <= d.getTotalTime() + 1e-9;
        };
        int frozenFrames = 0;
        while (st.next < script.events.size()) {
            // Script time is game time: a game frozen for good would hold the script for ever.
            frozenFrames = d.isPaused() ? frozenFrames + 1 : 0;
            if (frozenFrames > 600) {
                ADD_FAILURE() << "the game froze at " << d.getTotalTime() << " s in " << SceneName();
                return;
            }
            if (hook && due()) hook(st);
            while (due()) Deliver(script.events[st.next++], st);
            if (SceneName() != scene) {
                scene = SceneName();
                sceneSince = d.getTotalTime();
            }
            if (rng && st.down.empty() && !IsMenu(scene) && d.getTotalTime() - sceneSince > 3.0 &&
                std::uniform_int_distribution<int>(0, 299)(*rng) == 0) {
                const int away = std::uniform_int_distribution<int>(1, 120)(*rng);
                if (std::uniform_int_distribution<int>(0, 1)(*rng) == 0) {
                    ++interruptions_;
                    care_game_on_pause();
                    runner_->frames(away);
                    care_game_on_resume();
                    continue;
                }
                runner_->back();
                if (open_check == 1) {
                    ++interruptions_;
                    runner_->frames(away);
                    runner_->touchDown(kNoButton);
                    runner_->frames(1);
                    runner_->touchUp(kNoButton);
                    EXPECT_EQ(open_check, 0);
                }
                continue;
            }
            runner_->frames(1);
        }
        runner_->frames(60);
    }

    // What the level did, in order: its scenes and its sounds (the popup's own tap sound left out).
    std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const std::string& line : session_->traceLines(" ")) {
            std::string what = line.substr(line.find(' ') + 1);
            if (what.rfind("scene ", 0) == 0 ||
                (what.rfind("sound play ", 0) == 0 && what.find("button_press.mp3") == std::string::npos)) {
                // Effect ids count every sound, the popup's too.
                if (size_t id = what.find(" id="); id != std::string::npos)
                    what.erase(id, what.find(' ', id + 1) - id);
                story.push_back(what);
            }
        }
        return story;
    }

    int interruptions_ = 0;
};

