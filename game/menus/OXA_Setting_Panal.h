#pragma once
// The top bar of every level and popup: home (asks whether to leave), more games, and Next, which
// shows once the level is complete.
#include "game/Scene_Frame.h"

namespace eng {
class Menu;
class MenuItemImage;
}  // namespace eng

class OXA_Setting_Panal : public Scene_Frame {
public:
    static OXA_Setting_Panal* create();
    bool init() override;
    const char* className() const override { return "OXA_Setting_Panal"; }

    void Level_Complatestn();
    void levelAction();
    void MoreAction();
    void NextAction();
    // The panel hears the back key and does nothing with it.
    void onKeyReleased(eng::KeyCode, eng::Event*) override {}

    eng::MenuItemImage* homeButton() const { return home_; }
    eng::MenuItemImage* moreButton() const { return more_; }
    eng::MenuItemImage* nextButton() const { return next_; }
    eng::Menu* nextMenu() const { return nextMenu_; }

protected:
    void Build_Content() override {}

private:
    eng::MenuItemImage* home_ = nullptr;
    eng::MenuItemImage* more_ = nullptr;
    eng::MenuItemImage* next_ = nullptr;
    eng::Menu* nextMenu_ = nullptr;
};
