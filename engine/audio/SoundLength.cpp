/*
 * Turns sound files into lengths in seconds and keeps those lengths as a text table. A length is
 * the decoded byte count divided by the bytes per second of the decoded format. Measuring tries
 * the mixer device that is already open, then a short private one if SDL audio is not running,
 * then SDL's own WAV reader. The table has one row per sound, a name, a tab and a number, and the
 * parser reads back what the formatter writes.
 */
#include "engine/audio/SoundLength.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
std::optional<double> seconds(Uint32 bytes, int freq, Uint16 format, int channels) {
    // Bytes for one sample on every channel: 16-bit stereo gives 2 * (16 / 8) = 4, so 176400 bytes
    // at 44100 Hz last 1 second.
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (freq <= 0 || frameBytes <= 0) return std::nullopt;
    return static_cast<double>(bytes) / frameBytes / freq;
}

// Decodes with the open mixer's output format.
std::optional<double> decodeWithMixer(const std::vector<uint8_t>& bytes) {
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    // Zero means no device is open. The spec is needed because the chunk's byte count is taken
    // after conversion to the output format, not in the file's own rate.
    if (mix().QuerySpec(&freq, &format, &channels) == 0) return std::nullopt;
    // Closed here, not by the mixer: it leaves the stream open on some unknown formats.
    SDL_RWops* stream = memoryStream(bytes);
    Mix_Chunk* chunk = stream ? mix().LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) return std::nullopt;
    auto s = seconds(chunk->alen, freq, format, channels);
    mix().FreeChunk(chunk);
    return s;
}

// SDL_mixer decodes only through an open device. With no audio in use at all, open one on the
// silent dummy driver for the length of one decode, so nothing is heard and no real device is
// held; the caller's driver choice is put back afterwards.
std::optional<double> decodeInPrivateSession(const std::vector<uint8_t>& bytes) {
    const char* envDriver = std::getenv("SDL_AUDIODRIVER");
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // SDL_GetHint also reports the environment variable, so only a differing value was set in code
    // and needs restoring by hand.
    const bool programmaticHint = hint && (!envDriver || std::strcmp(envDriver, hint) != 0);
    // Copied because setting the hint below frees the string that the pointer refers to.
    const std::string savedHint = hint ? hint : "";
    // Override priority is needed to win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);

    std::optional<double> s;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // A tiny buffer: closing waits for the dummy driver's sleep of one buffer.
        constexpr int kMeasureBufferFrames = 64;
        if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMeasureBufferFrames) == 0) {
            s = decodeWithMixer(bytes);
            mix().CloseAudio();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The reset comes first, since a normal-priority hint cannot replace an override.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (programmaticHint) SDL_SetHint(SDL_HINT_AUDIODRIVER, savedHint.c_str());
    return s;
}

// SDL reads WAV without any device.
std::optional<double> readWav(const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* stream = memoryStream(bytes);
    // The 1 makes SDL close the stream, on failure too. The length counts bytes in the WAV's own
    // format, hence its own spec below.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &wav, &buf, &len)) return std::nullopt;
    auto s = seconds(len, wav.freq, wav.format, wav.channels);
    SDL_FreeWAV(buf);
    return s;
}
}  // namespace

std::optional<double> measureSoundSeconds(const std::string& file) {
    auto bytes = Assets::read(assetName(file));
    if (!bytes || !soundBytesProblem(*bytes).empty()) return std::nullopt;
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    std::string why;
    if (!mixer(&why)) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) logLine(kEngineLogTag, "only WAV sounds can be measured: " + why);
        return readWav(*bytes);
    }
    // With a device open its answer is final: a failed decode does not fall through to the WAV
    // reader.
    if (mix().QuerySpec(&freq, &format, &channels) != 0) return decodeWithMixer(*bytes);
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (auto s = decodeInPrivateSession(*bytes)) return s;
    }
    return readWav(*bytes);
}

std::string formatSoundLengths(const std::map<std::string, double>& lengths) {
    std::string out;
    char number[32];
    for (const auto& [name, seconds] : lengths) {
        // 17 significant digits bring the same double back when parsed; 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(number, sizeof number, "%.17g", seconds);
        out += name + "\t" + number + "\n";
    }
    return out;
}

// A bad row is reported by its 1-based number and skipped, while the rest still load. Blank rows
// count in the numbering, and a repeated name keeps its last length.
std::map<std::string, double> parseSoundLengths(const std::vector<uint8_t>& bytes, std::vector<std::string>& problems) {
    std::map<std::string, double> lengths;
    const std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        start = end + 1;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (row.empty()) continue;
        size_t tab = row.find('\t');
        const std::string name = tab == std::string::npos ? std::string() : row.substr(0, tab);
        const std::string number = tab == std::string::npos ? std::string() : row.substr(tab + 1);
        char* rest = nullptr;
        // strtod sets errno on a range error but never clears it, so an old value would condemn a
        // good row.
        errno = 0;
        double seconds = number.empty() ? NAN : std::strtod(number.c_str(), &rest);
        // The number must fill the rest of the row: "1.5" passes, "1.5s" stops at the s and fails,
        // and "1e999" fails on errno.
        if (name.empty() || isSoundPattern(name) || errno != 0 || !rest || *rest != '\0' || !std::isfinite(seconds) ||
            seconds < 0) {
            problems.push_back("line " + std::to_string(line) + " is not a sound and its length");
            continue;
        }
        lengths[name] = seconds;
    }
    return lengths;
}

// A missing table gives an empty map and adds no problem, unlike a malformed one.
std::map<std::string, double> readSoundLengths(std::vector<std::string>& problems) {
    auto table = Assets::read(kSoundLengthsFile);
    return table ? parseSoundLengths(*table, problems) : std::map<std::string, double>{};
}

}  // namespace eng
