#pragma once
// The sound device of the Android build: every call goes to a static method of the app's Java class
// com.kalvendrix.sound.GameSound (effects on a SoundPool, music on a MediaPlayer, files from the
// APK's assets). Lengths come back in milliseconds. A failure on the Java side is cleared and
// logged once per method; the call then does nothing and a load counts as failed.
#include "engine/audio/SoundDevice.h"
#include "game/ad/JniSupport.h"

class JniSoundDevice final : public eng::SoundDevice {
public:
    static constexpr const char* kJavaClass = "com/kalvendrix/sound/GameSound";
    static constexpr const char* kLogTag = "sound";

    JniSoundDevice();

    Loaded loadEffect(const std::string& file, std::string& why) override;
    void unloadEffect(const std::string& file) override;
    bool playEffect(unsigned voice, const std::string& file, bool loop, float rate, float left, float right) override;
    void stopEffect(unsigned voice) override;
    void forgetEffect(unsigned voice) override;
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;
    Loaded openMusic(const std::string& file, bool loop, std::string& why) override;
    void startMusic() override;
    void pauseMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void close() override;

private:
    template <typename... Args>
    void callVoid(const char* method, const char* signature, Args... args);
    // A length answer: milliseconds, 0 for "cannot tell", negative for "cannot load" (why from Java).
    Loaded loaded(std::optional<jint> millis, std::string& why);

    jnisupport::StaticMethods java_;
};
