/*
 * Makes and frees the GL storage of one offscreen target: a colour texture that can be sampled
 * later and a depth/stencil renderbuffer, both attached to one framebuffer. ensure() rebuilds all
 * three together when the size changes, so earlier pixels are lost. The size is stored only once
 * the framebuffer proves complete. Freeing needs the context current, unless abandon() has zeroed
 * the names first.
 */
#include "engine/render/GlFramebuffer.h"

#include "engine/core/Log.h"

namespace eng {

GlFramebuffer::~GlFramebuffer() { release(); }

void GlFramebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    fbo_ = color_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

bool GlFramebuffer::ensure(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Refused before release(), so a bad size leaves the existing target and its pixels as they
    // were.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        logf(kEngineLogTag, "offscreen target %dx%d refused (limit %d)", width, height, int(maxSize));
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    release();
    glGenTextures(1, &color_);
    // This binding is not put back: a caller that caches the bound texture must forget it.
    glBindTexture(GL_TEXTURE_2D, color_);
    if (alpha_ == TargetAlpha::Opaque) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The texture has a single level; the default mipmapping filter would leave it incomplete for
    // sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Done before the status is acted on, so a failure restores the binding too.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logf(kEngineLogTag, "offscreen target %dx%d incomplete (0x%04x)", width, height, unsigned(status));
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return !logGlErrors("GlFramebuffer::ensure");
}

}  // namespace eng
