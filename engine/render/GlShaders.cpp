#include "engine/render/GlShaders.h"

#include <vector>

namespace eng {
namespace {
// Each source follows a header that gives the version and how the colour is interpolated.
const char* kSmoothHeader = "#version 300 es\n#define COLOR_INTERPOLATION smooth\n";
// A software rasteriser interpolates every input component at every fragment; one colour per
// quad is taken from one corner instead, and comes out the same wherever all four corners agree.
const char* kPerQuadHeader = "#version 300 es\n#define COLOR_INTERPOLATION flat\n";

const char* kFloatPrecision = "precision mediump float;\n";

const char* kVertexSource = R"(
uniform vec4 uDesignToClip;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
COLOR_INTERPOLATION out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uDesignToClip.xy + uDesignToClip.zw, 0.0, 1.0);
}
)";

const char* kSpriteFragmentSource = R"(
uniform sampler2D uTexture;
in vec2 vUv;
COLOR_INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// White quads (only their opacity set): one channel to multiply instead of four.
const char* kFadedFragmentSource = R"(
uniform sampler2D uTexture;
in vec2 vUv;
COLOR_INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vec4(1.0, 1.0, 1.0, vColor.a);
}
)";

// Untextured quads: the white texel the sprite program would sample changes nothing, and sampling it
// is most of a software rasteriser's work for a full-screen veil.
const char* kFlatFragmentSource = R"(
in vec2 vUv;
COLOR_INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// A separate program, so that the common one has no discard (tile GPUs pay for it).
const char* kStencilFragmentSource = R"(
uniform sampler2D uTexture;
uniform float uAlphaThreshold;
in vec2 vUv;
COLOR_INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= uAlphaThreshold) discard;
    fragColor = c;
}
)";

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool buildProgram(ShaderKind kind, GlProgram& out, std::string& error, ColorInterpolation color) {
    const char* fragment = kind == ShaderKind::Sprite  ? kSpriteFragmentSource
                           : kind == ShaderKind::Flat  ? kFlatFragmentSource
                           : kind == ShaderKind::Faded ? kFadedFragmentSource
                                                       : kStencilFragmentSource;
    std::string header = color == ColorInterpolation::PerQuad ? kPerQuadHeader : kSmoothHeader;
    GLuint program =
        linkProgram((header + kVertexSource).c_str(), (header + kFloatPrecision + kSamplerPrecision + fragment).c_str(), error);
    if (!program) return false;
    out.program = program;
    out.designToClip = glGetUniformLocation(program, "uDesignToClip");
    out.texture = glGetUniformLocation(program, "uTexture");
    out.alphaThreshold = glGetUniformLocation(program, "uAlphaThreshold");
    return true;
}

}  // namespace eng
