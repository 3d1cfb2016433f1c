#pragma once
// A player whose device is opened later, on another thread: opening one can take a tenth of a second
// (driver probing, and waiting on the driver's threads when no device answers), which the game's
// first frame should not wait for. Until the device is there, the music asked for is remembered and
// started on it when it comes, and so are the effects (the title's entry sound is asked for on the
// second frame): an effect still fresh when the device comes is played late rather than lost, a stale
// one is dropped. Everything is passed on once the device is there. Called from the game's thread only.
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace eng {

class PendingAudioPlayer final : public AudioPlayer {
public:
    // How late an effect asked for before the device came may still start on it; looping ones always do.
    static constexpr std::chrono::milliseconds kLateEffect{300};

    // What opening gives: a player (a silent one when no device opened) and why not (empty when it did).
    struct Opened {
        std::unique_ptr<AudioPlayer> player;
        std::string why;
    };
    explicit PendingAudioPlayer(std::function<Opened()> open, std::chrono::milliseconds lateEffect = kLateEffect);
    ~PendingAudioPlayer() override;

    // Starts opening the device on another thread (once).
    void start();
    // Takes the device once it is open, without waiting; true from then on. Each call below does
    // this too; a frame loop calls it so that the music starts even when nothing else is asked.
    bool poll();
    // Waits while the device is being opened, and takes it; nothing to wait for before start().
    // Whatever else starts an audio session (measuring a sound) calls this first.
    void finishOpening();
    // The device, once taken.
    AudioPlayer* device() const { return device_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void end() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        std::string file;
        bool loop;
        float pitch, pan, gain;
        Clock::time_point asked;
        unsigned id;  // what the caller was given
    };
    // Ids given before the device came, from a range the devices never reach.
    static constexpr unsigned kFirstWaitingId = 0x80000000u;

    void take(Opened opened);
    unsigned deviceId(unsigned id) const;

    std::function<Opened()> open_;
    std::chrono::milliseconds lateEffect_;
    std::future<Opened> opening_;
    std::unique_ptr<AudioPlayer> device_;
    // What the device is told when it comes.
    std::string music_;  // empty: none
    bool musicLoops_ = false, musicPaused_ = false, effectsPaused_ = false, ended_ = false;
    float volume_ = 1.0f;
    std::vector<std::string> preloads_;
    std::vector<Waiting> waiting_;
    unsigned nextWaitingId_ = kFirstWaitingId;
    std::map<unsigned, unsigned> started_;  // a waiting effect's id -> the device's
};

}  // namespace eng
