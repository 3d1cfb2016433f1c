#pragma once
// Level 6, feeding the baby: the baby at the table wishes for one of five foods in a thought bubble;
// the child taps the matching food button, prepares the food in a kitchen scene pushed over the level
// (all but the cookies), then drags it to the baby's mouth. The wishes never end.
// Baby_Eat_View.cpp holds the scene, the wishes, the panel and the serving of the food;
// Baby_Eat_Tools.cpp the dragging and eating of each food. The kitchens live in ../kitchens.
#include "game/Scene_Frame.h"

namespace eng {
class Sprite;
}

class Baby_Eat_View : public Scene_Frame {
public:
    // Food numbers: wishes, panel buttons and Current_Food share them.
    enum Food { Cookies = 1, Apple_Juice = 2, Milk = 3, Cornflakes = 4, Jam_Sandwich = 5 };
    static constexpr int kFoods = 5;
    // Food_Item indices.
    static constexpr int kCookie1 = 1, kSandwich = 5, kBowl = 6, kSpoon = 7;
    static constexpr int kMilkGlass = 8, kMilkFront = 9, kMilk = 10;
    static constexpr int kJuiceGlass = 11, kJuiceFront = 12, kStraw = 13, kJuice = 14;
    static constexpr int kButtonBase = 15;  // button k is Food_Item[15 + k]
    static constexpr int kFixedWishes = 5;  // then wishes are drawn at random

    static eng::Scene* createScene() { return Create_Scene_Of<Baby_Eat_View>(); }
    bool init() override;
    const char* className() const override { return "Baby_Eat_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Main_Panel_Create();
    void OutAll_FoodItem();
    void Think_Popup_Show();
    void Think_Generate();
    void Think_Popup_Hide();
    void Making_Food_Item();
    void Come_Food_Item();
    void Tool_Indication(int food);
    void Lips_Expression(int type);

    void Cookie_Tool();
    void Apple_Tool();
    void Milk_Tool();
    void Cornflakes_Tool();
    void Jam_Sandwich_Tool();
    void Cookie_Animation();
    void JamSandwich_Animation();

    bool Food_Active = false;
    int Current_Food = 0;
    eng::Sprite* Bg_Sprite = nullptr;
    eng::Sprite* Body_Sprite = nullptr;  // tag: the wish counter
    eng::Sprite* Lips_Sprite = nullptr;
    eng::Sprite* Close_Eye = nullptr;
    eng::Sprite* Think_Popup = nullptr;  // tag: the wish shown, 0 while hidden
    eng::Sprite* Mouth_Area = nullptr;
    eng::Sprite* Drag_Item = nullptr;    // any action on it marks the scene busy
    eng::Sprite* Plate_Sprite = nullptr;
    eng::Sprite* Food_Item[21] = {};

    eng::Sprite* Food_Button(int k) const { return k >= 1 && k <= kFoods ? Food_Item[kButtonBase + k] : nullptr; }
    // The node a touch must hit to pick food k up (plate, glass or spoon).
    eng::Sprite* Pick_Target(int food) const;
    int Cookie_Counter() const;
    int Spoonful_Counter() const;

protected:
    void Build_Content() override;

private:
    void Table_Items_Create();
    void Panel_Tap();
    // Common part of the five feeding operations: the carried item to its carry point; true when it
    // meets the mouth.
    bool Carry_To_Mouth(eng::Node* carried, eng::Vec2 carryPoint);
    // Apple juice and milk: the same drink on different nodes.
    void Drink(eng::Sprite* glass, eng::Sprite* liquid, eng::Vec2 mouthPoint, const char* sound);
    void Next_Wish_After(float seconds);
};
