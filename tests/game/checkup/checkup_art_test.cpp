// Level 1's numbers against its art: where the held tools test for the cream is where their
// heads are drawn, and the drip stand stands clear of the panel.
#include "game/Art_Parts.h"
#include "game/checkup/CheckUpFixture.h"

using namespace eng;

// Checks the check-up level's touch areas against the named parts of its images while the tools
// are in use. SetUp opens the level, and the tests go through the tools in panel order, because a
// button stays locked until the tool before it is done. Positions are therefore read in the middle
// of play, before a finished tool is put away.
class CheckUpArtTest : public CheckUpFixture {
protected:
    void SetUp() override {
        CheckUpFixture::SetUp();
        ASSERT_TRUE(Art_Parts::Get().problems().empty()) << Art_Parts::Get().problems().front();
        ASSERT_NO_FATAL_FAILURE(OpenLevel());
    }
};

TEST_F(CheckUpArtTest, TheCreamAndScanSpotsLieUnderTheNozzleAndTheProbeHead) {
    struct Case {
        int button;
        const char* part;
    };
    // Buttons 5 and 6 are on the second page, which comes in only after the drip.
    ASSERT_NO_FATAL_FAILURE(PlayToolsUpTo(4));
    for (const Case c : {Case{5, "nozzle"}, Case{6, "head"}}) {
        if (c.button == 6) {
            ASSERT_NO_FATAL_FAILURE(PlayCream());
        }
        Down(Button(c.button));
        Slide(c.button == 5 ? CreamFinger() : ScanFinger());
        const Sprite* spot = c.button == 5 ? level_->creamProbeArea() : level_->scanProbeArea();
        EXPECT_TRUE(OnPart("the tool's spot", Centre(spot), level_->heldTool(), c.part)) << "tool " << c.button;
        if (c.button == 5) {
            // The tube goes back to its button and gets time to be put away, so that PlayCream can
            // take it afresh in the next round.
            Slide(Button(5));
            Up();
            runner_->advance(0.5);
        }
    }
}

TEST_F(CheckUpArtTest, TheDripStandStaysClearOfItsPanelButton) {
    ASSERT_NO_FATAL_FAILURE(PlayToolsUpTo(3));
    runner_->tap(Button(4));
    runner_->advance(2);  // the stand has come in; the drip runs
    EXPECT_TRUE(Apart("the drip stand and panel button 4", PartOf(level_->dripStand(), "stand"),
                      worldBoundingBox(level_->panelButton(4))));
}

TEST_F(CheckUpArtTest, TheDroppedStethoscopeAndThermometerLieOnTheChestAndTheMouth) {
    struct Case {
        int button;
        const Sprite* area;
        const char* toolPart;
        const Sprite* character;
        const char* bodyPart;
    };
    // The thermometer comes second because its button opens only when the stethoscope is done,
    // which the wait at the end of the loop sees to.
    const Case cases[] = {{1, level_->chestArea(), "chest_piece", level_->body(), "chest"},
                          {2, level_->mouthArea(), "tip", level_->lips(), "mouth"}};
    for (const Case& c : cases) {
        Down(Button(c.button));
        // The thermometer is held 30 points below the middle of the mouth, as in PlayThermometer:
        // for a mouth at (384, 500) the finger goes to (384, 470).
        Slide(Centre(c.area) - Vec2(0, c.button == 2 ? 30 : 0));
        Up();
        runner_->advance(0.3);  // moved to where it lies
        // One point is tested twice, against the tool's part and then the body's, so passing both
        // means that the two parts overlap there.
        EXPECT_TRUE(OnPart("the target area", Centre(c.area), level_->heldTool(), c.toolPart)) << "tool " << c.button;
        EXPECT_TRUE(OnPart("the target area", Centre(c.area), c.character, c.bodyPart)) << "tool " << c.button;
        WaitToolDone(c.button);
    }
}
