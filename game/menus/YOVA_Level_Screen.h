/*
 * Declares the level chooser, whose parallel arrays hold one picture, one caption and their scaled
 * positions per level. Touch handling starts on touch down; moves and releases are just recorded.
 */
#pragma once
// Six level pictures with captions, home and more games. A picture opens its level at once.
#include "game/Scene_Frame.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class YOVA_Level_Screen : public Scene_Frame {
public:
    static eng::Scene* createScene() { return Create_Scene_Of<YOVA_Level_Screen>(); }
    bool init() override;
    const char* className() const override { return "YOVA_Level_Screen"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override { Record_Touch(touch); }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override { Record_Touch(touch); }
    // The back key returns to the title screen.
    void Back_Key() override;

    void Level_IdelEffect();
    void Replace_MainScreen();
    void Replace_PlayArea();

    // Sizes the arrays here and the coordinate tables in the source file; each level also needs
    // its numbered icon and text image.
    static constexpr int kLevels = 6;
    // k counts from 1, so picture(1) is pictures_[0]; 0 or 7 gives nullptr.
    eng::Sprite* picture(int k) const { return (k >= 1 && k <= kLevels) ? pictures_[k - 1] : nullptr; }
    eng::Sprite* caption(int k) const { return (k >= 1 && k <= kLevels) ? captions_[k - 1] : nullptr; }
    eng::Sprite* homeButton() const { return home_; }
    eng::Sprite* moreButton() const { return more_; }

protected:
    void Build_Content() override;

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* home_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* pictures_[kLevels] = {};
    eng::Sprite* captions_[kLevels] = {};
    // Window coordinates, filled in Build_Content before the sprites that use them are created.
    eng::Vec2 picturePos_[kLevels];
    eng::Vec2 captionPos_[kLevels];
    eng::ParticleSystem* particle_ = nullptr;
};
