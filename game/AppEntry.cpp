/*
 * Forwards the platform's calls to one application object held in app(); pause and resume do
 * nothing while there is none, and the back key goes to the Director's queue instead.
 */
#include "game/AppEntry.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "game/GameApplication.h"

namespace {
std::unique_ptr<GameApplication>& app() {
    static std::unique_ptr<GameApplication> a;
    return a;
}
}  // namespace

extern "C" void care_game_main(void) {
    eng::logLine("main", "care_game_main");
    // A second call replaces (and destroys) the first application object.
    app().reset();
    // Assignment alone would construct the new object while the old one still lived.
    app() = std::make_unique<GameApplication>();
}

void GameApplication::Shut_Down() { app().reset(); }

extern "C" void care_game_on_back(void) { eng::Director::instance().queueKeyBack(); }

extern "C" void care_game_on_pause(void) {
    if (app()) app()->applicationDidEnterBackground();
}

extern "C" void care_game_on_resume(void) {
    if (app()) app()->applicationWillEnterForeground();
}
