#include "engine/core/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

// The decoder of exactly this format; closes the stream.
SDL_Surface* decodeAs(const std::string& format, SDL_RWops* stream) {
    SDL_Surface* s = nullptr;
    if (format == "PNG") s = IMG_LoadPNG_RW(stream);
    else if (format == "JPG") s = IMG_LoadJPG_RW(stream);
    else if (format == "BMP") s = IMG_LoadBMP_RW(stream);
    SDL_RWclose(stream);
    return s;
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

Rect Texture::opaqueBounds() const {
    if (opaqueVersion_ == version_) return opaque_;
    opaqueVersion_ = version_;
    int w = width_, h = height_;
    if (w <= 0 || h <= 0) {
        opaque_ = Rect();
        return opaque_;
    }
    if (rgba_.size() < size_t(w) * size_t(h) * 4) {
        // Damaged: drawn whole, so that the renderer sees it and says so.
        opaque_ = Rect(0, 0, float(w), float(h));
        return opaque_;
    }
    int x0 = w, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba_.data() + size_t(y) * size_t(w) * 4 + 3;
        int first = -1;
        for (int x = 0; x < w; ++x)
            if (row[size_t(x) * 4]) {
                first = x;
                break;
            }
        if (first < 0) continue;
        int last = first;
        for (int x = w - 1; x > first; --x)
            if (row[size_t(x) * 4]) {
                last = x;
                break;
            }
        if (y0 < 0) y0 = y;
        y1 = y;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
    }
    opaque_ = y0 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
    return opaque_;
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
    // Decoded at once, by the decoder of the format that was checked (never by sniffing, which
    // would hand a file that fails one format's stricter test to the next, an SVG renderer
    // among them): the stream (and the bytes) are done with when this returns.
    SDL_RWops* stream = memoryStream(*bytes);
    SDL_Surface* surface = stream ? decodeAs(header.format, stream) : nullptr;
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

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& [name, tex] : textures_) n += tex->pixels().size();
    return n;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
