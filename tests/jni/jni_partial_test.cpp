// The JNI backend against a Java class that lacks some methods, has others with the wrong signature
// or not static, and throws from two.
#include <string>

#include "game/ad/Kalvendrix.h"
#include "tests/jni/JvmHarness.h"

namespace {

using PartialClassTest = jvmtest::JvmAdTest;

TEST_F(PartialClassTest, PresentMethodsWorkTheOthersDoNothingAndEachFailureIsLoggedOnce) {
    for (int round = 0; round < 2; ++round) {
        for (const auto& op : jvmtest::everyOperation()) {
            op.call();
            EXPECT_NO_PENDING_EXCEPTION() << op.name;
        }
        EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);  // "()I" is not the method asked for
        EXPECT_TRUE(Kalvendrix::isAlertADLoaded());
        EXPECT_FALSE(Kalvendrix::isIconADLoaded());    // threw an Error
        EXPECT_NO_PENDING_EXCEPTION();
    }
    const std::string once =
        "bannerAdTop\ninterstitialAd\nisAlertLoaded\nisIconLoaded\nshowIconAd 75 804 50 40\nshowIconAd 0 1024 0 0\n"
        "isAlertLoaded\nisIconLoaded";
    EXPECT_EQ(jvmtest::takeCalls(), once + "\n" + once);

    // Missing, wrong signature, not static, throwing: one line each, whatever the number of calls.
    const std::pair<const char*, const char*> expected[] = {
        {"bannerAdBottom ()V", "NoSuchMethodError"},
        {"hideBanner ()V", "NoSuchMethodError"},
        {"bannerHeight ()Ljava/lang/String;", "NoSuchMethodError"},
        {"showRectangleBanner (I)V", "NoSuchMethodError"},
        {"rectangleBannerHide ()V", "NoSuchMethodError"},
        {"interstitialAd ()V", "threw \"java.lang.Exception: no fill\""},
        {"moreApps ()V", "NoSuchMethodError"},
        {"ShowAlertAD ()V", "NoSuchMethodError"},
        {"IconAdShow ()V", "NoSuchMethodError"},
        {"isIconLoaded ()Ljava/lang/String;", "threw \"java.lang.AssertionError: broken\""},
    };
    ASSERT_EQ(logs.size(), std::size(expected));
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].rfind(expected[i].first, 0), 0u) << logs[i];
        EXPECT_NE(logs[i].find(expected[i].second), std::string::npos) << logs[i];
    }
}

TEST_F(PartialClassTest, ANewBackendReportsAfreshWhileTheOldOneStaysQuiet) {
    Kalvendrix::showMoreApps();
    Kalvendrix::showMoreApps();
    Kalvendrix::setBackend(std::make_shared<JniAdBackend>());
    Kalvendrix::showMoreApps();
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_NO_PENDING_EXCEPTION();
}

}  // namespace
