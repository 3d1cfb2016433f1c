#include "engine/core/ImageHeader.h"

#include <cstring>

namespace eng {
namespace {
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[1] << 8 | p[0]); }

bool sized(ImageHeader& out, const char* format, int64_t w, int64_t h, std::string& why) {
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) {
        why = "image header gives no usable size";
        return false;
    }
    out.format = format;
    out.width = int(w);
    out.height = int(h);
    return true;
}

bool readPng(const uint8_t* d, std::size_t n, ImageHeader& out, std::string& why) {
    // The signature, then IHDR must be the first chunk (13 bytes of data).
    if (n < 24 || be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) {
        why = "PNG header cut off or without IHDR";
        return false;
    }
    // Every chunk must lie inside the file up to IEND: the decoder, asked to read past the end of a
    // cut-off or lying chunk, can spin on the same missing bytes for good.
    std::size_t i = 8;
    for (;;) {
        if (i + 12 > n) {
            why = "PNG cut off before its end chunk";
            return false;
        }
        uint32_t length = be32(d + i);
        if (length > n - i - 12) {
            why = "PNG chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(d + i + 4, "IEND", 4) == 0) break;
        i += 12 + std::size_t(length);
    }
    return sized(out, "PNG", be32(d + 16), be32(d + 20), why);
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
bool readJpeg(const uint8_t* d, std::size_t n, ImageHeader& out, std::string& why) {
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) break;
        uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of image or scan data before any frame
        std::size_t length = be16(d + i + 2);
        if (length < 2) break;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 9 > n) break;
            return sized(out, "JPG", be16(d + i + 7), be16(d + i + 5), why);
        }
        i += 2 + length;
    }
    why = "JPEG header without a readable frame size";
    return false;
}

bool readBmp(const uint8_t* d, std::size_t n, ImageHeader& out, std::string& why) {
    if (n < 26) {
        why = "BMP header cut off";
        return false;
    }
    uint32_t info = le32(d + 14);
    if (info == 12) return sized(out, "BMP", le16(d + 18), le16(d + 20), why);
    if (info < 40) {
        why = "BMP header of an unknown kind";
        return false;
    }
    // A negative height means rows top to bottom.
    int64_t w = int32_t(le32(d + 18)), h = int32_t(le32(d + 22));
    return sized(out, "BMP", w, h < 0 ? -h : h, why);
}
}  // namespace

bool readImageHeader(const uint8_t* data, std::size_t size, ImageHeader& out, std::string& why) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out = {};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return readPng(data, size, out, why);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return readJpeg(data, size, out, why);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return readBmp(data, size, out, why);
    why = "not a PNG, JPEG or BMP image";
    return false;
}

std::string checkImageSize(const ImageHeader& h, const ImageLimits& limits) {
    auto size = std::to_string(h.width) + "x" + std::to_string(h.height);
    if (h.width > limits.maxSide || h.height > limits.maxSide)
        return size + " is larger than " + std::to_string(limits.maxSide) + "x" + std::to_string(limits.maxSide);
    if (uint64_t(h.width) * uint64_t(h.height) > limits.maxPixels)
        return size + " has more than " + std::to_string(limits.maxPixels) + " pixels";
    return {};
}

}  // namespace eng
