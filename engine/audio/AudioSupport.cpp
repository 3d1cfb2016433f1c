/*
 * Helpers the audio players share: they tidy names and numbers from callers, check WAV bytes, pick
 * the voice to evict and split a pan into two levels. State exists only in the failure log, which
 * remembers reported files, and in PlayTime, which moves time from a running stretch into a stored
 * sum. Nothing here locks, so threads sharing either need a lock of their own.
 */
#include "engine/audio/AudioSupport.h"

#include <cstring>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {

bool isSoundPattern(const std::string& file) { return file.find('*') != std::string::npos; }

std::string soundBytesProblem(const std::vector<uint8_t>& b) {
    auto le32 = [&b](std::size_t i) {
        return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return {};
    // Chunks up to the sound data: id, little-endian length, data padded to an even size.
    for (std::size_t i = 12; i + 8 <= b.size();) {
        uint64_t length = le32(i + 4);
        // The loop condition keeps i + 8 within the size, so this subtraction cannot wrap below
        // zero.
        if (length > b.size() - i - 8) return "WAV chunk runs past the end of the file";
        if (std::memcmp(b.data() + i, "data", 4) == 0) return {};
        // A 5-byte chunk at 12 has one pad byte, so the next starts at 12 + 8 + 5 + 1 = 26.
        i += 8 + std::size_t(length) + (length & 1);
    }
    return {};
}

float clampUnit(float v) {
    // NaN becomes 0 rather than slipping through the comparisons.
    if (!(v > 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}

std::string assetName(const std::string& file) {
    std::string prefix = Assets::root();
    if (prefix.empty()) return file;
    // The slash ends the match at a folder boundary: root "/a" strips "/a/x.wav" but leaves
    // "/ab/x.wav" whole.
    if (prefix.back() != '/') prefix += '/';
    return file.rfind(prefix, 0) == 0 ? file.substr(prefix.size()) : file;
}

void SoundLoadLog::reportFailure(const std::string& file, const std::string& reason) {
    if (!reported_.insert(file).second) return;
    logLine(kEngineLogTag, "cannot load sound \"" + file + "\": " + reason);
}

std::size_t voiceToGiveWay(const std::vector<VoiceUse>& voices) {
    std::size_t oldest = voices.size();
    std::size_t oldestOneShot = voices.size();
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (oldest == voices.size() || voices[i].id < voices[oldest].id) oldest = i;
        if (!voices[i].loop &&
            (oldestOneShot == voices.size() || voices[i].id < voices[oldestOneShot].id))
            oldestOneShot = i;
    }
    return oldestOneShot != voices.size() ? oldestOneShot : oldest;
}

void PlayTime::pause(double now) {
    // A second pause would add the same stretch again.
    if (paused) return;
    playedSeconds += now - runningSince;
    paused = true;
}

void PlayTime::resume(double now) {
    if (!paused) return;
    runningSince = now;
    paused = false;
}

StereoLevels stereoLevels(float pan) {
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Pan 0.5 gives left 0.5 and right min(1, 1.5) = 1.
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

}  // namespace eng
