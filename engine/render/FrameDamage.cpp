#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Texture.h"

namespace eng {
namespace {
using K = DrawStep::Kind;

// How far ahead a step that was added or removed is looked for before the whole frame counts.
constexpr size_t kResyncSteps = 8;

bool isMarker(K k) { return k != K::Quads && k != K::StencilQuads; }

uint64_t versionOf(const DrawStep& s) { return s.texture ? s.texture->version() : 0; }

struct Side {
    const std::vector<DrawStep>& steps;
    const std::vector<QuadVertex>& stream;
    const QuadVertex* quads(const DrawStep& s) const { return stream.data() + size_t(s.firstQuad) * 4; }
    bool inStream(const DrawStep& s) const { return (size_t(s.firstQuad) + s.quadCount) * 4 <= stream.size(); }
    // The GridEnd that closes the GridBegin at i.
    size_t gridEnd(size_t i) const {
        int depth = 0;
        for (; i < steps.size(); ++i) {
            if (steps[i].kind == K::GridBegin) ++depth;
            if (steps[i].kind == K::GridEnd && --depth == 0) return i;
        }
        return steps.size();
    }
};

bool sameHeader(const DrawStep& a, uint64_t va, const DrawStep& b, uint64_t vb) {
    return a.kind == b.kind && a.texture == b.texture && va == vb && a.blend == b.blend &&
           a.alphaThreshold == b.alphaThreshold && a.inverted == b.inverted && a.region == b.region;
}
}  // namespace

void PlanRecord::take(const DrawPlan& plan) {
    steps = plan.steps();
    stream = plan.stream();
    versions.resize(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) versions[i] = versionOf(steps[i]);
}

void Damage::add(const QuadVertex* v, size_t vertices) {
    if (vertices == 0) return;
    Box b{v[0].pos.x, v[0].pos.y, v[0].pos.x, v[0].pos.y};
    for (size_t i = 1; i < vertices; ++i) {
        Vec2 p = v[i].pos;
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    }
    add(b);
}

void Damage::addQuads(const QuadVertex* v, size_t quads) {
    for (size_t q = 0; q < quads; ++q) add(v + q * 4, 4);
}

namespace {
Damage::Box merged(const Damage::Box& a, const Damage::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
float area(const Damage::Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
float overlap(const Damage::Box& a, const Damage::Box& b) {
    float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}
// What drawing the union instead of both boxes costs more (negative: it saves).
float mergeCost(const Damage::Box& a, const Damage::Box& b) {
    return area(merged(a, b)) - area(a) - area(b) + overlap(a, b) - Damage::kBoxCost;
}
}  // namespace

void Damage::add(Box b) {
    if (full) return;
    b.x0 = std::max(b.x0, 0.0f), b.y0 = std::max(b.y0, 0.0f);
    b.x1 = std::min(b.x1, DrawPlan::kDesignWidth), b.y1 = std::min(b.y1, DrawPlan::kDesignHeight);
    if (!(b.x1 > b.x0 && b.y1 > b.y0)) return;  // off the screen, or no area: no pixel changes
    for (const Box& k : boxes)
        if (k.x0 <= b.x0 && k.y0 <= b.y0 && k.x1 >= b.x1 && k.y1 >= b.y1) return;  // inside one already
    for (size_t i = 0; i < boxes.size();) {
        if (mergeCost(boxes[i], b) <= 0) {
            b = merged(boxes[i], b);
            boxes.erase(boxes.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= DrawPlan::kDesignWidth && b.y1 >= DrawPlan::kDesignHeight) {
        // The whole frame: nothing more can be added (and a frame where everything moves stops
        // comparing here).
        full = true;
        boxes.clear();
        return;
    }
    boxes.push_back(b);
    double covered = 0;
    for (const Box& k : boxes) covered += double(area(k));
    if (covered >= kWholeShare * double(DrawPlan::kDesignWidth) * double(DrawPlan::kDesignHeight)) {
        full = true;
        boxes.clear();
        return;
    }
    if (boxes.size() <= kMaxBoxes) return;
    // Too many: the two that cost least together go together.
    size_t bi = 0, bj = 1;
    float best = mergeCost(boxes[0], boxes[1]);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (float c = mergeCost(boxes[i], boxes[j]); c < best) best = c, bi = i, bj = j;
    Box m = merged(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + long(bj));
    boxes.erase(boxes.begin() + long(bi));
    add(m);
}

void addPlanDamage(const PlanRecord& before, const DrawPlan& now, Damage& d) {
    if (d.full) return;
    std::vector<uint64_t> nowVersions(now.steps().size());
    for (size_t i = 0; i < nowVersions.size(); ++i) nowVersions[i] = versionOf(now.steps()[i]);
    Side a{before.steps, before.stream}, b{now.steps(), now.stream()};
    for (const DrawStep& s : a.steps)
        if (!a.inStream(s)) return void(d.full = true);
    for (const DrawStep& s : b.steps)
        if (!b.inStream(s)) return void(d.full = true);
    auto quadsOf = [&d](const Side& side, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) d.addQuads(side.quads(side.steps[k]), side.steps[k].quadCount);
    };
    size_t i = 0, j = 0;
    while (i < a.steps.size() && j < b.steps.size() && !d.full) {
        const DrawStep &sa = a.steps[i], &sb = b.steps[j];
        if (sa.kind == K::GridBegin && sb.kind == K::GridBegin) {
            size_t ea = a.gridEnd(i), eb = b.gridEnd(j);
            if (ea >= a.steps.size() || eb >= b.steps.size()) return void(d.full = true);
            bool same = ea - i == eb - j;
            for (size_t k = 0; same && k <= ea - i; ++k) {
                const DrawStep &x = a.steps[i + k], &y = b.steps[j + k];
                same = sameHeader(x, before.versions[i + k], y, nowVersions[j + k]) && x.quadCount == y.quadCount &&
                       std::memcmp(a.quads(x), b.quads(y), size_t(x.quadCount) * 4 * sizeof(QuadVertex)) == 0;
            }
            if (!same) {
                // Everything the group shows, before and now, lies on its mesh.
                d.add(a.quads(a.steps[ea]), size_t(a.steps[ea].quadCount) * 4);
                d.add(b.quads(b.steps[eb]), size_t(b.steps[eb].quadCount) * 4);
            }
            i = ea + 1, j = eb + 1;
            continue;
        }
        // The same texture with new pixels (a label's text) changes only where its quads lie.
        bool repainted = before.versions[i] != nowVersions[j];
        if (sameHeader(sa, 0, sb, 0)) {
            const QuadVertex *qa = a.quads(sa), *qb = b.quads(sb);
            if (sa.quadCount != sb.quadCount || repainted) {
                d.addQuads(qa, sa.quadCount);
                d.addQuads(qb, sb.quadCount);
            } else {
                for (size_t q = 0; q < sa.quadCount && !d.full; ++q) {
                    if (std::memcmp(qa + q * 4, qb + q * 4, 4 * sizeof(QuadVertex)) == 0) continue;
                    d.add(qa + q * 4, 4);
                    d.add(qb + q * 4, 4);
                }
            }
            ++i, ++j;
            continue;
        }
        // A step added or removed (a sprite shown, hidden or moved in the order): find the other
        // side again a few steps on; what lies between changed. A group that came or went counts whole.
        bool found = false, aOpen = true, bOpen = true;  // no group crossed yet on that side
        for (size_t k = 1; k <= kResyncSteps && !found; ++k) {
            aOpen = aOpen && i + k < a.steps.size() && !isMarker(a.steps[i + k - 1].kind);
            bOpen = bOpen && j + k < b.steps.size() && !isMarker(b.steps[j + k - 1].kind);
            if (aOpen && sameHeader(a.steps[i + k], before.versions[i + k], sb, nowVersions[j])) {
                quadsOf(a, i, i + k);
                i += k;
                found = true;
            } else if (bOpen && sameHeader(sa, before.versions[i], b.steps[j + k], nowVersions[j + k])) {
                quadsOf(b, j, j + k);
                j += k;
                found = true;
            }
        }
        if (found) continue;
        // Neither found again: one batch took the place of another (a sprite showing another image).
        // Both change only where they lie, and the steps after them are compared as before.
        if (isMarker(sa.kind) || isMarker(sb.kind)) return void(d.full = true);
        quadsOf(a, i, i + 1);
        quadsOf(b, j, j + 1);
        ++i, ++j;
    }
    if (d.full) return;
    for (const Side* side : {&a, &b}) {
        size_t from = side == &a ? i : j;
        for (size_t k = from; k < side->steps.size(); ++k)
            if (isMarker(side->steps[k].kind)) return void(d.full = true);
        quadsOf(*side, from, side->steps.size());
    }
}

}  // namespace eng
