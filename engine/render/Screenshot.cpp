/*
 * Reads the bound framebuffer back through GL, can resample it, and encodes it as PNG in memory
 * before the file is written. saveScreenshot chains the three steps, each handing its result on as
 * an Image by value. An empty Image stands for failure: a failed read passes through scaleImage
 * still empty, and savePng then refuses it with a log line. The GL context must be current and the
 * wanted framebuffer bound when the read starts.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/Gl.h"

namespace eng {
namespace {
// Wraps the pixels without copying; SDL only reads them.
SDL_Surface* wrap(const Image& img) {
    // The surface borrows the pixels, so img must outlive it, and SDL_FreeSurface leaves them
    // alone. RGBA32 names the byte order in memory, whatever the machine's endianness.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height, 32,
                                              img.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// A write-only stream into a byte vector: the PNG is made in memory, so that a failed write of the
// file itself (a full disk) is seen, which a stream closed by the encoder would hide.
struct VectorStream {
    static SDL_RWops* open(std::vector<uint8_t>* bytes) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        // The vector is borrowed and must outlive the stream.
        rw->hidden.unknown.data1 = bytes;
        rw->size = [](SDL_RWops* c) { return Sint64(target(c).size()); };
        // A tell is a seek by 0 from the current position. Writes only append, so that position is
        // the vector's size.
        rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
            // Only asking where it stands is supported: the encoder writes straight through.
            return offset == 0 && whence != RW_SEEK_SET ? Sint64(target(c).size()) : -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // SDL counts objects here, not bytes: with size 4 and n 10, 40 bytes are appended and 10
        // is returned.
        rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
            const auto* b = static_cast<const uint8_t*>(p);
            target(c).insert(target(c).end(), b, b + size * n);
            return n;
        };
        // Frees the stream alone; the bytes stay with the caller, who still has to write them out.
        rw->close = [](SDL_RWops* c) {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& target(SDL_RWops* c) { return *static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1); }
};

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a short write.
    return (std::fclose(f) == 0) && ok;
}

// The sides are widened to size_t before multiplying, as the product could overflow an int. Extra
// bytes at the end are accepted.
bool valid(const Image& img) {
    return img.width > 0 && img.height > 0 && img.rgba.size() >= size_t(img.width) * size_t(img.height) * 4;
}
}  // namespace

const uint8_t* Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    // rgba is a public field and may hold less than width and height promise, so the end of the
    // pixel is checked as well.
    return i + 4 <= rgba.size() ? &rgba[i] : nullptr;
}

Image readFramebuffer(int width, int height) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    // Matches the tightly sized buffer. With an alignment of 8, a row of 3 pixels would take 16
    // bytes instead of 12, and GL would write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (logGlErrors("readFramebuffer")) return Image{};
    img.rgba.resize(bottomUp.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first: with height 3, output row 0 comes from row 2, and row
        // 1 stays in place.
        std::memcpy(&img.rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

Image scaleImage(const Image& src, int width, int height) {
    if (!valid(src) || width <= 0 || height <= 0) return Image{};
    // Nothing to resample: the copy keeps the pixels exact.
    if (src.width == width && src.height == height) return src;
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    SDL_Surface* from = wrap(src);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    // The destination surface wraps out.rgba, so the stretch writes straight into the result. Both
    // surfaces share one format because SDL's soft stretch does not convert between formats.
    bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    if (!ok) logf(kEngineLogTag, "screenshot: cannot scale to %dx%d: %s", width, height, SDL_GetError());
    // SDL_FreeSurface accepts null, so a surface that could not be made needs no case of its own.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok ? out : Image{};
}

bool savePng(const Image& image, const std::string& path) {
    if (!valid(image)) {
        logLine(kEngineLogTag, "screenshot \"" + path + "\" not written: no picture");
        return false;
    }
    SDL_Surface* s = wrap(image);
    std::vector<uint8_t> png;
    SDL_RWops* out = s ? VectorStream::open(&png) : nullptr;
    // The 1 hands the stream to the encoder, which closes it; closing it here as well would free
    // it twice.
    bool ok = out && IMG_SavePNG_RW(s, out, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        logLine(kEngineLogTag, "screenshot \"" + path + "\" not written: " + IMG_GetError());
        return false;
    }
    if (!writeFile(path, png)) {
        logLine(kEngineLogTag, "screenshot \"" + path + "\" not written: " + std::strerror(errno));
        return false;
    }
    return true;
}

bool saveScreenshot(const std::string& path, int targetWidth, int targetHeight, bool designSize) {
    Image frame = readFramebuffer(targetWidth, targetHeight);
    if (designSize) frame = scaleImage(frame, int(DrawPlan::kDesignWidth), int(DrawPlan::kDesignHeight));
    return savePng(frame, path);
}

}  // namespace eng
