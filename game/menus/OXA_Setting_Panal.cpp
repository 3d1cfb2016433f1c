/*
 * Adds the home, more games and Next buttons and carries out their taps. init hides Next until
 * Level_Complatestn is called; NextAction then advances the shared isSelectedLevel and hands over
 * to Loading_AD, which reads it to pick the level. Home goes through the exit popup instead of
 * changing the scene itself.
 */
#include "game/menus/OXA_Setting_Panal.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Menu.h"
#include "game/Globals.h"
#include "game/Helpers.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/Loading_AD.h"

using namespace eng;

OXA_Setting_Panal* OXA_Setting_Panal::create() { return makeAutoreleased<OXA_Setting_Panal>(); }

bool OXA_Setting_Panal::init() {
    if (!Layer::init()) return false;
    float fx = ScreenFitX(), fy = ScreenFitY(), fu = ScreenFitUniform();
    auto button = [&](const char* image, float x, float y, MenuItemImage::Callback cb, Menu** menuOut) {
        auto* item = MenuItemImage::create(image, image, std::move(cb));
        item->setScale(fx, fy);
        auto* menu = Menu::create({item});
        // Callers pass design coordinates; the scaling to the window happens here.
        menu->setPosition(x * fx, y * fy);
        addChild(menu, 0);
        if (menuOut) *menuOut = menu;
        return item;
    };
    float top = 876 + 0.6f * IPHONEHEIGHT;
    home_ = button("OXA_btn_level.png", 54, top, [this](Ref*) { levelAction(); }, nullptr);
    more_ = button("OXA_btn_moregames.png", 160, top, [this](Ref*) { MoreAction(); }, nullptr);
    more_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, fu), ScaleTo::create(0.5f, 0.9f * fu))));
    next_ = button("OXA_btn_next.png", 712, top, [this](Ref*) { NextAction(); }, &nextMenu_);
    next_->setVisible(false);
    nextMenu_->setVisible(false);

    scheduleOnce([this](float) { KeyBackON(); }, 2.0f, "panel.KeyBackON");
    // This switches off the shared dispatcher, so input stops beyond this panel too, until
    // Touch_Enable, scheduled 1 s later.
    Director::instance().getEventDispatcher().setEnabled(false);
    scheduleOnce([this](float) { Touch_Enable(); }, 1.0f, "panel.Touch_Enable");
    return true;
}

void OXA_Setting_Panal::Level_Complatestn() {
    next_->setVisible(true);
    nextMenu_->setVisible(true);
}

void OXA_Setting_Panal::levelAction() {
    Open_Exit_Popup(this);
    TAP_SOUND();
}

void OXA_Setting_Panal::MoreAction() {
    TAP_SOUND();
    Kalvendrix::showMoreApps();
}

void OXA_Setting_Panal::NextAction() {
    // Level 5 moves on to 6, but 6 stays 6, so Next on the last level loads it again.
    if (isSelectedLevel <= 5) ++isSelectedLevel;
    // Effects are stopped before the tap sound; the other way round the tap itself would be cut
    // off.
    Audio::player()->stopAllEffects();
    TAP_SOUND();
    Director::instance().replaceScene(Loading_AD::createScene());
}
