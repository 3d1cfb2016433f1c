// A Tween sets exactly what a Spawn of the matching single tweens sets, step for step.
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionFixture.h"

using namespace eng;

namespace {

// Runs two descriptions of the same animation side by side and demands equal results after every
// frame. Each Recipe holds one builder for a Tween and one for the matching Spawn; the test gives
// each result to one of two nodes with the same starting state, advances both with the same frames
// and compares them through expectSameState. A last test covers changes made to a Tween that is
// already running.
struct Recipe {
    const char* name;
    std::function<FiniteTimeAction*()> tween, spawn;
    // Also decides how many actions must be left at the end: one if it repeats for ever, none
    // otherwise.
    bool forever = false;  // run under RepeatForever
};

void expectSameState(const Node& a, const Node& b, const std::string& where) {
    // The comparisons below are exact, with no tolerance, so a Tween that rounds differently from
    // the single actions fails even in the last bit.
    SCOPED_TRACE(where);
    EXPECT_EQ(a.getPositionX(), b.getPositionX());
    EXPECT_EQ(a.getPositionY(), b.getPositionY());
    EXPECT_EQ(a.getScaleX(), b.getScaleX());
    EXPECT_EQ(a.getScaleY(), b.getScaleY());
    EXPECT_EQ(a.getRotation(), b.getRotation());
    EXPECT_EQ(int(a.getOpacity()), int(b.getOpacity()));
    EXPECT_TRUE(a.getColor() == b.getColor());
}

}  // namespace

using Tweens = ActionFixture;

TEST_F(Tweens, SetTheSameValuesAsASpawnOfSingleTweens) {
    const Vec2 d(37.25f, -18.5f);
    const std::vector<Recipe> recipes = {
        {"by-kinds", [&] { return Tween::create(1)->moveBy(d)->scaleTo(1.5f)->rotateBy(-131.7f)->fadeTo(96); },
         [&] {
             return Spawn::create({MoveBy::create(1, d), ScaleTo::create(1, 1.5f), RotateBy::create(1, -131.7f),
                                   FadeTo::create(1, 96)});
         }},
        {"to-kinds",
         [] { return Tween::create(0.7f)->moveTo({5, 900})->scaleBy(2, 0.5f)->rotateTo(-20)->tintTo({10, 200, 30}); },
         [] {
             return Spawn::create({MoveTo::create(0.7f, {5, 900}), ScaleBy::create(0.7f, 2, 0.5f),
                                   RotateTo::create(0.7f, -20), TintTo::create(0.7f, Color3B{10, 200, 30})});
         }},
        {"one property", [] { return Tween::create(0.3f)->fadeTo(0); }, [] { return Spawn::create(FadeTo::create(0.3f, 0)); }},
        {"the later of two for one property wins",
         [] { return Tween::create(0.5f)->moveBy({100, 0})->moveTo({-40, 60}); },
         [] { return Spawn::create(MoveTo::create(0.5f, {-40, 60})); }},
        // The peer workload's shape: there and back for ever, crossing the halves inside a step.
        {"there and back for ever",
         [&] {
             // The first pass starts from the node's own scale of 1.25 by 0.75 and opacity 200,
             // later ones from scale 1 and opacity 255, so start values must be taken afresh on
             // every pass.
             return Sequence::create(Tween::create(1)->moveBy(d)->scaleTo(1.5f)->rotateBy(77)->fadeTo(96),
                                     Tween::create(1)->moveBy(-d)->scaleTo(1)->rotateBy(-77)->fadeTo(255));
         },
         [&] {
             return Sequence::create(
                 Spawn::create({MoveBy::create(1, d), ScaleTo::create(1, 1.5f), RotateBy::create(1, 77), FadeTo::create(1, 96)}),
                 Spawn::create({MoveBy::create(1, -d), ScaleTo::create(1, 1.0f), RotateBy::create(1, -77), FadeTo::create(1, 255)}));
         },
         true},
    };
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.name);
        Node* a = Node::create();
        Node* b = Node::create();
        for (Node* n : {a, b}) {
            // Deliberately not the defaults: the two scales differ and the rotation is past a full
            // turn, so a wrong start value shows up in the comparison.
            n->setPosition(300, 410);
            n->setScale(1.25f, 0.75f);
            n->setRotation(385);
            n->setOpacity(200);
            n->setColor({250, 40, 90});
            scene->addChild(n);
        }
        const bool forever = r.forever;
        auto run = [&](Node* n, FiniteTimeAction* act) {
            if (forever) {
                n->runAction(RepeatForever::create(act));
            } else {
                n->runAction(act);
            }
        };
        run(a, r.tween());
        run(b, r.spawn());
        // Frames of uneven lengths, and a placement in the middle that a move must keep.
        const float steps[] = {1 / 60.f, 0.037f, 0.25f, 1 / 60.f, 0.4f, 0.61f, 1 / 30.f};
        // One round of seven steps is about 1.36 s. The sixth goes from 0.72 to 1.33 s, so the
        // repeating recipe must carry 0.33 s into its second half. Sixty frames last about 11.2 s;
        // the other recipes end within the first round and must then stay put.
        for (int i = 0; i < 60; ++i) {
            // About 0.304 s have passed by now, so the moves of 0.5 s and longer are under way,
            // while the 0.3 s fade is already over.
            if (i == 3) {
                for (Node* n : {a, b}) n->setPosition(n->getPosition() + Vec2(12, -7));
            }
            frame(steps[i % 7]);
            expectSameState(*a, *b, "frame " + std::to_string(i));
            // Equal counts in each frame mean that both forms also end in the same frame.
            EXPECT_EQ(a->getNumberOfRunningActions(), b->getNumberOfRunningActions()) << "frame " << i;
        }
        EXPECT_EQ(a->getNumberOfRunningActions(), forever ? 1u : 0u);
        // Taken out so that the next recipe's frames do not go on advancing these nodes.
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(Tweens, ChangesAskedForWhileItRunsAreLoggedAndLeftOut) {
    Tween* t = Tween::create(1)->moveBy({100, 0});
    node->runAction(t);
    // Cleared after the start, so that the line count below covers only the two late changes.
    runner.clearLog();
    // The chain shows that a refused change still returns the tween. Each refused call logs its
    // own line, hence two.
    t->fadeTo(0)->moveBy({0, 500});
    // One frame covers the whole duration, so the node must end exactly where the original move
    // alone leads.
    frame(1);
    EXPECT_EQ(node->getPosition().x, 100);
    EXPECT_EQ(node->getPosition().y, 0);
    EXPECT_EQ(node->getOpacity(), 255);
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(runner.logLines().size(), 2u);
    EXPECT_NE(runner.logLines()[0].find("Tween: fadeTo asked for while it runs, left out"), std::string::npos);
}
