#pragma once
// Decoded images, kept as RGBA pixels (straight alpha, rows top to bottom) so that headless runs,
// clipping masks and the GPU renderer all read the same data. Shared per file name.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ImageHeader.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Texture : public Ref {
public:
    Texture(std::string key, int w, int h, std::vector<uint8_t> rgba);
    // With the opaque and solid bounds worked out already (on the thread that decoded the pixels).
    Texture(std::string key, int w, int h, std::vector<uint8_t> rgba, Rect opaqueBounds, Rect solidBounds);
    ~Texture() override;
    // A texture made from pixels outside the cache, held by the returned handle alone.
    static RefPtr<Texture> adopt(std::string key, int w, int h, std::vector<uint8_t> rgba) {
        RefPtr<Texture> owner(new Texture(std::move(key), w, h, std::move(rgba)));
        owner->release();  // the handle's reference is the only one
        return owner;
    }
    const std::string& key() const { return key_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Alpha at pixel (x, y) counted from the top-left corner; 0 outside.
    uint8_t alphaAt(int x, int y) const;
    // Replaces the pixels (labels re-render); bumps the version so the GPU copy is refreshed.
    void update(int w, int h, std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }
    // The smallest rectangle of pixels (x, y from the top-left corner) holding every pixel whose alpha
    // is above 0; empty (0 x 0) for a fully transparent image. Drawing can skip what lies outside.
    Rect opaqueBounds() const;
    static Rect opaqueBoundsOf(int w, int h, const std::vector<uint8_t>& rgba);
    // A large rectangle (same coordinates) in which every pixel's alpha is 255, found on cells of
    // kSolidCell x kSolidCell pixels; empty when there is none. What is drawn there hides what lies under it.
    static constexpr int kSolidCell = 4;
    Rect solidBounds() const;
    static Rect solidBoundsOf(int w, int h, const std::vector<uint8_t>& rgba);

    // The renderer keeps its GPU objects keyed by texture and is told when one goes.
    static void setDestroyHook(std::function<void(Texture*)> hook);

private:
    std::string key_;
    int width_, height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
    mutable Rect opaque_, solid_;
    mutable uint64_t opaqueVersion_ = 0, solidVersion_ = 0;
};

class TextureCache {
public:
    static TextureCache& instance();
    // Decodes the asset once (SDL2_image) and shares it. A missing or undecodable file, or one whose
    // header gives a size beyond the limits, logs one line naming it and returns nullptr.
    Texture* get(const std::string& fileName);
    // Starts decoding these files on background threads, so that a get() soon after finds them
    // ready (a level's images while its button still bounces). Nothing is logged or kept until
    // get() asks: it then gives what it would have given, and logs what it would have logged.
    void prefetch(const std::vector<std::string>& fileNames);
    // Files being decoded or decoded ahead and not asked for yet.
    size_t prefetchedCount() const { return pending_.size(); }
    // Whether the file decodes, without keeping it.
    bool contains(const std::string& fileName) const { return textures_.count(fileName) != 0; }
    void clear();
    // The size limits images are checked against before decoding. The renderer lowers the side to
    // what its GPU can hold (limitSide); setLimits puts them back as given (tests).
    void setLimits(ImageLimits limits) { limits_ = limits; }
    void limitSide(int maxSide) {
        if (maxSide > 0 && maxSide < limits_.maxSide) limits_.maxSide = maxSide;
    }
    const ImageLimits& limits() const { return limits_; }
    size_t size() const { return textures_.size(); }
    // Pixel bytes held by the cached images.
    size_t bytes() const;

    ~TextureCache();

private:
    // What decoding a file gave: a texture, or why not.
    struct Decoded {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        Rect opaque, solid;
        std::string why;  // empty when decoded
    };
    static Decoded decode(const std::string& fileName, const std::vector<uint8_t>& bytes, ImageLimits limits);
    Texture* adopt(const std::string& fileName, Decoded d);
    Texture* fail(const std::string& fileName, const std::string& why);
    struct Workers;
    std::unique_ptr<Workers> workers_;
    std::unordered_map<std::string, std::future<Decoded>> pending_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Names that failed: asked again, they fail quietly (one log line per file).
    std::unordered_map<std::string, bool> failed_;
    ImageLimits limits_;
};

}  // namespace eng
