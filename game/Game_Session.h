#pragma once
// Wires a game run to its surroundings: the asset folder, the seed, the audio player, the ad
// backend, the settings file, and one trace of everything observable (scenes, sounds, ads, log
// lines, input), each line stamped with the game time. The headless runs, the tests and the
// desktop program all start the game through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdBackend;
class RecordingAdBackend;
namespace eng {
class AudioPlayer;
class RecordingAudioPlayer;
}  // namespace eng

class Game_Session {
public:
    struct Options {
        std::string assetsDir;
        std::optional<uint32_t> seed;
        std::string settingsPath;  // empty: the user's data folder
        // Ads: recorded into the trace; headless with this banner height, or carried out by `ads`.
        int bannerHeight = 0;
        std::shared_ptr<AdBackend> ads;
        // Audio: the recorder wraps this real player when given, else it only records.
        std::unique_ptr<eng::AudioPlayer> realAudio;
        // Game time in seconds (the trace stamps); default: the director's frame clock.
        std::function<double()> clock;
        // Whether trace() keeps every line (tests read it back). A long-running program says no and
        // takes the lines through its sink only, so memory stays flat however long it plays.
        bool keepTrace = true;
        // Gets each trace line as it comes, from the very first (set-up's own log lines).
        std::function<void(const std::string&)> traceSink;
    };

    explicit Game_Session(Options options);
    ~Game_Session();
    Game_Session(const Game_Session&) = delete;
    Game_Session& operator=(const Game_Session&) = delete;

    // The native start-up entry point, then the engine's "launch finished" call.
    void Launch();

    // Trace: every observable event as "<t> <event>" ("%.3f"). A sink gets each line as it comes;
    // trace() holds them only with keepTrace.
    void setTraceSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    // Adds a line stamped with the current game time.
    void Trace(const std::string& event);
    bool traceContains(const std::string& text) const;
    // Trace lines containing `text`.
    std::vector<std::string> traceLines(const std::string& text) const;
    double now() const;

    eng::RecordingAudioPlayer& audio() const { return *audio_; }
    RecordingAdBackend* recordingAds() const { return recordingAds_.get(); }

private:
    Options options_;
    eng::RecordingAudioPlayer* audio_ = nullptr;  // owned by eng::Audio
    std::shared_ptr<RecordingAdBackend> recordingAds_;
    std::vector<std::string> trace_;
    std::function<void(const std::string&)> sink_;
};
