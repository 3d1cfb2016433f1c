// The JNI backend against a real JVM and a Java test class that has every method of the bridge.
#include <jni.h>

#include <string>
#include <thread>

#include "game/ad/Kalvendrix.h"
#include "tests/jni/JvmHarness.h"

namespace {

using jvmtest::JvmAdTest;

// Drives Kalvendrix calls through a fresh JniAdBackend into a recording Java class and checks both
// ends. A test first sets the Java answers with script() or throwFrom(), then makes the calls,
// then compares the text from takeCalls() and the bridge's lines in logs. The Java state is static
// and outlives a test, so SetUp resets it; the backend and the log list are new each time. Taking
// the calls also empties the record, so a second take shows just what came after the first.
class FullClassTest : public JvmAdTest {
protected:
    void SetUp() override {
        JvmAdTest::SetUp();
        jvmtest::reset();
    }
};

TEST_F(FullClassTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
    // Java answers in text: the bridge has to turn "50" into a number and YES or NO into a bool.
    jvmtest::script("bannerHeight", "50");
    jvmtest::script("isAlertLoaded", "YES");
    jvmtest::script("isIconLoaded", "NO");
    Kalvendrix::setFrameSize(1080, 1920);

    Kalvendrix::showBannerAdsTop();
    Kalvendrix::showBannerAdsBottom();
    Kalvendrix::hideBannerAds();
    EXPECT_EQ(Kalvendrix::getBannerHeight(), 50);
    Kalvendrix::showRectangleBanner(1);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // It must pass through jint unchanged.
    Kalvendrix::showRectangleBanner(-2147483647 - 1);
    Kalvendrix::hideRectangleBanner();
    Kalvendrix::showInterstitialAds();
    Kalvendrix::showMoreApps();
    Kalvendrix::ShowAlertAD();
    Kalvendrix::ShowIconAD();
    EXPECT_TRUE(Kalvendrix::isAlertADLoaded());
    EXPECT_FALSE(Kalvendrix::isIconADLoaded());
    // 1080 x 1920 frame: x by 1.40625, y by 1.875, each truncated.
    Kalvendrix::showIconAd(100, 900, 30, 30);
    Kalvendrix::hideIconAd();
    EXPECT_NO_PENDING_EXCEPTION();

    // The icon is given by its centre with y upward in a 768 x 1024 design, and Java gets the top
    // left corner. x: (100 - 15) * 1.40625 = 119.5, so 119; y: (1024 - 900 - 15) * 1.875 = 204.4,
    // so 204. Hiding sends a zero-size icon at the bottom edge, y = 1920.
    EXPECT_EQ(jvmtest::takeCalls(),
              "bannerAdTop\nbannerAdBottom\nhideBanner\nbannerHeight\n"
              "showRectangleBanner 1\nshowRectangleBanner -2147483648\nrectangleBannerHide\n"
              "interstitialAd\nmoreApps\nShowAlertAD\nIconAdShow\nisAlertLoaded\nisIconLoaded\n"
              "showIconAd 119 204 42 56\nshowIconAd 0 1920 0 0");
    // front() is evaluated just when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(FullClassTest, BannerHeightTextsFromJavaAreReadStrictly) {
    struct Case {
        const char* text;  // nullptr: Java returns null
        int height;
    };
    // A height counts if the whole text is digits and fits an int. Signs, blanks, letters and too
    // large numbers give 0.
    const Case cases[] = {{"", 0},           {"abc", 0}, {"-5", 0},  {"99999999999", 0}, {" 12", 0},
                          {"12", 12},        {"0", 0},   {nullptr, 0}, {"12 ", 0},      {"2147483647", 2147483647},
                          {"\xc3\xa9", 0}};
    int garbled = 0;
    for (const Case& c : cases) {
        jvmtest::script("bannerHeight", c.text);
        EXPECT_EQ(Kalvendrix::getBannerHeight(), c.height) << (c.text ? c.text : "null");
        EXPECT_EQ(Kalvendrix::getBannerHeight(), c.height) << "asked again";
        EXPECT_NO_PENDING_EXCEPTION();
        // Null, "" and "0" give 0 without a log line. The other six zero cases are garbled, and
        // asking twice must still leave one line for each.
        if (c.text && *c.text && c.height == 0 && std::string(c.text) != "0") ++garbled;
    }
    // Each garbled text once, from the reading; the Java call itself never failed.
    EXPECT_EQ(static_cast<int>(logs.size()), garbled);
    for (const std::string& line : logs) EXPECT_NE(line.find("banner height \""), std::string::npos) << line;
}

TEST_F(FullClassTest, AThrowingMethodIsClearedLoggedOnceAndDoesNothing) {
    for (const char* m : {"bannerAdTop", "bannerHeight", "isAlertLoaded", "showIconAd"}) jvmtest::throwFrom(m);
    // Usable answers are set as well, so the 0 and false below can come from the exception alone.
    jvmtest::script("bannerHeight", "80");
    jvmtest::script("isAlertLoaded", "YES");
    for (int round = 0; round < 3; ++round) {
        Kalvendrix::showBannerAdsTop();
        EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);
        EXPECT_FALSE(Kalvendrix::isAlertADLoaded());
        Kalvendrix::showIconAd(1, 2, 3, 4);
        Kalvendrix::hideIconAd();
        EXPECT_NO_PENDING_EXCEPTION();
    }
    // Three rounds of five calls make 15 throws but four lines.
    ASSERT_EQ(logs.size(), 4u);  // showIconAd and hideIconAd share one Java method
    for (const std::string& line : logs) {
        EXPECT_NE(line.find("threw \"java.lang.IllegalStateException: "), std::string::npos) << line;
        EXPECT_NE(line.find("fails on purpose"), std::string::npos) << line;
    }
    // Lines stand in the order of first failure, so the second is bannerHeight. rfind with
    // position 0 tests for a prefix.
    EXPECT_EQ(logs[1].rfind("bannerHeight ()Ljava/lang/String;", 0), 0u) << logs[1];

    // The Java side was reached every time, and the rest of the class still works.
    const std::string reached = jvmtest::takeCalls();
    // showIconAd(1, 2, 3, 4) gives x = 1 - 1.5 = -0.5, truncated to 0, and y = 1024 - 2 - 2 =
    // 1020.
    EXPECT_EQ(reached.rfind("bannerAdTop\nbannerHeight\nisAlertLoaded\nshowIconAd 0 1020 3 4\nshowIconAd 0 1024 0 0\n"
                            "bannerAdTop", 0), 0u) << reached;
    Kalvendrix::hideBannerAds();
    EXPECT_EQ(jvmtest::takeCalls(), "hideBanner");
}

TEST_F(FullClassTest, LoadedQueriesAreTrueOnlyForExactYes) {
    const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", false}, {"YES ", false}, {"", false},
                                                 {nullptr, false}};
    for (auto [text, loaded] : cases) {
        jvmtest::script("isAlertLoaded", text);
        jvmtest::script("isIconLoaded", text);
        EXPECT_EQ(Kalvendrix::isAlertADLoaded(), loaded) << (text ? text : "null");
        EXPECT_EQ(Kalvendrix::isIconADLoaded(), loaded) << (text ? text : "null");
    }
    // Unlike a garbled height, an answer other than YES is simply false and is not logged.
    EXPECT_TRUE(logs.empty());
}

TEST_F(FullClassTest, AThreadOutsideTheVmIsAttachedForItsCallsAndDetachedWhenItEnds) {
    jvmtest::script("bannerHeight", "33");
    int height = -1;
    bool attachedDuringCall = false;
    std::thread worker([&] {
        Kalvendrix::showRectangleBanner(7);
        height = Kalvendrix::getBannerHeight();
        void* env = nullptr;
        // GetEnv succeeds just for an attached thread. The bridge calls have returned by now, so
        // the attachment lasts beyond a single call.
        attachedDuringCall = jvmtest::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
    });
    // The join comes before the checks: it makes the worker's plain variables readable here and
    // lets the detach at thread end finish.
    worker.join();
    EXPECT_EQ(height, 33);
    EXPECT_TRUE(attachedDuringCall);
    EXPECT_EQ(jvmtest::takeCalls(), "showRectangleBanner 7\nbannerHeight");
    EXPECT_EQ(jvmtest::lastThread(), "care-native");
    EXPECT_FALSE(jvmtest::threadAlive("care-native"));

    // The main thread was attached already: it is used as it is.
    Kalvendrix::hideBannerAds();
    EXPECT_EQ(jvmtest::lastThread(), "main");
    EXPECT_TRUE(logs.empty());
}

TEST_F(FullClassTest, WithoutARegisteredVmEveryOperationDoesNothingAndLogsOncePerMethod) {
    JniAdBackend::setJavaVM(nullptr);
    for (int round = 0; round < 2; ++round)
        for (const auto& op : jvmtest::everyOperation()) op.call();
    JniAdBackend::setJavaVM(jvmtest::vm());
    EXPECT_EQ(jvmtest::takeCalls(), "");
    // Two rounds make 28 calls, and the second round adds no line.
    EXPECT_EQ(logs.size(), 13u);  // 13 Java methods for 14 operations
    for (const std::string& line : logs) EXPECT_NE(line.find("no Java VM registered"), std::string::npos) << line;
}

}  // namespace
