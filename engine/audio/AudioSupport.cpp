#include "engine/audio/AudioSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {

bool isSoundPattern(const std::string& file) { return file.find('*') != std::string::npos; }

float clampUnit(float v) {
    // NaN becomes 0 rather than slipping through the comparisons.
    if (!(v > 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}

std::string assetName(const std::string& file) {
    std::string prefix = Assets::root();
    if (prefix.empty()) return file;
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
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

}  // namespace eng
