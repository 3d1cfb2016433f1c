#include "game/Level_Registry.h"

#include "game/levels/baby_care/Baby_Care_View.h"
#include "game/levels/baby_eat/Baby_Eat_View.h"
#include "game/levels/bath/Bath_View.h"
#include "game/levels/checkup/CheckUp_View.h"
#include "game/levels/mom_care/Mom_Care_View.h"
#include "game/levels/mom_eating/Mom_Eating_View.h"

namespace {
Level_Scene_Factory g_levels[7] = {};
}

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
