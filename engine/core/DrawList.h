#pragma once
// What a frame draws, as plain commands: the scene graph fills it, a renderer consumes it. The core
// knows nothing of the GPU. Commands are sorted by global z-order (stable), and a clipping or grid
// group keeps its members together under the group's own key.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Texture;

// GL blend factor values, as particle descriptions give them.
enum BlendFactor : uint32_t {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x0300,
    kBlendOneMinusSrcColor = 0x0301,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
    kBlendDstColor = 0x0306,
    kBlendOneMinusDstColor = 0x0307,
};

struct Blend {
    uint32_t src = kBlendSrcAlpha, dst = kBlendOneMinusSrcAlpha;
    bool operator==(const Blend&) const = default;
};

struct QuadVertex {
    Vec2 pos;     // world (design) coordinates
    Vec2 uv;      // 0..1, v = 0 at the image's top row
    uint8_t r, g, b, a;
};

struct DrawCommand {
    enum class Kind : uint8_t {
        Quads,        // firstVertex.. 4 vertices per quad (bl, br, tl, tr)
        ClipBegin,    // following commands up to ClipContent draw the stencil into the mask
        ClipContent,  // following commands up to ClipEnd draw clipped
        ClipEnd,
        GridBegin,    // following commands up to GridEnd draw into an offscreen image
        GridEnd,      // shows that image on a waved grid
    };
    Kind kind = Kind::Quads;
    float globalZ = 0;
    const Texture* texture = nullptr;  // Quads; nullptr draws untextured (white) quads
    Blend blend;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // Clip
    float alphaThreshold = 1;
    bool inverted = false;
    // Grid: gx x gy cells over `gridRect` (world); waves at time `time`.
    int gridX = 0, gridY = 0;
    Rect gridRect;
    float time = 0, waves = 0, amplitude = 0;
    bool horizontal = false, vertical = false;
};

class DrawList {
public:
    void clear();
    // One textured quad from the node rectangle `local` mapped by `world`; uv rectangle in 0..1. Under
    // the usual blends only the part covering the image's opaque bounds is added: same picture, fewer
    // pixels.
    void addQuad(const Texture* tex, const Affine& world, const Rect& local, const Rect& uv, Color4F color,
                 Blend blend, float globalZ, bool flipX = false);
    // Raw quad (4 vertices bl, br, tl, tr) for particles.
    void addQuadVertices(const Texture* tex, const QuadVertex v[4], Blend blend, float globalZ);
    void beginClip(float globalZ, float alphaThreshold, bool inverted);
    void clipContent();
    void endClip();
    void beginGrid(float globalZ, const DrawCommand& gridParams);
    void endGrid();
    // Everything added from here on lies over everything before it (a transition's veil or incoming
    // scene): a renderer may keep what lies under in an image of its own. Only outside groups; the
    // last mark counts. Sorting keeps it only where it still splits the list in two.
    void markLayer();
    static constexpr size_t kNoLayer = size_t(-1);
    // The first command of the upper layer (possibly commands().size()), or kNoLayer.
    size_t layerStart() const { return layerStart_; }
    // Stable sort by global z-order; groups stay whole.
    void sort();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<QuadVertex>& vertices() const { return vertices_; }

private:
    void push(DrawCommand c);
    void openGroup(float globalZ, bool mask);
    void closeGroup();
    bool trimmable(const Texture* tex, Blend blend) const;
    std::vector<DrawCommand> commands_;
    std::vector<QuadVertex> vertices_;
    std::vector<float> groupKeys_;  // open clip / grid groups
    std::vector<uint32_t> groupIds_;
    std::vector<uint32_t> commandGroup_;  // top-level group index of each command (sorting)
    uint32_t nextGroup_ = 0;
    std::vector<bool> groupMasks_;  // per open group: a clip still drawing its mask
    int masks_ = 0;
    size_t layerStart_ = kNoLayer;
};

}  // namespace eng
