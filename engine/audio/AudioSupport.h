#pragma once
// Small pieces shared by the audio backends.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The game hands glob patterns like "/assets/*.mp3" to preload; they name no file.
bool isSoundPattern(const std::string& file);

float clampUnit(float v);

// Why these bytes are not handed to a decoder, or empty. A WAV file whose chunks claim more
// bytes than it holds is refused: the decoder would allocate what they claim (gigabytes from a
// few hundred bytes) before it notices the file is short.
std::string soundBytesProblem(const std::vector<uint8_t>& bytes);

// The asset name for a file given either as a name or as a path already resolved by
// Assets::fullPath (the game resolves its preload pattern itself). Traces then carry the name,
// never the machine's folder.
std::string assetName(const std::string& file);

// Writes the "cannot load" line for a file the first time only, so a sound played every
// second does not flood the log.
class SoundLoadLog {
public:
    void reportFailure(const std::string& file, const std::string& reason);

private:
    std::set<std::string> reported_;
};

// One busy mixer channel (or modelled voice) as seen by the eviction rule.
struct VoiceUse {
    unsigned id;  // ids grow with time, so the smallest id is the oldest
    bool loop;
};

// Which voice gives way when all are taken: the oldest non-looping one, or, when every
// voice loops, the oldest of all so that a new sound is never refused forever.
// Returns voices.size() for an empty list.
std::size_t voiceToGiveWay(const std::vector<VoiceUse>& voices);

// How far a sound has played, for players that model finish times: the seconds played before the
// last pause plus the stretch running since `runningSince`.
struct PlayTime {
    double lengthSeconds = 0.0;
    double playedSeconds = 0.0;
    double runningSince = 0.0;
    bool paused = false;

    double elapsed(double now) const { return playedSeconds + (paused ? 0.0 : now - runningSince); }
    bool ranOut(double now) const { return elapsed(now) >= lengthSeconds; }
    void pause(double now);
    void resume(double now);
};

// Left and right levels (0..1) for a pan of -1 (left) to 1 (right): the far side fades, the near
// side stays full. Anything not finite is the centre.
struct StereoLevels {
    float left = 1.0f;
    float right = 1.0f;
};
StereoLevels stereoLevels(float pan);

}  // namespace eng
