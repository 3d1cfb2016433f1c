/*
 * Stands in for an audio player until a background task delivers the real one. Requests made
 * meanwhile are kept as settings or as a queue of effects; take() replays them in a fixed order,
 * and later requests are forwarded. Requests such as playEffect begin with poll(), so this
 * hand-over can happen inside an ordinary call. Effects queued early keep the ids their callers
 * got, and started_ maps those to the device's own. There is no lock: only the future crosses
 * threads.
 */
#include "engine/audio/PendingAudioPlayer.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlThreads.h"

namespace eng {

PendingAudioPlayer::PendingAudioPlayer(std::function<Opened()> open, std::chrono::milliseconds lateEffect)
    : open_(std::move(open)), lateEffect_(lateEffect) {}

PendingAudioPlayer::~PendingAudioPlayer() {
    // A device still opening is waited for and closed, never left to its thread.
    if (!device_ && opening_.valid()) {
        Opened late = opening_.get();
        if (late.player) late.player->end();
    }
    // After an explicit end() this ends the device a second time, so a device's end() must allow
    // repeated calls.
    if (device_) device_->end();
}

void PendingAudioPlayer::start() {
    if (device_ || opening_.valid() || !open_) return;
    settleSdlCpuFeatures();  // the audio set-up asks for them while this thread may convert pixels
    opening_ = std::async(std::launch::async, std::move(open_));
    // A moved-from std::function has an unspecified value; clearing it makes the check above
    // reliable.
    open_ = nullptr;
}

bool PendingAudioPlayer::poll() {
    if (device_) return true;
    // The future is invalid before start(), and waiting on an invalid one is undefined.
    if (!opening_.valid()) return false;
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() empties the future, so an opening can be taken only once.
    take(opening_.get());
    return device_ != nullptr;
}

void PendingAudioPlayer::finishOpening() {
    if (!device_ && opening_.valid()) take(opening_.get());
}

void PendingAudioPlayer::take(Opened opened) {
    // A missing player becomes a silent one, so device_ is never null after this and poll() stays
    // true.
    device_ = opened.player ? std::move(opened.player) : std::make_unique<SilentAudioPlayer>();
    if (!opened.why.empty()) logLine(kEngineLogTag, opened.why);
    // end() was called while the device was opening: it is closed at once and nothing is replayed.
    if (ended_) {
        device_->end();
        return;
    }
    // The volume goes first, so the music does not start at the wrong level.
    device_->setBackgroundMusicVolume(volume_);
    for (const std::string& file : preloads_) device_->preloadEffect(file);
    preloads_.clear();
    if (!music_.empty()) {
        device_->playBackgroundMusic(music_, musicLoops_);
        // The track is started and then paused, so that a later resume has something to continue.
        if (musicPaused_) device_->pauseBackgroundMusic();
    }
    const Clock::time_point now = Clock::now();
    for (const Waiting& w : waiting_) {
        // With a limit of 300 ms, an effect asked for 250 ms ago still plays and one from 350 ms
        // ago is dropped. A dropped effect gets no started_ entry, so stopping its id does
        // nothing.
        if (!w.loop && now - w.asked > lateEffect_) continue;
        unsigned id = device_->playEffect(w.file, w.loop, w.pitch, w.pan, w.gain);
        if (id != kNoEffect) started_[w.id] = id;
    }
    waiting_.clear();
    // This must follow the loop, because a pause covers only the effects already started.
    if (effectsPaused_) device_->pauseAllEffects();
}

unsigned PendingAudioPlayer::deviceId(unsigned id) const {
    // Ids below the waiting range came from the device itself and pass through unchanged.
    if (id < kFirstWaitingId) return id;
    auto it = started_.find(id);
    return it == started_.end() ? kNoEffect : it->second;
}

void PendingAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (poll()) return device_->playBackgroundMusic(file, loop);
    music_ = file;
    musicLoops_ = loop;
    // A new track cancels a remembered pause, and only the latest track is kept.
    musicPaused_ = false;
}

void PendingAudioPlayer::pauseBackgroundMusic() {
    if (poll()) return device_->pauseBackgroundMusic();
    musicPaused_ = true;
}

void PendingAudioPlayer::resumeBackgroundMusic() {
    if (poll()) return device_->resumeBackgroundMusic();
    musicPaused_ = false;
}

void PendingAudioPlayer::stopBackgroundMusic() {
    if (poll()) return device_->stopBackgroundMusic();
    music_.clear();
}

void PendingAudioPlayer::setBackgroundMusicVolume(float volume) {
    // The getter reads this copy both before and after the device comes.
    volume_ = clampUnit(volume);
    if (poll()) device_->setBackgroundMusicVolume(volume);
}

// Being const, this does not poll: it answers false until another call has taken the device.
bool PendingAudioPlayer::isBackgroundMusicPlaying() const {
    return device_ ? device_->isBackgroundMusicPlaying() : false;
}

unsigned PendingAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (poll()) return device_->playEffect(file, loop, pitch, pan, gain);
    if (ended_ || nextWaitingId_ == 0) return kNoEffect;  // the range ran out: never in a real session
    waiting_.push_back({file, loop, pitch, pan, gain, Clock::now(), nextWaitingId_});
    return nextWaitingId_++;
}

void PendingAudioPlayer::stopEffect(unsigned id) {
    // If the device arrives in this very call, the waiting effect has just been started by take(),
    // and is found through started_ and stopped.
    if (poll()) {
        if (unsigned real = deviceId(id); real != kNoEffect) device_->stopEffect(real);
        if (id >= kFirstWaitingId) started_.erase(id);
        return;
    }
    std::erase_if(waiting_, [id](const Waiting& w) { return w.id == id; });
}

void PendingAudioPlayer::pauseAllEffects() {
    if (poll()) return device_->pauseAllEffects();
    effectsPaused_ = true;
}

void PendingAudioPlayer::resumeAllEffects() {
    if (poll()) return device_->resumeAllEffects();
    effectsPaused_ = false;
}

void PendingAudioPlayer::stopAllEffects() {
    started_.clear();
    if (poll()) return device_->stopAllEffects();
    waiting_.clear();
}

void PendingAudioPlayer::preloadEffect(const std::string& file) {
    if (poll()) return device_->preloadEffect(file);
    preloads_.push_back(file);
}

void PendingAudioPlayer::unloadEffect(const std::string& file) {
    if (poll()) return device_->unloadEffect(file);
    std::erase(preloads_, file);
}

void PendingAudioPlayer::end() {
    // While the device is still opening only the flag is set, and take() ends the device when it
    // comes.
    ended_ = true;
    if (device_) device_->end();
}

}  // namespace eng
