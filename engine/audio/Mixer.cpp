/*
 * Fills a table of SDL_mixer function pointers and hands out one shared constant copy. On Android
 * the pointers are linked; elsewhere they are looked up in a library opened on the first request.
 * Both ways expand the same macro list, so a function added there needs no further code here.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <mutex>

namespace eng {

#if defined(__ANDROID__)
const Mixer* mixer(std::string*) {
    static const Mixer linked = [] {
        Mixer m;
#define CARE_MIXER_LINKED(name) m.name = &::Mix_##name;
        CARE_MIXER_FUNCTIONS(CARE_MIXER_LINKED)
#undef CARE_MIXER_LINKED
        return m;
    }();
    return &linked;
}
#else
namespace {
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
}

bool loadMixer(const char* library, Mixer& out, std::string& why) {
    void* handle = SDL_LoadObject(library);
    if (!handle) {
        why = std::string("sound library ") + library + " not loaded: " + SDL_GetError();
        return false;
    }
    Mixer m;
    const char* missing = nullptr;
// The lookups go on after a miss, but only the first missing name is kept for the message.
#define CARE_MIXER_LOAD(name)                                                                       \
    m.name = reinterpret_cast<decltype(m.name)>(SDL_LoadFunction(handle, "Mix_" #name));        \
    if (!m.name && !missing) missing = "Mix_" #name;
    CARE_MIXER_FUNCTIONS(CARE_MIXER_LOAD)
#undef CARE_MIXER_LOAD
    if (missing) {
        why = std::string("sound library ") + library + " lacks " + missing;
        SDL_UnloadObject(handle);
        return false;
    }
    out = m;  // the library stays loaded: its functions are in use from now on
    return true;
}

const Mixer* mixer(std::string* why) {
    static std::once_flag once;
    static Mixer loaded;
    static const Mixer* result = nullptr;
    static std::string failure;
    // Concurrent callers wait here until the attempt is over. A failure is final: later calls get
    // null and the same stored reason.
    std::call_once(once, [] {
        if (loadMixer(kMixerLibrary, loaded, failure)) result = &loaded;
    });
    if (!result && why) *why = failure;
    return result;
}
#endif

}  // namespace eng
