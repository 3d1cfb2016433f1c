#pragma once
// Where an opaque quad hides what a frame drew before it. A pixel that an opaque image covers shows
// that image whatever lay under it (alpha 255 with the normal blend replaces the colour outright), so
// a redrawn box that such a quad covers can start drawing at that quad's batch. No GL here.
#include <cstddef>
#include <vector>

#include "engine/render/DrawPlan.h"

namespace eng {

// Target pixels, origin bottom left.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : (long long)w * h; }
};

// A box of pixels and the first step of the frame it needs: steps of earlier plans, and earlier
// steps of `plan`, cannot show there.
struct CoveredBox {
    PixelBox box;
    size_t plan = 0, step = 0;
};

// The pixels that quad `q` of batch `s` certainly paints fully opaque, at kx, ky target pixels per
// design point; empty when the quad is not an axis-aligned, fully opaque image drawn with a blend
// that replaces what lies under it.
PixelBox solidPixels(const DrawStep& s, const QuadVertex* q, float kx, float ky);

// Splits `box` into boxes that together cover it, each with where drawing the plans [first, end) may
// start. A box no opaque quad covers starts at the first plan's beginning.
void coverBox(const std::vector<DrawPlan>& plans, size_t first, size_t end, PixelBox box, float kx, float ky,
              std::vector<CoveredBox>& out);

}  // namespace eng
