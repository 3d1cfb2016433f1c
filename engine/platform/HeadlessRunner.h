#pragma once
// Drives the engine without a window: fixed 1/60 s frames, injected touches and back key in design
// points, and what happened observed (scene starts, log lines, a text dump of the running scene).
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;
class Scene;

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Resets the director (fresh scenes, actions, timers, listeners) and captures the log.
    HeadlessRunner();
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the scene (first scene or replace) and lets the switch take effect (one frame).
    void start(Scene* scene);
    void frames(int n);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(double seconds);
    // Frames until the game clock reaches `t` seconds.
    void advanceTo(double t);
    double time() const { return clock_; }
    uint64_t frameCount() const { return frames_; }

    // Input in design points (origin bottom left); delivered at the next frame.
    void touchDown(Vec2 p, int finger = 0);
    void touchMove(Vec2 p, int finger = 0);
    void touchUp(Vec2 p, int finger = 0);
    // Down, then up in the next frame.
    void tap(Vec2 p, int finger = 0);
    // Down at `from`, moves in `steps` frames to `to`, up there.
    void drag(Vec2 from, Vec2 to, int steps = 10, int finger = 0);
    void back();

    // Observations.
    const std::vector<std::string>& sceneStarts() const { return sceneStarts_; }
    const std::vector<std::string>& logLines() const { return log_; }
    bool logContains(const std::string& text) const;
    void clearLog() { log_.clear(); }
    // Called for every scene start with its name (the class of the scene's main layer).
    void setSceneObserver(std::function<void(const std::string&)> f) { sceneObserver_ = std::move(f); }
    void setLogObserver(std::function<void(const std::string&, const std::string&)> f) { logObserver_ = std::move(f); }

private:
    void step();
    double clock_ = 0;
    uint64_t frames_ = 0;
    std::vector<std::string> sceneStarts_;
    std::vector<std::string> log_;
    std::function<void(const std::string&)> sceneObserver_;
    std::function<void(const std::string&, const std::string&)> logObserver_;
};

// The class a scene shows as: that of its first layer child (the scene class of the game), else "Scene".
std::string sceneDisplayName(const Scene* scene);

// Text dump of a subtree, one node a line, indented by depth: class, content (image or text), name,
// tag, position, anchor, content size, scale, rotation, visible, opacity, world bounding box.
std::string dumpNodeTree(const Node* root);
// World-space bounding box of a node (its box mapped through the parent's world transform).
Rect worldBoundingBox(const Node* n);
// World boxes of the nodes whose hit geometry matters: those with a touch listener, buttons, and
// visible nodes that show an image.
std::vector<Rect> collectHitBoxes(const Node* root);
// For random play: a point 20 to 80 % into the box of something under `root` that shows an image
// or listens (a box smaller than the screen and on it); anywhere on the screen when there is none.
Vec2 randomPointOnAThing(const Node* root, std::mt19937& rng);

}  // namespace eng
