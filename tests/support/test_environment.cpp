// Every test process runs without a display or a sound device: SDL's offscreen video (EGL on Mesa)
// and dummy audio, unless the caller chose otherwise.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
} g_testEnvironment;
}  // namespace
