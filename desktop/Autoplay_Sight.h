#pragma once
// What the autoplayer sees of the running scene: the hand indications and the visible pictures and
// buttons, in design points. Nothing of a scene's own state.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "game/Hand_Indication.h"

namespace eng {
class Scene;
}

struct Autoplay_Sight {
    struct Thing {
        std::string image;
        eng::Rect box;
        bool button = false;  // a menu item or touch button that takes a touch now
    };
    std::string scene;  // the running scene's class; empty during a transition
    std::vector<Hand_Indication::Hint> hints;
    std::vector<Thing> things;  // in drawing order of the tree, parents first

    // The first visible picture showing `image` (prefix match when the name ends in '*').
    const Thing* Find(const std::string& image) const;
};

Autoplay_Sight Look_At(const eng::Scene* running);
