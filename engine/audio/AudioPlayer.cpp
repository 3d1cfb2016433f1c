#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSupport.h"

namespace eng {
namespace {
std::unique_ptr<AudioPlayer>& current() {
    static std::unique_ptr<AudioPlayer> p = std::make_unique<SilentAudioPlayer>();
    return p;
}
}  // namespace

void SilentAudioPlayer::setBackgroundMusicVolume(float volume) { volume_ = clampUnit(volume); }

AudioPlayer* Audio::player() { return current().get(); }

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
