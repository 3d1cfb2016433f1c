#pragma once
// Runs the game on a GL surface that the platform owns (Android's GLSurfaceView): the platform calls
// in when the surface is created, changes size and wants a frame, and passes touches and the
// application's pause and resume. Everything here runs on the one thread that owns the GL context,
// which is the engine's thread: input from other threads must be handed to it first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DrawList.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlImageCopy.h"
#include "engine/platform/MotionInput.h"
#include "engine/platform/View.h"

namespace eng {

class GlRenderer;

// The surface as the game sees it: its size in pixels, which follows the surface.
class SurfaceView final : public View {
public:
    SurfaceView(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
    Size getFrameSize() const override { return frame_; }
    const std::string& getTitle() const override { return title_; }
    void setFrameSize(Size frame) { frame_ = frame; }

private:
    std::string title_;
    Size frame_;
};

class SurfaceDriver {
public:
    // A stall cannot jump the game ahead by more than this.
    static constexpr double kMaxFrameSeconds = 0.25;
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    static double steadySeconds();

    // `launch` runs once, at the first surface size (the game reads the frame size as it launches).
    explicit SurfaceDriver(std::function<void()> launch, Clock clock = steadySeconds);
    ~SurfaceDriver();
    SurfaceDriver(const SurfaceDriver&) = delete;
    SurfaceDriver& operator=(const SurfaceDriver&) = delete;

    // A new GL context is current: the first one, or a new one after the old was lost (with its
    // textures, which are uploaded again as they are drawn). False when no renderer could be made.
    bool surfaceCreated();
    // The surface's size in pixels; the first valid size installs the view and launches the game.
    void surfaceChanged(int width, int height);
    // One frame into the bound framebuffer: the game advances by the time since the last frame
    // (at most kMaxFrameSeconds) and is drawn. True once, on the frame where the game asks to end.
    // The frame is drawn into a kept image and copied to the bound framebuffer, so that only what
    // changed since the last frame is drawn again (a swapped surface keeps nothing); without the
    // image (GL refused it) every frame is drawn whole, straight into the bound framebuffer.
    bool drawFrame();
    // The application goes to the background / comes back: fingers under way are cancelled (call
    // pause before the game stops its loop), and the time spent away is not counted as a frame.
    void pause();
    void resume();

    MotionInput& input() { return input_; }
    bool isLaunched() const { return launched_; }
    const GlRenderer* renderer() const { return renderer_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Whether frames go through the kept image.
    bool keepsFrame() const { return !imageRefused_ && image_.framebuffer() != 0; }

    static constexpr const char* kViewTitle = "MyGame";

private:
    void drawGame();

    std::function<void()> launch_;
    Clock clock_;
    std::unique_ptr<GlRenderer> renderer_;
    MotionInput input_;
    DrawList list_;
    GlFramebuffer image_{TargetAlpha::Opaque};  // the kept frame, of the surface's size
    GlImageCopy copy_;                          // the kept frame onto the surface
    bool imageRefused_ = false;  // GL refused the image on this context: frames are drawn whole
    int width_ = 0, height_ = 0;
    double last_ = -1;  // clock of the last frame; negative: none yet
    bool launched_ = false, endReported_ = false;
};

}  // namespace eng
