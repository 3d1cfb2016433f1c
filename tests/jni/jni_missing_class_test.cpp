// The JNI backend in a JVM whose class path has no ad class at all.
#include <string>

#include "game/ad/Kalvendrix.h"
#include "tests/jni/JvmHarness.h"

namespace {

using MissingClassTest = jvmtest::JvmAdTest;

TEST_F(MissingClassTest, EveryOperationDoesNothingAnswersNothingAndLogsOncePerMethod) {
    for (int round = 0; round < 3; ++round) {
        for (const auto& op : jvmtest::everyOperation()) {
            op.call();
            EXPECT_NO_PENDING_EXCEPTION() << op.name;
        }
        EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);
        EXPECT_FALSE(Kalvendrix::isAlertADLoaded());
        EXPECT_FALSE(Kalvendrix::isIconADLoaded());
    }
    EXPECT_EQ(logs.size(), 13u);  // 13 Java methods for 14 operations
    for (const std::string& line : logs) {
        EXPECT_NE(line.find("class com/kalvendrix/sdk/KalvendrixTamsolin not found: \"java.lang.NoClassDefFoundError"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find("the call does nothing"), std::string::npos) << line;
    }
}

}  // namespace
