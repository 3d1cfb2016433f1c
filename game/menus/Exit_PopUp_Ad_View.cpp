/*
 * Lays a dialog with yes, no and more buttons and a rectangle ad over the current scene. init
 * swaps the banner for the rectangle ad, sets open_check to 1 and builds the nodes. Yes and No
 * both undo the swap, clear open_check and resume the sound and the director; Yes then goes to the
 * level screen, while No stays in the scene. No only moves the nodes away, and Remove_Parked later
 * clears such leftovers from the tree.
 */
#include "game/menus/Exit_PopUp_Ad_View.h"

#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TouchButton.h"
#include "game/Globals.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/YOVA_Level_Screen.h"

using namespace eng;

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return makeAutoreleased<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() {
    if (!Layer::init()) return false;
    Kalvendrix::hideBannerAds();
    Kalvendrix::showRectangleBanner(1);
    setKeyboardEnabled(true);
    open_check = 1;
    // The level stands still under the shade: the renderer keeps it as an image instead of drawing
    // it whole again for the shade's first frame.
    setStartsLayer(true);

    Size win = Director::instance().getWinSize();
    // Positions are laid out for 768 x 1024, and of the nodes only the board is stretched. The
    // offsets behind the factors aren't scaled: the buttons sit at y = 170 - 90 = 80 on a height
    // of 1024, but at 340 - 90 = 250 on 2048.
    float sx = win.width / 768, sy = win.height / 1024;
    // The popup's nodes draw above everything of the scene beneath (global order 1).
    auto place = [this](Node* n, Vec2 pos) {
        n->setPosition(pos);
        n->setGlobalZOrder(1);
        addChild(n, 0);
    };
    auto onBegan = [](std::function<void()> action) {
        // The action runs on the press itself; the button's other touch events are ignored.
        return [action](TouchButton*, TouchButton::TouchEvent e) {
            if (e == TouchButton::TouchEvent::Began) action();
        };
    };
    shade_ = TouchButton::create("exit_popup_tranperent_bg.png");
    place(shade_, {win.width / 2, win.height / 2});
    // An empty handler, so a press on the shade beside the buttons triggers nothing in the popup.
    shade_->addTouchEventListener([](TouchButton*, TouchButton::TouchEvent) {});
    board_ = Sprite::create("ExitPopup_popup.png");
    board_->setScale(sx, sy);
    place(board_, {378.999146f * sx, 323.000122f * sy - 130});
    yes_ = TouchButton::create("exit_popup_yes_button.png");
    place(yes_, {131.999313f * sx, 170.000183f * sy - 90});
    yes_->addTouchEventListener(onBegan([this] { Yes(); }));
    no_ = TouchButton::create("exit_popup_no_button.png");
    place(no_, {635.999023f * sx, 170.000183f * sy - 90});
    no_->addTouchEventListener(onBegan([this] { No(); }));
    more_ = TouchButton::create("exit_popup_More.png");
    place(more_, {386.999176f * sx, 170.000183f * sy - 90});
    more_->addTouchEventListener(onBegan([this] { More(); }));

    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) {
        Touch_Point = convertToNodeSpace(t->getLocation());
        return true;
    };
    touch->onTouchMoved = [this](Touch* t, Event*) { Touch_Point = convertToNodeSpace(t->getLocation()); };
    touch->onTouchEnded = [this](Touch* t, Event*) { Touch_Point = convertToNodeSpace(t->getLocation()); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

void Exit_PopUp_Ad_View::Yes() {
    Kalvendrix::hideRectangleBanner();
    Kalvendrix::showBannerAdsTop();
    open_check = 0;
    AudioPlayer* audio = Audio::player();
    // Must come before the click sound, which it would otherwise cut off too.
    audio->stopAllEffects();
    audio->playEffect("button_press.mp3");
    Director::instance().resume();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    // Leaving from a popup scene also leaves the level it covers, which would otherwise stay frozen
    // beneath the level screen for good.
    Director& director = Director::instance();
    // With three scenes stacked, counts 3 and 2 each pop one and the last is left for replaceScene
    // to swap; with a single scene nothing is popped.
    for (size_t covered = director.getSceneCount(); covered > 1; --covered) director.popScene();
    director.replaceScene(YOVA_Level_Screen::createScene());
}

void Exit_PopUp_Ad_View::No() {
    Kalvendrix::hideRectangleBanner();
    Kalvendrix::showBannerAdsTop();
    open_check = 0;
    AudioPlayer* audio = Audio::player();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    Director::instance().resume();
    audio->playEffect("button_press.mp3");
    // The popup stays in the scene, parked; the next back key makes a new one.
    for (Node* n : {static_cast<Node*>(shade_), static_cast<Node*>(yes_), static_cast<Node*>(no_),
                    static_cast<Node*>(more_), static_cast<Node*>(board_)})
        n->setPosition(10000, 10000);
    // Marks the popup for Remove_Parked, which leaves an open one alone.
    parked_ = true;
    setStartsLayer(false);  // parked, nothing of it lies over the level any more
}

// anyNode is just a way into the tree: its parents lead to the root, and the walk down from there
// finds parked popups at whatever depth they hang. Null does nothing.
void Exit_PopUp_Ad_View::Remove_Parked(Node* anyNode) {
    if (!anyNode) return;
    Node* root = anyNode;
    while (root->getParent()) root = root->getParent();
    // Found popups are gathered here and removed after the walk, because removing a child would
    // change the list being looped over.
    std::vector<Node*> parked;
    std::vector<Node*> todo = {root};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        for (Node* c : n->getChildren()) {
            if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(c); popup && popup->isParked())
                parked.push_back(c);
            else
                todo.push_back(c);
        }
    }
    for (Node* n : parked) n->removeFromParent();
}

void Exit_PopUp_Ad_View::More() {
    // Unlike Yes and No, this leaves the popup open, with open_check and the rectangle ad as they
    // were.
    Audio::player()->playEffect("button_press.mp3");
    Kalvendrix::showMoreApps();
}
