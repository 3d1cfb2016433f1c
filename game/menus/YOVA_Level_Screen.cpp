/*
 * Lays out six level pictures with captions and turns a touch into a scene change. Build_Content
 * fills the arrays that both the idle animation and the touch test index by level number minus
 * one. A touched picture stores its number in isSelectedLevel, bounces, and Replace_PlayArea then
 * reads that number to create the level. Touches are disabled before a bounce that ends in a scene
 * change, and enabled again here if no level scene comes back.
 */
#include "game/menus/YOVA_Level_Screen.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"
#include "game/Helpers.h"
#include "game/Level_Registry.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

namespace {
// Design coordinates of each picture's bottom centre, in level order; Build_Content scales them to
// the window.
const Vec2 kPictures[YOVA_Level_Screen::kLevels] = {{197, 14},  {593, 126}, {247, 252},
                                                    {529, 412}, {307, 589}, {548, 677}};
const Vec2 kCaptions[YOVA_Level_Screen::kLevels] = {{251, 206}, {583, 386}, {239, 497},
                                                    {463, 636}, {287, 721}, {554, 819}};
}  // namespace

bool YOVA_Level_Screen::init() {
    if (!Frame_Init({.companions = false, .exitPopupOnBack = false})) return false;
    // The 5 s interval leaves room for the idle effect, which lasts 2 s, so one run ends before
    // the next starts.
    schedule([this](float) { Level_IdelEffect(); }, 5.0f, "Level_IdelEffect");
    return true;
}

void YOVA_Level_Screen::Build_Content() {
    Size win = Director::instance().getWinSize();
    float fx = ScreenFitX(), fy = ScreenFitY(), fu = ScreenFitUniform();
    background_ = Sprite::create("YOVA_LS_BG.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScale(fx, fy);
    addChild(background_, 0);

    float barY = 869 + IPHONEHEIGHT;
    home_ = Sprite::create("OXA_btn_level.png");
    home_->setPosition(-200, barY);
    home_->setScale(fx, fy);
    addChild(home_, 0);
    // Home and more games start at x -200 and slide in together from the left.
    home_->runAction(EaseBackOut::create(MoveTo::create(0.5f, {62, barY})));
    more_ = Sprite::create("OXA_btn_moregames.png");
    more_->setPosition(-200, barY);
    more_->setScale(fx, fy);
    addChild(more_, 0);
    more_->runAction(EaseBackOut::create(MoveTo::create(0.5f, {162, barY})));
    more_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, fu), ScaleTo::create(0.5f, 0.9f * fu))));

    for (int i = 0; i < kLevels; ++i) {
        picturePos_[i] = {kPictures[i].x * fx, kPictures[i].y * fy};
        captionPos_[i] = {kCaptions[i].x * fx, kCaptions[i].y * fy};
    }
    for (int i = 0; i < kLevels; ++i) {
        Sprite* pic = Sprite::create("YOVA_LS_Icon_" + std::to_string(i + 1) + ".png");
        // With the anchor at the bottom centre, the picture stands on its position and shrinks
        // towards its foot when it bounces.
        pic->setAnchorPoint({0.5f, 0});
        pic->setScale(fx, fy);
        pic->setPosition(picturePos_[i]);
        addChild(pic, 0);
        pictures_[i] = pic;
        Sprite* cap = Sprite::create("YOVA_LS_Text_" + std::to_string(i + 1) + ".png");
        cap->setAnchorPoint({0.5f, 0});
        cap->setScale(fx, fy);
        cap->setPosition(captionPos_[i]);
        // Order 10 keeps captions in front of the pictures, which are added at 0.
        addChild(cap, 10);
        captions_[i] = cap;
    }

    particle_ = ParticleSystem::create("play_particle.plist");
    // Parked far outside the window and stopped; a touched picture moves it into place and
    // restarts it.
    particle_->setPosition(100000000, 100000000);
    particle_->setScale(fu);
    addChild(particle_, 10);
    particle_->stopSystem();
}

void YOVA_Level_Screen::Level_IdelEffect() {
    float fu = ScreenFitUniform();
    // k is a level number from 1 to 6, hence the k - 1 for the arrays.
    int k = Random::instance().randomInt(1, kLevels);
    Sprite* pic = pictures_[k - 1];
    // Two rounds of 0.5 s down and 0.5 s up take 2 s, the same as the caption's four turns of 0.5
    // s. Both end at their resting scale and angle, so repeated runs do not drift.
    pic->runAction(Repeat::create(Sequence::create(EaseOut::create(ScaleTo::create(0.5f, 0.9f * fu), 0.1f),
                                                   EaseOut::create(ScaleTo::create(0.5f, fu), 0.1f)),
                                  2));
    captions_[k - 1]->runAction(Sequence::create(RotateTo::create(0.5f, 0), RotateTo::create(0.5f, 10),
                                                 RotateTo::create(0.5f, -10), RotateTo::create(0.5f, 0)));
}

bool YOVA_Level_Screen::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = Record_Touch(touch);
    float fx = ScreenFitX(), fy = ScreenFitY();
    if (more_->getBoundingBox().containsPoint(p)) {
        TAP_SOUND();
        Kalvendrix::showMoreApps();
    }
    // Full opacity doubles as the ready flag: a tap drops it to 250, and the zero-length fade at
    // the end of the sequence restores 255, so a second tap in between is ignored.
    if (home_->getBoundingBox().containsPoint(p) && home_->getOpacity() == 255) {
        Touch_Disable();
        TAP_SOUND();
        home_->setOpacity(250);
        home_->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * fx, 0.9f * fy), ScaleTo::create(0.2f, fx, fy),
                                          CallFunc::create([this] { Replace_MainScreen(); }), FadeTo::create(0, 255)));
        return true;
    }
    for (int k = 1; k <= kLevels; ++k) {
        Sprite* pic = pictures_[k - 1];
        if (!pic->getBoundingBox().containsPoint(p)) continue;
        // Set before the 0.4 s bounce because Replace_PlayArea takes no argument and reads the
        // level from this global.
        isSelectedLevel = k;
        Prefetch_Level_Images(k);  // decoded while the picture bounces
        Touch_Disable();
        TAP_SOUND();
        particle_->setPosition(pic->getPosition() + Vec2(0, 100));
        particle_->resetSystem();
        pic->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * fx, 0.9f * fy), ScaleTo::create(0.2f, fx, fy),
                                        CallFunc::create([this] { Replace_PlayArea(); })));
        // The first box that holds the point wins, so where boxes overlap the lower level number
        // is opened.
        break;
    }
    return true;
}

void YOVA_Level_Screen::Replace_MainScreen() {
    Director::instance().replaceScene(TransitionFade::create(1.0f, YOVA_Main_Screen::createScene()));
}

void YOVA_Level_Screen::Replace_PlayArea() {
    Kalvendrix::showInterstitialAds();
    if (eng::Scene* level = Create_Level_Scene(isSelectedLevel)) {
        Director::instance().replaceScene(level);
        return;
    }
    // A level that is not built yet changes nothing; let the child choose again.
    Touch_Enable();
}

// Unlike the home button, the back key changes the scene directly, with no bounce and no fade.
void YOVA_Level_Screen::Back_Key() { Director::instance().replaceScene(YOVA_Main_Screen::createScene()); }
