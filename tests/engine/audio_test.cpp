// The recording player's model of what sounds, and the audio holder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/audio/SoundLength.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {

// Runs the recording player on a clock the test moves by hand: a test sets t_, asks what is
// playing, and nothing has to sleep. SetUp points the assets at the test's audio folder and
// catches engine log lines in log_. The asset root and the log sink are shared by the whole
// process, so their old values are kept and TearDown puts them back for the next test.
class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = Assets::root();
        Assets::setRoot(CARE_TEST_DATA "/audio");
        // Other tags are dropped, so a test can count the lines in log_ exactly. The sink that was
        // installed before comes back as the return value and is kept for TearDown.
        oldSink_ = setLogSink([this](const std::string& tag, const std::string& line) {
            if (tag == kEngineLogTag) log_.push_back(line);
        });
        // The clock reads t_ through this at each call, so assigning t_ is enough to move the
        // player's time.
        rec_.setClock([this] { return t_; });
    }
    void TearDown() override {
        // The test's sink captures this, so it has to be taken out before the fixture is
        // destroyed.
        setLogSink(oldSink_);
        Assets::setRoot(oldRoot_);
    }
    // The player's event trace as text, in the order recorded, so a test can compare a whole run
    // with one list.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : rec_.events()) out.push_back(formatAudioEvent(e));
        return out;
    }

    // Seconds, the unit setLength takes. Declared before rec_, so it is destroyed after the player
    // whose clock reads it.
    double t_ = 0.0;
    RecordingAudioPlayer rec_;
    std::vector<std::string> log_;
    std::string oldRoot_;
    LogSink oldSink_;
};

TEST_F(RecordingAudioTest, EffectIdsStartAtOneAndAreNeverReused) {
    rec_.setLength("beep.wav", 0.1);
    std::vector<unsigned> ids;
    // Each sound is stopped, and then the clock moves 1.0 s past a length of 0.1 s. Nothing is
    // left playing when the next one starts, which is when a player that recycled free ids would
    // hand out 1 again.
    for (int i = 0; i < 5; ++i) {
        ids.push_back(rec_.playEffect("beep.wav"));
        rec_.stopEffect(ids.back());
        t_ += 1.0;  // the previous one has finished too
    }
    // Stopping everything must not restart the count either: the looping play that follows gets 6.
    rec_.stopAllEffects();
    ids.push_back(rec_.playEffect("beep.wav", true));
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RecordingAudioTest, UnloadableFilePlaysNothingAndLogsOncePerFile) {
    // Three ways to have no file: a name that is absent, a pattern instead of a name, and a path
    // that climbs out of the asset folder.
    for (std::string file : {"missing.wav", "/assets/*.mp3", "../beep.wav"}) {
        SCOPED_TRACE(file);
        // Emptied for each name, so the size check below covers this file alone. The one-shot, the
        // looping play and the music attempt must share a single line among them.
        log_.clear();
        EXPECT_EQ(rec_.playEffect(file), kNoEffect);
        EXPECT_EQ(rec_.playEffect(file, true), kNoEffect);
        rec_.playBackgroundMusic(file, true);
        EXPECT_FALSE(rec_.isBackgroundMusicPlaying());
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find(file), std::string::npos) << log_[0];
    }
    // Six refused effect plays must not leave a voice behind, since a leftover would take up a
    // channel.
    EXPECT_TRUE(rec_.playingEffects().empty());
    // The attempt still shows in the trace, with the "nothing played" id.
    EXPECT_EQ(formatAudioEvent(rec_.events()[0]), "sound play \"missing.wav\" id=0 loop=0");
}

TEST_F(RecordingAudioTest, StopOfUnknownOrFinishedIdIsIgnored) {
    rec_.setLength("short.wav", 1.0);
    rec_.setLength("long.wav", 10.0);
    unsigned shortId = rec_.playEffect("short.wav");
    unsigned longId = rec_.playEffect("long.wav");
    t_ = 2.0;
    EXPECT_FALSE(rec_.isEffectPlaying(shortId));
    // Three ids that stop nothing: the "nothing played" id, one whose sound ended at 1.0 s, and
    // one never given out. The long sound, 2 s into its 10, must survive all three.
    for (unsigned id : {kNoEffect, shortId, 999u}) rec_.stopEffect(id);
    EXPECT_EQ(rec_.playingEffects(), std::vector<unsigned>{longId});
    rec_.stopEffect(longId);
    EXPECT_TRUE(rec_.playingEffects().empty());
}

TEST_F(RecordingAudioTest, MusicStateMachine) {
    rec_.setLength("m.mp3", 2.0);
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying()) << "never started";
    rec_.playBackgroundMusic("m.mp3", false);
    t_ = 1.0;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying());
    rec_.pauseBackgroundMusic();
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying()) << "paused";
    t_ = 50.0;
    // Paused at 1.0 of 2.0 s, so the track now ends at 50 + 1 = 51. The checks at 50.9 and 51.1
    // sit on either side of that.
    rec_.resumeBackgroundMusic();  // one second left to play
    t_ = 50.9;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying());
    t_ = 51.1;
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying()) << "ran out";
    rec_.resumeBackgroundMusic();
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying()) << "resume does not restart finished music";

    // Started at 51.1, so a full run lasts until 53.1 and the track is still playing at 53.0. Had
    // it gone on from its old position, it would be over by then.
    rec_.playBackgroundMusic("m.mp3", false);  // from the beginning again
    t_ = 53.0;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying());
    // Unlike a pause, a stop drops the position, so the resume after it finds nothing to continue.
    rec_.stopBackgroundMusic();
    rec_.resumeBackgroundMusic();
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying()) << "stopped";

    rec_.playBackgroundMusic("m.mp3", true);
    t_ = 1000.0;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying()) << "looping never runs out";
}

TEST_F(RecordingAudioTest, PausedEffectsKeepTheirRemainingTime) {
    rec_.setLength("a.wav", 1.0);
    unsigned once = rec_.playEffect("a.wav");
    unsigned loop = rec_.playEffect("a.wav", true);
    t_ = 0.5;
    // The one-shot has used 0.5 of its 1.0 s. Resumed at 10.0 it ends at 10.5, between the checks
    // at 10.4 and 10.6.
    rec_.pauseAllEffects();
    t_ = 10.0;
    // A paused effect still counts as playing, while paused music answers false in the test above.
    // Callers cannot treat the two queries alike.
    EXPECT_TRUE(rec_.isEffectPlaying(once)) << "paused, half left";
    rec_.resumeAllEffects();
    t_ = 10.4;
    EXPECT_TRUE(rec_.isEffectPlaying(once));
    t_ = 10.6;
    EXPECT_FALSE(rec_.isEffectPlaying(once));
    EXPECT_TRUE(rec_.isEffectPlaying(loop));
}

TEST_F(RecordingAudioTest, WhenAllVoicesAreTakenTheOldestOneShotGivesWay) {
    rec_.setLength("a.wav", 100.0);
    // Started first, so it is the oldest voice of all. If age alone decided, it would be the one
    // to go, and the check on it below would fail.
    unsigned looping = rec_.playEffect("a.wav", true);
    std::vector<unsigned> oneShots;
    // Counts from 1 because the loop already holds one channel. Together they fill all of them.
    for (int i = 1; i < kEffectChannels; ++i) oneShots.push_back(rec_.playEffect("a.wav"));
    ASSERT_EQ(rec_.playingEffects().size(), static_cast<std::size_t>(kEffectChannels));

    // One more than there are channels: the first one-shot is cut off, the second stays, and the
    // total does not grow.
    unsigned newest = rec_.playEffect("a.wav");
    EXPECT_FALSE(rec_.isEffectPlaying(oneShots[0]));
    EXPECT_TRUE(rec_.isEffectPlaying(looping));
    EXPECT_TRUE(rec_.isEffectPlaying(oneShots[1]));
    EXPECT_TRUE(rec_.isEffectPlaying(newest));
    EXPECT_EQ(rec_.playingEffects().size(), static_cast<std::size_t>(kEffectChannels));

    // Every voice looping: the oldest loop gives way rather than refusing the new sound.
    rec_.stopAllEffects();
    std::vector<unsigned> loops;
    for (int i = 0; i < kEffectChannels; ++i) loops.push_back(rec_.playEffect("a.wav", true));
    // With no one-shot to give up, the choice falls on loops[0], and loops[1] keeps playing.
    unsigned extra = rec_.playEffect("a.wav", true);
    EXPECT_FALSE(rec_.isEffectPlaying(loops[0]));
    EXPECT_TRUE(rec_.isEffectPlaying(loops[1]));
    EXPECT_TRUE(rec_.isEffectPlaying(extra));
}

TEST_F(RecordingAudioTest, TraceTextsAndListener) {
    std::vector<std::pair<double, std::string>> heard;
    rec_.setListener([&](const AudioEvent& e) { heard.emplace_back(e.timeSeconds, formatAudioEvent(e)); });
    rec_.setLength("LEVEL SCREEN MUSIC.mp3", 60.0);
    rec_.playBackgroundMusic("LEVEL SCREEN MUSIC.mp3", true);
    rec_.setBackgroundMusicVolume(0.5f);
    // Volume is capped at 1, and the trace shows the capped value, not the 3.0 passed in.
    rec_.setBackgroundMusicVolume(3.0f);
    t_ = 1.25;
    // Names already resolved to the machine's folder are traced as asset names.
    unsigned id = rec_.playEffect(Assets::fullPath("beep.wav"), true);
    // The pattern names no file, yet the preload is still traced, with its folder part removed.
    rec_.preloadEffect(Assets::fullPath("/assets/*.mp3"));
    rec_.pauseAllEffects();
    rec_.resumeAllEffects();
    rec_.stopEffect(id);
    rec_.stopAllEffects();
    rec_.pauseBackgroundMusic();
    rec_.resumeBackgroundMusic();
    rec_.stopBackgroundMusic();
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "music play \"LEVEL SCREEN MUSIC.mp3\" loop=1",
                           "music volume 0.5",
                           "music volume 1",
                           "sound play \"beep.wav\" id=1 loop=1",
                           "sound preload \"*.mp3\"",
                           "sound pause-all",
                           "sound resume-all",
                           "sound stop id=1",
                           "sound stop-all",
                           "music pause",
                           "music resume",
                           "music stop",
                       }));
    // The listener hears each recorded event once, so both lists have the same length.
    ASSERT_EQ(heard.size(), rec_.events().size());
    // Event 2 is the second volume change, made before the clock moved. Event 3 is the play made
    // at 1.25.
    EXPECT_EQ(heard[2].first, 0.0);
    EXPECT_EQ(heard[3].first, 1.25);
    // The message is built only when the check fails, so log_[0] is not touched while the log is
    // empty.
    EXPECT_TRUE(log_.empty()) << "a preload pattern is a hint, not a missing file: " << log_[0];
}

TEST_F(RecordingAudioTest, LengthIsMeasuredFromTheFileOrAssumed) {
    unsigned beep = rec_.playEffect("beep.wav");      // 0.25 s of WAV
    unsigned tone = rec_.playEffect("tone.mp3");      // about 0.55 s of MP3
    unsigned broken = rec_.playEffect("broken.mp3");  // exists but does not decode
    // No setLength in this test, so the lengths come from the files. The checks at 0.2 and 0.3
    // enclose the WAV's 0.25 s.
    t_ = 0.2;
    EXPECT_TRUE(rec_.isEffectPlaying(beep));
    t_ = 0.3;
    EXPECT_FALSE(rec_.isEffectPlaying(beep));
    EXPECT_TRUE(rec_.isEffectPlaying(tone));
    t_ = 0.7;
    EXPECT_FALSE(rec_.isEffectPlaying(tone));
    // A file that exists but cannot be decoded still gets an id and plays for the assumed length.
    // The two checks lie 0.05 s before and after its end.
    t_ = RecordingAudioPlayer::kUnknownLengthSeconds - 0.05;
    EXPECT_TRUE(rec_.isEffectPlaying(broken));
    t_ = RecordingAudioPlayer::kUnknownLengthSeconds + 0.05;
    EXPECT_FALSE(rec_.isEffectPlaying(broken));
}

// A loop never runs out, so its file is not measured (that decodes it whole); played once, it is.
TEST_F(RecordingAudioTest, LoopingMusicIsNotMeasuredAndMusicPlayedOnceIs) {
    int probes = 0;
    // Counts the calls and passes the real measurement on, so the end time checked below is still
    // the file's own.
    rec_.setLengthProbe([&probes](const std::string& file) {
        ++probes;
        return measureSoundSeconds(file);
    });
    rec_.playBackgroundMusic("tone.mp3", true);
    t_ = 100;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying());
    EXPECT_EQ(probes, 0);
    // Starts at t_ = 100 and lasts about 0.55 s, so it ends between the checks at 100.4 and 100.7.
    rec_.playBackgroundMusic("tone.mp3", false);
    EXPECT_EQ(probes, 1);
    t_ = 100.4;
    EXPECT_TRUE(rec_.isBackgroundMusicPlaying());
    t_ = 100.7;
    EXPECT_FALSE(rec_.isBackgroundMusicPlaying());
}

TEST_F(RecordingAudioTest, ForwardsToTheInnerPlayerWithItsOwnIds) {
    auto innerOwned = std::make_unique<RecordingAudioPlayer>();
    // Ownership moves to the outer player below. This pointer is only for looking in and is valid
    // as long as outer lives.
    RecordingAudioPlayer* inner = innerOwned.get();
    inner->setLength("a.wav", 100.0);
    RecordingAudioPlayer outer(std::move(innerOwned));
    outer.setLength("a.wav", 100.0);
    outer.setLength("b.wav", 100.0);  // known to the outer model only: the inner plays nothing

    // The outer ids are 1, 2 and 3, the inner ones 1 and 2, because b.wav uses up an outer id but
    // plays nothing inside. The two counts part here, so a stop has to be translated from one to
    // the other.
    unsigned a1 = outer.playEffect("a.wav");
    outer.playEffect("b.wav");
    unsigned a2 = outer.playEffect("a.wav");
    ASSERT_EQ(inner->playingEffects(), (std::vector<unsigned>{1, 2}));
    outer.stopEffect(a2);  // outer id 3 is the inner's 2
    EXPECT_EQ(inner->playingEffects(), std::vector<unsigned>{1});
    outer.stopEffect(a1);
    EXPECT_TRUE(inner->playingEffects().empty());

    outer.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(inner->getBackgroundMusicVolume(), 0.25f);
    // Ending reaches the inner player too, and afterwards even a sound of known length gets no id.
    outer.end();
    EXPECT_EQ(formatAudioEvent(inner->events().back()), "audio end");
    EXPECT_EQ(outer.playEffect("a.wav"), kNoEffect) << "ended";
}

TEST(AudioHolderTest, NeverNullAndIdsContinueAcrossPlayers) {
    // The holder is shared by the process, so each test resets it first. The id 1 expected below
    // depends on that.
    Audio::resetForTests();
    ASSERT_NE(Audio::player(), nullptr);
    EXPECT_EQ(Audio::player()->playEffect("x.wav"), kNoEffect) << "silent by default";

    auto make = [] {
        auto p = std::make_unique<RecordingAudioPlayer>();
        p->setLength("x.wav", 1.0);
        return p;
    };
    Audio::setPlayer(make());
    EXPECT_EQ(Audio::player()->playEffect("x.wav"), 1u);
    // This player is new and on its own would begin at 1. The 2 shows that the count carries over
    // from the player it replaces.
    Audio::setPlayer(make());
    EXPECT_EQ(Audio::player()->playEffect("x.wav"), 2u) << "an id held from the old player stays unique";
    // Passing null does not leave the holder empty: callers use player() without a check.
    Audio::setPlayer(nullptr);
    ASSERT_NE(Audio::player(), nullptr);
    Audio::resetForTests();
}

TEST(AudioHolderTest, AHushStartsNothingButStillPausesAndStops) {
    Audio::resetForTests();
    auto owned = std::make_unique<RecordingAudioPlayer>();
    // The holder takes ownership below. This pointer stays usable only until another player is
    // installed or the holder is reset.
    RecordingAudioPlayer* rec = owned.get();
    rec->setLength("x.wav", 10.0);
    Audio::setPlayer(std::move(owned));
    const unsigned loop = Audio::player()->playEffect("x.wav", true);
    {
        // Two guards at once, both ending at the closing brace. After that, plays must get through
        // again.
        Audio::Hush outer;
        Audio::Hush inner;
        EXPECT_EQ(Audio::player()->playEffect("x.wav"), kNoEffect);
        Audio::player()->playBackgroundMusic("x.wav", true);
        // Stops pass through a hush, otherwise a loop started earlier could not be silenced during
        // one.
        Audio::player()->stopEffect(loop);
    }
    std::vector<std::string> texts;
    for (const auto& e : rec->events()) texts.push_back(formatAudioEvent(e));
    // Just the first play and the stop. The hushed play and music left no event at all in the
    // player.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find("stop"), std::string::npos) << texts[1];
    // Exactly one above the loop's id: the hushed play used none up.
    EXPECT_EQ(Audio::player()->playEffect("x.wav"), loop + 1) << "sounds again once the hush ends";
    Audio::resetForTests();
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {
TEST(SoundLengthTable, ReadsBackTheSameLengthsAndSkipsWhatIsNotALength) {
    // 0.1 + 0.2 is not the same double as 0.3, so a text with too few digits would read back
    // changed. The name with a space must survive as well, and a length of zero is accepted.
    const std::map<std::string, double> lengths{{"a b.mp3", 0.1 + 0.2}, {"long.mp3", 20.767346938775511}, {"z.wav", 0}};
    const std::string text = formatSoundLengths(lengths);
    std::vector<std::string> problems;
    EXPECT_EQ(parseSoundLengths(std::vector<uint8_t>(text.begin(), text.end()), problems), lengths) << "bit for bit";
    EXPECT_TRUE(problems.empty());

    // Two lines are good: the first ends in a carriage return, the last has no newline at all.
    const std::string garbled = "ok.mp3\t1.5\r\n\nno-tab.mp3 2\nneg.mp3\t-1\nnan.mp3\tnan\ninf.mp3\tinf\n"
                                "word.mp3\t2s\n*.mp3\t1\n\t3\nbig.mp3\t1e999\nlast.mp3\t0.25";
    problems.clear();
    auto read = parseSoundLengths(std::vector<uint8_t>(garbled.begin(), garbled.end()), problems);
    EXPECT_EQ(read, (std::map<std::string, double>{{"ok.mp3", 1.5}, {"last.mp3", 0.25}}));
    // The blank line is skipped without a complaint. The eight are the missing tab, -1, nan, inf,
    // 2s, the pattern, the empty name and 1e999, which is too large for a double.
    ASSERT_EQ(problems.size(), 8u);
    EXPECT_EQ(problems[0], "line 3 is not a sound and its length");
}
}  // namespace
}  // namespace eng
