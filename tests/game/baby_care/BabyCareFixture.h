#pragma once
// Level 5 reached from the title through real taps, with helpers that play its tasks with touches
// and drags only; the level's nodes are read for where to touch and what to check.
#include <functional>
#include <string>

#include "game/GameFixture.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/Level_Registry.h"
#include "game/levels/baby_care/Baby_Care_View.h"

class BabyCareFixture : public GameFixture {
protected:
    static constexpr int kLevel = 5;

    // Title -> Play -> level screen -> picture 5; returns at 1.6 s into the level, when it takes
    // touches.
    void OpenLevel() {
        Register_All_Levels();
        Register_Level(kLevel, &Baby_Care_View::createScene);
        levelStart_ = OpenLevelFromTitle(kLevel, "Baby_Care_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        level_ = MainLayer<Baby_Care_View>();
        ASSERT_NE(level_, nullptr);
        runner_->advanceTo(levelStart_ + 1.6);
    }

    // Small circles around `c`, one move a frame, until `done` or `seconds` pass.
    bool RubAround(eng::Vec2 c, double seconds, const std::function<bool()>& done) {
        const eng::Vec2 ring[] = {{6, 0}, {0, 6}, {-6, 0}, {0, -6}};
        double end = runner_->time() + seconds;
        for (int i = 0; runner_->time() < end; ++i) {
            if (done()) return true;
            finger_ = c + ring[i % 4];
            runner_->touchMove(finger_);
            runner_->frames(1);
        }
        return done();
    }

    // --- the level's places and states ---
    eng::Vec2 Thumb(int k) const { return Centre(level_->thumb(k)); }
    eng::Sprite* Hand(int k) const { return hnd_BabyCareView[k]->hand(); }
    static std::string Image(const eng::Node* n) { return n->describeContent(); }
    bool Busy(const eng::Node* n) const { return n->getNumberOfRunningActions() > 0; }
    // Finger points that put the powder's and the cream's contact patch on a spot.
    eng::Vec2 PowderFinger(int k) const { return level_->powderSpot(k)->getPosition() + eng::Vec2(70, -30); }
    eng::Vec2 CreamFinger(int k) const { return level_->injury(k)->getPosition() + eng::Vec2(60, -40); }
    float Bar() const { return level_->progressBar()->getPercentage(); }
    // Rub steps taken over all powder spots: 5 opacity each, 40 for a spot rubbed away.
    int PowderSteps() const {
        int steps = 0;
        for (int k = 1; k <= Baby_Care_View::kPowderSpots; ++k) {
            int o = level_->powderSpot(k)->getOpacity();
            steps += o == 0 ? 40 : (255 - o) / 5;
        }
        return steps;
    }

    // Task k (1 to 6) is done once its tick has landed and the level takes picks again.
    bool TaskDone(int k) const {
        return level_->thumbSign(k)->isVisible() && !Busy(level_->rightSign()) && !Busy(level_->dragTool()) &&
               !level_->Is_Rubbing && !level_->popupBack()->isVisible();
    }
    void WaitTaskDone(int k, double seconds = 12) {
        ASSERT_TRUE(AdvanceUntil([&] { return TaskDone(k); }, seconds)) << "task " << k;
    }
    // Thumbnail k has popped in.
    void WaitThumb(int k, double seconds = 4) {
        ASSERT_TRUE(AdvanceUntil([&] { return level_->thumb(k)->getScale() == 1.0f && !Busy(level_->thumb(k)); },
                                 seconds))
            << "thumbnail " << k;
    }

    // --- the tasks, played by touch ---
    void BinTheDiaper() {
        Down(Centre(level_->wornDyper()));
        Slide(level_->dustBin()->getPosition() - eng::Vec2(0, 50));
        Up();
        ASSERT_NO_FATAL_FAILURE(WaitThumb(1));
    }
    // Sprinkles until the fifth spot shows; the finger stays down there.
    void SprinkleAll() {
        Down(Thumb(1));
        for (int k = 1; k <= Baby_Care_View::kPowderSpots; ++k)
            Slide(PowderFinger(k), 8, [&] { return level_->Is_Rubbing; });
    }
    bool RubSpot(int k, double seconds = 4) {
        return RubAround(level_->powderSpot(k)->getPosition(), seconds,
                         [&] { return level_->powderSpot(k)->getOpacity() == 0; });
    }
    void PlayPowder() {
        SprinkleAll();
        ASSERT_TRUE(level_->Is_Rubbing);
        runner_->advance(1.1);  // the second with nothing responding
        for (int k = 1; k <= Baby_Care_View::kPowderSpots; ++k) ASSERT_TRUE(RubSpot(k)) << "spot " << k;
        Up();
        ASSERT_NO_FATAL_FAILURE(WaitTaskDone(1));
    }
    void PlayDiaperMaking() {
        runner_->tap(Thumb(2));
        runner_->frames(1);
        for (int t = 1; t <= Baby_Care_View::kMakeSteps; ++t) {
            runner_->tap(Centre(level_->makeTarget(t)));
            runner_->frames(1);
        }
        ASSERT_NO_FATAL_FAILURE(WaitTaskDone(2));
    }
    void CreamAll() {
        Down(Thumb(3));
        for (int k = 1; k <= Baby_Care_View::kInjuries; ++k) Slide(CreamFinger(k), 8);
        Up();
    }
    void PlayCream() {
        CreamAll();
        ASSERT_NO_FATAL_FAILURE(WaitTaskDone(3, 10));
    }
    void PourOil() {
        Down(Thumb(4));
        Slide(level_->bodyOil()->getPosition());
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return !Busy(level_->dragTool()) && level_->bodyOil()->isVisible(); }, 2));
    }
    void RubOil() {
        Down(level_->bodyOil()->getPosition());
        ASSERT_TRUE(RubAround(level_->bodyOil()->getPosition(), 8, [&] { return level_->bodyOil()->getTag() >= 10; }));
        Up();
    }
    // Ends when thumbnails 5 and 6 have popped in.
    void PlayOil() {
        ASSERT_NO_FATAL_FAILURE(PourOil());
        ASSERT_NO_FATAL_FAILURE(RubOil());
        ASSERT_NO_FATAL_FAILURE(WaitTaskDone(4, 10));
        ASSERT_NO_FATAL_FAILURE(WaitThumb(6));
    }
    void OpenChooser() {
        Down(Thumb(5));
        Slide(level_->mouthPecifire()->getPosition());
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return !Busy(level_->pecifireChoice(4)) && level_->pecifireChoice(4)->getScale() > 0; }, 2));
    }
    void PlayPacifier(int choice = 1) {
        ASSERT_NO_FATAL_FAILURE(OpenChooser());
        runner_->tap(Centre(level_->pecifireChoice(choice)));
        ASSERT_NO_FATAL_FAILURE(WaitTaskDone(5));
    }
    void PlayTasksUpTo(int last) {
        const std::function<void()> tasks[] = {[this] { BinTheDiaper(); },    [this] { PlayPowder(); },
                                               [this] { PlayDiaperMaking(); }, [this] { PlayCream(); },
                                               [this] { PlayOil(); },          [this] { PlayPacifier(); }};
        for (int k = 0; k <= last && k <= 5; ++k) {
            ASSERT_NO_FATAL_FAILURE(tasks[k]()) << "task " << k;
            if (k >= 1 && k < 5) {
                ASSERT_NO_FATAL_FAILURE(WaitThumb(k + 1));
            }
        }
    }

    Baby_Care_View* level_ = nullptr;
    double levelStart_ = 0;
};
