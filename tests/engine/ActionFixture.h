#pragma once
// A running scene with one plain node, and frames of any length through the director.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        node = eng::Node::create();
        scene->addChild(node);
        runner.start(scene);
    }
    // One frame of dt seconds: actions, then timers.
    static void frame(float dt) { eng::Director::instance().mainLoop(dt); }
    static void frames(int n, float dt = eng::HeadlessRunner::kFrameSeconds) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    eng::HeadlessRunner runner;
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};
