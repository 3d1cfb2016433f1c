#pragma once
// Level 2, feeding the mother: five food buttons, a plate that slides onto the side table, and the
// child drags each piece to her mouth. Milk, apple juice and the sandwich are first made in their
// popups. Mom_Eating_View.cpp holds the scene, the mother and the touch handling;
// Mom_Eating_Food.cpp the plate, the eating and the end of a course and of the level;
// Mom_Sandwich_Popup.* the sandwich tray. Milk and juice come from ../kitchens (shared with level 6).
#include "game/Scene_Frame.h"

namespace eng {
class ProgressBar;
class Sprite;
}  // namespace eng

class Mom_Eating_View : public Scene_Frame {
public:
    static constexpr int kTypes = 5;
    static constexpr int kMaxPieces = 4;
    // Food types, the number in "MEV_Button_%d.png" and "MEV_Plate_Item_%d.png".
    enum Food { Pieces = 1, Burger = 2, Milk = 3, Juice = 4, Sandwich = 5 };

    static eng::Scene* createScene() { return Create_Scene_Of<Mom_Eating_View>(); }
    bool init() override;
    const char* className() const override { return "Mom_Eating_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Main_Panel_Create();
    // 2: the current course comes to the table; 1: the plate leaves and every piece is reset.
    void Plate_In_Out(int n);
    void Burger_Animation();
    void Sandwich_Animation();
    void Lips_Expression(int n);
    void View_Done();

    // Indexed by food type 1 to 5 (and piece 1 to Food_Count); index 0 is unused.
    int Food_Count[kTypes + 1] = {0, 4, 1, 1, 1, 1};
    int Current_Food = 1;
    int Current_Piece = 1;
    int Eaten_Count = 0;
    bool Food_Done[kTypes + 1] = {};
    bool Level_Finished = false;
    eng::Vec2 Food_Home[kTypes + 1][kMaxPieces + 1];

    // Node handles (children of this layer unless said).
    eng::Sprite* Bg = nullptr;
    eng::Node* Char_Layer = nullptr;
    eng::Sprite* Body = nullptr;  // Body to Hair: in Char_Layer
    eng::Sprite* Face = nullptr;
    eng::Sprite* Lips = nullptr;
    eng::Sprite* Eye_Lid = nullptr;
    eng::Sprite* Hair = nullptr;
    eng::Sprite* Food_Button[kTypes + 1] = {};
    eng::Sprite* Plate = nullptr;
    eng::Sprite* Plate_Food[kTypes + 1][kMaxPieces + 1] = {};
    eng::ProgressBar* Liquid[kTypes + 1] = {};  // in the glasses (types 3 and 4)
    eng::Sprite* Glass_Top[kTypes + 1] = {};
    eng::Sprite* Straw = nullptr;  // in the juice glass

    // The mouth: 20 x 20 around the centre of the lips, in this layer's space.
    eng::Rect Mouth_Rect() const;
    eng::Vec2 Mouth_Centre() const;
    // True from a pick of milk, juice or sandwich until the level runs again after the popup.
    bool Popup_Pending() const;

protected:
    void Build_Content() override;

private:
    static bool Is_Glass(int t) { return t == Milk || t == Juice; }
    void Plate_Create();
    void Food_Pick(int t);
    // Pushes the popup of type t (3 to 5) and serves its course once it has popped itself.
    void Open_Popup(int t);
    void Popup_Return();
    void Eat_Piece(int t, int k);
    // Hints beyond the first: the next course's button; a piece on the plate to the mouth.
    void Course_Hint(float delay);
    void Food_Hint(float delay, int skip);
    void Course_End();
    // The face of expression n, without the busy test (the end of a reaction calls it too).
    void Lips_Face(int n);
    // The happy face, and the chewing and drinking ones, end by calling `next` from their own
    // sequence; the idle timer and the neutral face then come back.
    void Lips_Reaction_End(int next);
};
