#include "desktop/Window_Startup.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace window_startup {
namespace {
// Set, even to nothing, is the user's choice.
bool unset(const Env_Lookup& env, const char* name) { return env(name) == nullptr; }

const char* processEnv(const char* name) { return std::getenv(name); }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}
}  // namespace

std::vector<std::pair<std::string, std::string>> Quiet_Settings(const Env_Lookup& env, const File_Exists& exists) {
    std::vector<std::pair<std::string, std::string>> out;
    if (unset(env, "XCOMPOSEFILE")) out.emplace_back("XCOMPOSEFILE", "/dev/null");
    // libdbus looks for the session bus in the runtime folder before it tries dbus-launch.
    const char* runtime = env("XDG_RUNTIME_DIR");
    bool runtimeBus = runtime && exists(std::string(runtime) + "/bus");
    if (unset(env, "DBUS_SESSION_BUS_ADDRESS") && !runtimeBus)
        out.emplace_back("DBUS_SESSION_BUS_ADDRESS", "disabled:");  // refused at once, with no fork
    return out;
}

void Apply_Quiet_Settings() {
    for (const auto& [name, value] : Quiet_Settings(processEnv, fileExists)) setenv(name.c_str(), value.c_str(), 0);
}

std::vector<std::string> Gl_Libraries(const Env_Lookup& env, const std::string& glesLibrary, const File_Exists& exists) {
    std::vector<std::string> out;
    const char* sdlGl = env("SDL_OPENGL_LIBRARY");
    out.push_back(sdlGl ? sdlGl : "libGL.so.1");
    out.push_back("libGLX_mesa.so.0");
    if (!unset(env, "LIBGL_DRIVERS_PATH") || glesLibrary.empty()) return out;
    // One driver file serves every Mesa driver name (they are links to it), so loading it under one
    // name is loading it under all.
    std::string driver = (std::filesystem::path(glesLibrary).parent_path() / "dri" / "swrast_dri.so").string();
    if (exists(driver)) out.push_back(driver);
    return out;
}

std::vector<std::string> This_Process_Gl_Libraries() {
    std::string gles;
    // Already loaded in the game (it is linked to it), so this only looks up where from.
    if (void* handle = dlopen("libGLESv2.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        link_map* map = nullptr;
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) gles = map->l_name;
        dlclose(handle);
    }
    return Gl_Libraries(processEnv, gles, fileExists);
}

void Gl_Preload::Start(std::vector<std::string> libraries) {
    Join();
    loaded_ = 0;
    thread_ = std::thread([this, libraries = std::move(libraries)] {
        int loaded = 0;
        // Kept loaded for the process's life: the GL context holds them from now on anyway.
        for (const std::string& lib : libraries)
            if (dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL)) ++loaded;
        loaded_ = loaded;
    });
}

void Gl_Preload::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace window_startup
