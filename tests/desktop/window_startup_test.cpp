// The window's start-up: environment settings that spare SDL's set-up work the game has no use for, and
// the GL libraries loaded ahead on a thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "desktop/Window_Startup.h"

using window_startup::Gl_Libraries;
using window_startup::Quiet_Settings;

namespace {
// Both lambdas capture `this`, so the object must outlive what lookup() and exists() hand out; the
// case arrays below do, since each call is over within its loop turn.
struct Fake_System {
    std::map<std::string, std::string> env;
    std::set<std::string> files;
    window_startup::Env_Lookup lookup() const {
        return [this](const char* name) {
            auto it = env.find(name);
            // Null means unset, while a variable set to nothing gives a pointer to an empty
            // string; the "set to nothing" case depends on that difference. The pointer leads into
            // the map's own string and holds only while that entry stays unchanged.
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }
    window_startup::File_Exists exists() const {
        return [this](const std::string& path) { return files.count(path) > 0; };
    }
};
}  // namespace

TEST(WindowStartup, QuietSettingsTouchOnlyWhatTheUserLeftUnset) {
    using Settings = std::vector<std::pair<std::string, std::string>>;
    const std::pair<std::string, std::string> compose{"XCOMPOSEFILE", "/dev/null"};
    const std::pair<std::string, std::string> noBus{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};
    struct Case {
        const char* what;
        Fake_System sys;
        Settings expected;
    };
    // The lists are compared in order, so with both settings due the compose file comes before the
    // bus. A bus counts as present in two ways: through its address variable, or as a file in the
    // runtime folder, where /run/user/1000 leads to /run/user/1000/bus.
    const Case cases[] = {
        {"a bare environment", {}, {compose, noBus}},
        {"the user's compose file", {{{"XCOMPOSEFILE", "/home/u/.XCompose"}}, {}}, {noBus}},
        {"set to nothing is still set", {{{"XCOMPOSEFILE", ""}, {"DBUS_SESSION_BUS_ADDRESS", ""}}, {}}, {}},
        {"a session bus", {{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}, {}}, {compose}},
        {"a bus in the runtime folder", {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/bus"}}, {compose}},
        {"a runtime folder without a bus", {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {}}, {compose, noBus}},
    };
    for (const Case& c : cases) EXPECT_EQ(Quiet_Settings(c.sys.lookup(), c.sys.exists()), c.expected) << c.what;
}

TEST(WindowStartup, GlLibrariesNameTheDriverBesideTheGlesLibraryUnlessMesaIsToldWhereToLook) {
    const std::string gles = "/usr/lib/x86_64-linux-gnu/libGLESv2.so.2";
    const std::string driver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
    using List = std::vector<std::string>;
    struct Case {
        const char* what;
        Fake_System sys;
        std::string glesLibrary;
        List expected;
    };
    // The driver's path comes from the GLES library's folder: /usr/lib/x86_64-linux-gnu plus
    // /dri/swrast_dri.so. It is listed only if that file exists, so an empty GLES path drops it
    // even with the driver present. SDL_OPENGL_LIBRARY replaces the first entry alone.
    const Case cases[] = {
        {"the usual install", {{}, {driver}}, gles, {"libGL.so.1", "libGLX_mesa.so.0", driver}},
        {"no driver there", {}, gles, {"libGL.so.1", "libGLX_mesa.so.0"}},
        {"GLES library not found", {{}, {driver}}, "", {"libGL.so.1", "libGLX_mesa.so.0"}},
        {"Mesa's own driver folder", {{{"LIBGL_DRIVERS_PATH", "/opt/mesa/dri"}}, {driver}}, gles,
         {"libGL.so.1", "libGLX_mesa.so.0"}},
        {"SDL told which GL library", {{{"SDL_OPENGL_LIBRARY", "/opt/gl/libGL.so"}}, {driver}}, gles,
         {"/opt/gl/libGL.so", "libGLX_mesa.so.0", driver}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gl_Libraries(c.sys.lookup(), c.glesLibrary, c.sys.exists()), c.expected) << c.what;
}

TEST(WindowStartup, ThisProcessFindsMesasDriverWhereItIsInstalled) {
    // With this variable set the list ends after two names, and the count of three below could not
    // hold.
    if (getenv("LIBGL_DRIVERS_PATH")) GTEST_SKIP() << "Mesa is told where its drivers are";
    std::vector<std::string> libs = window_startup::This_Process_Gl_Libraries();
    ASSERT_GE(libs.size(), 2u);
    // The suite renders through Mesa's software driver, so it is installed here.
    ASSERT_EQ(libs.size(), 3u) << "no Mesa driver found beside the GLES library";
    EXPECT_TRUE(std::filesystem::exists(libs.back())) << libs.back();
    EXPECT_EQ(std::filesystem::path(libs.back()).filename(), "swrast_dri.so");
}

TEST(WindowStartup, PreloadSkipsWhatDoesNotLoad) {
    window_startup::Gl_Preload preload;
    // The one loadable library stands between two bad names, so a loader that gave up at the first
    // failure would count 0 instead of 1.
    preload.Start({"/nonexistent/libnothing.so", "libm.so.6", "not a library at all"});
    preload.Join();
    EXPECT_EQ(preload.Loaded(), 1);
    preload.Join();  // twice is harmless
}
