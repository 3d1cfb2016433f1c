#pragma once
// SDL_mixer's functions the engine calls, reached through one table. On the desktop the library is
// opened when sound first needs it (the runner opens it ahead, on a thread), not at launch: its
// codecs bring some twenty libraries of their own, 4-7 ms of every start before main. On Android it
// is linked as usual.
#include <SDL_mixer.h>

#include <string>

namespace eng {

#define CARE_MIXER_FUNCTIONS(X)                                                                              \
    X(Init) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(Volume) X(VolumeMusic)             \
    X(LoadWAV_RW) X(FreeChunk) X(GetChunk) X(PlayChannel) X(Playing) X(HaltChannel) X(SetPanning) X(Pause) \
    X(Resume) X(LoadMUSType_RW) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic)        \
    X(PlayingMusic) X(PausedMusic)

struct Mixer {
#define CARE_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    CARE_MIXER_FUNCTIONS(CARE_MIXER_POINTER)
#undef CARE_MIXER_POINTER
};

// The process's mixer, opened once (safe from any thread); null when the library or one of its
// functions is missing, and `why` (if given) then says which.
const Mixer* mixer(std::string* why = nullptr);

// The mixer, for code that runs only once mixer() has given one.
inline const Mixer& mix() { return *mixer(); }

#if !defined(__ANDROID__)
// Opens the mixer from the named library into `out`; false with `why` set when it cannot. For the
// desktop's loader and its tests.
bool loadMixer(const char* library, Mixer& out, std::string& why);
#endif

}  // namespace eng
