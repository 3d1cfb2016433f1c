#pragma once
// Level 4, the baby's bath: the child fills the tub at the tap, floats three toys, then works
// through five thumbnail tools (bubble bottle and its bubble game, shampoo and the rub hand, the
// shower twice, soap, towel). The stage number lives in the tap switch's tag.
// Bath_View.cpp: the scene, the baby, the panels, the faces, the hints and the level's end.
// Bath_Touch.cpp: the touch handlers, the tap, the toys and the bubble game.
// Bath_Tools.cpp: shampoo, rub hand, shower, soap and towel.
#include "game/Scene_Frame.h"

namespace eng {
class GridNode;
class Label;
class ParticleSystem;
class ProgressBar;
class Sprite;
}  // namespace eng

class Bath_View : public Scene_Frame {
public:
    static constexpr int kThumbs = 5;
    static constexpr int kToys = 3;
    static constexpr int kSoapBubbles = 48;
    static constexpr int kShampooBubbles = 15;
    static constexpr int kLayerTag = 300;

    // Stage numbers (the tag of Tap_Switch).
    enum Stage : int {
        kStageTapOff = -1,
        kStageFilling = 1,
        kStageToys = 2,
        kStageBubbles = 3,
        kStageShampoo = 4,
        kStageSoap = 5,
        kStageShower = 6,
        kStageTowel = 7,
        kStageDone = 10,
        kStageRub = 12,
    };

    static eng::Scene* createScene() { return Create_Scene_Of<Bath_View>(); }
    bool init() override;
    const char* className() const override { return "Bath_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Bubble_Position();
    void Main_Panel_Create();
    void Toy_Panel_Enter();
    void Progress_In_Out(int n);
    void Tool_Indication(int n);
    void Lips_Expression(int n);
    void Body_Expression();
    void Right_Sign_Scale();
    void View_Done();

    void Toy_Object_Move();
    void Bubble_Tool_Move();
    void Shampoo_Move();
    void Shampoo_Rub_Move();
    void Shampoo_Shower_Move();
    void Soap_Move();
    void Soap_Shower_Move();
    void Towel_Move();

    void Toy_Tool_Done();
    void Bubble_Tool_Done();
    void Rub_Tool_Done();
    void Shampoo_Shower_Done();
    void Soap_Done();
    void Soap_Shower_Done();
    void Towel_Done();
    void Bubble_Create();
    void Move_Item_Common();

    int Stage() const;

    // A bubble of the bubble game by its tag, or null. Only bubbles count: other children of the
    // layer carry small tags too (the held tool has tag 1 while the game runs).
    eng::Sprite* Bubble_With_Tag(int tag) const;

    int Selected_Toy = 0;
    int Current_Tool = 0;
    int Bubble_Count = 0;
    int Rub_Count = 0;
    unsigned int Effect_Id = 0;
    eng::Vec2 Hint_Point;
    eng::Vec2 Sign_Point;
    int Log_Count = 1;

    // Node handles (non-owning); arrays are indexed from 1 where the game counts from 1.
    eng::Sprite* Bg = nullptr;
    eng::Sprite* Tub_Back = nullptr;
    eng::GridNode* Back_Grid = nullptr;
    eng::GridNode* Front_Grid = nullptr;
    eng::Sprite* Back_Water = nullptr;
    eng::Sprite* Front_Water = nullptr;
    eng::Sprite* Water_Toy[kToys + 1] = {};
    eng::Node* Char_Layer = nullptr;
    eng::Sprite* Eye_Back = nullptr;
    eng::Sprite* Eye_Ball = nullptr;
    eng::Sprite* Body = nullptr;
    eng::Sprite* Face = nullptr;
    eng::Sprite* Lips = nullptr;
    eng::Sprite* Eye_Lid = nullptr;
    eng::Sprite* Soap_Bubble[kSoapBubbles] = {};
    eng::Sprite* Body_Drop[kSoapBubbles] = {};
    eng::Sprite* Shampoo_Bubble[kShampooBubbles] = {};
    eng::Sprite* Head_Drop[kShampooBubbles] = {};
    eng::ParticleSystem* Tap_Particle = nullptr;
    eng::Sprite* Tub_Front = nullptr;
    eng::Sprite* Tap = nullptr;
    eng::Sprite* Tap_Switch = nullptr;
    eng::Sprite* Panel = nullptr;  // the toy panel (the level-complete layer is BV_stn)
    eng::Sprite* Toy_Shadow[kToys + 1] = {};
    eng::Sprite* Thumb[kThumbs + 1] = {};
    eng::Sprite* Thumb_Sign[kThumbs + 1] = {};
    eng::Sprite* Blank_Slot = nullptr;
    eng::Sprite* Shampoo_Spread = nullptr;
    eng::Sprite* Drag_Tool = nullptr;
    eng::ParticleSystem* Shower_Particle = nullptr;
    eng::ParticleSystem* Soap_Particle = nullptr;
    eng::ParticleSystem* Blast_Particle = nullptr;
    eng::Sprite* Progress_Back = nullptr;
    eng::ProgressBar* Progress_Bar = nullptr;
    eng::Label* Bubble_Label = nullptr;
    eng::ParticleSystem* Splash[3] = {};
    eng::Sprite* Right_Sign = nullptr;
    int Hinted_Bubble = 0;  // a later bubble stopped for the hand, 0 while none is

protected:
    void Build_Content() override;

private:
    void Set_Stage(int stage);
    void Other_Nodes_Create();
    void Water_Create();
    // `n` added to the bar (it clamps at 100).
    void Add_Progress(float n);
    float Progress() const;
    void Put_Away_Drag_Tool();
    void Eye_Blink_Restart();
    // Plays a looping or rub sound and keeps its id for stopping it.
    void Play_Effect(const char* sound, bool loop = false);
    void Stop_Effect();
    // Starts a rub sound unless the last one is still in its gap (a delay on Panel).
    bool Rub_Sound(const char* sound, float gapSeconds);
    // The tool's box in the layer's space and the rectangles its parts test with.
    eng::Rect Drag_Box() const;
    bool Meets(const eng::Node* target, const eng::Rect& toolRect) const;
    // A node's position in the layer's space.
    eng::Vec2 In_Layer(const eng::Node* n) const;
    void Toy_Place_Hint(int toy);
    void Bubble_Hint(int tag);
    // Ends a thumbnail tool: stage `nextStage`, the tick from `signPoint` when due, the hand on the
    // next thumbnail and a sparkle on `unlock` (0: the last tool).
    void Tool_Finished(eng::Vec2 signPoint, int nextStage, int unlock);
};
