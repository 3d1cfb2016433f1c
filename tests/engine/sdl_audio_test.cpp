// Real mixing on SDL_mixer, run against the dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/SdlAudioPlayer.h"
#include "engine/audio/SoundLength.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "tests/support/StderrCapture.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// 8 kHz mono 8-bit silence: long sounds without shipping big files.
void writeSilentWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 8000;
    // One channel of one byte makes a frame a single byte, so this count is also the size of the
    // sample data, and the rate is also the bytes per second.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in the machine's own byte order; WAV wants the low byte first.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header gives 36, plus the
    // samples. 20 s are 160000 frames, so 160036.
    u32(36 + frames);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits
    out.write("data", 4);
    u32(frames);
    // 8-bit WAV samples are unsigned, so silence is the middle value 128 and not 0.
    std::string samples(frames, static_cast<char>(128));
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
}

// Playback goes on outside the test's thread, so the end of a sound is polled for every 10 ms, for
// up to 10 s. The last check covers a condition that came true during the final sleep.
bool eventually(const std::function<bool()>& cond) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("care-sdl-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const char* f : {"beep.wav", "tone.mp3", "broken.mp3"})
            fs::copy_file(fs::path(CARE_TEST_DATA "/audio") / f, dir_ / f, fs::copy_options::overwrite_existing);
        writeSilentWav(dir_ / "long.wav", 20.0);
        oldRoot_ = Assets::root();
        Assets::setRoot(dir_.string());
        // Set before opening, so that the lines logged by a failed open can be shown in the
        // assertion below.
        oldSink_ = setLogSink([this](const std::string& tag, const std::string& line) {
            if (tag == kEngineLogTag) log_.push_back(line);
        });
        owned_ = SdlAudioPlayer::open();
        // open() hands back a silent player when there is no device, so a null cast means that
        // opening failed. The failed assertion then skips the test body, but TearDown still runs.
        sdl_ = dynamic_cast<SdlAudioPlayer*>(owned_.get());
        ASSERT_NE(sdl_, nullptr) << "the dummy driver must open: " << (log_.empty() ? "" : log_[0]);
    }
    void TearDown() override {
        // The player goes first, while its files and the log sink that points into this object
        // still exist.
        owned_.reset();
        setLogSink(oldSink_);
        Assets::setRoot(oldRoot_);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string oldRoot_;
    LogSink oldSink_;
    std::vector<std::string> log_;
    std::unique_ptr<AudioPlayer> owned_;
    SdlAudioPlayer* sdl_ = nullptr;
};

TEST_F(SdlAudioTest, IdsNeverAliasAReusedChannel) {
    std::set<unsigned> ids;
    std::vector<unsigned> first;
    // Fills every channel. At 20 s a sound outlasts the test, so a channel changes hands only when
    // the player decides it.
    for (int i = 0; i < kEffectChannels; ++i) first.push_back(sdl_->playEffect("long.wav"));
    int firstChannel = sdl_->channelOf(first[0]);
    ASSERT_GE(firstChannel, 0);
    // One more takes the oldest one's channel.
    unsigned taker = sdl_->playEffect("long.wav");
    EXPECT_EQ(sdl_->channelOf(taker), firstChannel);
    EXPECT_EQ(sdl_->channelOf(first[0]), -1);
    sdl_->stopEffect(first[0]);  // a stale id must not silence the channel's new sound
    EXPECT_EQ(sdl_->channelOf(taker), firstChannel);

    // Channels freed by stop-all and reused: ids still grow.
    sdl_->stopAllEffects();
    // Starts on a channel that had an earlier owner; a larger id is what tells the two apart.
    unsigned again = sdl_->playEffect("beep.wav");
    EXPECT_GT(again, taker);
    // The old id must find nothing, even if its former channel now plays the new sound.
    sdl_->stopEffect(taker);
    EXPECT_GE(sdl_->channelOf(again), 0);
    for (unsigned id : first) ids.insert(id);
    ids.insert(taker);
    ids.insert(again);
    // The set drops duplicates, so the full count shows that no id was given twice; numbering
    // starts at 1.
    EXPECT_EQ(ids.size(), first.size() + 2);
    EXPECT_EQ(*ids.begin(), 1u);
}

TEST_F(SdlAudioTest, SixteenSoundAtOnceAndTheOldestOneShotGivesWay) {
    // Started first on purpose: it is the oldest sound of all, so only its being a loop can save
    // it below.
    unsigned looping = sdl_->playEffect("long.wav", true);
    std::vector<unsigned> oneShots;
    for (int i = 1; i < kEffectChannels; ++i) oneShots.push_back(sdl_->playEffect("long.wav", false, 1.0f, 0.5f, 0.8f));
    std::set<int> channels;
    for (unsigned id : oneShots) channels.insert(sdl_->channelOf(id));
    channels.insert(sdl_->channelOf(looping));
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(kEffectChannels));
    // channelOf gives -1 for a sound that holds no channel, so none may appear among these.
    EXPECT_FALSE(channels.count(-1));

    unsigned newest = sdl_->playEffect("beep.wav");
    EXPECT_NE(newest, kNoEffect);
    // The oldest one-shot made room. The older loop and the next one-shot keep their channels.
    EXPECT_EQ(sdl_->channelOf(oneShots[0]), -1);
    EXPECT_GE(sdl_->channelOf(looping), 0);
    EXPECT_GE(sdl_->channelOf(oneShots[1]), 0);
}

TEST_F(SdlAudioTest, EffectsStopPauseResumeAndFinish) {
    unsigned beep = sdl_->playEffect(Assets::fullPath("beep.wav"));  // a resolved path works too
    unsigned mp3 = sdl_->playEffect("tone.mp3", true);
    ASSERT_NE(mp3, kNoEffect) << "mp3 decoding: " << (log_.empty() ? "" : log_[0]);
    sdl_->stopEffect(mp3);
    EXPECT_EQ(sdl_->channelOf(mp3), -1);
    EXPECT_TRUE(eventually([&] { return sdl_->channelOf(beep) == -1; })) << "a one-shot ends by itself";

    unsigned held = sdl_->playEffect("beep.wav");
    sdl_->pauseAllEffects();
    // The beep lasts about 0.25 s, so without the pause it would have finished during this wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(sdl_->channelOf(held), 0) << "paused effects keep their place";
    sdl_->resumeAllEffects();
    EXPECT_TRUE(eventually([&] { return sdl_->channelOf(held) == -1; }));

    // No sound, one already finished, and an id never given out.
    for (unsigned id : {kNoEffect, held, 12345u}) sdl_->stopEffect(id);  // ignored
    unsigned loop = sdl_->playEffect("long.wav", true);
    // A playing loop reads the samples directly, so unloading has to stop it before they are
    // freed.
    sdl_->unloadEffect("long.wav");
    EXPECT_EQ(sdl_->channelOf(loop), -1) << "freed samples cannot keep sounding";
    EXPECT_NE(sdl_->playEffect("long.wav"), kNoEffect) << "loads again after unload";
    // The message is built only when the check fails, so log_[0] is not touched on an empty log.
    EXPECT_TRUE(log_.empty()) << log_[0];
}

TEST_F(SdlAudioTest, UnloadableFilesPlayNothingAndLogOnce) {
    sdl_->preloadEffect("/assets/*.mp3");
    EXPECT_TRUE(log_.empty()) << "a preload pattern is skipped quietly";
    for (std::string file : {"broken.mp3", "missing.wav", "*.mp3"}) {
        SCOPED_TRACE(file);
        log_.clear();
        // The preload, both plays and the music all ask for the same file. The failure is
        // remembered by file, whichever way it was asked for, so the later attempts stay quiet.
        sdl_->preloadEffect(file);
        EXPECT_EQ(sdl_->playEffect(file), kNoEffect);
        EXPECT_EQ(sdl_->playEffect(file, true), kNoEffect);
        sdl_->playBackgroundMusic(file, true);
        EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
        // The pattern is no preload, so only plays report it; still one line per file.
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(file), std::string::npos) << log_[0];
    }
}

// A few hundred bytes once made the decoder allocate 4 GB: the chunks must fit the file.
TEST_F(SdlAudioTest, AWavWhoseChunksClaimMoreThanTheFileHoldsIsRefused) {
    std::ifstream in(dir_ / "beep.wav", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string beep((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto withLength = [&](const char* chunk, uint32_t length) {
        std::string b = beep;
        // The search starts at 12 to pass the RIFF mark, its size and the WAVE mark. A chunk's
        // length follows its four-letter name, hence the + 4 below, lowest byte first.
        size_t at = b.find(chunk, 12);
        for (int i = 0; i < 4; ++i) b[at + 4 + i] = char(length >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool plays;
    };
    // The first two claim far more bytes than the file has. The third claims what is left after a
    // 44-byte header and must still play, so the check may not refuse sound files that fit.
    const Case cases[] = {
        {"data.wav", withLength("data", 0xF8000FA0u), false},
        {"fmt.wav", withLength("fmt ", 0x7FFFFFF0u), false},
        {"short.wav", withLength("data", uint32_t(beep.size() - 44)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir_ / c.name, std::ios::binary) << c.bytes;
        log_.clear();
        EXPECT_EQ(sdl_->playEffect(c.name) != kNoEffect, c.plays);
        // Measuring, effects and music must agree on which files are acceptable.
        EXPECT_EQ(measureSoundSeconds((dir_ / c.name).string()).has_value(), c.plays);
        sdl_->playBackgroundMusic(c.name, false);
        EXPECT_EQ(sdl_->isBackgroundMusicPlaying(), c.plays);
        // Leaves no music on for the next case.
        sdl_->stopBackgroundMusic();
        if (!c.plays) {
            ASSERT_FALSE(log_.empty());
            EXPECT_NE(log_[0].find("WAV chunk runs past the end of the file"), std::string::npos) << log_[0];
        }
    }
}

TEST_F(SdlAudioTest, MusicStateMachine) {
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    sdl_->playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    sdl_->pauseBackgroundMusic();
    // Paused counts as not playing, but the music is kept, which resume relies on.
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    sdl_->resumeBackgroundMusic();
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    sdl_->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(sdl_->getBackgroundMusicVolume(), 0.5f);
    sdl_->stopBackgroundMusic();
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    // Stopping forgets the music, unlike pausing, so there is nothing to take up again.
    sdl_->resumeBackgroundMusic();
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying()) << "resume does not restart stopped music";

    sdl_->playBackgroundMusic("beep.wav", false);
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !sdl_->isBackgroundMusicPlaying(); })) << "non-looping music ends";
    // The music ran out by itself just before; the same file must be playable again without a stop
    // in between.
    sdl_->playBackgroundMusic("beep.wav", false);
    EXPECT_TRUE(sdl_->isBackgroundMusicPlaying()) << "play starts again from the beginning";
}

TEST_F(SdlAudioTest, EndSilencesEveryLaterCall) {
    sdl_->playBackgroundMusic("tone.mp3", true);
    sdl_->end();
    EXPECT_FALSE(sdl_->isBackgroundMusicPlaying());
    EXPECT_EQ(sdl_->playEffect("beep.wav"), kNoEffect);
    // A second end must do no harm, and neither must the destruction that follows in TearDown.
    sdl_->end();
}

TEST_F(SdlAudioTest, LengthsAreMeasuredThroughTheOpenMixer) {
    EXPECT_NEAR(measureSoundSeconds((dir_ / "beep.wav").string()).value_or(0.0), 0.25, 0.01);
    // The mp3 gets a wider margin because the format stores whole frames, with padding that
    // lengthens the sound a little.
    EXPECT_NEAR(measureSoundSeconds((dir_ / "tone.mp3").string()).value_or(0.0), 0.55, 0.06);
    EXPECT_FALSE(measureSoundSeconds((dir_ / "broken.mp3").string()));
    EXPECT_NE(sdl_->playEffect("beep.wav"), kNoEffect) << "measuring leaves the player's mixer alone";
}

// The sounds the length table names are decoded on a thread of their own once the device opens,
// so that a first play does not decode on the game's thread; the rest still play as before.
TEST_F(SdlAudioTest, TheTablesSoundsAreDecodedAheadAndPlayAsBefore) {
    // The table is read when the player opens, so the one from SetUp is closed and a new one
    // opened once the file is written.
    owned_.reset();
    std::ofstream(dir_ / kSoundLengthsFile) << formatSoundLengths(
        {{"long.wav", 20.0}, {"tone.mp3", 0.55}, {"broken.mp3", 1.0}, {"missing.wav", 1.0}});
    owned_ = SdlAudioPlayer::open();
    sdl_ = dynamic_cast<SdlAudioPlayer*>(owned_.get());
    ASSERT_NE(sdl_, nullptr);
    // Without this wait a play could come before its sound was ready, and the count below would
    // depend on timing.
    sdl_->waitForDecodingAhead();
    unsigned longId = sdl_->playEffect("long.wav"), tone = sdl_->playEffect("tone.mp3", true);
    EXPECT_GE(sdl_->channelOf(longId), 0);
    EXPECT_GE(sdl_->channelOf(tone), 0);
    // Both sounds came from the decoding done ahead, for an effect and a loop alike.
    EXPECT_EQ(sdl_->decodedOnPlay(), 0);
    for (std::string file : {"broken.mp3", "missing.wav"}) {
        SCOPED_TRACE(file);
        // Cleared after the decoding ahead, so the one line counted below comes from the first
        // play.
        log_.clear();
        EXPECT_EQ(sdl_->playEffect(file), kNoEffect);
        EXPECT_EQ(sdl_->playEffect(file), kNoEffect);
        ASSERT_EQ(log_.size(), 1u) << "one line, when played, as without the table";
        EXPECT_NE(log_[0].find(file), std::string::npos) << log_[0];
    }
    // A file that failed ahead is not tried again when played, so the count stays at 0.
    EXPECT_EQ(sdl_->decodedOnPlay(), 0);
    EXPECT_NE(sdl_->playEffect("beep.wav"), kNoEffect);
    EXPECT_EQ(sdl_->decodedOnPlay(), 1) << "a sound the table does not name is decoded when played";
    sdl_->unloadEffect("tone.mp3");
    EXPECT_NE(sdl_->playEffect("tone.mp3"), kNoEffect);
    EXPECT_EQ(sdl_->decodedOnPlay(), 2) << "unloaded, it is decoded again";

    // Ended while it decodes ahead: nothing hangs, nothing is left behind.
    owned_.reset();
    owned_ = SdlAudioPlayer::open();
    // Called without waiting, so decoding may still be under way here and when TearDown destroys
    // the player. sdl_ still points at the earlier player, so this part uses owned_.
    owned_->end();
}

TEST(SdlAudioOpenTest, NoDeviceGivesASilentPlayerAndOneLogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite the text that getenv pointed to; afterwards old only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> log;
    LogSink oldSink = setLogSink([&](const std::string&, const std::string& line) { log.push_back(line); });
    auto p = SdlAudioPlayer::open();
    // Put back before the assertions, since the sink refers to the local log and must not outlive
    // it.
    setLogSink(oldSink);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(p, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(p.get()), nullptr);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(p->playEffect("beep.wav"), kNoEffect);
}

// On a machine without a sound card the ALSA library used to print eight lines of its own before
// the one log line that says sound is off.
TEST(SdlAudioOpenTest, AMissingSoundCardPrintsNoDriverLines) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    // Asks for the real driver. With a sound card it may open and without one it fails; the test
    // accepts either and looks only at what was printed.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const fs::path file = fs::temp_directory_path() / ("care-alsa-" + std::to_string(::getpid()));
    // ALSA writes its messages straight to stderr, past the log sink, so stderr itself is
    // captured.
    StderrCapture terminal(file.string());
    auto p = SdlAudioPlayer::open();
    // Ended before the text is read, so lines printed while closing count as well.
    p->end();
    std::string printed = terminal.text();
    fs::remove(file);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
}  // namespace eng
