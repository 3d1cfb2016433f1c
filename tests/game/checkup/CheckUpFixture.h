#pragma once
// Level 1 reached from the title through real taps, with helpers that play its tools with touches
// and drags only; the level's nodes are read for where to touch and what to check.
#include <cmath>
#include <functional>
#include <string>

#include "game/GameFixture.h"
#include "engine/nodes/Sprite.h"
#include "game/Hand_Indication.h"
#include "game/levels/checkup/CheckUp_View.h"

class CheckUpFixture : public GameFixture {
protected:
    // Title -> Play -> level screen -> first picture; returns once the level takes touches.
    void OpenLevel() {
        levelStart_ = OpenLevelFromTitle(1, "CheckUp_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        level_ = MainLayer<CheckUp_View>();
        ASSERT_NE(level_, nullptr);
        runner_->advanceTo(levelStart_ + 1.6);
    }

    // Rubs to and fro between a and b, one move a frame, until `done` or `seconds` pass.
    bool Rub(eng::Vec2 a, eng::Vec2 b, double seconds, const std::function<bool()>& done) {
        constexpr int kLegFrames = 20;
        Slide(a, 5);
        double end = runner_->time() + seconds;
        for (int i = 0; runner_->time() < end; ++i) {
            if (done()) return true;
            int phase = i % (2 * kLegFrames);
            float f = static_cast<float>(phase < kLegFrames ? phase : 2 * kLegFrames - phase) / kLegFrames;
            finger_ = a + (b - a) * f;
            runner_->touchMove(finger_);
            runner_->frames(1);
        }
        return done();
    }

    // --- the level's places ---
    eng::Vec2 Button(int k) const { return Centre(level_->panelButton(k)); }
    eng::Vec2 TummyCentre() const { return Centre(level_->tummyCream()); }
    // Finger points that put the tube's nozzle and the scanner's head on the tummy cream.
    eng::Vec2 CreamFinger() const { return TummyCentre() + eng::Vec2(50, -20); }
    eng::Vec2 ScanFinger() const { return TummyCentre() + eng::Vec2(30, -140); }
    int Strokes() const { return level_->tummyCream()->getTag() - 2; }
    eng::Sprite* Hand() const { return hnd_CheckupView->hand(); }
    std::string Image(const eng::Node* n) const { return n->describeContent(); }

    // Tool k is done once its tick has landed and the level takes touches again.
    bool ToolDone(int k) const {
        return level_->doneMark(k)->isVisible() && level_->tickMark()->getNumberOfRunningActions() == 0 &&
               level_->heldTool()->getNumberOfRunningActions() == 0;
    }
    void WaitToolDone(int k, double seconds = 12) { ASSERT_TRUE(AdvanceUntil([&] { return ToolDone(k); }, seconds)) << k; }

    // --- the tools, played by touch ---
    void PlayStethoscope() {
        Down(Button(1));
        Slide(Centre(level_->chestArea()));
        Up();
        WaitToolDone(1);
    }
    void PlayThermometer() {
        Down(Button(2));
        Slide(Centre(level_->mouthArea()) - eng::Vec2(0, 30));
        Up();
        WaitToolDone(2);
    }
    void PlayBloodPressure() {
        runner_->tap(Button(3));
        ASSERT_TRUE(AdvanceUntil([&] { return level_->heldTool()->getNumberOfRunningActions() == 0; }, 2));
        runner_->tap(Centre(level_->pressureButton()));
        ASSERT_TRUE(AdvanceUntil([&] { return level_->heldTool()->getNumberOfRunningActions() == 0; }, 2));
        runner_->tap(Centre(level_->pressureButton()));
        WaitToolDone(3);
    }
    // Ends when page 2 has popped in.
    void PlayDrip() {
        runner_->tap(Button(4));
        WaitToolDone(4);
        ASSERT_TRUE(AdvanceUntil([&] { return level_->panelButton(6)->getScale() == 1.0f; }, 4));
    }
    void PlayToolsUpTo(int last) {
        const std::function<void()> tools[] = {[this] { PlayStethoscope(); }, [this] { PlayThermometer(); },
                                               [this] { PlayBloodPressure(); }, [this] { PlayDrip(); }};
        for (int k = 1; k <= last && k <= 4; ++k) {
            ASSERT_NO_FATAL_FAILURE(tools[k - 1]()) << "tool " << k;
        }
    }
    // Strokes the cream until `strokes` are on; the finger stays down.
    bool CreamStrokes(int strokes, double seconds = 12) {
        eng::Vec2 c = CreamFinger();
        return Rub(c - eng::Vec2(15, 0), c + eng::Vec2(15, 0), seconds, [&] { return Strokes() >= strokes; });
    }
    void PlayCream() {
        Down(Button(5));
        ASSERT_TRUE(CreamStrokes(8));
        Up();
        WaitToolDone(5);
    }
    bool ScanUntil(const std::function<bool()>& done, double seconds = 16) {
        eng::Vec2 c = ScanFinger();
        return Rub(c - eng::Vec2(40, 0), c + eng::Vec2(40, 0), seconds, done);
    }

    CheckUp_View* level_ = nullptr;
    double levelStart_ = 0;
};
