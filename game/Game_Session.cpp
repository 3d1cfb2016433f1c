/*
 * Builds the surroundings of one run and funnels what they report into a single stamped trace. The
 * log sink, sound listener, ad listener and scene hook all end in Trace, which takes its time from
 * now() and passes the line to the sink and, if asked, to the kept list. These callbacks capture
 * this object and sit in process-wide services, so one session lives at a time and the destructor
 * unhooks them. Construct first, then call Launch.
 */
#include "game/Game_Session.h"

#include <cstdio>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/PendingAudioPlayer.h"
#include "engine/audio/SoundLength.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/platform/Assets.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "game/AppEntry.h"
#include "game/GameApplication.h"
#include "game/Globals.h"
#include "game/ad/Kalvendrix.h"
#include "game/ad/RecordingAdBackend.h"

using namespace eng;

// options_ is declared before sink_, so it is already filled when sink_ moves the trace sink out
// of it; from then on use sink_, not options_.traceSink.
Game_Session::Game_Session(Options options) : options_(std::move(options)), sink_(std::move(options_.traceSink)) {
    ResetGlobalsForTests();
    // First, so that whatever the set-up below logs (a damaged store) is in the trace too.
    setLogSink([this](const std::string& tag, const std::string& line) {
        Trace("log " + tag + " " + line);
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), line.c_str());
    });
    if (!options_.assetsDir.empty()) Assets::setRoot(options_.assetsDir);
    // Tests whether a seed was given, not its value, so a seed of 0 still gives a repeatable run.
    if (options_.seed)
        Random::instance().seed(*options_.seed);
    else
        Random::instance().seedFromEntropy();
    Settings::instance().open(options_.settingsPath);

    auto recorder = std::make_unique<RecordingAudioPlayer>(std::move(options_.realAudio));
    // Measuring a sound may open an audio session of its own, which must not race a device being
    // opened on another thread.
    if (auto* pending = dynamic_cast<PendingAudioPlayer*>(recorder->inner()))
        recorder->setLengthProbe([pending](const std::string& file) {
            pending->finishOpening();
            return measureSoundSeconds(file);
        });
    // Lengths measured when the assets were built: a first play decodes nothing on the game thread.
    std::vector<std::string> problems;
    for (const auto& [name, seconds] : readSoundLengths(problems))
        if (Assets::exists(name)) recorder->setLength(name, seconds);
    // One log line covers all problems: with three, it shows the first and "(and 2 more)".
    if (!problems.empty())
        logLine(kEngineLogTag, std::string(kSoundLengthsFile) + ": " + problems.front() +
                                   (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "") +
                                   "; those sounds are measured when played");
    // Sounds share the trace's clock, so their times agree with the line stamps.
    recorder->setClock([this] { return now(); });
    recorder->setKeepEvents(false);
    recorder->setListener([this](const AudioEvent& e) { Trace(formatAudioEvent(e)); });
    // Taken before the move below hands ownership to Audio.
    audio_ = recorder.get();
    Audio::resetForTests();
    Audio::setPlayer(std::move(recorder));

    // Every ad call is traced; a given backend (the desktop simulation) also carries it out.
    recordingAds_ = options_.ads ? std::make_shared<RecordingAdBackend>(options_.ads) : std::make_shared<RecordingAdBackend>();
    recordingAds_->setBannerHeight(options_.bannerHeight);
    recordingAds_->setListener([this](const std::string& line) { Trace(line); });
    Kalvendrix::setBackend(recordingAds_);

    Director::instance().setSceneStartHook([this](Scene* s) { Trace("scene " + sceneDisplayName(s)); });
}

// Shut_Down comes first because the application's destructor still calls the audio player, which
// must be installed then.
Game_Session::~Game_Session() {
    GameApplication::Shut_Down();
    Director::instance().setSceneStartHook(nullptr);
    setLogSink(nullptr);
    Kalvendrix::setBackend(nullptr);
    Audio::setPlayer(nullptr);
    audio_ = nullptr;
}

void Game_Session::Launch() {
    care_game_main();
    if (GameApplication* app = GameApplication::instance()) app->applicationDidFinishLaunching();
}

// A clock from the options wins over the director's frame clock.
double Game_Session::now() const {
    return options_.clock ? options_.clock() : Director::instance().getFrameClock();
}

// At 1.5 seconds the event "scene A" becomes "1.500 scene A". The sink reads the line before it is
// moved into trace_. A sink must not write to the engine log, as log lines come back here.
void Game_Session::Trace(const std::string& event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", now());
    std::string line = stamp + event;
    if (sink_) sink_(line);
    if (options_.keepTrace) trace_.push_back(std::move(line));
}

// Plain substring search, stamp included; without keepTrace there are no lines to find.
bool Game_Session::traceContains(const std::string& text) const {
    for (auto& l : trace_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Game_Session::traceLines(const std::string& text) const {
    std::vector<std::string> out;
    for (auto& l : trace_)
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}
