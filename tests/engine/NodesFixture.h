/*
 * Gives each test the same starting state in the engine's shared singletons, and offers helpers
 * that count log lines and compare rectangles.
 */
#pragma once
// Assets from tests/data, a fresh texture cache, a running scene and the log captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/Assets.h"
#include "engine/platform/HeadlessRunner.h"

class NodesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::setRoot(CARE_TEST_DATA);
        eng::TextureCache::instance().clear();
        scene = eng::Scene::create();
        runner.start(scene);
        // Cleared last, so that logCount() leaves out lines written while the scene was starting.
        runner.clearLog();
    }
    void TearDown() override { eng::TextureCache::instance().clear(); }

    // Log lines that mention `text`.
    size_t logCount(const std::string& text) const {
        const auto& l = runner.logLines();
        // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
        // matches every line.
        return size_t(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; }));
    }

    eng::HeadlessRunner runner;
    eng::Scene* scene = nullptr;
};

// The tolerance is absolute and applies to each of the four values separately.
inline void expectRect(const eng::Rect& r, float x, float y, float w, float h, float tol = 1e-3f) {
    EXPECT_NEAR(r.minX(), x, tol);
    EXPECT_NEAR(r.minY(), y, tol);
    EXPECT_NEAR(r.size.width, w, tol);
    EXPECT_NEAR(r.size.height, h, tol);
}
