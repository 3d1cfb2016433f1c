/*
 * Sets up a scene layer in a fixed order, then routes its touches, back key and timed effects for
 * the derived scene. Frame_Init makes the hands and the panel before Build_Content, so that the
 * scene's content can already use them, and installs the input listeners after it. Touches pass a
 * filter built on dragFinger_ and Is_Dragging before they reach the virtual onTouch handlers.
 * Touch switching goes through the Director's own event dispatcher, so its effect is not limited
 * to this layer.
 */
#include "game/Scene_Frame.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "game/GameApplication.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/Exit_PopUp_Ad_View.h"
#include "game/menus/OXA_Setting_Panal.h"

using namespace eng;

namespace {
EventDispatcher& dispatcher() { return Director::instance().getEventDispatcher(); }
}  // namespace

bool Scene_Frame::Frame_Init(const Frame_Setup& setup) {
    if (!Layer::init()) return false;
    setup_ = setup;
    Kalvendrix::hideRectangleBanner();
    if (setup.hideBannerInstead)
        Kalvendrix::hideBannerAds();
    else
        Kalvendrix::showBannerAdsTop();
    if (setup.companions) Create_Companions();

    Build_Content();

    setScaleY(IPHONESCALE);
    if (setup.family == Touch_Family::A) {
        scheduleOnce([this](float) { KeyBackON(); }, 2.0f, "frame.KeyBackON");
        Install_Touch_Listener();
        // Family A starts with the dispatcher off, so the opening second takes no input; the
        // Touch_Enable scheduled below turns it on again.
        dispatcher().setEnabled(false);
        scheduleOnce([this](float) { Touch_Enable(); }, 1.0f, "frame.Touch_Enable");
    } else {
        Install_Touch_Listener();
        keyListenerB_ = EventListenerKeyboard::create();
        keyListenerB_->onKeyReleased = [this](KeyCode, Event*) { Back_Key(); };
        dispatcher().addEventListenerWithSceneGraphPriority(keyListenerB_, this);
    }

    GameApplication::GetBannerHeight(this);
    // The call above fits the banner at once; this loop waits before it calls, so its own fits
    // come after 1 s, 2 s and so on.
    runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([this] { GameApplication::GetBannerHeight(this); }))));
    if (setup.layerTag != -1) setTag(setup.layerTag);
    return true;
}

void Scene_Frame::Install_Touch_Listener() {
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) {
        // Refusing the touch here leaves it unclaimed by this listener while another finger owns
        // the drag.
        if (Other_Finger(t)) return false;
        bool claimed = onTouchBegan(t, e);
        // Comes after the handler, because it is the handler that sets Is_Dragging when the finger
        // picks up a tool.
        if (claimed) Note_Drag_Finger(t);
        return claimed;
    };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) {
        if (Other_Finger(t)) return;
        onTouchMoved(t, e);
        Note_Drag_Finger(t);
    };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) {
        if (Other_Finger(t)) return;
        // Released before the handler runs, so the claim ends even if the handler leaves
        // Is_Dragging set.
        dragFinger_ = -1;
        onTouchEnded(t, e);
    };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { Cancel_Touch(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

int Scene_Frame::Drag_Finger() {
    // An end lost while the dispatcher was off leaves no claim behind.
    if (dragFinger_ >= 0 && !dispatcher().isClaimedBy(dragFinger_, touchListener_)) dragFinger_ = -1;
    return dragFinger_;
}

bool Scene_Frame::Holds_Touch(int finger) const { return dispatcher().isClaimedBy(finger, touchListener_); }

// The first finger heard while Is_Dragging is set becomes the owner, and a later one cannot
// replace it. If finger 0 rests on the screen and finger 1 then takes a tool, dragFinger_ becomes
// 1, and the moves and the lift of finger 0 are dropped until finger 1 is done.
void Scene_Frame::Note_Drag_Finger(const Touch* touch) {
    if (Is_Dragging && dragFinger_ < 0) dragFinger_ = touch->getId();
}

void Scene_Frame::Cancel_Touch(Touch* touch, Event* event) {
    if (Other_Finger(touch)) return;
    dragFinger_ = -1;
    // Lives to the end of the function, so it covers both handler calls below.
    Audio::Hush hush;
    Touch away = *touch;
    // The copy keeps the finger's id but carries the away point, converted to view coordinates
    // because that is what a touch stores.
    away.setTouchInfo(touch->getId(), Director::instance().convertToView(kAwayPoint));
    // As if the finger slid off the screen and lifted there.
    if (Is_Dragging) onTouchMoved(&away, event);
    onTouchEnded(&away, event);
}

void Scene_Frame::Create_Companions() {
    auto addHands = [this] {
        for (int i = 0; i < setup_.handCount; ++i) {
            Hand_Indication* h = Hand_Indication::create();
            hands_[i] = h;
            // Only the caller's array shifts: with handSlotsFromOne the first hand goes to
            // hands[1], while hands_ still holds it at 0. The caller's array needs room for that
            // extra slot.
            if (setup_.hands) setup_.hands[setup_.handSlotsFromOne ? i + 1 : i] = h;
            addChild(h, setup_.handZ);
        }
    };
    auto addPanel = [this] {
        panel_ = OXA_Setting_Panal::create();
        if (setup_.panel) *setup_.panel = panel_;
        addChild(panel_, setup_.panelZ);
    };
    // handZ and panelZ are both 10 by default, so the z-order alone does not tell the two apart;
    // the setup picks which is added first.
    if (setup_.panelFirst) {
        addPanel();
        addHands();
    } else {
        addHands();
        addPanel();
    }
}

// Null for an index outside 0 to 9, and also for a slot that no hand was created for.
Hand_Indication* Scene_Frame::Hand(int i) const { return (i >= 0 && i < 10) ? hands_[i] : nullptr; }

Vec2 Scene_Frame::Record_Touch(Touch* touch) {
    Touch_Point = convertToNodeSpace(touch->getLocation());
    return Touch_Point;
}

Vec2 Scene_Frame::Fit(float x, float y) { return {x * ScreenFitX(), y * ScreenFitY()}; }

// getBoundingBox is in the parent's space, so each pass lifts the box one parent higher. The walk
// stops before this layer's own transform, which keeps the vertical IPHONESCALE out of the result.
Rect Scene_Frame::Box_In_Layer(const Node* n) const {
    Rect box = n->getBoundingBox();
    for (const Node* p = n->getParent(); p && p != this; p = p->getParent())
        box = p->getNodeToParentTransform().applyRect(box);
    return box;
}

Sprite* Scene_Frame::Add_Sprite(Node* parent, const std::string& image, Vec2 pos, int z) {
    Sprite* s = Sprite::create(image);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

// With fit factors of 2 and 1, the design point (100, 50) lands at (200, 50) and the sprite is
// drawn twice as wide.
Sprite* Scene_Frame::Add_Fitted(Node* parent, const std::string& image, Vec2 design, int z) {
    Sprite* s = Add_Sprite(parent, image, Fit(design.x, design.y), z);
    s->setScale(ScreenFitX(), ScreenFitY());
    return s;
}

void Scene_Frame::Touch_Enable() {
    setKeyboardEnabled(true);
    dispatcher().setEnabled(true);
}

void Scene_Frame::Touch_Disable() {
    setKeyboardEnabled(false);
    dispatcher().setEnabled(false);
}

void Scene_Frame::KeyBackON() { setKeyboardEnabled(true); }

void Scene_Frame::Enable_touch() { dispatcher().setEnabled(true); }
void Scene_Frame::Disable_touch() { dispatcher().setEnabled(false); }

void Scene_Frame::onKeyReleased(KeyCode, Event*) {
    // Family B hears the back key through its own listener only.
    if (setup_.family == Touch_Family::A) Back_Key();
}

void Scene_Frame::Back_Key() {
    if (!setup_.exitPopupOnBack) return;
    Open_Exit_Popup(this);
}

void Scene_Frame::Open_Exit_Popup(Node* host) {
    // A nonzero open_check turns the request away before anything is cancelled or paused.
    if (open_check != 0) return;
    // Nothing the fingers hold goes on under the popup.
    Director::instance().cancelTouches();
    // The popup must take touches whatever a cancelled drag switched.
    dispatcher().setEnabled(true);
    AudioPlayer* audio = Audio::player();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
    Director::instance().pause();
    auto* popup = Exit_PopUp_Ad_View::create();
    // The popup parked by the last No goes: at most one popup per scene stays parked.
    Exit_PopUp_Ad_View::Remove_Parked(host);
    host->addChild(popup, 200);
}

void Scene_Frame::Idle_Sad_After(Node* timer, float seconds, std::function<void()> sadFace) {
    // tasksDone_ is read twice: here, so that no timer starts after the last task, and again when
    // the delay ends, since the tasks may be finished meanwhile.
    if (tasksDone_ || !timer) return;
    timer->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, sadFace = std::move(sadFace)] {
                                          if (!tasksDone_) sadFace();
                                      })));
}

void Scene_Frame::EyeBlink(Node* closedEyes) {
    if (!closedEyes) return;
    closedEyes->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(2.0f), Show::create(), DelayTime::create(0.15f))));
}

void Scene_Frame::Right_Sign_Scale(Node* tick, Vec2 signPoint, Vec2 slotPosition, Node* doneMark) {
    if (!tick) return;
    tick->setPosition(signPoint);
    // The sequence holds its own reference, so the mark stays valid until the callback runs, 1.2 s
    // in (0.7 s of growth and 0.5 s of flight), even if its parent drops it.
    RefPtr<Node> mark(doneMark);
    tick->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.7f, 2.5f)),
        Spawn::create(MoveTo::create(0.5f, slotPosition), ScaleTo::create(0.5f, 0), RotateBy::create(0.5f, 360)),
        CallFunc::create([mark] {
            if (!mark) return;
            mark->setVisible(true);
            Scale_In_Out(mark.get(), 1.0f);
        }),
        DelayTime::create(1.0f)));
}
