/*
 * Runs scenes on the shared Director with a fixed time step, feeds them touches and the back key,
 * and records scene starts and log lines. Input is queued first and handled by a following step:
 * tap, drag and back include their steps, while the single touch calls leave them to the caller.
 * The free functions describe a node tree as text and pick points on its images and touchable
 * nodes. The Director and the log sink are global, so a second runner alive at the same time would
 * disturb the first.
 */
#include "engine/platform/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TouchButton.h"

namespace eng {

HeadlessRunner::HeadlessRunner() {
    Director::instance().resetForTests();
    forgetLoggedOnce();
    Director::instance().setSceneStartHook([this](Scene* s) {
        std::string n = sceneDisplayName(s);
        sceneStarts_.push_back(n);
        if (sceneObserver_) sceneObserver_(n);
    });
    setLogSink([this](const std::string& tag, const std::string& line) {
        log_.push_back(tag + ": " + line);
        if (logObserver_) logObserver_(tag, line);
    });
}

HeadlessRunner::~HeadlessRunner() {
    // The sink captured this object, so it is removed before the members go away, and before the
    // reset, whose log lines would otherwise still arrive here.
    setLogSink(nullptr);
    Director::instance().resetForTests();
}

void HeadlessRunner::start(Scene* scene) {
    auto& d = Director::instance();
    if (d.getRunningScene())
        d.replaceScene(scene);
    else
        d.runWithScene(scene);
    // One frame runs at once, so the clock has already moved by kFrameSeconds when start returns.
    step();
}

void HeadlessRunner::step() {
    Director::instance().mainLoop(kFrameSeconds);
    ++frames_;
    // Computed from the frame count rather than summed up, so rounding errors don't pile up over
    // long runs.
    clock_ = frames_ * static_cast<double>(kFrameSeconds);
}

void HeadlessRunner::frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

// Rounds to the nearest whole frame: less than half a frame runs nothing, and so does a negative
// time.
void HeadlessRunner::advance(double seconds) { frames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

// Stops at the first frame that reaches t. The small tolerance prevents an extra frame when
// rounding leaves the clock just below t; a time already passed runs nothing.
void HeadlessRunner::advanceTo(double t) {
    while (clock_ + 1e-9 < t) step();
}

void HeadlessRunner::touchDown(Vec2 p, int finger) {
    auto& d = Director::instance();
    // The queue is given view coordinates, so the point is converted first.
    d.queueTouchDown(finger, d.convertToView(p));
}
void HeadlessRunner::touchMove(Vec2 p, int finger) {
    auto& d = Director::instance();
    d.queueTouchMove(finger, d.convertToView(p));
}
void HeadlessRunner::touchUp(Vec2 p, int finger) {
    auto& d = Director::instance();
    d.queueTouchUp(finger, d.convertToView(p));
}

void HeadlessRunner::tap(Vec2 p, int finger) {
    touchDown(p, finger);
    // Puts the press and the release into different frames.
    step();
    touchUp(p, finger);
    step();
}

void HeadlessRunner::drag(Vec2 from, Vec2 to, int steps, int finger) {
    touchDown(from, finger);
    step();
    // Starts at 1 because the press was already at the start point. With 4 steps t is 0.25, 0.5,
    // 0.75 and 1, so the last move lands on the target; the whole drag takes steps + 2 frames.
    // With 0 steps the loop and its division are skipped.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        touchMove(from + (to - from) * t, finger);
        step();
    }
    touchUp(to, finger);
    step();
}

void HeadlessRunner::back() {
    Director::instance().queueKeyBack();
    step();
}

bool HeadlessRunner::logContains(const std::string& text) const {
    for (auto& l : log_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string sceneDisplayName(const Scene* scene) {
    if (!scene) return "none";
    // The first direct child that is a Layer names the scene; without one the scene's own class
    // name is used.
    for (Node* c : scene->getChildren())
        if (dynamic_cast<Layer*>(c)) return c->className();
    return scene->className();
}

Rect worldBoundingBox(const Node* n) {
    // A node's bounding box is in its parent's space, so the parent's transform is applied, not
    // the node's own, which would count its position and scale twice.
    Affine parentWorld = n->getParent() ? n->getParent()->getNodeToWorldTransform() : Affine::identity();
    return parentWorld.applyRect(n->getBoundingBox());
}

namespace {
void dumpNode(const Node* n, int depth, std::string& out) {
    char buf[512];
    Rect wb = worldBoundingBox(n);
    std::string content = n->describeContent();
    // The width depth * 2 with an empty string makes the indent. The quoted content is a temporary
    // that lives until the call ends, so its c_str is still valid while printing. Text beyond the
    // buffer is cut off.
    std::snprintf(buf, sizeof buf,
                  "%*s%s%s%s name=\"%s\" tag=%d pos=(%.2f,%.2f) anchor=(%.2f,%.2f) size=(%.1f,%.1f) "
                  "scale=(%.3f,%.3f) rot=%.1f z=%d visible=%d opacity=%d box=(%.1f,%.1f,%.1f,%.1f)\n",
                  depth * 2, "", n->className(), content.empty() ? "" : " ", content.empty() ? "" : ("\"" + content + "\"").c_str(),
                  n->getName().c_str(), n->getTag(), n->getPositionX(), n->getPositionY(),
                  n->getAnchorPoint().x, n->getAnchorPoint().y, n->getContentSize().width, n->getContentSize().height,
                  n->getScaleX(), n->getScaleY(), n->getRotation(), n->getLocalZOrder(), n->isVisible() ? 1 : 0,
                  n->getOpacity(), wb.minX(), wb.minY(), wb.size.width, wb.size.height);
    out += buf;
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}
}  // namespace

namespace {
void collectBoxes(const Node* n, std::vector<Rect>& out) {
    const auto& d = Director::instance().getEventDispatcher();
    bool button = dynamic_cast<const MenuItemImage*>(n) || dynamic_cast<const TouchButton*>(n);
    auto* sprite = dynamic_cast<const Sprite*>(n);
    bool image = sprite && sprite->getTexture() && isShownInTree(n);
    // Nodes with a listener and buttons count even while hidden; a plain image counts only when it
    // has a texture and is shown. One node adds at most one box, even if several conditions hold.
    if ((d.hasTouchListener(n) && n->getContentSize().width > 0) || button || image) out.push_back(worldBoundingBox(n));
    for (const Node* c : n->getChildren()) collectBoxes(c, out);
}
}  // namespace

std::vector<Rect> collectHitBoxes(const Node* root) {
    std::vector<Rect> out;
    if (root) collectBoxes(root, out);
    return out;
}

Vec2 randomPointOnAThing(const Node* root, std::mt19937& rng) {
    std::vector<Rect> boxes = collectHitBoxes(root);
    // Drops boxes that are 700 or wider, 900 or taller, or entirely outside the 768 by 1024 area,
    // so a full-screen background is never picked.
    std::erase_if(boxes, [](const Rect& r) {
        return r.size.width >= 700 || r.size.height >= 900 || !Rect(0, 0, 768, 1024).intersectsRect(r);
    });
    if (boxes.empty()) {
        std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
        return {x(rng), y(rng)};
    }
    // Each remaining box is equally likely, whatever its size. The upper bound is inclusive, hence
    // the - 1, which needs the list to be non-empty.
    const Rect& r = boxes[size_t(std::uniform_int_distribution<int>(0, int(boxes.size()) - 1)(rng))];
    // Stays away from the edges: a box at x 50, 100 wide, gives x from 70 to 130.
    std::uniform_real_distribution<float> f(0.2f, 0.8f);
    return {r.origin.x + r.size.width * f(rng), r.origin.y + r.size.height * f(rng)};
}

std::string dumpNodeTree(const Node* root) {
    std::string out;
    // A null root gives an empty string.
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace eng
