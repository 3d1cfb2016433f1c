#pragma once
// Draws the engine's DrawList with OpenGL ES 3.0 into the currently bound framebuffer: the 768 x 1024
// design space stretched to the target per axis, straight-alpha blending (each command's own blend),
// batches of one texture and blend, clipping through the stencil buffer and grid effects through
// offscreen images.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/FrameCover.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlTextures.h"

namespace eng {

struct RenderStats {
    uint32_t drawCalls = 0;     // every glDraw* of the frame, mask set-up included
    uint32_t quadBatches = 0;   // of which batches of the list's quads
    uint32_t quads = 0;         // the list's quads drawn (grid meshes not counted)
    uint32_t gridPasses = 0;    // offscreen images made for grid effects
    uint32_t gridReuses = 0;    // grid images kept from an earlier frame (same content): not made again
    // drawRetainedFrame: the target pixels drawn again (all of them unless only a part changed).
    uint64_t redrawnPixels = 0;
    // drawRetainedFrame with a layer mark: the pixels of the image under the upper layer drawn again.
    uint64_t lowerLayerPixels = 0;
    // Of the pixels drawn again, the ones an opaque image covers: drawn from that image's batch on.
    uint64_t coveredPixels = 0;
};

class GlRenderer {
public:
    static constexpr Color4F kHitBoxColor{1, 0, 1, 1};
    static constexpr float kHitBoxLinePixels = 2;

    // Needs a current ES 3.0 context; nullptr with `error` set when the shaders do not build.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Starts a frame into the bound framebuffer of the given pixel size: cleared to black.
    void beginFrame(int targetWidth, int targetHeight);
    // The same into the context's own target (bound here).
    void beginFrame(const GlContext& context);
    // Draws a list (sorted already) over what the frame holds; a transition draws two.
    void draw(const DrawList& list);
    // A whole frame of lists into a target that keeps its pixels from one frame to the next (an
    // offscreen image): only the area where the lists differ from those of the previous such frame is
    // cleared and drawn again, and nothing at all when nothing changed. The picture is the one
    // beginFrame and a draw of each list would give. Any other frame or draw in between makes the next
    // one whole again.
    // The first list with a layer mark (a transition's veil or incoming scene) splits the frame: what
    // lies under the mark is kept in an image of its own, brought up to date only where it changes,
    // and each frame is a copy of that image with the rest drawn over it, so that a veil changing
    // every pixel costs one copy and its own pass instead of the whole scene again.
    void drawRetainedFrame(int targetWidth, int targetHeight, std::initializer_list<const DrawList*> lists);
    void drawRetainedFrame(const GlContext& context, std::initializer_list<const DrawList*> lists);
    // Outlines rectangles (design points), kHitBoxLinePixels wide inside their edges, over the frame.
    void drawHitBoxes(const std::vector<Rect>& boxes, Color4F color = kHitBoxColor);

    // The GL context was lost (Android recreates it after a pause): every GL object of this renderer
    // went with it. Forgets them all without a GL call, so that the renderer can be destroyed safely
    // while another context is current; destroy it before making the next renderer.
    void abandonContext();

    // Counted since beginFrame.
    const RenderStats& stats() const { return stats_; }
    const GlTextures& textures() const { return textures_; }

private:
    GlRenderer() = default;
    bool init(std::string& error);
    void upload(const DrawPlan& plan);
    // With `bounds` (each step's box), batches wholly outside the frame's scissor box are skipped;
    // steps before `from` (outside every group) are not drawn.
    void execute(const DrawPlan& plan, const std::vector<Rect>* bounds = nullptr, size_t from = 0);
    static void stepBounds(const DrawPlan& plan, std::vector<Rect>& bounds);
    // Whether the design rectangle lies wholly outside the frame's scissor box (false without one).
    bool outsideScissor(const Rect& r) const;
    void startFrame(int targetWidth, int targetHeight);
    // What a clear of the frame target (or of a scissored part of it) must take besides colour.
    GLbitfield maskClearBits(bool scissored);
    void drawQuads(uint32_t firstQuad, uint32_t count);
    void useProgram(const GlProgram& p);
    void bindTexture(GLuint name);
    void setBlend(Blend b);
    void setStencilTest(bool on);
    void beginClip(const DrawStep& s);
    void endClip();
    // False when the image is kept from before: its content steps are then skipped.
    bool beginGrid(const DrawPlan& plan, size_t step);
    void endGrid(const DrawStep& s);

    GlProgram sprite_, stencil_, flat_;
    // The same with one colour per quad, for batches whose quads each have a single colour, and
    // for white ones.
    GlProgram quadColorSprite_, quadColorFlat_, fadedSprite_;
    void setUniforms(const GlProgram& p);
    // The program, built when first needed; one that will not build is logged once, and the faded
    // sprite program (built at start) draws instead.
    const GlProgram& built(GlProgram& p, ShaderKind kind, ColorInterpolation color);
    // The program for a batch of quads (its colours), textured or not.
    const GlProgram& programFor(bool textured, const DrawStep& s);
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t indexQuads_ = 0;  // quads the index buffer covers
    GlTextures textures_;
    DrawPlan plan_;
    DrawList overlay_;
    // The last retained frame, to compare the next one with.
    struct Retained {
        bool valid = false;
        int width = 0, height = 0;
        uint64_t destroyedTextures = 0;
        bool layered = false;
        std::vector<PlanRecord> records;
    };
    Retained retained_;
    std::vector<DrawPlan> plans_;
    std::vector<std::vector<Rect>> planBounds_;  // per plan, each step's box
    std::vector<CoveredBox> covered_;             // boxes being redrawn and where each starts
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The lower layer's image and what it holds; the target's records are then those of the upper
    // plans only (`layered`).
    GlFramebuffer layerImage_{TargetAlpha::Opaque};
    Retained layerKept_;
    bool layerRefused_ = false;  // logged once
    DrawList emptyList_;
    DrawPlan emptyPlan_;
    // Adds where plans_[first, end) differ from what `kept` holds (everything when it holds another
    // kind of frame), then records them there.
    void compareAndKeep(Retained& kept, size_t first, size_t end, Damage& damage);
    std::vector<Scissor> pixelBoxes(const Damage& damage) const;
    // Draws plans_[first, end) again inside the boxes of the bound target, over black, or over a copy
    // of `under` (the lower layer's image).
    void redrawBoxes(const std::vector<Scissor>& boxes, size_t first, size_t end, const GlFramebuffer* under,
                     uint64_t& pixels);
    // A frame whose plans from `under` on lie over the kept image. False when no image can be had.
    bool drawLayers(size_t under);
    // Starts the image as a copy of the target where that holds the lower lists alone.
    void seedLowerLayer(size_t under);
    // The first frame without layers after some: what the target holds, as plain records.
    void leaveLayers(Damage& damage);
    Scissor frameScissor_;  // the frame target's, restored after a grid's offscreen pass
    // The offscreen frame target whose stencil is known to be 0 everywhere (none drew a clip into it
    // since it was cleared whole).
    struct MaskState {
        bool clean = false;
        GLuint target = 0;
        int width = 0, height = 0;
    };
    MaskState frameMask_;
    std::vector<std::unique_ptr<GlFramebuffer>> gridTargets_;  // nested grids: one per nesting depth
    // Outermost grids, by their order in the frame: the image and what was drawn into it, so that a
    // grid whose content stands still (water under moving waves) is not drawn again.
    struct KeptGrid {
        std::unique_ptr<GlFramebuffer> target = std::make_unique<GlFramebuffer>();
        bool valid = false;
        int width = 0, height = 0;
        uint64_t destroyedTextures = 0;
        std::vector<DrawStep> steps;
        std::vector<uint64_t> versions;
        std::vector<QuadVertex> quads;
    };
    std::vector<KeptGrid> keptGrids_;
    size_t topGrid_ = 0;  // outermost grids met so far in this pass over the frame
    // Whether the group steps[first, end) is what `kept` holds; with `store`, makes it so.
    bool sameGridContent(const KeptGrid& kept, const DrawPlan& plan, size_t first, size_t end) const;
    void keepGridContent(KeptGrid& kept, const DrawPlan& plan, size_t first, size_t end);

    // Frame state.
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint frameTarget_ = 0;
    struct Clip {
        bool applied;  // false when the stencil had no level left
    };
    std::vector<Clip> clips_;
    struct Grid {
        bool applied;  // false when no offscreen image could be had: drawn flat
        int savedLevel;
        GlFramebuffer* target = nullptr;
    };
    std::vector<Grid> grids_;
    int level_ = 0;  // stencil value that visible drawing must match
    const GlProgram* program_ = nullptr;
    GLuint texture_ = 0;
    Blend blend_{0, 0};
    bool colorWrites_ = true;
    bool stencilTest_ = false;
    RenderStats stats_;
};

}  // namespace eng
