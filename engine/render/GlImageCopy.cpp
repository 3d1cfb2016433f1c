/*
 * Copies an image to a framebuffer by drawing one triangle, with a blit as the fallback. copy()
 * calls build() on first use and remembers a failure, so a failed link is not tried again each
 * frame until abandon() clears it. The drawing path leaves its viewport, program and disabled
 * tests set.
 */
#include "engine/render/GlImageCopy.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"

namespace eng {
namespace {
// One triangle over the whole target; each fragment fetches its own texel, so nothing is filtered.
constexpr const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kFragmentHeader = "#version 300 es\nprecision highp float;\n";
// Fragment centres lie at halves, so truncation picks the matching texel: (10.5, 3.5) reads (10,
// 3).
constexpr const char* kFragment = R"(
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0);
}
)";
}  // namespace

GlImageCopy::~GlImageCopy() { release(); }

void GlImageCopy::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = 0;
}

bool GlImageCopy::build() {
    std::string error;
    program_ = linkProgram(kVertex, (std::string(kFragmentHeader) + kSamplerPrecision + kFragment).c_str(), error);
    if (!program_) {
        logLine(kEngineLogTag, "frame copy program failed, copying by blit: " + error);
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uImage"), 0);
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlImageCopy::copy(GLuint image, GLuint imageFramebuffer, GLuint target, int width, int height) {
    if (!program_ && !failed_) failed_ = !build();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (failed_) {
        // Moves only the read side to the image; the target stays the draw side.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, imageFramebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
    glViewport(0, 0, width, height);
    // State left by earlier drawing would spoil the copy: a scissor would cut it, blending could
    // mix in old pixels.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    // Vertex ids 0, 1, 2 give corners (-1,-1), (3,-1), (-1,3), which cover the whole clip square
    // without any vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace eng
