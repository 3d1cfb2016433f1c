#pragma once
// The x-ray jigsaw pushed over the mom-care level: five pieces wait on a tray and are dragged to
// their places in the picture; once all five are in, the popup reports through View_Done_Check and
// pops itself 3 s later.
#include "game/Scene_Frame.h"

namespace eng {
class Sprite;
}

class X_Ray_Jigsaw : public Scene_Frame {
public:
    static constexpr int kParts = 5;

    static eng::Scene* createScene() { return Create_Scene_Of<X_Ray_Jigsaw>(); }
    bool init() override;
    const char* className() const override { return "X_Ray_Jigsaw"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Enter_Effect();
    void Scale_Action(float delay, int times, eng::Node* node, float duration, bool sound, float scale);
    void View_Done();

    // Index 1 to 5.
    eng::Vec2 Part_Position[kParts + 1];
    int Current_Part = 1;
    int Placed_Count = 0;
    int Log_Count = 1;

    eng::Sprite* Background = nullptr;
    eng::Sprite* Popup = nullptr;
    eng::Sprite* Piece_Panel = nullptr;
    eng::Sprite* Part_Shadow[kParts + 1] = {};
    eng::Sprite* Panel_Part[kParts + 1] = {};
    eng::Sprite* Drag_Part = nullptr;

protected:
    void Build_Content() override;

private:
    // Piece c covers its target: it stays there for good.
    void Place_Part(int c);
    void Part_Hint(int prefer, float delay);
    // Two pieces placed within 0.2 s both find all five in; only the first closes the popup.
    bool closing_ = false;
};
