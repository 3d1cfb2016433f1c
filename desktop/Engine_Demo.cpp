/*
 * Builds a scene with one layer and starts endless actions on its nodes, so the picture keeps
 * moving with no further calls. Each repeated sequence ends where it began, or sets its own start
 * value, so nothing drifts however long it runs. The function only builds the scene; running it is
 * left to the caller.
 */
#include "desktop/Engine_Demo.h"

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Waves.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/GridNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

Scene* Create_Engine_Demo() {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);

    Sprite* bg = Sprite::create("YOVA_LS_BG.png");
    bg->setPosition(384, 512);
    // Below the nodes added without an order, while the sparkles at 5 go above them.
    layer->addChild(bg, -1);

    // Sprites under eased, repeated and spawned actions.
    Sprite* hand = Sprite::create("Hand_Indication.png");
    hand->setPosition(150, 850);
    layer->addChild(hand);
    // The moves are relative: x goes from 150 to 350 and back to 150.
    hand->runAction(RepeatForever::create(Sequence::create(EaseBackInOut::create(MoveBy::create(1.0f, {200, 0})),
                                                           EaseBounceOut::create(MoveBy::create(1.0f, {-200, 0})))));
    Sprite* tick = Sprite::create("MCV_Right_Sign.png");
    tick->setPosition(600, 850);
    layer->addChild(tick);
    // The full turn and the two scalings both take 2 seconds, so each round starts upright at
    // scale 1.
    tick->runAction(RepeatForever::create(Spawn::create(RotateBy::create(2.0f, 360),
                                                        Sequence::create(ScaleTo::create(1.0f, 2.0f), ScaleTo::create(1.0f, 1.0f)))));
    Sprite* flipped = Sprite::create("Hand_Indication.png");
    flipped->setFlippedX(true);
    flipped->setPosition(650, 650);
    flipped->setColor({255, 160, 160});
    layer->addChild(flipped);
    flipped->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 80), FadeTo::create(1.0f, 255))));

    Label* label = Label::create("Engine demo", "fonts/arial.ttf", 48);
    label->setTextColor({40, 40, 120});
    label->setPosition(384, 960);
    layer->addChild(label);

    ParticleSystem* sparkles = ParticleSystem::create("Tool_Complete.plist");
    sparkles->setPosition(384, 700);
    layer->addChild(sparkles, 5);
    // The timer runs on the layer and restarts the particles every 1.5 seconds. The lambda holds a
    // plain pointer, so sparkles must stay a child of the layer while this action runs.
    layer->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.5f), CallFunc::create([sparkles] { sparkles->resetSystem(); }))));

    Sprite* back = Sprite::create("MCV_Progress_Back.png");
    back->setPosition(100, 450);
    layer->addChild(back);
    ProgressBar* bar = ProgressBar::create(Sprite::create("MCV_Progress_Front.png"));
    bar->setMidpoint({1, 0});
    // No change in x and full change in y: the bar keeps its width and grows in height from the
    // midpoint's y of 0.
    bar->setBarChangeRate({0, 1});
    bar->setPosition(100, 450);
    layer->addChild(bar);
    bar->runAction(RepeatForever::create(Sequence::create(ProgressFromTo::create(2.0f, 0, 100), DelayTime::create(0.5f))));

    // A clip showing a picture only inside a moving ring.
    Sprite* ring = Sprite::create("Round_indication.png");
    // The ring is the mask and is not added as a child, so it shapes what is seen of the picture.
    ClippingNode* clip = ClippingNode::create(ring);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(300, 400);
    Sprite* inside = Sprite::create("YOVA_LS_Icon_4.png");
    clip->addChild(inside);
    layer->addChild(clip);
    // Only the mask moves, 60 points out and back; the picture inside stays still, so a different
    // part of it shows.
    ring->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.0f, {60, 0}), MoveBy::create(1.0f, {-60, 0}))));

    // Waves over a picture.
    GridNode* grid = GridNode::create(Rect(420, 120, 300, 300));
    layer->addChild(grid);
    Sprite* wavy = Sprite::create("YOVA_LS_Icon_2.png");
    // The centre of the grid's rectangle: 420 + 150 and 120 + 150.
    wavy->setPosition(570, 270);
    grid->addChild(wavy);
    // The waves run on the grid node and bend what is drawn inside it, so the sprite needs no
    // action.
    grid->runAction(RepeatForever::create(Waves::create(5.0f, {10, 10}, 2, 8, true, true)));
    return scene;
}
