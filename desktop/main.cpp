// care-game: the desktop program.
#include <iostream>

#include "desktop/Game_Runner.h"
#include "desktop/Options.h"
#include "desktop/Startup_Clock.h"

// Before any shared library's initialisers, so that start-up is measured from as early as possible.
__attribute__((used, section(".preinit_array"))) static void (*const markStart)() = startup_clock::Mark_Start;

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::cerr << "care-game: " << error << "\n" << Options::usage();
        return 2;
    }
    if (options.help) {
        std::cout << Options::usage();
        return 0;
    }
    if (options.version) {
        std::cout << Options::versionLine() << "\n";
        return 0;
    }
    Game_Runner runner(std::move(options));
    return runner.Run();
}
