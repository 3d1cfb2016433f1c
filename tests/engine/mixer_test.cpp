// The mixer's table: opened from the library when sound first needs it, and refused whole, with the
// reason, when the library or one of its functions is missing.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"

using eng::Mixer;

TEST(Mixer, OpensFromTheInstalledLibraryWithEveryFunction) {
    std::string why;
    const Mixer* m = eng::mixer(&why);
    ASSERT_NE(m, nullptr) << why;
#define CARE_EXPECT_LOADED(name) EXPECT_NE(m->name, nullptr) << #name;
    CARE_MIXER_FUNCTIONS(CARE_EXPECT_LOADED)
#undef CARE_EXPECT_LOADED
    EXPECT_EQ(eng::mixer(), m);  // once per process
}

TEST(Mixer, RefusesAMissingLibraryOrOneWithoutTheFunctions) {
    struct Case {
        const char* library;
        const char* saying;
    };
    const Case cases[] = {
        {"libno-such-mixer.so.0", "libno-such-mixer.so.0 not loaded"},
        {"libm.so.6", "lacks Mix_Init"},
    };
    for (const Case& c : cases) {
        Mixer m;
        std::string why;
        EXPECT_FALSE(eng::loadMixer(c.library, m, why)) << c.library;
        EXPECT_NE(why.find(c.saying), std::string::npos) << why;
        EXPECT_EQ(m.OpenAudio, nullptr) << "a refused table is left as it was";
    }
}
