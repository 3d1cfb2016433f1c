#pragma once
// Reading the frame back (tests, screenshots) and writing it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel (x, y) counted from the top-left corner; nullptr outside.
    const uint8_t* at(int x, int y) const;
};

// The bound framebuffer's lower-left width x height pixels, flipped to top row first. Alpha is set to
// 255: the picture is what the screen shows.
Image readFramebuffer(int width, int height);
// Bilinear scale (a screenshot at design size is 768 x 1024 whatever the window).
Image scaleImage(const Image& src, int width, int height);
// Writes a PNG; false and one log line on failure.
bool savePng(const Image& image, const std::string& path);
// The bound framebuffer as a PNG, at its own size or scaled to the 768 x 1024 design size.
bool saveScreenshot(const std::string& path, int targetWidth, int targetHeight, bool designSize);

}  // namespace eng
