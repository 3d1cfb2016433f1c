#pragma once
// Turns a sorted DrawList into what the GPU executes: one vertex stream in drawing order and a list of
// steps. Consecutive quads of one texture and blend become one batch (one draw call); clip and grid
// groups become explicit steps; an unbalanced or odd list is mended rather than trusted. No GL here.
#include <cstdint>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"

namespace eng {

struct DrawStep {
    enum class Kind : uint8_t {
        Quads,         // visible quads
        StencilQuads,  // quads drawn into the current clip's mask only
        ClipBegin,     // a mask starts (inverted or not)
        ClipContent,   // the clipped children follow
        ClipEnd,
        GridBegin,     // the group goes into an offscreen image (only `region` of it is used)
        GridEnd,       // the image, shown on the waved mesh (quads firstQuad..) of the cells it covers
    };
    Kind kind = Kind::Quads;
    const Texture* texture = nullptr;
    Blend blend;
    uint32_t firstQuad = 0, quadCount = 0;  // in the plan's stream
    float alphaThreshold = 1;               // ClipBegin, StencilQuads
    bool inverted = false;                  // ClipBegin
    Rect region;                            // GridBegin: the design area the mesh samples
    Rect shown;                             // GridBegin: where the waved mesh lies
    bool cornerColors = false;              // Quads: some quad's corners differ in colour
    bool tinted = false;                    // Quads: some quad's colour is not white (opacity aside)
};

class DrawPlan {
public:
    static constexpr float kDesignWidth = Director::kDesignWidth;
    static constexpr float kDesignHeight = Director::kDesignHeight;
    // Quad 0 of every stream covers the whole design space (mask set-up and clean-up).
    static constexpr uint32_t kCoverQuad = 0;
    // Keeps a grid mesh within reason whatever a scene asks for.
    static constexpr int kMaxGridCells = 256;
    // Design points around a grid's content that still count as covered: more than the reach of the
    // offscreen image's linear filtering at any window size the game is shown at.
    static constexpr float kGridMargin = 4;

    void build(const DrawList& list) { build(list, 0, list.commands().size()); }
    // Only the commands [first, end) of the list (one of its layers).
    void build(const DrawList& list, size_t first, size_t end);
    const std::vector<DrawStep>& steps() const { return steps_; }
    const std::vector<QuadVertex>& stream() const { return stream_; }
    uint32_t quadCount() const { return uint32_t(stream_.size() / 4); }
    // Visible and mask batches, i.e. the draw calls the quads will take.
    uint32_t batchCount() const;

private:
    struct Open {
        DrawCommand::Kind kind;
        bool drawingMask;
        float alphaThreshold;
        // Grids: where the group starts, and the box around what it has drawn so far.
        size_t firstStep = 0;
        uint32_t firstQuad = 0;
        float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    void addQuads(const DrawList& list, const DrawCommand& c);
    void addGridMesh(const DrawCommand& grid, Open& open);
    // Widens the innermost open grid's box by the stream's quads from `firstQuad` on.
    void growGridBox(uint32_t firstQuad);
    void closeClip();
    void closeGrid(const DrawCommand& grid);
    Blend checkedBlend(Blend b);

    std::vector<DrawStep> steps_;
    std::vector<QuadVertex> stream_;
    std::vector<Open> open_;
    int ignoredDepth_ = 0;  // groups nested in a mask being drawn: their quads only shape the mask
    std::vector<uint32_t> reportedBlends_;
};

// The waves of a grid effect at time t: where the grid vertex p (design points) is shown.
Vec2 waveVertex(const DrawCommand& grid, Vec2 p);

}  // namespace eng
