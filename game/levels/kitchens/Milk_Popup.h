#pragma once
// The milk kitchen, pushed over level 2 and level 6: the spoon slides in, is carried to the powder
// jar, then into the glass of water, and a tap makes it stir until the water is milk. Then the popup
// reports the milk ready through View_Done_Check and pops itself.
#include "game/Scene_Frame.h"

namespace eng {
class ProgressBar;
class Sprite;
}  // namespace eng

class Milk_Popup : public Scene_Frame {
public:
    static eng::Scene* createScene() { return Create_Scene_Of<Milk_Popup>(); }
    bool init() override;
    const char* className() const override { return "Milk_Popup"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void View_Done();

    // The spoon's tag is its step: -1 empty, 1 full of powder, 2 in the glass, 3 stirring.
    eng::Sprite* Spoon_Sprite = nullptr;
    eng::Vec2 Spoon_Home;
    eng::Sprite* Powder_Sprite = nullptr;
    eng::Sprite* Glass_Sprite = nullptr;
    eng::Sprite* Water_Sprite = nullptr;  // in the glass
    eng::ProgressBar* Milk_Bar = nullptr;  // in the glass
    unsigned Stir_Sound_Id = 0;
    // Off from the stirring tap on: this scene handles no touch any more, the back key still works.
    bool Touch_Off = false;

    // The spoon's tip: 50 x 90 from the lower-left corner of its box.
    eng::Rect Spoon_Tip() const;

protected:
    void Build_Content() override;

private:
    void Spoon_Hint();
    void Stir();
    // The spoon dips at its new home (tilt by `tilt` about x and back, new image between) and the
    // sparkle plays at `sparkleAt`.
    void Spoon_Drop(int step, eng::Vec2 home, float tilt, const char* image, eng::Vec2 sparkleAt);
};
