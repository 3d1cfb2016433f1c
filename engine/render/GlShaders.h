#pragma once
// The renderer's GLSL ES 3.00 programs (the same sources serve Android). Every program maps design
// points to clip space with one uniform and multiplies the texture (white when untextured) by the
// vertex colour.
#include <string>

#include "engine/render/Gl.h"

namespace eng {

struct GlProgram {
    GLuint program = 0;
    GLint designToClip = -1;    // vec4: scale xy, offset zw
    GLint texture = -1;         // sampler unit
    GLint alphaThreshold = -1;  // stencil program only
    bool refused = false;       // would not build: not tried again
};

enum class ShaderKind {
    Sprite,   // colour = texture * vertex colour
    Stencil,  // the same, discarding fragments whose alpha is at or below the threshold
    Flat,     // colour = vertex colour (untextured quads)
    Faded,    // colour = texture * vertex alpha, for quads whose colour is white
};

enum class ColorInterpolation {
    Smooth,   // blended across each quad from its corners' colours
    PerQuad,  // one corner's colour over the whole quad: for quads whose corners share one colour
};

// Every fragment program's sampler precision. The default there is lowp, and Mesa then narrows each
// texel it returns and widens it again: 5-7 % of its software rasteriser's time on sprites, for
// texels that are 8 bits a channel anyway.
inline constexpr const char kSamplerPrecision[] = "precision highp sampler2D;\n";

// Compiles and links; false with `error` holding the driver's log.
bool buildProgram(ShaderKind kind, GlProgram& out, std::string& error,
                  ColorInterpolation color = ColorInterpolation::Smooth);
// The same for any pair of sources: the program, or 0 with `error` set.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace eng
