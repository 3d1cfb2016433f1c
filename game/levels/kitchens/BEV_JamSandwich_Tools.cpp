// The jam sandwich kitchen's touches: the bread and banana buttons, the jam spoon from the jar to the
// bread, rubbing the jam out with the finger, and laying the banana slices.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"
#include "game/levels/kitchens/BEV_JamSandwich_View.h"
#include "game/levels/kitchens/Baby_Eat_Common.h"

using namespace eng;
using namespace baby_eat;

namespace {
const Vec2 kSpoonBowlFromFinger(50, 150);  // the bowl of the spoon, below and left of the finger
constexpr float kBackSeconds = 0.2f;
// Shortest time between two rubbing sounds, kept by a delay action on Spoon_Tip.
constexpr float kRubSoundEverySeconds = 2.0f;
constexpr float kRubGrowth = 0.1f;

bool Hits(Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }
// Compares boxes in parent coordinates, so both nodes need the same parent space. Visibility is
// not looked at, and callers that care must test it themselves.
bool Meet(Node* a, Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
}  // namespace

bool BEV_JamSandwich_View::onTouchBegan(Touch* touch, Event*) {
    Record_Touch(touch);
    // While rubbing, no button, spoon or slice can be picked, but the touch is still claimed,
    // because the rub itself runs from onTouchMoved.
    if (Drag_Item->getNumberOfRunningActions() > 0 || Rub_Active || Tool_Step < kBreadStep || Tool_Step > kSlicesStep)
        return true;
    switch (Tool_Step) {
        case kBreadStep:
        case kBananaButtonStep: Button_Tap(); break;
        case kSpoonStep: Spoon_Pick(); break;
        case kSlicesStep: Slice_Pick(); break;
        default: break;
    }
    return true;
}

// The step number is also the index of the button. The bread button serves twice and its tag
// remembers how far it is: 0 lays the bottom slice, 1 lays the top one and ends the game.
void BEV_JamSandwich_View::Button_Tap() {
    Sprite* button = Thumb_Item[Tool_Step];
    if (!Hits(button, Touch_Point)) return;
    TAP_SOUND();
    Hand()->HideHand();
    const float fu = ScreenFitUniform();
    // Both scales are absolute, so repeated taps do not add up: with a fit of 0.8 the button
    // shrinks to 0.72 and returns to 0.8.
    button->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.15f, 0.9f * fu), 0.15f),
                                       EaseOut::create(ScaleTo::create(0.15f, fu), 0.15f)));
    if (Tool_Step == kBananaButtonStep) {
        Tool_Step = kSlicesStep;
        Banana_PanalCome();
    } else if (button->getTag() == 0) {
        button->setTag(1);
        Bottom_Bread->setVisible(true);
        Hand()->Particle(Bottom_Bread->getPosition(), 0.1f, false);
        Hand()->TapEffect(Fit(680, 573), 0.1f, 1.0f, kForever, 0);
        Scale_In_Out(Jam_Spoon, 1.0f);
        Tool_Step = kSpoonStep;
    } else {
        button->setTag(2);
        Top_Bread->setVisible(true);
        Hand()->Particle(Top_Bread->getPosition(), 0.1f, false);
        // Set at once, so that touches in the two seconds before Pop_JamView start nothing new.
        Tool_Step = kDoneStep;
        scheduleOnce([this](float) { Pop_JamView(); }, 2.0f, "jam.Pop_JamView");
    }
}

void BEV_JamSandwich_View::Spoon_Pick() {
    // The spoon is taken only once it is fully back on the table (it fades in after each use).
    if (!Hits(Jam_Spoon, Touch_Point) || Jam_Spoon->getOpacity() < 255) return;
    TAP_SOUND();
    Hand()->HideHand();
    Is_Dragging = true;
    Drag_Item->setAnchorPoint({0.7f, 0.7f});
    // The tag says what the spoon holds, 1 for empty and 2 for jam, and also picks the picture.
    // Drag_Item gets a copy of it for Spoon_Tool to test.
    Drag_Item->setTexture(Numbered("BEC_Jam_Spoon_%d.png", Jam_Spoon->getTag()));
    Drag_Item->setPosition(Touch_Point);
    Drag_Item->setTag(Jam_Spoon->getTag());
    // Hidden by opacity and not by visibility, so that it can fade back in and the check for 255
    // above can tell when it is ready.
    Jam_Spoon->setOpacity(0);
    Hand()->HideHand();
    // A spoon that already has its jam (let go on the way) goes on to the bread, not the jar again.
    Sprite* next = Jam_Spoon->getTag() == 2 ? Jam_Spread : Jar_Area;
    Hand()->TapEffect(next->getPosition(), 0.2f, 1.2f, kForever, 0);
}

void BEV_JamSandwich_View::Slice_Pick() {
    // Finds the first visible slice under the finger. With no hit, d ends at kSlices + 1 and the
    // method leaves before any array is touched.
    int d = 1;
    while (d <= kSlices && !(Hits(Banana_Piece[d], Touch_Point) && Banana_Piece[d]->isVisible())) ++d;
    if (d > kSlices) return;
    Hand()->HideHand();
    TAP_SOUND();
    Is_Dragging = true;
    Banana_Piece[d]->setVisible(false);
    // The spoon left its own anchor on this shared sprite, so it has to be set again for the
    // slices.
    Drag_Item->setAnchorPoint({0.5f, 0});
    Drag_Item->setTexture(Numbered("BEC_Panal_Banana_%d.png", d));
    // Banana_Tool and onTouchEnded read the slice number back from this tag.
    Drag_Item->setTag(d);
    Banana_Slot[d]->setTexture(Numbered("BEC_Banana_Shadow_%d.png", d));
    Banana_Slot[d]->setVisible(true);
    Hand()->TapEffect(Banana_Slot[d]->getPosition(), 0.2f, 1.2f, kForever, 0);  // where it goes
}

void BEV_JamSandwich_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (Drag_Item->getNumberOfRunningActions() > 0) return;
    if (!Is_Dragging) {
        // Rubbing needs no held item, so it is handled before the drag code and only while
        // Rub_Active is set.
        if (Rub_Active) HandRub_Tool();
        return;
    }
    Drag_Item->setPosition(Touch_Point);
    if (Tool_Step == kSlicesStep)
        Banana_Tool();
    else if (Tool_Step == kSpoonStep)
        Spoon_Tool();
}

void BEV_JamSandwich_View::Spoon_Tool() {
    // Tests the bowl of the spoon and not the finger: a touch at (400, 500) puts the tip at (350,
    // 350).
    Spoon_Tip->setPosition(Touch_Point - kSpoonBowlFromFinger);
    if (Drag_Item->getNumberOfRunningActions() > 0) return;
    if (Drag_Item->getTag() == 1 && Meet(Spoon_Tip, Jar_Area)) {
        Play_Sound("Spoon_Sugar_Sfx.mp3");
        // The two turns cancel out. During these 0.2 s onTouchMoved ignores the finger, and the
        // drag goes on afterwards with the filled spoon.
        Drag_Item->runAction(Sequence::create(RotateBy::create(0.1f, -10), RotateBy::create(0.1f, 10),
                                              CallFunc::create([this] {
                                                  Drag_Item->setTexture("BEC_Jam_Spoon_2.png");
                                                  Jam_Spoon->setTexture("BEC_Jam_Spoon_2.png");
                                              })));
        Jam_Spoon->setTag(2);
        // Changed at once, while the pictures wait for the end of the wiggle, so the jar cannot be
        // dipped into twice.
        Drag_Item->setTag(2);
        Hand()->HideHand();
        Hand()->TapEffect(Jam_Spread->getPosition(), 0.2f, 1.2f, kForever, 0);
        return;
    }
    if (Drag_Item->getTag() == 2 && Meet(Spoon_Tip, Jam_Spread)) {
        Hand()->HideHand();
        Drag_Item->runAction(Sequence::create(RotateBy::create(0.1f, 10), RotateBy::create(0.1f, -10),
                                              CallFunc::create([this] {
                                                  Drag_Item->setTexture("BEC_Jam_Spoon_1.png");
                                                  Jam_Spoon->setTexture("BEC_Jam_Spoon_1.png");
                                              }),
                                              MoveTo::create(0.2f, Jam_Spoon->getPosition()), Place::create(kFar)));
        Jam_Spoon->setTag(1);
        Drag_Item->setTag(1);
        // Shows the jam after the 0.2 s wiggle, as the spoon turns empty and starts its way back.
        Jam_Spread->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
        Is_Dragging = false;
        // The wait covers 0.2 s of wiggle and 0.2 s of flight, then the spoon fades in until 0.6
        // s. Rub_Active is set right after that, so the spoon cannot be picked again although
        // Tool_Step is still kSpoonStep.
        Jam_Spoon->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.2f, 255),
                                              CallFunc::create([this] { Tool_Indication(10); }),
                                              CallFunc::create([this] { Rub_Active = true; })));
    }
}

void BEV_JamSandwich_View::HandRub_Tool() {
    // Spoon_Tip now stands for the finger itself, without the spoon's offset.
    Spoon_Tip->setPosition(Touch_Point);
    if (!Meet(Spoon_Tip, Jam_Spread) || !Jam_Spread->isVisible()) return;
    if (Spoon_Tip->getNumberOfRunningActions() == 0) {
        // The empty delay serves as a timer: while it runs, further moves do not start the sound
        // again.
        Spoon_Tip->runAction(DelayTime::create(kRubSoundEverySeconds));
        Play_Sound("cream apply.mp3");
    }
    Hand()->HideHand();
    // A rub counts only once the last growth has finished.
    if (Jam_Spread->getNumberOfRunningActions() > 0) return;
    // Each counted rub adds 0.1 to the scale over one second, for example from 1.0 to 1.1. Moves
    // made during that second are not counted, so fast rubbing does not finish sooner.
    Jam_Spread->runAction(ScaleTo::create(1.0f, Jam_Spread->getScaleX() + kRubGrowth,
                                          Jam_Spread->getScaleY() + kRubGrowth));
    Jam_Spread->setTag(Jam_Spread->getTag() + 1);
    // The tag counts the rubs and has to pass kRubDoneTag, not just reach it, before the banana
    // button is offered.
    if (Jam_Spread->getTag() <= kRubDoneTag) return;
    Rub_Active = false;
    Is_Dragging = false;
    Spoon_Tip->setPosition(kFar);
    Hand()->Particle(Jam_Spread->getPosition(), 0.1f, false);
    Tool_Step = kBananaButtonStep;
    Hand()->HideHand();
    Scale_In_Out(Thumb_Item[3], 1.0f);
    Hand()->TapEffect(Thumb_Item[3]->getPosition(), 0.2f, 1.2f, kForever, 0);
}

void BEV_JamSandwich_View::Banana_Tool() {
    const int d = Drag_Item->getTag();
    if (d < 1 || d > kSlices || !Meet(Drag_Item, Banana_Slot[d])) return;
    Play_Sound("put Tap button.mp3");
    Is_Dragging = false;
    Drag_Item->runAction(Sequence::create(MoveTo::create(0.2f, Banana_Slot[d]->getPosition()),
                                          CallFunc::create([this, d] {
                                              Banana_Slot[d]->setTexture(Numbered("BEC_Panal_Banana_%d.png", d));
                                          }),
                                          Place::create(kFar)));
    // The tag of slot 1 counts the placed slices for the whole tray, whichever slot was filled. If
    // it starts at 0, the slice that brings it to kSlices ends the step.
    Banana_Slot[1]->setTag(Banana_Slot[1]->getTag() + 1);
    if (Banana_Slot[1]->getTag() <= kSlices - 1) {
        Tool_Indication(kSlicesStep);
        return;
    }
    Hand()->Particle(Jam_Spread->getPosition(), 0.1f, false);
    Hand()->HideHand();
    Hand()->TapEffect(Thumb_Item[1]->getPosition(), 0.2f, 1.2f, kForever, 0);
    Banana_PanalOut();
    // Goes back to the bread step. The button's tag is 1 by now, so its next tap lays the top
    // slice.
    Tool_Step = kBreadStep;
}

void BEV_JamSandwich_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    // Lifting the finger during the rub brings the hint back, since HandRub_Tool hid it.
    if (Rub_Active) Tool_Indication(10);
    if (!Is_Dragging) return;
    Is_Dragging = false;
    Audio::player()->stopAllEffects();
    if (Tool_Step == kSlicesStep) {
        const int d = Drag_Item->getTag();
        if (d >= 1 && d <= kSlices) {
            // Takes away the shadow that Slice_Pick put there as the target. The slot is shown
            // again at the next pick of this slice.
            Banana_Slot[d]->setVisible(false);
            Drag_Item->runAction(Sequence::create(
                EaseIn::create(MoveTo::create(kBackSeconds, Banana_Piece[d]->getPosition()), 0.5f), Place::create(kFar)));
            // The hand shows the tray again once the slice is back in it (it may be the last one).
            Banana_Piece[d]->runAction(Sequence::create(DelayTime::create(kBackSeconds), Show::create(),
                                                        CallFunc::create([this] {
                                                            if (Tool_Step == kSlicesStep && !Is_Dragging)
                                                                Tool_Indication(kSlicesStep);
                                                        })));
        }
    } else if (Tool_Step == kSpoonStep) {
        Drag_Item->runAction(Sequence::create(
            EaseIn::create(MoveTo::create(kBackSeconds, Jam_Spoon->getPosition()), 0.5f), Place::create(kFar)));
        // The spoon starts to fade in when its carried copy arrives and can be taken again 0.4 s
        // after the release. Its tag is untouched, so jam already on it stays.
        Jam_Spoon->runAction(Sequence::create(DelayTime::create(kBackSeconds), FadeTo::create(0.2f, 255)));
    }
    Tool_Indication(Tool_Step);
}
