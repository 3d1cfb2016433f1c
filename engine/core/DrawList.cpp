#include "engine/core/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/core/Texture.h"

namespace eng {
namespace {
uint8_t toByte(float v) {
    // NaN fails the comparison and gives 0.
    return v > 0 ? uint8_t(std::min(v, 1.0f) * 255.0f + 0.5f) : 0;
}
}  // namespace

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    groupKeys_.clear();
    groupIds_.clear();
    commandGroup_.clear();
    nextGroup_ = 0;
    groupMasks_.clear();
    masks_ = 0;
    layerStart_ = kNoLayer;
}

void DrawList::markLayer() {
    if (groupIds_.empty()) layerStart_ = commands_.size();
}

void DrawList::push(DrawCommand c) {
    // A command outside any group is a unit of its own; inside, it belongs to the outermost open group
    // and sorts under that group's key.
    if (groupIds_.empty()) {
        commandGroup_.push_back(nextGroup_++);
    } else {
        commandGroup_.push_back(groupIds_.front());
        c.globalZ = groupKeys_.front();
    }
    commands_.push_back(c);
}

bool DrawList::trimmable(const Texture* tex, Blend blend) const {
    // A clear texel adds nothing only where the colour is scaled by its alpha and the destination
    // kept; a mask counting its whole drawn area needs the margins too.
    return tex && masks_ == 0 && blend.src == kBlendSrcAlpha &&
           (blend.dst == kBlendOneMinusSrcAlpha || blend.dst == kBlendOne);
}

void DrawList::addQuad(const Texture* tex, const Affine& world, const Rect& local, const Rect& uv, Color4F color,
                       Blend blend, float globalZ, bool flipX) {
    float u0 = uv.minX(), u1 = uv.maxX();
    float vTop = uv.minY(), vBottom = uv.maxY();
    float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    // Only for quads whose edges stay axis-aligned on screen: a turned quad's uncut edges would run
    // between new corners, which the rasteriser snaps anew, and could take or give a pixel.
    bool aligned = (world.b == 0 && world.c == 0) || (world.a == 0 && world.d == 0);
    if (aligned && trimmable(tex, blend) && uv.size.width > 0 && uv.size.height > 0 && tex->width() > 0 && tex->height() > 0) {
        // Only the image's opaque bounds are drawn, one texel wider so that linear filtering at the
        // cut reads the same; the quad shrinks with the texture rectangle, so every pixel left
        // samples what it sampled before.
        Rect ob = tex->opaqueBounds();
        if (ob.size.width <= 0 || ob.size.height <= 0 || !(color.a > 0)) return;  // nothing visible at all
        float tw = float(tex->width()), th = float(tex->height());
        float b0 = (ob.minX() - 1) / tw, b1 = (ob.maxX() + 1) / tw, c0 = (ob.minY() - 1) / th, c1 = (ob.maxY() + 1) / th;
        float tu0 = std::max(u0, b0), tu1 = std::min(u1, b1), tv0 = std::max(vTop, c0), tv1 = std::min(vBottom, c1);
        if (tu0 >= tu1 || tv0 >= tv1) return;
        float kx = local.size.width / uv.size.width, ky = local.size.height / uv.size.height;
        // Node x follows u (mirrored when flipped); node y grows as v falls.
        bool cutLow = tu0 > u0, cutHigh = tu1 < u1;
        if (flipX ? cutHigh : cutLow) x0 = local.minX() + (flipX ? u1 - tu1 : tu0 - u0) * kx;
        if (flipX ? cutLow : cutHigh) x1 = local.minX() + (flipX ? u1 - tu0 : tu1 - u0) * kx;
        if (tv1 < vBottom) y0 = local.minY() + (vBottom - tv1) * ky;
        if (tv0 > vTop) y1 = local.minY() + (vBottom - tv0) * ky;
        u0 = tu0, u1 = tu1, vTop = tv0, vBottom = tv1;
    }
    if (flipX) std::swap(u0, u1);
    uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
    QuadVertex v[4] = {
        {world.apply({x0, y0}), {u0, vBottom}, r, g, b, a},
        {world.apply({x1, y0}), {u1, vBottom}, r, g, b, a},
        {world.apply({x0, y1}), {u0, vTop}, r, g, b, a},
        {world.apply({x1, y1}), {u1, vTop}, r, g, b, a},
    };
    addQuadVertices(tex, v, blend, globalZ);
}

void DrawList::addQuadVertices(const Texture* tex, const QuadVertex v[4], Blend blend, float globalZ) {
    float key = groupIds_.empty() ? globalZ : groupKeys_.front();
    // Consecutive quads of one texture, blend and key share a command (a particle system is one draw).
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Kind::Quads && last.texture == tex && last.blend == blend &&
            last.globalZ == key && last.firstVertex + last.vertexCount == vertices_.size()) {
            vertices_.insert(vertices_.end(), v, v + 4);
            last.vertexCount += 4;
            return;
        }
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quads;
    c.globalZ = globalZ;
    c.texture = tex;
    c.blend = blend;
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = 4;
    vertices_.insert(vertices_.end(), v, v + 4);
    push(c);
}

// A clip or grid opened at the outermost level starts a group sorted by its own global z; one opened
// inside another belongs to the outer group.
void DrawList::openGroup(float globalZ, bool mask) {
    groupMasks_.push_back(mask);
    masks_ += mask;
    if (groupIds_.empty()) {
        groupIds_.push_back(commandGroup_.back());
        groupKeys_.push_back(globalZ);
    } else {
        groupIds_.push_back(groupIds_.front());
        groupKeys_.push_back(groupKeys_.front());
    }
}

void DrawList::beginClip(float globalZ, float alphaThreshold, bool inverted) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.globalZ = globalZ;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    push(c);
    openGroup(globalZ, true);
}

void DrawList::clipContent() {
    if (groupIds_.empty()) return;  // unbalanced call: nothing open to switch
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipContent;
    push(c);
    if (groupMasks_.back()) {
        groupMasks_.back() = false;
        --masks_;
    }
}

void DrawList::endClip() {
    if (groupIds_.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    push(c);
    closeGroup();
}

void DrawList::closeGroup() {
    groupIds_.pop_back();
    groupKeys_.pop_back();
    if (groupMasks_.back()) --masks_;
    groupMasks_.pop_back();
}

void DrawList::beginGrid(float globalZ, const DrawCommand& gridParams) {
    DrawCommand c = gridParams;
    c.kind = DrawCommand::Kind::GridBegin;
    c.globalZ = globalZ;
    c.vertexCount = 0;
    c.texture = nullptr;
    push(c);
    openGroup(globalZ, false);
}

void DrawList::endGrid() {
    if (groupIds_.empty()) return;
    // The end carries the grid parameters too, so a renderer can draw the waved image there.
    DrawCommand c;
    int depth = 0;
    for (size_t i = commands_.size(); i-- > 0;) {
        if (commands_[i].kind == DrawCommand::Kind::GridEnd) ++depth;
        if (commands_[i].kind != DrawCommand::Kind::GridBegin) continue;
        if (depth == 0) {
            c = commands_[i];
            break;
        }
        --depth;
    }
    c.kind = DrawCommand::Kind::GridEnd;
    push(c);
    closeGroup();
}

void DrawList::sort() {
    // Units are runs of commands with one group index; a stable sort of the units by key keeps tree
    // order within one global z-order and never splits a clip or grid group.
    struct Unit {
        size_t first, count;
        float key;
    };
    std::vector<Unit> units;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (!units.empty() && commandGroup_[units.back().first] == commandGroup_[i]) {
            ++units.back().count;
        } else {
            units.push_back({i, 1, commands_[i].globalZ});
        }
    }
    bool sorted = std::is_sorted(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.key < b.key; });
    if (sorted) return;
    if (layerStart_ != kNoLayer) {
        // The stable sort keeps the layers apart only when nothing under sorts above anything over.
        float under = -std::numeric_limits<float>::infinity(), over = std::numeric_limits<float>::infinity();
        for (const Unit& u : units) {
            if (u.first < layerStart_) under = std::max(under, u.key);
            else over = std::min(over, u.key);
        }
        if (!(under <= over)) layerStart_ = kNoLayer;
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.key < b.key; });
    std::vector<DrawCommand> cmds;
    std::vector<uint32_t> groups;
    cmds.reserve(commands_.size());
    groups.reserve(commands_.size());
    for (const Unit& u : units) {
        for (size_t i = u.first; i < u.first + u.count; ++i) {
            cmds.push_back(commands_[i]);
            groups.push_back(commandGroup_[i]);
        }
    }
    commands_.swap(cmds);
    commandGroup_.swap(groups);
}

}  // namespace eng
