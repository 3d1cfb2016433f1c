#pragma once
// What a window's start-up does around SDL's video set-up, so that less of it lies between launch and
// the title's first frame.
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace window_startup {

using Env_Lookup = std::function<const char*(const char*)>;
using File_Exists = std::function<bool(const std::string&)>;

// Environment settings for SDL's set-up that cost time and give this game nothing, each only where the
// user left the variable unset:
// - XCOMPOSEFILE: SDL opens an X input method, and libX11 parses the locale's whole compose table for
//   it (20 ms). The game takes no typed text, so an empty table loses nothing.
// - DBUS_SESSION_BUS_ADDRESS, when there is no session bus: libdbus would fork to try dbus-launch
//   (4 ms). Even where that starts a bus, a new bus holds no input method or screensaver for SDL.
std::vector<std::pair<std::string, std::string>> Quiet_Settings(const Env_Lookup& env, const File_Exists& exists);

// Applies Quiet_Settings to this process. Call before any other thread starts: setenv is not safe
// while another thread reads the environment.
void Apply_Quiet_Settings();

// The shared libraries a GL context in a window loads, in loading order: the GL dispatch library and
// Mesa's driver (LLVM inside; 20-35 ms to map and relocate). `glesLibrary` is the path of the GLES
// library this program is linked to: the drivers sit in its folder's dri/. Mesa's own driver folder
// setting (LIBGL_DRIVERS_PATH) is left to Mesa: no driver is named then.
std::vector<std::string> Gl_Libraries(const Env_Lookup& env, const std::string& glesLibrary, const File_Exists& exists);

// Loads Gl_Libraries on a thread while the main thread talks to the display server; SDL's own loading
// then finds them in place. Start it after SDL's event set-up: that loads a library too, and would
// wait for the loader's lock all the while. A library that fails to load is left for SDL to report.
class Gl_Preload {
public:
    Gl_Preload() = default;
    Gl_Preload(const Gl_Preload&) = delete;
    Gl_Preload& operator=(const Gl_Preload&) = delete;
    ~Gl_Preload() { Join(); }

    void Start(std::vector<std::string> libraries);
    void Join();
    // How many of the libraries loaded; valid after Join.
    int Loaded() const { return loaded_; }

private:
    std::thread thread_;
    int loaded_ = 0;
};

// The libraries for this process (see Gl_Libraries), from its environment and its linked GLES library.
std::vector<std::string> This_Process_Gl_Libraries();

}  // namespace window_startup
