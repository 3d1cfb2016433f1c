#pragma once
// The care-game command line.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<uint32_t> seed;
    std::string assetsDir;
    std::string scriptFile;
    std::string traceFile;   // "-" for standard output
    std::string recordFile;
    std::string screenshotDir;  // where relative screenshot and dump names go
    std::string settingsFile;
    bool mute = false;
    bool audioDevice = false;  // headless: play through the sound device too
    bool noAds = false;
    bool debugBoxes = false;
    bool demo = false;  // the engine demo scene instead of the game
    int bannerHeight = 0;
    std::string autoplay;  // "exact" or "child": the game plays itself by its hints
    int firstLevel = 1, lastLevel = 6;
    std::string frameStatsFile;  // headless: draw every frame and write per-scene frame times ("-": stdout)
    std::string startupFile;  // measure start-up: write the time to the title's first frame, then quit ("-": stdout)
    // Window: fixed 1/60 s frames as headless, and at each script screenshot the frame is put on the
    // window and the game waits for a line on standard input (a tool reads the window meanwhile).
    bool lockstep = false;
    double duration = -1;  // headless: stop after this many game seconds (-1: script end, else 10 s)

    // False with `error` set for a bad command line.
    static bool parse(int argc, const char* const* argv, Options& out, std::string& error);
    static const char* usage();
    static const char* versionLine();  // "care-game <version>"
};
