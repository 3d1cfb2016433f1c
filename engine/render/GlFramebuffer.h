#pragma once
// An offscreen target: an RGBA8 colour texture (RGB8 when opaque) with a depth 24 / stencil 8 buffer.
// The headless frame and every grid effect draw into one.
#include <string>

#include "engine/render/Gl.h"

namespace eng {

enum class TargetAlpha {
    Kept,    // the image's own coverage, for images drawn over something else (grid effects)
    Opaque,  // none: a frame is opaque everywhere, and a software rasteriser then blends three channels
};

class GlFramebuffer {
public:
    explicit GlFramebuffer(TargetAlpha alpha = TargetAlpha::Kept) : alpha_(alpha) {}
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)creates the storage when the size changes. False (and a log line) when GL refuses it.
    bool ensure(int width, int height);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Frees the GL objects (needs the context current).
    void release();
    // The context these objects lived in is gone (they went with it): forgets them without a GL call.
    void abandon() { fbo_ = color_ = depthStencil_ = 0; width_ = height_ = 0; }

private:
    TargetAlpha alpha_;
    GLuint fbo_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
