// The ad bridge's own work, without a JVM: forwarding, reading answers, converting icon-ad areas.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ad/Kalvendrix.h"
#include "game/ad/RecordingAdBackend.h"

namespace {

using Query = RecordingAdBackend::Query;

// Puts a recording backend behind the static ad bridge and checks what the bridge forwards, how it
// reads text answers and how it turns design-space areas into frame pixels. Backend, frame size
// and log sink are shared by the whole process, so SetUp installs known ones and TearDown puts
// back the old sink, the default backend and the design size. A test can therefore change the
// frame or the answers without affecting the next. Log lines land in logs, where tests count them
// to see which inputs were reported.
class KalvendrixTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kalvendrix::setBackend(recorder);
        Kalvendrix::setFrameSize(Kalvendrix::kDesignWidth, Kalvendrix::kDesignHeight);
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed.
        oldSink = eng::setLogSink([this](const std::string& tag, const std::string& line) {
            logs.push_back(tag + ": " + line);
        });
    }
    void TearDown() override {
        eng::setLogSink(oldSink);
        Kalvendrix::setBackend(nullptr);
        Kalvendrix::setFrameSize(Kalvendrix::kDesignWidth, Kalvendrix::kDesignHeight);
    }

    std::string lastCall() const { return recorder->calls().empty() ? "" : recorder->calls().back(); }

    std::shared_ptr<RecordingAdBackend> recorder = std::make_shared<RecordingAdBackend>();
    std::vector<std::string> logs;
    eng::LogSink oldSink;
};

TEST_F(KalvendrixTest, EveryOperationIsRecordedByItsNameWithItsArguments) {
    std::vector<std::string> heard;
    // The listener hears each line as the call is made; comparing it with calls() as well shows
    // that both get the same text in the same order.
    recorder->setListener([&](const std::string& line) { heard.push_back(line); });

    Kalvendrix::showBannerAdsTop();
    Kalvendrix::showBannerAdsBottom();
    Kalvendrix::hideBannerAds();
    Kalvendrix::getBannerHeight();
    Kalvendrix::showRectangleBanner(1);
    Kalvendrix::showRectangleBanner(-3);
    Kalvendrix::hideRectangleBanner();
    Kalvendrix::showInterstitialAds();
    Kalvendrix::showMoreApps();
    Kalvendrix::ShowAlertAD();
    Kalvendrix::ShowIconAD();
    Kalvendrix::isAlertADLoaded();
    Kalvendrix::isIconADLoaded();
    Kalvendrix::showIconAd(100, 200, 50, 40);
    Kalvendrix::hideIconAd();

    // The icon ad is given by its centre from the bottom and sent as left and top: 100 - 50/2 = 75
    // and 1024 - 200 - 40/2 = 804. Hiding sends an empty area at the origin, whose top is the full
    // height of 1024.
    const std::vector<std::string> expected = {
        "ad showBannerAdsTop",  "ad showBannerAdsBottom",    "ad hideBannerAds",
        "ad getBannerHeight",   "ad showRectangleBanner 1",  "ad showRectangleBanner -3",
        "ad hideRectangleBanner", "ad showInterstitialAds",  "ad showMoreApps",
        "ad ShowAlertAD",       "ad ShowIconAD",             "ad isAlertADLoaded",
        "ad isIconADLoaded",    "ad showIconAd 75 804 50 40", "ad hideIconAd 0 1024 0 0",
    };
    EXPECT_EQ(recorder->calls(), expected);
    EXPECT_EQ(heard, expected);
}

TEST_F(KalvendrixTest, BannerHeightIsAPlainNonNegativeDecimalInt) {
    struct Case {
        std::optional<std::string> text;
        int height;
    };
    // Only digits that fit an int count: 2147483647 is kept and one more gives 0. The last text
    // has an explicit length of 3 so that its zero byte is part of it; a reader that stopped there
    // would answer 1. Its literal is split because "\02" would be read as one octal escape.
    const Case cases[] = {
        {std::nullopt, 0}, {"", 0},   {"12", 12}, {"0", 0},           {"007", 7},
        {"2147483647", INT_MAX},      {"abc", 0}, {"-5", 0},          {"99999999999", 0},
        {"2147483648", 0},            {" 12", 0}, {"12 ", 0},         {"12\n", 0},
        {"+12", 0},                   {"12px", 0}, {"1.5", 0},        {"0x10", 0},
        {std::string("1\0" "2", 3), 0},
    };
    for (const Case& c : cases) {
        recorder->setAnswer(Query::BannerHeight, c.text);
        EXPECT_EQ(Kalvendrix::getBannerHeight(), c.height) << (c.text ? '"' + *c.text + '"' : "nullopt");
    }
    recorder->setBannerHeight(90);
    EXPECT_EQ(Kalvendrix::getBannerHeight(), 90);
}

TEST_F(KalvendrixTest, AGarbledBannerHeightIsLoggedWhenItAppearsNotOnEveryAsk) {
    recorder->setAnswer(Query::BannerHeight, "garbled\x01\"once\"");
    // Five asks with the same bad text leave one log line, so a caller may ask often without
    // filling the log.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);
    ASSERT_EQ(logs.size(), 1u);
    // Quoted and escaped, so the log line stays one clean line.
    EXPECT_NE(logs[0].find(R"("garbled\x01\"once\"")"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].rfind("Kalvendrix: ", 0), 0u) << logs[0];

    recorder->setBannerHeight(50);
    EXPECT_EQ(Kalvendrix::getBannerHeight(), 50);
    // A good height came in between, so this is a new bad answer: it adds one line for its two
    // asks, and the empty text adds none, which makes two in all.
    recorder->setAnswer(Query::BannerHeight, "-1");
    Kalvendrix::getBannerHeight();
    Kalvendrix::getBannerHeight();
    recorder->setAnswer(Query::BannerHeight, "");  // no banner is not a fault
    Kalvendrix::getBannerHeight();
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(KalvendrixTest, LoadedQueriesAreTrueOnlyForExactYes) {
    const std::optional<std::string> texts[] = {"YES", "yes", "YES ", " YES", "YESS", "NO", "", std::nullopt};
    for (const auto& text : texts) {
        recorder->setAnswer(Query::AlertLoaded, text);
        recorder->setAnswer(Query::IconLoaded, text);
        // The whole text must match, case included; a missing answer counts as no.
        const bool yes = text && *text == "YES";
        EXPECT_EQ(Kalvendrix::isAlertADLoaded(), yes) << text.value_or("nullopt");
        EXPECT_EQ(Kalvendrix::isIconADLoaded(), yes) << text.value_or("nullopt");
    }
    // The two queries read their own answers.
    recorder->setAnswer(Query::AlertLoaded, "YES");
    recorder->setAnswer(Query::IconLoaded, "NO");
    EXPECT_TRUE(Kalvendrix::isAlertADLoaded());
    EXPECT_FALSE(Kalvendrix::isIconADLoaded());
}

TEST_F(KalvendrixTest, IconAdAreaIsConvertedToFramePixelsPerAxis) {
    struct Case {
        float frameW, frameH;
        float x, y, w, h;
        AdPixelRect px;
    };
    // Left is (x - w/2) times the width ratio, top is (1024 - y - h/2) times the height ratio. For
    // the phone frame the ratios are 1.40625 and 1.875: left 85 * 1.40625 = 119.5 gives 119, top
    // 109 * 1.875 = 204.4 gives 204, and the size 42.2 by 56.25 gives 42 by 56. In the two
    // left-edge cases, -0.5 gives 0 and -1 gives -1.
    const Case cases[] = {
        // Design frame: design points are pixels, top counted from the top edge.
        {768, 1024, 384, 512, 100, 200, {334, 412, 100, 200}},
        // Twice the design size on both axes.
        {1536, 2048, 384, 512, 100, 200, {668, 824, 200, 400}},
        // A phone frame, each axis scaled on its own; fractions truncate towards zero.
        {1080, 1920, 100, 900, 30, 30, {119, 204, 42, 56}},
        // Left of the frame's left edge truncates towards zero, not down.
        {768, 1024, 10, 0, 21, 0, {0, 1024, 21, 0}},
        {768, 1024, 10, 0, 22, 0, {-1, 1024, 22, 0}},
        // Above the top edge gives a negative top.
        {768, 1024, 0, 1100, 0, 0, {0, -76, 0, 0}},
    };
    for (const Case& c : cases) {
        Kalvendrix::setFrameSize(c.frameW, c.frameH);
        EXPECT_EQ(Kalvendrix::iconAdPixels(c.x, c.y, c.w, c.h), c.px)
            << c.frameW << "x" << c.frameH << " at " << c.x << "," << c.y << " size " << c.w << "x" << c.h;
    }
    // The calls themselves must use the current frame too: the hidden area's top is now 1920, not
    // 1024.
    Kalvendrix::setFrameSize(1080, 1920);
    Kalvendrix::showIconAd(100, 900, 30, 30);
    EXPECT_EQ(lastCall(), "ad showIconAd 119 204 42 56");
    Kalvendrix::hideIconAd();
    EXPECT_EQ(lastCall(), "ad hideIconAd 0 1920 0 0");
}

TEST_F(KalvendrixTest, IconAdValuesBeyondIntClampAndNaNCountsAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting a float outside the int range is undefined in C++, so the limits must apply
    // before the cast. Since y is counted from the bottom, a huge y gives the smallest top, and
    // minus infinity in the next check gives the largest.
    EXPECT_EQ(Kalvendrix::iconAdPixels(-1e30f, 1e30f, 1e30f, 1e30f), (AdPixelRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
    EXPECT_EQ(Kalvendrix::iconAdPixels(-inf, -inf, inf, 0), (AdPixelRect{INT_MIN, INT_MAX, INT_MAX, 0}));
    EXPECT_EQ(Kalvendrix::iconAdPixels(nan, nan, nan, nan), (AdPixelRect{0, 0, 0, 0}));
    // Just inside the range keeps its value exactly.
    Kalvendrix::setFrameSize(768, 1024);
    // 1e9 is exact as a float and below INT_MAX, so any change here would come from clamping too
    // early.
    EXPECT_EQ(Kalvendrix::iconAdPixels(1e9f, 512, 0, 0).left, 1000000000);
}

TEST_F(KalvendrixTest, AnUnusableFrameSizeIsRefusedAndTheOldOneKept) {
    Kalvendrix::setFrameSize(1080, 1920);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad side is enough to refuse the pair: the good 1080 or 1920 beside it is not taken
    // alone, and each refusal logs one line.
    const float bad[][2] = {{0, 1920}, {1080, -1}, {nan, 1920}, {1080, std::numeric_limits<float>::infinity()}};
    for (const auto& size : bad) Kalvendrix::setFrameSize(size[0], size[1]);
    EXPECT_EQ(Kalvendrix::frameWidth(), 1080);
    EXPECT_EQ(Kalvendrix::frameHeight(), 1920);
    EXPECT_EQ(logs.size(), std::size(bad));
}

TEST_F(KalvendrixTest, TheDefaultBackendDoesNothingAndAnswersNothing) {
    // Null selects the default backend. The fixture still holds the recorder, so its empty call
    // list shows that nothing reached it.
    Kalvendrix::setBackend(nullptr);
    Kalvendrix::showBannerAdsTop();
    Kalvendrix::showIconAd(1, 2, 3, 4);
    Kalvendrix::hideIconAd();
    EXPECT_EQ(Kalvendrix::getBannerHeight(), 0);
    EXPECT_FALSE(Kalvendrix::isAlertADLoaded());
    EXPECT_FALSE(Kalvendrix::isIconADLoaded());
    EXPECT_TRUE(recorder->calls().empty());
    // Having no answer is a normal state for the default backend and is not logged as a bad
    // height.
    EXPECT_TRUE(logs.empty());
}

}  // namespace
