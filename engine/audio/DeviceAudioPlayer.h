#pragma once
// The audio rules on top of a platform's SoundDevice (Android's sound pool and media player, over
// JNI): fresh ids, kEffectChannels voices with the oldest one-shot giving way, loops, pause-all,
// what has run out by the clock, one log line per file that cannot be loaded, and the music held
// while another app has the audio output. Safe to call from several threads.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSupport.h"
#include "engine/audio/SoundDevice.h"

namespace eng {

class DeviceAudioPlayer final : public AudioPlayer {
public:
    using Clock = std::function<double()>;  // seconds; the sounds play in this time

    // Rate range the platforms play effects at.
    static constexpr float kMinRate = 0.5f;
    static constexpr float kMaxRate = 2.0f;

    // Default clock: seconds since construction on a steady clock.
    explicit DeviceAudioPlayer(std::unique_ptr<SoundDevice> device, Clock clock = {});
    ~DeviceAudioPlayer() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;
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

    // Whether this app may sound (audio focus). While it may not, the music is held: it stands
    // still, "is playing" is false, and it goes on when the output comes back unless the game
    // paused or stopped it meanwhile. Effects are short and left alone.
    void setOutputFocus(bool held);

    bool isEffectPlaying(unsigned id) const;  // paused effects count, as in the mixer
    std::vector<unsigned> playingEffects() const;

private:
    struct Voice : PlayTime {
        std::string file;
        bool loop = false;
        bool finished(double now) const { return !loop && ranOut(now); }
    };
    struct Music : PlayTime {
        bool loop = false;
        bool pausedByGame = false;
        bool finished(double now) const { return !loop && ranOut(now); }
    };

    // The cleaned name, or nothing (and why) for patterns and names that name no file.
    static std::optional<std::string> soundName(const std::string& given, std::string& why);
    // The sample's length once loaded; nothing when it cannot be (logged once).
    std::optional<double> sampleFor(const std::string& file);
    void dropFinished(double now);
    bool musicSounds(double now) const;
    // Starts or holds the music after a change of the game's pause or of the focus.
    void applyMusicState(double now);

    std::unique_ptr<SoundDevice> device_;
    Clock clock_;
    mutable std::mutex mutex_;
    bool ended_ = false;
    bool focusHeld_ = true;
    std::map<std::string, double> samples_;  // loaded, with their lengths
    std::set<std::string> unloadable_;       // not retried on every play
    std::map<unsigned, Voice> voices_;       // by id, so oldest first
    std::optional<Music> music_;
    float volume_ = 1.0f;
    SoundLoadLog loadLog_;
};

}  // namespace eng
