// Title, level screen, loading screen, level-complete panel and exit popup, played through touches.
#include "game/GameFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/Layer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TouchButton.h"
#include "game/Level_Registry.h"
#include "game/Scene_Frame.h"
#include "game/menus/Exit_PopUp_Ad_View.h"
#include "game/menus/Loading_AD.h"
#include "game/menus/OXA_Setting_Panal.h"
#include "game/menus/YOVA_Level_Screen.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

namespace {
// A stand-in level on the frame (the real levels have tests of their own).
class Test_Level : public Scene_Frame {
public:
    static Scene* createScene() { return Create_Scene_Of<Test_Level>(); }
    bool init() override {
        Frame_Setup s;
        s.hands = &hnd_CheckupView;
        s.panel = &stn_checkupView;
        return Frame_Init(s);
    }
    const char* className() const override { return "Test_Level"; }
    int touches = 0;
    bool onTouchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }

protected:
    void Build_Content() override {}
};
}  // namespace

class MenusTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The stand-in replaces every level, built ones included, so these tests see only the frame.
        Register_All_Levels();
        for (int k = 1; k <= 6; ++k) Register_Level(k, &Test_Level::createScene);
    }
    void GoToLevelScreen() {
        Launch();
        runner_->advance(1.1);
        runner_->tap(Centre(MainLayer<YOVA_Main_Screen>()->playButton()));
        runner_->advance(2.5);
        ASSERT_EQ(SceneName(), "YOVA_Level_Screen");
        runner_->advance(1.1);
    }
    // Opens a level from the level screen and waits out its first second.
    Scene_Frame* OpenLevel(int k) {
        GoToLevelScreen();
        runner_->tap(Centre(MainLayer<YOVA_Level_Screen>()->picture(k)));
        runner_->advance(0.5);
        runner_->advance(1.1);
        return MainLayer<Scene_Frame>();
    }
};

TEST_F(MenusTest, TitleIgnoresTouchesInTheFirstSecondThenPlayLeadsToTheLevelScreen) {
    Launch();
    auto* title = MainLayer<YOVA_Main_Screen>();
    runner_->advance(0.5);
    runner_->tap({412, 516});
    EXPECT_EQ(Count("button_press.mp3"), 0u);
    runner_->advance(0.6);
    double tapTime = runner_->time();
    runner_->tap(Centre(title->playButton()));
    EXPECT_EQ(Count("sound play \"button_press.mp3\""), 1u);
    EXPECT_EQ(Count("sound play \"Correct Put.mp3\""), 1u);
    // Jump 1 s, then a 1 s fade: the level screen starts with the fade, 1 s after the tap.
    ASSERT_TRUE(AdvanceUntilTrace("scene YOVA_Level_Screen", 3.0));
    double started = std::stod(session_->traceLines("scene YOVA_Level_Screen").front());
    EXPECT_NEAR(started - tapTime, 1.0, 0.1);
    runner_->advance(1.2);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->isTransition(), false);
}

TEST_F(MenusTest, TitlePulseGuardsAgainstASecondTap) {
    Launch();
    runner_->advance(2.0);
    auto* title = MainLayer<YOVA_Main_Screen>()->title();
    runner_->touchDown(Centre(title));
    runner_->frames(1);
    EXPECT_EQ(title->getOpacity(), 250);
    runner_->touchUp(Centre(title));
    runner_->frames(3);
    float mid = title->getScale();
    runner_->tap(Centre(title));
    EXPECT_EQ(title->getOpacity(), 250);
    runner_->advance(0.25);
    EXPECT_EQ(title->getOpacity(), 255);
    (void)mid;
}

TEST_F(MenusTest, BackKeyOnTheTitleEndsTheApplication) {
    Launch();
    runner_->advance(2.1);
    runner_->back();
    EXPECT_TRUE(eng::Director::instance().isEndRequested());
}

TEST_F(MenusTest, LevelPictureOpensItsLevelAfterPointFourSecondsWithAnInterstitial) {
    GoToLevelScreen();
    auto* ls = MainLayer<YOVA_Level_Screen>();
    double t0 = runner_->time();
    runner_->tap(Centre(ls->picture(4)));
    EXPECT_EQ(isSelectedLevel, 4);
    ASSERT_TRUE(AdvanceUntilTrace("scene Test_Level", 1.0));
    double interstitial = std::stod(session_->traceLines("ad showInterstitialAds").back());
    EXPECT_NEAR(interstitial - t0, 0.4 + 1.0 / 60, 0.04);
}

TEST_F(MenusTest, OverlappingPicturesChooseTheLowerLevelNumber) {
    GoToLevelScreen();
    auto* ls = MainLayer<YOVA_Level_Screen>();
    bool found = false;
    for (int a = 1; a <= 6 && !found; ++a) {
        for (int b = a + 1; b <= 6 && !found; ++b) {
            Rect ra = ls->picture(a)->getBoundingBox(), rb = ls->picture(b)->getBoundingBox();
            if (!ra.intersectsRect(rb)) continue;
            float x0 = std::max(ra.minX(), rb.minX()), x1 = std::min(ra.maxX(), rb.maxX());
            float y0 = std::max(ra.minY(), rb.minY()), y1 = std::min(ra.maxY(), rb.maxY());
            runner_->tap({(x0 + x1) / 2, (y0 + y1) / 2});
            EXPECT_EQ(isSelectedLevel, a);
            found = true;
        }
    }
    EXPECT_TRUE(found) << "the level pictures do not overlap anywhere";
}

TEST_F(MenusTest, HomeAndBackReturnToTheTitle) {
    GoToLevelScreen();
    runner_->back();
    runner_->frames(1);
    EXPECT_EQ(SceneName(), "YOVA_Main_Screen");
    runner_->advance(2.5);
    runner_->tap(Centre(MainLayer<YOVA_Main_Screen>()->playButton()));
    runner_->advance(3.2);
    auto* ls = MainLayer<YOVA_Level_Screen>();
    ASSERT_NE(ls, nullptr);
    // The home button slides in again.
    runner_->advance(1.0);
    EXPECT_NEAR(ls->homeButton()->getPositionX(), 62, 0.5);
    runner_->tap(Centre(ls->homeButton()));
    ASSERT_TRUE(AdvanceUntilTrace("scene YOVA_Main_Screen\n", 0.1) || AdvanceUntilTrace("scene YOVA_Main_Screen", 2.0));
}

TEST_F(MenusTest, LoadingScreenCountsInTwoPercentStepsAndOpensTheLevel) {
    isSelectedLevel = 6;
    Launch();
    runner_->advance(0.1);
    double start = runner_->time();
    Director::instance().replaceScene(Loading_AD::createScene());
    runner_->frames(1);
    auto* loading = MainLayer<Loading_AD>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(session_->traceContains("ad showRectangleBanner 1"));
    runner_->advanceTo(start + 2.0 + 0.1 + 0.02);
    EXPECT_EQ(loading->percentLabel()->getString(), "  2%");
    EXPECT_TRUE(loading->percentLabel()->isVisible());
    runner_->advanceTo(start + 2.0 + 5.0 + 0.02);
    EXPECT_EQ(loading->percentLabel()->getString(), "100%");
    ASSERT_TRUE(AdvanceUntilTrace("scene Test_Level", 0.3));
    double opened = std::stod(session_->traceLines("scene Test_Level").back());
    EXPECT_NEAR(opened - start, 7.1, 0.05);
    auto ads = session_->traceLines("ad ");
    ASSERT_GE(ads.size(), 3u);
}

TEST_F(MenusTest, NextAdvancesTheLevelAndSixStaysSix) {
    for (int level : {3, 6}) {
        Scene_Frame* l = OpenLevel(level);
        ASSERT_NE(l, nullptr);
        stn_checkupView->Level_Complatestn();
        runner_->tap(Centre(stn_checkupView->nextButton()));
        runner_->frames(1);
        EXPECT_EQ(SceneName(), "Loading_AD");
        EXPECT_EQ(isSelectedLevel, level == 6 ? 6 : level + 1);
        TearDown();
        SetUp();
    }
}

TEST_F(MenusTest, ExitPopupYesNoAndASecondPopup) {
    auto* level = static_cast<Test_Level*>(OpenLevel(1));
    ASSERT_NE(level, nullptr);
    runner_->back();
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_TRUE(session_->traceContains("music pause"));
    // A touch outside the buttons does nothing, and the level does not hear it.
    int before = level->touches;
    runner_->tap({384, 700});
    EXPECT_EQ(level->touches, before);
    EXPECT_EQ(open_check, 1);
    // The back key while open does nothing.
    runner_->back();
    EXPECT_EQ(Count("ad showRectangleBanner 1"), 1u);

    Exit_PopUp_Ad_View* popup = nullptr;
    for (Node* c : level->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) popup = p;
    ASSERT_NE(popup, nullptr);
    runner_->touchDown(Centre(popup->noButton()));  // acts on the touch going down
    runner_->frames(1);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(popup->noButton()->getPosition(), Vec2(10000, 10000));
    runner_->touchUp(Centre(popup->noButton()));
    runner_->frames(1);

    runner_->back();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(Count("ad showRectangleBanner 1"), 2u);
    Exit_PopUp_Ad_View* second = nullptr;
    for (Node* c : level->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c); p && p != popup) second = p;
    ASSERT_NE(second, nullptr);
    runner_->tap(Centre(second->yesButton()));
    runner_->frames(1);
    EXPECT_EQ(SceneName(), "YOVA_Level_Screen");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(Director::instance().isPaused());
}

// Each back/No cycle once left one more popup behind: 5,000 of them, fifty thousand nodes.
TEST_F(MenusTest, AtMostOnePopupStaysParkedWhicheverWayItWasOpened) {
    auto countIn = [](Node* root, auto&& self) -> std::pair<int, int> {  // popups, nodes
        std::pair<int, int> n{dynamic_cast<Exit_PopUp_Ad_View*>(root) ? 1 : 0, 1};
        for (Node* c : root->getChildren()) {
            auto [p, all] = self(c, self);
            n.first += p;
            n.second += all;
        }
        return n;
    };
    struct Case {
        const char* name;
        std::vector<bool> viaHome;  // per cycle: the panel's home button, else the back key
    };
    const Case cases[] = {
        {"back key", std::vector<bool>(30, false)},
        {"home button", std::vector<bool>(30, true)},
        {"in turn", {false, true, false, true, true, false, false, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* level = OpenLevel(1);
        ASSERT_NE(level, nullptr);
        Scene* scene = Director::instance().getRunningScene();
        int nodesAfterFirst = 0;
        for (size_t i = 0; i < c.viaHome.size(); ++i) {
            if (c.viaHome[i])
                stn_checkupView->levelAction();
            else
                runner_->back();
            ASSERT_EQ(open_check, 1);
            Exit_PopUp_Ad_View* open = nullptr;
            std::vector<Node*> todo = {scene};
            while (!todo.empty()) {
                Node* n = todo.back();
                todo.pop_back();
                if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n); p && !p->isParked()) open = p;
                for (Node* ch : n->getChildren()) todo.push_back(ch);
            }
            ASSERT_NE(open, nullptr);
            EXPECT_LE(countIn(scene, countIn).first, 2) << "the open one and at most one parked";
            runner_->tap(Centre(open->noButton()));
            runner_->frames(1);
            ASSERT_EQ(open_check, 0);
            auto [popups, nodes] = countIn(scene, countIn);
            EXPECT_EQ(popups, 1);
            if (i == 0) nodesAfterFirst = nodes;
            EXPECT_EQ(nodes, nodesAfterFirst) << "cycle " << i;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(MenusTest, FirstSecondOfALevelTakesNothing) {
    GoToLevelScreen();
    runner_->tap(Centre(MainLayer<YOVA_Level_Screen>()->picture(2)));
    runner_->advance(0.45);
    auto* level = static_cast<Test_Level*>(MainLayer<Scene_Frame>());
    ASSERT_NE(level, nullptr);
    runner_->tap({384, 500});
    runner_->back();
    EXPECT_EQ(level->touches, 0);
    EXPECT_EQ(open_check, 0);
    runner_->advance(1.0);
    runner_->tap({384, 500});
    EXPECT_EQ(level->touches, 1);
}

TEST_F(MenusTest, HomeWhileThePopupIsOpenOnlyTaps) {
    OpenLevel(5);
    runner_->advance(1.0);
    runner_->back();
    ASSERT_EQ(open_check, 1);
    size_t taps = Count("button_press.mp3");
    stn_checkupView->levelAction();
    EXPECT_EQ(Count("button_press.mp3"), taps + 1);
    EXPECT_EQ(Count("ad showRectangleBanner 1"), 1u);
}

TEST_F(MenusTest, ExitPopupButtonsAreDrawnAboveItsBoard) {
    ASSERT_NE(OpenLevel(1), nullptr);
    runner_->back();
    DrawList list;
    Director::instance().drawScene(list);
    list.sort();
    // The draw position of each image's last quad after the global sort.
    auto drawnAt = [&](const std::string& image) {
        int at = -1;
        for (size_t i = 0; i < list.commands().size(); ++i) {
            const DrawCommand& c = list.commands()[i];
            if (c.texture && c.texture->key() == image) at = int(i);
        }
        return at;
    };
    int board = drawnAt("ExitPopup_popup.png");
    ASSERT_GE(board, 0);
    for (const char* button : {"exit_popup_yes_button.png", "exit_popup_no_button.png", "exit_popup_More.png"})
        EXPECT_GT(drawnAt(button), board) << button;
    EXPECT_LT(drawnAt("exit_popup_tranperent_bg.png"), board);
    // The level stands still under the shade, so the frame is split there: the renderer keeps the level
    // as an image instead of drawing it whole again. Parked after No, the popup splits nothing.
    EXPECT_EQ(list.layerStart(), size_t(drawnAt("exit_popup_tranperent_bg.png")));
    Exit_PopUp_Ad_View* popup = nullptr;
    for (Node* c : MainLayer<Scene_Frame>()->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) popup = p;
    ASSERT_NE(popup, nullptr);
    runner_->tap(Centre(popup->noButton()));
    runner_->frames(1);
    Director::instance().drawScene(list);
    list.sort();
    EXPECT_EQ(list.layerStart(), DrawList::kNoLayer);
}
