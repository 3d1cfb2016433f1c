// The JNI backend against the Android shell's own ad class (its pure-Java part, as shipped): every
// name and signature the bridge asks for exists, and with no ad network set up nothing happens.
#include "engine/audio/AudioPlayer.h"
#include "game/ad/Kalvendrix.h"
#include "tests/jni/JvmHarness.h"

namespace {

using ShellClassTest = jvmtest::JvmAdTest;

TEST_F(ShellClassTest, TheShippedClassHasEveryMethodAndIsQuietWithoutANetwork) {
    for (const auto& op : jvmtest::everyOperation()) {
        op.call();
        EXPECT_NO_PENDING_EXCEPTION() << op.name;
    }
    EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);
    EXPECT_FALSE(Kalvendrix::isAlertADLoaded());
    EXPECT_FALSE(Kalvendrix::isIconADLoaded());
    EXPECT_TRUE(logs.empty()) << logs.front();
}

}  // namespace

namespace {

// The Android library's load hook (declared by jni.h), called as System.loadLibrary would.
TEST_F(ShellClassTest, LoadingTheLibraryRegistersTheVmAndRoutesTheBridgeToJava) {
    JniAdBackend::setJavaVM(nullptr);
    Kalvendrix::setBackend(nullptr);
    EXPECT_EQ(JNI_OnLoad(jvmtest::vm(), nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(JniAdBackend::javaVM(), jvmtest::vm());
    EXPECT_NE(dynamic_cast<JniAdBackend*>(Kalvendrix::backend().get()), nullptr);
    for (const auto& op : jvmtest::everyOperation()) op.call();
    EXPECT_TRUE(logs.empty()) << logs.front();
    // The load also installed the Java sound player; this class path has no sound classes.
    eng::Audio::resetForTests();
}

}  // namespace
