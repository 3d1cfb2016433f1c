#pragma once
// The engine's audio player: one background-music stream and any number of sound effects.
// Files are asset names, read through eng::Assets. A file that cannot be loaded plays nothing
// and is logged once per player; the game goes on.
#include <memory>
#include <string>

namespace eng {

// Effect id meaning "nothing was played".
inline constexpr unsigned kNoEffect = 0;
// Mixer channels for effects: the game may have 16 effects sounding at once, with room to spare.
inline constexpr int kEffectChannels = 32;

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Music. Play always starts from the beginning; resume continues where pause left it.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // clamped to 0..1
    virtual float getBackgroundMusicVolume() const = 0;
    // True only while the music sounds: false when stopped, paused, never started or run out.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Effects. Returns a fresh id (never reused by this player, nor by a player installed after
    // it through Audio::setPlayer), or kNoEffect when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;  // unknown or finished ids are ignored
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // A name containing '*' is a pattern: nothing is preloaded for it (no directory listing).
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Shuts the player down; every later call is a silent no-op.
    virtual void end() = 0;

    // The last id handed out; a successor continues after it so that ids never alias.
    unsigned lastEffectId() const { return lastId_; }
    void continueEffectIdsAfter(unsigned id) {
        if (id > lastId_) lastId_ = id;
    }

protected:
    unsigned issueEffectId() { return ++lastId_; }

private:
    unsigned lastId_ = 0;
};

// Plays nothing. Used before a real player is installed and when no audio device opens.
class SilentAudioPlayer final : public AudioPlayer {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }
    bool isBackgroundMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return kNoEffect; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void end() override {}

private:
    float volume_ = 1.0f;
};

// The process's player.
class Audio {
public:
    static AudioPlayer* player();  // never null: a silent player until one is set
    // Installs a player (nullptr installs a silent one). The old player is ended and destroyed;
    // the new one continues its effect ids.
    static void setPlayer(std::unique_ptr<AudioPlayer> player);
    // Back to a fresh silent player whose ids start at 1 again, for tests that compare traces.
    static void resetForTests();

    // While one lives, no new music or effect starts; pausing and stopping still work.
    class Hush {
    public:
        Hush();
        ~Hush();
        Hush(const Hush&) = delete;
        Hush& operator=(const Hush&) = delete;
    };
};

}  // namespace eng
