// The kept frame copied onto the framebuffer that shows it: every pixel exactly, nothing blended
// with what the target held.
#include "render/RenderFixture.h"

#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlImageCopy.h"

using namespace eng;

namespace {
class ImageCopyTest : public RenderFixture {};
}  // namespace

TEST_F(ImageCopyTest, CopiesEveryPixelExactlyOverWhatTheTargetHeld) {
    constexpr int w = 300, h = 400;
    // A frame with hard edges, a gradient and see-through paint, drawn into an image.
    auto red = solidTexture("copy-red", 4, 4, {230, 20, 10, 255});
    auto ramp = makeTexture("copy-ramp", 64, 1, [](int x, int) {
        return Rgba{uint8_t(x * 4), 128, uint8_t(255 - x * 4), 255};
    });
    auto glass = solidTexture("copy-glass", 4, 4, {40, 200, 90, 100});
    DrawList list;
    addRect(list, ramp.get(), kFullScreen);
    addRect(list, red.get(), Rect(100, 200, 333, 411));
    addRect(list, glass.get(), Rect(250, 100, 400, 700));
    list.sort();
    GlFramebuffer image, target;
    ASSERT_TRUE(image.ensure(w, h));
    ASSERT_TRUE(target.ensure(w, h));
    image.bind();
    renderer().beginFrame(w, h);
    renderer().draw(list);
    // And a box of half alpha, which a blended copy would mix with the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 10, 50, 40);
    glClearColor(0.8f, 0.6f, 0.2f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Image want = readFramebuffer(w, h);

    target.bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);  // left on by the frame before, as the renderer leaves it
    GlImageCopy copy;
    copy.copy(image.colorTexture(), image.framebuffer(), target.framebuffer(), w, h);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), target.framebuffer());
    Image got = readFramebuffer(w, h);
    ASSERT_EQ(got.rgba.size(), want.rgba.size());
    EXPECT_TRUE(got.rgba == want.rgba);
    EXPECT_TRUE(log.empty());

    // Again into a target of its own: the program is kept, and the result the same.
    glClear(GL_COLOR_BUFFER_BIT);
    copy.copy(image.colorTexture(), image.framebuffer(), target.framebuffer(), w, h);
    EXPECT_TRUE(readFramebuffer(w, h).rgba == want.rgba);
    context().bindTarget();
}
