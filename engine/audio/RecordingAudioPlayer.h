#pragma once
// Records every audio call with the game time and models what would be sounding, so that
// "is the music playing" and finished effects behave as with real mixing. Optionally forwards
// each call to a real player (decorator); the model, not the inner player, answers queries and
// hands out ids, so a trace does not depend on whether an audio device exists.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSupport.h"

namespace eng {

class RecordingAudioPlayer final : public AudioPlayer {
public:
    using Clock = std::function<double()>;  // game time in seconds
    using Listener = std::function<void(const AudioEvent&)>;
    using LengthProbe = std::function<std::optional<double>(const std::string& file)>;  // an asset name

    // Length assumed for a file whose length can be neither told nor measured.
    static constexpr double kUnknownLengthSeconds = 1.0;

    explicit RecordingAudioPlayer(std::unique_ptr<AudioPlayer> inner = nullptr);

    void setClock(Clock clock);  // default: seconds since construction on a steady clock
    void setListener(Listener listener);
    // Tells a file's length; a file told so counts as loadable even if no such asset exists.
    void setLength(const std::string& file, double seconds);
    void setLengthProbe(LengthProbe probe);  // default: measureSoundSeconds
    void setKeepEvents(bool keep);           // a long trace run may rely on the listener alone

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    bool isEffectPlaying(unsigned id) const;  // paused effects count, as in the mixer
    std::vector<unsigned> playingEffects() const;
    AudioPlayer* inner() const { return inner_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void end() override;

private:
    // A sound's position in time; `paused` in its PlayTime is the pause-all / music pause.
    struct Clip : PlayTime {
        std::string file;
        bool loop = false;
        unsigned innerId = kNoEffect;

        bool finished(double now) const { return !loop && ranOut(now); }
    };

    double now() const { return clock_(); }
    void record(AudioEventKind kind, const std::string& file = {}, unsigned id = kNoEffect,
                bool loop = false, float volume = 0.0f);
    bool loadable(const std::string& file);
    double lengthOf(const std::string& file);
    void dropFinished();
    Clip startClip(const std::string& file, bool loop);

    std::unique_ptr<AudioPlayer> inner_;
    Clock clock_;
    Listener listener_;
    LengthProbe probe_;
    bool keepEvents_ = true;
    bool ended_ = false;
    std::vector<AudioEvent> events_;
    std::map<std::string, double> lengths_;
    SoundLoadLog loadLog_;
    std::optional<Clip> music_;
    float volume_ = 1.0f;
    std::map<unsigned, Clip> effects_;  // by id, so oldest first
};

}  // namespace eng
