#pragma once
// Small building helpers shared by the baby-feeding level and its kitchens.
#include <cstdio>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "game/Helpers.h"

namespace baby_eat {

// Where an item waits while it carries nothing.
inline constexpr eng::Vec2 kFar(100000000, 100000000);
inline constexpr int kForever = -1;

// Design points scaled by the screen-fit factors per axis.
inline eng::Vec2 Fit(float x, float y) { return {x * ScreenFitX(), y * ScreenFitY()}; }

inline eng::Sprite* Add_Sprite(eng::Node* parent, const std::string& image, eng::Vec2 pos, int z = 0) {
    eng::Sprite* s = eng::Sprite::create(image);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

// An image-less sprite: a proxy that takes the image of what it carries, or a slot filled later.
inline eng::Sprite* Add_Empty(eng::Node* parent, eng::Vec2 pos, int z = 0) {
    eng::Sprite* s = eng::Sprite::create();
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

// A sprite at a design point, scaled by the screen-fit factors per axis.
inline eng::Sprite* Add_Fitted(eng::Node* parent, const std::string& image, eng::Vec2 design, int z = 0) {
    eng::Sprite* s = Add_Sprite(parent, image, Fit(design.x, design.y), z);
    s->setScale(ScreenFitX(), ScreenFitY());
    return s;
}

inline std::string Numbered(const char* format, int k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, k);
    return buf;
}

inline void Play(const char* sound, bool loop = false) { eng::Audio::player()->playEffect(sound, loop); }

}  // namespace baby_eat
