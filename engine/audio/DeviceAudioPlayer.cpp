/*
 * Applies the voice, sample cache and music rules under one mutex and sends the outcome to a
 * SoundDevice. An effect request passes through name cleaning, the sample cache, removal of voices
 * that ran out and, at the channel limit, eviction, before the device is asked to play. Finish
 * times are worked out from the clock and the length given on loading; the device is not asked.
 * Music is opened paused, and applyMusicState decides when it starts or holds. Once the player has
 * ended, no call reaches the device.
 */
#include "engine/audio/DeviceAudioPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
// A sound whose length the device cannot tell plays until it is stopped or gives way.
double lengthOf(const SoundDevice::Loaded& loaded) {
    return loaded.seconds.value_or(std::numeric_limits<double>::infinity());
}
}  // namespace

DeviceAudioPlayer::DeviceAudioPlayer(std::unique_ptr<SoundDevice> device, Clock clock)
    : device_(std::move(device)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock is replaced before anything can
    // read it.
    if (!clock_) {
        auto start = std::chrono::steady_clock::now();
        clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    }
    // Without a device the player starts out ended, so the ended_ checks also keep the null
    // device_ from being used.
    if (!device_) ended_ = true;
}

// Calling end() again after an explicit one returns early, so the device is closed once.
DeviceAudioPlayer::~DeviceAudioPlayer() { end(); }

std::optional<std::string> DeviceAudioPlayer::soundName(const std::string& given, std::string& why) {
    const std::string file = assetName(given);
    std::optional<std::string> name = isSoundPattern(file) ? std::nullopt : Assets::cleanName(file);
    if (!name) why = "not a file name";
    return name;
}

// The caller holds mutex_ and has checked ended_. A name is in one of three states: loaded, known
// to fail, or not tried yet; only the last reaches the device. A failure is remembered until
// unloadEffect clears it.
std::optional<double> DeviceAudioPlayer::sampleFor(const std::string& file) {
    if (auto it = samples_.find(file); it != samples_.end()) return it->second;
    if (unloadable_.count(file)) return std::nullopt;
    std::string why = "cannot be loaded";
    SoundDevice::Loaded loaded = device_->loadEffect(file, why);
    if (!loaded.ok) {
        loadLog_.reportFailure(file, why);
        unloadable_.insert(file);
        return std::nullopt;
    }
    return samples_[file] = lengthOf(loaded);
}

void DeviceAudioPlayer::dropFinished(double now) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.finished(now)) {
            ++it;
            continue;
        }
        // A voice that ran out by the clock is forgotten, while one still sounding is stopped;
        // stopEffect below makes the same choice.
        device_->forgetEffect(it->first);
        it = voices_.erase(it);
    }
}

unsigned DeviceAudioPlayer::playEffect(const std::string& given, bool loop, float pitch, float pan, float gain) {
    std::lock_guard lock(mutex_);
    if (ended_) return kNoEffect;
    std::string why;
    std::optional<std::string> file = soundName(given, why);
    if (!file) {
        loadLog_.reportFailure(assetName(given), why);
        return kNoEffect;
    }
    std::optional<double> length = sampleFor(*file);
    if (!length) return kNoEffect;

    // The clock is read after loading, so the time a first load takes does not count as played.
    const double now = clock_();
    dropFinished(now);
    // Voices that ran out are already gone, so a sounding one is evicted only when every channel
    // is really in use. Removing one is enough, because each call adds at most one.
    if (voices_.size() >= static_cast<std::size_t>(kEffectChannels)) {
        std::vector<VoiceUse> uses;
        for (const auto& [id, v] : voices_) uses.push_back({id, v.loop});
        unsigned victim = uses[voiceToGiveWay(uses)].id;
        device_->stopEffect(victim);
        voices_.erase(victim);
    }
    const unsigned id = issueEffectId();
    StereoLevels levels = stereoLevels(pan);
    // Gain scales both sides: pan 0.5 with gain 0.8 gives left 0.4 and right 0.8.
    const float g = clampUnit(gain);
    // Pitch 3 becomes 2 and pitch 0.1 becomes 0.5. NaN and infinity play at the normal rate, since
    // clamp cannot order NaN.
    const float rate = std::isfinite(pitch) ? std::clamp(pitch, kMinRate, kMaxRate) : 1.0f;
    // The voice is stored only once the device accepts it, so a refused sound takes no channel. A
    // voice evicted above stays evicted, and the id is not given out again.
    if (!device_->playEffect(id, *file, loop, rate, levels.left * g, levels.right * g)) {
        logLine(kEngineLogTag, "cannot play sound \"" + *file + "\": the platform refused it");
        return kNoEffect;
    }
    Voice v;
    v.file = *file;
    v.loop = loop;
    v.lengthSeconds = *length;
    v.runningSince = now;
    voices_.emplace(id, std::move(v));
    return id;
}

void DeviceAudioPlayer::stopEffect(unsigned id) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    auto it = voices_.find(id);
    if (it == voices_.end()) return;  // unknown, stopped, given way or forgotten
    if (it->second.finished(clock_()))
        device_->forgetEffect(id);
    else
        device_->stopEffect(id);
    voices_.erase(it);
}

void DeviceAudioPlayer::pauseAllEffects() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    const double now = clock_();
    dropFinished(now);
    // Only the voices present now are paused; one started later begins unpaused and its time runs
    // at once.
    for (auto& [id, v] : voices_) v.pause(now);
    device_->pauseEffects();
}

void DeviceAudioPlayer::resumeAllEffects() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    const double now = clock_();
    // A voice started during the pause was never paused, so resume() leaves its start time as it
    // is.
    for (auto& [id, v] : voices_) v.resume(now);
    device_->resumeEffects();
}

void DeviceAudioPlayer::stopAllEffects() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    voices_.clear();
    device_->stopEffects();
}

void DeviceAudioPlayer::preloadEffect(const std::string& given) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    // A bad name is dropped without a log line here, whereas a good name that fails to load is
    // logged by sampleFor.
    std::string why;
    // A pattern is only a hint to warm the cache; expanding it would mean listing folders.
    if (std::optional<std::string> file = soundName(given, why)) sampleFor(*file);
}

void DeviceAudioPlayer::unloadEffect(const std::string& given) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    std::string why;
    std::optional<std::string> file = soundName(given, why);
    if (!file) return;
    // This comes before the loaded check, so unloading a file that failed earlier lets the next
    // play try it again.
    unloadable_.erase(*file);
    // A file that is not loaded can have no voices, so there is nothing to stop or free.
    if (samples_.erase(*file) == 0) return;
    // The device cannot keep sounding a freed sample.
    std::erase_if(voices_, [&](const auto& kv) { return kv.second.file == *file; });
    device_->unloadEffect(*file);
}

bool DeviceAudioPlayer::musicSounds(double now) const {
    return music_ && !music_->paused && !music_->finished(now);
}

// `paused` is what the device was last told, `pausedByGame` what the game wants. The music sounds
// only when the focus is held and the game has not paused it: if the game pauses, the focus goes
// and then returns, the music stays held. The device is called only on a change, and a track that
// ran out is left alone.
void DeviceAudioPlayer::applyMusicState(double now) {
    if (!music_ || music_->finished(now)) return;
    const bool shouldSound = focusHeld_ && !music_->pausedByGame;
    if (shouldSound && music_->paused) {
        music_->resume(now);
        device_->startMusic();
    } else if (!shouldSound && !music_->paused) {
        music_->pause(now);
        device_->pauseMusic();
    }
}

void DeviceAudioPlayer::playBackgroundMusic(const std::string& given, bool loop) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    // The old track is forgotten first, so a failed opening leaves no music that resume could
    // start again.
    music_.reset();
    std::string why = "cannot be loaded";
    std::optional<std::string> file = soundName(given, why);
    SoundDevice::Loaded loaded;
    if (file) loaded = device_->openMusic(*file, loop, why);
    if (!loaded.ok) {
        // Like the mixer: the new track replaces the old one even when it cannot sound.
        device_->stopMusic();
        loadLog_.reportFailure(file ? *file : assetName(given), why);
        return;
    }
    const double now = clock_();
    Music m;
    m.loop = loop;
    m.lengthSeconds = lengthOf(loaded);
    m.runningSince = now;
    m.paused = true;  // opened silent; started below unless held
    music_ = m;
    applyMusicState(now);
}

void DeviceAudioPlayer::pauseBackgroundMusic() {
    std::lock_guard lock(mutex_);
    if (ended_ || !music_) return;
    const double now = clock_();
    // A track that ran out ignores the pause, so its flag does not change.
    if (music_->finished(now)) return;
    music_->pausedByGame = true;
    applyMusicState(now);
}

void DeviceAudioPlayer::resumeBackgroundMusic() {
    std::lock_guard lock(mutex_);
    if (ended_ || !music_) return;
    music_->pausedByGame = false;
    applyMusicState(clock_());
}

void DeviceAudioPlayer::stopBackgroundMusic() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    music_.reset();
    device_->stopMusic();
}

void DeviceAudioPlayer::setBackgroundMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    volume_ = clampUnit(volume);
    device_->setMusicVolume(volume_);
}

float DeviceAudioPlayer::getBackgroundMusicVolume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

bool DeviceAudioPlayer::isBackgroundMusicPlaying() const {
    std::lock_guard lock(mutex_);
    return !ended_ && musicSounds(clock_());
}

void DeviceAudioPlayer::setOutputFocus(bool held) {
    std::lock_guard lock(mutex_);
    // Kept even with no music open, so a track opened while the focus is away stays silent until
    // it returns.
    focusHeld_ = held;
    if (!ended_) applyMusicState(clock_());
}

// No ended_ check is needed, because end() empties voices_.
bool DeviceAudioPlayer::isEffectPlaying(unsigned id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.finished(clock_());
}

std::vector<unsigned> DeviceAudioPlayer::playingEffects() const {
    std::lock_guard lock(mutex_);
    std::vector<unsigned> ids;
    // One clock reading serves the whole list, so every voice is judged at the same moment.
    const double now = clock_();
    for (const auto& [id, v] : voices_)
        if (!v.finished(now)) ids.push_back(id);
    return ids;
}

void DeviceAudioPlayer::end() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    voices_.clear();
    music_.reset();
    device_->stopEffects();
    device_->stopMusic();
    device_->close();
}

}  // namespace eng
