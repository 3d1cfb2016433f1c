/*
 * Turns draw commands into renderer steps and one vertex stream, four vertices a quad. build()
 * walks the commands once, with open_ as the stack of clip and grid groups under way. addQuads()
 * appends quads and merges them into the last step where it can; closeClip() and closeGrid() end a
 * group. Quads inside a grid widen that grid's box, from which closeGrid() picks the mesh cells
 * worth drawing. Steps refer to the stream by quad index, so both are cut back together when a
 * grid turns out empty.
 */
#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
using Kind = DrawCommand::Kind;

bool isBlendFactor(uint32_t f) {
    switch (f) {
        case kBlendZero: case kBlendOne: case kBlendSrcColor: case kBlendOneMinusSrcColor: case kBlendSrcAlpha:
        case kBlendOneMinusSrcAlpha: case kBlendDstAlpha: case kBlendOneMinusDstAlpha: case kBlendDstColor:
        case kBlendOneMinusDstColor:
        case 0x0308:  // SRC_ALPHA_SATURATE
            return true;
        default:
            return false;
    }
}

DrawStep marker(DrawStep::Kind kind) {
    DrawStep s;
    s.kind = kind;
    return s;
}

// Corners go bottom left, bottom right, top left, top right. The colour is white, so the quad
// shows its texture unchanged.
void pushQuad(std::vector<QuadVertex>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2,
              Vec2 uv3) {
    out.push_back({p0, uv0, 255, 255, 255, 255});
    out.push_back({p1, uv1, 255, 255, 255, 255});
    out.push_back({p2, uv2, 255, 255, 255, 255});
    out.push_back({p3, uv3, 255, 255, 255, 255});
}

// Whether some quad in v[first, end) has corners of different colours, and whether some vertex is
// not white; the renderer draws each case with the least work.
void classifyColors(const std::vector<QuadVertex>& v, size_t first, size_t end, DrawStep& s) {
    auto same = [](const QuadVertex& a, const QuadVertex& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (size_t q = first; q + 4 <= end; q += 4) {
        s.cornerColors = s.cornerColors || !same(v[q], v[q + 1]) || !same(v[q], v[q + 2]) || !same(v[q], v[q + 3]);
        // The AND of the three bytes is 255 only when each one is: 255 & 254 & 255 gives 254.
        // Alpha is left out, so a half-transparent white vertex is not tinted.
        for (size_t k = q; k < q + 4; ++k) s.tinted = s.tinted || (v[k].r & v[k].g & v[k].b) != 255;
        if (s.cornerColors && s.tinted) return;
    }
}
}  // namespace

// Example: time 0.125 and 2 waves give a phase of 0.125 * pi * 2 * 2 = pi/2. With amplitude 10 and
// both flags set, the point (0, 0) first moves to x = 10, then y moves by sin(pi/2 + 0.1) * 10,
// about 9.95.
Vec2 waveVertex(const DrawCommand& g, Vec2 p) {
    float phase = g.time * kPi * g.waves * 2;
    // In this order: the vertical move comes first and the horizontal one sees its result.
    if (g.vertical) p.x += std::sin(phase + p.y * 0.01f) * g.amplitude;
    if (g.horizontal) p.y += std::sin(phase + p.x * 0.01f) * g.amplitude;
    return p;
}

uint32_t DrawPlan::batchCount() const {
    return uint32_t(std::count_if(steps_.begin(), steps_.end(), [](const DrawStep& s) {
        return s.kind == DrawStep::Kind::Quads || s.kind == DrawStep::Kind::StencilQuads;
    }));
}

Blend DrawPlan::checkedBlend(Blend b) {
    if (isBlendFactor(b.src) && isBlendFactor(b.dst)) return b;
    // When both factors are unknown, the source one is reported.
    uint32_t bad = isBlendFactor(b.src) ? b.dst : b.src;
    // build() does not clear this list, so a bad factor is logged once and not again in each
    // frame.
    if (std::find(reportedBlends_.begin(), reportedBlends_.end(), bad) == reportedBlends_.end()) {
        reportedBlends_.push_back(bad);
        logf(kEngineLogTag, "unknown blend factor 0x%x, drawing with the normal blend", unsigned(bad));
    }
    return Blend{};
}

void DrawPlan::build(const DrawList& list, size_t first, size_t end) {
    steps_.clear();
    stream_.clear();
    open_.clear();
    ignoredDepth_ = 0;
    // Quad 0 spans the design area, so the quads of the list start at index 1. Its v runs from 1
    // at the bottom to 0 at the top, the reverse of uv() in addGridMesh().
    pushQuad(stream_, {0, 0}, {kDesignWidth, 0}, {0, kDesignHeight}, {kDesignWidth, kDesignHeight}, {0, 1}, {1, 1},
             {0, 0}, {1, 0});

    end = std::min(end, list.commands().size());
    for (size_t k = first; k < end; ++k) {
        const DrawCommand& c = list.commands()[k];
        bool inMask = !open_.empty() && open_.back().drawingMask;
        switch (c.kind) {
            case Kind::Quads:
                addQuads(list, c);
                break;
            case Kind::ClipBegin:
            case Kind::GridBegin:
                // A group inside a mask gets no steps of its own; its quads join the outer mask.
                // The depth count pairs its end: ClipBegin, ClipBegin, ClipContent, ClipEnd,
                // ClipContent, ClipEnd yields just one ClipBegin, ClipContent and ClipEnd step.
                if (inMask) {
                    ++ignoredDepth_;
                    break;
                }
                if (c.kind == Kind::ClipBegin) {
                    open_.push_back({Kind::ClipBegin, true, c.alphaThreshold});
                    DrawStep s = marker(DrawStep::Kind::ClipBegin);
                    s.alphaThreshold = c.alphaThreshold;
                    s.inverted = c.inverted;
                    steps_.push_back(s);
                } else {
                    // Recorded before the step is pushed, so firstStep is the index of this grid's
                    // own step; closeGrid() fills in that step or cuts back to it.
                    open_.push_back({Kind::GridBegin, false, 0, steps_.size(), quadCount()});
                    steps_.push_back(marker(DrawStep::Kind::GridBegin));
                }
                break;
            case Kind::ClipContent:
                if (ignoredDepth_ > 0) break;
                // A repeated ClipContent, or one outside a clip, adds no step.
                if (!open_.empty() && open_.back().kind == Kind::ClipBegin && open_.back().drawingMask) {
                    open_.back().drawingMask = false;
                    steps_.push_back(marker(DrawStep::Kind::ClipContent));
                }
                break;
            case Kind::ClipEnd:
            case Kind::GridEnd: {
                if (ignoredDepth_ > 0) {
                    // Ignored groups leave no record of their kind, so either sort of end counts
                    // one down.
                    --ignoredDepth_;
                    break;
                }
                Kind opener = c.kind == Kind::ClipEnd ? Kind::ClipBegin : Kind::GridBegin;
                // An end that does not match the innermost open group is dropped.
                if (open_.empty() || open_.back().kind != opener) break;
                if (c.kind == Kind::GridEnd) {
                    closeGrid(c);
                } else {
                    closeClip();
                }
                break;
            }
        }
    }
    // Groups left open at the end are closed, so the next frame starts with a clean mask.
    while (!open_.empty()) {
        if (open_.back().kind == Kind::GridBegin) {
            DrawCommand flat;  // no parameters known: shown undisplaced on one cell
            flat.gridX = flat.gridY = 1;
            flat.gridRect = Rect(0, 0, kDesignWidth, kDesignHeight);
            closeGrid(flat);
        } else {
            closeClip();
        }
    }
}

void DrawPlan::closeClip() {
    // A clip that never reached its content still gets the marker, so the renderer sees begin,
    // content and end in that order.
    if (open_.back().drawingMask) steps_.push_back(marker(DrawStep::Kind::ClipContent));
    steps_.push_back(marker(DrawStep::Kind::ClipEnd));
    open_.pop_back();
}

void DrawPlan::closeGrid(const DrawCommand& g) {
    // Copied and popped first: addGridMesh() changes the box, and growGridBox() below must find
    // the enclosing grid, not this one.
    Open open = open_.back();
    open_.pop_back();
    DrawStep s;
    s.kind = DrawStep::Kind::GridEnd;
    s.firstQuad = quadCount();
    addGridMesh(g, open);
    s.quadCount = quadCount() - s.firstQuad;
    if (s.quadCount == 0) {
        // Nothing to show (content scaled to nothing, or outside the grid): no offscreen pass at all.
        steps_.resize(open.firstStep);
        // Drops the grid's content along with any mesh, so the next quad takes the index the
        // grid's first quad had.
        stream_.resize(size_t(open.firstQuad) * 4);
        return;
    }
    steps_[open.firstStep].region = Rect(open.x0, open.y0, open.x1 - open.x0, open.y1 - open.y0);
    // `region` is the area the mesh samples; `shown` is where its displaced corners land, which
    // the wave can push outside that area.
    Vec2 lo = stream_[size_t(s.firstQuad) * 4].pos, hi = lo;
    for (size_t i = size_t(s.firstQuad) * 4; i < stream_.size(); ++i) {
        lo = Vec2(std::min(lo.x, stream_[i].pos.x), std::min(lo.y, stream_[i].pos.y));
        hi = Vec2(std::max(hi.x, stream_[i].pos.x), std::max(hi.y, stream_[i].pos.y));
    }
    steps_[open.firstStep].shown = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    steps_.push_back(s);
    growGridBox(s.firstQuad);
}

void DrawPlan::growGridBox(uint32_t firstQuad) {
    Open* grid = nullptr;
    // Only the innermost grid grows. A nested grid reaches the outer one through its displaced
    // mesh, once it is closed.
    for (auto it = open_.rbegin(); it != open_.rend() && !grid; ++it)
        if (it->kind == Kind::GridBegin) grid = &*it;
    if (!grid) return;
    for (size_t i = size_t(firstQuad) * 4; i < stream_.size(); ++i) {
        Vec2 p = stream_[i].pos;
        // x1 below x0 marks a box that holds no point yet; the first point sets both corners.
        if (grid->x1 < grid->x0) {
            grid->x0 = grid->x1 = p.x;
            grid->y0 = grid->y1 = p.y;
        }
        grid->x0 = std::min(grid->x0, p.x);
        grid->x1 = std::max(grid->x1, p.x);
        grid->y0 = std::min(grid->y0, p.y);
        grid->y1 = std::max(grid->y1, p.y);
    }
}

void DrawPlan::addQuads(const DrawList& list, const DrawCommand& c) {
    const auto& vertices = list.vertices();
    uint64_t first = c.firstVertex, end = first + c.vertexCount;
    // A range that runs past the list is shortened, and one that starts beyond it ends up empty.
    // The sum is made in 64 bits so that it does not wrap.
    end = std::min<uint64_t>(end, vertices.size());
    if (end <= first) return;
    // Ten vertices give 2 quads, and the last two vertices are left out.
    uint32_t quads = uint32_t((end - first) / 4);  // a partial quad at the end is dropped
    if (quads == 0) return;
    uint32_t firstQuad = quadCount();
    stream_.insert(stream_.end(), vertices.begin() + long(first), vertices.begin() + long(first + quads * 4ull));

    // Reads the new vertices back from the stream, so it has to follow the insert. Mask quads
    // count too.
    growGridBox(firstQuad);
    bool mask = !open_.empty() && open_.back().drawingMask;
    DrawStep s;
    s.kind = mask ? DrawStep::Kind::StencilQuads : DrawStep::Kind::Quads;
    s.texture = c.texture;
    // The command's blend is dropped inside a mask, and the threshold is fixed at 1 outside one,
    // so neither keeps neighbouring steps from merging.
    s.blend = mask ? Blend{} : checkedBlend(c.blend);
    s.alphaThreshold = mask ? open_.back().alphaThreshold : 1;
    s.firstQuad = firstQuad;
    s.quadCount = quads;
    classifyColors(stream_, size_t(firstQuad) * 4, stream_.size(), s);
    if (!steps_.empty()) {
        DrawStep& last = steps_.back();
        // Merging needs equal state and adjoining quads: a step with quads 1 to 3 takes one that
        // starts at 1 + 3 = 4. A marker in between has another kind and blocks the merge, which
        // keeps the drawing order.
        if (last.kind == s.kind && last.texture == s.texture && last.blend == s.blend &&
            last.alphaThreshold == s.alphaThreshold && last.firstQuad + last.quadCount == firstQuad) {
            last.quadCount += quads;
            last.cornerColors = last.cornerColors || s.cornerColors;
            last.tinted = last.tinted || s.tinted;
            return;
        }
    }
    steps_.push_back(s);
}

// Only the cells that show some of the content get a mesh quad: the others would show clear image.
// Afterwards the open box is the area those cells sample, which the renderer clears and fills.
void DrawPlan::addGridMesh(const DrawCommand& g, Open& open) {
    // At least one cell each way, so corner() does not divide by zero.
    int gx = std::clamp(g.gridX, 1, kMaxGridCells), gy = std::clamp(g.gridY, 1, kMaxGridCells);
    const Rect& r = g.gridRect;
    auto corner = [&](int i, int j) { return Vec2(r.minX() + r.size.width * float(i) / float(gx),
                                                  r.minY() + r.size.height * float(j) / float(gy)); };
    // The offscreen image holds the design space with its bottom row first: uv = design point / size.
    auto uv = [](Vec2 p) { return Vec2(p.x / kDesignWidth, p.y / kDesignHeight); };
    // Content squeezed to a line has no area and counts as nothing drawn.
    bool drawn = open.x1 > open.x0 && open.y1 > open.y0;
    float cx0 = open.x0 - kGridMargin, cy0 = open.y0 - kGridMargin;
    float cx1 = open.x1 + kGridMargin, cy1 = open.y1 + kGridMargin;
    // Marks the box empty again; it stays so when no cell is kept.
    open.x1 = open.y1 = -1;
    open.x0 = open.y0 = 0;
    if (drawn && r.size.width > 0 && r.size.height > 0) {
        float sx0 = 0, sy0 = 0, sx1 = -1, sy1 = -1;
        for (int j = 0; j < gy; ++j) {
            for (int i = 0; i < gx; ++i) {
                Vec2 bl = corner(i, j), br = corner(i + 1, j), tl = corner(i, j + 1), tr = corner(i + 1, j + 1);
                // Tested on undisplaced corners. With a grid from 0, 768 wide in 4 columns, and
                // cx0 = 200, cx1 = 300: column 0 ends at 192 and is skipped, column 1 (192 to 384)
                // is kept, column 2 starts at 384 and is skipped.
                if (tr.x < cx0 || bl.x > cx1 || tr.y < cy0 || bl.y > cy1) continue;
                if (sx1 < sx0) {
                    sx0 = bl.x, sy0 = bl.y, sx1 = tr.x, sy1 = tr.y;
                }
                sx0 = std::min(sx0, bl.x), sy0 = std::min(sy0, bl.y);
                sx1 = std::max(sx1, tr.x), sy1 = std::max(sy1, tr.y);
                // Positions are displaced but uvs are not, and that difference bends the picture.
                // Neighbouring cells pass the same corner to waveVertex() and get the same result,
                // so no gaps open between them.
                pushQuad(stream_, waveVertex(g, bl), waveVertex(g, br), waveVertex(g, tl), waveVertex(g, tr), uv(bl),
                         uv(br), uv(tl), uv(tr));
            }
        }
        if (sx1 >= sx0) {
            open.x0 = sx0 - kGridMargin, open.y0 = sy0 - kGridMargin;
            open.x1 = sx1 + kGridMargin, open.y1 = sy1 + kGridMargin;
        }
    }
}

}  // namespace eng
