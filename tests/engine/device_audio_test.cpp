// The audio rules on top of a platform's sound device: the same answers as the desktop's recording
// player for every call sequence, what reaches the device, the audio focus, and many threads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/DeviceAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "tests/engine/AudioScenarios.h"

namespace eng {
namespace {

// Knows the scenario files' lengths and writes down every call it gets.
class FakeDevice final : public SoundDevice {
public:
    // The list belongs to the fixture, not the device, so calls made up to the player's
    // destruction can still be read afterwards.
    explicit FakeDevice(std::vector<std::string>* calls) : calls_(calls) {}

    Loaded loadEffect(const std::string& file, std::string& why) override { return load("load " + file, file, why); }
    void unloadEffect(const std::string& file) override { note("unload " + file); }
    // The call is written down before the answer is given, so a refused play shows in the list
    // too.
    bool playEffect(unsigned voice, const std::string& file, bool loop, float rate, float left, float right) override {
        note("play " + std::to_string(voice) + " " + file + (loop ? " loop" : "") + " rate=" + num(rate) +
             " left=" + num(left) + " right=" + num(right));
        return !refusePlays;
    }
    void stopEffect(unsigned voice) override { note("stop " + std::to_string(voice)); }
    void forgetEffect(unsigned voice) override { note("forget " + std::to_string(voice)); }
    void pauseEffects() override { note("pause-all"); }
    void resumeEffects() override { note("resume-all"); }
    void stopEffects() override { note("stop-all"); }
    Loaded openMusic(const std::string& file, bool loop, std::string& why) override {
        return load("music open " + file + (loop ? " loop" : ""), file, why);
    }
    void startMusic() override { note("music start"); }
    void pauseMusic() override { note("music pause"); }
    void stopMusic() override { note("music stop"); }
    void setMusicVolume(float v) override { note("music volume " + num(v)); }
    void close() override { note("close"); }

    bool refusePlays = false;

private:
    // Two fixed decimals, so that calls can be compared as plain text without rounding noise.
    static std::string num(float v) {
        char b[16];
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }
    // Calls may arrive from several threads in the last test. The lock covers writers only: the
    // fixture reads the list without it, so that has to wait until the threads have ended.
    void note(const std::string& c) {
        std::lock_guard lock(mutex_);
        if (calls_) calls_->push_back(c);
    }
    // Effects and music share this lookup. The attempt is noted first, so failed loads are listed
    // as well. An unknown file gives an empty result and its reason in why.
    Loaded load(const std::string& c, const std::string& file, std::string& why) {
        note(c);
        for (const auto& [name, seconds] : audiotest::knownSounds())
            if (name == file) return {true, seconds};
        why = "not in the fake device";
        return {};
    }
    std::mutex mutex_;
    std::vector<std::string>* calls_;
};

class DeviceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = Assets::root();
        Assets::setRoot(CARE_TEST_DATA "/audio");  // holds none of the scenario files
        oldSink_ = setLogSink([this](const std::string& tag, const std::string& line) {
            if (tag == kEngineLogTag) log_.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink(oldSink_);
        Assets::setRoot(oldRoot_);
    }
    // The player owns the device, and device_ only looks at it: it dangles once that player is
    // gone, and a second call points it at the newer device. All players made here write to the
    // same calls_.
    std::unique_ptr<DeviceAudioPlayer> Player() {
        auto device = std::make_unique<FakeDevice>(&calls_);
        device_ = device.get();
        return std::make_unique<DeviceAudioPlayer>(std::move(device), [this] { return t_; });
    }
    // The calls that reached the device since the last look.
    std::vector<std::string> Calls() { return std::exchange(calls_, {}); }

    double t_ = 0.0;
    std::vector<std::string> calls_;
    FakeDevice* device_ = nullptr;
    std::vector<std::string> log_;
    std::string oldRoot_;
    LogSink oldSink_;
};

TEST_F(DeviceAudioTest, EveryCallSequenceIsAnsweredAsByTheDesktopRecorder) {
    for (const audiotest::Scenario& s : audiotest::scenarios()) {
        SCOPED_TRACE(s.name);
        log_.clear();
        std::string expected = audiotest::runOnDesktop(s, t_);
        // Takes the desktop run's lines out of log_, so that the second run starts from an empty
        // log and its count stands alone.
        std::vector<std::string> desktopLog = std::exchange(log_, {});
        auto android = Player();
        std::string got = audiotest::runOn(s, *android, t_);
        EXPECT_EQ(got, expected);
        // Only the number of lines has to agree, the wording may differ. The message checks for an
        // empty log because the counts can also differ when this run logged nothing.
        EXPECT_EQ(log_.size(), desktopLog.size()) << (log_.empty() ? "" : log_.front());
    }
}

TEST_F(DeviceAudioTest, TheDeviceHearsOnlyWhatChangesTheSound) {
    auto p = Player();
    // Fully left at gain 0.5 gives left 0.50 and right 0.00.
    unsigned a = p->playEffect("short.wav", false, 1.0f, -1.0f, 0.5f);
    // Out-of-range values are limited before the device sees them: rate 9 becomes 2 and gain 2
    // becomes 1. A pan of 0.5 to the right then leaves the right side at 1.00 and halves the left.
    unsigned b = p->playEffect("hum.mp3", true, 9.0f, 0.5f, 2.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "load short.wav", "play 1 short.wav rate=1.00 left=0.50 right=0.00",
                           "load hum.mp3", "play 2 hum.mp3 loop rate=2.00 left=0.50 right=1.00"}));
    t_ = 1.5;  // short.wav has run out: forgotten at the next play, its stop never reaches the device
    p->playEffect("short.wav");
    // Of these four stops only the first one for b reaches the device. The others name a finished
    // sound, an id never given out and a voice already stopped.
    p->stopEffect(a);
    p->stopEffect(777);
    p->stopEffect(b);
    p->stopEffect(b);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"forget 1", "play 3 short.wav rate=1.00 left=1.00 right=1.00",
                                                 "stop 2"}));
    p->preloadEffect("/assets/*.mp3");
    p->preloadEffect("short.wav");  // loaded already
    p->unloadEffect("long.wav");    // never loaded
    EXPECT_TRUE(Calls().empty());

    // When every channel is taken the device is told which voice gives way.
    for (int i = 0; i < kEffectChannels; ++i) p->playEffect("hum.mp3", true);
    std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    // Second from the end because the stop comes just before the play that needs the channel.
    EXPECT_EQ(calls[calls.size() - 2], "stop 3");  // the only one-shot
    p->end();
    // Effects and music are silenced before the device is closed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"stop-all", "music stop", "close"}));
}

TEST_F(DeviceAudioTest, ARefusedPlayGivesNoIdAndIdsStayFresh) {
    auto p = Player();
    // The file loads, but the device turns the play itself down. The caller gets the same answer
    // as for a missing file, and one line naming the file is logged.
    device_->refusePlays = true;
    EXPECT_EQ(p->playEffect("short.wav"), kNoEffect);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("short.wav"), std::string::npos);
    device_->refusePlays = false;
    unsigned id = p->playEffect("short.wav");
    EXPECT_EQ(id, 2u);  // the refused play's id is not handed out again
    EXPECT_TRUE(p->isEffectPlaying(id));
}

TEST_F(DeviceAudioTest, MusicIsHeldWhileAnotherAppHasTheOutput) {
    struct Case {
        const char* name;
        // What the game does between losing the output and getting it back.
        std::function<void(DeviceAudioPlayer&)> whileHeld;
        bool playsAfter;
        std::vector<std::string> deviceCalls;  // from the focus loss on
    };
    const Case cases[] = {
        {"comes back where it stood", [](DeviceAudioPlayer&) {}, true, {"music pause", "music start"}},
        {"the game paused it meanwhile", [](DeviceAudioPlayer& p) { p.pauseBackgroundMusic(); }, false,
         {"music pause"}},
        {"the game's resume does not beat the call",
         [](DeviceAudioPlayer& p) {
             p.pauseBackgroundMusic();
             // While held, a resume only records that the music should go on. The device gets no
             // start until the focus returns, and the game's own pause sends no second "music
             // pause".
             p.resumeBackgroundMusic();
             EXPECT_FALSE(p.isBackgroundMusicPlaying());
         },
         true, {"music pause", "music start"}},
        {"stopped meanwhile", [](DeviceAudioPlayer& p) { p.stopBackgroundMusic(); }, false,
         {"music pause", "music stop"}},
        {"a new track opens held",
         [](DeviceAudioPlayer& p) {
             // The new track is opened at once, but its start waits for the focus, so it cannot
             // sound over the other app.
             p.playBackgroundMusic("hum.mp3", true);
             EXPECT_FALSE(p.isBackgroundMusicPlaying());
         },
         true, {"music pause", "music open hum.mp3 loop", "music start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t_ = 0.0;
        auto p = Player();
        p->playBackgroundMusic("tune.mp3", false);
        // Throws away the calls that opened and started the track, so that the list compared below
        // begins with the focus loss.
        Calls();
        t_ = 1.0;
        p->setOutputFocus(false);
        EXPECT_FALSE(p->isBackgroundMusicPlaying());
        t_ = 60.0;  // a long call: the held track does not run out
        c.whileHeld(*p);
        p->setOutputFocus(true);
        EXPECT_EQ(p->isBackgroundMusicPlaying(), c.playsAfter);
        EXPECT_EQ(Calls(), c.deviceCalls);
    }
    // The clock still stands at 60 from the last case, which is why the times below are counted
    // from there. The track is 5 s long and ends at 65.
    auto p = Player();
    p->playBackgroundMusic("tune.mp3", false);
    t_ = 60.0 + 4.5;
    EXPECT_TRUE(p->isBackgroundMusicPlaying()) << "0.5 s of the track are left";
    t_ = 60.0 + 5.5;
    EXPECT_FALSE(p->isBackgroundMusicPlaying());
    // Regaining the focus restarts only music that was held. This track was already over when the
    // focus went.
    p->setOutputFocus(false);
    p->setOutputFocus(true);
    EXPECT_FALSE(p->isBackgroundMusicPlaying()) << "a track that has run out does not start again";
}

TEST_F(DeviceAudioTest, ManyThreadsGetDistinctIdsAndLeaveAConsistentPlayer) {
    auto p = Player();
    constexpr int kThreads = 8;
    constexpr int kPlays = 300;
    // One list per thread, made before the threads start. Each thread adds only to its own, so the
    // lists need no lock.
    std::vector<std::vector<unsigned>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop variable changes while the threads run. The
        // rest is shared by reference and outlives them through the join.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPlays; ++i) {
                // Every third play is a loop, so both kinds compete for the channels and both get
                // cut off.
                unsigned id = p->playEffect(i % 3 ? "short.wav" : "hum.mp3", i % 3 == 0);
                got[t].push_back(id);
                // Half of the sounds are stopped by hand. Some may have lost their channel to
                // another thread by then, and that stop must do no harm.
                if (i % 2) p->stopEffect(id);
                if (i % 50 == 0) p->pauseAllEffects(), p->resumeAllEffects();
                if (t == 0 && i % 100 == 0) p->playBackgroundMusic("tune.mp3", true);
                // The answer is not used. The call is there to run alongside the plays and the
                // music starts.
                p->isBackgroundMusicPlaying();
            }
        });
    }
    // Everything below reads what the threads wrote, so all of them must have ended first.
    for (auto& th : threads) th.join();
    std::set<unsigned> all;
    for (const auto& ids : got)
        for (unsigned id : ids) {
            EXPECT_NE(id, kNoEffect);
            all.insert(id);
        }
    // 8 × 300 = 2400 different ids. With the largest also 2400 and none equal to kNoEffect, they
    // are exactly 1 to 2400, with no gap or repeat.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPlays));
    EXPECT_EQ(*all.rbegin(), static_cast<unsigned>(kThreads * kPlays));
    // t_ never moves in this test, so no sound runs out. Only the manual stops and the giving way
    // of older voices keep the number within the channels.
    EXPECT_LE(p->playingEffects().size(), static_cast<std::size_t>(kEffectChannels));
    // Pausing all effects must leave the music alone, and the looping track does not run out.
    EXPECT_TRUE(p->isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace eng
