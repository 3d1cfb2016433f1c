#include "engine/core/DrawList.h"

#include <algorithm>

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

void DrawList::addQuad(const Texture* tex, const Affine& world, const Rect& local, const Rect& uv, Color4F color,
                       Blend blend, float globalZ, bool flipX) {
    float u0 = uv.minX(), u1 = uv.maxX();
    if (flipX) std::swap(u0, u1);
    float vTop = uv.minY(), vBottom = uv.maxY();
    uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b), a = toByte(color.a);
    QuadVertex v[4] = {
        {world.apply({local.minX(), local.minY()}), {u0, vBottom}, r, g, b, a},
        {world.apply({local.maxX(), local.minY()}), {u1, vBottom}, r, g, b, a},
        {world.apply({local.minX(), local.maxY()}), {u0, vTop}, r, g, b, a},
        {world.apply({local.maxX(), local.maxY()}), {u1, vTop}, r, g, b, a},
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
void DrawList::openGroup(float globalZ) {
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
    openGroup(globalZ);
}

void DrawList::clipContent() {
    if (groupIds_.empty()) return;  // unbalanced call: nothing open to switch
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipContent;
    push(c);
}

void DrawList::endClip() {
    if (groupIds_.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    push(c);
    groupIds_.pop_back();
    groupKeys_.pop_back();
}

void DrawList::beginGrid(float globalZ, const DrawCommand& gridParams) {
    DrawCommand c = gridParams;
    c.kind = DrawCommand::Kind::GridBegin;
    c.globalZ = globalZ;
    c.vertexCount = 0;
    c.texture = nullptr;
    push(c);
    openGroup(globalZ);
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
    groupIds_.pop_back();
    groupKeys_.pop_back();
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
