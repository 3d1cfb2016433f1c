#pragma once
// The benchmarks' GL ES context: headless (SDL's offscreen driver, Mesa), with a renderer. Says which
// driver it got, or why it got none.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"

inline bool openHeadlessGl(std::unique_ptr<eng::GlContext>& context, std::unique_ptr<eng::GlRenderer>& renderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    eng::GlContextOptions o;
    o.headless = true;
    context = eng::GlContext::create(o, error);
    if (context) renderer = eng::GlRenderer::create(error);
    if (!renderer) {
        std::fprintf(stderr, "no GL ES context: %s\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "%s\n", context->describe().c_str());
    return true;
}
