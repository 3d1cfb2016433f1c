// The JNI backend against the Android shell's own ad class (its pure-Java part, as shipped): every
// name and signature the bridge asks for exists, and with no ad network set up nothing happens.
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
