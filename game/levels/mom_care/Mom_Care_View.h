#pragma once
// Level 3, mom care: the mother sits with dust on her and the child treats her with five tools in a
// fixed order (tissue, x-ray viewer, stethoscope, ice bag, cream); then a curtain, a clock, and the
// mother holding her newborn. Mom_Care_View.cpp holds the scene, the mother, the panel, the hints
// and the touch dispatch; Mom_Care_Tissue_XRay_Stethoscope.cpp those three tools;
// Mom_Care_IceBag_Cream_Ending.cpp the ice bag, the cream and the ending; X_Ray_Jigsaw.* the
// jigsaw that the viewer opens.
#include "game/Scene_Frame.h"

namespace eng {
class ClippingNode;
class ProgressBar;
class Sprite;
}  // namespace eng

// Values the hand hints share.
namespace mcv {
constexpr int kPointDown = -90;
constexpr float kTapScale = 1.2f;
inline const eng::Vec2 kAboveButton{0, 30};
}  // namespace mcv

class Mom_Care_View : public Scene_Frame {
public:
    // Tool numbers; they also number the button and dragged-tool images.
    static constexpr int kTissue = 5, kXray = 6, kStethoscope = 7, kIceBag = 8, kCream = 10;
    static constexpr int kTools[5] = {kTissue, kXray, kStethoscope, kIceBag, kCream};
    // Tags of Xray_Body: the viewer not yet picked, picked (until the jigsaw is solved), done.
    static constexpr int kXrayUnpicked = -1, kXrayPicked = 1, kXrayDone = 2;

    static eng::Scene* createScene() { return Create_Scene_Of<Mom_Care_View>(); }
    bool init() override;
    const char* className() const override { return "Mom_Care_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Mask_Xray();
    void Main_Panel_Create();
    void Main_Panel_Effect(int n);
    void Lips_Expression(int n);
    void Tool_Indication(int n);
    void Tool_Pick_Indication(int n);
    void Progress_In_Out(int n);
    void Tool_Complete();
    void Right_Sign_Scale();

    // Tools I.
    void Tissue_Move();
    void Tissue_Done(int k);
    void X_Ray_Move();
    void Stetoscope_Move();
    // Tools II and the ending.
    void IceBag_Move();
    void Cream_Move();
    void Curtain_Come();
    void Baby_Come();
    void Clock_Entry_Exit();
    void View_Done();

    int Current_Tool = 0;
    bool Tool_Enabled[kCream + 1] = {};
    unsigned Effect_Id = 0;
    eng::Vec2 Sign_Point;
    int Log_Count = 1;

    // Nodes (non-owning; the scene graph owns them). Thumb and Thumb_Sign are indexed by tool number,
    // Dust by 1 and 2.
    eng::Sprite* Bg = nullptr;
    eng::Sprite* Drag_Tool = nullptr;
    eng::Sprite* Xray_Frame = nullptr;
    eng::Sprite* Xray_Body = nullptr;
    eng::Node* Char_Layer = nullptr;
    eng::Sprite* Body = nullptr;
    eng::Sprite* Face = nullptr;
    eng::Sprite* Dust[3] = {};
    eng::Sprite* Tummy_Cream = nullptr;
    eng::Sprite* IceBag_Bump = nullptr;
    eng::Sprite* Lips = nullptr;
    eng::Sprite* Eye_Lid = nullptr;
    eng::Sprite* Hair = nullptr;
    eng::ClippingNode* Xray_Clip = nullptr;  // the outer clip, in the mother's shape
    eng::Node* Xray_Stencil = nullptr;       // the viewer's glass cut out of the mother
    eng::Sprite* Thumb[kCream + 1] = {};
    eng::Sprite* Thumb_Sign[kCream + 1] = {};
    eng::Sprite* Blank_Slot = nullptr;
    eng::Sprite* Progress_Back = nullptr;
    eng::ProgressBar* Progress_Bar = nullptr;
    eng::Sprite* Heart_Circle = nullptr;
    eng::Sprite* Heart = nullptr;
    eng::Sprite* Dim_Layer = nullptr;
    eng::Sprite* Timer = nullptr;
    eng::Sprite* Timer_Small_Fork = nullptr;
    eng::Sprite* Timer_Static_Fork = nullptr;
    eng::Sprite* Right_Sign = nullptr;
    eng::Sprite* Baby_Hand = nullptr;
    eng::Sprite* Blanket = nullptr;
    eng::Sprite* Curtain = nullptr;

    static bool Is_Tool(int n) { return n == kTissue || n == kXray || n == kStethoscope || n == kIceBag || n == kCream; }

protected:
    void Build_Content() override;

private:
    void Other_Nodes_Create();
    // Hand 1 to the front of the level (z 5; over the curtain while that is out).
    void Hand_1_To_Front();
    // The main hand taps on the button of tool n.
    void Tap_On_Thumb(int n);
    void Play_Once(const char* sound) const;
    // Tool 6: the viewer flies to the top and waits there to be grabbed.
    void X_Ray_Pick();
    void X_Ray_Grab();
    void X_Ray_Drag(eng::Vec2 delta);
    void X_Ray_Release();
    void X_Ray_Return_Step();
    // Another tool let go before its task was done: back to its button.
    void Tool_Return();
};
