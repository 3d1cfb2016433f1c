#pragma once
// A platform's sound output as DeviceAudioPlayer drives it: samples decoded and held by name,
// voices sounding them, one music track. It keeps none of the rules (ids, channels, loops, pause
// state, what has run out): those live in the player, so that every platform follows them alike.
// Names arrive as cleaned asset names. Calls come one at a time (the player serialises them).
#include <optional>
#include <string>

namespace eng {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Makes a sample ready to play. Its length in seconds (nullopt inside: the device cannot tell
    // it), or nothing when it cannot be loaded, with the reason in `why`.
    struct Loaded {
        bool ok = false;
        std::optional<double> seconds;
    };
    virtual Loaded loadEffect(const std::string& file, std::string& why) = 0;
    // Stops the sample's voices and frees it.
    virtual void unloadEffect(const std::string& file) = 0;

    // Starts voice `voice` (the player's effect id) of a loaded sample; false when it is refused.
    // left and right are levels 0..1 (gain and pan already applied); rate 0.5..2.
    virtual bool playEffect(unsigned voice, const std::string& file, bool loop, float rate, float left,
                            float right) = 0;
    virtual void stopEffect(unsigned voice) = 0;
    // The voice has run out by the player's clock: the device forgets it and lets its tail sound.
    virtual void forgetEffect(unsigned voice) = 0;
    virtual void pauseEffects() = 0;  // every voice
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;

    // Prepares a track to play from its start, silent until startMusic; replaces any other track.
    virtual Loaded openMusic(const std::string& file, bool loop, std::string& why) = 0;
    virtual void startMusic() = 0;  // from where it stands
    virtual void pauseMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    // Frees everything; no call follows.
    virtual void close() = 0;
};

}  // namespace eng
