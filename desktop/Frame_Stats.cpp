/*
 * Collects frame times and drawn areas under each scene's name and prints them as a table.
 * Add_Frame stores every time, because the percentile needs them all, but keeps only sums of the
 * other figures, with the areas taken from Measure_Area. Report divides the sums by the number of
 * frames and lists the scenes in the order they first appeared, which the map alone would lose.
 */
#include "desktop/Frame_Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Texture.h"

using namespace eng;

void Frame_Stats::Measure_Area(const DrawList& list, double& drawn, double& margin) {
    drawn = margin = 0;
    const auto& v = list.vertices();
    for (const DrawCommand& c : list.commands()) {
        // Plain colour fills have no image and so no margin; they stay out of both sums.
        if (c.kind != DrawCommand::Kind::Quads || !c.texture) continue;
        int w = c.texture->width(), h = c.texture->height();
        if (w <= 0 || h <= 0) continue;
        Rect ob = c.texture->opaqueBounds();
        // A command that reaches past the vertices is cut short, and the loop then skips an
        // incomplete last quad.
        size_t end = std::min<size_t>(v.size(), size_t(c.firstVertex) + c.vertexCount);
        for (size_t q = c.firstVertex; q + 4 <= end; q += 4) {
            // The cross product gives the area of a rotated quad too, whether the third vertex is
            // the next corner or the opposite one: 30 by 20 gives 600 either way.
            Vec2 e1 = v[q + 1].pos - v[q].pos, e2 = v[q + 2].pos - v[q].pos;
            double area = std::fabs(double(e1.x) * e2.y - double(e1.y) * e2.x);
            if (area <= 0) continue;
            // Minimum and maximum over all four corners, since a flipped image has its coordinates
            // reversed.
            float u0 = v[q].uv.x, u1 = u0, v0 = v[q].uv.y, v1 = v0;
            for (size_t k = q + 1; k < q + 4; ++k) {
                u0 = std::min(u0, v[k].uv.x); u1 = std::max(u1, v[k].uv.x);
                v0 = std::min(v0, v[k].uv.y); v1 = std::max(v1, v[k].uv.y);
            }
            double sampled = double(u1 - u0) * w * double(v1 - v0) * h;
            double ix = std::min<double>(u1 * w, ob.maxX()) - std::max<double>(u0 * w, ob.minX());
            double iy = std::min<double>(v1 * h, ob.maxY()) - std::max<double>(v0 * h, ob.minY());
            double opaque = ix > 0 && iy > 0 ? ix * iy : 0;
            drawn += area;
            // The texel share is applied to the drawn area: 100 by 100 texels sampled with 80 by
            // 50 opaque make 60% of the quad margin.
            if (sampled > 0) margin += area * std::clamp(1 - opaque / sampled, 0.0, 1.0);
        }
    }
}

void Frame_Stats::Add_Frame(const std::string& scene, double ms, double cpuMs, const DrawList& list,
                            double redrawn, double keptRedrawn, double clock) {
    auto [it, fresh] = scenes_.try_emplace(scene);
    if (fresh) order_.push_back(scene);
    // Must come before the push_back, and fresh must be tested first: an empty vector has no
    // maximum to read. On a tie the earlier frame stays the worst.
    if (fresh || ms > *std::max_element(it->second.ms.begin(), it->second.ms.end())) it->second.worstAt = clock;
    it->second.ms.push_back(ms);
    double drawn = 0, margin = 0;
    Measure_Area(list, drawn, margin);
    it->second.drawn += drawn;
    it->second.margin += margin;
    it->second.redrawn += redrawn;
    it->second.keptRedrawn += keptRedrawn;
    it->second.cpuMs += cpuMs;
}

std::string Frame_Stats::Report() const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-24s %7s %8s %8s %8s %7s %8s %8s %8s %9s %7s %8s\n", "scene", "frames",
                  "mean_ms", "p95_ms", "worst_ms", ">16.7", "cpu_ms", "screens", "margin%", "redrawn%", "kept%",
                  "worst_s");
    out += line;
    for (const std::string& name : order_) {
        const Scene_Stats& s = scenes_.at(name);
        // A sorted copy, as the method is const. It has at least one entry, because Add_Frame adds
        // a time whenever it makes a scene, so the divisions below hold.
        std::vector<double> ms = s.ms;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        size_t over = 0;
        for (double m : ms) {
            sum += m;
            if (m > 1000.0 / 60.0) ++over;
        }
        // The nearest rank, counted from 0: 50 frames give 47.5, rounded up to 48, so index 47. A
        // single frame gives index 0.
        size_t p95 = std::min(ms.size() - 1, size_t(std::ceil(0.95 * double(ms.size()))) - 1);
        // 2.00 means the textured quads add up to twice the design area in an average frame.
        double screens = s.drawn / double(ms.size()) / (Director::kDesignWidth * Director::kDesignHeight);
        std::snprintf(line, sizeof line, "%-24s %7zu %8.2f %8.2f %8.2f %7zu %8.2f %8.2f %8.1f %9.1f %7.1f %8.3f\n",
                      name.c_str(), ms.size(), sum / double(ms.size()), ms[p95], ms.back(), over,
                      s.cpuMs / double(ms.size()), screens,
                      s.drawn > 0 ? 100.0 * s.margin / s.drawn : 0.0, 100.0 * s.redrawn / double(ms.size()),
                      100.0 * s.keptRedrawn / double(ms.size()), s.worstAt);
        out += line;
    }
    return out;
}
