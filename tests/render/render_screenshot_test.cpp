// Reading frames back, PNG screenshots and the hit-box overlay.
#include <SDL_image.h>

#include <filesystem>

#include "render/RenderFixture.h"

using namespace eng;

namespace {
class ScreenshotTest : public RenderFixture {
protected:
    std::filesystem::path tempFile(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / ("care_render_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        dirs_.push_back(dir);
        return dir / name;
    }
    void TearDown() override {
        for (auto& d : dirs_) std::filesystem::remove_all(d);
        RenderFixture::TearDown();
    }
    Image loadPng(const std::filesystem::path& p) {
        Image img;
        SDL_Surface* s = IMG_Load(p.c_str());
        if (!s) return img;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        img.width = rgba->w;
        img.height = rgba->h;
        img.rgba.resize(size_t(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y) {
            memcpy(&img.rgba[size_t(y) * img.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   size_t(img.width) * 4);
        }
        SDL_FreeSurface(rgba);
        return img;
    }
    std::vector<std::filesystem::path> dirs_;
};
}  // namespace

TEST_F(ScreenshotTest, ReadBackHasTheTopRowFirst) {
    DrawList list;
    addRect(list, nullptr, Rect(0, 1000, 24, 24), {1, 0, 0, 1});  // top-left corner of the design space
    Image img = render(list);
    const uint8_t* top = img.at(5, 5);
    const uint8_t* bottom = img.at(5, 1018);
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(top[3], 255);
}

TEST_F(ScreenshotTest, PngAtTargetSizeOrScaledToDesignSize) {
    ASSERT_TRUE(context().resizeTarget(300, 400));
    DrawList list;
    addRect(list, nullptr, Rect(0, 0, 384, 1024), {0, 1, 0, 1});  // the left half
    Image frame = render(list);

    auto native = tempFile("native.png"), design = tempFile("design.png");
    ASSERT_TRUE(savePng(frame, native.string()));
    ASSERT_TRUE(saveScreenshot(design.string(), 300, 400, true));
    Image a = loadPng(native), b = loadPng(design);
    ASSERT_EQ(a.width, 300);
    ASSERT_EQ(a.height, 400);
    ASSERT_EQ(b.width, 768);
    ASSERT_EQ(b.height, 1024);
    EXPECT_TRUE(rgbNear(at(a, 100, 500), 0, 255, 0));
    EXPECT_TRUE(rgbNear(at(b, 100, 500), 0, 255, 0));
    EXPECT_TRUE(isBlack(at(b, 600, 500)));
}

TEST_F(ScreenshotTest, UnwritablePathOrEmptyPictureIsLogged) {
    Image frame = render(DrawList{});
    EXPECT_FALSE(savePng(frame, "/nonexistent-dir/x/shot.png"));
    EXPECT_FALSE(savePng(Image{}, tempFile("empty.png").string()));
    EXPECT_EQ(logCount("not written"), 2u);
}

TEST_F(ScreenshotTest, HitBoxesAreTwoPixelOutlines) {
    for (auto [w, h] : {std::pair{768, 1024}, {384, 1024}}) {
        ASSERT_TRUE(context().resizeTarget(w, h));
        context().bindTarget();
        renderer().beginFrame(w, h);
        renderer().drawHitBoxes({Rect(100, 100, 200, 100)});
        Image img = readFramebuffer(w, h);
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Pixel columns of the left edge: 2 target pixels wide at any stretch.
        int left = 100 * w / 768;
        auto px = [&](int x, int yFromTop) {
            const uint8_t* p = img.at(x, yFromTop);
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        int midRow = 1024 - 150;
        EXPECT_TRUE(rgbNear(px(left, midRow), 255, 0, 255));
        EXPECT_TRUE(rgbNear(px(left + 1, midRow), 255, 0, 255));
        EXPECT_TRUE(isBlack(px(left + 2, midRow)));
        EXPECT_TRUE(isBlack(px(left - 1, midRow)));
        EXPECT_TRUE(rgbNear(at(img, 200, 100.5f), 255, 0, 255));  // bottom edge
        EXPECT_TRUE(rgbNear(at(img, 200, 199.5f), 255, 0, 255));  // top edge
        EXPECT_TRUE(isBlack(at(img, 200, 150)));                  // inside stays clear
    }
}
