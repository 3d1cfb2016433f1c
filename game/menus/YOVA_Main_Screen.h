/*
 * Declares the opening scene, which keeps pointers to the sprites that are animated or tested for
 * touches after they are built. Touch down does the work, while moves and releases are just
 * recorded.
 */
#pragma once
// The title screen: the mother and the baby in a pram, the title, Play and more games.
#include "game/Scene_Frame.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class YOVA_Main_Screen : public Scene_Frame {
public:
    static eng::Scene* createScene() { return Create_Scene_Of<YOVA_Main_Screen>(); }
    bool init() override;
    const char* className() const override { return "YOVA_Main_Screen"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override { Record_Touch(touch); }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override { Record_Touch(touch); }
    // The back key ends the application.
    void Back_Key() override;

    // Starts the looping body frames; needs momBody_ and baby_ to be set already.
    void Mom_Animation();
    void Entry_Sound();
    // Runs at the end of the Play jump and fades to the level screen over 1 s.
    void ReplaceScene();

    eng::Sprite* title() const { return title_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::ParticleSystem* playParticle() const { return particle_; }

protected:
    void Build_Content() override;

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* momBody_ = nullptr;
    // The lips are kept apart from the body because their image is swapped on its own timer while
    // the body frames loop.
    eng::Sprite* momLips_ = nullptr;
    eng::Sprite* baby_ = nullptr;
    eng::Sprite* babyLips_ = nullptr;
    eng::ParticleSystem* particle_ = nullptr;
};
