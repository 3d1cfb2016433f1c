/*
 * Turns the argument list into an Options value in one left-to-right pass, and holds the fixed
 * help and version texts. Each argument is compared with the known names; a match sets a flag or
 * consumes the argument after it as a value, and numbers are range-checked before they are stored.
 * The first bad argument ends the pass with false and a message. Nothing here prints or exits, so
 * acting on the result is left to the caller.
 */
#include "desktop/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// Accepts the text only if all of it is one decimal number within lo..hi, both included.
// from_chars skips no spaces and takes no plus sign, so " 5", "+5", "5x" and the empty string all
// fail, as does a number too big for long long. An out-of-range number is still written to v, so
// use v only after true.
bool toInt(const std::string& s, long long lo, long long hi, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= lo && v <= hi;
}
}  // namespace

// The version macro has to be a string literal, since it is joined to the text at compile time;
// the returned pointer therefore stays valid for the whole run.
const char* Options::versionLine() { return "care-game " CARE_GAME_VERSION; }

// Written by hand, separately from the parser: a new option needs a line here as well as a branch
// in parse, and the limits and defaults quoted here must be kept in step.
const char* Options::usage() {
    return "care-game " CARE_GAME_VERSION ": look after an expectant mother and her baby\n"
           "usage: care-game [options]\n"
           "  --headless            no window: fixed 1/60 s frames, as fast as possible\n"
           "  --seed N              seed the random numbers (reproducible runs)\n"
           "  --assets DIR          folder of the game's assets\n"
           "  --script FILE         replay timed input (see below)\n"
           "  --trace FILE|-        write every observable event, one a line\n"
           "  --record FILE         write this session's input as a script\n"
           "  --screenshot-dir DIR  folder for the script's screenshots and dumps\n"
           "  --settings FILE       stored settings file (default: the user's data folder)\n"
           "  --duration S          headless: stop after S game seconds\n"
           "  --frame-stats FILE|-  headless: draw every frame, write each scene's frame times\n"
           "  --startup-time FILE|-  write the milliseconds from process start to the first frame\n"
           "                        on screen (offscreen when headless), then quit\n"
           "  --lockstep            window: fixed 1/60 s frames; at each script screenshot the\n"
           "                        frame goes on the window, \"shown FILE\" is printed and the game\n"
           "                        waits for a line on standard input (to read the window then)\n"
           "  --banner-height PX    headless: the banner height the ad bridge reports\n"
           "  --mute                no sound\n"
           "  --audio-device        headless: play through the sound device too (a headless run\n"
           "                        is traced without one, so it opens none and prints no driver noise)\n"
           "  --no-ads              no advertising simulation (banner height 0)\n"
           "  --demo                the engine demo scene instead of the game\n"
           "  --autoplay [exact|child]  the game plays itself by following its hints; a real\n"
           "                        touch or key hands over; a line per level at the end\n"
           "  --levels A-B          autoplay: the levels to play (default 1-6)\n"
           "  --debug-boxes         draw hit boxes (F2 toggles them in a window)\n"
           "  --help                this text\n"
           "  --version             the version\n"
           "script lines: <seconds> down|move|up <x> <y> [finger] | back | quit |\n"
           "              screenshot <file.png> | dump <file.txt>   (design points, origin bottom left)\n"
           "keys in a window: Escape/Backspace back, F11 full screen, F2 hit boxes\n";
}

// Options not mentioned keep the values o came with, and a repeated option overwrites the earlier
// one. On false, o may already hold the arguments before the bad one. Combinations are not
// checked: --duration without --headless parses.
bool Options::parse(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, which lets "-" through as a file name.
        // It advances the loop's i, so the value is not then read as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--audio-device") {
            o.audioDevice = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--lockstep") {
            o.lockstep = true;
        } else if (a == "--debug-boxes") {
            o.debugBoxes = true;
        } else if (a == "--autoplay") {
            o.autoplay = "exact";
            // The mode is optional, so the next argument is only peeked at and consumed when it is
            // one of the two words. In "--autoplay --mute" the mode stays exact and --mute is
            // handled on the next pass.
            if (i + 1 < argc && (std::string(argv[i + 1]) == "exact" || std::string(argv[i + 1]) == "child"))
                o.autoplay = argv[++i];
        } else if (a == "--levels") {
            if (!value(v)) return false;
            size_t dash = v.find('-');
            long long lo = 0, hi = 0;
            // Without a dash the same number is both ends: "3" gives 3 to 3. Otherwise the text
            // splits at the first dash, so "2-5" gives 2 and 5, while "-3" fails on its empty left
            // part and "1-2-3" on the leftover "2-3".
            bool ok = dash == std::string::npos ? toInt(v, 1, 6, lo) && toInt(v, 1, 6, hi)
                                                : toInt(v.substr(0, dash), 1, 6, lo) && toInt(v.substr(dash + 1), 1, 6, hi);
            // A reversed range such as "4-2" has valid ends but is refused here, which keeps
            // firstLevel <= lastLevel.
            if (!ok || lo > hi) {
                error = "--levels needs a range of levels like 1-6 or 3, not \"" + v + "\"";
                return false;
            }
            o.firstLevel = static_cast<int>(lo);
            o.lastLevel = static_cast<int>(hi);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The upper limit is the largest 32-bit value, so the cast below loses nothing. Zero
            // is a real seed, distinct from the unset optional.
            if (!toInt(v, 0, 0xffffffffLL, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--banner-height") {
            if (!value(v)) return false;
            if (!toInt(v, 0, 100000, n)) {
                error = "--banner-height needs a number of pixels from 0 to 100000, not \"" + v + "\"";
                return false;
            }
            o.bannerHeight = static_cast<int>(n);
        } else if (a == "--duration") {
            if (!value(v)) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it can't use, so "5s" leaves end on the "s".
            // Empty text leaves end on the terminator and needs its own test. It also reads "inf"
            // and "nan", and turns 1e999 into infinity, hence isfinite. Refusing zero and below
            // keeps the default -1 free to mean that no duration was given.
            if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0) {
                error = "--duration needs a positive number of seconds, not \"" + v + "\"";
                return false;
            }
            o.duration = d;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return false;
        } else if (a == "--frame-stats") {
            if (!value(o.frameStatsFile)) return false;
        } else if (a == "--startup-time") {
            if (!value(o.startupFile)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}
