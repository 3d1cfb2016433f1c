#include "engine/render/FrameCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Texture.h"

namespace eng {
namespace {
using K = DrawStep::Kind;

// With source alpha 1 each of these leaves nothing of the colour under it.
bool replaces(Blend b) {
    return b.dst == kBlendOneMinusSrcAlpha && (b.src == kBlendSrcAlpha || b.src == kBlendOne);
}

// The design range along one axis where the quad's samples are all opaque: the quad spans p0..p1,
// its texture coordinate t0..t1 (texels), and texels [s0, s1) of `size` are opaque. Linear filtering
// reads the two texels around each sample, so one texel is kept clear of each edge of the opaque
// run, except at the image's own edges (clamped there).
bool solidRange(float p0, float p1, float t0, float t1, float s0, float s1, float size, float& lo, float& hi) {
    if (t0 == t1 || p0 == p1) return false;
    float a = s0 > 0 ? s0 + 1 : -1e9f, b = s1 < size ? s1 - 1 : 1e9f;
    if (!(b > a)) return false;
    // t runs linearly from t0 at p0 to t1 at p1.
    float ta = std::max(a, std::min(t0, t1)), tb = std::min(b, std::max(t0, t1));
    if (!(tb > ta)) return false;
    float pa = p0 + (ta - t0) / (t1 - t0) * (p1 - p0), pb = p0 + (tb - t0) / (t1 - t0) * (p1 - p0);
    lo = std::min(pa, pb), hi = std::max(pa, pb);
    return true;
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct Candidate {
    size_t plan, step;
};

constexpr int kMaxSplits = 3;  // pieces of pieces: a few opaque panels side by side at most

void cover(const std::vector<DrawPlan>& plans, size_t first, const std::vector<Candidate>& top, PixelBox box, float kx,
           float ky, int depth, std::vector<CoveredBox>& out) {
    if (box.empty()) return;
    for (auto c = top.rbegin(); c != top.rend(); ++c) {
        const DrawPlan& plan = plans[c->plan];
        const DrawStep& s = plan.steps()[c->step];
        const QuadVertex* quads = plan.stream().data() + size_t(s.firstQuad) * 4;
        for (uint32_t q = s.quadCount; q-- > 0;) {
            PixelBox in = intersect(box, solidPixels(s, quads + size_t(q) * 4, kx, ky));
            if (in.area() == box.area()) return out.push_back({box, c->plan, c->step});
            if (depth >= kMaxSplits || in.area() * 4 < box.area()) continue;
            out.push_back({in, c->plan, c->step});
            // The rest of the box: below, above, then left and right of the covered part.
            int bx1 = box.x + box.w, by1 = box.y + box.h, ix1 = in.x + in.w, iy1 = in.y + in.h;
            for (PixelBox rest : {PixelBox{box.x, box.y, box.w, in.y - box.y}, PixelBox{box.x, iy1, box.w, by1 - iy1},
                                  PixelBox{box.x, in.y, in.x - box.x, in.h}, PixelBox{ix1, in.y, bx1 - ix1, in.h}})
                cover(plans, first, top, rest, kx, ky, depth + 1, out);
            return;
        }
    }
    out.push_back({box, first, 0});
}
}  // namespace

PixelBox solidPixels(const DrawStep& s, const QuadVertex* v, float kx, float ky) {
    if (s.kind != K::Quads || !replaces(s.blend)) return {};
    // Vertices come bl, br, tl, tr; only an axis-aligned quad with axis-aligned texture coordinates.
    if (v[0].pos.y != v[1].pos.y || v[2].pos.y != v[3].pos.y || v[0].pos.x != v[2].pos.x || v[1].pos.x != v[3].pos.x ||
        v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[0].uv.x != v[2].uv.x || v[1].uv.x != v[3].uv.x)
        return {};
    for (int i = 0; i < 4; ++i)
        if (v[i].a != 255) return {};
    float w = 1, h = 1;
    Rect solid(0, 0, 1, 1);  // no texture: drawn white and opaque
    if (s.texture) {
        w = float(s.texture->width()), h = float(s.texture->height());
        solid = s.texture->solidBounds();
        if (solid.size.width <= 0 || solid.size.height <= 0) return {};
    }
    float x0, x1, y0, y1;
    if (!solidRange(v[0].pos.x, v[1].pos.x, v[0].uv.x * w, v[1].uv.x * w, solid.minX(), solid.maxX(), w, x0, x1) ||
        !solidRange(v[0].pos.y, v[2].pos.y, v[0].uv.y * h, v[2].uv.y * h, solid.minY(), solid.maxY(), h, y0, y1))
        return {};
    // Within the quad itself: the pixels whose centres lie inside, clear of each edge by more than the
    // rasteriser's snapping of corners (a sixteenth of a pixel is many times its step).
    x0 = std::max(x0, std::min(v[0].pos.x, v[1].pos.x)), x1 = std::min(x1, std::max(v[0].pos.x, v[1].pos.x));
    y0 = std::max(y0, std::min(v[0].pos.y, v[2].pos.y)), y1 = std::min(y1, std::max(v[0].pos.y, v[2].pos.y));
    constexpr float kSnap = 1.0f / 16;
    int px0 = int(std::ceil(x0 * kx + kSnap - 0.5f)), px1 = int(std::floor(x1 * kx - kSnap - 0.5f)) + 1;
    int py0 = int(std::ceil(y0 * ky + kSnap - 0.5f)), py1 = int(std::floor(y1 * ky - kSnap - 0.5f)) + 1;
    if (px1 <= px0 || py1 <= py0) return {};
    return {px0, py0, px1 - px0, py1 - py0};
}

void coverBox(const std::vector<DrawPlan>& plans, size_t first, size_t end, PixelBox box, float kx, float ky,
              std::vector<CoveredBox>& out) {
    // Batches outside every clip and grid: inside one, a quad may be masked or drawn elsewhere.
    std::vector<Candidate> top;
    for (size_t p = first; p < end && p < plans.size(); ++p) {
        int depth = 0;
        const auto& steps = plans[p].steps();
        for (size_t i = 0; i < steps.size(); ++i) {
            switch (steps[i].kind) {
                case K::ClipBegin: case K::GridBegin: ++depth; break;
                case K::ClipEnd: case K::GridEnd: --depth; break;
                case K::Quads:
                    // Only batches that can hide anything (particles added over, for one, never do).
                    if (depth == 0 && replaces(steps[i].blend) &&
                        (!steps[i].texture || steps[i].texture->solidBounds().size.width > 0))
                        top.push_back({p, i});
                    break;
                default: break;
            }
        }
    }
    cover(plans, first, top, box, kx, ky, 0, out);
}

}  // namespace eng
