/*
 * Builds scripts of audio calls as lists of closures and plays them against a player, so that two
 * implementations can be compared as plain text. Small factory functions make the steps,
 * scenarios() strings them together, and run() applies them in order to one World, which carries
 * the player, the clock and the ids between steps. Time passes only through the World's advance
 * function, so the player under test must read the clock which that function moves. runOn() ties
 * the two to one variable, and runOnDesktop() does so for the recording player.
 */
#pragma once
// Call sequences that any audio player must answer like the desktop's: each step is a call (or
// time passing) followed by what can be observed, written into one transcript. Two players agree
// when their transcripts are equal. Shared by the engine tests and the JNI tests.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"

namespace audiotest {

// Sound files of the sequences and their lengths; anything else cannot be loaded.
inline const std::vector<std::pair<std::string, double>>& knownSounds() {
    // The waits in the scenarios are chosen around these lengths: tune.mp3 lasts 5.0, so waits of
    // 4.9 and 0.2 look at it just before and just after its end.
    static const std::vector<std::pair<std::string, double>> sounds = {
        {"short.wav", 1.0}, {"long.wav", 10.0}, {"tune.mp3", 5.0}, {"hum.mp3", 2.0}};
    return sounds;
}

struct World {
    eng::AudioPlayer& player;
    std::function<bool(unsigned)> effectPlaying;
    std::function<void(double)> advance;  // seconds on the players' clock
    // Failed plays are kept too, so the n that stop() takes counts plays from 0 whether or not
    // they sounded.
    std::vector<unsigned> ids;            // every id a play returned, in order
    std::string transcript;

    // Numbers go through std::to_string, which gives a flag as 0 or 1 and a volume of 0.5 as
    // 0.500000. Transcripts are compared as text, so a change of format must reach both sides.
    void note(const std::string& what) {
        transcript += what + " |";
        transcript += " music=" + std::to_string(player.isBackgroundMusicPlaying());
        transcript += " volume=" + std::to_string(player.getBackgroundMusicVolume());
        transcript += " sounding=";
        // Asks about each id returned so far, not just the latest, so a step that silences or
        // revives some other effect shows up in its line.
        for (unsigned id : ids)
            if (id != eng::kNoEffect && effectPlaying(id)) transcript += std::to_string(id) + ",";
        transcript += "\n";
    }
};

using Step = std::function<void(World&)>;

// The file name is captured by value because the steps live on in a static table, long after the
// arguments are gone.
inline Step play(std::string file, bool loop = false) {
    return [file, loop](World& w) {
        // The id is stored before the note is written, so the new effect already appears in the
        // sounding list of its own line.
        w.ids.push_back(w.player.playEffect(file, loop));
        w.note("play " + file + (loop ? " loop" : "") + " -> " + std::to_string(w.ids.back()));
    };
}
// Stops the effect the n-th play returned (n < 0: an id given as it is).
inline Step stop(int n, unsigned raw = 0) {
    // Uses at(), so a scenario that names a play not yet made throws instead of reading past the
    // end.
    return [n, raw](World& w) {
        unsigned id = n < 0 ? raw : w.ids.at(static_cast<std::size_t>(n));
        w.player.stopEffect(id);
        w.note("stop " + std::to_string(id));
    };
}
inline Step wait(double seconds) {
    return [seconds](World& w) {
        w.advance(seconds);
        w.note("wait " + std::to_string(seconds));
    };
}
// Keeps only the pointer to `what`, so pass a string literal or other text that outlives the step.
inline Step call(const char* what, std::function<void(eng::AudioPlayer&)> f) {
    return [what, f](World& w) {
        f(w.player);
        w.note(what);
    };
}
inline Step pauseAll() { return call("pause-all", [](eng::AudioPlayer& p) { p.pauseAllEffects(); }); }
inline Step resumeAll() { return call("resume-all", [](eng::AudioPlayer& p) { p.resumeAllEffects(); }); }
inline Step stopAll() { return call("stop-all", [](eng::AudioPlayer& p) { p.stopAllEffects(); }); }
inline Step music(std::string file, bool loop) {
    return [file, loop](World& w) {
        w.player.playBackgroundMusic(file, loop);
        w.note("music " + file + (loop ? " loop" : ""));
    };
}
inline Step musicPause() { return call("music pause", [](eng::AudioPlayer& p) { p.pauseBackgroundMusic(); }); }
inline Step musicResume() { return call("music resume", [](eng::AudioPlayer& p) { p.resumeBackgroundMusic(); }); }
inline Step musicStop() { return call("music stop", [](eng::AudioPlayer& p) { p.stopBackgroundMusic(); }); }
// The line shows the value asked for first and the player's own answer after it, which makes
// clamping visible: a request of 1.5 is noted as 1.500000 beside whatever volume the player
// reports.
inline Step volume(float v) {
    return [v](World& w) {
        w.player.setBackgroundMusicVolume(v);
        w.note("volume " + std::to_string(v));
    };
}
inline Step preload(std::string file) {
    return [file](World& w) {
        w.player.preloadEffect(file);
        w.note("preload " + file);
    };
}
inline Step unload(std::string file) {
    return [file](World& w) {
        w.player.unloadEffect(file);
        w.note("unload " + file);
    };
}
// The inner step writes its own line on each round, so n rounds give n lines; with n at 0 nothing
// is called or noted.
inline Step repeat(int n, Step s) {
    return [n, s](World& w) {
        for (int i = 0; i < n; ++i) s(w);
    };
}

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

inline const std::vector<Scenario>& scenarios() {
    // In the channel scenario one loop, one long.wav and kEffectChannels - 2 short ones fill every
    // channel, so the next play needs room and long.wav is the oldest one-shot. In the pause-all
    // scenario short.wav has 0.5 s left when paused; after resuming, the waits of 0.4 and 0.2 fall
    // on either side of its end.
    static const std::vector<Scenario> all = {
        {"play and stop", {play("short.wav"), play("long.wav"), stop(1), wait(0.5), wait(0.6), play("short.wav")}},
        {"loop outlives its length", {play("hum.mp3", true), play("hum.mp3"), wait(2.5), wait(30), stop(0), wait(1)}},
        {"pause-all keeps the time left",
         {play("short.wav"), play("hum.mp3", true), wait(0.5), pauseAll(), wait(5), play("short.wav"), resumeAll(),
          wait(0.4), wait(0.2), wait(0.5), pauseAll(), pauseAll(), resumeAll(), resumeAll(), wait(0.6)}},
        {"stop-all", {play("long.wav"), play("hum.mp3", true), stopAll(), stop(0), play("short.wav"), stopAll()}},
        {"music runs out unless it loops",
         {music("tune.mp3", false), wait(4.9), wait(0.2), musicResume(), musicPause(), music("tune.mp3", true),
          wait(100), musicPause(), wait(10), musicResume(), musicStop(), musicResume(), musicPause()}},
        {"music pause holds its place",
         {music("tune.mp3", false), wait(3), musicPause(), wait(20), musicResume(), wait(1.9), wait(0.2)}},
        {"music replaced, even by a file that cannot sound",
         {music("tune.mp3", true), music("hum.mp3", false), wait(2.1), music("tune.mp3", true), music("gone.mp3", true),
          musicResume()}},
        {"unknown and finished ids are ignored",
         {stop(-1, 0), stop(-1, 12345), play("short.wav"), wait(1.5), stop(0), stop(0), play("long.wav"),
          stop(-1, 4242), stop(1), stop(1)}},
        {"files that cannot be loaded",
         {play("missing.wav"), play("missing.wav", true), preload("missing.wav"), preload("/assets/*.mp3"),
          play("/assets/*.mp3"), play("../short.wav"), music("nothing.mp3", true), play("short.wav")}},
        {"the oldest one-shot gives way when every channel is taken",
         {play("hum.mp3", true), play("long.wav"), repeat(eng::kEffectChannels - 2, play("short.wav")),
          play("long.wav"), play("hum.mp3", true), wait(1.5), repeat(eng::kEffectChannels, play("hum.mp3", true)),
          play("long.wav"), stopAll()}},
        {"preload and unload",
         {preload("short.wav"), play("short.wav"), play("long.wav"), unload("short.wav"), unload("short.wav"),
          play("short.wav"), unload("missing.wav"), play("missing.wav")}},
        {"volume is clamped",
         {volume(0.5f), volume(1.5f), volume(-1.0f), volume(std::nanf("")), volume(0.25f), music("tune.mp3", true)}},
        {"end silences every later call",
         {music("tune.mp3", true), play("hum.mp3", true), call("end", [](eng::AudioPlayer& p) { p.end(); }),
          play("short.wav"), music("tune.mp3", true), musicResume()}},
    };
    return all;
}

// Runs one sequence on a player and gives its transcript.
inline std::string run(const Scenario& s, eng::AudioPlayer& player, std::function<bool(unsigned)> effectPlaying,
                       std::function<void(double)> advance) {
    // The values follow the order of World's members. The id list starts empty on each run, so
    // play numbers begin again at 0, but the player keeps whatever state it came with.
    World w{player, std::move(effectPlaying), std::move(advance), {}, {}};
    for (const Step& step : s.steps) step(w);
    return w.transcript;
}

// The sequence on a player that answers isEffectPlaying and whose clock reads `t` (reset to 0).
template <class Player>
std::string runOn(const Scenario& s, Player& player, double& t) {
    t = 0.0;
    // Both lambdas hold references, which is enough because run() finishes before they go. The
    // player's clock must read this same `t`, or the waits would not reach it.
    return run(s, player, [&](unsigned id) { return player.isEffectPlaying(id); }, [&](double dt) { t += dt; });
}

// The sequence on the desktop's recording player, told the lengths of the known sounds.
inline std::string runOnDesktop(const Scenario& s, double& t) {
    // A new player for each run, so one ended by an earlier scenario cannot silence the next.
    eng::RecordingAudioPlayer desktop;
    desktop.setClock([&t] { return t; });
    for (const auto& [file, seconds] : knownSounds()) desktop.setLength(file, seconds);
    return runOn(s, desktop, t);
}

}  // namespace audiotest
