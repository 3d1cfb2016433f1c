#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"

namespace eng {
namespace {
// The GridEnd that closes the GridBegin at `i` (the last step when unbalanced).
size_t groupEnd(const std::vector<DrawStep>& steps, size_t i) {
    for (int depth = 0; i < steps.size(); ++i) {
        if (steps[i].kind == DrawStep::Kind::GridBegin) ++depth;
        if (steps[i].kind == DrawStep::Kind::GridEnd && --depth == 0) return i;
    }
    return steps.size() - 1;
}
// Grids at the outermost level: each has a kept image of its own.
size_t topGrids(const std::vector<DrawStep>& steps) {
    size_t n = 0;
    int depth = 0;
    for (const DrawStep& s : steps) {
        if (s.kind == DrawStep::Kind::GridBegin && depth++ == 0) ++n;
        if (s.kind == DrawStep::Kind::GridEnd) --depth;
    }
    return n;
}
void setColorWrites(bool& current, bool on) {
    if (current == on) return;
    GLboolean v = on ? GL_TRUE : GL_FALSE;
    glColorMask(v, v, v, v);
    current = on;
}
constexpr int kMaxStencilLevel = 255;  // 8 stencil bits
constexpr uint32_t kMinIndexQuads = 4096;
constexpr Blend kPremultipliedBlend{kBlendOne, kBlendOneMinusSrcAlpha};

static_assert(sizeof(QuadVertex) == 20, "the vertex layout below assumes packed QuadVertex");
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer);
    if (!r->init(error)) return nullptr;
    return r;
}

bool GlRenderer::init(std::string& error) {
    // The other programs are built when a batch first needs one: the first frame builds only those it
    // draws with. This one shows that the driver builds programs at all.
    if (!buildProgram(ShaderKind::Faded, fadedSprite_, error, ColorInterpolation::PerQuad)) return false;
    setUniforms(fadedSprite_);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, r)));
    glBindVertexArray(0);
    emptyPlan_.build(emptyList_);
    if (logGlErrors("GlRenderer::init")) {
        error = "GL errors while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderer::setUniforms(const GlProgram& p) {
    glUseProgram(p.program);
    program_ = &p;
    glUniform4f(p.designToClip, 2 / DrawPlan::kDesignWidth, 2 / DrawPlan::kDesignHeight, -1, -1);
    glUniform1i(p.texture, 0);
}

const GlProgram& GlRenderer::built(GlProgram& p, ShaderKind kind, ColorInterpolation color) {
    if (p.program) return p;
    if (!p.refused) {
        std::string error;
        if (buildProgram(kind, p, error, color)) {
            setUniforms(p);
            return p;
        }
        logf(kEngineLogTag, "renderer: a program would not build (%s), drawn with the plain one", error.c_str());
        p.refused = true;
    }
    return fadedSprite_;
}

const GlProgram& GlRenderer::programFor(bool textured, const DrawStep& s) {
    constexpr ColorInterpolation perQuad = ColorInterpolation::PerQuad, smooth = ColorInterpolation::Smooth;
    if (!textured) {
        return s.cornerColors ? built(flat_, ShaderKind::Flat, smooth) : built(quadColorFlat_, ShaderKind::Flat, perQuad);
    }
    if (s.cornerColors) return built(sprite_, ShaderKind::Sprite, smooth);
    return s.tinted ? built(quadColorSprite_, ShaderKind::Sprite, perQuad) : fadedSprite_;
}

GlRenderer::~GlRenderer() {
    gridTargets_.clear();
    layerImage_.release();
    keptGrids_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    for (const GlProgram* p : {&sprite_, &stencil_, &flat_, &quadColorSprite_, &quadColorFlat_, &fadedSprite_})
        if (p->program) glDeleteProgram(p->program);
}

void GlRenderer::abandonContext() {
    textures_.abandon();
    frameMask_ = {};
    for (auto& t : gridTargets_) t->abandon();
    gridTargets_.clear();
    for (auto& k : keptGrids_) k.target->abandon();
    keptGrids_.clear();
    layerImage_.abandon();
    layerKept_.valid = false;
    vao_ = vbo_ = ibo_ = 0;
    indexQuads_ = 0;
    for (GlProgram* p : {&sprite_, &stencil_, &flat_, &quadColorSprite_, &quadColorFlat_, &fadedSprite_}) *p = {};
    program_ = nullptr;
}

void GlRenderer::beginFrame(int targetWidth, int targetHeight) {
    startFrame(targetWidth, targetHeight);
    retained_.valid = false;
    stats_.redrawnPixels = uint64_t(targetWidth_) * uint64_t(targetHeight_);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | maskClearBits(false));
}

GLbitfield GlRenderer::maskClearBits(bool scissored) {
    // Depth is never tested. The stencil is 0 wherever no clip has drawn since a whole clear, and
    // an offscreen target keeps it so; clearing it anyway costs the rasteriser a pass over the screen.
    MaskState& m = frameMask_;
    bool clean = frameTarget_ != 0 && m.clean && m.target == frameTarget_ && m.width == targetWidth_ &&
                 m.height == targetHeight_;
    if (clean) return 0;
    if (!scissored) m = {true, frameTarget_, targetWidth_, targetHeight_};
    return GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
}

void GlRenderer::drawRetainedFrame(const GlContext& context, std::initializer_list<const DrawList*> lists) {
    context.bindTarget();
    drawRetainedFrame(context.targetWidth(), context.targetHeight(), lists);
}

void GlRenderer::drawRetainedFrame(int targetWidth, int targetHeight, std::initializer_list<const DrawList*> lists) {
    startFrame(targetWidth, targetHeight);
    // One plan per list, two for the first list with a layer mark: the plans before its upper layer
    // go into the kept image.
    size_t n = 0, under = 0;
    for (const DrawList* l : lists) {
        const DrawList& list = l ? *l : emptyList_;
        size_t mark = under == 0 ? list.layerStart() : DrawList::kNoLayer;
        if (plans_.size() < n + 2) plans_.resize(n + 2);
        if (mark == DrawList::kNoLayer) {
            plans_[n++].build(list);
            continue;
        }
        plans_[n++].build(list, 0, mark);
        under = n;
        plans_[n++].build(list, mark, list.commands().size());
    }
    plans_.resize(n);
    if (under > 0 && drawLayers(under)) return;

    Damage damage;
    if (retained_.layered) leaveLayers(damage);
    compareAndKeep(retained_, 0, n, damage);
    if (!damage.empty()) redrawBoxes(pixelBoxes(damage), 0, n, nullptr, stats_.redrawnPixels);
    logGlErrors("GlRenderer::drawRetainedFrame");
}

void GlRenderer::compareAndKeep(Retained& r, size_t first, size_t end, Damage& damage) {
    damage.full = damage.full || !r.valid || r.width != targetWidth_ || r.height != targetHeight_ ||
                  r.destroyedTextures != textures_.destroyedCount() || r.records.size() != end - first;
    for (size_t i = first; i < end && !damage.full; ++i) addPlanDamage(r.records[i - first], plans_[i], damage);
    r.valid = true;
    r.layered = false;
    r.width = targetWidth_;
    r.height = targetHeight_;
    r.destroyedTextures = textures_.destroyedCount();
    r.records.resize(end - first);
    for (size_t i = first; i < end; ++i) r.records[i - first].take(plans_[i]);
}

std::vector<GlRenderer::Scissor> GlRenderer::pixelBoxes(const Damage& damage) const {
    std::vector<Scissor> boxes;
    if (damage.full) {
        boxes.push_back({false, 0, 0, targetWidth_, targetHeight_});
        return boxes;
    }
    // Whole pixels around each changed box, and one more for the edges' rounding.
    float kx = float(targetWidth_) / DrawPlan::kDesignWidth, ky = float(targetHeight_) / DrawPlan::kDesignHeight;
    for (const Damage::Box& d : damage.boxes) {
        int x0 = std::clamp(int(std::floor(d.x0 * kx)) - 1, 0, targetWidth_);
        int y0 = std::clamp(int(std::floor(d.y0 * ky)) - 1, 0, targetHeight_);
        int x1 = std::clamp(int(std::ceil(d.x1 * kx)) + 1, x0, targetWidth_);
        int y1 = std::clamp(int(std::ceil(d.y1 * ky)) + 1, y0, targetHeight_);
        if (x1 > x0 && y1 > y0) boxes.push_back({true, x0, y0, x1 - x0, y1 - y0});  // else off the target
    }
    // Every box is one more pass through the rasteriser over each batch that reaches it: where the
    // boxes cover most of the screen anyway (sprites changing everywhere), one whole pass is cheaper.
    if (boxes.size() > 1) {
        uint64_t covered = 0;
        for (const Scissor& b : boxes) covered += uint64_t(b.w) * uint64_t(b.h);
        if (double(covered) >= Damage::kWholeShare * double(targetWidth_) * double(targetHeight_)) {
            boxes.assign(1, {false, 0, 0, targetWidth_, targetHeight_});
        }
    }
    return boxes;
}

void GlRenderer::redrawBoxes(const std::vector<Scissor>& boxes, size_t first, size_t end, const GlFramebuffer* under,
                             uint64_t& pixels) {
    // Grids of the kept image have the first kept grid images.
    size_t gridBase = 0;
    if (under) {
        for (size_t p = 0; p < first; ++p) gridBase += topGrids(plans_[p].steps());
    }
    // Where an opaque image covers a box, what lies under it is not drawn.
    float kx = float(targetWidth_) / DrawPlan::kDesignWidth, ky = float(targetHeight_) / DrawPlan::kDesignHeight;
    covered_.clear();
    for (const Scissor& b : boxes) coverBox(plans_, first, end, {b.x, b.y, b.w, b.h}, kx, ky, covered_);
    // Boxes redraw only the batches that reach into them (a whole pass draws every batch anyway).
    auto part = [this](const CoveredBox& c) { return c.box.w < targetWidth_ || c.box.h < targetHeight_; };
    bool scissored = std::any_of(covered_.begin(), covered_.end(), part);
    planBounds_.resize(plans_.size());
    for (size_t p = first; p < end && scissored; ++p) stepBounds(plans_[p], planBounds_[p]);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    for (const CoveredBox& c : covered_) {
        Scissor box{part(c), c.box.x, c.box.y, c.box.w, c.box.h};
        bool hidden = c.plan > first || c.step > 0;  // what lies under the covering image is not needed
        if (under && !hidden) {
            // A plain copy of the image under the upper layer; outside the scissor, so that the driver
            // may copy memory. The mask is cleared as for any frame.
            setColorWrites(colorWrites_, true);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, under->framebuffer());
            glBlitFramebuffer(box.x, box.y, box.x + box.w, box.y + box.h, box.x, box.y, box.x + box.w, box.y + box.h,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_);
        }
        frameScissor_ = box;
        if (box.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, box.w, box.h);
        }
        pixels += uint64_t(box.w) * uint64_t(box.h);
        if (hidden) stats_.coveredPixels += uint64_t(box.w) * uint64_t(box.h);
        GLbitfield clear = (under && !hidden ? 0 : GL_COLOR_BUFFER_BIT) | maskClearBits(box.on);
        if (clear) glClear(clear);
        topGrid_ = gridBase;
        for (size_t p = first; p < end; ++p) {
            // Plans before the covering one draw nothing here (their grids still count, for the kept images).
            size_t from = p < c.plan ? plans_[p].steps().size() : p == c.plan ? c.step : 0;
            if (from < plans_[p].steps().size()) upload(plans_[p]);
            execute(plans_[p], box.on ? &planBounds_[p] : nullptr, from);
        }
        if (box.on) glDisable(GL_SCISSOR_TEST);
    }
    frameScissor_.on = false;
}

bool GlRenderer::drawLayers(size_t under) {
    bool fresh = !layerImage_.framebuffer() || layerImage_.width() != targetWidth_ ||
                 layerImage_.height() != targetHeight_;
    if (!layerImage_.ensure(targetWidth_, targetHeight_)) {
        if (!layerRefused_) logLine(kEngineLogTag, "renderer: no image for the lower layer, whole frames drawn");
        layerRefused_ = true;
        layerKept_.valid = false;
        return false;
    }
    texture_ = 0;  // making the image may have bound another texture behind the cache's back
    if (fresh) {
        // New storage may take an old name: its mask is not known to be clear.
        frameMask_ = {};
        layerKept_.valid = false;
    }
    if (!layerKept_.valid && !retained_.layered) seedLowerLayer(under);
    Damage lower;
    compareAndKeep(layerKept_, 0, under, lower);
    // The target shows the image wherever it changed, under whatever lies over it.
    Damage upper = lower;
    upper.full = upper.full || !retained_.layered;
    compareAndKeep(retained_, under, plans_.size(), upper);
    retained_.layered = true;
    if (!lower.empty()) {
        GLuint target = frameTarget_;
        layerImage_.bind();
        frameTarget_ = layerImage_.framebuffer();
        redrawBoxes(pixelBoxes(lower), 0, under, nullptr, stats_.lowerLayerPixels);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        frameTarget_ = target;
    }
    if (!upper.empty()) redrawBoxes(pixelBoxes(upper), under, plans_.size(), &layerImage_, stats_.redrawnPixels);
    logGlErrors("GlRenderer::drawRetainedFrame");
    return true;
}

void GlRenderer::seedLowerLayer(size_t under) {
    // The target shows the lower lists already when nothing was drawn over them (no banner): the
    // first frame of a transition then copies them instead of drawing the whole scene again.
    const Retained& r = retained_;
    if (!r.valid || r.width != targetWidth_ || r.height != targetHeight_ ||
        r.destroyedTextures != textures_.destroyedCount() || r.records.size() < under) {
        return;
    }
    for (size_t i = under; i < r.records.size(); ++i)
        if (!r.records[i].steps.empty()) return;
    setColorWrites(colorWrites_, true);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layerImage_.framebuffer());
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    layerKept_.valid = true;
    layerKept_.width = targetWidth_;
    layerKept_.height = targetHeight_;
    layerKept_.destroyedTextures = r.destroyedTextures;
    layerKept_.records.assign(r.records.begin(), r.records.begin() + long(under));
}

void GlRenderer::leaveLayers(Damage& damage) {
    // The target holds the lower lists and then the upper ones; without the upper layer (the first
    // upper list) it is the plain frame of the lists, once the area that layer drew is drawn again.
    Retained& r = retained_;
    if (r.valid && layerKept_.valid && !r.records.empty()) {
        addPlanDamage(r.records.front(), emptyPlan_, damage);
        std::vector<PlanRecord> records = layerKept_.records;
        records.insert(records.end(), std::make_move_iterator(r.records.begin() + 1),
                       std::make_move_iterator(r.records.end()));
        r.records = std::move(records);
    } else {
        damage.full = true;
    }
    r.layered = false;
    // Its memory is not kept for the next transition.
    layerImage_.release();
    layerKept_.valid = false;
}

void GlRenderer::startFrame(int targetWidth, int targetHeight) {
    textures_.collectGarbage();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    frameTarget_ = GLuint(bound);
    targetWidth_ = std::max(targetWidth, 1);
    targetHeight_ = std::max(targetHeight, 1);
    stats_ = {};
    clips_.clear();
    grids_.clear();
    level_ = 0;

    glViewport(0, 0, targetWidth_, targetHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // flipped and mirrored quads turn the other way
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // The stencil is tested only inside clips: elsewhere it is 0 everywhere and every test would pass.
    glDisable(GL_STENCIL_TEST);
    stencilTest_ = false;
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    colorWrites_ = true;
    frameScissor_.on = false;
    program_ = nullptr;
    topGrid_ = 0;
    texture_ = 0;
    blend_ = Blend{0, 0};  // nothing sets it: forces the first setBlend
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::beginFrame(const GlContext& context) {
    context.bindTarget();
    beginFrame(context.targetWidth(), context.targetHeight());
}

void GlRenderer::draw(const DrawList& list) {
    if (targetWidth_ == 0) {
        logLine(kEngineLogTag, "renderer: draw before beginFrame ignored");
        return;
    }
    retained_.valid = false;  // the target now holds more than the last retained frame
    plan_.build(list);
    upload(plan_);
    execute(plan_);
    logGlErrors("GlRenderer::draw");
}

void GlRenderer::drawHitBoxes(const std::vector<Rect>& boxes, Color4F color) {
    if (targetWidth_ == 0) return;
    // The line width is in target pixels, whatever the stretch.
    float lw = kHitBoxLinePixels * DrawPlan::kDesignWidth / float(targetWidth_);
    float lh = kHitBoxLinePixels * DrawPlan::kDesignHeight / float(targetHeight_);
    overlay_.clear();
    const Rect fullUv(0, 0, 1, 1);
    for (const Rect& b : boxes) {
        float w = b.size.width, h = b.size.height;
        if (!(w >= 0) || !(h >= 0)) continue;  // negative or NaN
        float x0 = b.minX(), y0 = b.minY();
        float ew = std::min(lw, w), eh = std::min(lh, h);
        for (const Rect& edge : {Rect(x0, y0, w, eh), Rect(x0, y0 + h - eh, w, eh), Rect(x0, y0, ew, h),
                                 Rect(x0 + w - ew, y0, ew, h)}) {
            overlay_.addQuad(nullptr, Affine::identity(), edge, fullUv, color, Blend{}, 0);
        }
    }
    draw(overlay_);
}

void GlRenderer::upload(const DrawPlan& plan) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& stream = plan.stream();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream.size() * sizeof(QuadVertex)), stream.data(), GL_STREAM_DRAW);
    uint32_t quads = plan.quadCount();
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max({quads, indexQuads_ * 2, kMinIndexQuads});
    std::vector<uint32_t> indices(size_t(indexQuads_) * 6);
    for (uint32_t q = 0; q < indexQuads_; ++q) {
        // Vertices come bl, br, tl, tr.
        uint32_t v = q * 4, *i = &indices[size_t(q) * 6];
        i[0] = v; i[1] = v + 1; i[2] = v + 2;
        i[3] = v + 2; i[4] = v + 1; i[5] = v + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
}

void GlRenderer::drawQuads(uint32_t firstQuad, uint32_t count) {
    if (count == 0) return;
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(firstQuad) * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
}

void GlRenderer::useProgram(const GlProgram& p) {
    if (program_ == &p) return;
    glUseProgram(p.program);
    program_ = &p;
}

void GlRenderer::bindTexture(GLuint name) {
    if (texture_ == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    texture_ = name;
}

void GlRenderer::setBlend(Blend b) {
    if (blend_ == b) return;
    // Colour by the command's factors; alpha always "over", so an offscreen image ends up with
    // premultiplied colour and true coverage.
    glBlendFuncSeparate(b.src, b.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blend_ = b;
}

void GlRenderer::stepBounds(const DrawPlan& plan, std::vector<Rect>& bounds) {
    const auto& steps = plan.steps();
    const auto& stream = plan.stream();
    bounds.resize(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const DrawStep& s = steps[i];
        size_t v = size_t(s.firstQuad) * 4, end = v + size_t(s.quadCount) * 4;
        if (s.quadCount == 0 || end > stream.size()) {
            bounds[i] = Rect(0, 0, DrawPlan::kDesignWidth, DrawPlan::kDesignHeight);  // drawn whatever the box
            continue;
        }
        Vec2 lo = stream[v].pos, hi = lo;
        for (; v < end; ++v) {
            lo = Vec2(std::min(lo.x, stream[v].pos.x), std::min(lo.y, stream[v].pos.y));
            hi = Vec2(std::max(hi.x, stream[v].pos.x), std::max(hi.y, stream[v].pos.y));
        }
        bounds[i] = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
}

void GlRenderer::execute(const DrawPlan& plan, const std::vector<Rect>* bounds, size_t from) {
    glBindVertexArray(vao_);
    const auto& steps = plan.steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const DrawStep& s = steps[i];
        if (i < from) {
            // Hidden here; `from` lies outside every group, so a group before it ends before it.
            if (s.kind == DrawStep::Kind::GridBegin && grids_.empty()) {
                ++topGrid_;
                i = groupEnd(steps, i);
            }
            continue;
        }
        bool quads = s.kind == DrawStep::Kind::Quads || s.kind == DrawStep::Kind::StencilQuads;
        if (quads && bounds && grids_.empty() && outsideScissor((*bounds)[i])) continue;  // nothing of it in the box
        if (s.kind == DrawStep::Kind::GridBegin && grids_.empty() && outsideScissor(s.shown)) {
            // Its waved image shows nowhere in the area being redrawn: no offscreen pass for it.
            ++topGrid_;
            i = groupEnd(steps, i);
            continue;
        }
        switch (s.kind) {
            case DrawStep::Kind::Quads:
                useProgram(programFor(s.texture != nullptr, s));
                if (s.texture) bindTexture(textures_.lookup(s.texture));
                setBlend(s.blend);
                drawQuads(s.firstQuad, s.quadCount);
                ++stats_.quadBatches;
                stats_.quads += s.quadCount;
                break;
            case DrawStep::Kind::StencilQuads:
                if (clips_.empty() || !clips_.back().applied) break;
                // t >= 1: the whole drawn area counts, no fragment is dropped.
                if (s.alphaThreshold >= 1) {
                    useProgram(programFor(true, s));
                } else {
                    const GlProgram& p = built(stencil_, ShaderKind::Stencil, ColorInterpolation::Smooth);
                    useProgram(p);
                    glUniform1f(p.alphaThreshold, s.alphaThreshold);
                }
                bindTexture(textures_.lookup(s.texture));
                drawQuads(s.firstQuad, s.quadCount);
                ++stats_.quadBatches;
                stats_.quads += s.quadCount;
                break;
            case DrawStep::Kind::ClipBegin:
                beginClip(s);
                break;
            case DrawStep::Kind::ClipContent:
                if (!clips_.empty() && clips_.back().applied) {
                    ++level_;
                    setColorWrites(colorWrites_, true);
                    glStencilFunc(GL_EQUAL, level_, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                }
                break;
            case DrawStep::Kind::ClipEnd:
                endClip();
                break;
            case DrawStep::Kind::GridBegin:
                // A kept image goes straight to its mesh.
                if (!beginGrid(plan, i)) i = groupEnd(steps, i) - 1;
                break;
            case DrawStep::Kind::GridEnd:
                endGrid(s);
                break;
        }
    }
}

bool GlRenderer::outsideScissor(const Rect& r) const {
    if (!frameScissor_.on) return false;
    float kx = float(targetWidth_) / DrawPlan::kDesignWidth, ky = float(targetHeight_) / DrawPlan::kDesignHeight;
    return r.maxX() * kx < float(frameScissor_.x) || r.minX() * kx > float(frameScissor_.x + frameScissor_.w) ||
           r.maxY() * ky < float(frameScissor_.y) || r.minY() * ky > float(frameScissor_.y + frameScissor_.h);
}

// Masks are stencil levels: visible drawing passes where the stencil equals level_. A clip raises the
// pixels it lets through (inside the parent's mask) to level_ + 1 and lowers them again at its end,
// so nesting combines masks and every clip leaves the stencil as it found it.
void GlRenderer::beginClip(const DrawStep& s) {
    if (level_ >= kMaxStencilLevel) {
        logLine(kEngineLogTag, "renderer: clipping nested too deep, drawn unclipped");
        clips_.push_back({false});
        return;
    }
    clips_.push_back({true});
    // A grid drawn flat draws into the frame target too.
    if (std::none_of(grids_.begin(), grids_.end(), [](const Grid& g) { return g.applied; })) frameMask_.clean = false;
    setStencilTest(true);
    setColorWrites(colorWrites_, false);
    glStencilFunc(GL_EQUAL, level_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    if (s.inverted) {
        // Everything inside the parent's mask first, then the stencil's shape taken out again.
        useProgram(fadedSprite_);  // the white cover quad
        bindTexture(textures_.lookup(nullptr));
        drawQuads(DrawPlan::kCoverQuad, 1);
        glStencilFunc(GL_EQUAL, level_ + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    }
}

void GlRenderer::endClip() {
    if (clips_.empty()) return;
    bool applied = clips_.back().applied;
    clips_.pop_back();
    if (!applied) return;
    setColorWrites(colorWrites_, false);
    glStencilFunc(GL_EQUAL, level_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    useProgram(fadedSprite_);  // the white cover quad
    bindTexture(textures_.lookup(nullptr));
    drawQuads(DrawPlan::kCoverQuad, 1);
    --level_;
    setColorWrites(colorWrites_, true);
    glStencilFunc(GL_EQUAL, level_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    setStencilTest(level_ > 0);
}

void GlRenderer::setStencilTest(bool on) {
    if (stencilTest_ == on) return;
    if (on) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    stencilTest_ = on;
}

bool GlRenderer::sameGridContent(const KeptGrid& k, const DrawPlan& plan, size_t first, size_t end) const {
    if (!k.valid || k.width != targetWidth_ || k.height != targetHeight_ ||
        k.destroyedTextures != textures_.destroyedCount() || k.steps.size() != end - first) {
        return false;
    }
    const auto& steps = plan.steps();
    const QuadVertex* q = k.quads.data();
    for (size_t i = first; i < end; ++i) {
        const DrawStep &a = k.steps[i - first], &b = steps[i];
        uint64_t version = b.texture ? b.texture->version() : 0;
        if (a.kind != b.kind || a.texture != b.texture || k.versions[i - first] != version || !(a.blend == b.blend) ||
            a.alphaThreshold != b.alphaThreshold || a.inverted != b.inverted || !(a.region == b.region) ||
            a.quadCount != b.quadCount) {
            return false;
        }
        size_t n = size_t(b.quadCount) * 4;
        if (std::memcmp(q, plan.stream().data() + size_t(b.firstQuad) * 4, n * sizeof(QuadVertex)) != 0) return false;
        q += n;
    }
    return true;
}

void GlRenderer::keepGridContent(KeptGrid& k, const DrawPlan& plan, size_t first, size_t end) {
    k.valid = true;
    k.width = targetWidth_;
    k.height = targetHeight_;
    k.destroyedTextures = textures_.destroyedCount();
    k.steps.assign(plan.steps().begin() + long(first), plan.steps().begin() + long(end));
    k.versions.clear();
    k.quads.clear();
    for (const DrawStep& s : k.steps) {
        k.versions.push_back(s.texture ? s.texture->version() : 0);
        const QuadVertex* v = plan.stream().data() + size_t(s.firstQuad) * 4;
        k.quads.insert(k.quads.end(), v, v + size_t(s.quadCount) * 4);
    }
}

bool GlRenderer::beginGrid(const DrawPlan& plan, size_t step) {
    const DrawStep& s = plan.steps()[step];
    size_t depth = grids_.size();
    KeptGrid* kept = nullptr;
    GlFramebuffer* target = nullptr;
    if (depth == 0) {
        if (keptGrids_.size() <= topGrid_) keptGrids_.resize(topGrid_ + 1);
        kept = &keptGrids_[topGrid_++];
        target = kept->target.get();
    } else {
        if (gridTargets_.size() < depth) gridTargets_.resize(depth);
        if (!gridTargets_[depth - 1]) gridTargets_[depth - 1] = std::make_unique<GlFramebuffer>();
        target = gridTargets_[depth - 1].get();
    }
    size_t end = groupEnd(plan.steps(), step);  // the GridEnd
    if (kept && sameGridContent(*kept, plan, step, end)) {
        grids_.push_back({true, level_, target});
        ++stats_.gridReuses;
        return false;
    }
    // Same size as the frame's target, so the design-to-clip mapping and the pixels match 1:1.
    bool ready = target->ensure(targetWidth_, targetHeight_);
    texture_ = 0;  // making the image may have bound another texture behind the cache's back
    if (!ready) {
        if (kept) kept->valid = false;
        grids_.push_back({false, level_, nullptr});
        return true;
    }
    if (kept) keepGridContent(*kept, plan, step, end);
    grids_.push_back({true, level_, target});
    target->bind();
    setColorWrites(colorWrites_, true);
    // Only the area the mesh samples is cleared: the content lies inside it, the rest is never read.
    float kx = float(targetWidth_) / DrawPlan::kDesignWidth, ky = float(targetHeight_) / DrawPlan::kDesignHeight;
    int x0 = std::clamp(int(std::floor(s.region.minX() * kx)), 0, targetWidth_);
    int y0 = std::clamp(int(std::floor(s.region.minY() * ky)), 0, targetHeight_);
    int x1 = std::clamp(int(std::ceil(s.region.maxX() * kx)), x0, targetWidth_);
    int y1 = std::clamp(int(std::ceil(s.region.maxY() * ky)), y0, targetHeight_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    glDisable(GL_SCISSOR_TEST);
    level_ = 0;
    setStencilTest(false);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    ++stats_.gridPasses;
    return true;
}

void GlRenderer::endGrid(const DrawStep& s) {
    if (grids_.empty()) return;
    Grid g = grids_.back();
    grids_.pop_back();
    if (!g.applied) return;  // its content went straight to the parent target
    size_t depth = grids_.size();
    glBindFramebuffer(GL_FRAMEBUFFER, depth == 0 ? frameTarget_ : grids_.back().target->framebuffer());
    if (depth == 0 && frameScissor_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(frameScissor_.x, frameScissor_.y, frameScissor_.w, frameScissor_.h);
    }
    level_ = g.savedLevel;
    setStencilTest(level_ > 0);
    setColorWrites(colorWrites_, true);
    glStencilFunc(GL_EQUAL, level_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    useProgram(programFor(true, s));
    bindTexture(g.target->colorTexture());
    setBlend(kPremultipliedBlend);
    drawQuads(s.firstQuad, s.quadCount);
}

}  // namespace eng
