#include "engine/render/GlContext.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
// Under AddressSanitizer the heap is the sanitizer's own and glibc's thresholds mean nothing.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define CARE_TUNE_GLIBC_HEAP 1
#include <malloc.h>
#endif

#include "engine/core/Log.h"

namespace eng {
namespace {
// The offscreen driver still wants a window for its EGL surface; drawing goes to the FBO.
constexpr int kHeadlessWindowPixels = 16;

// Mesa's software rasteriser allocates its vertex buffers and scene bins anew every frame, megabytes
// at a time: above glibc's mmap threshold each one is a fresh mapping that faults its pages in and is
// unmapped again (a quarter of the main thread at 20,000 sprites). Kept in the heap, they are reused.
void keepFrameBuffersInHeap() {
#if defined(CARE_TUNE_GLIBC_HEAP)
    static bool done = false;
    if (done) return;
    done = true;
    constexpr int kMmapThreshold = 32 << 20;  // glibc's ceiling for this setting on 64-bit
    constexpr int kTrimThreshold = 64 << 20;
    if (!mallopt(M_MMAP_THRESHOLD, kMmapThreshold) || !mallopt(M_TRIM_THRESHOLD, kTrimThreshold)) {
        logLine(kEngineLogTag, "heap thresholds not set: frames allocate through mmap");
    }
#endif
}

// With no display to reach, SDL falls back to a driver whose windows nobody sees: a game started
// there would play unseen, at full speed, until killed. Only a user who names that driver gets it.
bool unseenWithoutAsking(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || !std::strstr(asked, driver);
}

void setContextAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}
}  // namespace

std::unique_ptr<GlContext> GlContext::create(const GlContextOptions& options, std::string& error) {
    keepFrameBuffersInHeap();
    std::unique_ptr<GlContext> ctx(new GlContext);
    ctx->headless_ = options.headless;
    if (options.width <= 0 || options.height <= 0) {
        error = "bad target size " + std::to_string(options.width) + "x" + std::to_string(options.height);
        return nullptr;
    }
    // An environment variable wins over a normal-priority hint, so SDL_VIDEODRIVER=x11 still works.
    if (options.headless && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    ctx->videoInited_ = true;
    if (!options.headless && unseenWithoutAsking(SDL_GetCurrentVideoDriver())) {
        const char* display = SDL_getenv("DISPLAY");
        error = "no display to show a window on (DISPLAY is ";
        error += display ? "\"" + std::string(display) + "\", which could not be opened" : "unset";
        error += "; SDL found only its \"";
        error += SDL_GetCurrentVideoDriver();
        error += "\" video driver)";
        return nullptr;
    }
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    int w = options.width, h = options.height;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
        w = h = kHeadlessWindowPixels;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!ctx->window_) {
        error = std::string("SDL window (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        return nullptr;
    }
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (!ctx->context_) {
        error = std::string("no GL ES 3.0 context (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // "OpenGL ES 3.x ..." is the form ES drivers must report.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("not an OpenGL ES 3 context: ") + (version ? version : "(no version)");
        return nullptr;
    }
    if (options.headless) {
        if (!ctx->offscreen_.ensure(options.width, options.height)) {
            error = "no offscreen target of " + std::to_string(options.width) + "x" + std::to_string(options.height);
            return nullptr;
        }
    } else {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(ctx->window_, &dw, &dh);
        // Without the image the window is drawn directly, every frame whole.
        ctx->windowImage_ = options.keepPixels && ctx->offscreen_.ensure(std::max(dw, 1), std::max(dh, 1));
    }
    ctx->bindTarget();
    return ctx;
}

GlContext::~GlContext() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        offscreen_.release();
        copy_.release();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::bindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, keepsPixels() ? offscreen_.framebuffer() : 0);
}

int GlContext::targetWidth() const {
    if (keepsPixels()) return offscreen_.width();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlContext::targetHeight() const {
    if (keepsPixels()) return offscreen_.height();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool GlContext::resizeTarget(int width, int height) {
    if (!keepsPixels()) return false;
    bool ok = offscreen_.ensure(width, height);
    bindTarget();
    return ok;
}

void GlContext::present() const {
    if (headless_) return;
    if (windowImage_) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (dw == offscreen_.width() && dh == offscreen_.height()) {
            copy_.copy(offscreen_.colorTexture(), offscreen_.framebuffer(), 0, dw, dh);
        } else {
            // The window was resized and its image not yet: stretched until it is.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, offscreen_.width(), offscreen_.height(), 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
    }
    SDL_GL_SwapWindow(window_);
    if (windowImage_) bindTarget();
}

std::string GlContext::describe() const {
    auto str = [](GLenum name) {
        const char* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " | " + str(GL_RENDERER) + " | video driver " + SDL_GetCurrentVideoDriver();
}

}  // namespace eng
