// SDL's CPU feature table is filled without a lock on first use. When the image workers asked for it
// while the game thread started audio, SDL chose no sample converters and every sound of the run
// failed to load ("No conversion from source format to float available"), about one window start in
// thirty. Each child process here races the two once, as a start does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> someImages() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(CARE_ASSETS_DIR))
        if (e.path().extension() == ".png" && names.size() < 32) names.push_back(e.path().filename().string());
    return names;
}

// 0 when the audio set-up, started as the workers begin, can still convert samples.
[[noreturn]] void raceOnce(const std::vector<std::string>& images) {
    Assets::setRoot(CARE_ASSETS_DIR);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TextureCache::instance().prefetch(images);
    bool converts = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioCVT cvt;
        converts = SDL_BuildAudioCVT(&cvt, AUDIO_U8, 1, 8000, AUDIO_S16SYS, 2, 44100) >= 0;
    }
    _exit(converts ? 0 : 1);
}

TEST(SdlThreads, AudioStartedWhileImagesDecodeCanConvertSamples) {
    const auto images = someImages();
    ASSERT_GE(images.size(), 8u);
    constexpr int kStarts = 240, kAtOnce = 8;
    int failed = 0;
    for (int started = 0; started < kStarts; started += kAtOnce) {
        std::vector<pid_t> children;
        for (int i = 0; i < kAtOnce; ++i) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) raceOnce(images);
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    }
    EXPECT_EQ(failed, 0) << "of " << kStarts << " starts";
}

}  // namespace
}  // namespace eng
