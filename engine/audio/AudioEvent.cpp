/*
 * Turns a recorded audio call into one line of trace text, chosen by its kind. Only the fields
 * that matter to that kind are printed, so the others may keep their defaults.
 */
#include "engine/audio/AudioEvent.h"

#include <cstdio>

namespace eng {
namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
const char* flag(bool b) { return b ? "1" : "0"; }
}  // namespace

std::string formatAudioEvent(const AudioEvent& e) {
    switch (e.kind) {
        case AudioEventKind::SoundPlay:
            return "sound play " + quoted(e.file) + " id=" + std::to_string(e.id) +
                   " loop=" + flag(e.loop);
        case AudioEventKind::SoundStop: return "sound stop id=" + std::to_string(e.id);
        case AudioEventKind::SoundPauseAll: return "sound pause-all";
        case AudioEventKind::SoundResumeAll: return "sound resume-all";
        case AudioEventKind::SoundStopAll: return "sound stop-all";
        case AudioEventKind::SoundPreload: return "sound preload " + quoted(e.file);
        case AudioEventKind::SoundUnload: return "sound unload " + quoted(e.file);
        case AudioEventKind::MusicPlay:
            return "music play " + quoted(e.file) + " loop=" + flag(e.loop);
        case AudioEventKind::MusicPause: return "music pause";
        case AudioEventKind::MusicResume: return "music resume";
        case AudioEventKind::MusicStop: return "music stop";
        case AudioEventKind::MusicVolume: {
            char buf[32];
            // %g drops trailing zeros, so full volume reads 1 and not 1.000000. Its longest output
            // for a float still fits the buffer.
            std::snprintf(buf, sizeof buf, "music volume %g", static_cast<double>(e.volume));
            return buf;
        }
        case AudioEventKind::End: return "audio end";
    }
    // Reached only by a value outside the enumerators. Having no default label lets compilers warn
    // when a new kind lacks a case.
    return "audio ?";
}

}  // namespace eng
