#pragma once
// A headless GL ES context (SDL offscreen driver, Mesa) shared by the tests of one file, a renderer,
// small textures made in memory and pixel reads in design coordinates. No context is a failure:
// CI machines have Mesa.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"

struct Rgba {
    uint8_t r, g, b, a;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 768, kHeight = 1024;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::GlContextOptions o;
        o.headless = true;
        context_ = eng::GlContext::create(o, setupError_);
        if (context_) renderer_ = eng::GlRenderer::create(setupError_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        context_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(context_ && renderer_) << "no headless GL ES 3.0 context: " << setupError_;
        ASSERT_TRUE(context_->resizeTarget(kWidth, kHeight));
        oldSink_ = eng::setLogSink([this](const std::string&, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(oldSink_); }

    eng::GlRenderer& renderer() { return *renderer_; }
    eng::GlContext& context() { return *context_; }

    // Draws the lists as one frame and reads it back.
    eng::Image render(std::initializer_list<const eng::DrawList*> lists) {
        renderer_->beginFrame(*context_);
        for (const eng::DrawList* l : lists) renderer_->draw(*l);
        return eng::readFramebuffer(context_->targetWidth(), context_->targetHeight());
    }
    eng::Image render(const eng::DrawList& list) { return render({&list}); }

    // The pixel under design point (x, y), whatever the target size.
    static Rgba at(const eng::Image& img, float x, float y) {
        int px = int(std::floor(x * float(img.width) / float(kWidth)));
        int py = int(std::floor((float(kHeight) - y) * float(img.height) / float(kHeight)));
        const uint8_t* p = img.at(px, py);
        return p ? Rgba{p[0], p[1], p[2], p[3]} : Rgba{0, 0, 0, 0};
    }

    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;

private:
    static inline std::unique_ptr<eng::GlContext> context_;
    static inline std::unique_ptr<eng::GlRenderer> renderer_;
    static inline std::string setupError_;
    eng::LogSink oldSink_;
};

// A texture made in memory; `pixel(x, y)` gives the colour of each pixel (top row y = 0).
template <class F>
eng::RefPtr<eng::Texture> makeTexture(const std::string& key, int w, int h, F pixel) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba c = pixel(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    }
    return eng::Texture::adopt(key, w, h, std::move(rgba));
}

inline eng::RefPtr<eng::Texture> solidTexture(const std::string& key, int w, int h, Rgba c) {
    return makeTexture(key, w, h, [c](int, int) { return c; });
}

// A quad covering the world rectangle r (uv 0..1).
inline void addRect(eng::DrawList& list, const eng::Texture* tex, const eng::Rect& r, eng::Color4F color = {},
                    float globalZ = 0, eng::Blend blend = {}) {
    list.addQuad(tex, eng::Affine::translation(r.minX(), r.minY()), eng::Rect(0, 0, r.size.width, r.size.height),
                 eng::Rect(0, 0, 1, 1), color, blend, globalZ);
}

inline constexpr eng::Rect kFullScreen{0, 0, 768, 1024};

// The pixel's colour within `tol` per channel; the message shows both.
inline ::testing::AssertionResult rgbNear(Rgba p, int r, int g, int b, int tol = 2) {
    if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << "), want ("
                                         << r << ", " << g << ", " << b << ") +- " << tol;
}
inline ::testing::AssertionResult isBlack(Rgba p) { return rgbNear(p, 0, 0, 0, 0); }
