/*
 * Turns the node tree of the running scene into flat lists of hints and pictures with one
 * depth-first walk. Look_At fills them and returns them by value, and Find searches the pictures
 * by name.
 */
#include "desktop/Autoplay_Sight.h"

#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TouchButton.h"
#include "engine/platform/HeadlessRunner.h"

using namespace eng;

namespace {
void Walk(const Node* n, bool menuOn, Autoplay_Sight& out) {
    if (!n->isVisible()) return;
    if (auto* hand = dynamic_cast<const Hand_Indication*>(n)) {
        for (const Hand_Indication::Hint& h : hand->Showing()) out.hints.push_back(h);
        return;  // its hand and rings are the hints themselves
    }
    // A nested menu replaces the flag of the menu around it instead of combining with it.
    if (auto* menu = dynamic_cast<const Menu*>(n)) menuOn = menu->isEnabled();
    // This test covers plain sprites only: their children are still walked, and buttons are listed
    // even when transparent.
    bool shows = n->getOpacity() > 0 && n->getScaleX() != 0 && n->getScaleY() != 0;
    if (auto* item = dynamic_cast<const MenuItemImage*>(n)) {
        out.things.push_back({item->describeContent(), worldBoundingBox(n), menuOn && item->isEnabled()});
        return;
    }
    if (auto* button = dynamic_cast<const TouchButton*>(n))
        out.things.push_back({button->describeContent(), worldBoundingBox(n), button->isEnabled()});
    else if (shows && dynamic_cast<const Sprite*>(n))
        out.things.push_back({n->describeContent(), worldBoundingBox(n), false});
    for (const Node* c : n->getChildren()) Walk(c, menuOn, out);
}
}  // namespace

const Autoplay_Sight::Thing* Autoplay_Sight::Find(const std::string& image) const {
    // "Icon_*" gives the key "Icon_"; a lone "*" gives an empty key, which matches the first
    // thing.
    bool prefix = !image.empty() && image.back() == '*';
    std::string key = prefix ? image.substr(0, image.size() - 1) : image;
    for (const Thing& t : things)
        if (prefix ? t.image.rfind(key, 0) == 0 : t.image == key) return &t;
    return nullptr;
}

Autoplay_Sight Look_At(const Scene* running) {
    Autoplay_Sight s;
    // Null also gives an empty sight, so callers need no check.
    if (!running || running->isTransition()) return s;
    s.scene = sceneDisplayName(running);
    Walk(running, true, s);
    return s;
}
