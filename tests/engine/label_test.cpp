// Labels: size from the font's real metrics, text changes, missing fonts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DrawList.h"
#include "engine/core/Texture.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Assets.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Debian's fonts-liberation (listed in scripts/packages.txt).
const char* kSystemFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
}  // namespace

// An assets folder holding "fonts/sans.ttf".
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSystemFont)) GTEST_SKIP() << "font package not installed: " << kSystemFont;
        dir = fs::temp_directory_path() / ("label_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "fonts");
        fs::copy_file(kSystemFont, dir / "fonts" / "sans.ttf", fs::copy_options::overwrite_existing);
        Assets::setRoot(dir.string());
        runner.clearLog();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    HeadlessRunner runner;
    fs::path dir;
};

TEST_F(LabelTest, ContentSizeIsTheRenderedTextExtent) {
    Label* shortText = Label::create("Hi", "fonts/sans.ttf", 40);
    Label* longText = Label::create("Hi there, Loading...", "fonts/sans.ttf", 40);
    Label* bigText = Label::create("Hi", "fonts/sans.ttf", 80);
    ASSERT_NE(shortText, nullptr);
    Size s = shortText->getContentSize(), l = longText->getContentSize(), b = bigText->getContentSize();
    EXPECT_GT(s.width, 0);
    EXPECT_GT(l.width, 2 * s.width);
    EXPECT_EQ(l.height, s.height);  // one line of one font: one line height
    // A 40 pt line is about 40 to 50 points high in this face; twice the size, about twice as big.
    EXPECT_GT(s.height, 35);
    EXPECT_LT(s.height, 60);
    EXPECT_NEAR(b.width / s.width, 2.0, 0.25);
    EXPECT_EQ(shortText->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_STREQ(shortText->className(), "Label");
    EXPECT_EQ(shortText->describeContent(), "Hi");
    EXPECT_TRUE(runner.logLines().empty());
}

TEST_F(LabelTest, SetStringReRendersIntoTheSameTexture) {
    Label* label = Label::create("0%", "fonts/sans.ttf", 40);
    const Texture* tex = label->getTexture();
    ASSERT_NE(tex, nullptr);
    uint64_t version = tex->version();
    float narrow = label->getContentSize().width;

    label->setString("100%");
    EXPECT_EQ(label->getString(), "100%");
    EXPECT_GT(label->getContentSize().width, narrow);
    EXPECT_EQ(label->getTexture(), tex);
    EXPECT_GT(tex->version(), version);
    EXPECT_EQ(tex->width(), int(label->getContentSize().width));

    // The glyphs are in the text colour, with coverage in alpha.
    label->setTextColor({255, 0, 0});
    bool sawRedInk = false;
    const auto& px = tex->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (px[i + 3] == 255) sawRedInk = px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 0;
    EXPECT_TRUE(sawRedInk);

    DrawList list;
    label->draw(list, Affine::identity());
    EXPECT_EQ(list.commands().size(), 1u);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneLogLine) {
    Label* label = Label::create("Loading...", "fonts/missing.ttf", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getString(), "Loading...");
    label->setString("still nothing");
    ASSERT_EQ(runner.logLines().size(), 1u);
    EXPECT_NE(runner.logLines()[0].find("fonts/missing.ttf"), std::string::npos);
    DrawList list;
    label->draw(list, Affine::identity());
    EXPECT_TRUE(list.commands().empty());
}

// A title screen makes its labels again at every visit: the broken font is said once, not each time.
TEST_F(LabelTest, AFontThatFailsIsLoggedOncePerFile) {
    std::ofstream(dir / "fonts" / "broken.ttf", std::ios::binary) << "not a font at all";
    for (const char* file : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        SCOPED_TRACE(file);
        runner.clearLog();
        for (int size : {20, 40, 20}) {
            Label* label = Label::create("Play", file, float(size));
            EXPECT_EQ(label->getContentSize(), Size(0, 0));
        }
        ASSERT_EQ(runner.logLines().size(), 1u);
        EXPECT_EQ(runner.logLines()[0].rfind(std::string("engine: cannot load font \"") + file + "\": ", 0), 0u)
            << runner.logLines()[0];
    }
}

TEST_F(LabelTest, AnOutlineRimsEveryGlyphInItsColourAndGrowsTheBox) {
    Label* plain = Label::create("Tap", "fonts/sans.ttf", 50);
    Label* rimmed = Label::create("Tap", "fonts/sans.ttf", 50);
    plain->setTextColor({255, 255, 0});
    rimmed->setTextColor({255, 255, 0});
    rimmed->setOutline({120, 60, 0}, 4);
    EXPECT_EQ(rimmed->getOutlineWidth(), 4);
    EXPECT_FLOAT_EQ(rimmed->getContentSize().width, plain->getContentSize().width + 8);
    EXPECT_FLOAT_EQ(rimmed->getContentSize().height, plain->getContentSize().height + 8);
    // Pixels of the rimmed text: the fill colour inside the glyphs, the rim's colour round them.
    const Texture* t = rimmed->getTexture();
    ASSERT_NE(t, nullptr);
    size_t fill = 0, rim = 0;
    for (size_t i = 0; i + 3 < t->pixels().size(); i += 4) {
        const uint8_t* p = &t->pixels()[i];
        if (p[3] < 250) continue;
        fill += p[0] == 255 && p[1] == 255 && p[2] == 0;
        rim += p[0] == 120 && p[1] == 60 && p[2] == 0;
    }
    EXPECT_GT(fill, 100u);
    EXPECT_GT(rim, 100u);
    // Taken away again: the plain text.
    rimmed->setOutline({120, 60, 0}, 0);
    EXPECT_EQ(rimmed->getContentSize(), plain->getContentSize());
    EXPECT_TRUE(runner.logLines().empty());
}

// A damaged font (or a huge size) can ask for a text image of gigabytes: it is held to the limits
// images have, before anything is rendered.
TEST_F(LabelTest, TextBeyondTheImageLimitsIsNotRenderedAndSaidOnce) {
    const std::string longText(40, 'W');
    struct Case {
        float points;
        bool drawn;
    };
    for (const Case& c : {Case{40, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.points);
        runner.clearLog();
        Label* a = Label::create(longText, "fonts/sans.ttf", c.points);
        Label* b = Label::create(longText, "fonts/sans.ttf", c.points);
        EXPECT_EQ(a->getTexture() != nullptr, c.drawn);
        EXPECT_EQ(b->getTexture() != nullptr, c.drawn);
        if (c.drawn) {
            EXPECT_TRUE(runner.logLines().empty());
            continue;
        }
        ASSERT_EQ(runner.logLines().size(), 1u);
        EXPECT_EQ(runner.logLines()[0].rfind("engine: text in font \"fonts/sans.ttf\" not drawn: ", 0), 0u)
            << runner.logLines()[0];
        EXPECT_NE(runner.logLines()[0].find("is larger than 8192x8192"), std::string::npos) << runner.logLines()[0];
    }
}
