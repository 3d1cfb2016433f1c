#pragma once
// The application object: launch, background and foreground, and the banner fit every scene uses.
namespace eng {
class Layer;
}

class GameApplication {
public:
    struct Context_Attributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
    };

    GameApplication();
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The one application object, or null before the start-up entry point ran.
    static GameApplication* instance();

    static Context_Attributes initGLContextAttrs() { return {}; }
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Keeps the music going and squeezes L below the top banner once the banner has a height.
    static void GetBannerHeight(eng::Layer* L);

    // Destroys the application object made by the start-up entry point (end of a run).
    static void Shut_Down();

    static constexpr const char* kBackgroundMusic = "LEVEL SCREEN MUSIC.mp3";
    static constexpr const char* kFirstTimeKey = "FIRST_TIME";
    // The largest share of the frame height a banner may take; taller ones count as none.
    static constexpr float kMaxBannerShare = 0.25f;
};
