#pragma once
// Level 4 reached from the title through real taps, with helpers that play each bath step with
// touches and drags only; the level's nodes are read for where to touch and what to check.
#include <functional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/levels/bath/Bath_View.h"

class BathFixture : public GameFixture {
protected:
    static constexpr float kEps = 0.01f;
    // A point inside level 4's picture and no other.
    static constexpr float kPictureX = 560, kPictureY = 500;

    // Title -> Play -> level screen -> picture 4; returns once the level takes touches.
    void OpenLevel() {
        levelStart_ = OpenLevelFromTitle(eng::Vec2(kPictureX, kPictureY), "Bath_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        level_ = MainLayer<Bath_View>();
        ASSERT_NE(level_, nullptr);
        runner_->advanceTo(levelStart_ + 1.1);
    }

    // Where a node's anchor stands on screen (the level layer is unscaled, so also in its space).
    static eng::Vec2 At(const eng::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    // Bubbles and drops that never come on screen stay at (1e8, 1e8).
    static bool OnScreen(const eng::Node* n) { return At(n).x < 1e7f; }
    eng::Sprite* Hand() const { return BV_Hand->hand(); }
    float Bar() const { return level_->Progress_Bar->getPercentage(); }
    int Stage() const { return level_->Stage(); }

    // The hand is tapping at `at` with `rotation` (once its delay is over).
    void ExpectHandAt(eng::Vec2 at, float rotation, const char* what) {
        ASSERT_TRUE(AdvanceUntil([&] { return Hand()->getOpacity() == 255; }, 2.5)) << what;
        EXPECT_NEAR(Hand()->getPositionX(), at.x, kEps) << what;
        EXPECT_NEAR(Hand()->getPositionY(), at.y, kEps) << what;
        EXPECT_FLOAT_EQ(Hand()->getRotation(), rotation) << what;
    }
    void ExpectHandOnThumb(int i) { ExpectHandAt(level_->Thumb[i]->getPosition() + eng::Vec2(0, 40), 230, "thumbnail hint"); }
    int Ticks() const {
        int n = 0;
        for (int i = 1; i <= Bath_View::kThumbs; ++i) n += level_->Thumb_Sign[i]->isVisible() ? 1 : 0;
        return n;
    }
    // The rub hint: the hand to and fro over the head.
    void ExpectHint12() {
        ASSERT_TRUE(AdvanceUntil([&] { return Hand()->getOpacity() == 255; }, 2.5)) << "rub hint";
        EXPECT_FLOAT_EQ(Hand()->getRotation(), 230);
        EXPECT_NEAR(Hand()->getPositionY(), 585.5f, 1);
    }

    // Nothing under way that makes the level ignore a new touch.
    bool Idle() const {
        for (const eng::Node* n : {static_cast<const eng::Node*>(level_->Back_Water), static_cast<const eng::Node*>(level_->Panel),
                                   static_cast<const eng::Node*>(level_->Progress_Back),
                                   static_cast<const eng::Node*>(level_->Drag_Tool),
                                   static_cast<const eng::Node*>(level_->Right_Sign)})
            if (n->getNumberOfRunningActions() > 0) return false;
        return true;
    }
    void WaitIdle(double seconds = 8) { ASSERT_TRUE(AdvanceUntil([&] { return Idle(); }, seconds)); }
    // A thumbnail can be taken once it has popped in.
    bool ThumbReady(int i) const {
        const eng::Sprite* t = level_->Thumb[i];
        return t->isVisible() && t->getScale() == 1.0f && t->getNumberOfRunningActions() == 0;
    }

    // Visits each target the tool still has to reach, with the finger at target + offset, until
    // `done` or `seconds`. The finger stays down.
    bool Visit(const std::vector<eng::Sprite*>& targets, eng::Vec2 offset, const std::function<bool(const eng::Sprite*)>& todo,
               const std::function<bool()>& done, double seconds = 20) {
        double end = runner_->time() + seconds;
        while (runner_->time() < end && !done()) {
            bool any = false;
            for (eng::Sprite* t : targets) {
                if (done()) return true;
                if (!todo(t) || !OnScreen(t)) continue;
                any = true;
                Slide(At(t) + offset, 3);
            }
            if (!any) runner_->frames(1);
        }
        return done();
    }
    static std::vector<eng::Sprite*> All(eng::Sprite* const* first, int n) { return {first, first + n}; }
    std::vector<eng::Sprite*> SoapBubbles() const { return All(level_->Soap_Bubble, Bath_View::kSoapBubbles); }
    std::vector<eng::Sprite*> ShampooBubbles() const { return All(level_->Shampoo_Bubble, Bath_View::kShampooBubbles); }
    // The finger that puts the shower's water strip (left of the head) on a point.
    static eng::Vec2 ShowerOffset() { return {45, -120}; }

    // --- the steps, played by touch ---
    void PlayTap() {
        runner_->tap(At(level_->Tap_Switch));
        ASSERT_EQ(Stage(), Bath_View::kStageFilling);
        WaitIdle();
        runner_->tap(At(level_->Tap_Switch));
        ASSERT_EQ(Stage(), Bath_View::kStageToys);
        WaitIdle();
    }
    void PlayToy(int i) {
        Down(At(level_->Toy_Shadow[i]));
        Slide(At(level_->Water_Toy[i]));
        Up();
        ASSERT_EQ(level_->Toy_Shadow[i]->getTag(), 1) << i;
    }
    void PlayToys() {
        for (int i = 1; i <= Bath_View::kToys; ++i) {
            ASSERT_NO_FATAL_FAILURE(PlayToy(i));
            WaitIdle();
        }
        ASSERT_TRUE(AdvanceUntil([&] { return ThumbReady(5); }, 4));
        runner_->frames(1);
    }
    // Takes thumbnail i to the hand's fingertip (the bottle and the shampoo).
    void DropOnHand(int i) {
        Down(level_->Thumb[i]->getPosition());
        Slide(Hand()->getPosition());
        Up();
    }
    // Pops bubbles, newest first, until `pops` have gone or the game has ended.
    void PopBubbles(int pops, double seconds = 40) {
        int popped = 0;
        double end = runner_->time() + seconds;
        while (popped < pops && runner_->time() < end && level_->Drag_Tool->getTag() != 2) {
            eng::Sprite* target = nullptr;
            for (int k = level_->Bubble_Count; k >= 1 && !target; --k) {
                eng::Sprite* b = level_->Bubble_With_Tag(k);
                if (b && b->getScaleX() >= 1 && b->getPositionY() < 980) target = b;
            }
            if (!target || !Idle()) {
                runner_->frames(1);
                continue;
            }
            size_t blasts = BlastSounds();
            runner_->tap(target->getPosition());
            if (BlastSounds() > blasts) ++popped;
        }
    }
    size_t BlastSounds() const { return Plays("Bubble_Blast_1.mp3") + Plays("Bubble_Blast_2.mp3") + Plays("Bubble_Blast_3.mp3"); }
    void PlayBubbles() {
        DropOnHand(1);
        ASSERT_EQ(level_->Drag_Tool->getTag(), 1);
        PopBubbles(10);
        ASSERT_EQ(level_->Drag_Tool->getTag(), 2);
        ASSERT_TRUE(AdvanceUntil([&] { return Stage() == Bath_View::kStageShampoo; }, 1));
        WaitIdle();
    }
    void PlayShampoo() {
        DropOnHand(2);
        ASSERT_EQ(Stage(), Bath_View::kStageRub);
        WaitIdle();
    }
    void PlayRub() {
        Down(At(level_->Shampoo_Bubble[0]));
        ASSERT_TRUE(Visit(ShampooBubbles(), {}, [](const eng::Sprite* b) { return !b->isVisible(); },
                          [&] { return Stage() != Bath_View::kStageRub; }));
        Up();
        WaitIdle();
    }
    // Takes thumbnail i and works it over the targets still to do.
    void PlayThumbTool(int i, const std::vector<eng::Sprite*>& targets, eng::Vec2 offset,
                       const std::function<bool(const eng::Sprite*)>& todo, int stageAfter) {
        ASSERT_TRUE(AdvanceUntil([&] { return Idle(); }, 4));
        Down(level_->Thumb[i]->getPosition());
        ASSERT_TRUE(level_->Is_Dragging) << "thumbnail " << i;
        ASSERT_TRUE(Visit(targets, offset, todo, [&] { return Stage() == stageAfter; })) << "thumbnail " << i;
        Up();
        WaitIdle();
    }
    static bool Shown(const eng::Sprite* s) { return s->isVisible(); }
    static bool Hidden(const eng::Sprite* s) { return !s->isVisible(); }
    std::vector<eng::Sprite*> Drops() const {
        std::vector<eng::Sprite*> d = All(level_->Body_Drop, Bath_View::kSoapBubbles);
        for (eng::Sprite* s : All(level_->Head_Drop, Bath_View::kShampooBubbles)) d.push_back(s);
        return d;
    }
    void PlayHeadShower() {
        PlayThumbTool(4, ShampooBubbles(), ShowerOffset(), Shown, Bath_View::kStageSoap);
    }
    void PlaySoap() { PlayThumbTool(3, SoapBubbles(), {}, Hidden, Bath_View::kStageShower); }
    void PlayBodyShower() { PlayThumbTool(4, SoapBubbles(), ShowerOffset(), Shown, Bath_View::kStageTowel); }
    void PlayTowel() { PlayThumbTool(5, Drops(), {}, Shown, Bath_View::kStageDone); }

    // Plays every step before the one named (in order: tap, toys, bubbles, shampoo, rub, head
    // shower, soap, body shower, towel).
    void PlayUpTo(const std::string& step) {
        const std::vector<std::pair<std::string, std::function<void()>>> steps = {
            {"tap", [&] { PlayTap(); }},          {"toys", [&] { PlayToys(); }},
            {"bubbles", [&] { PlayBubbles(); }},  {"shampoo", [&] { PlayShampoo(); }},
            {"rub", [&] { PlayRub(); }},          {"head shower", [&] { PlayHeadShower(); }},
            {"soap", [&] { PlaySoap(); }},        {"body shower", [&] { PlayBodyShower(); }},
            {"towel", [&] { PlayTowel(); }},
        };
        for (const auto& [name, play] : steps) {
            if (name == step) return;
            ASSERT_NO_FATAL_FAILURE(play()) << name;
        }
    }

    Bath_View* level_ = nullptr;
    double levelStart_ = 0;
};
