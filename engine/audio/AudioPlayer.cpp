/*
 * Holds the one current audio player and decides which player callers get. Normally that is the
 * installed one; while a Hush lives it is a wrapper that drops starts and passes most other calls
 * on. Replacing a player hands over its effect ids, ends it and then destroys it, in that order.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSupport.h"

namespace eng {
namespace {
// Built on first use, so a silent player is there even for calls made during static
// initialisation.
std::unique_ptr<AudioPlayer>& current() {
    static std::unique_ptr<AudioPlayer> p = std::make_unique<SilentAudioPlayer>();
    return p;
}

// A count, not a flag, so nested Hush objects work: starts return only when the last one is gone.
int g_hushDepth = 0;

// The current player with its starts cut off.
class HushedPlayer final : public AudioPlayer {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override { p()->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { p()->resumeBackgroundMusic(); }
    void stopBackgroundMusic() override { p()->stopBackgroundMusic(); }
    void setBackgroundMusicVolume(float volume) override { p()->setBackgroundMusicVolume(volume); }
    float getBackgroundMusicVolume() const override { return p()->getBackgroundMusicVolume(); }
    bool isBackgroundMusicPlaying() const override { return p()->isBackgroundMusicPlaying(); }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return kNoEffect; }
    void stopEffect(unsigned id) override { p()->stopEffect(id); }
    void pauseAllEffects() override { p()->pauseAllEffects(); }
    void resumeAllEffects() override { p()->resumeAllEffects(); }
    void stopAllEffects() override { p()->stopAllEffects(); }
    void preloadEffect(const std::string& file) override { p()->preloadEffect(file); }
    void unloadEffect(const std::string& file) override { p()->unloadEffect(file); }
    // Swallowed too, so a hushed caller cannot shut down the real player.
    void end() override {}

private:
    // Looked up on each call, so a player installed during a hush is used at once.
    static AudioPlayer* p() { return current().get(); }
};
}  // namespace

Audio::Hush::Hush() { ++g_hushDepth; }
Audio::Hush::~Hush() { --g_hushDepth; }

void SilentAudioPlayer::setBackgroundMusicVolume(float volume) { volume_ = clampUnit(volume); }

// Ask again for each use: a pointer kept from before a Hush still starts sounds, and setPlayer
// destroys the old player.
AudioPlayer* Audio::player() {
    static HushedPlayer hushed;
    return g_hushDepth > 0 ? &hushed : current().get();
}

void Audio::setPlayer(std::unique_ptr<AudioPlayer> player) {
    if (!player) player = std::make_unique<SilentAudioPlayer>();
    auto& cur = current();
    // Ids the game still holds from the old player must not name the new player's effects.
    player->continueEffectIdsAfter(cur->lastEffectId());
    cur->end();
    cur = std::move(player);
}

void Audio::resetForTests() {
    auto& cur = current();
    cur->end();
    cur = std::make_unique<SilentAudioPlayer>();
}

}  // namespace eng
