// Sounds through the audio player's loaders (effects and music) on SDL's silent dummy driver.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/SdlAudioPlayer.h"
#include "engine/audio/SoundLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<eng::AudioPlayer> player = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fuzz::quietLog();
        return eng::SdlAudioPlayer::open();
    }();
    // The first byte picks the name, whose extension is the music decoder's hint.
    static const char* kNames[] = {"fuzz.mp3", "fuzz.wav", "fuzz.ogg", "other.mp3"};
    const std::string name = kNames[size ? data[0] % 4 : 0];
    fuzz::serveAsAsset(name, data, size);
    player->preloadEffect(name);
    player->unloadEffect(name);
    eng::measureSoundSeconds(name);
    player->playBackgroundMusic(name, false);
    player->stopBackgroundMusic();
    // A new name every time, so the music is loaded again rather than replayed.
    player->playBackgroundMusic("none.mp3", false);
    return 0;
}
