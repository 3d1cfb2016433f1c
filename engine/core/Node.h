#pragma once
// Scene-graph node: transform, colour, children, actions, timers. See nodes/ for sprites, labels etc.
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Action;
class Scene;
class DrawList;

class alignas(64) Node : public Ref {
public:
    static Node* create() { return makeAutoreleased<Node>(); }
    Node();
    ~Node() override;
    // Nodes come from a pool of line-aligned slots (see BlockPool.h), in the order they are made:
    // the general heap's aligned blocks left gaps between them that scattered other small objects
    // over the nodes' lines. The size is the dynamic type's.
    static void* operator new(std::size_t bytes, std::align_val_t align);
    static void operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept;
    virtual bool init() { return true; }
    // Class name as shown in node dumps and traces.
    virtual const char* className() const { return "Node"; }
    // Image file or text shown by the node, empty when none (for dumps).
    virtual std::string describeContent() const { return {}; }

    // --- transform ---
    void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(Size s) { contentSize_ = s; dirty_ = true; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float deg) { rotation_ = deg; dirty_ = true; }
    float getRotation() const { return rotation_; }
    // Rotation about the x and y axes, in degrees, seen through the orthographic projection.
    void setRotation3D(float degX, float degY) { rotationX_ = degX; rotationY_ = degY; dirty_ = true; }
    float getRotationX() const { return rotationX_; }
    float getRotationY() const { return rotationY_; }
    // Layers place their bottom-left corner at the position; the anchor is only the pivot.
    void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchorForPosition_ = v; dirty_ = true; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    // Axis-aligned box of (0,0,w,h) in the parent's space; children do not enlarge it.
    Rect getBoundingBox() const;

    // --- appearance ---
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- identity and order ---
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Virtual so that a node drawn through inner images (buttons) can hand the order on to them.
    virtual void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- children ---
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    // Removing cleans up: actions, timers and listeners of the child and its subtree stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children sorted by local z-order, then order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node belongs to (walks up), or nullptr.
    Scene* getScene() const;

    // --- life cycle ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    // Pause/resume this node's own actions, timers and listeners (not the children's).
    void pause();
    void resume();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Includes the action executing right now.
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    using TimerCallback = std::function<void(float)>;
    // First call after `delay` (default: one interval), then every interval; repeat counts extra calls
    // (kRepeatForever for no end).
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(TimerCallback cb, float interval, const std::string& key);
    void schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame after the actions.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- drawing ---
    // Adds this subtree's draw commands; `parentWorld` maps the parent's space to the world.
    virtual void visit(DrawList& list, const Affine& parentWorld);
    // Draw this node alone with its world transform.
    virtual void draw(DrawList& list, const Affine& world) {}
    // While it shows (not clear), everything drawn from this node on lies over the rest, like a
    // dimming veil over a still scene: the renderer may keep what lies under it in an image.
    void setStartsLayer(bool on) { startsLayer_ = on; }
    bool startsLayer() const { return startsLayer_; }

    // Sorts children if needed (drawing, hit order).
    void sortChildrenIfNeeded() const;

protected:
    // What actions set every frame, the dirty flag they raise and the rest of the transform's
    // inputs share the node's first cache line (nodes are line-aligned): a tween on thousands of
    // nodes touches one line of each.
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, rotationX_ = 0, rotationY_ = 0;
    uint8_t opacity_ = 255;
    mutable bool dirty_ = true;  // the cached transform is stale
    bool visible_ = true;
    bool startsLayer_ = false;
    bool ignoreAnchorForPosition_ = false;
    Color3B color_;
    Vec2 anchor_;
    Size contentSize_;
    int tag_ = -1;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;
    mutable Affine transform_;
    mutable bool childrenDirty_ = false;
    mutable std::vector<Node*> children_;  // each holds one reference
    Node* parent_ = nullptr;
};

}  // namespace eng
