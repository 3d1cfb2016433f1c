#pragma once
// The cornflakes kitchen, pushed by the baby-feeding level: a milk carton and then a cornflakes box
// slide in and are poured over the bowl; then the scene celebrates and closes itself.
#include "game/Scene_Frame.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class BEV_CornMil_View : public Scene_Frame {
public:
    static constexpr int kMilkStep = 1, kFlakesStep = 2, kDoneStep = 3;

    static eng::Scene* createScene() { return Create_Scene_Of<BEV_CornMil_View>(); }
    bool init() override;
    const char* className() const override { return "BEV_CornMil_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Tool_Come(int index);
    void Tool_Indication(int type);
    void Milk_Tool();
    void CornBowl_Tool();
    void PopUp_Remove();

    int Tool_Step = kMilkStep;
    eng::Sprite* Drag_Item = nullptr;  // any action on it marks the scene busy
    eng::Sprite* Drop_Area = nullptr;
    eng::Sprite* Tool_Item[3] = {};    // 1 the milk carton, 2 the cornflakes box
    eng::Sprite* Bowl_Sprite = nullptr;
    eng::Sprite* Bowl_Milk = nullptr;
    eng::Sprite* Bowl_Flakes = nullptr;
    eng::ParticleSystem* Milk_Particle = nullptr;
    eng::ParticleSystem* Flakes_Particle = nullptr;

protected:
    void Build_Content() override;
};
