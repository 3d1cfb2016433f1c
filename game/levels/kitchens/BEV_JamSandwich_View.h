#pragma once
// The jam sandwich kitchen, pushed by the baby-feeding level: a bread slice, jam from the jar spread
// with the finger, five banana slices laid on it and the top slice; then the scene closes itself.
// BEV_JamSandwich_View.cpp holds the scene and the hints; BEV_JamSandwich_Tools.cpp the touches.
#include "game/Scene_Frame.h"

namespace eng {
class Sprite;
}

class BEV_JamSandwich_View : public Scene_Frame {
public:
    // Tool_Step values.
    static constexpr int kBreadStep = 1, kSpoonStep = 2, kBananaButtonStep = 3, kSlicesStep = 4, kDoneStep = 10;
    static constexpr int kSlices = 5;
    static constexpr int kRubDoneTag = 9;  // the jam's tag starts at 2: eight rubs finish it

    static eng::Scene* createScene() { return Create_Scene_Of<BEV_JamSandwich_View>(); }
    bool init() override;
    const char* className() const override { return "BEV_JamSandwich_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Create_PlateItem();
    void Tool_Indication(int type);
    void Spoon_Tool();
    void HandRub_Tool();
    void Banana_Tool();
    void Banana_PanalCome();
    void Banana_PanalOut();
    void Pop_JamView();

    int Tool_Step = kBreadStep;
    bool Rub_Active = false;
    eng::Sprite* Drag_Item = nullptr;   // tag: the spoon state or the slice held
    eng::Sprite* Spoon_Tip = nullptr;
    eng::Sprite* Jar_Area = nullptr;
    eng::Sprite* Jam_Spoon = nullptr;   // tag 1 empty, 2 with jam
    eng::Sprite* Jam_Spread = nullptr;  // tag counts rubs
    eng::Sprite* Bottom_Bread = nullptr;
    eng::Sprite* Top_Bread = nullptr;
    eng::Sprite* Thumb_Item[4] = {};    // 1 bread button, 2 jar picture, 3 banana button
    eng::Sprite* Banana_Slot[6] = {};   // the tag of slot 1 counts placed slices
    eng::Sprite* Banana_Piece[6] = {};
    eng::Sprite* Banana_Panel = nullptr;

protected:
    void Build_Content() override;

private:
    void Button_Tap();
    void Spoon_Pick();
    void Slice_Pick();
};
