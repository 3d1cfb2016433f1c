#include "desktop/Game_Runner.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "desktop/Asset_Folder.h"
#include "desktop/Autoplay.h"
#include "desktop/DesktopAds.h"
#include "desktop/Engine_Demo.h"
#include "desktop/Startup_Clock.h"
#include "desktop/Window_Startup.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PendingAudioPlayer.h"
#include "engine/audio/SdlAudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Assets.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/View.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "game/AppEntry.h"
#include "game/Game_Session.h"
#include "game/Level_Registry.h"

using namespace eng;

namespace {
// The desktop window as the game sees it.
class Window_View : public View {
public:
    Window_View(std::string title, GlContext* gl) : title_(std::move(title)), gl_(gl) {}
    Size getFrameSize() const override {
        if (!gl_) return {768, 1024};
        return {static_cast<float>(gl_->targetWidth()), static_cast<float>(gl_->targetHeight())};
    }
    const std::string& getTitle() const override { return title_; }

private:
    std::string title_;
    GlContext* gl_;
};
}  // namespace

Game_Runner::Game_Runner(Options options) : options_(std::move(options)) {
    debugBoxes_ = options_.debugBoxes;
}

Game_Runner::~Game_Runner() {
    if (mixerLoad_.joinable()) mixerLoad_.join();
    session_.reset();
    renderer_.reset();
    gl_.reset();
}

std::string Game_Runner::Output_Path(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_absolute() || options_.screenshotDir.empty()) return file;
    return (std::filesystem::path(options_.screenshotDir) / p).string();
}

bool Game_Runner::Open_Output() {
    if (!options_.traceFile.empty() && options_.traceFile != "-") {
        traceFile_.open(options_.traceFile);
        if (!traceFile_) {
            std::cerr << "care-game: cannot write the trace file " << options_.traceFile << "\n";
            return false;
        }
    }
    if (!options_.recordFile.empty()) {
        recordFile_.open(options_.recordFile);
        if (!recordFile_) {
            std::cerr << "care-game: cannot write the record file " << options_.recordFile << "\n";
            return false;
        }
    }
    if (!options_.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.screenshotDir, ec);
    }
    return true;
}

bool Game_Runner::Close_Output() {
    // A full disk shows only here: the streams fail quietly until they are flushed.
    bool ok = true;
    auto check = [&ok](std::ostream& out, const std::string& what) {
        out.flush();
        if (out.fail()) {
            std::cerr << "care-game: writing " << what << " failed\n";
            ok = false;
        }
    };
    if (traceFile_.is_open()) check(traceFile_, "the trace file " + options_.traceFile);
    else if (options_.traceFile == "-") check(std::cout, "the trace to standard output");
    if (recordFile_.is_open()) check(recordFile_, "the record file " + options_.recordFile);
    return ok;
}

bool Game_Runner::Open_Render(bool headless) {
    GlContextOptions o;
    o.title = "MyGame";
    o.headless = headless;
    window_startup::Gl_Preload glPreload;
    if (!headless) {
        // The GL libraries load while SDL connects to the display (after its events, which load one).
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        glPreload.Start(window_startup::This_Process_Gl_Libraries());
        // Default window: 0.85 of the screen's height at 3:4.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_DisplayMode mode;
        int h = 1024;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) h = static_cast<int>(mode.h * 0.85);
        o.height = h;
        o.width = h * 3 / 4;
        o.keepPixels = true;  // frames then redraw only what changed
    }
    std::string error;
    gl_ = GlContext::create(o, error);
    glPreload.Join();
    if (!gl_) {
        std::cerr << "care-game: " << error << "\n";  // each error names what failed
        return false;
    }
    // The title's first update measures its entry sound, which needs the mixer: it loads meanwhile,
    // now that the GL libraries are in and the loader's lock is free.
    if (!mixerLoad_.joinable()) mixerLoad_ = std::thread([] { mixer(); });
    renderer_ = GlRenderer::create(error);
    if (!renderer_) {
        std::cerr << "care-game: renderer failed: " << error << "\n";
        gl_.reset();
        return false;
    }
    return true;
}

void Game_Runner::Write_Trace(const std::string& line) {
    if (traceFile_.is_open()) traceFile_ << line << "\n";
    else if (options_.traceFile == "-") std::cout << line << "\n";
}

void Game_Runner::Record(const Script_Event& e) {
    if (recordFile_.is_open()) recordFile_ << formatScriptEvent(e) << "\n" << std::flush;
}

void Game_Runner::Input_Touch(Script_Event::Kind kind, int finger, Vec2 p) {
    auto& d = Director::instance();
    Vec2 view = d.convertToView(p);
    const char* verb = "up";
    if (kind == Script_Event::Kind::Down) {
        d.queueTouchDown(finger, view);
        verb = "down";
    } else if (kind == Script_Event::Kind::Move) {
        d.queueTouchMove(finger, view);
        verb = "move";
    } else {
        d.queueTouchUp(finger, view);
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "touch %s %.1f %.1f", verb, p.x, p.y);
    session_->Trace(buf);
    Record({clock_, kind, p, finger, {}});
}

void Game_Runner::Input_Back() {
    care_game_on_back();
    session_->Trace("key back");
    Record({clock_, Script_Event::Kind::Back, {}, 0, {}});
}

bool Game_Runner::Apply_Autoplay(double now) {
    if (!autoplay_) return true;
    // A person would click a covering ad away (it takes clicks after a while).
    if (ads_ && ads_->isCovering()) {
        if (now >= adClickAt_) {
            ads_->click();
            adClickAt_ = now + 1;
        }
        return true;
    }
    for (const Autoplay::Touch& t : autoplay_->Frame(now, Director::instance().getRunningScene())) {
        auto kind = t.kind == Autoplay::Touch::Kind::Down ? Script_Event::Kind::Down
                    : t.kind == Autoplay::Touch::Kind::Move ? Script_Event::Kind::Move
                                                           : Script_Event::Kind::Up;
        Input_Touch(kind, t.finger, t.point);
    }
    std::string moment = autoplay_->Take_Moment();
    if (!moment.empty() && !options_.screenshotDir.empty() && !Screenshot("autoplay_" + moment + ".png"))
        failed_ = true;
    if (!autoplay_->Done()) return true;
    Stop_Autoplay();
    return false;
}

void Game_Runner::Stop_Autoplay() {
    if (!autoplay_) return;
    for (const Autoplay::Touch& t : autoplay_->Let_Go()) Input_Touch(Script_Event::Kind::Up, t.finger, t.point);
    std::string report = autoplay_->Report();
    std::cout << report << std::flush;
    for (size_t at = 0, nl; (nl = report.find('\n', at)) != std::string::npos; at = nl + 1)
        session_->Trace(report.substr(at, nl - at));
    autoplay_.reset();
}

void Game_Runner::Script_Touch(const Script_Event& e) {
    // In a window a covering ad meets a scripted finger as it meets a person's: it takes the touch.
    uint32_t bit = e.finger >= 0 && e.finger < 32 ? 1u << e.finger : 0;
    if (e.kind == Script_Event::Kind::Down && ads_ && ads_->click()) {
        adFingers_ |= bit;
        return;
    }
    if (adFingers_ & bit) {
        if (e.kind == Script_Event::Kind::Up) adFingers_ &= ~bit;
        return;
    }
    Input_Touch(e.kind, e.finger, e.point);
}

bool Game_Runner::Apply_Script(double now) {
    while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].time <= now + 1e-9) {
        const Script_Event& e = script_.events[nextEvent_++];
        switch (e.kind) {
            case Script_Event::Kind::Down:
            case Script_Event::Kind::Move:
            case Script_Event::Kind::Up: Script_Touch(e); break;
            case Script_Event::Kind::Back: Input_Back(); break;
            case Script_Event::Kind::Screenshot:
                if (!Screenshot(e.file)) failed_ = true;
                break;
            case Script_Event::Kind::Dump:
                if (!Dump(e.file)) failed_ = true;
                break;
            case Script_Event::Kind::Quit: return false;
        }
    }
    return true;
}

void Game_Runner::Render(bool present) {
    if (!renderer_) return;
    gl_->bindTarget();
    auto& d = Director::instance();
    d.drawScene(drawList_);
    overlay_.clear();
    if (ads_) {
        ads_->draw(overlay_);
        overlay_.sort();
    }
    if (gl_->keepsPixels() && !debugBoxes_) {
        // Only what changed since the last frame is drawn again.
        renderer_->drawRetainedFrame(gl_->targetWidth(), gl_->targetHeight(), {&drawList_, &overlay_});
    } else {
        renderer_->beginFrame(gl_->targetWidth(), gl_->targetHeight());
        renderer_->draw(drawList_);
        if (debugBoxes_) renderer_->drawHitBoxes(collectHitBoxes(d.getRunningScene()));
        renderer_->draw(overlay_);
    }
    if (present) gl_->present();
}

bool Game_Runner::Screenshot(const std::string& file) {
    std::string path = Output_Path(file);
    if (!renderer_ && !Open_Render(true)) {
        std::cerr << "care-game: screenshot " << path << " skipped: no renderer\n";
        return false;
    }
    Render(false);
    Image img = readFramebuffer(gl_->targetWidth(), gl_->targetHeight());
    if (img.width != 768 || img.height != 1024) img = scaleImage(img, 768, 1024);
    bool ok = savePng(img, path);
    session_->Trace("screenshot " + path + (ok ? "" : " failed"));
    if (options_.lockstep && !gl_->isHeadless()) Hold_Shown(path);
    return ok;
}

void Game_Runner::Hold_Shown(const std::string& path) {
    gl_->present();
    glFinish();
    std::cout << "shown " << path << std::endl;
    std::string line;
    std::getline(std::cin, line);  // at the end of the input the game goes on without waiting
}

bool Game_Runner::Dump(const std::string& file) {
    std::string path = Output_Path(file);
    std::ofstream out(path);
    if (!out) {
        std::cerr << "care-game: cannot write " << path << "\n";
        return false;
    }
    out << dumpNodeTree(Director::instance().getRunningScene());
    out.close();
    if (out.fail()) {
        std::cerr << "care-game: writing " << path << " failed\n";
        session_->Trace("dump " + path + " failed");
        return false;
    }
    session_->Trace("dump " + path);
    return true;
}

int Game_Runner::Run() {
    // Before any window: started from the wrong place, the game would show a blank screen.
    Asset_Search assets = findAssets(options_.assetsDir);
    if (assets.found.empty()) {
        std::cerr << assets.Message();
        return 2;
    }
    options_.assetsDir = assets.found;
    // Before the first thread starts, since it sets the environment.
    if (!options_.headless) window_startup::Apply_Quiet_Settings();
    if (!options_.demo) {
        // Decoded on worker threads while the window and its GL context are made (most of start-up).
        Assets::setRoot(options_.assetsDir);
        Prefetch_Menu_Images();
    }
    if (!options_.scriptFile.empty()) {
        std::string error;
        if (!Script::load(options_.scriptFile, script_, error)) {
            std::cerr << "care-game: script " << options_.scriptFile << ": " << error << "\n";
            return 2;
        }
    }
    if (!Open_Output()) return 2;
    if (!options_.autoplay.empty()) {
        Autoplay::Options a;
        a.mode = options_.autoplay == "child" ? Autoplay::Mode::Child : Autoplay::Mode::Exact;
        a.seed = options_.seed.value_or(std::random_device{}());
        a.firstLevel = options_.firstLevel;
        a.lastLevel = options_.lastLevel;
        autoplay_ = std::make_unique<Autoplay>(a);
    }
    return options_.headless ? Run_Headless() : Run_Window();
}

namespace {
Game_Session::Options sessionOptions(const Options& o, std::function<double()> clock) {
    Game_Session::Options s;
    s.assetsDir = o.assetsDir;
    s.seed = o.seed;
    s.settingsPath = o.settingsFile;
    s.bannerHeight = o.bannerHeight;
    s.clock = std::move(clock);
    // Hours of play must not pile up in memory: the lines go to the trace file or nowhere.
    s.keepTrace = false;
    return s;
}
}  // namespace

void Game_Runner::Start() {
    if (!options_.demo) {
        session_->Launch();
        return;
    }
    Director::instance().runWithScene(Create_Engine_Demo());
}

int Game_Runner::Run_Headless() {
    Director::instance().resetForTests();
    auto so = sessionOptions(options_, [this] { return clock_; });
    // The trace models every sound; a device would only play them faster than real time, and on a
    // machine without a sound card its driver fills the terminal.
    if (!options_.mute && options_.audioDevice) so.realAudio = SdlAudioPlayer::open();
    so.traceSink = [this](const std::string& line) { Write_Trace(line); };
    session_ = std::make_unique<Game_Session>(std::move(so));
    View::setCurrent(std::make_unique<HeadlessView>("MyGame"));
    bool drawAll = !options_.frameStatsFile.empty();
    bool timeStartup = !options_.startupFile.empty();
    if ((debugBoxes_ || drawAll || timeStartup) && !Open_Render(true)) return 1;
    Start();

    double end = options_.duration > 0 ? options_.duration
                 : autoplay_               ? 1e9  // it stops by itself
                 : !script_.events.empty() ? script_.events.back().time + 1.0
                                           : kDefaultHeadlessSeconds;
    auto& d = Director::instance();
    uint64_t frame = 0;
    while (true) {
        clock_ = frame * kFrameSeconds;
        if (!Apply_Script(clock_)) break;
        if (autoplay_ && !Apply_Autoplay(clock_)) break;
        if (clock_ >= end - 1e-9 || d.isEndRequested()) break;
        ++frame;
        clock_ = frame * kFrameSeconds;
        auto t0 = std::chrono::steady_clock::now();
        std::clock_t c0 = std::clock();
        d.mainLoop(static_cast<float>(kFrameSeconds));
        if (drawAll) {
            Render(false);
            glFinish();  // the rasteriser's work counts in the frame
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            double pixels = double(gl_->targetWidth()) * gl_->targetHeight();
            double cpuMs = 1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC;
            const RenderStats& rs = renderer_->stats();
            frameStats_.Add_Frame(sceneDisplayName(d.getRunningScene()), ms, cpuMs, drawList_,
                                  double(rs.redrawnPixels) / pixels, double(rs.lowerLayerPixels) / pixels, clock_);
        }
        if (timeStartup) {
            if (!drawAll) Render(false);
            if (!Write_Startup_Time()) failed_ = true;
            break;
        }
    }
    Stop_Autoplay();
    session_->Trace("quit");
    if (!Close_Output()) failed_ = true;
    if (drawAll && !Write_Frame_Stats()) failed_ = true;
    return failed_ ? 1 : 0;
}

bool Game_Runner::Write_Frame_Stats() {
    std::string report = frameStats_.Report();
    if (options_.frameStatsFile == "-") {
        std::cout << report << std::flush;
        return true;
    }
    std::ofstream out(options_.frameStatsFile);
    out << report;
    if (!out) {
        std::cerr << "care-game: cannot write the frame statistics to " << options_.frameStatsFile << "\n";
        return false;
    }
    return true;
}

bool Game_Runner::Write_Startup_Time() {
    glFinish();  // the frame counts once the rasteriser has finished it
    double ms = startup_clock::Ms_Since_Start();
    char line[160];
    std::snprintf(line, sizeof line, "startup_ms %.1f scene %s start %s\n", ms,
                  sceneDisplayName(Director::instance().getRunningScene()).c_str(), startup_clock::Start_Source());
    if (options_.startupFile == "-") {
        std::cout << line << std::flush;
        return true;
    }
    std::ofstream out(options_.startupFile);
    out << line;
    out.close();
    if (out.fail()) {
        std::cerr << "care-game: cannot write the start-up time to " << options_.startupFile << "\n";
        return false;
    }
    return true;
}

void Game_Runner::Follow_Window_Size() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(gl_->window(), &w, &h);
    if (w > 0 && h > 0 && (w != gl_->targetWidth() || h != gl_->targetHeight())) {
        gl_->resizeTarget(w, h);
        if (ads_) ads_->setFrameSize(w, h);
    }
    // Touches are queued in window pixels and taken back to design points when delivered: both at
    // this frame's size, or a touch queued across a resize lands elsewhere.
    Director::instance().setFrameSize({static_cast<float>(gl_->targetWidth()), static_cast<float>(gl_->targetHeight())});
}

int Game_Runner::Run_Window() {
    if (!Open_Render(false)) {
        std::cerr << "care-game: no window could be opened; try --headless\n";
        return 1;
    }
    Director::instance().resetForTests();
    auto so = sessionOptions(options_, [this] { return clock_; });
    if (!options_.mute) {
        // Opened on another thread once the first frame is up: opening can take a tenth of a second.
        auto pending = std::make_unique<PendingAudioPlayer>([] {
            PendingAudioPlayer::Opened o;
            o.player = SdlAudioPlayer::open(o.why);
            return o;
        });
        pendingAudio_ = pending.get();
        so.realAudio = std::move(pending);
    }
    if (!options_.noAds) {
        // As on a phone, the game hears of a covering ad between frames, not inside the call that
        // showed it: a scene made in that same call (the level after its interstitial) would start
        // the paused music again, and it played under the ad.
        ads_ = std::make_shared<DesktopAds>([this] { return clock_; }, [this](bool covering) { adCovering_ = covering; });
        ads_->setFrameSize(gl_->targetWidth(), gl_->targetHeight());
        so.ads = ads_;
    } else {
        so.ads = nullptr;
    }
    so.traceSink = [this](const std::string& line) { Write_Trace(line); };
    session_ = std::make_unique<Game_Session>(std::move(so));
    View::setCurrent(std::make_unique<Window_View>("MyGame", gl_.get()));
    Start();

    auto& d = Director::instance();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true, mouseDown = false, fullscreen = false;
    // Out of sight (minimised or hidden): nothing is drawn, and the loop waits for events instead of
    // spinning (a hidden window's buffer swaps do not wait for the screen).
    bool hidden = false;
    // A press held as the window went away: its release went elsewhere, and SDL still counts the
    // button as down, so it drops the next press as a repeat. Until SDL sees a release, the pointer's
    // own state tells a real press from that one.
    bool staleButton = false;
    auto toDesign = [&](int x, int y) {
        d.setFrameSize({static_cast<float>(gl_->targetWidth()), static_cast<float>(gl_->targetHeight())});
        return d.convertToGL({static_cast<float>(x), static_cast<float>(y)});
    };
    auto press = [&](int x, int y) {
        if (ads_ && ads_->click()) return;
        mouseDown = true;
        Input_Touch(Script_Event::Kind::Down, 0, toDesign(x, y));
    };
    // In the background while out of sight or under an ad; coming back from one while the other
    // lasts would resume the game under the ad.
    bool background = false;
    auto settle = [&] {
        bool want = hidden || adCovering_;
        if (want == background) return;
        background = want;
        if (background) {
            if (mouseDown) staleButton = hidden;
            mouseDown = false;  // the game cancels the touch
            care_game_on_pause();
        } else {
            care_game_on_resume();
        }
    };
    while (running) {
        SDL_Event ev;
        bool have = hidden && !options_.lockstep ? SDL_WaitEventTimeout(&ev, kHiddenWaitMs) : SDL_PollEvent(&ev);
        for (; have; have = SDL_PollEvent(&ev)) {
            // Any real touch, click or key: the person takes over from the autoplayer.
            if (autoplay_ && (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_FINGERDOWN || ev.type == SDL_KEYDOWN))
                Stop_Autoplay();
            switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    staleButton = false;
                    press(ev.button.x, ev.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    if (!mouseDown && staleButton && (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK))
                        press(ev.motion.x, ev.motion.y);  // the press SDL dropped
                    if (!mouseDown) break;
                    Input_Touch(Script_Event::Kind::Move, 0, toDesign(ev.motion.x, ev.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    if (!mouseDown && staleButton) press(ev.button.x, ev.button.y);  // a tap whose press SDL dropped
                    staleButton = false;
                    if (!mouseDown) break;
                    mouseDown = false;
                    Input_Touch(Script_Event::Kind::Up, 0, toDesign(ev.button.x, ev.button.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int finger = 1 + static_cast<int>(ev.tfinger.fingerId % 9);
                    Vec2 p(ev.tfinger.x * 768.0f, (1.0f - ev.tfinger.y) * 1024.0f);
                    if (ev.type == SDL_FINGERDOWN) {
                        if (ads_ && ads_->click()) break;
                        Input_Touch(Script_Event::Kind::Down, finger, p);
                    } else {
                        Input_Touch(ev.type == SDL_FINGERMOTION ? Script_Event::Kind::Move : Script_Event::Kind::Up, finger, p);
                    }
                    break;
                }
                case SDL_KEYUP:
                    if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE || ev.key.keysym.sym == SDLK_AC_BACK)
                        Input_Back();
                    else if (ev.key.keysym.sym == SDLK_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(gl_->window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    } else if (ev.key.keysym.sym == SDLK_F2) {
                        debugBoxes_ = !debugBoxes_;
                    }
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        hidden = true;
                        settle();
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) {
                        hidden = false;
                        settle();
                    }
                    break;
                default: break;
            }
        }
        settle();  // an ad shown or clicked away in the last frame
        Follow_Window_Size();
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = options_.lockstep ? kFrameSeconds : std::min(kMaxFrameSeconds, (now - last) / freq);
        last = now;
        if (options_.lockstep) {
            // As headless: the input of a moment comes before the frame that follows it.
            if (!Apply_Script(clock_)) break;
            Apply_Autoplay(clock_);
            clock_ += dt;
        } else {
            clock_ += dt;
            if (!Apply_Script(clock_)) break;
            Apply_Autoplay(clock_);
        }
        d.mainLoop(static_cast<float>(dt));
        if (pendingAudio_ && pendingAudio_->poll()) pendingAudio_ = nullptr;  // the music starts now
        if (!hidden) Render(true);
        if (pendingAudio_) pendingAudio_->start();
        if (!options_.startupFile.empty()) {
            if (!Write_Startup_Time()) failed_ = true;
            running = false;
        }
        if (d.isEndRequested()) running = false;
    }
    Stop_Autoplay();
    session_->Trace("quit");
    if (!Close_Output()) failed_ = true;
    return failed_ ? 1 : 0;
}
