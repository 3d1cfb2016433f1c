#pragma once
// Level 1, the pregnancy check-up: the mother lies in the doctor's room and the child examines her
// with six tools from a two-page panel, in a fixed order. CheckUp_View.cpp holds the scene, the
// character, the panel, the hand hints and the touch dispatch; CheckUp_Tools.cpp the six tools, the
// return of a tool and the end of a tool and of the level.
#include "game/Scene_Frame.h"

namespace eng {
class Label;
class ProgressBar;
class Sprite;
}  // namespace eng

class CheckUp_View : public Scene_Frame {
public:
    static constexpr int kTools = 6;

    static eng::Scene* createScene() { return Create_Scene_Of<CheckUp_View>(); }
    bool init() override;
    const char* className() const override { return "CheckUp_View"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Character_Create();
    void Main_Panel_Create();
    void Main_Panel_Effect(int page);
    void Lips_Expression(int type);
    void Tool_Indication(int k);
    void Tool_Pick_Indication(int k);

    // Tools that are dragged have two steps: when taken from the panel and on every move.
    enum class Tool_Step { Pick, Move };
    void Stetoscope_Tool();
    void Thermometer_Tool();
    void BloodPresure_Tool();
    void Drip_Tool();
    void Creame_Tool(Tool_Step step);
    void BabyChekck_Tool(Tool_Step step);
    void EndTool();
    void Tool_Complete();

    // State read by the touch dispatch and the tools.
    int Current_Tool = 0;
    bool Tool_Open[kTools + 1] = {};
    eng::Vec2 Sign_Point;

    // Node handles, for the tools and for tests that look at the scene.
    eng::Sprite* background() const { return background_; }
    eng::Node* characterLayer() const { return character_; }
    eng::Sprite* body() const { return body_; }
    eng::Sprite* lips() const { return lips_; }
    eng::Sprite* closedEyes() const { return eyes_; }
    eng::Sprite* tummyCream() const { return tummyCream_; }
    // k = 1 to 6.
    eng::Sprite* panelButton(int k) const { return InRange(k) ? buttons_[k - 1] : nullptr; }
    eng::Sprite* doneMark(int k) const { return InRange(k) ? doneMarks_[k - 1] : nullptr; }
    eng::Sprite* tickMark() const { return tick_; }
    eng::Sprite* heartDisplay() const { return heartDisplay_; }
    eng::Sprite* heart() const { return heart_; }
    eng::Sprite* pressureMonitor() const { return pressureMonitor_; }
    eng::Label* pressureReading() const { return pressureReading_; }
    eng::Sprite* pressureButton() const { return pressureButton_; }
    eng::Sprite* dripStand() const { return dripStand_; }
    eng::ProgressBar* dripLevel() const { return dripLevel_; }
    eng::Sprite* scanMonitor() const { return scanMonitor_; }
    eng::Sprite* babyOnMonitor() const { return babyOnMonitor_; }
    eng::Sprite* creamGauge() const { return creamGauge_; }
    eng::ProgressBar* creamLevel() const { return creamLevel_; }
    eng::Sprite* chestArea() const { return chestArea_; }
    eng::Sprite* mouthArea() const { return mouthArea_; }
    eng::Sprite* creamProbeArea() const { return creamProbe_; }
    eng::Sprite* scanProbeArea() const { return scanProbe_; }
    eng::Sprite* heldTool() const { return heldTool_; }
    eng::Label* heldToolReading() const { return heldReading_; }

protected:
    void Build_Content() override;

private:
    static bool InRange(int k) { return k >= 1 && k <= kTools; }
    // Design points scaled by the screen-fit factors per axis.
    static eng::Vec2 Fit(float x, float y);
    // A node's box in this layer's space (the character's nodes sit in the character layer).
    eng::Rect Box_In_Layer(const eng::Node* n) const;
    void Other_Nodes_Create();
    // Tool-specific start when a tool is taken from the panel; false when nothing is held afterwards.
    bool Tool_Start(int k);
    // Where a tool dropped on its task lets the tick fly from, and the tool particle there.
    void Tool_Success_At(eng::Vec2 point, float particleDelay);

    eng::Sprite* background_ = nullptr;
    eng::Node* character_ = nullptr;
    eng::Sprite* body_ = nullptr;
    eng::Sprite* face_ = nullptr;
    eng::Sprite* tummyCream_ = nullptr;
    eng::Sprite* lips_ = nullptr;
    eng::Sprite* eyes_ = nullptr;
    eng::Sprite* hair_ = nullptr;
    eng::Sprite* buttons_[kTools] = {};
    eng::Sprite* doneMarks_[kTools] = {};
    eng::Sprite* tick_ = nullptr;
    eng::Sprite* heartDisplay_ = nullptr;
    eng::Sprite* heart_ = nullptr;
    eng::Sprite* pressureMonitor_ = nullptr;
    eng::Label* pressureReading_ = nullptr;
    eng::Sprite* pressureButton_ = nullptr;
    eng::Sprite* dripStand_ = nullptr;
    eng::ProgressBar* dripLevel_ = nullptr;
    eng::Sprite* scanMonitor_ = nullptr;
    eng::Sprite* babyOnMonitor_ = nullptr;
    eng::Sprite* creamGauge_ = nullptr;
    eng::ProgressBar* creamLevel_ = nullptr;
    eng::Sprite* chestArea_ = nullptr;
    eng::Sprite* mouthArea_ = nullptr;
    eng::Sprite* creamProbe_ = nullptr;
    eng::Sprite* scanProbe_ = nullptr;
    eng::Sprite* heldTool_ = nullptr;
    eng::Label* heldReading_ = nullptr;
};
