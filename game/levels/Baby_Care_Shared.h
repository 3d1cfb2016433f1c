/*
 * Inline helpers that create a sprite and add it to its parent in one step, start an effect on the
 * shared player, and wrap a sound or a function as an action.
 */
#pragma once
// Small pieces the baby-care files share: making sprites, numbered image names, sounds in actions.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "game/Helpers.h"

namespace baby_care {

constexpr int kForever = -1;

inline eng::Sprite* AddSprite(eng::Node* parent, const std::string& image, eng::Vec2 pos, int z = 0) {
    eng::Sprite* s = eng::Sprite::create(image);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

inline unsigned Play(const char* sound, bool loop = false) { return eng::Audio::player()->playEffect(sound, loop); }

// The action keeps just the pointer, so the text must outlive it, as a string literal does.
inline eng::FiniteTimeAction* Playing(const char* sound) {
    return eng::CallFunc::create([sound] { Play(sound); });
}

inline eng::FiniteTimeAction* Calling(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }
}  // namespace baby_care
