#pragma once
// The frame every game scene follows: how the scene object is made, its companion layers (hand and
// panel), touch and key switching in the two families, the back key's exit popup, the once-a-second
// banner fit, eye blinking and the tick-mark flight. Scenes derive from it and supply their content.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace eng {
class Sprite;
}
class Hand_Indication;
class OXA_Setting_Panal;

class Scene_Frame : public eng::Layer {
public:
    // A: the layer's own key listener, switched with the dispatcher. B: a separate key listener;
    // only the dispatcher is switched.
    enum class Touch_Family { A, B };

    struct Frame_Setup {
        Touch_Family family = Touch_Family::A;
        // Companion layers: `handCount` hand layers (stored in hands[1..] when handSlotsFromOne,
        // else hands[0..]) and one panel.
        bool companions = true;
        int handCount = 1;
        bool handSlotsFromOne = false;
        Hand_Indication** hands = nullptr;
        OXA_Setting_Panal** panel = nullptr;
        int handZ = 10, panelZ = 10;
        bool panelFirst = false;
        // The apple-juice kitchen hides the banner instead of showing it.
        bool hideBannerInstead = false;
        // Title and level screens: the back key leaves rather than opening the exit popup.
        bool exitPopupOnBack = true;
        // The scene layer's own tag, where other code finds it by tag (-1: left as it is).
        int layerTag = -1;
    };

    // Creates an empty scene, builds T in it; a failed set-up leaves the scene empty.
    template <class T>
    static eng::Scene* Create_Scene_Of() {
        eng::Scene* scene = eng::Scene::create();
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return scene;
        }
        layer->autorelease();
        scene->addChild(layer, 0);
        return scene;
    }

    // The scene's own touch handlers; the listener does not swallow.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event) { return true; }
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) {}
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event) {}

    // Family A.
    void Touch_Enable();
    void Touch_Disable();
    void KeyBackON();
    // Family B.
    void Enable_touch();
    void Disable_touch();

    // The repeat count the scenes give for "until stopped": -1, all bits set as an unsigned count.
    static constexpr int kForever = -1;
    // Where a scene parks a node it takes away by moving it: far off every screen.
    static constexpr eng::Vec2 kFar{1e8f, 1e8f};

    // Back key: the exit popup over the scene (levels and popups), or the scene's own handling.
    virtual void Back_Key();
    // Freezes the scene and all audio and opens an exit popup in `host` at z-order 200.
    static void Open_Exit_Popup(eng::Node* host);

    // The level's last task is done: from now on no idle sad face comes.
    void Tasks_Done() { tasksDone_ = true; }
    bool Are_Tasks_Done() const { return tasksDone_; }
    // After `seconds` of `timer` (whose actions the level stops on every touch), `sadFace` runs,
    // unless the level's tasks are done by then.
    void Idle_Sad_After(eng::Node* timer, float seconds, std::function<void()> sadFace);

    // Closed eyes shown for 0.15 s every 2.15 s, first after 2 s.
    static void EyeBlink(eng::Node* closedEyes);
    // Tick-mark flight from `signPoint` to the finished tool's slot; then its done mark shows.
    static void Right_Sign_Scale(eng::Node* tick, eng::Vec2 signPoint, eng::Vec2 slotPosition, eng::Node* doneMark);

    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    // The last touch point, in the layer's space.
    eng::Vec2 Touch_Point;
    // A tool is held. The finger that took it owns the drag: other fingers reach the scene only
    // once it lifts or is cancelled.
    bool Is_Dragging = false;
    // Whether the scene's own listener holds the touch of this finger.
    bool Holds_Touch(int finger) const;
    // Where a cancelled touch is taken to: off the screen, away from every target.
    static constexpr eng::Vec2 kAwayPoint{-2000.0f, -2000.0f};

protected:
    // Runs the whole set-up around Build_Content(); false when the base set-up fails.
    bool Frame_Init(const Frame_Setup& setup);
    virtual void Build_Content() = 0;
    // View -> scene -> layer space; stored in Touch_Point.
    eng::Vec2 Record_Touch(eng::Touch* touch);
    // Design points scaled by the screen-fit factors per axis.
    static eng::Vec2 Fit(float x, float y);
    // A node's box in this layer's space, through the parents between them.
    eng::Rect Box_In_Layer(const eng::Node* n) const;
    // A sprite of `image` at `pos`, added to `parent` at z-order `z`.
    static eng::Sprite* Add_Sprite(eng::Node* parent, const std::string& image, eng::Vec2 pos, int z = 0);
    // The same at a design point, fitted: position and scale by the screen-fit factors per axis.
    static eng::Sprite* Add_Fitted(eng::Node* parent, const std::string& image, eng::Vec2 design, int z = 0);

    Hand_Indication* Hand(int i = 0) const;
    OXA_Setting_Panal* Panel() const { return panel_; }

private:
    void Create_Companions();
    void Install_Touch_Listener();
    // The drag's finger, or -1; forgotten once its touch has gone unheard.
    int Drag_Finger();
    bool Other_Finger(const eng::Touch* touch) { return Drag_Finger() >= 0 && touch->getId() != dragFinger_; }
    void Note_Drag_Finger(const eng::Touch* touch);
    // A cancel is a release away from every target, and silent.
    void Cancel_Touch(eng::Touch* touch, eng::Event* event);
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    int dragFinger_ = -1;
    bool tasksDone_ = false;
    Frame_Setup setup_;
    Hand_Indication* hands_[10] = {};
    OXA_Setting_Panal* panel_ = nullptr;
    eng::EventListenerKeyboard* keyListenerB_ = nullptr;
};
