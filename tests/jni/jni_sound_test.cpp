// The Android player (DeviceAudioPlayer over JniSoundDevice) against a real JVM running the shipped
// sound classes with a recording output in place of SoundPool and MediaPlayer: every call sequence
// answered as by the desktop's recorder, what reaches Java, many threads, the glue's focus hook,
// and the level 1 walkthrough giving the desktop's sound trace.
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/Script.h"
#include "engine/audio/DeviceAudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/audio/SoundLength.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/Game_Session.h"
#include "game/audio/JniSoundDevice.h"
#include "tests/engine/AudioScenarios.h"
#include "tests/jni/JvmHarness.h"

// Compares the Android sound path with the desktop recorder in what the player answers and in what
// the Java output was told to do. output() is the way to the Java recording class; freshOutput()
// installs a new recorder and then gives it the file lengths, which has to happen before a player
// uses them. The JniSoundTest cases run a player on a clock moved by hand and split the log into
// bridge and engine lines. The last test plays a whole level twice through Walk(), without and
// with the Android player, and compares the traces and the Java calls.
extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(JNIEnv*, jclass, jboolean);

namespace {
namespace fs = std::filesystem;

constexpr char kOutputClass[] = "com/kalvendrix/sound/RecordingOutput";

// Runs a static control method of the recording output; `call` makes the call.
template <typename F>
auto output(const char* method, const char* signature, F&& call) {
    JNIEnv* e = jvmtest::env();
    jclass cls = e->FindClass(kOutputClass);
    jmethodID id = cls ? e->GetStaticMethodID(cls, method, signature) : nullptr;
    // The id is null for a missing class and for a missing method, so one check reports both. The
    // lambda still runs and has to test the id.
    if (!id) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "no control method " << method;
    }
    auto result = call(e, cls, id);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        ADD_FAILURE() << method << " threw";
    }
    if (cls) e->DeleteLocalRef(cls);
    return result;
}

void installRecordingOutput() {
    // The comma expression gives the void call the value 0, because output() stores and returns a
    // result.
    output("installNew", "()V", [](JNIEnv* e, jclass c, jmethodID m) { return m ? (e->CallStaticVoidMethod(c, m), 0) : 0; });
}

void setLength(const std::string& file, int millis);

// A new recording output in GameSound that knows the sequences' files.
void freshOutput() {
    // The install comes first: lengths belong to the recorder in place when they are set. lround
    // keeps a product just below a whole number from losing a millisecond.
    installRecordingOutput();
    for (const auto& [file, seconds] : audiotest::knownSounds()) setLength(file, int(std::lround(seconds * 1000)));
}

void setLength(const std::string& file, int millis) {
    output("length", "(Ljava/lang/String;I)V", [&](JNIEnv* e, jclass c, jmethodID m) {
        jstring s = e->NewStringUTF(file.c_str());
        if (m) e->CallStaticVoidMethod(c, m, s, jint(millis));
        e->DeleteLocalRef(s);
        return 0;
    });
}

// While held, a load is recorded but does not complete until finishLoads().
void holdLoads(bool hold) {
    output("hold", "(Z)V", [&](JNIEnv* e, jclass c, jmethodID m) { return m ? (e->CallStaticVoidMethod(c, m, jboolean(hold)), 0) : 0; });
}

void finishLoads() {
    output("finish", "()V", [](JNIEnv* e, jclass c, jmethodID m) { return m ? (e->CallStaticVoidMethod(c, m), 0) : 0; });
}

// Returns the lines recorded since the last take, so a test can check its steps one after another.
std::string takeCalls() {
    return output("calls", "()Ljava/lang/String;", [](JNIEnv* e, jclass c, jmethodID m) {
        if (!m) return std::string();
        auto s = static_cast<jstring>(e->CallStaticObjectMethod(c, m));
        const char* chars = s ? e->GetStringUTFChars(s, nullptr) : nullptr;
        std::string text = chars ? chars : "";
        if (chars) e->ReleaseStringUTFChars(s, chars);
        if (s) e->DeleteLocalRef(s);
        return text;
    });
}

// Empty lines are dropped, so no calls at all gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

class JniSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        jnisupport::setJavaVM(jvmtest::vm());
        freshOutput();
        oldRoot_ = eng::Assets::root();
        // With no asset to measure, the lengths must come from the Java recorder.
        eng::Assets::setRoot("/nonexistent-care-assets");  // none of the sequences' files is an asset
        // A bridge line fails the test in TearDown, while engine lines are left for the tests to
        // examine. The lambda holds this fixture, so TearDown puts the old sink back.
        oldSink_ = eng::setLogSink([this](const std::string& tag, const std::string& line) {
            (tag == JniSoundDevice::kLogTag ? bridgeLog : engineLog).push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        eng::Assets::setRoot(oldRoot_);
        // Drops a player that JNI_OnLoad installed, so that it does not stay for the next test.
        eng::Audio::resetForTests();
        EXPECT_NO_PENDING_EXCEPTION();
        EXPECT_TRUE(bridgeLog.empty()) << bridgeLog.front();
    }
    // The player owns the device but reads the fixture's t_ through this, so it must not outlive
    // the fixture. Its time stands still until a test changes t_.
    std::unique_ptr<eng::DeviceAudioPlayer> Player() {
        return std::make_unique<eng::DeviceAudioPlayer>(std::make_unique<JniSoundDevice>(), [this] { return t_; });
    }

    double t_ = 0.0;
    std::vector<std::string> bridgeLog;  // JNI failures: none expected
    std::vector<std::string> engineLog;
    std::string oldRoot_;
    eng::LogSink oldSink_;
};

TEST_F(JniSoundTest, EveryCallSequenceIsAnsweredAsByTheDesktopRecorder) {
    for (const audiotest::Scenario& s : audiotest::scenarios()) {
        SCOPED_TRACE(s.name);
        engineLog.clear();
        // The desktop runs first to give the expected answers. The exchange then empties the log,
        // so the later count holds the Android player's lines alone.
        std::string expected = audiotest::runOnDesktop(s, t_);
        const size_t desktopLogs = std::exchange(engineLog, {}).size();

        // A new recorder for each sequence, installed before the player, so nothing loaded or
        // playing carries over.
        freshOutput();
        auto android = Player();
        EXPECT_EQ(audiotest::runOn(s, *android, t_), expected);
        // The number of log lines has to agree, not their wording.
        EXPECT_EQ(engineLog.size(), desktopLogs) << (engineLog.empty() ? "" : engineLog.front());
        EXPECT_NO_PENDING_EXCEPTION();
    }
}

TEST_F(JniSoundTest, TheJavaOutputGetsStreamsPausesStopsAndTheTrack) {
    auto p = Player();
    // The last two arguments, 0.5 and 0.8, reach Java as left 0.40 and right 0.80: the full 0.8 on
    // the right, half of it on the left.
    unsigned once = p->playEffect("short.wav", false, 1.0f, 0.5f, 0.8f);
    unsigned hum = p->playEffect("hum.mp3", true);
    p->pauseAllEffects();
    p->resumeAllEffects();
    // Past the end of short.wav, so stopping it sends nothing to Java. hum.mp3 loops and is still
    // running, so its stop is sent.
    t_ = 1.5;
    p->stopEffect(once);  // run out: its stream is left alone
    p->stopEffect(hum);
    p->playBackgroundMusic("tune.mp3", false);
    p->setBackgroundMusicVolume(0.5f);
    p->pauseBackgroundMusic();
    p->resumeBackgroundMusic();
    // Ending stops the music first, then unloads both samples, then releases.
    p->end();
    EXPECT_EQ(lines(takeCalls()), (std::vector<std::string>{
                                      "load short.wav -> sample 1",
                                      "play short.wav left=0.40 right=0.80 rate=1.00 -> stream 1",
                                      "load hum.mp3 -> sample 2",
                                      "play hum.mp3 loop left=1.00 right=1.00 rate=1.00 -> stream 2",
                                      "pause stream 1",
                                      "pause stream 2",
                                      "resume stream 1",
                                      "resume stream 2",
                                      "stop hum.mp3 stream 2",
                                      "music open tune.mp3",
                                      "music start",
                                      "music volume 0.50",
                                      "music pause",
                                      "music start",
                                      "music stop",
                                      "unload short.wav",
                                      "unload hum.mp3",
                                      "release",
                                      "release",
                                  }));
}

TEST_F(JniSoundTest, APlayAskedWhileTheSampleLoadsStartsWhenItIsReady) {
    // Set before the first play, or the load would finish at once.
    holdLoads(true);
    auto p = Player();
    unsigned a = p->playEffect("long.wav");
    unsigned b = p->playEffect("long.wav");
    // The play counts as running although Java has no stream for it yet.
    EXPECT_TRUE(p->isEffectPlaying(a));
    // Stopped while its sample loads, b never reaches Java: after finishLoads() there is one play
    // line, for a. The two plays also share one load.
    p->stopEffect(b);
    EXPECT_EQ(lines(takeCalls()), std::vector<std::string>{"load long.wav -> sample 1"});
    finishLoads();
    EXPECT_EQ(lines(takeCalls()),
              std::vector<std::string>{"play long.wav left=1.00 right=1.00 rate=1.00 -> stream 1"});
}

TEST_F(JniSoundTest, WithNoOutputInstalledEveryFileIsMissingOnce) {
    jvmtest::env()->ExceptionClear();
    JNIEnv* e = jvmtest::env();
    jclass cls = e->FindClass(JniSoundDevice::kJavaClass);
    jmethodID shutdown = e->GetStaticMethodID(cls, "shutdown", "()V");
    // Removes the recorder that SetUp installed, before the player is made. The next test's SetUp
    // installs another.
    e->CallStaticVoidMethod(cls, shutdown);
    e->DeleteLocalRef(cls);
    auto p = Player();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->playEffect("short.wav"), eng::kNoEffect);
        p->playBackgroundMusic("tune.mp3", true);
        EXPECT_FALSE(p->isBackgroundMusicPlaying());
    }
    // Three rounds ask for two files, six failures in all, but each file is logged once.
    ASSERT_EQ(engineLog.size(), 2u);
    EXPECT_EQ(engineLog[0], "engine: cannot load sound \"short.wav\": no sound output installed");
    EXPECT_EQ(engineLog[1], "engine: cannot load sound \"tune.mp3\": no sound output installed");
}

TEST_F(JniSoundTest, ManyThreadsEachWithTheirOwnEnvGetDistinctIds) {
    auto p = Player();
    constexpr int kThreads = 8;
    constexpr int kPlays = 150;
    // Sized before the threads start: each thread appends to its own inner vector and the outer
    // one never moves, so no lock is needed.
    std::vector<std::vector<unsigned>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPlays; ++i) {
                // Odd rounds play short.wav once; even rounds play hum.mp3, looped when i is a
                // multiple of 4. Stops and pauses are mixed in so that the calls overlap.
                unsigned id = p->playEffect(i % 2 ? "short.wav" : "hum.mp3", i % 4 == 0);
                got[static_cast<size_t>(t)].push_back(id);
                if (i % 3 == 0) p->stopEffect(id);
                if (i % 40 == 0) p->pauseAllEffects(), p->resumeAllEffects();
                if (t == 0 && i % 50 == 0) p->playBackgroundMusic("tune.mp3", true);
            }
        });
    }
    for (auto& th : threads) th.join();
    std::set<unsigned> all;
    for (const auto& ids : got) all.insert(ids.begin(), ids.end());
    // A set drops duplicates, so 8 * 150 = 1200 entries mean that no id was given twice.
    EXPECT_EQ(all.size(), size_t(kThreads * kPlays));
    EXPECT_EQ(all.count(eng::kNoEffect), 0u);
    EXPECT_TRUE(p->isBackgroundMusicPlaying());
    // Java saw one stream per play; every thread's env came and went with the thread.
    size_t plays = 0;
    for (const std::string& l : lines(takeCalls())) plays += l.rfind("play ", 0) == 0;
    // Stopped or paused plays count too: each must have reached Java as one stream.
    EXPECT_EQ(plays, size_t(kThreads * kPlays));
    EXPECT_FALSE(output("threadAlive", "(Ljava/lang/String;)Z", [](JNIEnv* e, jclass c, jmethodID m) {
        jstring name = e->NewStringUTF("care-native");
        bool alive = m && e->CallStaticBooleanMethod(c, m, name) == JNI_TRUE;
        e->DeleteLocalRef(name);
        return alive;
    }));
}

TEST_F(JniSoundTest, TheJavaPoolAllowsAsManyStreamsAsThePlayerHasChannels) {
    // A SoundPool with fewer streams would end sounds that the player still counts as playing. The
    // -1 for a failed lookup cannot match the channel count.
    jint javaVoices = output("maxVoices", "()I", [](JNIEnv* e, jclass c, jmethodID m) {
        return m ? e->CallStaticIntMethod(c, m) : jint(-1);
    });
    EXPECT_EQ(javaVoices, eng::kEffectChannels);
}

TEST_F(JniSoundTest, LoadingTheLibraryInstallsTheJavaPlayerAndFocusHoldsTheMusic) {
    EXPECT_EQ(JNI_OnLoad(jvmtest::vm(), nullptr), JNI_VERSION_1_6);
    auto* player = dynamic_cast<eng::DeviceAudioPlayer*>(eng::Audio::player());
    ASSERT_NE(player, nullptr);
    player->playBackgroundMusic("tune.mp3", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    // Called directly as a C++ function, so the class argument may be null here. Losing focus
    // pauses the music and regaining it starts it again, with no call from the game.
    Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(jvmtest::env(), nullptr, JNI_FALSE);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(jvmtest::env(), nullptr, JNI_TRUE);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    std::vector<std::string> calls = lines(takeCalls());
    EXPECT_EQ(calls, (std::vector<std::string>{"music open tune.mp3 loop", "music start", "music pause", "music start"}));
    // A player installed later (the library loaded after a focus loss) starts held.
    Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(jvmtest::env(), nullptr, JNI_FALSE);
    // The second load installs another player, so it is fetched again from eng::Audio and the
    // earlier pointer is not used any more.
    JNI_OnLoad(jvmtest::vm(), nullptr);
    eng::Audio::player()->playBackgroundMusic("tune.mp3", true);
    EXPECT_FALSE(eng::Audio::player()->isBackgroundMusicPlaying());
    // The focus state outlives a player, so it is given back; otherwise later tests would start
    // with their music held.
    Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(jvmtest::env(), nullptr, JNI_TRUE);
}

// ---- the level 1 walkthrough ----

struct WalkRun {
    std::vector<std::string> trace;
    // Counts the frames after which the two players disagreed; the time of the first one is kept
    // as text for the failure message.
    size_t stateMismatches = 0;
    std::string firstMismatch;
};

// Replays the script as the headless program does: the events due at a frame's time, then the frame.
WalkRun Walk(const Script& script, const fs::path& settings, eng::DeviceAudioPlayer* android,
             std::unique_ptr<eng::AudioPlayer> real, eng::HeadlessRunner& runner) {
    WalkRun r;
    Game_Session::Options o;
    o.assetsDir = CARE_ASSETS_DIR;
    o.seed = 1;
    o.settingsPath = settings.string();
    o.clock = [&runner] { return runner.time(); };
    // The session takes ownership. android points to the same player, so it may be used just while
    // the session lives, and both are null in the desktop run.
    o.realAudio = std::move(real);
    Game_Session session(std::move(o));
    // Both players take the lengths the Java side reports, in whole milliseconds.
    for (const auto& entry : fs::directory_iterator(CARE_ASSETS_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.ends_with(".mp3"))
            if (auto s = eng::measureSoundSeconds(name)) session.audio().setLength(name, std::lround(*s * 1000) / 1000.0);
    }
    // Launched after the lengths are set, so the first sounds already have them.
    session.Launch();
    // The script must have at least one event. One second more lets the effects of the last one
    // show.
    const double end = script.events.back().time + 1.0;
    size_t next = 0;
    for (uint64_t frame = 0;; ++frame) {
        // Computed from the frame number, not summed, so rounding errors do not build up.
        const double now = double(frame) * eng::HeadlessRunner::kFrameSeconds;
        bool quit = false;
        // Delivers the events due by now, several in one frame if need be. The small margin keeps
        // an event from slipping a frame when rounding puts its time a hair above the frame's.
        while (next < script.events.size() && script.events[next].time <= now + 1e-9) {
            const Script_Event& e = script.events[next++];
            switch (e.kind) {
                case Script_Event::Kind::Down: runner.touchDown(e.point, e.finger); break;
                case Script_Event::Kind::Move: runner.touchMove(e.point, e.finger); break;
                case Script_Event::Kind::Up: runner.touchUp(e.point, e.finger); break;
                case Script_Event::Kind::Back: runner.back(); break;
                // Quit is noted, not acted on at once: other events due at this frame are still
                // delivered, then the loop ends without another frame.
                case Script_Event::Kind::Quit: quit = true; break;
                default: break;  // screenshots and dumps show nothing of the sound
            }
        }
        if (quit || now >= end - 1e-9) break;
        runner.frames(1);
        if (android) {
            eng::RecordingAudioPlayer& desktop = session.audio();
            // Compared after each frame, so a difference that is gone by the end is still found.
            // The last id also shows whether both players have counted the same plays.
            bool same = android->playingEffects() == desktop.playingEffects() &&
                        android->isBackgroundMusicPlaying() == desktop.isBackgroundMusicPlaying() &&
                        android->lastEffectId() == desktop.lastEffectId();
            // The counter is raised on each mismatch, but the time is stored when it was still 0.
            if (!same && r.stateMismatches++ == 0) r.firstMismatch = std::to_string(runner.time());
        }
    }
    r.trace = session.trace();
    return r;
}

TEST(JniSoundWalkthrough, LevelOneSoundsOnAndroidAsOnTheDesktop) {
    jnisupport::setJavaVM(jvmtest::vm());
    Script script;
    std::string error;
    ASSERT_TRUE(Script::load(std::string(CARE_WALKTHROUGH_DIR) + "/walkthrough_level1.txt", script, error)) << error;
    fs::path settings = fs::temp_directory_path() / ("care-jni-sound-" + std::to_string(::getpid()));

    WalkRun desktop;
    {
        eng::HeadlessRunner runner;
        // Removed before each run, so both start without saved settings.
        fs::remove(settings);
        desktop = Walk(script, settings, nullptr, nullptr, runner);
    }

    installRecordingOutput();
    for (const auto& entry : fs::directory_iterator(CARE_ASSETS_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".mp3")) {
            // The root has to be set before measuring, because the length is looked up by bare
            // file name.
            eng::Assets::setRoot(CARE_ASSETS_DIR);
            if (auto s = eng::measureSoundSeconds(name)) setLength(name, int(std::lround(*s * 1000)));
        }
    }
    WalkRun android;
    {
        eng::HeadlessRunner runner;
        // The player reads the same runner's clock as the session, so both see the same time in a
        // frame.
        fs::remove(settings);
        auto player = std::make_unique<eng::DeviceAudioPlayer>(std::make_unique<JniSoundDevice>(),
                                                               [&runner] { return runner.time(); });
        // Taken before the move below, which leaves player empty.
        eng::DeviceAudioPlayer* raw = player.get();
        android = Walk(script, settings, raw, std::move(player), runner);
    }
    fs::remove(settings);
    EXPECT_NO_PENDING_EXCEPTION();

    ASSERT_FALSE(desktop.trace.empty());
    EXPECT_EQ(android.trace, desktop.trace);
    EXPECT_EQ(android.stateMismatches, 0u) << "first at " << android.firstMismatch;

    // What reached Java: the effects the desktop trace shows as played, in order, and the music.
    std::vector<std::string> expected;
    for (const std::string& l : desktop.trace) {
        auto at = l.find(" sound play \"");
        // A play with id 0 started nothing, so Java is not expected to have seen it.
        if (at != std::string::npos && l.find("\" id=0 ") == std::string::npos) {
            // The search text is 13 characters long with its quote, so this is where the file name
            // starts; it ends at the next quote.
            auto from = at + 13;
            expected.push_back("play " + l.substr(from, l.find('"', from) - from));
        }
        at = l.find(" music play \"");
        if (at != std::string::npos) {
            auto from = at + 13;
            expected.push_back("music open " + l.substr(from, l.find('"', from) - from));
        }
    }
    std::vector<std::string> got;
    for (const std::string& l : lines(takeCalls())) {
        // Cuts off loop, volume and rate: "play hum.mp3 loop left=1.00" becomes "play hum.mp3".
        // File names can contain blanks, so the cut is at a known word, not at the first blank.
        if (l.rfind("play ", 0) == 0) got.push_back(l.substr(0, l.find(l.find(" loop ") != std::string::npos ? " loop " : " left=")));
        // Without " loop" find gives npos and substr keeps the whole line.
        if (l.rfind("music open ", 0) == 0) got.push_back(l.substr(0, l.find(" loop")));
    }
    // Keeps the comparison below from passing on two lists that are empty or nearly so.
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(got, expected);
}

}  // namespace
