#include "engine/audio/SoundLength.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng {
namespace {
std::optional<double> seconds(Uint32 bytes, int freq, Uint16 format, int channels) {
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (freq <= 0 || frameBytes <= 0) return std::nullopt;
    return static_cast<double>(bytes) / frameBytes / freq;
}
}  // namespace

std::optional<double> measureSoundSeconds(const std::string& fullPath) {
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0) {
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) return std::nullopt;
        auto s = seconds(chunk->alen, freq, format, channels);
        Mix_FreeChunk(chunk);
        return s;
    }
    // No mixer (a headless run): SDL decodes WAV without opening any device.
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &spec, &buf, &len)) return std::nullopt;
    auto s = seconds(len, spec.freq, spec.format, spec.channels);
    SDL_FreeWAV(buf);
    return s;
}

}  // namespace eng
