/*
 * Assembles the animated title scene and routes its touches. Build_Content creates the sprites and
 * gives most of them endless actions, timed so that entrances finish before the repeating moves
 * begin. The mother and the baby are each a body sprite with face parts as children, so the parts
 * move along with it. Touching Play disables further touches, plays a one-second jump and then
 * fades to the level screen; more games and the title react in place.
 */
#include "game/menus/YOVA_Main_Screen.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Helpers.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/YOVA_Level_Screen.h"

using namespace eng;

namespace {
// Changes a sprite's image (a step of a repeated sequence).
FiniteTimeAction* setImage(Sprite* s, const char* image) {
    // The callback keeps both raw pointers, so the image name must outlive the action, as the
    // string literals passed here do. The sprite runs the action itself.
    return CallFunc::create([s, image] { s->setTexture(image); });
}

Action* blinkForever() {
    // Meant for the closed-eye image: hidden for 2 s, shown for 0.15 s, which reads as a short
    // blink every 2.15 s.
    return RepeatForever::create(Sequence::create(Hide::create(), DelayTime::create(2.0f), Show::create(),
                                                  DelayTime::create(0.15f)));
}
}  // namespace

bool YOVA_Main_Screen::init() {
    return Frame_Init({.companions = false, .exitPopupOnBack = false});
}

void YOVA_Main_Screen::Build_Content() {
    Size win = Director::instance().getWinSize();
    float fx = ScreenFitX(), fy = ScreenFitY(), fu = ScreenFitUniform();

    background_ = Add_Sprite(this, "YOVA_MS_Bg.png", {win.width / 2, win.height / 2});
    background_->setScale(fx, fy);
    title_ = Add_Sprite(this, "YOVA_Titel.png", {385, 750});
    title_->setScale(0);
    // The title grows from nothing between 0.5 s and 1.5 s, so it has its full size before the
    // first hop at 2 s.
    title_->runAction(Sequence::create(DelayTime::create(0.5f), EaseBackInOut::create(ScaleTo::create(1.0f, fu))));
    // A zero offset makes it hop twice on the spot, 20 units high, and land where it started.
    title_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), JumpBy::create(1.0f, {0, 0}, 20, 2))));

    momBody_ = Add_Sprite(this, "YOVA_MS_Mom_Body_1.png", {620, 196 - IPHONEHEIGHT});
    momBody_->setScale(fx, fy);
    const Vec2 face(123, 668);
    Add_Sprite(momBody_, "YOVA_MS_Main_Face.png", face);
    Add_Sprite(momBody_, "YOVA_MS_Main_Hair.png", face);
    Sprite* momEyes = Add_Sprite(momBody_, "YOVA_MS_Main_Close.png", face);
    momLips_ = Add_Sprite(momBody_, "YOVA_MS_Main_Normal_Lip.png", face);
    momEyes->runAction(blinkForever());
    // In each 5 s cycle the normal lips are set at 2 s and the happy ones at 5 s, so the mother
    // smiles from 5 s to 7 s. The baby's sequence swaps the two images and smiles from 2 s to 5 s,
    // so they take turns.
    momLips_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), setImage(momLips_, "YOVA_MS_Main_Normal_Lip.png"),
                         DelayTime::create(3.0f), setImage(momLips_, "YOVA_MS_Main_Happy_Lip.png"))));

    Sprite* cart = Add_Sprite(this, "YOVA_MS_Baby_Cart_Front.png", {181, 256 - IPHONEHEIGHT});
    cart->setScale(fx, fy);
    Size cs = cart->getContentSize();
    // The negative orders stack the pram: the back at -2 lies behind the baby and two of the
    // wheels at -1, with the other two wheels in front at 0.
    Add_Sprite(cart, "YOVA_MS_Baby_Cart_Back.png", {cs.width / 2, cs.height / 2}, -2);
    Add_Sprite(cart, "YOVA_MS_Baby_Cart_Wheel.png", {95, -15});
    Add_Sprite(cart, "YOVA_MS_Baby_Cart_Wheel.png", {229, -15});
    Add_Sprite(cart, "YOVA_MS_Baby_Cart_Wheel.png", {120, -2}, -1);
    Add_Sprite(cart, "YOVA_MS_Baby_Cart_Wheel.png", {249, -2}, -1);
    baby_ = Add_Sprite(cart, "YOVA_MS_Main_Baby_Ani_1.png", {229, 225}, -1);
    baby_->setScale(fx, fy);
    const Vec2 babyFace(159, 333);
    Add_Sprite(baby_, "YOVA_MS_Main_Baby_Face.png", babyFace);
    Add_Sprite(baby_, "YOVA_MS_Main_Baby_White.png", babyFace, -1);
    Add_Sprite(baby_, "YOVA_MS_Main_Baby_Lens.png", babyFace, -1);
    Sprite* babyEyes = Add_Sprite(baby_, "YOVA_MS_Main_Baby_Close.png", babyFace);
    babyLips_ = Add_Sprite(baby_, "YOVA_MS_Main_Baby_Normal_Lip.png", babyFace);
    babyEyes->runAction(blinkForever());
    babyLips_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), setImage(babyLips_, "YOVA_MS_Main_Baby_Happy_Lip.png"),
                         DelayTime::create(3.0f), setImage(babyLips_, "YOVA_MS_Main_Baby_Normal_Lip.png"))));
    // Must come after both bodies exist, since it runs actions on momBody_ and baby_.
    Mom_Animation();

    play_ = Add_Sprite(this, "YOVA_MS_Play.png", {412, 516 - IPHONEHEIGHT});
    play_->setScale(0);
    play_->runAction(ScaleTo::create(1.0f, fx, fy));
    // Growth ends at 1 s and the first squash starts at 2 s, so the two scale actions do not
    // compete. One cycle lasts 4.6 s and ends at the normal scale.
    play_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.0f), ScaleTo::create(0.2f, 0.9f * fx, 1.1f * fy), ScaleTo::create(0.2f, 1.0f * fx, 0.9f * fy),
        ScaleTo::create(0.2f, fx, fy), DelayTime::create(1.0f), DelayTime::create(1.0f))));

    more_ = Add_Sprite(this, "OXA_btn_moregames.png", {-500, 62 - IPHONEHEIGHT});
    more_->setScale(fx, fy);
    // Spawn starts both parts together, so the sound plays as the button begins its slide, not
    // when it arrives.
    more_->runAction(Spawn::create(EaseBackInOut::create(MoveTo::create(1.0f, {76, 62 - IPHONEHEIGHT})),
                                   CallFunc::create([this] { Entry_Sound(); })));
    more_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.0f), JumpBy::create(1.0f, {0, 0}, 20, 3), DelayTime::create(2.0f))));

    particle_ = ParticleSystem::create("play_particle.plist");
    // Kept far off screen and stopped until Play is touched.
    particle_->setPosition(100000000, 100000000);
    particle_->setScale(fu * 0.5f);
    addChild(particle_, 10);
    particle_->stopSystem();
}

void YOVA_Main_Screen::Mom_Animation() {
    std::vector<std::string> mom, baby;
    for (int i = 1; i <= 5; ++i) mom.push_back("YOVA_MS_Mom_Body_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 4; ++i) baby.push_back("YOVA_MS_Main_Baby_Ani_" + std::to_string(i) + ".png");
    // Five frames of 0.2 s make a 1 s loop and the baby's four make 0.8 s, so the two line up
    // again every 4 s.
    momBody_->runAction(RepeatForever::create(Animate::create(Animation::create(mom, 0.2f))));
    baby_->runAction(RepeatForever::create(Animate::create(Animation::create(baby, 0.2f))));
}

void YOVA_Main_Screen::Entry_Sound() { Audio::player()->playEffect("Panel_Entry.mp3"); }

bool YOVA_Main_Screen::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    float fx = ScreenFitX(), fy = ScreenFitY();
    // The tests form one chain, so a touch triggers at most one of them: more games first, then
    // Play, then the title.
    if (more_->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        Kalvendrix::showMoreApps();
    } else if (play_->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        // Without this, another touch during the 1 s jump could queue a second scene change.
        Touch_Disable();
        Audio::player()->playEffect("Correct Put.mp3");
        particle_->setPosition(play_->getPosition());
        particle_->resetSystem();
        play_->runAction(Sequence::create(JumpBy::create(1.0f, {0, 0}, 10, 2), CallFunc::create([this] { ReplaceScene(); })));
    } else if (title_->getBoundingBox().containsPoint(p) && title_->getOpacity() == 255) {
        title_->setOpacity(250);
        title_->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f * fx, 0.9f * fy), ScaleTo::create(0.1f, fx, fy),
                                           FadeTo::create(0, 255)));
    }
    return true;
}

void YOVA_Main_Screen::ReplaceScene() {
    Director::instance().replaceScene(TransitionFade::create(1.0f, YOVA_Level_Screen::createScene()));
}

void YOVA_Main_Screen::Back_Key() { Director::instance().end(); }
