/*
 * Turns audio requests into timed events while modelling what sounds from a clock and file
 * lengths, and passes them on to an inner player if there is one. The queries answer from the
 * model alone, so they work the same without an inner player. Each effect has an id issued here
 * and, in its clip, the one the inner player returned; the two must not be mixed up. After end(),
 * play, pause, stop and similar requests are neither recorded nor passed on. No method here takes
 * a lock.
 */
#include "engine/audio/RecordingAudioPlayer.h"

#include <chrono>

#include "engine/audio/SoundLength.h"
#include "engine/platform/Assets.h"

namespace eng {

RecordingAudioPlayer::RecordingAudioPlayer(std::unique_ptr<AudioPlayer> inner)
    : inner_(std::move(inner)), probe_(measureSoundSeconds) {
    auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Our ids must not collide with ids the inner player gave out before it was wrapped.
    if (inner_) continueEffectIdsAfter(inner_->lastEffectId());
}

void RecordingAudioPlayer::setClock(Clock clock) {
    // An empty clock is ignored, so the current one stays callable.
    if (clock) clock_ = std::move(clock);
}
void RecordingAudioPlayer::setListener(Listener listener) { listener_ = std::move(listener); }
// Besides fixing the length, this makes the name count as loadable, since loadable() looks in
// lengths_ before it checks for a pattern or an asset.
void RecordingAudioPlayer::setLength(const std::string& given, double seconds) {
    const std::string file = assetName(given);
    lengths_[file] = seconds;
}
// An empty probe is allowed: lengthOf then falls back to the unknown length.
void RecordingAudioPlayer::setLengthProbe(LengthProbe probe) { probe_ = std::move(probe); }
void RecordingAudioPlayer::setKeepEvents(bool keep) { keepEvents_ = keep; }

void RecordingAudioPlayer::record(AudioEventKind kind, const std::string& file, unsigned id,
                                  bool loop, float volume) {
    AudioEvent e;
    e.timeSeconds = now();
    e.kind = kind;
    e.file = file;
    e.id = id;
    e.loop = loop;
    e.volume = volume;
    // The listener runs before the event is moved into the list, and it is called even when events
    // are not kept.
    if (listener_) listener_(e);
    if (keepEvents_) events_.push_back(std::move(e));
}

bool RecordingAudioPlayer::loadable(const std::string& file) {
    if (lengths_.count(file)) return true;
    if (isSoundPattern(file)) {
        loadLog_.reportFailure(file, "a pattern names no file");
        return false;
    }
    if (!Assets::exists(file)) {
        loadLog_.reportFailure(file, "no such asset");
        return false;
    }
    return true;
}

double RecordingAudioPlayer::lengthOf(const std::string& file) {
    auto it = lengths_.find(file);
    if (it != lengths_.end()) return it->second;
    std::optional<double> measured = probe_ ? probe_(file) : std::nullopt;
    // The fallback is stored as well, so a file that cannot be measured is not probed again. A
    // later setLength replaces it.
    double s = measured.value_or(kUnknownLengthSeconds);
    lengths_[file] = s;  // measured once per file
    return s;
}

RecordingAudioPlayer::Clip RecordingAudioPlayer::startClip(const std::string& file, bool loop) {
    Clip c;
    c.file = file;
    c.loop = loop;
    // A loop never runs out, so its length is not needed; measuring decodes the whole file, which
    // the game's start (its looping music) should not wait for.
    c.lengthSeconds = loop ? 0.0 : lengthOf(file);
    // Read after the length is known, so the time spent measuring does not count as played.
    c.runningSince = now();
    return c;
}

void RecordingAudioPlayer::dropFinished() {
    double t = now();
    std::erase_if(effects_, [t](const auto& kv) { return kv.second.finished(t); });
}

// A paused effect still counts as playing, because its elapsed time stands still short of its
// length.
bool RecordingAudioPlayer::isEffectPlaying(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && !it->second.finished(now());
}

std::vector<unsigned> RecordingAudioPlayer::playingEffects() const {
    std::vector<unsigned> ids;
    double t = now();
    for (const auto& [id, c] : effects_)
        if (!c.finished(t)) ids.push_back(id);
    return ids;
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& given, bool loop) {
    const std::string file = assetName(given);
    if (ended_) return;
    // Recorded before the file is checked, so the trace also shows requests for music that cannot
    // be loaded.
    record(AudioEventKind::MusicPlay, file, kNoEffect, loop);
    music_.reset();
    if (!loadable(file)) {
        // Like the mixer: the new stream replaces the old one even when it cannot sound.
        if (inner_) inner_->stopBackgroundMusic();
        return;
    }
    music_ = startClip(file, loop);
    if (inner_) inner_->playBackgroundMusic(file, loop);
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    if (ended_) return;
    record(AudioEventKind::MusicPause);
    if (music_ && !music_->finished(now())) music_->pause(now());
    if (inner_) inner_->pauseBackgroundMusic();
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    if (ended_) return;
    record(AudioEventKind::MusicResume);
    if (music_) music_->resume(now());
    if (inner_) inner_->resumeBackgroundMusic();
}

void RecordingAudioPlayer::stopBackgroundMusic() {
    if (ended_) return;
    record(AudioEventKind::MusicStop);
    music_.reset();
    if (inner_) inner_->stopBackgroundMusic();
}

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    if (ended_) return;
    // Clamped before recording, so the trace, the model and the inner player share one value: 1.5
    // is recorded as 1.
    volume_ = clampUnit(volume);
    record(AudioEventKind::MusicVolume, {}, kNoEffect, false, volume_);
    if (inner_) inner_->setBackgroundMusicVolume(volume_);
}

bool RecordingAudioPlayer::isBackgroundMusicPlaying() const {
    return music_ && !music_->paused && !music_->finished(now());
}

unsigned RecordingAudioPlayer::playEffect(const std::string& given, bool loop, float pitch, float pan,
                                          float gain) {
    const std::string file = assetName(given);
    if (ended_) return kNoEffect;
    if (!loadable(file)) {
        // A failed play is still recorded, with kNoEffect as its id to tell it from one that
        // started.
        record(AudioEventKind::SoundPlay, file, kNoEffect, loop);
        return kNoEffect;
    }
    // Clips that ran out go first, so they neither fill a channel nor get picked for eviction.
    dropFinished();
    if (effects_.size() >= static_cast<std::size_t>(kEffectChannels)) {
        std::vector<VoiceUse> voices;
        for (const auto& [id, c] : effects_) voices.push_back({id, c.loop});
        // The index from voiceToGiveWay refers to the temporary list, so it is turned back into an
        // id before erasing. This removes the model's clip only and records no stop event.
        effects_.erase(voices[voiceToGiveWay(voices)].id);
    }
    unsigned id = issueEffectId();
    Clip c = startClip(file, loop);
    // The inner player may refuse and return kNoEffect. The clip is modelled all the same and the
    // caller still gets a valid id; stopEffect checks innerId before passing the stop on.
    if (inner_) c.innerId = inner_->playEffect(file, loop, pitch, pan, gain);
    effects_.emplace(id, std::move(c));
    // Recorded last, once the id exists, so that a later stop event can be matched to this one.
    record(AudioEventKind::SoundPlay, file, id, loop);
    return id;
}

void RecordingAudioPlayer::stopEffect(unsigned id) {
    if (ended_) return;
    // Stops for unknown or finished ids are recorded too, as the trace follows what was asked.
    record(AudioEventKind::SoundStop, {}, id);
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    if (inner_ && it->second.innerId != kNoEffect) inner_->stopEffect(it->second.innerId);
    effects_.erase(it);
}

void RecordingAudioPlayer::pauseAllEffects() {
    if (ended_) return;
    record(AudioEventKind::SoundPauseAll);
    dropFinished();
    for (auto& [id, c] : effects_) c.pause(now());
    if (inner_) inner_->pauseAllEffects();
}

void RecordingAudioPlayer::resumeAllEffects() {
    if (ended_) return;
    record(AudioEventKind::SoundResumeAll);
    // resume() skips clips that are not paused, so effects started since the pause keep their
    // start time.
    for (auto& [id, c] : effects_) c.resume(now());
    if (inner_) inner_->resumeAllEffects();
}

void RecordingAudioPlayer::stopAllEffects() {
    if (ended_) return;
    record(AudioEventKind::SoundStopAll);
    effects_.clear();
    if (inner_) inner_->stopAllEffects();
}

void RecordingAudioPlayer::preloadEffect(const std::string& given) {
    const std::string file = assetName(given);
    if (ended_) return;
    record(AudioEventKind::SoundPreload, file);
    if (isSoundPattern(file)) return;  // a hint only; see AudioPlayer::preloadEffect
    // The result is not used: the call fills lengths_ now, so a later play need not wait for the
    // measuring.
    if (loadable(file)) lengthOf(file);
    if (inner_) inner_->preloadEffect(file);
}

void RecordingAudioPlayer::unloadEffect(const std::string& given) {
    const std::string file = assetName(given);
    if (ended_) return;
    record(AudioEventKind::SoundUnload, file);
    // The mixer cannot keep sounding freed samples.
    std::erase_if(effects_, [&file](const auto& kv) { return kv.second.file == file; });
    // The entry in lengths_ stays, so playing the file again does not measure it again.
    if (inner_) inner_->unloadEffect(file);
}

void RecordingAudioPlayer::end() {
    if (ended_) return;
    // This is the last event: once ended_ is set, the requests return before they record anything.
    record(AudioEventKind::End);
    ended_ = true;
    effects_.clear();
    music_.reset();
    if (inner_) inner_->end();
}

}  // namespace eng
