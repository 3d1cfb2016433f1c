/*
 * Fills SDL's CPU feature table once, through a function-local static's initialiser.
 */
#include "engine/platform/SdlThreads.h"

#include <SDL.h>

namespace eng {

void settleSdlCpuFeatures() {
    static const bool settled = SDL_HasSSE2() || true;
    (void)settled;
}

}  // namespace eng
