#pragma once
// One call made to an audio player, as the trace records it.
#include <string>

namespace eng {

enum class AudioEventKind {
    SoundPlay,
    SoundStop,
    SoundPauseAll,
    SoundResumeAll,
    SoundStopAll,
    SoundPreload,
    SoundUnload,
    MusicPlay,
    MusicPause,
    MusicResume,
    MusicStop,
    MusicVolume,
    End,
};

struct AudioEvent {
    double timeSeconds = 0.0;  // game time of the call
    AudioEventKind kind = AudioEventKind::End;
    std::string file;  // as the game named it
    unsigned id = 0;   // SoundPlay (0 when nothing played), SoundStop
    bool loop = false;
    float volume = 0.0f;  // MusicVolume, after clamping
};

// The trace text, e.g. `sound play "tap.mp3" id=3 loop=0` or `music volume 0.5`.
std::string formatAudioEvent(const AudioEvent& e);

}  // namespace eng
