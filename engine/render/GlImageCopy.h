#pragma once
// Copies a kept frame image onto the framebuffer that shows it, pixel for pixel, by drawing it with a
// tiny program of its own. On Mesa's software rasteriser the first glBlitFramebuffer of a process
// costs 40-60 ms (its blitter builds its shaders afresh each run), all of it on the way to the
// first frame; a program of our own is compiled once and kept in the driver's shader cache.
#include <string>

#include "engine/render/Gl.h"

namespace eng {

class GlImageCopy {
public:
    GlImageCopy() = default;
    ~GlImageCopy();
    GlImageCopy(const GlImageCopy&) = delete;
    GlImageCopy& operator=(const GlImageCopy&) = delete;

    // Draws the lower-left width x height texels of `image` into the same pixels of framebuffer
    // `target`, which stays bound. Builds the program on first use; when it cannot (a log line
    // says why) it copies with glBlitFramebuffer from `imageFramebuffer` instead.
    void copy(GLuint image, GLuint imageFramebuffer, GLuint target, int width, int height);
    // Frees the program (needs the context current).
    void release();
    // The context is gone with the program: forgets it without a GL call.
    void abandon() { program_ = vao_ = 0; failed_ = false; }

private:
    bool build();

    GLuint program_ = 0, vao_ = 0;
    bool failed_ = false;
};

}  // namespace eng
