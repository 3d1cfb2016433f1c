#include "engine/audio/SdlAudioPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLength.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
constexpr int kMixFrequencyHz = 44100;
constexpr int kMixBufferFrames = 1024;

int mixVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

// The mixer takes the music's format from the extension when it opens a file by name; from bytes
// it would only sniff them, so the extension is passed on as the same hint.
Mix_MusicType musicTypeOf(const std::string& file) {
    auto dot = file.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "mp3") return MUS_MP3;
    if (ext == "ogg") return MUS_OGG;
    if (ext == "wav") return MUS_WAV;
    if (ext == "flac") return MUS_FLAC;
    return MUS_NONE;  // sniffed
}


#if defined(__linux__) && !defined(__ANDROID__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card the ALSA library prints lines of its own ("ALSA lib ... cannot find card")
// before SDL reports the failure, which our one log line then says. SDL loads the library at run
// time; loading the same library here reaches the same error handler. The handle stays open so the
// handler is never unloaded.
void quietAlsaErrors() {
#if defined(__linux__) && !defined(__ANDROID__)
    static const bool quieted = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(ignoreAlsaError) == 0;
    }();
    (void)quieted;
#endif
}
}  // namespace

std::unique_ptr<AudioPlayer> SdlAudioPlayer::open() {
    std::string why;
    auto player = open(why);
    if (!why.empty()) logLine(kEngineLogTag, why);
    return player;
}

std::unique_ptr<AudioPlayer> SdlAudioPlayer::open(std::string& why) {
    why.clear();
    std::string noMixer;
    if (!mixer(&noMixer)) {
        why = "no sound library, sound is off: " + noMixer;
        return std::make_unique<SilentAudioPlayer>();
    }
    quietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio device, sound is off: ") + SDL_GetError();
        return std::make_unique<SilentAudioPlayer>();
    }
    // Codec support missing here only shows when a file fails to load, which is logged then.
    mix().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix().OpenAudio(kMixFrequencyHz, MIX_DEFAULT_FORMAT, 2, kMixBufferFrames) != 0) {
        why = std::string("no audio device, sound is off: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioPlayer>();
    }
    std::unique_ptr<SdlAudioPlayer> p(new SdlAudioPlayer());
    int got = mix().AllocateChannels(kEffectChannels);
    p->channels_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    p->open_ = true;
    mix().VolumeMusic(mixVolume(p->volume_));
    p->startDecodingAhead();
    return p;
}

void SdlAudioPlayer::startDecodingAhead() {
    std::vector<std::string> problems;  // the game's session reports them
    std::vector<std::string> files;
    // No table, no list: each sound is decoded when first played.
    for (const auto& [name, seconds] : readSoundLengths(problems)) files.push_back(name);
    if (files.empty()) return;
    aheadQueued_.insert(files.begin(), files.end());
    aheadThread_ = std::thread([this, files] {
        for (const std::string& file : files) {
            {
                std::lock_guard<std::mutex> lock(aheadMutex_);
                if (aheadStop_) break;
                if (!aheadQueued_.count(file)) continue;  // played first and decoded then
                aheadCurrent_ = file;
            }
            Decoded d;
            d.chunk = decode(file, d.why);
            std::lock_guard<std::mutex> lock(aheadMutex_);
            aheadQueued_.erase(file);
            aheadCurrent_.clear();
            ahead_[file] = std::move(d);
            aheadDone_.notify_all();
        }
        {
            std::lock_guard<std::mutex> lock(aheadMutex_);
            aheadQueued_.clear();
            aheadCurrent_.clear();
            aheadDone_.notify_all();
        }
        SDL_TLSCleanup();  // the error text of a file that would not decode; SDL frees it only on its own threads
    });
}

void SdlAudioPlayer::stopDecodingAhead() {
    if (!aheadThread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(aheadMutex_);
        aheadStop_ = true;
    }
    aheadThread_.join();
    for (auto& [file, d] : ahead_)
        if (d.chunk) mix().FreeChunk(d.chunk);
    ahead_.clear();
}

std::optional<SdlAudioPlayer::Decoded> SdlAudioPlayer::takeAhead(const std::string& file) {
    std::unique_lock<std::mutex> lock(aheadMutex_);
    // Being decoded ahead right now: waiting costs less than decoding it again. One still queued
    // is taken off the queue, for the caller to decode.
    aheadDone_.wait(lock, [&] { return aheadCurrent_ != file; });
    aheadQueued_.erase(file);
    auto it = ahead_.find(file);
    if (it == ahead_.end()) return std::nullopt;
    Decoded d = std::move(it->second);
    ahead_.erase(it);
    return d;
}

void SdlAudioPlayer::waitForDecodingAhead() {
    std::unique_lock<std::mutex> lock(aheadMutex_);
    aheadDone_.wait(lock, [this] { return aheadQueued_.empty(); });
}

SdlAudioPlayer::~SdlAudioPlayer() { end(); }

std::optional<std::vector<uint8_t>> SdlAudioPlayer::readSound(const std::string& file, std::string& why) {
    if (isSoundPattern(file)) {
        why = "not a file name";
        return std::nullopt;
    }
    AssetMiss miss{};
    auto bytes = Assets::read(file, &miss);
    if (!bytes) {
        why = miss == AssetMiss::NotAName ? "not a file name" : describe(miss);
        return bytes;
    }
    if (why = soundBytesProblem(*bytes); !why.empty()) return std::nullopt;
    return bytes;
}

void SdlAudioPlayer::freeMusic() {
    if (music_) mix().FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    musicBytes_ = {};
}

Mix_Chunk* SdlAudioPlayer::decode(const std::string& file, std::string& why) {
    auto bytes = readSound(file, why);
    if (!bytes) return nullptr;
    // One decode at a time: the game's thread and the one decoding ahead share the mixer's codecs.
    static std::mutex decoding;
    std::lock_guard<std::mutex> lock(decoding);
    // Decoded into the chunk at once; the bytes go when this returns. Closed here, not by the
    // mixer: it leaves the stream open on some unknown formats.
    SDL_RWops* stream = memoryStream(*bytes);
    Mix_Chunk* chunk = stream ? mix().LoadWAV_RW(stream, 0) : nullptr;
    if (!chunk) why = stream ? Mix_GetError() : "empty file";
    if (stream) SDL_RWclose(stream);
    return chunk;
}

Mix_Chunk* SdlAudioPlayer::chunkFor(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (unloadable_.count(file)) return nullptr;
    std::optional<Decoded> d = takeAhead(file);
    if (!d) {
        d.emplace();
        d->chunk = decode(file, d->why);
        ++decodedOnPlay_;
    }
    if (!d->chunk) {
        loadLog_.reportFailure(file, d->why);
        unloadable_.insert(file);  // decode failures are not retried on every play
        return nullptr;
    }
    chunks_[file] = d->chunk;
    return d->chunk;
}

int SdlAudioPlayer::channelForNewEffect() {
    std::vector<VoiceUse> voices;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (!mix().Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        voices.push_back({channels_[ch].id, channels_[ch].loop});
    }
    std::size_t victim = voiceToGiveWay(voices);
    if (victim == voices.size()) return -1;
    mix().HaltChannel(static_cast<int>(victim));
    return static_cast<int>(victim);
}

unsigned SdlAudioPlayer::playEffect(const std::string& given, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    const std::string file = assetName(given);
    if (!open_) return kNoEffect;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return kNoEffect;
    int ch = channelForNewEffect();
    if (ch < 0) return kNoEffect;
    mix().Volume(ch, mixVolume(gain));
    if (mix().PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        logLine(kEngineLogTag, "cannot play sound \"" + file + "\": " + Mix_GetError());
        return kNoEffect;
    }
    // Set after starting: a channel drops its effects (panning among them) when it stops.
    StereoLevels levels = stereoLevels(pan);
    mix().SetPanning(ch, static_cast<Uint8>(std::lround(255.0f * levels.left)),
                   static_cast<Uint8>(std::lround(255.0f * levels.right)));
    unsigned id = issueEffectId();
    channels_[static_cast<std::size_t>(ch)] = {id, loop};
    return id;
}

int SdlAudioPlayer::channelOf(unsigned id) const {
    if (!open_ || id == kNoEffect) return -1;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id == id) return mix().Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

void SdlAudioPlayer::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0) mix().HaltChannel(ch);
}

void SdlAudioPlayer::pauseAllEffects() {
    if (open_) mix().Pause(-1);
}
void SdlAudioPlayer::resumeAllEffects() {
    if (open_) mix().Resume(-1);
}
void SdlAudioPlayer::stopAllEffects() {
    if (open_) mix().HaltChannel(-1);
}

void SdlAudioPlayer::preloadEffect(const std::string& given) {
    const std::string file = assetName(given);
    // A pattern is only a hint to warm the cache; expanding it would mean listing folders.
    if (!open_ || isSoundPattern(file)) return;
    chunkFor(file);
}

void SdlAudioPlayer::unloadEffect(const std::string& given) {
    const std::string file = assetName(given);
    unloadable_.erase(file);
    if (auto d = takeAhead(file); d && d->chunk) mix().FreeChunk(d->chunk);
    auto it = chunks_.find(file);
    if (!open_ || it == chunks_.end()) return;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        int c = static_cast<int>(ch);
        if (mix().Playing(c) && mix().GetChunk(c) == it->second) mix().HaltChannel(c);
    }
    mix().FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& given, bool loop) {
    const std::string file = assetName(given);
    if (!open_) return;
    mix().HaltMusic();
    if (!music_ || musicFile_ != file) {
        freeMusic();
        std::string why;
        auto bytes = readSound(file, why);
        if (bytes) {
            // The stream is read while the music plays: its bytes stay with it until freeMusic().
            musicBytes_ = std::move(*bytes);
            SDL_RWops* stream = memoryStream(musicBytes_);
            music_ = stream ? mix().LoadMUSType_RW(stream, musicTypeOf(file), 1) : nullptr;
            if (!music_) why = stream ? Mix_GetError() : "empty file";
        }
        if (!music_) {
            freeMusic();
            loadLog_.reportFailure(file, why);
            return;
        }
        musicFile_ = file;
    }
    if (mix().PlayMusic(music_, loop ? -1 : 0) != 0)
        logLine(kEngineLogTag, "cannot play music \"" + file + "\": " + Mix_GetError());
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (open_) mix().PauseMusic();
}
void SdlAudioPlayer::resumeBackgroundMusic() {
    if (open_) mix().ResumeMusic();
}
void SdlAudioPlayer::stopBackgroundMusic() {
    if (open_) mix().HaltMusic();
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    volume_ = clampUnit(volume);
    if (open_) mix().VolumeMusic(mixVolume(volume_));
}

bool SdlAudioPlayer::isBackgroundMusicPlaying() const {
    return open_ && mix().PlayingMusic() && !mix().PausedMusic();
}

void SdlAudioPlayer::end() {
    if (!open_) return;
    open_ = false;
    stopDecodingAhead();
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [file, chunk] : chunks_) mix().FreeChunk(chunk);
    chunks_.clear();
    freeMusic();
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace eng
