// JNI glue between the Android activity and the game library: the VM is registered when the
// library loads, and the activity's native methods forward to the platform entry points.
#include <jni.h>

#include <memory>

#include "game/AppEntry.h"
#include "game/ad/JniAdBackend.h"
#include "game/ad/Kalvendrix.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniAdBackend::setJavaVM(vm);
    Kalvendrix::setBackend(std::make_shared<JniAdBackend>());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeStart(JNIEnv*, jclass) {
    care_game_main();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeBack(JNIEnv*, jclass) {
    care_game_on_back();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativePause(JNIEnv*, jclass) {
    care_game_on_pause();
}

extern "C" JNIEXPORT void JNICALL Java_com_kalvendrix_care_GameActivity_nativeResume(JNIEnv*, jclass) {
    care_game_on_resume();
}
