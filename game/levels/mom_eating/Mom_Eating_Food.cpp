// Level 2's food: the plate coming and going, the eating of each piece, the end of a course and of
// the level.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Hand_Indication.h"
#include "game/levels/mom_eating/Mom_Eating_View.h"
#include "game/menus/OXA_Setting_Panal.h"
#include "game/Helpers.h"

using namespace eng;

namespace {
const Vec2 kOffTable(500, 0);  // the plate waits this far right of its place, off the screen
constexpr float kFoodScale = 1.15f;
constexpr float kCourseEndDelay = 3.0f;

// Puts the whole item first, then its three bite pictures: t = 2 gives MEV_Plate_Item_2.png, then
// MEV_Plate_Item_2_1.png to MEV_Plate_Item_2_3.png. At 0.2 s each the four take 0.8 s, the time in
// which the callers shrink the piece to nothing.
std::vector<std::string> biteFrames(int t) {
    std::vector<std::string> frames{Numbered("MEV_Plate_Item_%d.png", t)};
    for (int f = 1; f <= 3; ++f) frames.push_back("MEV_Plate_Item_" + std::to_string(t) + "_" + std::to_string(f) + ".png");
    return frames;
}
}  // namespace

// The plate's tag tells onTouchBegan what can be touched: 1 the pieces, -1 the food buttons. It
// changes as the slide starts, and the slide, being a running action on the plate, holds touches
// off for its 1 s.
void Mom_Eating_View::Plate_In_Out(int n) {
    AudioPlayer* audio = Audio::player();
    if (n == 2) {
        const int t = Current_Food;
        Food_Hint(1.2f, 0);
        if (Is_Glass(t)) {
            // A glass stands without the plate, but the hidden plate still slides and carries the
            // tag, so the touch rules stay the same.
            Plate->setVisible(false);
            Liquid[t]->setPercentage(100);
            if (t == Milk) Plate_Food[t][1]->setRotation3D(0, 0);
        }
        Plate->setTag(1);
        audio->playEffect("Tool_Exit.mp3");
        Plate->runAction(EaseBackIn::create(MoveBy::create(1.0f, -kOffTable)));
        for (int k = 1; k <= Food_Count[t]; ++k)
            Plate_Food[t][k]->runAction(EaseBackIn::create(MoveBy::create(1.0f, -kOffTable)));
    } else if (n == 1) {
        Eaten_Count = 0;
        audio->playEffect("Tool_Exit.mp3");
        Plate->runAction(EaseBackIn::create(MoveBy::create(1.0f, kOffTable)));
        Plate->setVisible(true);
        Plate->setTag(-1);
        for (int t = 1; t <= kTypes; ++t) {
            for (int k = 1; k <= Food_Count[t]; ++k) {
                Sprite* food = Plate_Food[t][k];
                // Place puts the piece back at its waiting spot wherever it left from, such as a
                // glass at the mouth. The scale must be restored as well, since Food_Hint and
                // onTouchBegan pass over a piece at scale 0.
                food->runAction(Sequence::create(EaseBackIn::create(MoveBy::create(0.7f, kOffTable)),
                                                 ScaleTo::create(0, kFoodScale), Show::create(),
                                                 Place::create(Food_Home[t][k] + kOffTable)));
                food->setTexture(Numbered("MEV_Plate_Item_%d.png", t));
            }
        }
    }
}

void Mom_Eating_View::Eat_Piece(int t, int k) {
    // Cleared first, so that later moves of the same touch don't eat the piece again and its end
    // doesn't send it home.
    Is_Dragging = false;
    Sprite* food = Plate_Food[t][k];
    const Vec2 m = Mouth_Centre();
    switch (t) {
        case Pieces:
            food->setPosition(m + Vec2(0, -25));
            food->runAction(Sequence::create(ScaleTo::create(1.0f, 0), Hide::create()));
            break;
        case Burger: Burger_Animation(); break;
        case Sandwich: Sandwich_Animation(); break;
        case Juice:
            food->setPosition(m + Vec2(0, -120));
            Liquid[t]->runAction(ProgressTo::create(1.3f, 0));
            break;
        case Milk:
            food->setPosition(Fit(373.2f, 630.31f));
            food->setRotation3D(-40, 0);  // tipped towards the mouth
            Liquid[t]->runAction(ProgressTo::create(1.3f, 0));
            break;
        default: break;
    }
    Lips_Expression(Is_Glass(t) ? 7 : 6);
    // With four pieces, counts 1 to 3 lead to another hint and 4 ends the course. Piece k is
    // skipped because it has only begun to shrink and still looks uneaten to Food_Hint.
    if (++Eaten_Count != Food_Count[t]) {
        Food_Hint(1.8f, k);  // once she has chewed
        return;
    }
    Food_Done[t] = true;
    // Run on the plate so that touches are ignored meanwhile. The 3 s outlast chewing (1.8 s) and
    // drinking (1.3 s), so the happy face in Course_End isn't dropped as busy.
    Plate->runAction(Sequence::create(DelayTime::create(kCourseEndDelay), CallFunc::create([this] { Course_End(); })));
}

void Mom_Eating_View::Course_End() {
    MEV_Hand->Particle(Mouth_Centre(), 0.1f, false);
    Plate_In_Out(1);
    Lips_Expression(2);
    scheduleOnce([this](float) { View_Done(); }, 0.3f, "mev.View_Done");
}

void Mom_Eating_View::Burger_Animation() {
    Sprite* burger = Plate_Food[Burger][1];
    burger->setPosition(Mouth_Centre() + Vec2(0, -23));
    burger->runAction(Sequence::create(
        Spawn::create(Animate::create(Animation::create(biteFrames(Burger), 0.2f)), ScaleTo::create(0.8f, 0)),
        Hide::create()));
}

void Mom_Eating_View::Sandwich_Animation() {
    Sprite* sandwich = Plate_Food[Sandwich][1];
    sandwich->setPosition(Mouth_Centre() + Vec2(15, -75));
    // Starts at (15, -75) from the mouth's centre and moves by (-10, 55), so it vanishes at (5,
    // -20).
    sandwich->runAction(Sequence::create(Spawn::create(Animate::create(Animation::create(biteFrames(Sandwich), 0.2f)),
                                                       ScaleTo::create(0.8f, 0), MoveBy::create(0.8f, {-10, 55})),
                                         Hide::create()));
}

void Mom_Eating_View::View_Done() {
    for (int t = 1; t <= kTypes; ++t) {
        if (Food_Done[t]) continue;
        Course_Hint(0.7f);  // once the plate has gone
        return;
    }
    // A finished food can be picked again, so a replayed course gets here too.
    if (Level_Finished) return;
    Size win = Director::instance().getWinSize();
    MEV_Hand->Particle({win.width / 2, win.height / 2}, 0, true);
    Level_Finished = true;
    Tasks_Done();
    MEV_stn->Level_Complatestn();
}
