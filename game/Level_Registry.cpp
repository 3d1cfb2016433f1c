#include "game/Level_Registry.h"

#include <string>
#include <vector>

#include "engine/core/Texture.h"

#include "game/levels/baby_care/Baby_Care_View.h"
#include "game/levels/baby_eat/Baby_Eat_View.h"
#include "game/levels/bath/Bath_View.h"
#include "game/levels/checkup/CheckUp_View.h"
#include "game/levels/mom_care/Mom_Care_View.h"
#include "game/levels/mom_eating/Mom_Eating_View.h"

namespace {
Level_Scene_Factory g_levels[7] = {};

struct Manifest_Images {
    const char* manifest;
    std::vector<std::string> names;
};
// Generated from the art manifest by the build.
const Manifest_Images kManifestImages[] = {
#include "Level_Images.inc"
};
// The manifests of the images each level shows: its own, the shared ones, those of the characters
// it borrows (the mother of level 3, the baby of level 5) and its popups'.
const std::vector<std::string> kLevelManifests[7] = {
    {},
    {"checkup", "shared", "momcare"},
    {"momeat", "shared", "momcare", "kitchens", "milk", "sandwich"},
    {"momcare", "shared", "jigsaw"},
    {"bath", "shared"},
    {"babycare", "shared"},
    {"babyeat", "shared", "kitchens", "milk", "babycare", "momeat"},
};

void prefetchManifests(const std::vector<std::string>& manifests) {
    for (const std::string& wanted : manifests)
        for (const Manifest_Images& m : kManifestImages)
            if (wanted == m.manifest) eng::TextureCache::instance().prefetch(m.names);
}
}  // namespace

void Prefetch_Level_Images(int level) {
    if (level >= 1 && level <= 6) prefetchManifests(kLevelManifests[level]);
}

// The title's images come first in their manifest, so they are decoded first.
void Prefetch_Menu_Images() { prefetchManifests({"menus"}); }

void Register_Level(int level, Level_Scene_Factory factory) {
    if (level >= 1 && level <= 6) g_levels[level] = factory;
}

bool Has_Level(int level) { return level >= 1 && level <= 6 && g_levels[level] != nullptr; }

eng::Scene* Create_Level_Scene(int level) {
    Register_All_Levels();
    return Has_Level(level) ? g_levels[level]() : nullptr;
}

// Each level adds its line here when it is built.
void Register_All_Levels() {
    static bool done = false;
    if (done) return;
    done = true;
    Register_Level(1, &CheckUp_View::createScene);
    Register_Level(2, &Mom_Eating_View::createScene);
    Register_Level(4, &Bath_View::createScene);
    Register_Level(5, &Baby_Care_View::createScene);
    Register_Level(3, &Mom_Care_View::createScene);
    Register_Level(6, &Baby_Eat_View::createScene);
}
