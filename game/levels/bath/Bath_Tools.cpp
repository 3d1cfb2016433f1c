// The bath tools after the bubble game: shampoo and the rub hand, the shower (head, then body),
// soap and towel. Each counts items on the baby and ends when its count or the bar says so.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/levels/bath/Bath_View.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
constexpr float kRubGapSeconds = 1.28f;
constexpr float kTowelGapSeconds = 0.79f;
constexpr float kShampooPercent = 6.66f;
constexpr float kSoapPercent = 2.85f;
constexpr float kDropPercent = 2;
// Rub_Count at the end of each tool: it runs on over the whole level.
constexpr int kRubbedIn = 15, kHeadRinsed = 30, kSoaped = 65, kBodyRinsed = 113, kDried = 176;
constexpr float kSoapedPercent = 90, kRinsedPercent = 97, kDriedPercent = 97;


Rect Around_Centre(const Rect& box, float dx, float dy, float w, float h) { return {box.midX() - dx, box.midY() - dy, w, h}; }
// The water falling from the shower head, left of the tool's top.
Rect Shower_Strip(const Rect& box) { return {box.minX() - 30, box.maxY() - 200, 50, 180}; }
}  // namespace

// The end of a tool: the bar leaves, the tool goes, the baby is happy (with the tick when it is
// due) and the hand offers the next thumbnail, which `unlock` names (0: none, the level ends).
void Bath_View::Tool_Finished(Vec2 signPoint, int nextStage, int unlock) {
    Progress_In_Out(2);
    Sign_Point = signPoint;
    Is_Dragging = false;
    Move_Item_Common();
    Set_Stage(nextStage);
    Lips_Expression(2);
    Hand()->Particle(Sign_Point, 0, false);
    if (unlock < 1 || unlock > kThumbs) return;
    Hand()->UnlockParticle(Thumb[unlock]->getPosition(), 0, false);
    Tool_Indication(4);
}

void Bath_View::Shampoo_Move() {
    if (!Drag_Box().intersectsRect(Box_In_Layer(Hand()->hand()))) return;
    Thumb[2]->setTag(1);
    Hand()->HideHand();
    Set_Stage(kStageRub);
    Lips_Expression(2);  // no tick yet: it comes once the shampoo is rubbed in
    Is_Dragging = false;
    Drag_Tool->runAction(Sequence::create(
        EaseIn::create(MoveTo::create(0.2f, Fit(435.73f, 675)), 0.2f), EaseIn::create(RotateBy::create(0.5f, -80), 1),
        CallFunc::create([this] {
            Drag_Tool->setTexture("BV_Use_2_1.png");
            Play_Sound("spray.mp3");
        }),
        DelayTime::create(1), EaseIn::create(RotateBy::create(0.5f, 80), 1), CallFunc::create([this] { Move_Item_Common(); }),
        CallFunc::create([this] {
            Tool_Indication(12);
            Hand()->Particle(Fit(381.95f, 550.38f), 0.2f, false);
        })));
    Sprite* drop = Add_Sprite(this, "BV_Shampoo_Drop.png", Fit(373.83f, 655));
    drop->setVisible(false);
    drop->runAction(Sequence::create(DelayTime::create(0.7f), Show::create(), CallFunc::create([] { Play_Sound("Water_Drop.mp3"); }),
                                     MoveBy::create(0.5f, {0, -50}), RemoveSelf::create()));
    Shampoo_Spread->runAction(Sequence::create(DelayTime::create(1.2f), ScaleTo::create(0.3f, 1)));
}

void Bath_View::Shampoo_Rub_Move() {
    Rect palm = Around_Centre(Drag_Box(), 3, 3, 10, 10);
    for (Sprite* bubble : Shampoo_Bubble) {
        if (bubble->isVisible() || !Meets(bubble, palm)) continue;
        Rub_Sound("Sponge_rub.mp3", kRubGapSeconds);
        bubble->setVisible(true);
        ++Rub_Count;
        Add_Progress(kShampooPercent);
        Rub_Tool_Done();
        return;
    }
}

void Bath_View::Rub_Tool_Done() {
    if (Rub_Count != kRubbedIn) return;
    Thumb[2]->setTag(1);
    Thumb[3]->setTag(1);  // the shower comes before the soap
    Shampoo_Spread->setOpacity(0);
    Tool_Finished(Shampoo_Spread->getPosition(), kStageShower, 4);
}

void Bath_View::Shampoo_Shower_Move() {
    Rect strip = Shower_Strip(Drag_Box());
    for (int k = 0; k < kShampooBubbles; ++k) {
        if (!Shampoo_Bubble[k]->isVisible() || !Meets(Shampoo_Bubble[k], strip)) continue;
        Shampoo_Bubble[k]->setVisible(false);
        Head_Drop[k]->setVisible(true);
        ++Rub_Count;
        Add_Progress(kShampooPercent);
        Shampoo_Shower_Done();
        return;
    }
}

void Bath_View::Shampoo_Shower_Done() {
    if (Rub_Count != kHeadRinsed) return;
    Shower_Particle->stopSystem();
    Stop_Effect();
    Thumb[4]->setTag(1);
    Thumb[3]->setTag(-1);  // the shower comes back after the soap
    Tool_Finished(Shampoo_Spread->getPosition(), kStageSoap, 3);
}

void Bath_View::Soap_Move() {
    Rect soap = Around_Centre(Drag_Box(), 3, 3, 15, 15);
    for (Sprite* bubble : Soap_Bubble) {
        if (bubble->isVisible() || !Meets(bubble, soap)) continue;
        if (Rub_Sound("Sponge_rub.mp3", kRubGapSeconds)) Soap_Particle->resetSystem();
        bubble->setVisible(true);
        ++Rub_Count;
        Add_Progress(kSoapPercent);
        Soap_Done();
        return;
    }
}

void Bath_View::Soap_Done() {
    if (Rub_Count != kSoaped && Progress() < kSoapedPercent) return;
    for (Sprite* bubble : Soap_Bubble) bubble->setVisible(true);
    Rub_Count = kSoaped;
    Eye_Blink_Restart();
    Bg->setTag(1);  // the shower now rinses the body
    Soap_Particle->stopSystem();
    Stop_Effect();
    Thumb[3]->setTag(1);
    Thumb[4]->setTag(-1);
    Tool_Finished(Fit(384, 438.12f), kStageShower, 4);
}

void Bath_View::Soap_Shower_Move() {
    Rect strip = Shower_Strip(Drag_Box());
    for (int k = 0; k < kSoapBubbles; ++k) {
        if (!Soap_Bubble[k]->isVisible() || !Meets(Soap_Bubble[k], strip)) continue;
        Soap_Bubble[k]->setVisible(false);
        Body_Drop[k]->setVisible(true);
        ++Rub_Count;
        Add_Progress(kSoapPercent);
        Soap_Shower_Done();
        return;
    }
}

void Bath_View::Soap_Shower_Done() {
    if (Rub_Count != kBodyRinsed && Progress() < kRinsedPercent) return;
    for (Sprite* bubble : Soap_Bubble) bubble->setVisible(false);
    Rub_Count = kBodyRinsed;
    Shower_Particle->stopSystem();
    Stop_Effect();
    Thumb[4]->setTag(1);
    Tool_Finished(Fit(387.07f, 350.8f), kStageTowel, 5);
}

void Bath_View::Towel_Move() {
    Rect box = Drag_Box();
    Rect bodyPad = Around_Centre(box, 5, 20, 25, 50);
    Rect headPad = Around_Centre(box, 5, 10, 25, 25);
    for (int k = 0; k < kSoapBubbles; ++k) {
        Sprite* drop = nullptr;
        if (Body_Drop[k]->isVisible() && Meets(Body_Drop[k], bodyPad))
            drop = Body_Drop[k];
        else if (k < kShampooBubbles && Head_Drop[k]->isVisible() && Meets(Head_Drop[k], headPad))
            drop = Head_Drop[k];
        if (!drop) continue;
        Rub_Sound("MP_towelRub.mp3", kTowelGapSeconds);
        drop->setVisible(false);
        drop->setPosition(kFar);
        Add_Progress(kDropPercent);
        ++Rub_Count;
        break;
    }
    Towel_Done();
}

void Bath_View::Towel_Done() {
    if (Rub_Count != kDried && Progress() < kDriedPercent) return;
    for (Sprite* drop : Body_Drop) drop->setPosition(kFar);
    for (Sprite* drop : Head_Drop) drop->setPosition(kFar);
    Stop_Effect();
    Thumb[5]->setTag(1);
    Tasks_Done();
    Tool_Finished(Fit(387.07f, 350.8f), kStageDone, 0);
    scheduleOnce([this](float) { View_Done(); }, 0.5f, "bath.View_Done");
}
