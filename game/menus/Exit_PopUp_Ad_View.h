#pragma once
// Asks whether to leave the level. Shown over a frozen level; a rectangle banner replaces the top one.
#include "engine/core/Layer.h"

namespace eng {
class Sprite;
class TouchButton;
}  // namespace eng

class Exit_PopUp_Ad_View : public eng::Layer {
public:
    static Exit_PopUp_Ad_View* create();
    bool init() override;
    const char* className() const override { return "Exit_PopUp_Ad_View"; }
    void onKeyReleased(eng::KeyCode, eng::Event*) override {}

    void Yes();
    void No();
    void More();

    // Parked by No: off screen, still in the scene.
    bool isParked() const { return parked_; }
    // Removes the parked popups of the scene that holds `anyNode`: nothing of them shows or
    // takes a touch, and each back/No cycle would otherwise leave one more behind for good.
    static void Remove_Parked(eng::Node* anyNode);

    eng::TouchButton* shade() const { return shade_; }
    eng::TouchButton* yesButton() const { return yes_; }
    eng::TouchButton* noButton() const { return no_; }
    eng::TouchButton* moreButton() const { return more_; }
    eng::Sprite* board() const { return board_; }
    eng::Vec2 Touch_Point;

private:
    eng::TouchButton* shade_ = nullptr;
    eng::Sprite* board_ = nullptr;
    eng::TouchButton* yes_ = nullptr;
    eng::TouchButton* no_ = nullptr;
    eng::TouchButton* more_ = nullptr;
    bool parked_ = false;
};
