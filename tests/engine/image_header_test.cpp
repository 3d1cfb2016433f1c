// Image sizes read from file headers, and images too large to hold refused before decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NodesFixture.h"
#include "engine/core/ImageHeader.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

namespace {
using Bytes = std::vector<uint8_t>;

// Highest byte first, as PNG stores its numbers. The shift counter has to be signed: the loop ends
// when it drops to -8.
void putBe32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
// Lowest byte first, as BMP stores its numbers.
void putLe32(Bytes& b, uint32_t v) {
    for (int s = 0; s <= 24; s += 8) b.push_back(uint8_t(v >> s));
}

// The length is written as given and not taken from data, so a case can build a chunk that lies
// about its size. Exactly four characters of type are copied.
void putChunk(Bytes& b, uint32_t length, const char* type, const Bytes& data) {
    putBe32(b, length);
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    putBe32(b, 0);  // the CRC is the decoder's business
}

// Signature, IHDR, `middle` (whole chunks), IEND.
Bytes png(uint32_t w, uint32_t h, uint32_t ihdrLength = 13, const char* chunk = "IHDR", const Bytes& middle = {}) {
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so IEND starts at byte
    // 33 when there is nothing in between. Cutting at 33 therefore removes just the end chunk, and
    // cutting at 20 leaves the width but no height.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    putBe32(ihdr, w);
    putBe32(ihdr, h);
    // Eight bits per channel, RGBA, and zeros for compression, filter and interlace. With the size
    // this is always 13 bytes, whatever ihdrLength claims.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    putChunk(b, ihdrLength, chunk, ihdr);
    b.insert(b.end(), middle.begin(), middle.end());
    putChunk(b, 0, "IEND", {});
    return b;
}

// The claimed length and the bytes really present are separate, so a chunk can reach past the end
// of the file.
Bytes chunk(uint32_t length, const char* type, size_t dataBytes) {
    Bytes b;
    putChunk(b, length, type, Bytes(dataBytes, 0));
    return b;
}

// SOI, an APP0 segment, a fill byte, then a baseline or progressive frame header.
Bytes jpeg(uint16_t w, uint16_t h, uint8_t frameMarker = 0xC0) {
    // One list: appending to a short vector sets off a false GCC 12 -Warray-bounds alarm (release).
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF,
            0xFF, frameMarker, 0x00, 0x0B, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 1, 1};
}

// A 14-byte file header with only its two letters filled in, then the start of the info header: 26
// bytes in all. A negative height keeps its two's complement bits and means rows stored from the
// top.
Bytes bmp(int32_t w, int32_t h, uint32_t infoSize = 40) {
    Bytes b(14, 0);  // sized first, for the same reason as above
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, infoSize);
    putLe32(b, uint32_t(w));
    putLe32(b, uint32_t(h));
    return b;
}

Bytes cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}
}  // namespace

TEST(ImageHeaderTest, ReadsTheSizeOrSaysWhyNot) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* format;  // nullptr: refused
        int w, h;
    };
    // The header reader only reports sizes, so 40000 x 40000 is accepted here; limits are the
    // texture cache's business. 0x80000000 is one more than an int can hold. JPEG marker 0xC4 sits
    // among the frame markers but holds Huffman tables. The BMP core header, 12 bytes long, has
    // 16-bit sizes, and a negative height is reported as positive.
    const Case cases[] = {
        {"png", png(800, 1260), "PNG", 800, 1260},
        {"png 40000 square", png(40000, 40000), "PNG", 40000, 40000},
        {"png zero width", png(0, 10), nullptr, 0, 0},
        {"png beyond int", png(0x80000000u, 1), nullptr, 0, 0},
        {"png first chunk not IHDR", png(8, 8, 13, "IDAT"), nullptr, 0, 0},
        {"png IHDR of a wrong length", png(8, 8, 12), nullptr, 0, 0},
        {"png cut in the size", cut(png(8, 8), 20), nullptr, 0, 0},
        {"png with more chunks", png(8, 8, 13, "IHDR", chunk(6, "bKGD", 6)), "PNG", 8, 8},
        // A chunk claiming 32 MB in a file of a few bytes once made the decoder spin for good.
        {"png chunk past the end", png(300, 220, 13, "IHDR", chunk(33554438, "bKGD", 6)), nullptr, 0, 0},
        {"png without its end chunk", cut(png(8, 8), 33), nullptr, 0, 0},
        {"jpeg baseline", jpeg(640, 480), "JPG", 640, 480},
        {"jpeg progressive", jpeg(16500, 4000, 0xC2), "JPG", 16500, 4000},
        {"jpeg huffman table is no frame", jpeg(10, 10, 0xC4), nullptr, 0, 0},
        {"jpeg cut before the frame", cut(jpeg(10, 10), 12), nullptr, 0, 0},
        {"jpeg zero height", jpeg(10, 0), nullptr, 0, 0},
        {"bmp", bmp(30, 20), "BMP", 30, 20},
        {"bmp top to bottom", bmp(30, -20), "BMP", 30, 20},
        {"bmp core header", [] { Bytes b = {'B', 'M'}; b.resize(14, 0); putLe32(b, 12); b.insert(b.end(), {7, 0, 9, 0, 1, 0, 24, 0}); return b; }(), "BMP", 7, 9},
        {"bmp unknown header kind", bmp(30, 20, 20), nullptr, 0, 0},
        {"bmp cut off", cut(bmp(30, 20), 20), nullptr, 0, 0},
        {"gif is not decoded", Bytes{'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0}, nullptr, 0, 0},
        {"empty", Bytes{}, nullptr, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageHeader h;
        std::string why;
        bool ok = readImageHeader(c.bytes.data(), c.bytes.size(), h, why);
        // An unexpected refusal prints its reason. An expected one must give a reason too, which
        // the last branch checks.
        ASSERT_EQ(ok, c.format != nullptr) << why;
        if (ok) {
            EXPECT_STREQ(h.format, c.format);
            EXPECT_EQ(h.width, c.w);
            EXPECT_EQ(h.height, c.h);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

class ImageLimitTest : public NodesFixture {
protected:
    void TearDown() override {
        // The texture cache is shared by the whole process, so limits set by one test would
        // otherwise stay in force for the next.
        TextureCache::instance().setLimits({});
        NodesFixture::TearDown();
    }
};

// Each of these would decode to hundreds of megabytes; the header alone refuses them.
TEST_F(ImageLimitTest, ImagesBeyondTheLimitsAreRefusedWithALineNamingTheFile) {
    struct Case {
        const char* file;
        ImageLimits limits;
        const char* reason;  // nullptr: loads
    };
    // The side is checked before the area: 16500 x 4000 breaks both default limits and is reported
    // for its side. 4097 x 4097 passes the side but exceeds 4096 x 4096 = 16777216 pixels. Both
    // limits are inclusive: 4096 x 4 fits a side of 4096 and 16384 pixels exactly, and one less of
    // either refuses it.
    const Case cases[] = {
        {"images/huge_16500x4000.png", {}, "16500x4000 is larger than 8192x8192"},
        {"images/huge_4097x4097.png", {}, "4097x4097 has more than 16777216 pixels"},
        {"images/wide_4096x4.png", {4096, 4096 * 4}, nullptr},
        {"images/wide_4096x4.png", {4095, 4096 * 4}, "4096x4 is larger than 4095x4095"},
        {"images/wide_4096x4.png", {4096, 4096 * 4 - 1}, "4096x4 has more than 16383 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Three cases use the same file. The cache is emptied so that each of them loads it anew
        // under its own limits.
        TextureCache::instance().clear();
        TextureCache::instance().setLimits(c.limits);
        runner.clearLog();
        Sprite* s = Sprite::create(c.file);
        // A refused image still gives a sprite, one without texture and of size zero, so callers
        // get no null here.
        ASSERT_NE(s, nullptr);
        if (!c.reason) {
            EXPECT_EQ(s->getContentSize(), Size(4096, 4));
            EXPECT_TRUE(runner.logLines().empty());
            continue;
        }
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        ASSERT_EQ(runner.logLines().size(), 1u);
        EXPECT_EQ(runner.logLines()[0], std::string("engine: cannot load image \"") + c.file + "\": " + c.reason);
    }
}

TEST_F(ImageLimitTest, TheRendererCanOnlyLowerTheSideLimit) {
    TextureCache& cache = TextureCache::instance();
    // A value above the current limit changes nothing, a lower one takes effect, and 0 is ignored
    // instead of forbidding every image.
    cache.limitSide(16384);
    EXPECT_EQ(cache.limits().maxSide, ImageLimits{}.maxSide);
    cache.limitSide(2048);
    EXPECT_EQ(cache.limits().maxSide, 2048);
    cache.limitSide(0);
    EXPECT_EQ(cache.limits().maxSide, 2048);
}
