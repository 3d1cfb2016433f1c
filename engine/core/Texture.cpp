#include "engine/core/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SurfacePixels.h"
#include "engine/platform/Assets.h"
#include "engine/platform/SdlThreads.h"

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

Texture::Texture(std::string key, int w, int h, std::vector<uint8_t> rgba, Rect opaqueBounds, Rect solidBounds)
    : Texture(std::move(key), w, h, std::move(rgba)) {
    opaque_ = opaqueBounds;
    solid_ = solidBounds;
    opaqueVersion_ = solidVersion_ = version_;
}

Rect Texture::solidBounds() const {
    if (solidVersion_ != version_) {
        solid_ = solidBoundsOf(width_, height_, rgba_);
        solidVersion_ = version_;
    }
    return solid_;
}

Rect Texture::solidBoundsOf(int w, int h, const std::vector<uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return Rect();
    // Which cells are wholly opaque (the last row and column of cells may be narrower) ...
    const int cw = (w + kSolidCell - 1) / kSolidCell, ch = (h + kSolidCell - 1) / kSolidCell;
    std::vector<uint8_t> solid(size_t(cw) * size_t(ch), 1);
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = rgba.data() + size_t(y) * size_t(w) * 4 + 3;
        uint8_t* cells = solid.data() + size_t(y / kSolidCell) * size_t(cw);
        for (int x = 0; x < w; ++x)
            if (a[size_t(x) * 4] != 255) cells[x / kSolidCell] = 0;
    }
    // ... then the largest rectangle of them: per row of cells, the largest rectangle under the
    // histogram of solid cells running up to it.
    std::vector<int> up(size_t(cw) + 1, 0), stack;
    int best = 0, bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) up[size_t(cx)] = solid[size_t(cy) * size_t(cw) + size_t(cx)] ? up[size_t(cx)] + 1 : 0;
        stack.clear();
        for (int cx = 0; cx <= cw; ++cx) {
            while (!stack.empty() && up[size_t(stack.back())] >= up[size_t(cx)]) {
                int height = up[size_t(stack.back())];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                if (int area = height * (cx - left); area > best) {
                    best = area;
                    bx0 = left, bx1 = cx, by0 = cy - height + 1, by1 = cy + 1;
                }
            }
            stack.push_back(cx);
        }
    }
    if (best == 0) return Rect();
    int x0 = bx0 * kSolidCell, y0 = by0 * kSolidCell;
    int x1 = std::min(bx1 * kSolidCell, w), y1 = std::min(by1 * kSolidCell, h);
    return Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
}

Rect Texture::opaqueBounds() const {
    if (opaqueVersion_ != version_) {
        opaque_ = opaqueBoundsOf(width_, height_, rgba_);
        opaqueVersion_ = version_;
    }
    return opaque_;
}

Rect Texture::opaqueBoundsOf(int w, int h, const std::vector<uint8_t>& rgba_) {
    if (w <= 0 || h <= 0) return Rect();
    // Damaged: drawn whole, so that the renderer sees it and says so.
    if (rgba_.size() < size_t(w) * size_t(h) * 4) return Rect(0, 0, float(w), float(h));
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
    return y0 < 0 ? Rect() : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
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

// A few threads that decode images ahead of need, in the order asked.
struct TextureCache::Workers {
    explicit Workers(unsigned n) {
        for (unsigned i = 0; i < n; ++i) threads.emplace_back([this] { run(); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : threads) t.join();
    }
    void submit(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

TextureCache::~TextureCache() {
    for (auto& [name, f] : pending_) f.wait();
    workers_.reset();
}

// Everything but the file read and the log: safe on any thread.
TextureCache::Decoded TextureCache::decode(const std::string& fileName, const std::vector<uint8_t>& bytes,
                                           ImageLimits limits) {
    Decoded d;
    // The size comes from the header, before a decoder allocates anything for it.
    ImageHeader header;
    if (!readImageHeader(bytes.data(), bytes.size(), header, d.why)) return d;
    if (d.why = checkImageSize(header, limits); !d.why.empty()) return d;
    // Decoded by the decoder of the format that was checked (never by sniffing, which would hand a
    // file that fails one format's stricter test to the next, an SVG renderer among them): the
    // stream (and the bytes) are done with when this returns.
    SDL_RWops* stream = memoryStream(bytes);
    SDL_Surface* surface = stream ? decodeAs(header.format, stream) : nullptr;
    if (surface && (surface->w != header.width || surface->h != header.height)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!surface) {
        // The decoder's message stays out of the line so that traces read the same everywhere.
        d.why = "undecodable image";
        return d;
    }
    bool ok = surfaceToRgba(surface, d.width, d.height, d.rgba);
    SDL_FreeSurface(surface);
    if (!ok) {
        d.why = SDL_GetError();
        if (d.why.empty()) d.why = "unconvertible image";
        return d;
    }
    d.opaque = Texture::opaqueBoundsOf(d.width, d.height, d.rgba);
    d.solid = Texture::solidBoundsOf(d.width, d.height, d.rgba);
    return d;
}

Texture* TextureCache::adopt(const std::string& fileName, Decoded d) {
    if (!d.why.empty()) return fail(fileName, d.why);
    // The cache holds the only reference until a sprite takes one.
    auto* tex = new Texture(fileName, d.width, d.height, std::move(d.rgba), d.opaque, d.solid);
    textures_[fileName] = RefPtr<Texture>(tex);
    tex->release();
    return tex;
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& [name, tex] : textures_) n += tex->pixels().size();
    return n;
}

Texture* TextureCache::get(const std::string& fileName) {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    if (failed_.count(fileName)) return nullptr;
    if (auto it = pending_.find(fileName); it != pending_.end()) {
        Decoded d = it->second.get();  // waits while a worker is still on it; the pixels move
        pending_.erase(it);
        // Decoded under the limits of its time: a renderer made since may hold less, and the plain
        // load below then refuses it as it would have.
        if (!d.why.empty() || checkImageSize({"", d.width, d.height}, limits_).empty())
            return adopt(fileName, std::move(d));
    }
    AssetMiss miss{};
    auto bytes = Assets::read(fileName, &miss);
    if (!bytes) return fail(fileName, describe(miss));
    return adopt(fileName, decode(fileName, *bytes, limits_));
}

void TextureCache::prefetch(const std::vector<std::string>& fileNames) {
    if (!workers_) {
        // The decoders' libraries load before several threads may want them at once.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        settleSdlCpuFeatures();  // the workers' pixel conversions ask for them
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        workers_ = std::make_unique<Workers>(n);
    }
    for (const std::string& name : fileNames) {
        if (textures_.count(name) || failed_.count(name) || pending_.count(name)) continue;
        // Read here, on the game's thread, as sources expect; a missing file is left for get() to
        // report.
        auto bytes = Assets::read(name);
        if (!bytes) continue;
        auto job = std::make_shared<std::packaged_task<Decoded()>>(
            [name, data = std::move(*bytes), limits = limits_] { return decode(name, data, limits); });
        pending_[name] = job->get_future();
        workers_->submit([job] { (*job)(); });
    }
}

void TextureCache::clear() {
    for (auto& [name, f] : pending_) f.wait();
    pending_.clear();
    textures_.clear();
    failed_.clear();
}

}  // namespace eng
