#include "engine/render/SurfaceDriver.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlRenderer.h"

namespace eng {

double SurfaceDriver::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SurfaceDriver::SurfaceDriver(std::function<void()> launch, Clock clock)
    : launch_(std::move(launch)), clock_(clock ? std::move(clock) : Clock(steadySeconds)) {}

SurfaceDriver::~SurfaceDriver() {
    // The context may be gone by now; neither the renderer nor the image may touch it.
    if (renderer_) renderer_->abandonContext();
    image_.abandon();
    copy_.abandon();
}

bool SurfaceDriver::surfaceCreated() {
    if (renderer_) {
        // The old context is gone with every GL object in it. Its renderer goes first, without GL
        // calls: deleting its names now would hit the new context's objects (names start again
        // from 1), and its texture hook must be gone before the new renderer installs its own.
        logLine(kEngineLogTag, "GL context recreated: textures are uploaded again");
        renderer_->abandonContext();
        renderer_.reset();
    }
    // The kept image went with the old context too; the next frame makes a new one, drawn whole.
    image_.abandon();
    copy_.abandon();
    imageRefused_ = false;
    std::string error;
    renderer_ = GlRenderer::create(error);
    if (!renderer_) {
        logLine(kEngineLogTag, "no renderer on this surface: " + error);
        return false;
    }
    return true;
}

void SurfaceDriver::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) {
        logf(kEngineLogTag, "surface size %dx%d ignored", width, height);
        return;
    }
    width_ = width;
    height_ = height;
    Size frame{float(width), float(height)};
    // Looked up each time rather than kept: someone may have installed another view meanwhile.
    if (auto* view = dynamic_cast<SurfaceView*>(View::current()))
        view->setFrameSize(frame);
    else
        View::setCurrent(std::make_unique<SurfaceView>(kViewTitle, frame));
    Director::instance().setFrameSize(frame);
    if (!launched_) {
        launched_ = true;
        if (launch_) launch_();
    }
}

bool SurfaceDriver::drawFrame() {
    double now = clock_();
    double dt = last_ < 0 ? 0.0 : std::clamp(now - last_, 0.0, kMaxFrameSeconds);
    last_ = now;
    auto& d = Director::instance();
    if (launched_) {
        d.mainLoop(static_cast<float>(dt));
        if (renderer_) drawGame();
    } else if (renderer_) {
        renderer_->beginFrame(std::max(width_, 1), std::max(height_, 1));
    }
    if (d.isEndRequested() && !endReported_) {
        endReported_ = true;
        return true;
    }
    return false;
}

void SurfaceDriver::drawGame() {
    Director::instance().drawScene(list_);
    GLint surface = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &surface);
    if (!imageRefused_ && !image_.ensure(width_, height_)) {
        imageRefused_ = true;
        logf(kEngineLogTag, "no %dx%d frame image: every frame is drawn whole", width_, height_);
    }
    if (imageRefused_) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(surface));
        renderer_->beginFrame(width_, height_);
        renderer_->draw(list_);
        return;
    }
    image_.bind();
    renderer_->drawRetainedFrame(width_, height_, {&list_});
    copy_.copy(image_.colorTexture(), image_.framebuffer(), GLuint(surface), width_, height_);
}

void SurfaceDriver::pause() {
    if (input_.activeCount() == 0) return;
    input_.cancelAll();
    // The game stops its loop next, and a stopped loop drops queued input: the cancels are delivered
    // now, in a frame of no time, or the listeners would keep claims on fingers that are gone.
    if (launched_) Director::instance().mainLoop(0);
}

void SurfaceDriver::resume() { last_ = -1; }

}  // namespace eng
