// A sound device opened on another thread: what the game asked for meanwhile reaches it when it
// comes, everything after goes straight to it, and nothing is left running at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/PendingAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// The device is a recording player (it lists what it was told); opening waits for the test's word.
class PendingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = setLogSink([this](const std::string&, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override { setLogSink(oldSink_); }

    std::unique_ptr<PendingAudioPlayer> pending(std::string why = {},
                                                std::chrono::milliseconds late = std::chrono::hours(1)) {
        return std::make_unique<PendingAudioPlayer>([this, why] {
            gate_.wait();
            auto device = std::make_unique<RecordingAudioPlayer>();
            device->setLength("a.wav", 10.0);
            device->setLength("song.mp3", 60.0);
            device->setListener([this](const AudioEvent& e) { told_.push_back(formatAudioEvent(e)); });
            device_ = device.get();
            return PendingAudioPlayer::Opened{std::move(device), why};
        }, late);
    }
    void open() {
        if (!gateOpen_) opened_.set_value();
        gateOpen_ = true;
    }
    // What the devices were told, the latest one's last.
    const std::vector<std::string>& told() const { return told_; }

    RecordingAudioPlayer* device_ = nullptr;  // the latest device (gone once its player is)
    std::vector<std::string> told_;
    std::vector<std::string> log_;

private:
    std::promise<void> opened_;
    bool gateOpen_ = false;
    std::shared_future<void> gate_ = opened_.get_future().share();
    LogSink oldSink_;
};

TEST_F(PendingAudioTest, WhatWasAskedBeforeTheDeviceCameIsPlayedOnItThenCallsGoStraightThrough) {
    auto p = pending();
    EXPECT_FALSE(p->poll());
    p->finishOpening();  // not started: nothing to wait for
    p->setBackgroundMusicVolume(0.5f);
    p->playBackgroundMusic("song.mp3", true);
    p->pauseBackgroundMusic();
    p->preloadEffect("a.wav");
    p->start();
    EXPECT_FALSE(p->poll());  // still opening
    open();
    p->finishOpening();
    ASSERT_NE(p->device(), nullptr);
    EXPECT_EQ(told(), (std::vector<std::string>{"music volume 0.5", "sound preload \"a.wav\"",
                                                "music play \"song.mp3\" loop=1", "music pause"}));
    EXPECT_EQ(p->getBackgroundMusicVolume(), 0.5f);

    p->resumeBackgroundMusic();
    EXPECT_TRUE(p->isBackgroundMusicPlaying());
    unsigned id = p->playEffect("a.wav");
    EXPECT_NE(id, kNoEffect);
    EXPECT_TRUE(device_->isEffectPlaying(id));
    p->stopEffect(id);
    EXPECT_FALSE(device_->isEffectPlaying(id));
    EXPECT_TRUE(log_.empty());
}

// The title's entry sound is asked for before the device has come: it sounds late, not never.
TEST_F(PendingAudioTest, EffectsAskedBeforeTheDeviceCameStartOnItUnlessStoppedOrStale) {
    auto p = pending();
    unsigned entry = p->playEffect("a.wav");
    unsigned loop = p->playEffect("a.wav", true);
    unsigned stopped = p->playEffect("a.wav");
    ASSERT_NE(entry, kNoEffect);
    EXPECT_NE(entry, loop);
    p->stopEffect(stopped);
    p->start();
    open();
    p->finishOpening();
    ASSERT_EQ(told().size(), 3u);
    EXPECT_EQ(told()[1], "sound play \"a.wav\" id=1 loop=0");
    EXPECT_EQ(told()[2], "sound play \"a.wav\" id=2 loop=1");
    // The ids given before the device came still reach what they started.
    p->stopEffect(loop);
    EXPECT_FALSE(device_->isEffectPlaying(2));
    EXPECT_TRUE(device_->isEffectPlaying(1));
    p->stopEffect(stopped);  // long gone: ignored
    EXPECT_TRUE(device_->isEffectPlaying(1));

    // A device slower than an effect's moment: the effect is dropped, a loop still starts.
    told_.clear();
    auto slow = pending({}, std::chrono::milliseconds(-1));
    slow->playEffect("a.wav");
    slow->playEffect("a.wav", true);
    slow->start();
    open();
    slow->finishOpening();
    EXPECT_EQ(told(), (std::vector<std::string>{"music volume 1", "sound play \"a.wav\" id=1 loop=1"}));
}

TEST_F(PendingAudioTest, MusicStoppedOrTheGameEndedBeforeTheDeviceCameIsNotStarted) {
    auto p = pending("no audio device, sound is off: none here");
    p->playBackgroundMusic("song.mp3", true);
    p->stopBackgroundMusic();
    p->start();
    open();
    while (!p->poll()) std::this_thread::yield();
    EXPECT_EQ(told(), std::vector<std::string>{"music volume 1"});
    // The reason is said on the game's thread, once, when the device is taken.
    EXPECT_EQ(log_, std::vector<std::string>{"no audio device, sound is off: none here"});

    told_.clear();
    auto ended = pending();
    ended->playBackgroundMusic("song.mp3", true);
    ended->end();
    ended->start();
    open();
    ended->finishOpening();
    EXPECT_EQ(told(), std::vector<std::string>{"audio end"});
}

TEST_F(PendingAudioTest, DestroyedWhileOpeningItWaitsAndClosesTheDevice) {
    auto p = pending();
    p->playBackgroundMusic("song.mp3", true);
    p->start();
    open();
    p.reset();  // never taken: the device still opens on its thread, and is closed
    EXPECT_EQ(told(), std::vector<std::string>{"audio end"});
    // Never started: nothing opens at all.
    told_.clear();
    pending().reset();
    EXPECT_TRUE(told().empty());
}

}  // namespace
}  // namespace eng
