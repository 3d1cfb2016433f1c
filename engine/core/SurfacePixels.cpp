/*
 * Copies pixels through a temporary converted surface, freed here; the source stays the caller's,
 * and a failure leaves the outputs untouched.
 */
#include "engine/core/SurfacePixels.h"

#include <SDL.h>

#include <cstring>

namespace eng {

bool surfaceToRgba(SDL_Surface* src, int& width, int& height, std::vector<uint8_t>& out) {
    if (!src) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.resize(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(rgba);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // Row by row because SDL may pad rows: the pitch can exceed width * 4, while the output is
    // packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(width) * 4, rows + size_t(y) * size_t(rgba->pitch), size_t(width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace eng
