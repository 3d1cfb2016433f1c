#pragma once
// Runs the game from the command line: in a window (real time, mouse and fingers, keys) or
// headless (fixed 1/60 s frames, scripted input, offscreen screenshots).
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "desktop/Frame_Stats.h"
#include "desktop/Options.h"
#include "desktop/Script.h"
#include "engine/core/DrawList.h"

class Autoplay;
class DesktopAds;
class Game_Session;
namespace eng {
class PendingAudioPlayer;
class GlContext;
class GlRenderer;
}  // namespace eng

class Game_Runner {
public:
    explicit Game_Runner(Options options);
    ~Game_Runner();
    // The process exit code.
    int Run();

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kMaxFrameSeconds = 0.25;
    static constexpr double kDefaultHeadlessSeconds = 10.0;
    // How long a minimised window's loop sleeps at most between looks at its events.
    static constexpr int kHiddenWaitMs = 100;

private:
    bool Open_Output();
    // Flushes the trace and record files; false (and a message) when writing them failed.
    bool Close_Output();
    bool Open_Render(bool headless);
    // The game (or the engine demo).
    void Start();
    int Run_Headless();
    int Run_Window();
    // Applies the script's events due at `now`; false once a quit is reached.
    bool Apply_Script(double now);
    // Queues a touch (design point), traces and records it.
    void Input_Touch(Script_Event::Kind kind, int finger, eng::Vec2 design);
    void Input_Back();
    // A script's touch; in a window a covering ad takes it, with the finger's moves and end.
    void Script_Touch(const Script_Event& e);
    // The autoplayer's touches for this frame; false once it has finished.
    bool Apply_Autoplay(double now);
    // Ends autoplay (its fingers lift) and prints its report.
    void Stop_Autoplay();
    // The window image and the director's frame follow the window's drawable size.
    void Follow_Window_Size();
    void Render(bool present);
    bool Screenshot(const std::string& file);
    // --lockstep: the frame goes on the window, and the game waits until a tool has read it.
    void Hold_Shown(const std::string& path);
    bool Dump(const std::string& file);
    bool Write_Frame_Stats();
    // The time from process start to the frame just drawn (the title's first), as --startup-time asks.
    bool Write_Startup_Time();
    std::string Output_Path(const std::string& file) const;
    void Record(const Script_Event& e);
    void Write_Trace(const std::string& line);

    Options options_;
    Script script_;
    size_t nextEvent_ = 0;
    double clock_ = 0;
    std::unique_ptr<Game_Session> session_;
    std::unique_ptr<Autoplay> autoplay_;
    double adClickAt_ = 0;
    std::shared_ptr<DesktopAds> ads_;
    bool adCovering_ = false;
    uint32_t adFingers_ = 0;  // script fingers whose touch an ad took  // an ad covers the window (the game goes to the background at the next frame)
    // The window's sound device while it is still opening (the session owns it).
    eng::PendingAudioPlayer* pendingAudio_ = nullptr;
    std::unique_ptr<eng::GlContext> gl_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::thread mixerLoad_;
    // Kept across frames so that its buffers are reused.
    eng::DrawList drawList_, overlay_;
    std::ofstream traceFile_;
    std::ofstream recordFile_;
    Frame_Stats frameStats_;
    bool debugBoxes_ = false;
    bool failed_ = false;
};
