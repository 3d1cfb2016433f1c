// JNI glue between the Android activity and the game library. The VM is registered and the sound
// player installed when the library loads; nativeCreate (UI thread) hands over the APK's assets and the files folder. Everything else
// runs on the GLSurfaceView's GL thread, which is the engine's thread: the renderer's callbacks come
// there, and the activity queues touches, back, pause and resume onto it (GLSurfaceView.queueEvent).
#include <jni.h>

#ifdef __ANDROID__
#include <android/asset_manager_jni.h>
#endif

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/DeviceAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidAssetSource.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Settings.h"
#include "engine/render/SurfaceDriver.h"
#include "game/AppEntry.h"
#include "game/GameApplication.h"
#include "game/ad/JniAdBackend.h"
#include "game/ad/JniSupport.h"
#include "game/ad/Kalvendrix.h"
#include "game/audio/JniSoundDevice.h"

namespace {

constexpr char kTag[] = "android";

// The app's private files folder, set by the UI thread before the GL thread starts.
std::mutex gDataDirMutex;
std::string gDataDir;

std::string dataDir() {
    std::lock_guard lock(gDataDirMutex);
    return gDataDir;
}

// Whether the app has the audio output (focus), as the activity last reported it.
std::atomic<bool> gAudioFocus{true};

// The game's images, fonts, sounds and particle files are packed into the APK, which has no paths:
// every loader reads them through the app's AssetManager. Installed once, on the first activity;
// the Java object is held by a global reference that is never dropped, because the native manager
// is only valid while it lives and the game outlives activities.
void installApkAssets(JNIEnv* env, jobject assets) {
#ifdef __ANDROID__
    static jobject held = nullptr;
    if (held) return;
    if (!assets) {
        eng::logLine(kTag, "no asset manager: every image, font and sound will be missing");
        return;
    }
    held = env->NewGlobalRef(assets);
    AAssetManager* manager = held ? AAssetManager_fromJava(env, held) : nullptr;
    if (!manager) {
        if (env->ExceptionCheck()) jnisupport::takeException(env, false);
        if (held) env->DeleteGlobalRef(held);
        held = nullptr;
        eng::logLine(kTag, "asset manager unusable: every image, font and sound will be missing");
        return;
    }
    eng::Assets::setSource(std::make_shared<eng::AndroidAssetSource>(manager));
#else
    // The host link check of this glue has no APK; its assets stay in the folder.
    (void)env;
    (void)assets;
#endif
}

void launchGame() {
    if (std::string dir = dataDir(); !dir.empty()) eng::Settings::instance().open(dir + "/settings.txt");
    care_game_main();
    if (GameApplication* app = GameApplication::instance()) app->applicationDidFinishLaunching();
}

// One per process, GL thread only. It outlives activities: a new activity's surface brings a new
// context, which the driver takes over as after a context loss; the game goes on where it was.
// Never destroyed, so nothing of it runs in static destruction.
eng::SurfaceDriver& driver() {
    static auto* d = new eng::SurfaceDriver(launchGame);
    return *d;
}

// The Java array's values; empty (and a log line) for a null array.
template <class T, class Array, class Get>
std::vector<T> readArray(JNIEnv* env, Array array, Get get) {
    if (!array) return {};
    std::vector<T> values(size_t(env->GetArrayLength(array)));
    if (!values.empty()) (env->*get)(array, 0, jsize(values.size()), values.data());
    if (env->ExceptionCheck()) {
        eng::logLine(kTag, "touch arrays unreadable: " + jnisupport::takeException(env, true));
        return {};
    }
    return values;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniAdBackend::setJavaVM(vm);
    Kalvendrix::setBackend(std::make_shared<JniAdBackend>());
    // Sound through the Java part (SoundPool, MediaPlayer); it reads the files from the APK itself.
    auto player = std::make_unique<eng::DeviceAudioPlayer>(std::make_unique<JniSoundDevice>());
    player->setOutputFocus(gAudioFocus.load());
    eng::Audio::setPlayer(std::move(player));
    return JNI_VERSION_1_6;
}

// UI thread, before the surface view (and so the GL thread, where the game loads) exists.
extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeCreate(JNIEnv* env, jclass,
                                                                                     jstring filesDir,
                                                                                     jobject assets) {
    installApkAssets(env, assets);
    std::string dir;
    if (filesDir) {
        if (auto text = jnisupport::readString(env, filesDir)) dir = *text;
        if (env->ExceptionCheck()) eng::logLine(kTag, "files folder unreadable: " + jnisupport::takeException(env, true));
    }
    if (dir.empty()) eng::logLine(kTag, "no files folder: settings go to the default place");
    std::lock_guard lock(gDataDirMutex);
    gDataDir = dir;
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeSurfaceCreated(JNIEnv*, jclass) {
    driver().surfaceCreated();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                             jint width, jint height) {
    driver().surfaceChanged(width, height);
}

// True once, when the game asks to end: the activity then finishes.
extern "C" JNIEXPORT jboolean JNICALL Java_com_kalvendrix_care_GameActivity_nativeDrawFrame(JNIEnv*, jclass) {
    return driver().drawFrame() ? JNI_TRUE : JNI_FALSE;
}

// One MotionEvent: masked action, action index, and per pointer its id and position in view pixels.
extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeTouch(JNIEnv* env, jclass, jint action,
                                                                                    jint actionIndex, jintArray ids,
                                                                                    jfloatArray xs, jfloatArray ys) {
    auto idv = readArray<jint>(env, ids, &JNIEnv::GetIntArrayRegion);
    auto xv = readArray<jfloat>(env, xs, &JNIEnv::GetFloatArrayRegion);
    auto yv = readArray<jfloat>(env, ys, &JNIEnv::GetFloatArrayRegion);
    if (idv.size() != xv.size() || idv.size() != yv.size()) {
        eng::logf(kTag, "touch arrays of different lengths (%zu, %zu, %zu) ignored", idv.size(), xv.size(), yv.size());
        // A cancel needs no pointers; anything else with them garbled is dropped.
        driver().input().handle(action, -1, nullptr, 0);
        return;
    }
    std::vector<eng::MotionPointer> pointers(idv.size());
    for (size_t i = 0; i < pointers.size(); ++i) pointers[i] = {int(idv[i]), {float(xv[i]), float(yv[i])}};
    driver().input().handle(action, actionIndex, pointers.data(), int(pointers.size()));
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeBack(JNIEnv*, jclass) {
    care_game_on_back();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativePause(JNIEnv*, jclass) {
    // Fingers are cancelled while the game's loop still runs to deliver it.
    driver().pause();
    care_game_on_pause();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeResume(JNIEnv*, jclass) {
    care_game_on_resume();
    driver().resume();
}

// Another app took the audio output (a call, a video) or gave it back: the music waits meanwhile.
extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeAudioFocus(JNIEnv*, jclass,
                                                                                         jboolean held) {
    gAudioFocus.store(held == JNI_TRUE);
    if (auto* player = dynamic_cast<eng::DeviceAudioPlayer*>(eng::Audio::player()))
        player->setOutputFocus(held == JNI_TRUE);
}
