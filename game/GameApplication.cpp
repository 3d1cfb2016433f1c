#include "game/GameApplication.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Settings.h"
#include "engine/platform/View.h"
#include "game/Globals.h"
#include "game/ad/Kalvendrix.h"
#include "game/menus/YOVA_Main_Screen.h"

using namespace eng;

namespace {
GameApplication* g_app = nullptr;
// Asked once a second by every scene: a refused height is logged when it first appears.
int g_refusedBannerHeight = -1;
}

GameApplication::GameApplication() {
    g_app = this;
    g_refusedBannerHeight = -1;
}

GameApplication::~GameApplication() {
    Audio::player()->end();
    if (g_app == this) g_app = nullptr;
}

GameApplication* GameApplication::instance() { return g_app; }

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = Director::instance();
    View* view = View::current();
    if (!view) {
        View::setCurrent(View::createWithName("MyGame"));
        view = View::current();
    }
    view->setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    ResolutionSize = view->getFrameSize();
    Device_Resosultion_Height = ResolutionSize.height;
    Kalvendrix::setFrameSize(ResolutionSize.width, ResolutionSize.height);
    view->setDesignResolutionSize(768, 1024);
    Size frame = view->getFrameSize();
    logf("main", "Framesize.width=%f ,Framesize.height=%f", frame.width, frame.height);

    AudioPlayer* audio = Audio::player();
    audio->playBackgroundMusic(kBackgroundMusic, true);
    audio->setBackgroundMusicVolume(0.5f);

    Settings& settings = Settings::instance();
    if (!settings.getBool(kFirstTimeKey, false)) {
        settings.setBool(kFirstTimeKey, true);
        settings.flush();
    }

    director.runWithScene(YOVA_Main_Screen::createScene());
    Kalvendrix::showBannerAdsTop();
    // The pattern goes to the player as it is; no directory is listed.
    audio->preloadEffect(Assets::fullPath("/assets/*.mp3"));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The fingers are gone when the game comes back: nothing held goes on.
    Director::instance().cancelTouches();
    Director::instance().stopAnimation();
    Audio::player()->pauseBackgroundMusic();
    Audio::player()->pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    Audio::player()->resumeBackgroundMusic();
    Audio::player()->resumeAllEffects();
}

void GameApplication::GetBannerHeight(Layer* L) {
    AudioPlayer* audio = Audio::player();
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic(kBackgroundMusic, true);
    if (!L) return;
    int h = Kalvendrix::getBannerHeight();
    if (h == 0) return;
    if (L->getScaleY() != 1.0f) return;
    // Without a measured frame height the share of the banner is unknown; leave the layer alone.
    if (Device_Resosultion_Height <= 0) return;
    // A banner as tall as the frame would squeeze the scene to nothing or flip it over.
    const float limit = Device_Resosultion_Height * kMaxBannerShare;
    if (h > limit) {
        if (h != g_refusedBannerHeight)
            logf("main", "banner height %d is beyond %g (a quarter of the frame height %g); using 0", h, double(limit),
                 double(Device_Resosultion_Height));
        g_refusedBannerHeight = h;
        return;
    }
    L->setAnchorPoint({0.5f, 0.0f});
    L->setScaleY(L->getScaleY() - static_cast<float>(h) / Device_Resosultion_Height);
    L->setScaleX(1.0f);
}
