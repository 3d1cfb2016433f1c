#pragma once
// The kitchens that levels 2 and 6 push over themselves: Milk_Popup.* the milk, BEV_AppleJuice_View.*
// the apple juice (both levels), BEV_CornMil_View.* the cornflakes and BEV_JamSandwich_* the jam
// sandwich (level 6 only). This header: small building helpers they share with level 6.
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/nodes/Sprite.h"
#include "game/Helpers.h"
#include "game/Scene_Frame.h"

namespace baby_eat {

// Where an item waits while it carries nothing.
inline constexpr eng::Vec2 kFar = Scene_Frame::kFar;
inline constexpr int kForever = Scene_Frame::kForever;

// An image-less sprite: a proxy that takes the image of what it carries, or a slot filled later.
inline eng::Sprite* Add_Empty(eng::Node* parent, eng::Vec2 pos, int z = 0) {
    eng::Sprite* s = eng::Sprite::create();
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

}  // namespace baby_eat
