#pragma once
// The sandwich tray, pushed over level 2: six ingredients are tapped in a fixed order, each adds its
// layer on the tray, and the bread once more for the top slice. Then the popup reports the sandwich
// ready through View_Done_Check and pops itself.
#include "game/Scene_Frame.h"

namespace eng {
class Sprite;
}

class Mom_Sandwich_Popup : public Scene_Frame {
public:
    static constexpr int kIngredients = 6;

    static eng::Scene* createScene() { return Create_Scene_Of<Mom_Sandwich_Popup>(); }
    bool init() override;
    const char* className() const override { return "Mom_Sandwich_Popup"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void View_Done();

    int Current_Ingredient = 1;
    int Log_Count = 1;

    // Indexed 1 to 6 (index 0 unused). An ingredient's tag is -1 until tapped, then 1; opacity 254
    // on ingredient 1 marks its second turn, the top slice.
    eng::Sprite* Ingredient[kIngredients + 1] = {};
    eng::Sprite* Tray = nullptr;
    eng::Sprite* Tray_Item[kIngredients + 1] = {};
    eng::Sprite* Top_Slice = nullptr;

protected:
    void Build_Content() override;

private:
    // Ingredient n pulses and the hand taps on it.
    void Offer(int n, float handDelay);
};
