#pragma once
// Level 3 reached from the title through real taps, with helpers that play its tools and the x-ray
// jigsaw with touches and drags only; the scenes' nodes are read for where to touch and what to check.
// Rub is the level 1 fixture's; the other finger helpers are the game fixture's.
#include "game/checkup/CheckUpFixture.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/ProgressBar.h"
#include "game/levels/mom_care/Mom_Care_View.h"
#include "game/levels/mom_care/X_Ray_Jigsaw.h"

class MomCareFixture : public CheckUpFixture {
protected:
    // Title -> Play -> level screen -> third picture; returns once the level takes touches.
    void OpenMomCare() {
        levelStart_ = OpenLevelFromTitle(3, "Mom_Care_View");
        ASSERT_FALSE(std::isnan(levelStart_));
        mcv_ = MainLayer<Mom_Care_View>();
        ASSERT_NE(mcv_, nullptr);
        runner_->advanceTo(levelStart_ + 1.6);
    }

    static bool TouchesOn() { return eng::Director::instance().getEventDispatcher().isEnabled(); }
    eng::Vec2 ThumbAt(int n) const { return Centre(mcv_->Thumb[n]); }
    float Percent() const { return mcv_->Progress_Bar->getPercentage(); }
    eng::Sprite* MainHand() const { return MCV_Hand[5]->hand(); }

    // Tool n is done once its tick has landed and the level takes touches again.
    bool MomToolDone(int n) const {
        return mcv_->Thumb_Sign[n]->isVisible() && mcv_->Right_Sign->getNumberOfRunningActions() == 0 &&
               mcv_->Drag_Tool->getNumberOfRunningActions() == 0 && TouchesOn();
    }
    void WaitMomToolDone(int n, double seconds = 12) {
        ASSERT_TRUE(AdvanceUntil([&] { return MomToolDone(n); }, seconds)) << "tool " << n;
    }

    // The finger that puts the tissue's rub patch on dust k.
    eng::Vec2 DustFinger(int k) const { return mcv_->Dust[k]->getPosition() + eng::Vec2(10, -55); }
    bool RubDust(int k, double seconds = 6) {
        eng::Vec2 f = DustFinger(k);
        return Rub(f - eng::Vec2(15, 0), f + eng::Vec2(15, 0), seconds, [&] { return mcv_->Dust[k]->getOpacity() == 0; });
    }
    // The finger that puts the tube's nozzle on the tummy spot.
    eng::Vec2 CreamFinger() const { return mcv_->Dust[1]->getPosition() + eng::Vec2(40, -20); }
    bool RubCream(const std::function<bool()>& done, double seconds = 8) {
        eng::Vec2 f = CreamFinger();
        return Rub(f - eng::Vec2(15, 0), f + eng::Vec2(15, 0), seconds, done);
    }
    // Where the waiting viewer is grabbed (the hand taps there) and the way down to the ring.
    eng::Vec2 ViewerGrab() const { return mcv_->Drag_Tool->getPosition() + eng::Vec2(3, -335); }
    static eng::Vec2 ViewerToRing() { return {100, -600}; }

    void PlayTissue() {
        Down(ThumbAt(Mom_Care_View::kTissue));
        ASSERT_TRUE(RubDust(1));
        ASSERT_TRUE(RubDust(2));
        Up();
        WaitMomToolDone(Mom_Care_View::kTissue);
    }
    // The viewer picked, grabbed and brought to the ring; returns once the jigsaw is on top.
    void PlayXrayToJigsaw() {
        Down(ThumbAt(Mom_Care_View::kXray));
        Up();
        ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Drag_Tool->getNumberOfRunningActions() == 0; }, 1));
        Down(ViewerGrab());
        Slide(finger_ + ViewerToRing(), 30);
        Up();
        ASSERT_TRUE(AdvanceUntilTrace("scene X_Ray_Jigsaw", 2.5));
        jigsaw_ = MainLayer<X_Ray_Jigsaw>();
        ASSERT_NE(jigsaw_, nullptr);
    }
    bool JigsawActive() const { return jigsaw_->Drag_Part->getTag() == 1 && TouchesOn(); }
    // Piece i from the tray onto its place; the finger stays below the target's centre.
    void PlacePiece(int i, int steps = 15) {
        Down(Centre(jigsaw_->Panel_Part[i]));
        Slide(jigsaw_->Part_Position[i] + eng::Vec2(0, -80), steps);
        Up();
    }
    // All five pieces, then back in the level until its x-ray tool is done.
    void SolveJigsaw() {
        ASSERT_TRUE(AdvanceUntil([&] { return JigsawActive(); }, 4));
        for (int i = 1; i <= X_Ray_Jigsaw::kParts; ++i) PlacePiece(i);
        ASSERT_TRUE(AdvanceUntil([&] { return MainLayer<Mom_Care_View>() == mcv_; }, 4));
        WaitMomToolDone(Mom_Care_View::kXray, 6);
    }
    // The stethoscope's box over the hand tapping on the chest.
    static eng::Vec2 ChestFinger() { return {400, 420}; }
    void PlayStethoscope() {
        Down(ThumbAt(Mom_Care_View::kStethoscope));
        Slide(ChestFinger());
        Up();
        WaitMomToolDone(Mom_Care_View::kStethoscope);
    }
    eng::Vec2 ForeheadFinger() const { return mcv_->IceBag_Bump->getPosition() + eng::Vec2(0, -75); }
    // Ends when the cream button has popped in.
    void PlayIceBag() {
        Down(ThumbAt(Mom_Care_View::kIceBag));
        Slide(ForeheadFinger());
        Up();
        WaitMomToolDone(Mom_Care_View::kIceBag, 6);
        ASSERT_TRUE(AdvanceUntil([&] { return mcv_->Thumb[Mom_Care_View::kCream]->getScale() == 1.0f; }, 3));
    }
    void PlayCream() {
        Down(ThumbAt(Mom_Care_View::kCream));
        ASSERT_TRUE(RubCream([&] { return Percent() >= 99; }));
        Up();
        WaitMomToolDone(Mom_Care_View::kCream);
    }
    void PlayToolsBeforeCream() {
        ASSERT_NO_FATAL_FAILURE(PlayTissue());
        ASSERT_NO_FATAL_FAILURE(PlayXrayToJigsaw());
        ASSERT_NO_FATAL_FAILURE(SolveJigsaw());
        ASSERT_NO_FATAL_FAILURE(PlayStethoscope());
        ASSERT_NO_FATAL_FAILURE(PlayIceBag());
    }
    // Where the waiting curtain shows and the hand blinks.
    static eng::Vec2 CurtainTap() { return {126, 525.52f}; }
    bool CurtainWaiting() const {
        return mcv_->Curtain->isVisible() && mcv_->Curtain->getNumberOfRunningActions() == 0 && TouchesOn();
    }

    // Whether the effect started in `playLine` (a trace line) has been stopped since.
    bool Stopped(const std::string& playLine) const {
        size_t at = playLine.find(" id=");
        if (at == std::string::npos) return false;
        std::string id = playLine.substr(at + 4, playLine.find(' ', at + 4) - (at + 4));
        for (const std::string& l : session_->traceLines("sound stop id=" + id))
            if (l.size() >= id.size() && l.compare(l.size() - id.size(), id.size(), id) == 0 &&
                TimeOf(l) >= TimeOf(playLine))
                return true;
        return false;
    }

    Mom_Care_View* mcv_ = nullptr;
    X_Ray_Jigsaw* jigsaw_ = nullptr;
};
