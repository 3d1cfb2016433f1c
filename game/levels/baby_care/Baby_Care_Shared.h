#pragma once
// Small pieces the baby-care files share (with the game's shared helpers): sounds in actions.
#include <functional>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "game/Helpers.h"

namespace baby_care {

inline eng::FiniteTimeAction* Playing(const char* sound) {
    return eng::CallFunc::create([sound] { Play_Sound(sound); });
}

inline eng::FiniteTimeAction* Calling(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
}  // namespace baby_care
