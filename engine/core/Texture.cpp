#include "engine/core/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SurfacePixels.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
std::function<void(Texture*)>& destroyHook() {
    static std::function<void(Texture*)> hook;
    return hook;
}

}  // namespace

Texture::Texture(std::string key, int w, int h, std::vector<uint8_t> rgba)
    : key_(std::move(key)), width_(w), height_(h), rgba_(std::move(rgba)) {}

Texture::~Texture() {
    if (auto& hook = destroyHook()) hook(this);
}

uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4 + 3;
    return i < rgba_.size() ? rgba_[i] : 0;
}

void Texture::update(int w, int h, std::vector<uint8_t> rgba) {
    width_ = w;
    height_ = h;
    rgba_ = std::move(rgba);
    ++version_;
}

void Texture::setDestroyHook(std::function<void(Texture*)> hook) { destroyHook() = std::move(hook); }

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::fail(const std::string& fileName, const std::string& why) {
    failed_[fileName] = true;
    logLine(kEngineLogTag, "cannot load image \"" + fileName + "\": " + why);
    return nullptr;
}

Texture* TextureCache::get(const std::string& fileName) {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    if (failed_.count(fileName)) return nullptr;
    AssetMiss miss{};
    auto bytes = Assets::read(fileName, &miss);
    if (!bytes) return fail(fileName, describe(miss));
    // The size comes from the header, before a decoder allocates anything for it.
    ImageHeader header;
    std::string why;
    if (!readImageHeader(bytes->data(), bytes->size(), header, why)) return fail(fileName, why);
    if (why = checkImageSize(header, limits_); !why.empty()) return fail(fileName, why);
    // Decoded at once, by the decoder of the format that was checked: the stream (and the bytes)
    // are done with when this returns.
    SDL_RWops* stream = memoryStream(*bytes);
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, header.format) : nullptr;
    if (surface && (surface->w != header.width || surface->h != header.height)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!surface) {
        // The decoder's message stays out of the line so that traces read the same everywhere.
        return fail(fileName, "undecodable image");
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool ok = surfaceToRgba(surface, w, h, rgba);
    SDL_FreeSurface(surface);
    if (!ok) {
        return fail(fileName, SDL_GetError());
    }
    // The cache holds the only reference until a sprite takes one.
    auto* tex = new Texture(fileName, w, h, std::move(rgba));
    textures_[fileName] = RefPtr<Texture>(tex);
    tex->release();
    return tex;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
