#pragma once
// An OpenGL ES 3.0 context made through SDL2: in a resizable window, or headless (SDL's offscreen video
// driver, EGL on Mesa) drawing into a framebuffer object of a fixed size, so that the result does not
// depend on any window.
#include <memory>
#include <string>

#include "engine/render/GlFramebuffer.h"

struct SDL_Window;

namespace eng {

struct GlContextOptions {
    std::string title = "Care";
    int width = 768;  // window size, or the headless target size, in pixels
    int height = 1024;
    bool headless = false;
    bool vsync = true;
};

class GlContext {
public:
    // Nullptr with `error` set when SDL video or the GL ES 3.0 context cannot be had. Headless picks
    // SDL's offscreen driver unless SDL_VIDEODRIVER names another one.
    static std::unique_ptr<GlContext> create(const GlContextOptions& options, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool isHeadless() const { return headless_; }
    SDL_Window* window() const { return window_; }
    // Binds the frame's target (the offscreen one when headless, the window's otherwise).
    void bindTarget() const;
    // The target in pixels; a window's follows its resizes.
    int targetWidth() const;
    int targetHeight() const;
    // Headless only: a new target size (the old picture is lost). False when refused or windowed.
    bool resizeTarget(int width, int height);
    // Shows the frame (a buffer swap); nothing to do headless.
    void present() const;
    // "OpenGL ES 3.2 Mesa ... | llvmpipe ..." for the log.
    std::string describe() const;

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    bool videoInited_ = false;
    GlFramebuffer offscreen_;
};

}  // namespace eng
