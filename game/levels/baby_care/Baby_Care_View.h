#pragma once
// Level 5, baby care: the used diaper goes into the bin, then six tools from a two-phase row of
// thumbnails (powder, diaper making, cream, oil, pacifier, headphones), each unlocking the next.
// Baby_Care_View.cpp holds the scene, the baby, the panel, the hints, the shared effects and the
// end of a task; Baby_Care_Tools.cpp the touch handlers and the tools; Baby_Care_Popups.cpp the
// diaper-making and pacifier popups.
#include "game/Scene_Frame.h"

namespace eng {
class ParticleSystem;
class ProgressBar;
class Sprite;
}  // namespace eng

class Baby_Care_View : public Scene_Frame {
public:
    static constexpr int kTools = 6;
    static constexpr int kPowderSpots = 5;
    static constexpr int kInjuries = 4;
    static constexpr int kMakeSteps = 3;
    static constexpr int kPacifiers = 4;

    static eng::Scene* createScene() { return Create_Scene_Of<Baby_Care_View>(); }
    bool init() override;
    const char* className() const override { return "Baby_Care_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Main_Panel_Create();
    void Main_Panel_Effect(int n);
    void Lips_Expression(int n);
    void Tool_Indication(int n);
    void Tool_Pick_Indication(int n);
    void Tool_Complete();
    void Right_Sign_Scale();
    void Clock_Entry_Exit();

    void Dyper_Tool();
    void Powder_Tool();
    void RubHand_Tool();
    void DyperMake_Tool();
    void DyperMakingHide();
    void Cream_Tool();
    void Oil_Tool();
    void Pecifire_Tool();
    void Pecifire_PopupOpen();
    void Pecifire_Select();
    void Pecifire_PopupClose();
    void HeadPhon_Tool();
    void EndTool();

    // 0 the used diaper, 1 powder, 2 diaper making, 3 cream, 4 oil, 5 pacifier, 6 headphones.
    int Current_Tool = 0;
    bool Is_Rubbing = false;
    // Entry k opens thumbnail k once task k - 1 is done (entries 1 to 7 used).
    bool Tool_Enabled[8] = {};
    unsigned int Effect_Id = 0;
    eng::Vec2 Sign_Point;

    // Node handles, for the tools and for tests that look at the scene; k counts from 1.
    eng::Sprite* background() const { return Bg_; }
    eng::Sprite* body() const { return Body_; }
    eng::Sprite* lips() const { return Lips_; }
    eng::Sprite* eyeLid() const { return Eye_Lid_; }
    eng::Sprite* wornDyper() const { return Worn_Dyper_; }
    eng::Sprite* bodyOil() const { return Body_Oil_; }
    eng::Sprite* mouthPecifire() const { return Mouth_Pecifire_; }
    eng::Sprite* headPhone() const { return Head_Phone_; }
    eng::ParticleSystem* musicParticle() const { return Music_Particle_; }
    eng::Sprite* thumb(int k) const { return In(k, kTools) ? Thumb_[k] : nullptr; }
    eng::Sprite* thumbSign(int k) const { return In(k, kTools) ? Thumb_Sign_[k] : nullptr; }
    eng::Sprite* rightSign() const { return Right_Sign_; }
    eng::Sprite* dustBin() const { return Dust_Bin_; }
    eng::Sprite* binDyper() const { return Bin_Dyper_; }
    eng::Sprite* powderSpot(int k) const { return In(k, kPowderSpots) ? Powder_Spot_[k] : nullptr; }
    eng::Sprite* popupBack() const { return Popup_Back_; }
    eng::Sprite* rawPart(int k) const { return In(k, kMakeSteps) ? Raw_Part_[k] : nullptr; }
    eng::Sprite* makeTarget(int k) const { return In(k, kMakeSteps) ? Make_Target_[k] : nullptr; }
    eng::Sprite* dyperMake() const { return Dyper_Make_; }
    eng::Sprite* injury(int k) const { return In(k, kInjuries) ? Injury_[k] : nullptr; }
    eng::Sprite* injuryCream(int k) const { return In(k, kInjuries) ? Injury_Cream_[k] : nullptr; }
    eng::Sprite* injuryHint(int k) const { return In(k, kInjuries) ? Injury_Hint_[k] : nullptr; }
    eng::Sprite* oilDrop() const { return Oil_Drop_; }
    eng::Sprite* pecifireChoice(int k) const { return In(k, kPacifiers) ? Pecifire_Choice_[k] : nullptr; }
    eng::Sprite* dimLayer() const { return Dim_Layer_; }
    eng::Sprite* timer() const { return Timer_; }
    eng::Sprite* timerSmallFork() const { return Timer_Small_Fork_; }
    eng::Sprite* progressBack() const { return Progress_Back_; }
    eng::ProgressBar* progressBar() const { return Progress_Bar_; }
    eng::Sprite* dragTool() const { return Drag_Tool_; }
    eng::ParticleSystem* powderParticle() const { return Powder_Particle_; }
    eng::Sprite* hitArea() const { return Hit_Area_; }
    eng::Sprite* rubHand() const { return Rub_Hand_; }

protected:
    void Build_Content() override;

private:
    static bool In(int k, int last) { return k >= 1 && k <= last; }
    // Design points scaled by the screen-fit factors per axis.
    static eng::Vec2 Fit(float x, float y);
    Hand_Indication* HandK(int k) const { return Hand(k - 1); }
    void Other_Nodes_Create();
    // The task's success: the tool particle on hand 1 and where the tick starts.
    void Success_At(eng::Vec2 point, float particleDelay);
    // The sad face after 8 s without a new expression.
    void Idle_Sad_Wait();
    void Progress_Slide_In(float wait);
    void Progress_Slide_Out(float wait, bool clockAfter);
    // The rub hint across the baby's tummy, shared by the powder and the oil.
    void Rub_Hint(float delay);
    void Powder_Rub();
    void Oil_Rub();

    eng::Sprite* Bg_ = nullptr;
    eng::Sprite* Body_ = nullptr;
    eng::Sprite* Eye_Back_ = nullptr;
    eng::Sprite* Eye_Ball_ = nullptr;
    eng::Sprite* Face_ = nullptr;
    eng::Sprite* Eye_Lid_ = nullptr;
    eng::Sprite* Lips_ = nullptr;
    eng::Sprite* Flower_ = nullptr;
    eng::Sprite* Worn_Dyper_ = nullptr;
    eng::Sprite* Body_Oil_ = nullptr;
    eng::Sprite* Mouth_Pecifire_ = nullptr;
    eng::Sprite* Head_Phone_ = nullptr;
    eng::ParticleSystem* Music_Particle_ = nullptr;
    eng::Sprite* Thumb_[kTools + 1] = {};
    eng::Sprite* Thumb_Sign_[kTools + 1] = {};
    eng::Sprite* Right_Sign_ = nullptr;
    eng::Sprite* Dust_Bin_ = nullptr;
    eng::Sprite* Bin_Dyper_ = nullptr;
    eng::Sprite* Dust_Bin_Back_ = nullptr;
    eng::Sprite* Powder_Spot_[kPowderSpots + 1] = {};
    eng::Sprite* Popup_Back_ = nullptr;
    eng::Sprite* Raw_Part_[kMakeSteps + 1] = {};
    eng::Sprite* Make_Target_[kMakeSteps + 1] = {};
    eng::Sprite* Dyper_Make_ = nullptr;
    eng::Sprite* Injury_[kInjuries + 1] = {};
    eng::Sprite* Injury_Cream_[kInjuries + 1] = {};
    eng::Sprite* Injury_Hint_[kInjuries + 1] = {};
    eng::Sprite* Oil_Drop_ = nullptr;
    eng::Sprite* Pecifire_Choice_[kPacifiers + 1] = {};
    eng::Sprite* Dim_Layer_ = nullptr;
    eng::Sprite* Timer_ = nullptr;
    eng::Sprite* Timer_Small_Fork_ = nullptr;
    eng::Sprite* Timer_Static_Fork_ = nullptr;
    eng::Sprite* Progress_Back_ = nullptr;
    eng::ProgressBar* Progress_Bar_ = nullptr;
    eng::Sprite* Drag_Tool_ = nullptr;
    eng::ParticleSystem* Powder_Particle_ = nullptr;
    eng::Sprite* Hit_Area_ = nullptr;
    eng::Sprite* Rub_Hand_ = nullptr;
};
