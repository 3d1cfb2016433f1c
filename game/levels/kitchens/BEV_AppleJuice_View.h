#pragma once
// The apple-juice kitchen, pushed over level 2 and level 6: milk, the apples and the cap go into the
// mixer jar one after another, a tap on the switch mixes, a tap takes the cap off, and the full jar
// is poured into the glass. Then the kitchen reports the juice ready through View_Done_Check and
// pops itself. which_JuiceBG = 2 (level 6) picks the baby-feeding background.
#include "game/Scene_Frame.h"

namespace eng {
class ParticleSystem;
class ProgressBar;
class Sprite;
}  // namespace eng

class BEV_AppleJuice_View : public Scene_Frame {
public:
    static constexpr int kTools = 3;

    static eng::Scene* createScene() { return Create_Scene_Of<BEV_AppleJuice_View>(); }
    bool init() override;
    const char* className() const override { return "BEV_AppleJuice_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Tool_Come(int index);
    void Tool_Indication(int type);
    // Drop test and drop of steps 1, 2, 3 and 6, on every move of the finger.
    void Milk_Tool();
    void ApplePlate_Tool();
    void Cap_Tool();
    void JuicePour_Tool();
    void Mixer_Start();
    void JuiceAnimation();
    void Mixer_Show();
    void Mixer_Hide();
    void PopUp_Remove();

    // 1 milk, 2 apples, 3 cap, 4 switch, 5 cap off, 6 pour, 7 done.
    int Tool_Step = 1;
    int Tool_Come_Count = 0;

    eng::Sprite* Drag_Item = nullptr;
    eng::Sprite* Drop_Area = nullptr;
    eng::Sprite* Tool_Item[kTools + 1] = {};  // 1 to 3
    eng::Sprite* Background = nullptr;
    eng::Sprite* Glass_Sprite = nullptr;
    eng::ProgressBar* Juice_Bar = nullptr;  // in the glass
    eng::Sprite* Mixer_Base = nullptr;
    eng::Sprite* Mixer_Switch = nullptr;  // Mixer_Switch to Mixer_Cap: in the mixer; name "OFF" or "ON"
    eng::Sprite* Mixer_Back = nullptr;
    eng::Sprite* Mixer_Front = nullptr;
    eng::Sprite* Mixer_Milk = nullptr;
    eng::Sprite* Mixer_Fruit = nullptr;
    eng::Sprite* Mixer_Cap = nullptr;
    eng::ParticleSystem* Milk_Particle = nullptr;
    eng::ParticleSystem* Juice_Particle = nullptr;

protected:
    void Build_Content() override;

private:
    // True when the held item's box meets `target`; then the drag ends, the step advances and the
    // hand hides.
    bool Dropped_On(eng::Node* target);
};
