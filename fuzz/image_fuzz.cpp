// Images: the header reader, then the texture cache's whole load (header check, decode, pixels).
#include "FuzzSupport.h"
#include "engine/core/ImageHeader.h"
#include "engine/core/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::quietLog();
        // Small limits keep each run quick; the checks are the same at any size.
        eng::TextureCache::instance().setLimits({512, 512 * 512});
        return true;
    }();
    (void)ready;
    eng::ImageHeader h;
    std::string why;
    bool headerOk = eng::readImageHeader(data, size, h, why);
    fuzz::serveAsAsset("fuzz.png", data, size);
    auto& cache = eng::TextureCache::instance();
    cache.clear();
    const eng::Texture* t = cache.get("fuzz.png");
    if (t) {
        fuzz::require(headerOk, "only images with a readable header decode");
        fuzz::require(t->width() == h.width && t->height() == h.height, "decoded size is the header's");
        fuzz::require(t->pixels().size() == size_t(t->width()) * size_t(t->height()) * 4, "whole pixels");
        fuzz::require(eng::checkImageSize(h, cache.limits()).empty(), "within the limits");
    }
    cache.clear();
    return 0;
}
