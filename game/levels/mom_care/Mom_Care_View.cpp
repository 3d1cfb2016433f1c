/*
 * Turns touches into tool use on the mother and keeps the hints in step. A touch on an unlocked
 * button stores Current_Tool, sets Is_Dragging and gives the shared Drag_Tool sprite that tool's
 * picture; moves then go to the tool's own handler, and letting go early leads to Tool_Return, or
 * X_Ray_Release for the viewer. Tool_Complete ends the drag, ticks the button, unlocks the next
 * tool and moves the hint on. Disable_touch and checks for running actions hold input back during
 * transitions, while the tag of Xray_Body tells dispatch and hints how far the viewer's task has
 * come.
 */
#include "game/levels/mom_care/Mom_Care_View.h"

#include <cstdint>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/Helpers.h"

using namespace eng;

bool Mom_Care_View::init() {
    if (!Frame_Init({.family = Touch_Family::B,
                     .handCount = 5,
                     .handSlotsFromOne = true,
                     .hands = MCV_Hand,
                     .panel = &MCV_stn,
                     .handZ = 5,
                     .panelZ = 5,
                     .layerTag = 900}))
        return false;
    // Input comes back with the panel's own switch-on after 1 s, and again at 1.5 s.
    Disable_touch();
    return true;
}

void Mom_Care_View::Build_Content() {
    Log_Count = 1;
    // Tissue and cream start unlocked; Tool_Complete unlocks the three between them, one by one.
    // Cream can be unlocked this early because its button stays at scale 0 at kFar until
    // Main_Panel_Effect(3) places it.
    Tool_Enabled[kTissue] = true;
    Tool_Enabled[kCream] = true;
    Size win = Director::instance().getWinSize();
    Bg = Add_Sprite(this, "MCV_Bg.png", {win.width / 2, win.height / 2}, -2);

    // One sprite serves every tool: onTouchBegan swaps its texture on each pick.
    Drag_Tool = Sprite::create();
    Drag_Tool->setAnchorPoint({0.5f, 0});
    addChild(Drag_Tool, 1);
    // The viewer's glass over the dragged viewer, from its lower-left corner.
    Xray_Frame = Add_Sprite(Drag_Tool, "MCV_Xray_Show.png", {0, 0}, 1);
    Xray_Frame->setAnchorPoint({0, 0});
    Xray_Frame->setVisible(false);

    // The order matters: Character_Create ends with Lips_Expression(1), which uses Bg, so Bg must
    // exist by now. Main_Panel_Create refers to Curtain, made only in the call after it, but does
    // so from an action that runs 0.5 s later.
    Character_Create();
    Main_Panel_Create();
    Other_Nodes_Create();
}

void Mom_Care_View::Character_Create() {
    // Behind the mother and just above the background: hand 1, sent to z -1 while the viewer is
    // held, draws over it, so the ring that the viewer must reach shows through the glass.
    Xray_Body = Add_Sprite(this, "MCV_Xray_Character.png", Fit(404.39f, 327.11f), -2);
    Xray_Body->setVisible(false);

    Char_Layer = Layer::create();
    Body = Add_Sprite(Char_Layer, "MCV_Body_Dress.png", Fit(404.39f, 327.11f));
    Face = Add_Sprite(Char_Layer, "MCV_Face.png", Fit(372.62f, 700));
    Dust[1] = Add_Sprite(Char_Layer, Numbered("MCV_Dust_%d.png", 1), Fit(380.68f, 319.53f));
    Dust[2] = Add_Sprite(Char_Layer, Numbered("MCV_Dust_%d.png", 2), Fit(229.38f, 437.54f));
    Tummy_Cream = Add_Sprite(Char_Layer, "MCV_Tummy_Cream.png", Fit(380.25f, 317.16f));
    Tummy_Cream->setScale(0);
    // Never shown: its box marks the forehead for the ice bag.
    IceBag_Bump = Add_Sprite(Char_Layer, "MCV_IceBag_Injury.png", Fit(356.03f, 794.82f));
    IceBag_Bump->setVisible(false);
    // Lips, eyelids and hair all take the face's position, so moving the face's Fit point moves
    // them along with it.
    Vec2 face = Face->getPosition();
    Lips = Add_Sprite(Char_Layer, "MCV_Lips_1.png", face);
    Eye_Lid = Add_Sprite(Char_Layer, "MCV_EyeClose.png", face);
    Hair = Add_Sprite(Char_Layer, "MCV_Hair.png", face);

    Mask_Xray();
    EyeBlink(Eye_Lid);
    Lips_Expression(1);
}

void Mom_Care_View::Mask_Xray() {
    // Outer: drawing limited to the mother's shape. Inner, inverted: the mother is cut away where the
    // viewer's glass lies, so the skeleton behind her shows through.
    Xray_Clip = ClippingNode::create(Char_Layer);
    Size cs = Char_Layer->getContentSize();
    // A clipping node has no size of its own, so it is given the size of the layer as drawn, scale
    // included.
    Xray_Clip->setContentSize({cs.width * Char_Layer->getScaleX(), cs.height * Char_Layer->getScaleY()});

    // The glass is a child of a plain node, so moving that node moves the hole in the mother
    // without touching either clip.
    Xray_Stencil = Node::create();
    Xray_Stencil->addChild(Sprite::create("MCV_Xray_Show.png"));
    ClippingNode* inner = ClippingNode::create(Xray_Stencil);
    inner->setInverted(true);
    // Stencil pixels with an alpha of 0.05 or less do not count, so the hole follows the drawn
    // shape of the glass and not the image's whole rectangle.
    inner->setAlphaThreshold(0.05f);
    inner->addChild(Char_Layer);

    Xray_Clip->addChild(inner);
    addChild(Xray_Clip, 0);
}

void Mom_Care_View::Main_Panel_Create() {
    const Vec2 far = kFar;
    for (int n : kTools) {
        Thumb[n] = Add_Sprite(this, Numbered("MCV_Thumb_%d.png", n), far);
        Thumb[n]->setScale(0);
        Thumb_Sign[n] = Add_Sprite(Thumb[n], "MCV_Right_Sign.png", {70, 140});
        // The scale of the sign doubles as the "done" flag: onTouchBegan refuses a button whose
        // sign has a scale other than 0, and Tool_Complete sets it to 1.
        Thumb_Sign[n]->setScale(0);
        Thumb_Sign[n]->setVisible(false);
    }
    // Main_Panel_Effect must come first, since the particle and the tapping hand both read the
    // tissue button's position, which is kFar until then. The position is set at once; only the
    // growing is delayed.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                   Main_Panel_Effect(2);
                                   MCV_Hand[5]->UnlockParticle(Thumb[kTissue]->getPosition(), 0.2f, false);
                                   MCV_Hand[5]->HideHand();
                                   Hand_1_To_Front();
                                   Tap_On_Thumb(kTissue);
                               })));
    Blank_Slot = Add_Sprite(this, "Commom_Blank_button.png", far);
    Blank_Slot->setVisible(false);
    // The fourth button is still growing at this moment (0.5 + 0.96 + 0.24 = 1.7 s), but
    // onTouchBegan skips any button that has a running action.
    scheduleOnce([this](float) { Enable_touch(); }, 1.5f, "mcv.Enable_touch");
}

// Clears the panel, then fills it: 2 lays out the first four tools, 3 the cream alone, and another
// value leaves it empty. Ticked buttons are moved away too, which is how the cream gets the panel
// to itself.
void Mom_Care_View::Main_Panel_Effect(int n) {
    for (int t : kTools) {
        Thumb[t]->setScale(0);
        Thumb[t]->setPosition(kFar);
    }
    auto popIn = [this](Sprite* thumb, Vec2 pos, float delay) {
        thumb->setPosition(pos);
        thumb->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { Play_Once("Button_Scale.mp3"); }),
                                          EaseBackOut::create(ScaleTo::create(0.24f, 1.0f))));
    };
    const float y = 100 * ScreenFitY() - IPHONEHEIGHT;
    if (n == 2) {
        const int first[4] = {kTissue, kXray, kStethoscope, kIceBag};
        // Both place and delay grow with k: button 1 starts after 0.24 s at the left edge of the
        // row, button 4 after 0.96 s and 450 units further right. The 150-unit step is not scaled
        // with the screen; only the starting x is.
        for (int k = 1; k <= 4; ++k)
            popIn(Thumb[first[k - 1]], {150 * ScreenFitX() + 150.0f * static_cast<float>(k - 1), y},
                  0.24f * static_cast<float>(k));
    } else if (n == 3) {
        popIn(Thumb[kCream], {384 * ScreenFitX(), y}, 0.48f);
    }
}

void Mom_Care_View::Hand_1_To_Front() {
    // Siblings of equal z-order draw in the order they were added, and the curtain came after the
    // hands: while it is out, hand 1 goes one above it so that its blink on the curtain shows.
    MCV_Hand[1]->setLocalZOrder(Curtain->isVisible() ? 6 : 5);
}

// 1 is the calm state with a sigh after 8 s, 2 the happy face for 1.3 s, 3 the neutral mouth while
// a tool is held. The pending sigh is cancelled even when the call then returns because Lips is
// busy, so picking up a tool during the happy face still stops it.
void Mom_Care_View::Lips_Expression(int n) {
    Bg->stopAllActions();  // a pending sad face
    if (Lips->getNumberOfRunningActions() > 0) return;  // the happy face is still showing
    switch (n) {
        case 1:
            Idle_Sad_After(Bg, 8.0f, [this] {
                Lips->setTexture("MCV_Lips_3.png");
                Play_Once("Girl_Idle_sad.mp3");
            });
            break;
        case 2: {
            std::uint32_t r = Random::instance().next();
            // Two of the three remainders (1 and 2) give the giggle, so it is heard about twice as
            // often as the other sound.
            Play_Once(r % 3 != 0 ? "giggle1.mp3" : "Girl_Happy.mp3");
            Lips->setTexture("MCV_Lips_2.png");
            // Called from inside the happy face's own action, Lips_Expression(1) finds Lips busy and
            // starts no idle timer: after a finished tool the mother stays content (and does not
            // sigh while holding her newborn at the end) until the next tool is let go.
            Lips->runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] {
                                                 Lips->setTexture("MCV_Lips_1.png");
                                                 Lips_Expression(1);
                                             })));
            break;
        }
        case 3: Lips->setTexture("MCV_Lips_1.png"); break;
        default: break;
    }
}

// Reads the button's position once, at the call, so the button must already be in its place on the
// panel.
void Mom_Care_View::Tap_On_Thumb(int n) {
    MCV_Hand[5]->TapEffect(Thumb[n]->getPosition() + mcv::kAboveButton, 1, mcv::kTapScale, kForever,
                           mcv::kPointDown);
}

// Shows which button to press next. A number that is no tool, such as 11 after the cream, leaves
// the main hand hidden.
void Mom_Care_View::Tool_Indication(int n) {
    MCV_Hand[5]->HideHand();
    Hand_1_To_Front();
    switch (n) {
        case kTissue:
        case kStethoscope:
        case kIceBag:
        case kCream: Tap_On_Thumb(n); break;
        case kXray:
            if (Xray_Body->getTag() == kXrayUnpicked) {
                Tap_On_Thumb(n);
            } else {
                // The viewer waiting at the top; the ring hand goes behind the mother.
                MCV_Hand[5]->TapEffect(Fit(387.32f, 814.46f), 1, mcv::kTapScale, kForever, mcv::kPointDown);
                // Must follow Hand_1_To_Front above, which would otherwise set the order back to 5
                // or 6.
                MCV_Hand[1]->setLocalZOrder(-1);
            }
            break;
        default: break;
    }
}

// Clears the hints of all five hands, then shows where tool n is to be used. A number that is no
// tool, like the 15 from onTouchEnded, falls through to the button hint for Current_Tool instead.
void Mom_Care_View::Tool_Pick_Indication(int n) {
    for (int k = 1; k <= 5; ++k) {
        MCV_Hand[k]->HideHand();
        MCV_Hand[k]->HideArrow1();
        MCV_Hand[k]->HideRound1();
    }
    Hand_Indication* hand1 = MCV_Hand[1];
    Hand_1_To_Front();
    switch (n) {
        case kTissue:
            // Hand k belongs to dust spot k, and a spot already wiped to opacity 0 gets no arrow.
            for (int k = 1; k <= 2; ++k)
                if (Dust[k]->getOpacity() != 0) MCV_Hand[k]->Arrow1Indi(Dust[k]->getPosition(), 0.2f, kForever);
            break;
        case kXray:
            // A tap on the viewer's button shows no ring yet: onTouchBegan has already returned if
            // the tag is kXrayPicked, so here the tag is still the unpicked one.
            if (Xray_Body->getTag() == kXrayPicked) {
                hand1->setLocalZOrder(0);
                hand1->Round1Indi1(Fit(469.81f, 242.73f), 0, kForever);
            }
            break;
        case kStethoscope:
            hand1->TapEffect(Fit(400, 509.12f), 1, mcv::kTapScale, kForever, mcv::kPointDown);
            break;
        case kIceBag:
            hand1->TapEffect(IceBag_Bump->getPosition(), 0, mcv::kTapScale, kForever, mcv::kPointDown);
            break;
        case kCream:
            hand1->TowWayMove(Fit(321.9f, 327.59f), Fit(470.76f, 319.53f), mcv::kPointDown, 0, mcv::kTapScale,
                              kForever);
            break;
        default: Tool_Indication(Current_Tool); break;
    }
}

// 1 empties the bar and slides it in; 2 fills it to 100 first, so that it leaves looking full.
void Mom_Care_View::Progress_In_Out(int n) {
    if (n == 1) {
        if (Progress_Back->getPositionX() == 700) return;
        Progress_Bar->setPercentage(0);
        Progress_Back->runAction(EaseBackOut::create(MoveTo::create(0.4f, Fit(700, 500))));
    } else if (n == 2) {
        if (Progress_Back->getPositionX() == 1500) return;
        Progress_Bar->setPercentage(100);
        Progress_Back->runAction(EaseBackIn::create(MoveTo::create(0.4f, Fit(1500, 500))));
    }
}

void Mom_Care_View::Tool_Complete() {
    const int c = Current_Tool;
    Disable_touch();
    // Cleared here so that a later move or release of the same finger no longer counts as a drag
    // and does not send the finished tool back to its button.
    Is_Dragging = false;
    Xray_Frame->setVisible(false);
    if (!Is_Tool(c)) return;
    // Only these three have a successor at c + 1: tissue 5 unlocks x-ray 6. After the ice bag, 8 +
    // 1 = 9 is no tool, and cream is the last one.
    if (c == kTissue || c == kXray || c == kStethoscope) {
        Tool_Enabled[c + 1] = true;
        MCV_Hand[5]->UnlockParticle(Thumb[c + 1]->getPosition(), 0.5f, false);
    }
    Right_Sign_Scale();
    Thumb_Sign[c]->setScale(1);  // done now; it shows when the tick arrives
    Thumb[c]->setVisible(true);
    Blank_Slot->setVisible(false);
    Lips_Expression(2);
    // Touch returns after 1.5 + 0.5 = 2 s. The tool number is captured by value, so the delayed
    // steps do not depend on what Current_Tool holds by then.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this, c] {
                                   if (c == kIceBag) Main_Panel_Effect(3);
                               }),
                               DelayTime::create(0.5f), CallFunc::create([this, c] {
                                   Enable_touch();
                                   if (c != kIceBag) {
                                       Tool_Indication(c + 1);
                                       return;
                                   }
                                   // Does by hand what Tool_Indication does for other tools,
                                   // because c + 1 would miss the cream. The cream button is still
                                   // growing now (it ends 0.72 s after Main_Panel_Effect(3), this
                                   // runs after 0.5 s), but the hint needs only its position.
                                   MCV_Hand[5]->HideHand();
                                   Hand_1_To_Front();
                                   Tap_On_Thumb(kCream);
                               })));
}

void Mom_Care_View::Right_Sign_Scale() {
    const int c = Current_Tool;
    if (!Is_Tool(c)) return;
    // The qualifier is required: this class's own Right_Sign_Scale hides the base class function
    // of the same name.
    Scene_Frame::Right_Sign_Scale(Right_Sign, Sign_Point, Thumb[c]->getPosition(), Thumb_Sign[c]);
}

void Mom_Care_View::Other_Nodes_Create() {
    Size win = Director::instance().getWinSize();
    auto centreOf = [](Node* n) {
        Size s = n->getContentSize();
        return Vec2(s.width / 2, s.height / 2);
    };
    Progress_Back = Add_Sprite(this, "MCV_Progress_Back.png", Fit(1500, 500));
    Progress_Bar = ProgressBar::create(Sprite::create("MCV_Progress_Front.png"));
    // With the midpoint at the bottom and a change rate of 0 across and 1 upwards, the bar keeps
    // its full width and rises from below; at 50 the lower half shows.
    Progress_Bar->setMidpoint({1, 0});
    Progress_Bar->setBarChangeRate({0, 1});
    Progress_Bar->setPercentage(0);
    Progress_Bar->setPosition(centreOf(Progress_Back));
    Progress_Back->addChild(Progress_Bar);

    Heart_Circle = Add_Sprite(this, "MCV_Heart_Circle.png", {1500, 700});
    Heart = Add_Sprite(Heart_Circle, "MCV_Heart.png", centreOf(Heart_Circle));

    Dim_Layer = Add_Sprite(this, "Common_Tranferent.png", {win.width / 2, win.height / 2});
    Dim_Layer->setOpacity(0);
    Dim_Layer->setStartsLayer(true);  // the scene under it stands still while it fades

    Timer = Add_Sprite(this, "MCV_Timer.png", {1000, 700});
    Timer_Small_Fork = Add_Sprite(Timer, "MCV_Timer_Small_Fork.png", centreOf(Timer));
    // Anchored at its lower end on the centre of the clock, so a rotation swings it like a clock
    // hand.
    Timer_Small_Fork->setAnchorPoint({0.5f, 0});
    Timer_Static_Fork = Add_Sprite(Timer, "MCV_Timer_Static_Fork.png", centreOf(Timer));

    Right_Sign = Add_Sprite(this, "MCV_Right_Sign.png", kFar, 5);
    Right_Sign->setAnchorPoint({0.3f, 0});
    Right_Sign->setScale(0);

    Baby_Hand = Add_Sprite(this, "MCV_Baby_with_Hand.png", Fit(317.16f, 477.39f), 5);
    Baby_Hand->setVisible(false);
    Blanket = Add_Sprite(this, "MCV_Blanket.png", Fit(379.26f, 56.41f), 5);
    Blanket->setVisible(false);
    Curtain = Add_Sprite(this, "MCV_Curtain.png",
                         {385.42f * ScreenFitX() - 1500, 628.15f * ScreenFitY() - 0.7f * IPHONEHEIGHT}, 5);
    Curtain->setVisible(false);
}

void Mom_Care_View::Play_Once(const char* sound) const { Audio::player()->playEffect(sound, false, 1.0f, 0.0f, 1.0f); }

// Every path returns true, so the touch stays claimed and its moves and release arrive even when
// it picked nothing.
bool Mom_Care_View::onTouchBegan(Touch* touch, Event*) {
    // Nothing starts while a tool, the clock hand, the curtain or the big tick is on its way.
    for (Node* busy : {static_cast<Node*>(Drag_Tool), static_cast<Node*>(Timer_Small_Fork),
                       static_cast<Node*>(Curtain), static_cast<Node*>(Right_Sign)})
        if (busy->getNumberOfRunningActions() > 0) return true;
    const Vec2 p = Record_Touch(touch);

    for (int n : kTools) {
        Sprite* thumb = Thumb[n];
        if (!thumb->getBoundingBox().containsPoint(p) || thumb->getNumberOfRunningActions() > 0 || !Tool_Enabled[n] ||
            Thumb_Sign[n]->getScaleX() != 0)
            continue;
        // While the viewer is out or its task is done, its button ignores the tap without a sound
        // or a change of state.
        if (n == kXray && (Xray_Body->getTag() == kXrayPicked || Xray_Body->getTag() == kXrayDone)) return true;
        TAP_SOUND();
        Lips_Expression(3);
        Tool_Pick_Indication(n);
        Current_Tool = n;
        Is_Dragging = true;
        Scale_In_Out(thumb, 1.0f);
        thumb->setVisible(false);
        // The blank button fills the gap while the real one is hidden; Tool_Return or
        // Tool_Complete swaps them back.
        Blank_Slot->setPosition(thumb->getPosition());
        Blank_Slot->setVisible(true);
        if (n == kTissue || n == kCream) Progress_In_Out(1);
        Drag_Tool->setScale(1);
        if (n == kXray) {
            X_Ray_Pick();
        } else {
            Drag_Tool->setAnchorPoint({0.5f, 0});  // the tool's bottom centre under the finger
            Drag_Tool->setPosition(p);
        }
        Drag_Tool->setTexture(Numbered("MCV_Move_%d.png", n));
        return true;
    }

    // Grabbing needs a fresh touch: the one that picked the viewer keeps Is_Dragging set until it
    // is released.
    if (Current_Tool == kXray && Xray_Body->getTag() == kXrayPicked && !Is_Dragging &&
        Drag_Tool->getBoundingBox().containsPoint(p))
        X_Ray_Grab();

    if (Curtain->isVisible() && Curtain->getOpacity() == 255 && Curtain->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        Curtain->setOpacity(254);  // tapped once only
        MCV_Hand[1]->HideHand();
        Baby_Come();
    }
    return true;
}

void Mom_Care_View::onTouchMoved(Touch* touch, Event*) {
    Record_Touch(touch);
    if (!Is_Dragging) return;
    // The viewer moves by the finger's step, so it keeps its offset from where it was grabbed; the
    // other tools jump to the finger itself.
    if (Current_Tool == kXray && Xray_Body->getTag() == kXrayPicked)
        X_Ray_Drag(Touch_Point - convertToNodeSpace(touch->getPreviousLocation()));  // in the layer: under a banner too
    else
        Drag_Tool->setPosition(Touch_Point);
    switch (Current_Tool) {
        case kTissue: Tissue_Move(); break;
        case kXray: X_Ray_Move(); break;
        case kStethoscope: Stetoscope_Move(); break;
        case kIceBag: IceBag_Move(); break;
        case kCream: Cream_Move(); break;
        default: break;
    }
}

// All three actions last 0.5 s, so the button replaces the blank just as the tool lands on it. The
// running action on Drag_Tool also makes onTouchBegan refuse a new pick until the tool has been
// parked at kFar.
void Mom_Care_View::Tool_Return() {
    const int c = Current_Tool;
    if (!Is_Tool(c)) return;
    Thumb[c]->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    Blank_Slot->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create()));
    Play_Once("Tool_Exit.mp3");
    Drag_Tool->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.5f, Thumb[c]->getPosition()), 0.5f),
                                          Place::create(kFar)));
}

void Mom_Care_View::onTouchEnded(Touch* touch, Event*) {
    Record_Touch(touch);
    // Still set only if the tool was let go unfinished, as Tool_Complete clears it. The sigh timer
    // restarts here, after the pick had stopped it.
    if (Is_Dragging) {
        if (Current_Tool == kXray)
            X_Ray_Release();
        else
            Tool_Return();
        Tool_Pick_Indication(15);  // points at the button (or the waiting viewer) again
        Lips_Expression(1);
        Is_Dragging = false;
    }
    logf("debug", "Tissue_Injury[%d]->setPosition(Vec2(POSX*%0.2f,POSY*%0.2f));", Log_Count, Touch_Point.x,
         Touch_Point.y);
    ++Log_Count;
}
