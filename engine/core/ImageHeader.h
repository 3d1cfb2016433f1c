#pragma once
// An image's format and size read from the first bytes of its file, so that a picture too large to
// hold is refused before a decoder allocates for it. Only the formats whose size is read here are
// decoded at all: anything else could still ask a decoder for gigabytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct ImageHeader {
    const char* format = "";  // the decoder's type name: "PNG", "JPG" or "BMP"
    int width = 0;
    int height = 0;
};

// False with the reason in `why` when the bytes start no PNG, JPEG or BMP image whose size can be
// read (a cut-off header, a zero or absurd size).
bool readImageHeader(const uint8_t* data, std::size_t size, ImageHeader& out, std::string& why);

// What the renderer can hold: no side above maxSide, no more than maxPixels in all.
struct ImageLimits {
    int maxSide = 8192;
    uint64_t maxPixels = uint64_t(4096) * 4096;
};
// Empty when the size fits, else the reason ("40000x40000 is larger than 8192x8192").
std::string checkImageSize(const ImageHeader& h, const ImageLimits& limits);

}  // namespace eng
