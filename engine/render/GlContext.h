#pragma once
// An OpenGL ES 3.0 context made through SDL2: in a resizable window, or headless (SDL's offscreen video
// driver, EGL on Mesa) drawing into a framebuffer object of a fixed size, so that the result does not
// depend on any window.
#include <memory>
#include <string>

#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlImageCopy.h"

struct SDL_Window;

namespace eng {

struct GlContextOptions {
    std::string title = "Care";
    int width = 768;  // window size, or the headless target size, in pixels
    int height = 1024;
    bool headless = false;
    bool vsync = true;
    // A window draws into an image of its size, copied to it at each present, so that its target
    // keeps its pixels between frames (headless targets always do).
    bool keepPixels = false;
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
    // A new target size (the old picture is lost): headless, or a window drawn through an image after
    // it was resized. False when refused or for a window drawn directly.
    bool resizeTarget(int width, int height);
    // Whether the target keeps its pixels from one frame to the next (the offscreen one does; a
    // window's buffers do not once swapped).
    bool keepsPixels() const { return headless_ || windowImage_; }
    // Shows the frame (a buffer swap); nothing to do headless.
    void present() const;
    // "OpenGL ES 3.2 Mesa ... | llvmpipe ..." for the log.
    std::string describe() const;

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    bool windowImage_ = false;  // a window drawn through offscreen_
    bool videoInited_ = false;
    GlFramebuffer offscreen_{TargetAlpha::Opaque};
    mutable GlImageCopy copy_;  // the window image onto the window
};

}  // namespace eng
