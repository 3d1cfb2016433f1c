// The game on a platform-owned surface: launch at the first valid size, the frame clock, pause and
// resume, a lost GL context, the end request, and the kept frame that lets calm frames redraw nothing.
#include "render/RenderFixture.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SurfaceDriver.h"

using namespace eng;

namespace {

// A headless context per test (the surface), a fake clock, and a launch that counts itself and
// shows one orange sprite over the left half of the design space.
class SurfaceDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().resetForTests();
        View::setCurrent(nullptr);
        oldSink_ = setLogSink([this](const std::string&, const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(openContext());
        driver_ = std::make_unique<SurfaceDriver>([this] { launch(); }, [this] { return now; });
    }
    void TearDown() override {
        driver_.reset();
        context_.reset();
        Director::instance().resetForTests();
        View::setCurrent(nullptr);
        setLogSink(oldSink_);
    }

    bool openContext() {
        GlContextOptions o;
        o.headless = true;
        o.width = 300;
        o.height = 400;
        std::string error;
        context_ = GlContext::create(o, error);
        if (!context_) ADD_FAILURE() << "no headless GL ES 3.0 context: " << error;
        if (context_) context_->bindTarget();
        return context_ != nullptr;
    }

    void launch() {
        ++launches;
        Scene* scene = Scene::create();
        Sprite* s = Sprite::create();
        s->setTexture(orange_.get());
        s->setAnchorPoint({0, 0});
        s->setScaleX(384.f / 8);
        s->setScaleY(1024.f / 8);
        scene->addChild(s);
        sprite = s;
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) { return ++began, true; };
        l->onTouchCancelled = [this](Touch*, Event*) { ++cancelled; };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
        Director::instance().runWithScene(scene);
    }

    SurfaceDriver& driver() { return *driver_; }
    // Launched on a surface of the context's size, one frame drawn.
    void launchOnSurface() {
        ASSERT_TRUE(driver().surfaceCreated());
        driver().surfaceChanged(300, 400);
        driver().drawFrame();
    }

    double now = 10;
    int launches = 0, began = 0, cancelled = 0;
    Sprite* sprite = nullptr;
    std::vector<std::string> log;
    std::unique_ptr<GlContext> context_;

private:
    RefPtr<Texture> orange_ = solidTexture("orange", 8, 8, {240, 120, 30, 255});
    std::unique_ptr<SurfaceDriver> driver_;
    LogSink oldSink_;
};

// RenderFixture::at is protected; this reaches it.
struct PixelAt : RenderFixture {
    using RenderFixture::at;
};

}  // namespace

TEST_F(SurfaceDriverTest, LaunchesOnceAtTheFirstValidSizeAndTheViewFollowsTheSurface) {
    ASSERT_TRUE(driver().surfaceCreated());
    for (auto [w, h] : {std::pair{0, 0}, {-1, 400}, {300, 0}}) driver().surfaceChanged(w, h);
    EXPECT_FALSE(driver().isLaunched());
    EXPECT_FALSE(driver().drawFrame());  // a frame before the size is only cleared
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("ignored") != l.npos; }), 3);
    EXPECT_NE(std::find(log.begin(), log.end(), "surface size -1x400 ignored"), log.end());

    driver().surfaceChanged(300, 400);
    driver().surfaceChanged(400, 300);
    driver().surfaceChanged(0, 0);
    EXPECT_EQ(launches, 1);
    ASSERT_NE(View::current(), nullptr);
    EXPECT_EQ(View::current()->getFrameSize().width, 400);
    EXPECT_EQ(View::current()->getFrameSize().height, 300);
    EXPECT_EQ(Director::instance().getFrameSize().width, 400);

    // A view someone else installed is replaced, not written through a stale pointer.
    View::setCurrent(std::make_unique<HeadlessView>("other", Size{1, 1}));
    driver().surfaceChanged(300, 400);
    EXPECT_EQ(View::current()->getTitle(), SurfaceDriver::kViewTitle);
    EXPECT_EQ(View::current()->getFrameSize().width, 300);
    EXPECT_EQ(launches, 1);
}

TEST_F(SurfaceDriverTest, FramesAdvanceByTheClockClampedAndTheTimeAwayIsNotCounted) {
    launchOnSurface();
    auto& d = Director::instance();
    EXPECT_DOUBLE_EQ(d.getTotalTime(), 0);  // the first frame has no time before it
    struct Step {
        double clock;
        double total;
    };
    const Step steps[] = {
        {10.1, 0.1},
        {15.1, 0.1 + SurfaceDriver::kMaxFrameSeconds},  // a stall jumps at most the clamp
        {15.0, 0.1 + SurfaceDriver::kMaxFrameSeconds},  // a clock going back adds nothing
        {15.05, 0.15 + SurfaceDriver::kMaxFrameSeconds},
    };
    for (const auto& s : steps) {
        now = s.clock;
        driver().drawFrame();
        EXPECT_NEAR(d.getTotalTime(), s.total, 1e-6) << s.clock;
    }
    double before = d.getTotalTime();
    driver().pause();
    now = 500;  // ten minutes in the background
    driver().resume();
    driver().drawFrame();
    EXPECT_NEAR(d.getTotalTime(), before, 1e-6);
    now = 500.02;
    driver().drawFrame();
    EXPECT_NEAR(d.getTotalTime(), before + 0.02, 1e-6);
}

TEST_F(SurfaceDriverTest, PauseCancelsFingersBeforeTheGameStopsItsLoop) {
    launchOnSurface();
    MotionPointer p{0, {10, 10}};
    driver().input().handle(int(MotionAction::Down), 0, &p, 1);
    driver().drawFrame();
    EXPECT_EQ(began, 1);
    driver().pause();
    Director::instance().stopAnimation();  // what the game does on entering the background
    driver().drawFrame();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(driver().input().activeCount(), 0u);
}

TEST_F(SurfaceDriverTest, ANewContextGetsANewRendererThatUploadsTheTexturesAgain) {
    launchOnSurface();
    ASSERT_NE(driver().renderer(), nullptr);
    EXPECT_EQ(driver().renderer()->textures().uploadCount(), 1u);
    EXPECT_TRUE(rgbNear(PixelAt::at(readFramebuffer(300, 400), 100, 500), 240, 120, 30));

    // The context goes with every GL object in it, as on Android after a pause; then a new one.
    context_.reset();
    ASSERT_TRUE(openContext());
    ASSERT_TRUE(driver().surfaceCreated());
    driver().surfaceChanged(300, 400);
    EXPECT_EQ(driver().renderer()->textures().uploadCount(), 0u);
    driver().drawFrame();
    EXPECT_EQ(driver().renderer()->textures().uploadCount(), 1u);
    EXPECT_TRUE(driver().keepsFrame());  // a new kept image on the new context
    Image img = readFramebuffer(300, 400);
    EXPECT_TRUE(rgbNear(PixelAt::at(img, 100, 500), 240, 120, 30));
    EXPECT_TRUE(isBlack(PixelAt::at(img, 600, 500)));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GL context recreated: textures are uploaded again"), 1);
}

// A swapped surface keeps nothing, so the test wipes the bound framebuffer between frames: each frame
// must still show the whole picture, while only what changed is drawn again.
TEST_F(SurfaceDriverTest, FramesAreKeptSoThatOnlyWhatChangedIsDrawnAgain) {
    launchOnSurface();
    ASSERT_TRUE(driver().keepsFrame());
    EXPECT_EQ(driver().renderer()->stats().redrawnPixels, 300u * 400u);  // the first frame is whole
    auto wipeSurface = [] {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    struct Step {
        const char* what;
        float spriteX;  // design points
        bool someRedrawn, allRedrawn;
        int orangeAt, blackAt;  // design x of a pixel row at y 500
    };
    const Step steps[] = {
        {"calm", 0, false, false, 100, 600},
        {"moved right", 100, true, false, 450, 50},
        {"calm again", 100, false, false, 450, 50},
    };
    for (const Step& s : steps) {
        sprite->setPositionX(s.spriteX);
        wipeSurface();
        driver().drawFrame();
        uint64_t redrawn = driver().renderer()->stats().redrawnPixels;
        EXPECT_EQ(redrawn > 0, s.someRedrawn) << s.what;
        EXPECT_EQ(redrawn == 300u * 400u, s.allRedrawn) << s.what;
        Image img = readFramebuffer(300, 400);
        EXPECT_TRUE(rgbNear(PixelAt::at(img, s.orangeAt, 500), 240, 120, 30)) << s.what;
        EXPECT_TRUE(isBlack(PixelAt::at(img, s.blackAt, 500))) << s.what;
        EXPECT_TRUE(isBlack(PixelAt::at(img, 760, 1000))) << s.what;  // nothing of the wipe is left
    }

    // A new surface size starts the kept frame again, whole, at that size.
    driver().surfaceChanged(150, 200);
    wipeSurface();
    driver().drawFrame();
    EXPECT_EQ(driver().renderer()->stats().redrawnPixels, 150u * 200u);
    Image img = readFramebuffer(300, 400);
    auto pixel = [&img](int x, int y) {  // framebuffer pixels, top row first
        const uint8_t* p = img.at(x, y);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // The surface is the framebuffer's lower-left 150 x 200 pixels; the sprite its left half.
    EXPECT_TRUE(rgbNear(pixel(60, 300), 240, 120, 30));
    EXPECT_TRUE(isBlack(pixel(140, 300)));
    EXPECT_TRUE(rgbNear(pixel(200, 100), 0, 0, 255));  // outside the surface: not ours to draw
}

TEST_F(SurfaceDriverTest, TheEndRequestIsReportedOnce) {
    launchOnSurface();
    EXPECT_FALSE(driver().drawFrame());
    Director::instance().end();
    EXPECT_TRUE(driver().drawFrame());
    EXPECT_FALSE(driver().drawFrame());
}
