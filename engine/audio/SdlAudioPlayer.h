#pragma once
// Real mixing on SDL2_mixer: music through one Mix_Music stream, effects decoded once into
// cached chunks and played on kEffectChannels mixer channels.
//
// SDL_mixer cannot change pitch: the pitch argument is accepted and ignored. Pan maps to
// Mix_SetPanning, gain to the channel volume. Only one SdlAudioPlayer should be live at a time:
// the mixer device and its channels belong to the process.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSupport.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class SdlAudioPlayer final : public AudioPlayer {
public:
    // Opens the default audio device (SDL_AUDIODRIVER=dummy works headless). When no device
    // opens, writes one log line and returns a silent player.
    static std::unique_ptr<AudioPlayer> open();
    // The same without the log line: `why` gets the reason (empty when the device opened). For
    // opening on another thread, whose log lines would race the game's.
    static std::unique_ptr<AudioPlayer> open(std::string& why);
    ~SdlAudioPlayer() override;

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

    // The mixer channel an effect still sounds on, or -1 when it has finished or given way.
    int channelOf(unsigned id) const;
    // Sounds decoded on the game's thread when first played (not decoded ahead), and a wait for
    // the decoding ahead to be over; for tests.
    int decodedOnPlay() const { return decodedOnPlay_; }
    void waitForDecodingAhead();

private:
    SdlAudioPlayer() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    // Decoding a long piece takes tens of milliseconds: every sound of the asset set (the sound
    // length table names them) is decoded on a thread of its own once the device is open, so
    // that a first play does not stall the frame it falls in.
    void startDecodingAhead();
    void stopDecodingAhead();
    // Decodes with the mixer's output format; nullptr with `why` set when it cannot.
    static Mix_Chunk* decode(const std::string& file, std::string& why);
    // The sound file's bytes from the assets; nothing, and why, for patterns and missing files.
    static std::optional<std::vector<uint8_t>> readSound(const std::string& file, std::string& why);
    void freeMusic();
    int channelForNewEffect();

    // Which effect each channel last played. A channel is reused by a later effect, so the
    // id kept here, not the channel number, says whether a stop still applies: old ids never
    // reach the new sound. Touched on the main thread only; the mixer is polled, no callback.
    struct Channel {
        unsigned id = kNoEffect;
        bool loop = false;
    };
    std::vector<Channel> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> unloadable_;
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::vector<uint8_t> musicBytes_;  // what music_ streams from
    float volume_ = 1.0f;
    SoundLoadLog loadLog_;
    bool open_ = false;
    int decodedOnPlay_ = 0;

    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string why;
    };
    // The file's sound as decoded ahead, off the queue either way; nothing when it was not.
    std::optional<Decoded> takeAhead(const std::string& file);
    std::thread aheadThread_;
    std::mutex aheadMutex_;
    std::condition_variable aheadDone_;
    std::set<std::string> aheadQueued_;     // not decoded yet
    std::string aheadCurrent_;              // being decoded
    std::map<std::string, Decoded> ahead_;  // decoded, not yet asked for
    bool aheadStop_ = false;
};

}  // namespace eng
