// The sprite workload drawn the plainest way OpenGL ES allows, as the practical limit for an engine:
// N sprites of one 32 x 32 image, each moving, growing, turning and fading over a second and back over
// the next, for ever. The tween runs on the CPU; each frame uploads one record per sprite and draws
// them all in one instanced call into a 768 x 1024 offscreen image, then waits with glFinish.
// No engine code: SDL only makes the context. Reads PEER_SPRITES and PEER_FRAMES as the peers do;
// prints "raw sprites=N update_ns_per_sprite=X frame_ms=Y". With a file argument it also writes the
// last frame as a PNG, to see that it draws what the others draw.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {
constexpr int kWidth = 768, kHeight = 1024, kImage = 32, kWarmFrames = 30;
constexpr float kPi = 3.14159265358979f;

// Each corner is shifted to -0.5..0.5, so the image turns and grows about its centre. uToClip is 2
// / size: a point at x = 384 of 768 becomes 384 * 2 / 768 - 1 = 0, the middle of clip space.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;   // the unit quad, 0..1
layout(location = 1) in vec4 aAxes;     // the image's x and y axes in points (rotation and scale)
layout(location = 2) in vec3 aCentre;   // centre in points, then alpha
uniform vec2 uToClip;
out vec2 vUv;
out float vAlpha;
void main() {
    vec2 p = aCentre.xy + (aCorner.x - 0.5) * aAxes.xy + (aCorner.y - 0.5) * aAxes.zw;
    gl_Position = vec4(p * uToClip - 1.0, 0.0, 1.0);
    vUv = aCorner;
    vAlpha = aCentre.z;
}
)";

// Only alpha is scaled by the fade. Colour stays unmultiplied, which is what the GL_SRC_ALPHA
// blend set in main expects.
const char* kFragment = R"(#version 300 es
precision mediump float;
precision highp sampler2D;  // a lowp sampler costs Mesa a narrowing and widening of every texel
uniform sampler2D uImage;
in vec2 vUv;
in float vAlpha;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv) * vec4(1.0, 1.0, 1.0, vAlpha);
}
)";

// The start position, the drift and turn (radians) reached at the tween's far end, and the time t
// within the two-second cycle.
struct Sprite {
    float x0, y0, dx, dy, turn, t;
};

// Uploaded as raw bytes, so the order of the fields must match the attribute pointers in main:
// four floats for location 1, then three from offset 16 for location 2, with a stride of 28 bytes.
struct Instance {
    float ax, ay, bx, by;
    float x, y, alpha;
};

// An unset variable, text that is no number, zero and negative values all give the fallback, so
// the counts used as divisors later are at least 1.
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

// Needs a current context. A compile error prints the log and ends the process, so callers get a
// usable shader without checking.
GLuint shader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "raw_sprites: shader: %s\n", log);
        std::exit(1);
    }
    return s;
}

// The same ball as every peer's: a disc in a colour ramp, clear outside.
std::vector<uint8_t> ball() {
    std::vector<uint8_t> px(size_t(kImage) * kImage * 4);
    for (int y = 0; y < kImage; ++y) {
        for (int x = 0; x < kImage; ++x) {
            uint8_t* p = &px[(size_t(y) * kImage + x) * 4];
            // Measured from the pixel's centre, as a fraction of the image: column 0 gives 0.5 /
            // 32 - 0.5 = -0.484, and column 31 gives +0.484, so the disc is symmetric.
            float dx = (x + 0.5f) / kImage - 0.5f, dy = (y + 0.5f) / kImage - 0.5f;
            // Both ramps stay within a byte: red runs from 120 to 244, green from 240 down to 116.
            p[0] = uint8_t(120 + 4 * x);
            p[1] = uint8_t(240 - 4 * y);
            p[2] = 90;
            p[3] = dx * dx + dy * dy < 0.25f ? 255 : 0;
        }
    }
    return px;
}

// Reads whichever framebuffer is bound, so it must run while the offscreen target still is. False
// if the surface can't be made or the file can't be written.
bool savePng(const char* path) {
    std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // SDL names packed formats from the high byte down, so on a little-endian machine ABGR8888
    // lies in memory as R, G, B, A, the order glReadPixels delivers.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    for (int y = 0; y < kHeight; ++y) {  // GL's rows start at the bottom
        // Image row 0 comes from GL row 1023. The target offset uses the surface's pitch, since
        // SDL may pad its rows.
        std::copy_n(&px[size_t(kHeight - 1 - y) * kWidth * 4], kWidth * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    }
    bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    const int n = envInt("PEER_SPRITES", 1000), frames = envInt("PEER_FRAMES", 120);
    // The final 0 keeps a driver already chosen in the environment. It has to be set before
    // SDL_Init, which picks the driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "raw_sprites: SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The window exists only to make a context for; its 16 x 16 size doesn't matter because
    // drawing goes to the framebuffer object below.
    SDL_Window* window = SDL_CreateWindow("raw", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "raw_sprites: GL ES 3.0: %s\n", SDL_GetError());
        return 1;
    }

    GLuint target = 0, fbo = 0, image = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "raw_sprites: offscreen target incomplete\n");
        return 1;
    }
    std::vector<uint8_t> px = ball();
    glGenTextures(1, &image);
    // This replaces the target on the texture unit and stays bound for the draws, so the shader
    // samples the ball and never the image it is drawing into.
    glBindTexture(GL_TEXTURE_2D, image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kImage, kImage, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Only level 0 is uploaded. The default minifying filter wants mipmaps, and without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    // glUniform calls act on the program in use, so they must follow glUseProgram.
    glUniform2f(glGetUniformLocation(program, "uToClip"), 2.0f / kWidth, 2.0f / kHeight);
    glUniform1i(glGetUniformLocation(program, "uImage"), 0);

    GLuint vao = 0, corners = 0, instances = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Corners in strip order: the first three make one triangle, the last three the other.
    const float quad[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &corners);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so corners must be bound here and
    // instances before the next two pointers.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // A divisor of 1 moves to the next record once per sprite instead of once per vertex; all four
    // corners share it.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, x)));
    glVertexAttribDivisor(2, 1);

    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), drift(-60, 60), turn(-kPi, kPi);
    std::vector<Sprite> sprites(static_cast<size_t>(n));
    // A braced list is evaluated left to right, so with the fixed seed each sprite takes its
    // random numbers in a set order.
    for (Sprite& s : sprites) s = {x(rng), y(rng), drift(rng), drift(rng), turn(rng), 0};
    std::vector<Instance> data(static_cast<size_t>(n));

    using Clock = std::chrono::steady_clock;
    double updateSeconds = 0, frameSeconds = 0;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < kWarmFrames + frames; ++frame) {
        auto t0 = Clock::now();
        for (size_t i = 0; i < sprites.size(); ++i) {
            Sprite& s = sprites[i];
            s.t = std::fmod(s.t + dt, 2.0f);
            // A triangle wave: f rises from 0 to 1 in the first second and falls back in the next,
            // so t = 0.5 and t = 1.5 both give 0.5.
            float f = s.t < 1 ? s.t : 2 - s.t;
            // The size goes from 32 points at f = 0 to 48 at f = 1; halfway it is 40.
            float scale = (1 + 0.5f * f) * kImage, angle = s.turn * f;
            float c = std::cos(angle) * scale, sn = std::sin(angle) * scale;
            // The two axes are perpendicular and equally long: (32, 0) and (0, 32) at the start.
            // Alpha falls from 1 to 96 / 255, about 0.38.
            data[i] = {c, -sn, sn, c, s.x0 + s.dx * f, s.y0 + s.dy * f, (255 - 159 * f) / 255};
        }
        auto t1 = Clock::now();
        // The instance buffer is still bound from the setup. Its whole store is replaced each
        // frame, and the vertex array keeps pointing at the same buffer, so no attribute is set
        // again.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(Instance)), data.data(), GL_STREAM_DRAW);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, n);
        // Without this wait, t2 would mark when the commands were handed over, not when the pixels
        // were done.
        glFinish();
        auto t2 = Clock::now();
        if (frame >= kWarmFrames) {
            updateSeconds += std::chrono::duration<double>(t1 - t0).count();
            // Counted from t0, so the frame time includes the update.
            frameSeconds += std::chrono::duration<double>(t2 - t0).count();
        }
    }
    // GL keeps an error until it is read, so this one check also reports a failure from the setup.
    if (GLenum e = glGetError()) std::fprintf(stderr, "raw_sprites: GL error 0x%04x\n", e);
    if (argc > 1 && !savePng(argv[1])) std::fprintf(stderr, "raw_sprites: cannot write %s\n", argv[1]);
    // Totals become means: 0.12 s of updates over 120 frames and 1000 sprites is 1000 ns per
    // sprite.
    std::printf("raw sprites=%d update_ns_per_sprite=%.1f frame_ms=%.3f\n", n, updateSeconds / frames / n * 1e9,
                frameSeconds / frames * 1e3);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
