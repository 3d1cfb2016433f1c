#pragma once
// Turns an SDL surface into the texture pixel layout (RGBA bytes, straight alpha, top row first).
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng {

// False when SDL cannot convert the surface (the reason is in SDL_GetError()).
bool surfaceToRgba(SDL_Surface* src, int& width, int& height, std::vector<uint8_t>& out);

}  // namespace eng
