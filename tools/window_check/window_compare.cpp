// window-compare: what a window showed (an xwd dump of it, or a PNG) against the picture it should
// show (a PNG), pixel by pixel. One line per pair; exit status 1 when any pair differs by more than
// one level, or on more than a hundredth of the reference's lit pixels, or cannot be read.
//   window-compare [--diff DIR] REFERENCE SHOWN [REFERENCE SHOWN ...]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

namespace {
using eng::Image;

// Decodes through SDL_image, then converts to one fixed layout so that main can compare bytes
// without knowing the file's own pixel format. On failure it returns false with the library's
// message in error and leaves out untouched.
bool readPng(const std::string& path, Image& out, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 names an order of bytes in memory, red first, on little- and big-endian hosts alike;
    // readXwd fills its image in the same order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows are copied one by one because a surface's pitch may exceed width * 4, while the
        // image keeps its rows packed without padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + size_t(y) * out.width * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

// Each byte is widened to unsigned before its shift: as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Counts the zero bits below a channel's mask: 0x00FF0000 gives 16, 0x0000FF00 gives 8. An empty
// mask gives 0 instead of looping for ever.
int shiftOf(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

// An xwd window dump: a big-endian header of 25 words, the window's name, the colour map, then
// ZPixmap rows. Only true-colour pixels of 24 or 32 bits (what an X server at depth 24 gives).
bool readXwd(const std::string& path, Image& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 25 words of 4 bytes make 100, so every field read below lies inside the buffer. A file that
    // cannot be opened yields no bytes and ends here as well.
    if (d.size() < 100) {
        error = "not an xwd file";
        return false;
    }
    auto field = [&](int i) { return be32(d.data() + 4 * i); };
    uint32_t headerSize = field(0), version = field(1), format = field(2), width = field(4), height = field(5);
    uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 ||
        width > 16384 || height > 16384) {
        error = "unsupported xwd (version 7, ZPixmap, 24 or 32 bits a pixel only)";
        return false;
    }
    // The pixels follow the header, whose size includes the window's name, and the colour map at
    // 12 bytes an entry. The sum is done in size_t so that large header values don't wrap at 32
    // bits.
    size_t start = size_t(headerSize) + size_t(colours) * 12;
    // A line may be longer than its pixels need, as padding, but not shorter. With this check
    // passed, the loops below stay inside the buffer.
    if (bytesPerLine < width * (bitsPerPixel / 8) || d.size() < start + size_t(bytesPerLine) * height) {
        error = "xwd file cut short";
        return false;
    }
    out.width = int(width);
    out.height = int(height);
    // Filling with 255 makes the picture opaque; the loop below writes only red, green and blue.
    out.rgba.assign(size_t(width) * height * 4, 255);
    int bytes = int(bitsPerPixel / 8);
    const int rs = shiftOf(red), gs = shiftOf(green), bs = shiftOf(blue);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = d.data() + start + size_t(y) * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t v = 0;
            for (int b = 0; b < bytes; ++b) {
                uint32_t byte = row[x * bytes + b];
                // Byte order 0 puts the lowest byte first: 10 20 30 00 (hex) becomes 0x00302010,
                // and any other order makes it 0x10203000. With a red mask of 0x00FF0000 the first
                // value gives red 0x30.
                v |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytes - 1 - b));
            }
            uint8_t* p = &out.rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t((v & red) >> rs);
            p[1] = uint8_t((v & green) >> gs);
            p[2] = uint8_t((v & blue) >> bs);
        }
    }
    return true;
}

bool readAny(const std::string& path, Image& out, std::string& error) {
    std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".xwd" ? readXwd(path, out, error) : readPng(path, out, error);
}
}  // namespace

int main(int argc, char** argv) {
    std::string diffDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // As the last argument, --diff has no folder after it and is taken as a file name.
        if (a == "--diff" && i + 1 < argc) diffDir = argv[++i];
        else files.push_back(a);
    }
    if (files.empty() || files.size() % 2 != 0) {
        std::fprintf(stderr, "usage: window-compare [--diff DIR] REFERENCE SHOWN [REFERENCE SHOWN ...]\n");
        return 2;
    }
    int status = 0;
    for (size_t i = 0; i < files.size(); i += 2) {
        Image ref, shown;
        std::string error;
        if (!readAny(files[i], ref, error) || !readAny(files[i + 1], shown, error)) {
            std::printf("%s: unreadable: %s\n", files[i + 1].c_str(), error.c_str());
            status = 1;
            continue;
        }
        if (ref.width != shown.width || ref.height != shown.height) {
            std::printf("%s: size %dx%d, expected %dx%d\n", files[i + 1].c_str(), shown.width, shown.height,
                        ref.width, ref.height);
            status = 1;
            continue;
        }
        // Takes the byte offset of a pixel and returns its largest channel difference, leaving
        // alpha out. One offset serves both images only because their sizes were found equal
        // above.
        auto difference = [&](size_t p) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(ref.rgba[p + k]) - int(shown.rgba[p + k])));
            return d;
        };
        size_t differ = 0, lit = 0;
        int worst = 0;
        for (size_t p = 0; p < ref.rgba.size(); p += 4) {
            int d = difference(p);
            worst = std::max(worst, d);
            differ += d > 0;
            lit += ref.rgba[p] || ref.rgba[p + 1] || ref.rgba[p + 2];
        }
        // The division rounds down: 250 lit pixels allow 2 to differ, and fewer than 100 allow
        // none.
        bool ok = differ == 0 || (worst <= 1 && differ <= lit / 100);
        std::printf("%s: %s differing %zu of %zu lit, worst %d\n", files[i + 1].c_str(), ok ? "same" : "DIFFERS",
                    differ, lit, worst);
        if (!ok) {
            status = 1;
            if (!diffDir.empty()) {
                // Where they differ: magenta, over the reference dimmed.
                Image marks = ref;
                for (size_t p = 0; p < ref.rgba.size(); p += 4) {
                    bool d = difference(p) > 0;
                    // Magenta is 255, 0, 255, so only green (k == 1) is cleared. Elsewhere a
                    // channel of 240 becomes 80; alpha stays as copied from the reference.
                    for (size_t k = 0; k < 3; ++k) marks.rgba[p + k] = d ? (k == 1 ? 0 : 255) : ref.rgba[p + k] / 3;
                }
                std::filesystem::create_directories(diffDir);
                eng::savePng(marks, (std::filesystem::path(diffDir) /
                                     (std::filesystem::path(files[i + 1]).stem().string() + ".diff.png"))
                                        .string());
            }
        }
    }
    return status;
}
